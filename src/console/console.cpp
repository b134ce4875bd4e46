/*
 * Keeps a model of the text screen and runs the keyboard and line entry on top of it. Output
 * changes screen_ and marks it dirty; present() passes the model on when dirty_ is set, and both
 * pollKey() and idle() call it first, so a wait starts with the current picture. Line entry is
 * layered: readLine() collects and echoes keys, inputLine() adds the prompt, and inputNumber()
 * repeats that until parseNumberEntry() accepts the text.
 */
#include "console/console.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace melodarium {

namespace {
constexpr int kLastScrollRow = 24;  // row 25 is never written nor scrolled
}

Console::Console(Terminal& terminal, Clock& clock) : terminal_(terminal), clock_(clock) {}

// ---- display and colours -------------------------------------------------

void Console::selectDisplay(bool colorSignal, int width) {
  screen_.colorSignal = colorSignal;
  screen_.width = width == 40 ? 40 : 80;
  clearScreen();
}

// Clearing, scrolling and erasing fill with this, so the cells they free take the colours set at
// that moment.
Cell Console::blankCell() const {
  return Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
}

void Console::clearScreen() {
  for (auto& row : screen_.cells) row.fill(blankCell());
  screen_.cursorRow = 1;
  screen_.cursorColumn = 1;
  wrapPending_ = false;
  dirty_ = true;
}

void Console::setColors(std::optional<int> foreground, std::optional<int> background,
                        std::optional<int> border) {
  if (foreground) foreground_ = std::clamp(*foreground, 0, 31);
  if (background) background_ = std::clamp(*background, 0, 15);
  // Text colours apply to cells written later and need no update now; a new border changes the
  // picture at once.
  if (border) {
    screen_.border = static_cast<std::uint8_t>(std::clamp(*border, 0, 15));
    dirty_ = true;
  }
}

// ---- cursor ----------------------------------------------------------------

void Console::locate(int row, int column) {
  screen_.cursorRow = std::clamp(row, 1, kLastScrollRow);
  screen_.cursorColumn = std::clamp(column, 1, screen_.width);
  // A wrap still pending from earlier output would send the next character to the row below the
  // chosen one.
  wrapPending_ = false;
  dirty_ = true;
}

void Console::showCursor(bool visible) {
  screen_.cursorVisible = visible;
  dirty_ = true;
}

void Console::setCursorShape(int startLine, int endLine) {
  screen_.cursorStartLine = startLine;
  screen_.cursorEndLine = endLine;
  dirty_ = true;
}

// ---- output ----------------------------------------------------------------

void Console::blankRow(int row) {
  screen_.cells[row - 1].fill(blankCell());
}

void Console::scrollUp() {
  // Rows 2-24 move to 1-23. The end of the range is exclusive, so row 25 stays out of it.
  std::move(screen_.cells.begin() + 1, screen_.cells.begin() + kLastScrollRow,
            screen_.cells.begin());
  blankRow(kLastScrollRow);
}

void Console::newLine() {
  wrapPending_ = false;
  screen_.cursorColumn = 1;
  if (screen_.cursorRow >= kLastScrollRow) {
    scrollUp();
    screen_.cursorRow = kLastScrollRow;
  } else {
    ++screen_.cursorRow;
  }
}

// Writing the last column of a row leaves the wrap pending: the next character goes
// to the next row, and a line end right after it moves down only once.
void Console::putCharacter(std::uint8_t ch) {
  if (wrapPending_) newLine();
  Cell& cell = screen_.at(screen_.cursorRow, screen_.cursorColumn);
  cell = blankCell();
  cell.ch = ch;
  // The column stays at the width instead of passing it, so at() is not asked for a cell beyond
  // the row.
  if (screen_.cursorColumn == screen_.width) {
    wrapPending_ = true;
  } else {
    ++screen_.cursorColumn;
  }
}

void Console::print(std::string_view text) {
  for (char c : text) putCharacter(static_cast<std::uint8_t>(c));
  dirty_ = true;
}

void Console::printLine(std::string_view text) {
  // Sets dirty_ even for empty text, which newLine() relies on, as it does not set the flag
  // itself.
  print(text);
  newLine();
}

void Console::tab(int column) {
  column = std::clamp(column, 1, screen_.width);
  // A full row counts as one column past its end: at width 80, tab(80) then sees 81, starts a new
  // row and writes 79 blanks.
  int current = wrapPending_ ? screen_.width + 1 : screen_.cursorColumn;
  if (current > column) newLine();
  while (screen_.cursorColumn < column) putCharacter(' ');
  dirty_ = true;
}

// ---- keyboard --------------------------------------------------------------

void Console::present() {
  if (!dirty_) return;
  terminal_.present(screen_);
  dirty_ = false;
}

void Console::idle() {
  present();
  clock_.idle();
}

void Console::waitTicks(int ticks) {
  int last = tickLow();
  for (int passed = 0; passed < ticks;) {
    idle();
    int now = tickLow();
    // Adds up differences of the low byte, so a wrap does no harm: from 250 to 4 is 10 ticks. The
    // rounds must come less than 256 ticks apart, or whole turns of the counter are lost.
    passed += ticksBetween(last, now);
    last = now;
  }
}

KeyText Console::pollKey() {
  present();
  std::optional<Key> key = terminal_.readKey();
  return key ? keyText(*key) : KeyText{};
}

// What follows a key wait is timed from the key: the tick counter starts a
// whole tick there.
KeyText Console::waitKey() {
  for (;;) {
    KeyText key = pollKey();
    if (!key.empty()) {
      clock_.restartTick();
      return key;
    }
    // The ncurses terminal sleeps here until input arrives, for at most 50 ms, which keeps this
    // loop from spinning.
    terminal_.awaitingKey();
    clock_.idle();
  }
}

void Console::flushKeys() {
  terminal_.discardTypeAhead();
}

void Console::forceCapsLock() {
  capsLock_ = true;
  terminal_.setCapsLock(true);
}

// ---- line entry ------------------------------------------------------------

void Console::eraseLastEchoed() {
  // With a wrap pending the cursor still stands on the last character, so it must not step back.
  // Otherwise it is one cell past it, and from column 1 that cell is the end of the row above.
  if (wrapPending_) {
    wrapPending_ = false;
  } else if (screen_.cursorColumn > 1) {
    --screen_.cursorColumn;
  } else if (screen_.cursorRow > 1) {
    --screen_.cursorRow;
    screen_.cursorColumn = screen_.width;
  }
  Cell& cell = screen_.at(screen_.cursorRow, screen_.cursorColumn);
  cell = blankCell();
  dirty_ = true;
}

std::string Console::readLine(bool keepCursor) {
  std::string line;
  bool wasVisible = screen_.cursorVisible;
  showCursor(true);
  for (;;) {
    KeyText key = waitKey();
    if (key.size() != 1) continue;  // extended keys have no place in a line
    auto ch = static_cast<std::uint8_t>(key[0]);
    if (ch == keycode::kEnter) break;
    if (ch == keycode::kBackspace) {
      // Backspace on an empty line must not eat into the prompt.
      if (!line.empty()) {
        line.pop_back();
        eraseLastEchoed();
      }
    } else if (ch >= 32 && line.size() < kMaxLineLength) {
      line.push_back(static_cast<char>(ch));
      print(key);
    }
  }
  showCursor(wasVisible);
  if (!keepCursor) newLine();
  dirty_ = true;
  return line;
}

std::string Console::inputLine(std::string_view prompt, bool questionMark, bool keepCursor) {
  print(prompt);
  if (questionMark) print("? ");
  return readLine(keepCursor);
}

double Console::inputNumber(std::string_view prompt, bool questionMark, bool keepCursor) {
  for (;;) {
    std::string line = inputLine(prompt, questionMark, keepCursor);
    double value = 0;
    if (parseNumberEntry(line, value)) return value;
    // With keepCursor the cursor is still behind the rejected answer; otherwise readLine() has
    // already moved down.
    if (keepCursor) newLine();
    printLine("?Redo from start");
  }
}

long long Console::inputWholeNumber(std::string_view prompt, bool questionMark, bool keepCursor) {
  double value = inputNumber(prompt, questionMark, keepCursor);
  // An entry such as 1E999 parses as infinity; the clamp brings it to 1e15, which fits a long
  // long.
  return roundHalfAway(std::clamp(value, -1e15, 1e15));
}

bool parseNumberEntry(std::string_view line, double& value) {
  std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    value = 0;
    return true;
  }
  std::size_t last = line.find_last_not_of(' ');
  std::string text(line.substr(first, last - first + 1));
  for (char& c : text) {
    if (c == 'd' || c == 'D') c = 'E';  // a double-precision exponent
  }
  bool hasDigit = std::any_of(text.begin(), text.end(), [](char c) { return std::isdigit(c); });
  // strtod also takes "inf", "nan" and hexadecimal such as "0x10"; this character check refuses
  // them.
  bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' ||
           c == 'E' || c == 'e';
  });
  if (!hasDigit || !plain) return false;
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1-2" ends after the 1 and is refused.
  // value is left untouched on failure.
  if (end != text.c_str() + text.size()) return false;
  value = parsed;
  return true;
}

}  // namespace melodarium
