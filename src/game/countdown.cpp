#include "game/countdown.h"

namespace melodarium {

void buildDigitShapes(Program&) {}  // placeholder

}  // namespace melodarium
