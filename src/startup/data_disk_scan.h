#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/data_files.h"

namespace melodarium {

inline constexpr int kMaxScannedSets = 999;

// The file name of a set: the drive prefix, "SET" or "TRIV", the number in three digits.
std::string setFileName(std::string_view drivePrefix, std::string_view kind, int number);

// The first value of a set file read as a number: blanks before it are skipped and it ends
// at a blank, a comma or the end of the line. Nothing when the file holds no such number.
std::optional<double> firstSetValue(std::string_view bytes);

// How many sets of a kind lie on the data drive, counted from 1 upward and stopping at the
// first set that is missing, unreadable or whose item count is not 0 to 15.
int countDataSets(DataFiles& files, std::string_view drivePrefix, std::string_view kind);

}  // namespace melodarium
