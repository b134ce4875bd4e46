#include "trivia/trivia_set_file.h"

namespace melodarium {

// placeholders
bool loadNextTriviaSet(Program&) { return false; }
FileStatus readTriviaSet(Program&, int) { return FileStatus{FileError::kNotFound}; }
FileStatus writeTriviaSet(Program&, int) { return FileStatus{FileError::kIoError}; }
FileStatus writeTriviaSetWithout(Program&, int, int) { return FileStatus{FileError::kIoError}; }

}  // namespace melodarium
