#pragma once

#include <string>
#include <vector>

#include "startup/program.h"
#include "support/scenario.h"

namespace melodarium::test {

// The digits the countdown box shows, and in which colour.
struct ShownDigits {
  std::string digits;  // "20", "07", ...
  int color = 0;
  int tick = 0;  // when they were first shown
  bool operator==(const ShownDigits&) const = default;
};

// A game in progress on the headless platform: screen, players and tunes set up directly,
// with a trace of the prompts on row 23 and of the countdown digits shown.
struct PlayFixture : HeadlessPlatform {
  PlayFixture();

  Program program{services()};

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

  int ticks() const { return static_cast<int>(clock.ticks()); }
  int count(const std::string& prompt) const;

 private:
  void record(const Screen& screen);
  std::string lastPrompt_;
  std::string lastDigits_;
};

// The note patterns of a digit pair as drawn at (row, column): '#' for a note.
std::string digitPicture(const Screen& screen, int row, int column);

}  // namespace melodarium::test
