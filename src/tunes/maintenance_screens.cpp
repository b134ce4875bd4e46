/*
 * Draws the screens of set maintenance and reads the keys and numbers typed in reply.
 * setUpMaintenanceScreen comes first, since it sets the leftMargin that the drawing functions add
 * to their form columns. A typed set number is asked for again here until it is in range, while an
 * item number or a menu key goes back to the caller, who decides what to do with a bad one.
 * Refusals beep and show their text below what is already on the screen.
 */
#include "tunes/maintenance_screens.h"

#include <algorithm>

#include "tunes/form_field_editor.h"

namespace melodarium {

namespace {

// "## " and a text field of 34 characters.
const std::string kListPattern = "## \\" + std::string(32, ' ') + "\\";

// Starts a new row only when the cursor has left column 1, so text goes neither over a
// half-written row nor after a needless blank one.
void toColumn(Program& program, int column) {
  Console& console = program.console;
  if (console.cursorColumn() != 1) console.printLine();
  console.locate(console.cursorRow(), program.margins.leftMargin + column);
}

// Narrowing alone could turn a huge entry into a valid one: 4294967297 cut to 32 bits is 1.
// Limited to 1000000 it stays out of range and is refused.
int clampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, -1000000, 1000000));
}

}  // namespace

bool isEsc(const KeyText& key) {
  return key == KeyText(1, static_cast<char>(keycode::kEsc));
}

void setUpMaintenanceScreen(Program& program, const ConfigRecord& record) {
  ScreenSettings& screen = program.screen;
  screen.screenWidth = record.field(ConfigRecord::kScreenWidth);
  screen.colorDisplay = record.field(ConfigRecord::kColorDisplay);
  screen.foregroundColor = record.field(ConfigRecord::kForegroundColor);
  screen.backgroundColor = record.field(ConfigRecord::kBackgroundColor);
  screen.borderColor = record.field(ConfigRecord::kBorderColor);
  // A width other than 40 in the record is treated as 80.
  const int width = screen.screenWidth == 40 ? 40 : 80;
  Console& console = program.console;
  console.setColors(screen.foregroundColor, screen.backgroundColor, screen.borderColor);
  console.selectDisplay(screen.colorDisplay == 1, width);
  CursorShape shape = overtypeCursor(program);
  console.setCursorShape(shape.startLine, shape.endLine);
  console.locate(1, 1);
  console.showCursor(true);
  // Centres the 40-column form: on 80 columns, (80 - 40) / 2 = 20, so form column 1 is screen
  // column 21.
  program.margins.leftMargin = width == 40 ? 0 : 20;
}

void writeHeading(Program& program, std::string_view action, std::string_view what, int column) {
  Console& console = program.console;
  console.clearScreen();
  console.locate(1, program.margins.leftMargin + column);
  console.print(action);
  console.printLine(what);
}

int askSetNumber(Program& program, int lastSet) {
  Console& console = program.console;
  for (;;) {
    console.printLine();
    toColumn(program, 1);
    console.print("Pick set desired from 1 to");
    console.printNumber(lastSet);
    int answer = clampToInt(console.inputWholeNumber(""));
    if (answer >= 1 && answer <= lastSet) return answer;
    program.sound.beep();
    toColumn(program, 1);
    console.printLine("Not a legitimate set number,try again.");
  }
}

void writeList(Program& program, std::string_view heading, int setNumber,
               const std::vector<std::string>& items) {
  Console& console = program.console;
  const int lm = program.margins.leftMargin;
  console.locate(3, lm + 1);
  console.print(heading);
  console.printNumber(setNumber);
  console.print(std::string(8, ' '));
  // 240 blanks cover three rows of 80 columns or six of 40, wiping old text before the list goes
  // over it.
  console.locate(4, 1);
  console.print(std::string(240, ' '));
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Item 1 stands on row 5, so ten items end on row 14. The caller's prompt at items + 6 then
    // falls on row 16, below a blank row.
    console.locate(static_cast<int>(i) + 5, lm + 1);
    console.printUsing(kListPattern, {static_cast<double>(i + 1), items[i]});
  }
}

int askItemNumber(Program& program, std::string_view prompt, int row) {
  Console& console = program.console;
  const int column = program.margins.leftMargin + 1;
  // A refused answer is asked again on the same row: blank it, so no old digits show.
  console.printAt(row, column, std::string(console.width() - column, ' '));
  console.locate(row, column);
  // The range is not checked here: the caller takes 0 as "none" and asks again for a number
  // outside the list.
  return clampToInt(console.inputWholeNumber(prompt));
}

void refuseAndWait(Program& program, std::string_view text) {
  program.sound.beep();
  toColumn(program, 1);
  program.console.print(text);
  program.console.waitKey();
}

int runMaintenanceMenu(Program& program, const MaintenanceMenu& menu) {
  Console& console = program.console;
  const int margin = program.margins.leftMargin;
  console.clearScreen();
  console.locate(1, margin + menu.headingColumn);
  console.print(menu.heading);
  for (int i = 0; i < 4; ++i) {
    console.locate(3 + 2 * i, margin + 7);
    console.print(menu.choices[i]);
  }
  console.locate(12, margin + 2);
  console.print("Press number desired.");
  KeyText key = console.waitKey();
  // The length test comes first, so key[0] is not read from an empty key. '3' - '0' gives 3.
  return key.size() == 1 && key[0] >= '1' && key[0] <= '4' ? key[0] - '0' : 0;
}

}  // namespace melodarium
