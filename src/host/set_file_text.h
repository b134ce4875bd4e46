#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melodarium {

// Reads the items of a set file: one item per line, lines ending in CR LF (a lone CR or
// a lone LF is accepted too). NUL bytes are dropped and the data ends at the first 0x1A
// byte or at the end of the bytes. Every read returns nothing once the data has ended,
// so a caller can tell a file with fewer lines than it promised.
// The count a set file announces on its first line, as a reader takes it.
std::optional<int> announcedCount(std::string_view bytes);

class SetFileReader {
 public:
  static constexpr std::size_t kMaxItemLength = 255;

  explicit SetFileReader(std::string_view bytes);

  // True when no further line starts.
  bool atEnd() const { return position_ >= data_.size(); }

  // One text item: the line up to its end, blanks, commas and quotes included. A line
  // longer than maxLength gives its first maxLength characters; the rest is the next item.
  std::optional<std::string> readTextLine(std::size_t maxLength = kMaxItemLength);

  // A line holding one number, e.g. the count line " 3 ".
  std::optional<int> readNumber();
  // A line holding `count` numbers separated by commas and blanks, e.g. " 3 , 8 , 120 ".
  // Numbers missing from the line read as 0; anything after the last one is passed over.
  std::optional<std::vector<int>> readNumberLine(int count);

 private:
  bool atLineEnd() const;
  void skipLineEnd();
  void skipRestOfLine();
  void skipBlanks();
  int readNumberField();

  std::string data_;
  std::size_t position_ = 0;
};

// A number as set files hold it: a blank (or "-"), the digits, one blank: " 3 ", "-2 ".
std::string formatSetFileNumber(int value);

// Builds the bytes of a set file line by line; finish() appends the closing 0x1A.
class SetFileWriter {
 public:
  // The numbers on one line, separated by commas: " 3 , 8 , 120 " CR LF.
  void writeNumberLine(std::initializer_list<int> numbers);
  void writeNumber(int value) { writeNumberLine({value}); }
  // A text item as it is, without quotes. A line end, NUL or 0x1A inside the text would
  // break the file's line structure, so such bytes are written as blanks; beyond the
  // item limit a text would read back as two items, so only its first 255 characters
  // are written.
  void writeTextLine(std::string_view text);
  std::string finish() const;

 private:
  std::string bytes_;
};

}  // namespace melodarium
