#include "game/scoring.h"

#include <gtest/gtest.h>

#include "game/play_fixture.h"

namespace melodarium {
namespace {

using test::PlayFixture;

struct PointsCase {
  const char* what;
  int seconds, tens, units, ticks;
  char accepted;
  float points;
};

class TunePointsTest : public ::testing::TestWithParam<PointsCase> {};

TEST_P(TunePointsTest, MatchesTheFormula) {
  const PointsCase& c = GetParam();
  EXPECT_FLOAT_EQ(tunePointsFor(c.seconds, c.tens, c.units, c.ticks, c.accepted), c.points)
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TunePointsTest,
    ::testing::Values(PointsCase{"at the very start", 20, 2, 0, 0, 'Y', 19.00f},
                      PointsCase{"ten ticks in", 20, 2, 0, 10, 'Y', 19.53f},
                      PointsCase{"three counts and five ticks", 20, 1, 7, 5, 'Y', 16.26f},
                      PointsCase{"after ten counted seconds", 20, 1, 0, 0, 'Y', 9.00f},
                      PointsCase{"a correction tick still owed", 20, 1, 3, -1, 'Y', 11.95f},
                      PointsCase{"late in the last second", 20, 0, 0, 18, 'Y', -0.05f},
                      PointsCase{"more ticks than a count: capped", 20, 2, 0, 20, 'Y', 20.00f},
                      PointsCase{"strategy, one second", 1, 0, 1, 0, 'Y', 38.00f},
                      PointsCase{"strategy, one second, capped at 39", 1, 0, 1, 25, 'Y', 39.00f},
                      PointsCase{"strategy, seven seconds", 7, 0, 7, 5, 'Y', 32.26f},
                      PointsCase{"a wrong guess", 20, 2, 0, 10, 'N', 0.00f}));

TEST(TunePoints, AreComputedInSinglePrecisionAndKeepTwoDecimals) {
  // 20 - (1 - 3/19) = 19.157894...: two decimals, as the nearest float.
  EXPECT_EQ(tunePointsFor(20, 2, 0, 3, 'Y'), 19.16f);
  EXPECT_EQ(tunePointsFor(20, 0, 0, 19, 'Y'), 0.0f);
}

struct AverageCase {
  float total;
  int tunes;
  int average;
};

TEST(AveragePoints, RoundHalvesAwayFromZero) {
  const AverageCase cases[] = {{15.6f, 1, 16}, {31.0f, 2, 16}, {10.4f, 1, 10}, {29.0f, 2, 15},
                               {-1.0f, 2, -1}, {-0.05f, 1, 0}, {0.0f, 0, 0},   {99.0f, 9, 11}};
  for (const auto& c : cases)
    EXPECT_EQ(averagePointsOf(c.total, c.tunes), c.average) << c.total << "/" << c.tunes;
}

TEST(Crediting, AddsPointsAndCountsTunesWithTheirAverage) {
  PlayFixture f;
  f.setUpGame(1, {"ANN", "BOB"}, 1);
  addPoints(f.program, 1, 19.53f);
  countTune(f.program, 1);
  addPoints(f.program, 1, 12.07f);
  countTune(f.program, 1);
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 2);
  EXPECT_FLOAT_EQ(f.program.game.player(1).totalPoints, 31.6f);
  EXPECT_EQ(f.program.game.player(1).averagePoints, 16);
  countTuneForEveryPlayer(f.program);
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 3);
  EXPECT_EQ(f.program.game.player(1).averagePoints, 11);  // 31.6 / 3
  EXPECT_EQ(f.program.game.player(2).tunesPlayed, 1);
  EXPECT_EQ(f.program.game.player(2).averagePoints, 0);
}

struct ResultLineCase {
  int width;
  std::string name;
  float points;
  int column;
  std::string line;
};

TEST(ResultLine, ShowsTheNameInFullAndThePointsInSixCharacters) {
  const ResultLineCase cases[] = {
      {80, "ANN", 19.53f, 41, "ANN gets 19.53 points."},
      {40, "ANN", 0.0f, 1, "ANN gets  0.00 points."},
      {80, "ANN", -0.05f, 41, "ANN gets -0.05 points."},
      {80, "ABCDEFGHIJKLMNOPQRST", 7.0f, 41, "ABCDEFGHIJKLMNOPQRST gets  7.00 points."},
  };
  for (const auto& c : cases) {
    PlayFixture f;
    f.setUpScreen(c.width);
    f.setUpGame(1, {c.name}, 1);
    f.program.turn.tunePoints = c.points;
    f.program.turn.guessAccepted = 'Y';
    showPoints(f.program);
    EXPECT_EQ(f.textAt(20, c.column, c.line.size() + 1), c.line + " ");
  }
}

}  // namespace
}  // namespace melodarium
