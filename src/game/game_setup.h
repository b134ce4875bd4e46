#pragma once

#include "startup/program.h"

namespace melodarium {

// Game set-up: asks for the game type, trivia option, players, ID letters and rounds,
// clears the scores, loads the first sets and plays the game.
void runGameSetup(Program& program);

}  // namespace melodarium
