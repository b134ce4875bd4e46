#pragma once

#include "startup/program.h"

namespace melodarium {

// A bonus question after a right or close guess: a pause of 90 ticks, then the question.
void askBonusQuestion(Program& program);
// A question without the pause (the trivia-only game).
void askTriviaQuestion(Program& program);
// The referee override: the last question shown again and credited as correct.
void creditLastQuestion(Program& program);

}  // namespace melodarium
