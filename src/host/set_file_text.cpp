/*
 * Turns the bytes of a set file into text and number items and back. The reader makes its own
 * cleaned copy of the data and moves one position forward through it; a read that gives an item
 * ends at the start of the next line, unless a text item was cut at its limit. Number fields are
 * bounded by readNumberField and converted by parseNumberText. The writer gathers lines in a
 * string, and finish() returns them with the end mark added.
 */
#include "host/set_file_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace melodarium {

namespace {

constexpr char kEndOfData = 0x1A;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The bounds check comes first, so callers may probe past the end. The cast is needed because
// std::isdigit is undefined for negative char values.
bool isDigitAt(std::string_view text, std::size_t i) {
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// The exponent after "E" or "D" ("1E9", "2.5D-1"), kept small enough that the value stays
// finite; 0 when the letter has no digits after it.
int parseExponent(std::string_view text, std::size_t& i) {
  if (i >= text.size() || std::string_view("EeDd").find(text[i]) == std::string_view::npos)
    return 0;
  std::size_t j = i + 1;
  bool negative = false;
  if (j < text.size() && (text[j] == '-' || text[j] == '+')) negative = text[j++] == '-';
  // i has not moved yet, so a letter or sign without digits is simply left unread: "5E+" is 5.
  if (!isDigitAt(text, j)) return 0;
  int exponent = 0;
  // Capping after each digit also keeps the int from overflowing: "E12345" goes 1, 12, 99, 99, 99.
  for (; isDigitAt(text, j); ++j) exponent = std::min(exponent * 10 + (text[j] - '0'), 99);
  i = j;
  return negative ? -exponent : exponent;
}

// The numeric start of a field ("12", "-3", "+4.5", "1E9"); anything else reads as 0.
// Values are rounded, halves away from zero, and kept within a 16-bit integer.
int parseNumberText(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  int shift = 0;  // digits passed over once the value is beyond any 16-bit integer
  for (; isDigitAt(text, i); ++i) {
    if (value < 1e6)
      value = value * 10 + (text[i] - '0');
    else
      ++shift;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    double scale = 0.1;
    for (; isDigitAt(text, i); ++i) {
      value += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  // Skipped digits and the exponent are added before scaling, so they can cancel out:
  // "100000000E-7" leaves value 1000000 and shift 2, and 2 - 7 scales it to 10.
  value *= std::pow(10.0, std::min(shift + parseExponent(text, i), 99));
  // The sign is applied after rounding, which takes halves away from zero on both sides: "-2.5"
  // becomes 3, then -3.
  double rounded = std::floor(value + 0.5);
  if (negative) rounded = -rounded;
  return static_cast<int>(std::clamp(rounded, double{std::numeric_limits<std::int16_t>::min()},
                                     double{std::numeric_limits<std::int16_t>::max()}));
}

}  // namespace

SetFileReader::SetFileReader(std::string_view bytes) {
  // Without an end mark find() gives npos and substr keeps everything.
  bytes = bytes.substr(0, bytes.find(kEndOfData));
  data_.reserve(bytes.size());
  std::copy_if(bytes.begin(), bytes.end(), std::back_inserter(data_),
               [](char c) { return c != '\0'; });
}

bool SetFileReader::atLineEnd() const {
  return atEnd() || isLineEnd(data_[position_]);
}

// Takes at most one line end, so an empty line remains an item of its own; CR LF counts as one.
void SetFileReader::skipLineEnd() {
  if (atEnd()) return;
  if (data_[position_] == '\r') {
    ++position_;
    if (!atEnd() && data_[position_] == '\n') ++position_;
  } else if (data_[position_] == '\n') {
    ++position_;
  }
}

void SetFileReader::skipRestOfLine() {
  while (!atLineEnd()) ++position_;
  skipLineEnd();
}

void SetFileReader::skipBlanks() {
  while (!atEnd() && isBlank(data_[position_])) ++position_;
}

std::optional<std::string> SetFileReader::readTextLine(std::size_t maxLength) {
  if (atEnd()) return std::nullopt;
  std::size_t start = position_;
  while (!atLineEnd() && position_ - start < maxLength) ++position_;
  std::string text = data_.substr(start, position_ - start);
  // Also runs when the text stopped exactly at maxLength, so a line of 255 characters is one item,
  // with no empty item after it.
  if (atLineEnd()) skipLineEnd();
  return text;
}

// One number: leading blanks skipped; it ends at a blank, a comma or the line end. After
// a blank, further blanks and one comma go with it.
int SetFileReader::readNumberField() {
  skipBlanks();
  std::size_t start = position_;
  while (!atLineEnd() && !isBlank(data_[position_]) && data_[position_] != ',') ++position_;
  int value = parseNumberText(std::string_view(data_).substr(start, position_ - start));
  if (!atEnd() && isBlank(data_[position_])) skipBlanks();
  if (!atEnd() && data_[position_] == ',') ++position_;
  return value;
}

std::optional<std::vector<int>> SetFileReader::readNumberLine(int count) {
  if (atEnd()) return std::nullopt;
  std::vector<int> numbers;
  // At the line end no field is read, so numbers are not taken from the next line: "5" with a
  // count of 3 gives 5, 0, 0.
  for (int i = 0; i < count; ++i) numbers.push_back(atLineEnd() ? 0 : readNumberField());
  skipRestOfLine();
  return numbers;
}

std::optional<int> SetFileReader::readNumber() {
  std::optional<std::vector<int>> numbers = readNumberLine(1);
  if (!numbers) return std::nullopt;
  return numbers->front();
}

std::string formatSetFileNumber(int value) {
  // Widened before negating, because the lowest int has no positive int counterpart.
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

void SetFileWriter::writeNumberLine(std::initializer_list<int> numbers) {
  bool first = true;
  for (int value : numbers) {
    if (!first) bytes_ += ',';
    bytes_ += formatSetFileNumber(value);
    first = false;
  }
  bytes_ += "\r\n";
}

void SetFileWriter::writeTextLine(std::string_view text) {
  for (char c : text.substr(0, SetFileReader::kMaxItemLength))
    bytes_ += (isLineEnd(c) || c == '\0' || c == kEndOfData) ? ' ' : c;
  bytes_ += "\r\n";
}

std::string SetFileWriter::finish() const {
  return bytes_ + kEndOfData;
}

// Works on a temporary reader, so a caller's own reader does not move. An empty first line gives
// 0; only data that ends at once gives nothing.
std::optional<int> announcedCount(std::string_view bytes) {
  return SetFileReader(bytes).readNumber();
}

}  // namespace melodarium
