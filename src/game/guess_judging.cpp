#include "game/guess_judging.h"

namespace melodarium {

std::string judgeGuess(const std::string&, const std::string&, const std::string&,
                       const std::string&) {
  return "WRONG";  // placeholder
}

}  // namespace melodarium
