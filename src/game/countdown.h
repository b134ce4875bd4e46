#pragma once

#include "startup/program.h"

namespace melodarium {

// Fills the large-digit table; once per start of play.
void buildDigitShapes(Program& program);

}  // namespace melodarium
