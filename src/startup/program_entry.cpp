#include "startup/config_dialog.h"
#include "startup/config_record.h"
#include "startup/function_menu.h"
#include "startup/program_run.h"
#include "startup/start_of_play.h"
#include "startup/title_sequence.h"

namespace melodarium {

namespace {

// The title is always drawn 80 columns wide, with the border in the background colour.
void setUpTitleScreen(Program& program) {
  Console& console = program.console;
  const ScreenSettings& screen = program.screen;
  console.selectDisplay(screen.colorDisplay == 1, 80);
  console.setColors(screen.foregroundColor, screen.backgroundColor, screen.backgroundColor);
  console.showCursor(false);
  console.clearScreen();
}

}  // namespace

void programEntry(Program& program) {
  program.console.clearScreen();
  ConfigRecord record = readConfigRecord(program.files).record;
  if (!record.markerValid()) {
    // A first run: configure, then start afresh. Without a saved record a restart would
    // only ask the same questions again, so the program ends instead.
    if (runConfigDialog(program, "Press any key to end the program.")) throw ProgramRestart{};
    throw ProgramEnd{};
  }
  program.screen = screenSettingsFrom(record);
  setUpTitleScreen(program);
  program.random.seed(record.field(ConfigRecord::kRunCounter));

  if (runTitleSequence(program, builtInTitleData()) == TitleExit::kFunctionMenu)
    runFunctionMenu(program);
  runStartOfPlay(program);
}

}  // namespace melodarium
