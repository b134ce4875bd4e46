#include "tunes/tune_set_file.h"

namespace melodarium {

// placeholders
bool loadNextTuneSet(Program&) {
  return false;
}
FileStatus readTuneSet(Program&, int) {
  return FileStatus{FileError::kNotFound};
}
FileStatus writeTuneSet(Program&, int) {
  return FileStatus{FileError::kIoError};
}
FileStatus writeTuneSetWithout(Program&, int, int) {
  return FileStatus{FileError::kIoError};
}

}  // namespace melodarium
