#pragma once

#include "startup/program.h"

namespace melodarium {

// Fills standingsPlayer/standingsAverage in falling order of the average; ties keep the
// order the pairwise exchange sort leaves them in.
void sortStandings(Program& program);
// The current standings, or the final ones while finalStandings is 1.
void showStandings(Program& program);
// The final standings and the play-again prompt. Returns for "Y"; "N" ends the program.
void showFinalStandingsAndAskPlayAgain(Program& program);

}  // namespace melodarium
