/*
 * Grades a guess in falling order of merit: exact title, then either keyword, then wrong.
 */
#include "game/guess_judging.h"

namespace melodarium {

namespace {

bool contains(const std::string& guess, const std::string& keyword) {
  // An empty keyword would be found in every guess, so it is ruled out first.
  return !keyword.empty() && guess.find(keyword) != std::string::npos;
}

}  // namespace

std::string judgeGuess(const std::string& guess, const std::string& title,
                       const std::string& keyword1, const std::string& keyword2) {
  if (guess == title) return "RIGHT";
  if (contains(guess, keyword1) || contains(guess, keyword2)) return "CLOSE ENOUGH";
  return "WRONG";
}

}  // namespace melodarium
