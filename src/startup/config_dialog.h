#pragma once

#include <string_view>

#include "host/data_files.h"
#include "startup/program.h"

namespace melodarium {

// Asks for the screen type, the data drive and, on a colour display, the colours; counts
// the sets on the data drive, shows a summary and writes a valid configuration record.
// The run counter and the bytes no field names are kept. Leaves the console in the chosen
// mode and colours. Returns whether the record was saved; a failure has been shown and
// acknowledged with a key, with `failurePrompt` as the last line.
bool runConfigDialog(Program& program, std::string_view failurePrompt);

// Tells the user, below what is on the screen, that LORIMAN could not be written and why,
// then waits for a key.
void reportConfigSaveFailure(Program& program, const FileStatus& status, std::string_view prompt);

}  // namespace melodarium
