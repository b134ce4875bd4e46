#pragma once

#include "startup/program.h"

namespace melodarium {

// Runs turns until the rounds are used up, then the final standings and play-again prompt.
void runTuneRoundLoop(Program& program);

}  // namespace melodarium
