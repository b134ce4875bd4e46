#pragma once

#include <array>
#include <string>

namespace melodarium {

// One row of the player table.
struct Player {
  std::string playerName;
  std::string playerKey;    // ID letter in the simultaneous game
  std::string eligibleKey;  // playerKey while the player may still buzz in, else empty
  int tunesPlayed = 0;
  float totalPoints = 0;
  int averagePoints = 0;
};

// The settings of the game being played, and its players.
struct GameSettings {
  static constexpr int kMaxPlayers = 6;

  int gameType = 0;         // 1 simple, 2 strategy, 3 simultaneous, 4 trivia only
  char triviaOption = 'N';  // 'Y' or 'N'
  int playerCount = 0;
  int roundsLeft = 0;
  int currentPlayer = 0;
  int finalStandings = 0;
  std::array<Player, kMaxPlayers + 1> players{};  // 1..6; 0 unused

  Player& player(int number) { return players[number]; }
};

// The state of the turn in progress.
struct TurnState {
  int currentTune = 0;
  int secondsDesired = 0;
  int tensLeft = 0;
  int unitsLeft = 0;
  int wrongGuesses = 0;
  std::string guessText;
  std::string verdict;
  char guessAccepted = 'N';
  float tunePoints = 0;
  int bonusState = 0;
};

// The countdown box and its counting state.
struct CountdownState {
  int boxLeft = 0;
  int boxRight = 0;
  int boxTop = 0;
  int boxBottom = 0;
  int tickAccumulator = 0;
  int countsSinceCorrection = 0;
  int lastTick = 0;
  int digitColor = 0;
  std::array<std::string, 80> digitShapes{};  // row r of digit d at 10 * r + d
};

// The order of the last standings shown.
struct Standings {
  std::array<int, GameSettings::kMaxPlayers + 1> standingsPlayer{};
  std::array<float, GameSettings::kMaxPlayers + 1> standingsAverage{};
};

}  // namespace melodarium
