/*
 * Turns the two thrown exit types into loop control: a restart loops, an end returns.
 */
#include "startup/program_run.h"

namespace melodarium {

void runProgram(Services services) {
  for (;;) {
    Program program(services);
    try {
      programEntry(program);
      return;
    } catch (const ProgramRestart&) {
      continue;
    } catch (const ProgramEnd&) {
      return;
    }
  }
}

}  // namespace melodarium
