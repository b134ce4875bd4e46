#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace melodarium {

// A number as the console writes it: a blank (or "-"), the digits, one blank.
// Whole values have no decimal point; others show up to seven significant digits.
std::string formatNumber(double value);

// One value for a formatted write: a number or a text.
using FormatValue = std::variant<double, std::string>;

// Formatted write. Fields are filled in order:
//   "#" positions (with an optional ".") right-align a number rounded to the digits
//   after the point (halves away from zero; a 0 before the point below 1; a number
//   too wide for the field is written whole after a "%");
//   "\" to "\" is a text field as wide as both backslashes and the blanks between;
//   "!" writes a text's first character; other characters are copied.
// Writing stops at the first field that has no value left.
std::string formatUsing(std::string_view pattern, const std::vector<FormatValue>& values);

// Rounds halves away from zero, as the console does for every number it shows or reads.
long long roundHalfAway(double value);

}  // namespace melodarium
