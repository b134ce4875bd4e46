#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/data_files.h"
#include "startup/program.h"
#include "tunes/tune_table.h"

namespace melodarium {

// The play loader: the next set of the playing order that holds a tune, into the tune
// table. Returns false when one pass over the order finds none; the table is then left
// as it was. Missing, unreadable and damaged sets are passed over like empty ones.
bool loadNextTuneSet(Program& program);
// Maintenance: one set into the tune table, keywords as stored. A failure leaves the
// table as it was.
FileStatus readTuneSet(Program& program, int setNumber);
FileStatus writeTuneSet(Program& program, int setNumber);
FileStatus writeTuneSetWithout(Program& program, int setNumber, int tuneNumber);

// The file name of a tune set: "SET007", "B:SET012".
std::string tuneSetFileName(const std::string& dataDrivePrefix, int setNumber);

// The bytes of a set file holding entries 1..tuneCount of the table, except entry
// `leaveOut` (0 leaves none out). The count line holds the number of tunes written, so
// a count below 1 is written as 0.
std::string encodeTuneSet(const TuneTable& table, int leaveOut = 0);
// The tunes of a set file, at most 15 (a larger count is cut to 15; a negative one reads
// as no tunes). Nothing when the file holds fewer lines than its count promises.
std::optional<std::vector<TuneRecord>> decodeTuneSet(std::string_view bytes);

}  // namespace melodarium
