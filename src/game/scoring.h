#pragma once

#include "startup/program.h"

namespace melodarium {

// Points for a tune, in single precision: the ceiling 40 - S less the seconds used,
// counted from the digits left and the ticks of the unfinished second; two decimals.
float tunePointsFor(int secondsDesired, int tensLeft, int unitsLeft, int tickAccumulator,
                    char guessAccepted);
// tunePoints of the turn in progress.
void computeTunePoints(Program& program);
// The result line of currentPlayer and the rising (or, for a wrong guess, falling) sweep.
void showPoints(Program& program);

void addPoints(Program& program, int player, float points);
// One more tune for the player, and the average recomputed.
void countTune(Program& program, int player);
void countTuneForEveryPlayer(Program& program);
// Points per tune, rounded halves away from zero; 0 without tunes.
int averagePointsOf(float totalPoints, int tunesPlayed);

}  // namespace melodarium
