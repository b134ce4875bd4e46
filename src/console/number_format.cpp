/*
 * Builds the console's number and text output. formatUsing walks the pattern once and tries, at
 * each position, a number field, a text field, "!" and last a plain character. The two field
 * parsers move the position only when they find a field, so a failed try leaves it for the next.
 * Number fields go through roundedDigits and then fitting to width, while formatNumber writes
 * free-standing numbers and numbers that land in text fields.
 */
#include "console/number_format.h"

#include <cmath>
#include <cstdio>

namespace melodarium {

namespace {

// Digits of |value| rounded to `decimals` places, halves away from zero.
// A tiny relative nudge keeps decimal halves such as 2.675 (stored just below) rounding up.
std::string roundedDigits(double magnitude, int decimals) {
  double scaled = magnitude * std::pow(10.0, decimals);
  // The nudge matters for 1.005 to two places: scaled it is 100.49999999999999, and a plain
  // floor(x + 0.5) would give 100. With it the result is 101, written "1.01".
  double whole = std::floor(scaled + 0.5 + scaled * 1e-12);
  // The largest finite double has 309 digits before the point, so it fits.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  std::string digits = buffer;
  if (decimals > 0) {
    // Zeros go in front until one digit stands before the point: 0.05 to two places gives "5",
    // then "005", then "0.05".
    if (static_cast<int>(digits.size()) <= decimals)
      digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
  }
  return digits;
}

struct NumberField {
  int before = 0;  // "#" before the point
  int after = 0;   // "#" after the point
  bool hasPoint = false;
  int width() const { return before + after + (hasPoint ? 1 : 0); }
};

std::string formatNumberField(double value, const NumberField& field) {
  std::string digits = roundedDigits(std::fabs(value), field.after);
  // A value that rounds to zero loses its minus: -0.004 with two decimals is "0.00".
  bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
  std::string text = (negative ? "-" : "") + digits;
  // For example, -0.5 in "#.##" is "-0.50", five characters for four places, and becomes "-.50".
  if (static_cast<int>(text.size()) > field.width() && digits.rfind("0.", 0) == 0) {
    digits.erase(0, 1);  // drop the 0 before the point when there is no room for it
    text = (negative ? "-" : "") + digits;
  }
  if (static_cast<int>(text.size()) > field.width()) return "%" + text;
  return std::string(field.width() - text.size(), ' ') + text;
}

// Reads a number field starting at `pos`; returns false if none starts there.
bool parseNumberField(std::string_view pattern, std::size_t& pos, NumberField& field) {
  std::size_t start = pos;
  // A point opens a field only when "#" follows, so a full stop in running text is copied.
  bool startsWithPoint = pattern[pos] == '.' && pos + 1 < pattern.size() && pattern[pos + 1] == '#';
  if (pattern[pos] != '#' && !startsWithPoint) return false;
  while (pos < pattern.size() && pattern[pos] == '#') ++field.before, ++pos;
  if (pos < pattern.size() && pattern[pos] == '.') {
    field.hasPoint = true;
    ++pos;
    while (pos < pattern.size() && pattern[pos] == '#') ++field.after, ++pos;
  }
  return pos > start;
}

// Reads a "\ ... \" text field at `pos`; returns its width or 0.
std::size_t parseTextField(std::string_view pattern, std::size_t& pos) {
  if (pattern[pos] != '\\') return 0;
  std::size_t end = pos + 1;
  while (end < pattern.size() && pattern[end] == ' ') ++end;
  // Without a closing backslash, `pos` stays put and the opening one is copied as an ordinary
  // character.
  if (end >= pattern.size() || pattern[end] != '\\') return 0;
  std::size_t width = end - pos + 1;
  pos = end + 1;
  return width;
}

std::string asText(const FormatValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return formatNumber(std::get<double>(value));
}

// A text given to a number field counts as 0.
double asNumber(const FormatValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  return 0.0;
}

}  // namespace

long long roundHalfAway(double value) {
  return static_cast<long long>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

std::string formatNumber(double value) {
  std::string sign = value < 0 ? "-" : " ";
  double magnitude = std::fabs(value);
  char buffer[64];
  // Whole values below 1e15 are written in full, so 12 gives " 12 "; 1e15 itself takes the other
  // branch and gives " 1e+15 ".
  if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.7g", magnitude);
  }
  return sign + buffer + " ";
}

std::string formatUsing(std::string_view pattern, const std::vector<FormatValue>& values) {
  std::string out;
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    // Must be fresh on each pass, because the parser counts up from what it holds.
    NumberField number;
    std::size_t fieldStart = pos;
    if (parseNumberField(pattern, pos, number)) {
      if (next >= values.size()) return out;
      out += formatNumberField(asNumber(values[next++]), number);
    } else if (std::size_t width = parseTextField(pattern, pos)) {
      if (next >= values.size()) return out;
      std::string text = asText(values[next++]).substr(0, width);
      out += text + std::string(width - text.size(), ' ');
    } else if (pattern[pos] == '!') {
      if (next >= values.size()) return out;
      std::string text = asText(values[next++]);
      // An empty text still takes its one column.
      out += text.empty() ? std::string(" ") : text.substr(0, 1);
      ++pos;
    } else {
      out += pattern[fieldStart];
      pos = fieldStart + 1;
    }
  }
  return out;
}

}  // namespace melodarium
