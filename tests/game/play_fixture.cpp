#include "game/play_fixture.h"

#include <algorithm>

#include "game/countdown.h"

namespace melodarium::test {

namespace {

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string rowOf(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= screen.width; ++column) {
    auto ch = screen.at(row, column).ch;
    text += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '?';
  }
  return trimmed(text);
}

// The digit whose shape is the 5-column window at (row, column) in all seven rows, or -1.
int digitAt(const CountdownState& countdown, const Screen& screen, int row, int column) {
  for (int digit = 0; digit <= 9; ++digit) {
    bool same = true;
    for (int r = 1; r <= 7 && same; ++r) {
      const std::string& shape = countdown.digitShapes[10 * r + digit];
      for (int c = 0; c < 5 && same; ++c)
        same = static_cast<char>(screen.at(row + r - 1, column + c).ch) == shape[c];
    }
    if (same) return digit;
  }
  return -1;
}

}  // namespace

PlayFixture::PlayFixture() {
  terminal.onPresent = [this](const Screen& screen) { record(screen); };
}

void PlayFixture::record(const Screen& screen) {
  std::string prompt = rowOf(screen, 23);
  if (prompt != lastPrompt_ && !prompt.empty()) prompts.push_back(prompt);
  lastPrompt_ = prompt;

  const CountdownState& box = program.countdown;
  if (box.boxTop < 1) return;
  int row = box.boxTop + 2;
  int column = box.boxLeft + 4;
  int tens = digitAt(box, screen, row, column);
  int units = digitAt(box, screen, row, column + 7);
  std::string digits = tens < 0 || units < 0 ? "" : std::to_string(tens) + std::to_string(units);
  if (!digits.empty() && digits != lastDigits_) {
    int color = 0;
    for (int c = column; c < column + 12 && color == 0; ++c)
      if (screen.at(row, c).ch == kDigitNote) color = screen.at(row, c).fg;
    digitsShown.push_back({digits, color, static_cast<int>(clock.ticks())});
  }
  lastDigits_ = digits;
}

int PlayFixture::count(const std::string& prompt) const {
  return static_cast<int>(std::count(prompts.begin(), prompts.end(), prompt));
}

void PlayFixture::setUpScreen(int width, int colorDisplay, int foreground, int background) {
  ScreenSettings& settings = program.screen;
  settings.screenWidth = width;
  settings.colorDisplay = colorDisplay;
  settings.foregroundColor = foreground;
  settings.backgroundColor = background;
  settings.borderColor = background;
  console.selectDisplay(colorDisplay != 0, width);
  console.setColors(foreground, background, background);
  console.clearScreen();
  buildDigitShapes(program);
}

void PlayFixture::setUpGame(int gameType, const std::vector<std::string>& names, int rounds,
                            const std::string& keys) {
  GameSettings& game = program.game;
  game.gameType = gameType;
  game.triviaOption = gameType == 4 ? 'Y' : 'N';
  game.playerCount = static_cast<int>(names.size());
  game.roundsLeft = rounds;
  game.currentPlayer = 1;
  game.finalStandings = 0;
  for (int i = 1; i <= game.playerCount; ++i) {
    Player& player = game.player(i);
    player = Player{};
    player.playerName = names[i - 1];
    if (i <= static_cast<int>(keys.size())) player.playerKey = std::string(1, keys[i - 1]);
  }
}

void PlayFixture::setUpTunes(int count) {
  TuneTable& tunes = program.tunes;
  tunes.tuneCount = count;
  tunes.tuneSetNumber = 1;
  tunes.tunesPerLoad = count / 2 + 1;
  tunes.tunesPlayedSinceLoad = 0;
  for (int i = 1; i <= count; ++i) {
    TuneRecord& tune = tunes.tuneTable[i];
    std::string n = std::to_string(i);
    tune = TuneRecord{"TUNE " + n, 4, 4, 120, "CDEFGAB", "KEY" + n, "WORD" + n, 0};
  }
}

std::string digitPicture(const Screen& screen, int row, int column) {
  std::string picture;
  for (int r = 0; r < 7; ++r) {
    std::string line;
    for (int c = 0; c < 12; ++c)
      line += screen.at(row + r, column + c).ch == kDigitNote ? '#' : '.';
    picture += line + "\n";
  }
  return picture;
}

}  // namespace melodarium::test
