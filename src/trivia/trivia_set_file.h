#pragma once

#include "host/data_files.h"
#include "startup/program.h"

namespace melodarium {

// The play loader: the next set of the trivia order that holds a question, into the
// question table. Returns false when one pass over the order finds none.
bool loadNextTriviaSet(Program& program);
// Maintenance: one set into the edit buffer, exactly as stored.
FileStatus readTriviaSet(Program& program, int setNumber);
FileStatus writeTriviaSet(Program& program, int setNumber);
FileStatus writeTriviaSetWithout(Program& program, int setNumber, int questionNumber);

}  // namespace melodarium
