#include "trivia/trivia_maintenance.h"

namespace melodarium {

void runTriviaMaintenance(Program&) {}  // placeholder

}  // namespace melodarium
