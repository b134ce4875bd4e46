#pragma once

#include "startup/program.h"

namespace melodarium {

// Game set-up: asks for the game type, trivia option, players, ID letters and rounds,
// clears the scores and loads the first sets of the game.
void runGameSetup(Program& program);

}  // namespace melodarium
