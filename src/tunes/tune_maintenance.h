#pragma once

#include "startup/program.h"

namespace melodarium {

// Add, delete and change tunes in the tune set files; returns to the function menu.
void runTuneMaintenance(Program& program);

}  // namespace melodarium
