#pragma once

#include "startup/program.h"

namespace melodarium {

// Add, delete and change trivia questions; returns to the function menu.
void runTriviaMaintenance(Program& program);

}  // namespace melodarium
