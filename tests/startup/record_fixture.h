/*
 * Builds configuration records and set files for the startup tests. A test names just the values
 * it cares about in RecordValues, makeRecord sets them with the valid marker, and recordBytes
 * gives the same record as file contents.
 */
#pragma once

#include <string>

#include "startup/config_record.h"

namespace melodarium::test {

// A valid record as the configuration dialog leaves it.
struct RecordValues {
  int runCounter = 0;
  int screenWidth = 80;
  int colorDisplay = 1;
  int foreground = 14;
  int background = 1;
  int border = 1;
  char drive = 'X';
  int tuneSets = 0;
  int triviaSets = 0;
};

inline ConfigRecord makeRecord(const RecordValues& v) {
  ConfigRecord record;
  record.setField(ConfigRecord::kRunCounter, v.runCounter);
  record.setField(ConfigRecord::kScreenWidth, v.screenWidth);
  record.setField(ConfigRecord::kColorDisplay, v.colorDisplay);
  record.setField(ConfigRecord::kForegroundColor, v.foreground);
  record.setField(ConfigRecord::kBackgroundColor, v.background);
  record.setField(ConfigRecord::kBorderColor, v.border);
  record.setDriveLetter(v.drive);
  record.setField(ConfigRecord::kTuneSetCount, v.tuneSets);
  // Each set count is stored in two fields, and both get the same number, as after a scan.
  record.setField(ConfigRecord::kTuneScanCount, v.tuneSets);
  record.setField(ConfigRecord::kTriviaSetCount, v.triviaSets);
  record.setField(ConfigRecord::kTriviaScanCount, v.triviaSets);
  record.setMarker();
  return record;
}

inline std::string recordBytes(const RecordValues& v) {
  return std::string(makeRecord(v).view());
}

// A set file whose count line holds `count` and nothing else.
inline std::string setWithCount(int count) {
  // For 3 this gives " 3 ", a line end and the byte 0x1A that closes old text files.
  return " " + std::to_string(count) + " \r\n\x1a";
}

}  // namespace melodarium::test
