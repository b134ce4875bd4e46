#pragma once

#include "startup/program.h"

namespace melodarium {

// Runs turns until the rounds are used up, then the final standings and play-again prompt.
// "Y" sets up the next game and plays it in the same loop; "N" ends the program.
// Called again while it runs (game set-up hands over at its end), it returns at once.
void runTuneRoundLoop(Program& program);

// One turn: the standings, then a tune (or, in the trivia-only game, a question).
void playTurn(Program& program);

}  // namespace melodarium
