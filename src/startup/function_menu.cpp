/*
 * Shows the upkeep menu and acts on the key pressed, after building the editing-key table and
 * loading the stored configuration once. The loop has no exit of its own: play is handed to
 * runStartOfPlay, leaving throws ProgramEnd, and the other choices come back to a freshly drawn
 * menu.
 */
#include "startup/function_menu.h"

#include <initializer_list>
#include <string_view>

#include "startup/config_dialog.h"
#include "startup/config_record.h"
#include "startup/start_of_play.h"
#include "trivia/trivia_maintenance.h"
#include "tunes/tune_maintenance.h"

namespace melodarium {

void buildEditorKeyTable(EditorState& editor) {
  // The loop below appends, so without clearing first a second call would double the entries.
  editor.editorTwoByteKeys.clear();
  for (std::uint8_t code : {extkey::kRight, extkey::kLeft, extkey::kDown, extkey::kUp,
                            extkey::kShiftTab, extkey::kDel, extkey::kIns})
    editor.editorTwoByteKeys += keyText(Key::special(code));
  editor.editorOneByteKeys = {static_cast<char>(keycode::kTab), static_cast<char>(keycode::kEnter),
                              static_cast<char>(keycode::kEsc)};
}

namespace {

constexpr std::string_view kChoices = "12345";

void drawMenu(Program& program) {
  Console& console = program.console;
  // Settings are taken from program.screen at each drawing, so a configuration reset shows as soon
  // as the menu returns.
  const ScreenSettings& screen = program.screen;
  console.flushKeys();
  console.selectDisplay(screen.colorDisplay == 1, screen.screenWidth);
  console.setColors(screen.foregroundColor, screen.backgroundColor, screen.borderColor);
  console.clearScreen();
  for (std::string_view line :
       {"You have requested the use of the tune", "functions. Press the key corresponding",
        "to the function you desire.", "", "  1 - Update the tunes available.", "",
        "  2 - Update the trivia questions", "      available.", "",
        "  3 - Reset the configuration; screen", "      size, color, etc.", "",
        "  4 - Play the game.", "", "  5 - Exit to operating system.", ""})
    console.printLine(line);
}

int readChoice(Program& program) {
  for (;;) {
    drawMenu(program);
    KeyText key = program.console.waitKey();
    // Key 3 is found at position 2 and gives choice 3. Special keys have two characters and count
    // as no match, which beeps and draws the menu again.
    std::size_t position = key.size() == 1 ? kChoices.find(key[0]) : std::string_view::npos;
    if (position != std::string_view::npos) return static_cast<int>(position) + 1;
    program.sound.beep();
  }
}

}  // namespace

void runFunctionMenu(Program& program) {
  buildEditorKeyTable(program.editor);
  ConfigRecord record = readConfigRecord(program.files).record;
  program.screen = screenSettingsFrom(record);
  program.sets.dataDrivePrefix = dataDrivePrefixFor(record.driveLetter());

  for (;;) {
    int choice = readChoice(program);
    if (choice == 4) runStartOfPlay(program);
    if (choice == 5) throw ProgramEnd{};
    program.console.clearScreen();
    if (choice == 1) runTuneMaintenance(program);
    if (choice == 2) runTriviaMaintenance(program);
    // The result can be ignored: a failed save has already been shown, and the menu follows either
    // way.
    if (choice == 3) runConfigDialog(program, "Press any key to continue.");
  }
}

}  // namespace melodarium
