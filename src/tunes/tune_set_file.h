#pragma once

#include "host/data_files.h"
#include "startup/program.h"

namespace melodarium {

// The play loader: the next set of the playing order that holds a tune, into the tune
// table. Returns false when one pass over the order finds none.
bool loadNextTuneSet(Program& program);
// Maintenance: one set into the tune table, keywords as stored.
FileStatus readTuneSet(Program& program, int setNumber);
FileStatus writeTuneSet(Program& program, int setNumber);
FileStatus writeTuneSetWithout(Program& program, int setNumber, int tuneNumber);

}  // namespace melodarium
