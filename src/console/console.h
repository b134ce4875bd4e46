#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/key.h"
#include "console/number_format.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace melodarium {

// The text console and keyboard: what every screen of the game draws and reads through.
// Writes change the screen model; the terminal is brought up to date whenever the
// program waits or polls, so a burst of writes costs one update.
class Console {
 public:
  static constexpr std::size_t kMaxLineLength = 255;

  Console(Terminal& terminal, Clock& clock);

  // Display and colours.
  void selectDisplay(bool colorSignal, int width);  // clears the screen
  void clearScreen();
  void setColors(std::optional<int> foreground, std::optional<int> background = std::nullopt,
                 std::optional<int> border = std::nullopt);
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // Cursor.
  void locate(int row, int column);
  void showCursor(bool visible);
  void setCursorShape(int startLine, int endLine);
  int cursorRow() const { return screen_.cursorRow; }
  int cursorColumn() const { return screen_.cursorColumn; }

  // Output at the cursor. Text reaching the last column continues on the next row;
  // a line end on row 24, or wrapping past it, scrolls rows 1-24 up by one.
  void print(std::string_view text);
  void printLine(std::string_view text = {});
  void printAt(int row, int column, std::string_view text) {
    locate(row, column);
    print(text);
  }
  void tab(int column);
  void printNumber(double value) { print(formatNumber(value)); }
  void printUsing(std::string_view pattern, const std::vector<FormatValue>& values) {
    print(formatUsing(pattern, values));
  }

  // Keyboard.
  KeyText pollKey();  // "" when no key is waiting
  KeyText waitKey();
  void flushKeys();
  void forceCapsLock();
  bool capsLockForced() const { return capsLock_; }

  // Line entry: writes the prompt and "? " (unless omitted), echoes, Backspace erases,
  // Enter ends; then to the next row unless the cursor is to stay on this one.
  std::string inputLine(std::string_view prompt, bool questionMark = false,
                        bool keepCursor = false);
  // Number entry: the line must hold one number, else "?Redo from start" and again.
  // An empty answer is 0.
  double inputNumber(std::string_view prompt, bool questionMark = true, bool keepCursor = false);
  // Number entry for a whole number: a fraction rounds, halves away from zero.
  long long inputWholeNumber(std::string_view prompt, bool questionMark = true,
                             bool keepCursor = false);

  // Time.
  std::uint32_t ticks() const { return clock_.ticks(); }
  int tickLow() const { return static_cast<int>(clock_.ticks() & 0xFF); }
  long timeOfDay() const { return clock_.timeOfDay(); }
  // Ticks from one low-byte reading to a later one (the counter wraps at 256).
  static int ticksBetween(int earlierLow, int laterLow) {
    return (laterLow - earlierLow + 256) % 256;
  }
  // Waits until `ticks` ticks have passed, reading the low byte as every timed loop does.
  void waitTicks(int ticks);
  // Yield once while waiting; brings the terminal up to date first.
  void idle();

  const Screen& screen() const { return screen_; }
  int width() const { return screen_.width; }
  Clock& clock() { return clock_; }
  // Sends pending changes to the terminal.
  void present();

 private:
  void putCharacter(std::uint8_t ch);
  void newLine();
  void scrollUp();
  void blankRow(int row);
  Cell blankCell() const;
  std::string readLine(bool keepCursor);
  void eraseLastEchoed();

  Terminal& terminal_;
  Clock& clock_;
  Screen screen_;
  int foreground_ = 7;
  int background_ = 0;
  bool capsLock_ = false;
  bool wrapPending_ = false;
  bool dirty_ = true;
};

// Whether a line holds exactly one number, as number entry accepts it; stores the value.
bool parseNumberEntry(std::string_view line, double& value);

}  // namespace melodarium
