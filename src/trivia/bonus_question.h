#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "startup/program.h"

namespace melodarium {

// A bonus question after a right or close guess: a pause of 90 ticks, then the question.
void askBonusQuestion(Program& program);
// A question without the pause (the trivia-only game).
void askTriviaQuestion(Program& program);
// The referee override: the last question shown again and credited as correct.
void creditLastQuestion(Program& program);

// The lines a question or answer text is shown in, at most `lineWidth` characters, or one
// more when a line ends at a blank.
std::vector<std::string> wrapTriviaText(std::string_view text, int lineWidth);

}  // namespace melodarium
