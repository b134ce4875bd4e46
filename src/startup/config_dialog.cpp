/*
 * Runs the setup dialogue: it loads the stored record, asks for screen type, data drive and
 * colours, counts the sets on the chosen drive, shows a summary and saves the record. Screen
 * answers gather in program.screen, and applyScreen then copies them to both the console and the
 * record. The drive must be known before the scan, which builds its file names from the drive
 * prefix. A failed save is shown by reportConfigSaveFailure and returned as false.
 */
#include "startup/config_dialog.h"

#include <initializer_list>
#include <string>

#include "startup/config_record.h"
#include "startup/data_disk_scan.h"

namespace melodarium {

namespace {

// The nine colour combinations as two-digit numbers; a combination's border is its background.
constexpr std::string_view kComboForegrounds = "070001010702141410";
constexpr std::string_view kComboBackgrounds = "001404060201040104";
constexpr std::string_view kDriveKeys = "XABCD";

// Combinations count from 1 and take two digits each, so combination n sits at positions 2n - 1
// and 2n. For 7, positions 13 and 14 of the foreground table hold 1 and 4, giving 14, and the
// background table gives 04. The table is indexed without a bounds check, so callers must keep to
// 1 to 9.
int comboColor(std::string_view table, int combination) {
  auto digit = [&](int position) { return table[static_cast<std::size_t>(position - 1)] - '0'; };
  return digit(2 * combination - 1) * 10 + digit(2 * combination);
}

void writeLines(Console& console, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) console.printLine(line);
}

void askScreenType(Program& program) {
  Console& console = program.console;
  ScreenSettings& screen = program.screen;
  for (;;) {
    writeLines(
        console,
        {"Select one of the following screen", "options.", "",
         "1 - Monochrome monitor (80 columns)", "", "2 - Color graphics board (80 columns)", "",
         "3 - Color graphics board (40 columns)", "", "", "Press number corresponding to your"});
    console.print("system setup.");
    KeyText key = console.waitKey();
    if (key == "1") {
      // Monochrome gets its colours here, because runConfigDialog asks for colours only when
      // colorDisplay is 1.
      screen = ScreenSettings{80, 0, 7, 0, 0};
      console.setColors(7, 0, 0);
      console.selectDisplay(false, 80);
      console.showCursor(true);
      return;
    }
    if (key == "2" || key == "3") {
      // Only the width and the display kind change; the colours keep the record's values until
      // askColors replaces them.
      screen.screenWidth = key == "2" ? 80 : 40;
      screen.colorDisplay = 1;
      console.selectDisplay(true, screen.screenWidth);
      console.showCursor(true);
      return;
    }
    // Any other key: the question is written again where the cursor stands, without a beep.
  }
}

char askDataDrive(Program& program) {
  Console& console = program.console;
  writeLines(console,
             {"", "", "Press the key indicating the drive", "containing the data files. Use X if",
              "the data resides with the programs.", "That is the normal setup."});
  for (;;) {
    KeyText key = console.waitKey();
    // The size test comes first so that a two-character special key is not judged by its first
    // character. Lower-case letters do not match, which is why caps lock is forced before this
    // question.
    if (key.size() == 1 && kDriveKeys.find(key[0]) != std::string_view::npos) return key[0];
    program.sound.beep();
  }
}

void drawColorCombinations(Console& console, int width) {
  console.selectDisplay(true, width);
  console.printLine("SELECT BEST COMBINATION OF COLORS");
  console.printLine("##" + std::string(12, ' ') + "Main Text" + std::string(16, ' '));
  console.setColors(0, 7, 7);
  for (int i = 1; i <= 9; ++i) {
    int border = comboColor(kComboBackgrounds, i);
    console.setColors(0, 7);
    console.printNumber(i);
    console.tab(4);
    // Blanks show only their background, so the three on each side of the sample stand for the
    // border.
    console.setColors(std::nullopt, border);
    console.print("   ");
    console.setColors(comboColor(kComboForegrounds, i), comboColor(kComboBackgrounds, i));
    console.print("TEXT WILL BE IN THESE COLORS");
    console.setColors(std::nullopt, border);
    console.printLine("   ");
    console.setColors(0, 7);
    console.printLine();
  }
  console.setColors(7, 0);
  console.printLine();
  console.printLine("Press number of best combination");
}

void askColors(Program& program) {
  Console& console = program.console;
  ScreenSettings& screen = program.screen;
  for (;;) {
    drawColorCombinations(console, screen.screenWidth);
    KeyText key = console.waitKey();
    // Anything but a single digit becomes 0, which the range test rejects along with the 0 key
    // itself; the whole table is then drawn again.
    int choice = key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
    if (choice >= 1 && choice <= 9) {
      screen.foregroundColor = comboColor(kComboForegrounds, choice);
      screen.backgroundColor = comboColor(kComboBackgrounds, choice);
      screen.borderColor = screen.backgroundColor;
      return;
    }
  }
}

// Serves both display kinds, so it must run after the last question has settled program.screen.
void applyScreen(Program& program, ConfigRecord& record) {
  const ScreenSettings& screen = program.screen;
  program.console.setColors(screen.foregroundColor, screen.backgroundColor, screen.borderColor);
  program.console.selectDisplay(screen.colorDisplay == 1, screen.screenWidth);
  record.setField(ConfigRecord::kScreenWidth, screen.screenWidth);
  record.setField(ConfigRecord::kColorDisplay, screen.colorDisplay);
  record.setField(ConfigRecord::kBackgroundColor, screen.backgroundColor);
  record.setField(ConfigRecord::kForegroundColor, screen.foregroundColor);
  record.setField(ConfigRecord::kBorderColor, screen.borderColor);
}

void showSummary(Program& program, char drive, int tuneSets, int triviaSets) {
  Console& console = program.console;
  const ScreenSettings& screen = program.screen;
  writeLines(console, {"", ""});
  console.print("There are");
  console.printNumber(tuneSets);
  console.print("sets of tunes, and");
  console.printNumber(triviaSets);
  console.printLine();
  writeLines(console, {"sets of trivia questions.", ""});
  if (drive == 'X') {
    writeLines(console, {"This data will reside on the default", "operating system drive."});
  } else {
    writeLines(console, {"This data will reside on disk"});
    console.printLine("drive " + std::string(1, drive) + ".");
  }
  console.printLine();
  console.print("You are using a ");
  console.print(screen.colorDisplay == 1 ? "color" : "monochrome");
  console.printLine(" monitor.");
  console.print("The screen will display");
  console.printNumber(screen.screenWidth);
  console.printLine("characters");
  writeLines(console, {"per line.", "", "", "Press any key to continue."});
  // Keys typed during the scan are dropped, so the summary stays up until a fresh key press.
  console.flushKeys();
  console.waitKey();
}

}  // namespace

bool runConfigDialog(Program& program, std::string_view failurePrompt) {
  Console& console = program.console;
  // Starting from the stored record is what carries over the bytes that no step here sets. A
  // missing file gives zeros, so the dialogue also works without one.
  ConfigRecord record = readConfigRecord(program.files).record;
  program.screen = screenSettingsFrom(record);
  program.sets.dataDrivePrefix = dataDrivePrefixFor(record.driveLetter());

  console.forceCapsLock();
  console.flushKeys();
  askScreenType(program);

  char drive = askDataDrive(program);
  record.setDriveLetter(drive);
  // This replaces the prefix taken from the stored record; otherwise the scan would look on the
  // old drive.
  program.sets.dataDrivePrefix = dataDrivePrefixFor(drive);

  // colorDisplay holds the answer just given here, not the stored value.
  if (program.screen.colorDisplay == 1) askColors(program);
  applyScreen(program, record);

  writeLines(console, {"", "Data disk will be checked for tunes", "and trivia questions."});
  int tuneSets = countDataSets(program.files, program.sets.dataDrivePrefix, "SET");
  int triviaSets = countDataSets(program.files, program.sets.dataDrivePrefix, "TRIV");
  showSummary(program, drive, tuneSets, triviaSets);

  // Both count fields of each kind get the fresh result, so no older number stays behind in the
  // record.
  record.setField(ConfigRecord::kTuneSetCount, tuneSets);
  record.setField(ConfigRecord::kTuneScanCount, tuneSets);
  record.setField(ConfigRecord::kTriviaSetCount, triviaSets);
  record.setField(ConfigRecord::kTriviaScanCount, triviaSets);
  // A record that began as zeros has no marker, and markerValid would reject it when read back.
  record.setMarker();
  FileStatus status = writeConfigRecord(program.files, record);
  // After a failed save the new screen settings and drive prefix still stand in memory; only the
  // file lacks them.
  if (!status.ok()) reportConfigSaveFailure(program, status, failurePrompt);
  return status.ok();
}

void reportConfigSaveFailure(Program& program, const FileStatus& status, std::string_view prompt) {
  Console& console = program.console;
  console.printLine();
  console.printLine("The configuration could not be saved");
  console.printLine("(" + status.message() + ").");
  console.print(prompt);
  program.sound.beep();
  // Dropping earlier keys keeps the message from being dismissed before it is read.
  console.flushKeys();
  console.waitKey();
}

}  // namespace melodarium
