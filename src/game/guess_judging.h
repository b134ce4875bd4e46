#pragma once

#include <string>

namespace melodarium {

// "RIGHT" for the exact title, "CLOSE ENOUGH" when a non-empty keyword occurs in the
// guess, otherwise "WRONG". All comparisons are case-sensitive.
std::string judgeGuess(const std::string& guess, const std::string& title,
                       const std::string& keyword1, const std::string& keyword2);

}  // namespace melodarium
