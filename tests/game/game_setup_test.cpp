/*
 * Drives the questions asked before a game with scripted keys and checks the screen, the stored
 * settings and the number of beeps. A script holds the answers in the order set-up asks for them:
 * game type, trivia option (not for type 4), number of players, names, ID letters (type 3 only),
 * rounds. When the keys run out, ScriptExhausted stops set-up at the question it had reached,
 * leaving that screen to look at. With all answers given, set-up either returns with the first
 * tune set loaded or throws ProgramEnd when the game has nothing to play.
 */
#include "game/game_setup.h"

#include <gtest/gtest.h>

#include "support/scenario.h"

namespace melodarium {
namespace {

using test::Scenario;
using test::ScriptExhausted;

// A tune set file with one tune: the first line is the number of tunes, then comes the title. The
// lines end in CR LF and the file in Ctrl-Z, the DOS end-of-file mark.
const char* const kOneTune = " 1 \r\nSAMPLE\r\n 3 , 8 , 120 \r\nCDEFG\r\n \r\n \r\n\x1A";

class GameSetupTest : public ::testing::Test {
 protected:
  // The order of these members matters: p refers into s and game into p, and members are
  // initialised in the order they are declared.
  Scenario s;
  Program& p = *s.program;
  GameSettings& game = p.game;

  void SetUp() override { useScreen(80); }

  // Sets up by hand the state that set-up expects to find: display, margins and a list of one tune
  // set, its order counted from 1. A test may call it again to change the width midway.
  void useScreen(int width) {
    s.console.selectDisplay(true, width);
    p.screen.screenWidth = width;
    p.margins.leftMargin = width == 80 ? 22 : 1;
    p.margins.headingColumn = width == 80 ? 27 : 10;
    s.putFile("SET001", kOneTune);
    p.sets.tuneSetCount = 1;
    p.sets.tuneSetOrder[1] = 1;
  }

  int margin() const { return p.margins.leftMargin; }
  // Counts every tone logged so far, not only refusals, so a test that plays a tone itself must
  // compare with an earlier count.
  std::size_t beeps() const { return s.sound.toneLog().size(); }
  std::string atMargin(int row, std::size_t length) { return s.textAt(row, margin(), length); }

  // Set-up stops where the script runs out.
  void runUntilScriptEnds() { EXPECT_THROW(runGameSetup(p), ScriptExhausted) << s.dump(); }
  // Set-up runs to its end, with the first tune set loaded.
  void runToTheEnd() {
    runGameSetup(p);
    EXPECT_EQ(p.tunes.tuneSetNumber, 1) << s.dump();
  }
};

// The 5, the 0, the A and the right arrow are each refused with one beep, four in all, and leave
// the question open.
TEST_F(GameSetupTest, GameTypeScreenRefusesOtherKeysWithABeep) {
  for (int width : {80, 40}) {
    useScreen(width);
    s.sound.playTone(240, 0);
    std::size_t beepsBefore = beeps();
    s.terminal.type("50A");
    s.terminal.press(Key::special(extkey::kRight));
    runUntilScriptEnds();
    EXPECT_EQ(beeps() - beepsBefore, 4u) << width;
    EXPECT_EQ(s.textAt(1, p.margins.headingColumn, 19), "M E L O D A R I U M");
    EXPECT_EQ(atMargin(3, 39), "There are four different types of games");
    EXPECT_EQ(atMargin(4, 33), "in MELODARIUM. Select the one you");
    EXPECT_EQ(atMargin(5, 33), "wish by pressing the game number.");
    EXPECT_EQ(atMargin(7, 19), "Game    Description");
    EXPECT_EQ(atMargin(8, 33), " 1 - Simple version, no strategy.");
    EXPECT_EQ(atMargin(9, 39), " 2 - Strategy version, weighted points.");
    EXPECT_EQ(atMargin(10, 26), " 3 - Simultaneous version.");
    EXPECT_EQ(atMargin(11, 27), " 4 - Trivia questions only.");
    for (int row : {2, 6, 12, 13, 17, 18, 24}) EXPECT_EQ(s.row(row), std::string(width, ' '));
    EXPECT_EQ(s.console.cursorRow(), 11);
    // Right after the last menu line, which is 27 characters long.
    EXPECT_EQ(s.console.cursorColumn(), margin() + 27);
  }
}

// The 1 picks the game type; y, n and X are refused, which gives the three beeps, and only the
// final N is taken.
TEST_F(GameSetupTest, TriviaQuestionTakesOnlyCapitalYOrN) {
  s.terminal.type("1ynXN");
  runUntilScriptEnds();
  EXPECT_EQ(beeps(), 3u);
  EXPECT_EQ(game.gameType, 1);
  EXPECT_EQ(game.triviaOption, 'N');
  EXPECT_TRUE(s.terminal.capsLock());
  EXPECT_EQ(atMargin(13, 35), "You may answer trivia questions for");
  EXPECT_EQ(atMargin(14, 37), "bonus points.  Press Y if this option");
  EXPECT_EQ(atMargin(15, 23), "is desired or N if not.");
  EXPECT_EQ(atMargin(17, 38), "Please answer the following questions.");
  EXPECT_EQ(atMargin(18, 23), "Number of players (1-6)");
}

TEST_F(GameSetupTest, TriviaOnlyGameSkipsTheTriviaQuestion) {
  s.terminal.type("4");
  runUntilScriptEnds();
  EXPECT_EQ(game.gameType, 4);
  // Set without asking, since this game consists of the questions.
  EXPECT_EQ(game.triviaOption, 'Y');
  // The request moves up to row 13, where the trivia question would have stood, while the number
  // of players stays on row 18.
  EXPECT_EQ(atMargin(13, 38), "Please answer the following questions.");
  EXPECT_EQ(s.row(14), std::string(80, ' '));
  EXPECT_EQ(s.row(15), std::string(80, ' '));
  EXPECT_EQ(s.row(17), std::string(80, ' '));
  EXPECT_EQ(atMargin(18, 23), "Number of players (1-6)");
}

TEST_F(GameSetupTest, NamesAreTakenAsTypedOnOneRow) {
  s.terminal.type("1N7092");  // 7, 0 and 9 are not 1-6
  s.terminal.type("ANNABELLE\r");
  s.terminal.type("  O'BRIEN, \"JR\"\r");
  runUntilScriptEnds();
  EXPECT_EQ(beeps(), 3u);
  EXPECT_EQ(game.playerCount, 2);
  EXPECT_EQ(atMargin(19, 30), "Please enter the player names.");
  // Both names are typed on row 20, so the blanks after the second one show that nothing of
  // ANNABELLE is left. Leading spaces, the comma and the quotes belong to the name.
  EXPECT_EQ(atMargin(20, 33), "Player 2 -   O'BRIEN, \"JR\"       ");
  EXPECT_EQ(game.player(1).playerName, "ANNABELLE");
  EXPECT_EQ(game.player(2).playerName, "  O'BRIEN, \"JR\"");
  EXPECT_EQ(atMargin(24, 35), "Enter the number of rounds (1-50)? ");
  EXPECT_EQ(s.console.cursorRow(), 24);
}

// The second Enter comes with nothing typed: player 2 gets an empty name, and LONGER NAME must be
// gone from the shared row.
TEST_F(GameSetupTest, AnEmptyNameIsAcceptedAndClearsTheOneBefore) {
  s.terminal.type("1N2LONGER NAME\r\r");
  runUntilScriptEnds();
  EXPECT_EQ(game.player(2).playerName, "");
  EXPECT_EQ(atMargin(20, 33), "Player 2 -" + std::string(23, ' '));
}

// Four keys are refused: the small a, the 1, F1, and the second Q, which player 1 already has. The
// script ends with player 2 still without a letter.
TEST_F(GameSetupTest, IdLettersMustBeCapitalsNotTakenBefore) {
  s.terminal.type("3N2ANN\rA VERY LONG NAME FOR THIS ROW\r");
  s.terminal.type("a1");
  s.terminal.press(Key::special(extkey::kF1));
  s.terminal.type("QQ");
  runUntilScriptEnds();
  EXPECT_EQ(beeps(), 4u);
  EXPECT_EQ(game.player(1).playerKey, "Q");
  EXPECT_EQ(atMargin(21, 32), "Press ID letter for each player.");
  // Only the first 19 characters of the name fit this row.
  EXPECT_EQ(atMargin(22, 30), "Player 2- A VERY LONG NAME FO ");
  EXPECT_EQ(atMargin(23, 36), "Please select another letter.       ");
}

TEST_F(GameSetupTest, AnAcceptedIdLetterClearsTheMessage) {
  s.terminal.type("3N2ANN\rBOB\rQ7ZQ");  // 7 refused, then Z; set-up stops at the rounds
  runUntilScriptEnds();
  EXPECT_EQ(game.player(1).playerKey, "Q");
  EXPECT_EQ(game.player(2).playerKey, "Z");
  EXPECT_EQ(atMargin(22, 29), "Player 2- BOB                ");
  EXPECT_EQ(atMargin(23, 36), std::string(36, ' '));
}

// The A is the ID letter and the 5 the number of rounds; with no other player, no letter can be
// taken.
TEST_F(GameSetupTest, OnePlayerMayTakeAnyLetter) {
  s.terminal.type("3N1SOLO\rA5\r");
  runToTheEnd();
  EXPECT_EQ(game.player(1).playerKey, "A");
  EXPECT_EQ(beeps(), 0u);
}

// Four answers are out of range and beep: 0, 51, 50.5 and -1. The last answer, 49.5, is accepted
// and rounded up to 50; cutting off the fraction would give 49.
TEST_F(GameSetupTest, RoundsOutsideOneToFiftyBeepAndAreAskedAgain) {
  s.terminal.type("1N1ANN\r");
  s.terminal.type("0\r51\r50.5\r-1\rABC\r49.5\r");  // ABC gets the redo, not a beep
  runToTheEnd();
  EXPECT_EQ(beeps(), 4u);
  EXPECT_EQ(game.roundsLeft, 50);
}

TEST_F(GameSetupTest, StartOfTheGameClearsScoresAndLoadsTheFirstSet) {
  // Leftovers of an earlier game, given to all six places so that a reset which misses a player
  // shows up.
  for (int i = 1; i <= 6; ++i) {
    game.player(i).tunesPlayed = 4;
    game.player(i).totalPoints = 99.5f;
    game.player(i).averagePoints = 25;
  }
  game.currentPlayer = 3;
  game.finalStandings = 1;
  s.terminal.type("2N3A\rB\rC\r50\r");
  runToTheEnd();
  EXPECT_EQ(game.gameType, 2);
  EXPECT_EQ(game.roundsLeft, 50);
  EXPECT_EQ(game.currentPlayer, 1);
  EXPECT_EQ(game.finalStandings, 0);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(game.player(i).tunesPlayed, 0);
    EXPECT_EQ(game.player(i).totalPoints, 0);
    EXPECT_EQ(game.player(i).averagePoints, 0);
  }
  EXPECT_EQ(p.tunes.tuneCount, 1);
  EXPECT_EQ(p.tunes.tuneTable[1].title, "SAMPLE");
  EXPECT_EQ(p.sets.tuneSetPosition, 1);
}

// With a tune count of 0 the message appears once the rounds are entered, and set-up then waits
// for a key, which is where the script ends.
TEST_F(GameSetupTest, WithoutTunesTheTuneGamesSayWhy) {
  s.putFile("SET001", " 0 \r\n\x1A");
  s.terminal.type("1N1ANN\r5\r");
  runUntilScriptEnds();
  EXPECT_EQ(s.textAt(23, 1, 37), "No tunes on data disk, press any key.");
}

TEST_F(GameSetupTest, WithoutTunesTheProgramEndsAfterAKey) {
  s.putFile("SET001", " 0 \r\n\x1A");
  s.terminal.type("3N1ANN\rA5\rX");
  EXPECT_THROW(runGameSetup(p), ProgramEnd);
  // The X was read, so the program ended on the key press and not before it.
  EXPECT_TRUE(s.terminal.scriptEmpty());
  EXPECT_EQ(s.textAt(23, 1, 37), "No tunes on data disk, press any key.");
}

// No trivia questions are provided here. While the message waits for a key the option is still Y;
// the next test presses the key and finds it N.
TEST_F(GameSetupTest, WithoutTriviaQuestionsTheBonusIsOffAfterAKey) {
  s.terminal.type("1Y1ANN\r5\r");
  runUntilScriptEnds();
  EXPECT_EQ(s.textAt(23, 1, 34), "No trivia questions, bonus is off.");
  EXPECT_EQ(game.triviaOption, 'Y');
}

TEST_F(GameSetupTest, WithTheBonusOffTheGameGoesOn) {
  s.terminal.type("1Y1ANN\r5\rX");
  runToTheEnd();
  EXPECT_EQ(game.triviaOption, 'N');
}

// The answers are type 4, one player, the name and 5 rounds, with no Y or N between them. The set
// has no tunes either, but the message must be about the questions.
TEST_F(GameSetupTest, TriviaOnlyGameNeedsNoTuneButSaysWhenThereAreNoQuestions) {
  s.putFile("SET001", " 0 \r\n\x1A");
  s.terminal.type("41ANN\r5\r");
  runUntilScriptEnds();
  EXPECT_EQ(s.textAt(23, 1, 35), "No trivia questions, press any key.");
}

// Here a tune is available, yet it does not keep a game of questions only going: the X ends the
// program.
TEST_F(GameSetupTest, TriviaOnlyGameWithoutQuestionsEndsAfterAKey) {
  s.terminal.type("41ANN\r5\rX");
  EXPECT_THROW(runGameSetup(p), ProgramEnd);
  EXPECT_TRUE(s.terminal.scriptEmpty());
  EXPECT_EQ(s.textAt(23, 1, 35), "No trivia questions, press any key.");
}

}  // namespace
}  // namespace melodarium
