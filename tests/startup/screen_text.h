#pragma once

#include <string>

#include "support/scenario.h"

namespace melodarium::test {

// Rows first..last of the screen, trailing blanks removed, one per line.
inline std::string screenRows(Scenario& s, int first, int last) {
  std::string out;
  for (int row = first; row <= last; ++row) {
    std::string text = s.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    out += text + "\n";
  }
  return out;
}

}  // namespace melodarium::test
