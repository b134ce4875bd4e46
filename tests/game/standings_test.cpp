#include "game/standings.h"

#include <gtest/gtest.h>

#include "game/play_fixture.h"
#include "support/headless_terminal.h"

namespace melodarium {
namespace {

using test::PlayFixture;

struct SortCase {
  std::vector<int> averages;
  std::vector<int> order;
};

TEST(StandingsSort, FallsByAverageWithTiesAsTheExchangesLeaveThem) {
  const SortCase cases[] = {
      {{10, 10, 12}, {3, 2, 1}},
      {{0, 0, 0}, {1, 2, 3}},
      {{5, 7, 7, 3}, {2, 3, 1, 4}},
      {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}},
      {{-1, 0}, {2, 1}},
  };
  for (const auto& c : cases) {
    PlayFixture f;
    f.setUpGame(1, std::vector<std::string>(c.averages.size(), "P"), 1);
    for (std::size_t i = 0; i < c.averages.size(); ++i)
      f.program.game.player(static_cast<int>(i) + 1).averagePoints = c.averages[i];
    sortStandings(f.program);
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      int position = static_cast<int>(i) + 1;
      EXPECT_EQ(f.program.standings.standingsPlayer[position], c.order[i]) << "position " << i;
      EXPECT_EQ(f.program.standings.standingsAverage[position],
                static_cast<float>(c.averages[c.order[i] - 1]));
    }
  }
}

class StandingsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.setUpScreen(40, 1, 14, 1);
    f.setUpGame(1, {"ANN", "ABCDEFGHIJKLMNOPQRST", "CY"}, 1);
    setPlayer(1, 2, 20.0f);
    setPlayer(2, 1, 10.0f);
    setPlayer(3, 3, 36.0f);
  }
  void setPlayer(int number, int tunes, float total) {
    Player& player = f.program.game.player(number);
    player.tunesPlayed = tunes;
    player.totalPoints = total;
    player.averagePoints = static_cast<int>(total / static_cast<float>(tunes));
  }
  std::string topRows(int rows) {
    std::string text;
    for (int r = 1; r <= rows; ++r) {
      std::string row = f.textAt(r, 1, 40);
      text += row.erase(row.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
  }
  PlayFixture f;
};

TEST_F(StandingsScreenTest, ListsPlayersByAverageWithNamesCutTo15) {
  showStandings(f.program);
  EXPECT_EQ(topRows(6),
            "        CURRENT STANDINGS\n"
            "Pos  Player     Tunes Average\n"
            " 1 CY               3  12.00\n"
            " 2 ABCDEFGHIJKLMNO  1  10.00\n"
            " 3 ANN              2  10.00\n"
            "\n");
  EXPECT_EQ(f.screen().at(3, 1).fg, 14);
  EXPECT_EQ(f.screen().at(3, 1).bg, 1);
  EXPECT_EQ(f.screen().border, 1);
}

TEST_F(StandingsScreenTest, FinalStandingsAndTheQuestionsHeading) {
  f.program.game.finalStandings = 1;
  f.program.game.gameType = 4;
  showStandings(f.program);
  EXPECT_EQ(topRows(2),
            "         FINAL STANDINGS\n"
            "Pos  Player Questions Average\n");
}

TEST_F(StandingsScreenTest, PlayAgainReturnsForYAndEndsForN) {
  f.terminal.type("Y");
  showFinalStandingsAndAskPlayAgain(f.program);
  EXPECT_EQ(f.textAt(23, 1, 40), "Press Y to play again, N to end program.");
  EXPECT_EQ(f.program.game.finalStandings, 1);
  f.terminal.type("N");
  EXPECT_THROW(showFinalStandingsAndAskPlayAgain(f.program), ProgramEnd);
}

TEST_F(StandingsScreenTest, AnyOtherKeyDrawsTheFinalStandingsAgain) {
  // Once the prompt shows, a player's name changes: only a fresh drawing shows the new one.
  f.terminal.onPresent = [this](const Screen& screen) {
    if (screen.at(23, 1).ch == 'P') f.program.game.player(3).playerName = "CYD";
  };
  f.terminal.type("y");
  EXPECT_THROW(showFinalStandingsAndAskPlayAgain(f.program), test::ScriptExhausted);
  EXPECT_EQ(f.textAt(3, 1, 6), " 1 CYD");
  EXPECT_EQ(f.textAt(23, 1, 40), "Press Y to play again, N to end program.");
}

}  // namespace
}  // namespace melodarium
