/*
 * Ranks the players by average and draws the table, in its current or its final form. Sorting
 * moves only a list of player numbers and a parallel list of averages, so the player rows
 * themselves keep their numbers. The key column of the simultaneous game is lined up through the
 * same list, which showStandings refreshes whenever it draws.
 */
#include "game/standings.h"

#include <utility>

namespace melodarium {

void sortStandings(Program& program) {
  Standings& standings = program.standings;
  const int count = program.game.playerCount;
  for (int i = 1; i <= count; ++i) {
    standings.standingsPlayer[i] = i;
    standings.standingsAverage[i] = static_cast<float>(program.game.player(i).averagePoints);
  }
  for (int i = 1; i < count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      // Strictly less, so equal averages are not exchanged with each other. Averages 5, 9, 7
      // become 9, 5, 7 in the first pass and 9, 7, 5 in the second.
      if (standings.standingsAverage[i] < standings.standingsAverage[j]) {
        std::swap(standings.standingsPlayer[i], standings.standingsPlayer[j]);
        std::swap(standings.standingsAverage[i], standings.standingsAverage[j]);
      }
    }
  }
}

void showStandings(Program& program) {
  Console& console = program.console;
  const ScreenSettings& screen = program.screen;
  const GameSettings& game = program.game;
  console.setColors(screen.foregroundColor, screen.backgroundColor, screen.borderColor);
  console.clearScreen();
  if (game.finalStandings == 1) {
    console.locate(1, 10);
    console.print("FINAL STANDINGS");
  } else {
    console.locate(1, 9);
    console.print("CURRENT STANDINGS");
  }
  console.locate(2, 1);
  console.print(game.gameType == 4 ? "Pos  Player Questions Average"
                                   : "Pos  Player     Tunes Average");
  // Needed before the rows are printed, since the loop finds its players through standingsPlayer.
  sortStandings(program);
  for (int i = 1; i <= game.playerCount; ++i) {
    const Player& player = program.game.player(program.standings.standingsPlayer[i]);
    console.locate(i + 2, 1);
    console.printUsing(
        "## \\             \\ ## ###.##",
        {static_cast<double>(i), player.playerName, static_cast<double>(player.tunesPlayed),
         static_cast<double>(program.standings.standingsAverage[i])});
  }
}

void showFinalStandingsAndAskPlayAgain(Program& program) {
  Console& console = program.console;
  for (;;) {
    // Stays 1 until playTurn clears it in the next game.
    program.game.finalStandings = 1;
    showStandings(program);
    console.flushKeys();
    console.locate(23, 1);
    console.print("Press Y to play again, N to end program.");
    KeyText key = console.waitKey();
    // Any key other than Y or N draws the table again and repeats the question.
    if (key == "Y") return;
    if (key == "N") throw ProgramEnd{};
  }
}

}  // namespace melodarium
