#include "startup/program_run.h"

namespace melodarium {

// Placeholder until the start-up flow lands: shows a line and waits for a key.
void programEntry(Program& program) {
  Console& console = program.console;
  console.selectDisplay(true, 80);
  console.printLine("M E L O D A R I U M");
  console.print("Press any key.");
  console.waitKey();
}

}  // namespace melodarium
