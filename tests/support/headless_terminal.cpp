/*
 * Plays the terminal for the tests: it hands out scripted keys when they are due on the scenario
 * clock and keeps a copy of the screen last presented. A key's delay starts when the key reaches
 * the front of the script, which frontSince_ records. Once the keys have run out, a blocking wait
 * or prolonged polling throws ScriptExhausted with the screen in its text, so a program that wants
 * more input cannot hang a test.
 */
#include "support/headless_terminal.h"

#include "console/code_page_437.h"

namespace melodarium::test {

std::string glyph(std::uint8_t ch) {
  return cp437ToUtf8(ch);
}

void HeadlessTerminal::type(std::string_view text, int afterTicks) {
  for (char c : text) {
    press(Key::character(static_cast<std::uint8_t>(c)), afterTicks);
    // Only the first character waits; the others are due as soon as the one before them is read.
    afterTicks = 0;
  }
}

void HeadlessTerminal::press(Key key, int afterTicks) {
  // With an empty script this key is at the front at once, so its delay starts now.
  if (script_.empty()) frontSince_ = clock_.seconds();
  script_.push_back(ScriptedKey{key, afterTicks, false});
}

void HeadlessTerminal::typeAhead(std::string_view text) {
  if (script_.empty()) frontSince_ = clock_.seconds();
  for (char c : text) script_.push_back({Key::character(static_cast<std::uint8_t>(c)), 0, true});
}

bool HeadlessTerminal::frontReady() {
  if (script_.empty()) return false;
  const ScriptedKey& front = script_.front();
  // The small tolerance keeps a key due at exactly this tick from being missed through rounding.
  return front.typedAhead ||
         (clock_.seconds() - frontSince_) * kTicksPerSecond >= front.afterTicks - 1e-9;
}

std::optional<Key> HeadlessTerminal::readKey() {
  if (script_.empty()) {
    // A negative value means that no empty spell is being timed. Polling without keys is allowed
    // for exhaustedAfterSeconds of clock time, so an animation can run on by itself.
    if (emptySince_ < 0) emptySince_ = clock_.seconds();
    if (clock_.seconds() - emptySince_ > exhaustedAfterSeconds)
      fail("the key script ran out while the program kept polling");
    return std::nullopt;
  }
  emptySince_ = -1;
  if (!frontReady()) return std::nullopt;
  Key key = script_.front().key;
  script_.pop_front();
  frontSince_ = clock_.seconds();
  return key;
}

void HeadlessTerminal::awaitingKey() {
  // Nothing else could end a blocking wait, so it fails at once.
  if (script_.empty()) fail("the key script ran out while the program waits for a key");
}

void HeadlessTerminal::discardTypeAhead() {
  while (!script_.empty() && script_.front().typedAhead) script_.pop_front();
  // Stops at the first key that was not typed ahead and restarts that key's delay from now.
  frontSince_ = clock_.seconds();
}

void HeadlessTerminal::present(const Screen& screen) {
  screen_ = screen;
  ++presentCount_;
  if (onPresent) onPresent(screen);
}

std::string HeadlessTerminal::rowText(int row) const {
  return textAt(row, 1, static_cast<std::size_t>(screen_.width));
}

std::string HeadlessTerminal::textAt(int row, int column, std::size_t length) const {
  std::string text;
  // Ends at the right edge, so the text can be shorter than asked for.
  for (std::size_t i = 0; i < length && column + static_cast<int>(i) <= screen_.width; ++i)
    text += glyph(screen_.at(row, column + static_cast<int>(i)).ch);
  return text;
}

std::string HeadlessTerminal::dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string text = rowText(row);
    // For a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    out += text + "\n";
  }
  return out;
}

void HeadlessTerminal::fail(const std::string& why) const {
  throw ScriptExhausted(why + "; screen:\n" + dump());
}

}  // namespace melodarium::test
