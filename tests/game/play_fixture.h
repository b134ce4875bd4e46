#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/virtual_clock.h"
#include "host/data_files.h"
#include "host/random.h"
#include "sound/sound.h"
#include "startup/program.h"
#include "support/headless_terminal.h"
#include "support/scenario.h"

namespace melodarium::test {

// A headless terminal that also lets a test watch every screen as it is shown.
class RecordingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  void present(const Screen& screen) override {
    HeadlessTerminal::present(screen);
    if (onPresent) onPresent(screen);
  }
  std::function<void(const Screen&)> onPresent;
};

// The digits the countdown box shows, and in which colour.
struct ShownDigits {
  std::string digits;  // "20", "07", ...
  int color = 0;
  int tick = 0;  // when they were first shown
  bool operator==(const ShownDigits&) const = default;
};

// A game in progress on the headless platform: screen, players and tunes set up directly,
// with a trace of the prompts on row 23 and of the countdown digits shown.
struct PlayFixture {
  PlayFixture();

  TempFolder folder;
  VirtualClock clock;
  RecordingTerminal terminal{clock};
  Console console{terminal, clock};
  Sound sound{clock};
  Random random;
  DataFiles files{folder.path()};
  Program program{Services{console, sound, random, files}};

  // Every change of row 23 (trailing blanks removed), in order.
  std::vector<std::string> prompts;
  // Every change of the countdown digits while they are shown.
  std::vector<ShownDigits> digitsShown;

  void setUpScreen(int width, int colorDisplay = 1, int foreground = 7, int background = 0);
  // Players named in order; keys are the ID letters of the simultaneous game.
  void setUpGame(int gameType, const std::vector<std::string>& names, int rounds,
                 const std::string& keys = "");
  // A tune set of `count` tunes titled "TUNE 1", "TUNE 2", ... with keywords "KEY1".. and
  // "WORD1"..; tunesPerLoad as the loader leaves it.
  void setUpTunes(int count);

  std::string textAt(int row, int column, std::size_t length) {
    return console.present(), terminal.textAt(row, column, length);
  }
  std::string dump() { return console.present(), terminal.dump(); }
  const Screen& screen() { return console.present(), terminal.screen(); }
  int ticks() const { return static_cast<int>(clock.ticks()); }
  int count(const std::string& prompt) const;
  void putSetFile(std::string_view name, std::string_view bytes) {
    writeBytes(files.resolve(name), bytes);
  }

 private:
  void record(const Screen& screen);
  std::string lastPrompt_;
  std::string lastDigits_;
};

// The note patterns of a digit pair as drawn at (row, column): '#' for a note.
std::string digitPicture(const Screen& screen, int row, int column);

}  // namespace melodarium::test
