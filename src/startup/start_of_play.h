#pragma once

#include "startup/program.h"

namespace melodarium {

// The run counter after one more start of play: 1 to 20000, then back to 1.
int nextRunCounter(int storedRunCounter);

// Counts the run, reseeds the random generator, builds the set orders and the margins,
// shows the notice screen and enters game set-up. Never returns.
[[noreturn]] void runStartOfPlay(Program& program);

}  // namespace melodarium
