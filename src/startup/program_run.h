#pragma once

#include "startup/program.h"

namespace melodarium {

// Runs the program from its entry until it ends; a restart begins again with a fresh
// Program (all state dropped), as if the program had been started afresh.
void runProgram(Services services);

// Program entry: the start-up steps, then the title, the menus and the game.
// Leaves only by throwing ProgramEnd or ProgramRestart.
void programEntry(Program& program);

}  // namespace melodarium
