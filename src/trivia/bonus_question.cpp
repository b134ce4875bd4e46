#include "trivia/bonus_question.h"

namespace melodarium {

// placeholders
void askBonusQuestion(Program&) {}
void askTriviaQuestion(Program&) {}
void creditLastQuestion(Program&) {}

}  // namespace melodarium
