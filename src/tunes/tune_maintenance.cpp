#include "tunes/tune_maintenance.h"

namespace melodarium {

void runTuneMaintenance(Program&) {}  // placeholder

}  // namespace melodarium
