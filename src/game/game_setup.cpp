#include "game/game_setup.h"

namespace melodarium {

void runGameSetup(Program&) { throw ProgramEnd{}; }  // placeholder

}  // namespace melodarium
