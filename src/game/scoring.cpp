/*
 * Turns the state of the countdown into points, shows them, and keeps each player's total, tune
 * count and average. computeTunePoints reads guessAccepted, so the guess must be judged first;
 * showPoints then prints the stored result. addPoints leaves the average alone, so it has to come
 * before countTune, which divides the total by the raised count.
 */
#include "game/scoring.h"

#include <cmath>
#include <string>

namespace melodarium {

namespace {
constexpr int kSweepTones = 26;
constexpr int kSweepLow = 200;
constexpr int kSweepStep = 32;
constexpr double kSweepToneTicks = 2;
}  // namespace

float tunePointsFor(int secondsDesired, int tensLeft, int unitsLeft, int tickAccumulator,
                    char guessAccepted) {
  const float ceiling = 40.0f - static_cast<float>(secondsDesired);
  const float counted =
      static_cast<float>(secondsDesired) - static_cast<float>(10 * tensLeft + unitsLeft);
  // With 20 seconds desired, digits 1 and 5 left and no ticks, counted is 5, used is 6 and the
  // points are 20 - 6 = 14.
  const float used = counted + 1.0f - static_cast<float>(tickAccumulator) / 19.0f;
  float points = ceiling - used;
  // More than 19 ticks before the first count make used negative, which would lift the points
  // above the ceiling.
  if (points > ceiling) points = ceiling;
  points = std::round(points * 100.0f) / 100.0f;  // std::round takes halves away from zero
  return guessAccepted == 'N' ? 0.0f : points;
}

void computeTunePoints(Program& program) {
  TurnState& turn = program.turn;
  turn.tunePoints = tunePointsFor(turn.secondsDesired, turn.tensLeft, turn.unitsLeft,
                                  program.countdown.tickAccumulator, turn.guessAccepted);
}

void showPoints(Program& program) {
  Console& console = program.console;
  const TurnState& turn = program.turn;
  console.locate(20, program.screen.screenWidth - 39);
  console.print(program.game.player(program.game.currentPlayer).playerName + " gets" +
                formatUsing("###.##", {static_cast<double>(turn.tunePoints)}) + " points.");
  const bool rising = turn.guessAccepted != 'N';
  for (int step = 0; step < kSweepTones; ++step) {
    // Both directions cover the same pitches, 200 to 1000.
    int offset = kSweepStep * (rising ? step : kSweepTones - 1 - step);
    program.sound.playTone(kSweepLow + offset, kSweepToneTicks);
  }
}

void addPoints(Program& program, int player, float points) {
  program.game.player(player).totalPoints += points;
}

int averagePointsOf(float totalPoints, int tunesPlayed) {
  if (tunesPlayed == 0) return 0;
  return static_cast<int>(std::round(totalPoints / static_cast<float>(tunesPlayed)));
}

void countTune(Program& program, int player) {
  Player& row = program.game.player(player);
  // A tune without points still counts: 30 points average 15 over two tunes, 10 over three.
  ++row.tunesPlayed;
  row.averagePoints = averagePointsOf(row.totalPoints, row.tunesPlayed);
}

void countTuneForEveryPlayer(Program& program) {
  for (int player = 1; player <= program.game.playerCount; ++player) countTune(program, player);
}

}  // namespace melodarium
