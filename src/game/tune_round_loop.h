#pragma once

#include "startup/program.h"

namespace melodarium {

// Runs turns until the rounds are used up, then the final standings and play-again prompt:
// returns on "Y", ends the program on "N".
void runTuneRoundLoop(Program& program);

// Game after game: set-up, then the round loop, until the players answer "N".
[[noreturn]] void playGames(Program& program);

// One turn: the standings, then a tune (or, in the trivia-only game, a question).
void playTurn(Program& program);

}  // namespace melodarium
