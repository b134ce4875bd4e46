/*
 * Takes the program from the title to the games: it saves the new run count, then derives screen,
 * seed, set orders and margins from that same record. The steps depend on each other, since the
 * screen needs the settings and the set orders need the counts and the seed.
 */
#include "startup/start_of_play.h"

#include "game/countdown.h"
#include "game/tune_round_loop.h"
#include "startup/config_dialog.h"
#include "startup/config_record.h"
#include "startup/notice_screen.h"
#include "startup/set_order.h"

namespace melodarium {

int nextRunCounter(int storedRunCounter) {
  // For example, 41 gives 42, 20000 gives 20001 and so 1, and -5 gives -4 and so 1.
  int next = storedRunCounter + 1;
  // A hand-edited negative counter restarts the count like one that has run over.
  return next > 20000 || next < 1 ? 1 : next;
}

namespace {

// Counts the run in the record; every other byte is written back as read.
FileStatus countRun(Program& program, ConfigRecord& record) {
  record = readConfigRecord(program.files).record;
  program.sets.runCounter = nextRunCounter(record.field(ConfigRecord::kRunCounter));
  record.setField(ConfigRecord::kRunCounter, program.sets.runCounter);
  // The status goes back to the caller, which can report a failure only after the play screen is
  // set up.
  return writeConfigRecord(program.files, record);
}

void setUpScreen(Program& program) {
  const ScreenSettings& screen = program.screen;
  program.console.selectDisplay(screen.colorDisplay == 1, screen.screenWidth);
  program.console.setColors(screen.foregroundColor, screen.backgroundColor, screen.borderColor);
}

void fixMargins(Program& program) {
  bool wide = program.screen.screenWidth == 80;
  program.margins.headingColumn = wide ? 27 : 10;
  program.margins.leftMargin = wide ? 22 : 1;
}

}  // namespace

void runStartOfPlay(Program& program) {
  ConfigRecord record;
  FileStatus saved = countRun(program, record);
  long seedSecond = program.console.timeOfDay() % 60;
  program.screen = screenSettingsFrom(record);
  program.sets.tuneSetCount = playableSetCount(record.field(ConfigRecord::kTuneSetCount));
  program.sets.triviaSetCount = playableSetCount(record.field(ConfigRecord::kTriviaSetCount));
  program.random.seed(static_cast<std::int64_t>(program.sets.runCounter) * seedSecond);

  setUpScreen(program);
  if (!saved.ok()) reportConfigSaveFailure(program, saved, "Press any key to continue.");
  buildDigitShapes(program);
  program.sets.dataDrivePrefix = dataDrivePrefixFor(record.driveLetter());
  program.sets.tuneSetPosition = 0;
  program.sets.triviaSetPosition = 0;
  // Both orders draw from the generator, so it must be seeded before this point.
  buildSetOrder(program.random, program.sets.tuneSetCount, program.sets.tuneSetOrder);
  buildSetOrder(program.random, program.sets.triviaSetCount, program.sets.triviaSetOrder);
  fixMargins(program);

  showNoticeScreen(program);
  // This function is declared noreturn, so playGames must leave by throwing; a return here would
  // be undefined behaviour.
  playGames(program);
}

}  // namespace melodarium
