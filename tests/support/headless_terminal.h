#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "console/virtual_clock.h"

namespace melodarium::test {

// The program waited for a key that the test script does not hold.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A terminal for tests: keeps the last screen shown and feeds scripted keys.
// A scripted key is typed when the program next looks for one, at once or after a
// number of ticks of idle time; keys given with typeAhead() are already waiting
// (and so are dropped by a type-ahead flush).
class HeadlessTerminal : public Terminal {
 public:
  explicit HeadlessTerminal(VirtualClock& clock) : clock_(clock) {}

  // Script.
  void type(std::string_view text, int afterTicks = 0);  // each character a key
  void press(Key key, int afterTicks = 0);
  void pressEnter(int afterTicks = 0) { press(Key::character(13), afterTicks); }
  void pressEsc(int afterTicks = 0) { press(Key::character(27), afterTicks); }
  void typeAhead(std::string_view text);
  bool scriptEmpty() const { return script_.empty(); }
  // Drops the keys not yet typed, e.g. those left when the program ended early.
  void clearScript() { script_.clear(); }
  std::size_t keysLeft() const { return script_.size(); }

  // Screen as last presented.
  const Screen& screen() const { return screen_; }
  // The characters of a row as Unicode text (always the full width of the screen).
  std::string rowText(int row) const;
  // Text of `length` cells from (row, column).
  std::string textAt(int row, int column, std::size_t length) const;
  // All 25 rows, one per line, trailing blanks removed.
  std::string dump() const;
  const Cell& cell(int row, int column) const { return screen_.at(row, column); }
  int presentCount() const { return presentCount_; }

  // Terminal.
  void present(const Screen& screen) override;
  std::optional<Key> readKey() override;
  void awaitingKey() override;
  void discardTypeAhead() override;
  void setCapsLock(bool on) override { capsLock_ = on; }
  bool capsLock() const { return capsLock_; }

  // How long the program may poll an empty script before the test fails (virtual seconds).
  double exhaustedAfterSeconds = 600.0;
  // Called with every screen as it is presented, for a test that watches screens that do
  // not last (a passing message, the countdown's digits).
  std::function<void(const Screen&)> onPresent;

 private:
  struct ScriptedKey {
    Key key;
    int afterTicks = 0;
    bool typedAhead = false;
  };
  bool frontReady();
  [[noreturn]] void fail(const std::string& why) const;

  VirtualClock& clock_;
  Screen screen_;
  std::deque<ScriptedKey> script_;
  double frontSince_ = 0;
  double emptySince_ = -1;
  bool capsLock_ = false;
  int presentCount_ = 0;
};

// Unicode text of one code page 437 byte.
std::string glyph(std::uint8_t ch);

}  // namespace melodarium::test
