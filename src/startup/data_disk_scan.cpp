/*
 * Counts numbered set files by reading them in order until one fails the test, so a gap hides the
 * files after it. A file passes when its first value rounds to a count within range.
 */
#include "startup/data_disk_scan.h"

#include <cstdio>

#include "console/console.h"

namespace melodarium {

std::string setFileName(std::string_view drivePrefix, std::string_view kind, int number) {
  char digits[8];
  // Prefix "A:", kind "SET" and number 7 give "A:SET007".
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::string(drivePrefix) + std::string(kind) + digits;
}

std::optional<double> firstSetValue(std::string_view bytes) {
  std::size_t start = bytes.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  // The character 0x1A marks the end of a DOS text file, so a value stops there too.
  std::size_t end = bytes.find_first_of(" ,\r\n\x1a", start);
  std::string_view token = bytes.substr(start, end == std::string_view::npos ? end : end - start);
  double value = 0;
  if (token.empty() || !parseNumberEntry(token, value)) return std::nullopt;
  return value;
}

namespace {

bool setPresent(DataFiles& files, const std::string& name) {
  FileContents contents = files.read(name);
  if (!contents.ok()) return false;
  std::optional<double> count = firstSetValue(contents.bytes);
  if (!count) return false;
  // The count is a whole number; a fraction reads as its value rounded half away from zero.
  return *count > -0.5 && *count < 15.5;
}

}  // namespace

int countDataSets(DataFiles& files, std::string_view drivePrefix, std::string_view kind) {
  // With sets 001, 002 and 004 present the result is 2.
  int count = 0;
  while (count < kMaxScannedSets && setPresent(files, setFileName(drivePrefix, kind, count + 1)))
    ++count;
  return count;
}

}  // namespace melodarium
