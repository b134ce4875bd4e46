#include "game/tune_round_loop.h"

namespace melodarium {

void runTuneRoundLoop(Program&) { throw ProgramEnd{}; }  // placeholder

}  // namespace melodarium
