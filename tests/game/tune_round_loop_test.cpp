#include "game/tune_round_loop.h"

#include <gtest/gtest.h>

#include "game/play_fixture.h"
#include "support/headless_terminal.h"
#include "tunes/tune_set_file.h"

namespace melodarium {
namespace {

using test::PlayFixture;
using test::ScriptExhausted;

const std::string kPlaySong = "Press any key to play song.";
const std::string kContinue = "Press any key to continue.";
const std::string kPlayAgain = "Press Y to play again, N to end program.";

// The flow stops where the script runs out, or ends at "N".
enum class Stop { kScriptOut, kProgramEnd };

Stop play(PlayFixture& f) {
  try {
    runTuneRoundLoop(f.program);  // this game, then the games that "Y" starts
    playGames(f.program);
  } catch (const ScriptExhausted&) {
    return Stop::kScriptOut;
  } catch (const ProgramEnd&) {
    return Stop::kProgramEnd;
  }
  ADD_FAILURE() << "the round loop returned";
  return Stop::kScriptOut;
}

int beeps(const PlayFixture& f) {
  int count = 0;
  for (const auto& tone : f.sound.toneLog()) count += tone.frequency == 800;
  return count;
}

// The frequencies of the last `count` tones, each checked to last two ticks.
std::vector<int> lastTones(const PlayFixture& f, std::size_t count) {
  const auto& log = f.sound.toneLog();
  std::vector<int> tones;
  for (std::size_t i = log.size() - std::min(count, log.size()); i < log.size(); ++i) {
    EXPECT_NEAR(log[i].durationTicks(), 2.0, 1e-6);
    tones.push_back(static_cast<int>(log[i].frequency));
  }
  return tones;
}

std::vector<int> sweep(int from, int step) {
  std::vector<int> tones;
  for (int i = 0; i < 26; ++i) tones.push_back(from + step * i);
  return tones;
}

std::string trimmedRow(PlayFixture& f, int row) {
  std::string text = f.textAt(row, 1, static_cast<std::size_t>(f.program.screen.screenWidth));
  return text.erase(text.find_last_not_of(' ') + 1);
}

class RoundLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.setUpScreen(80);
    f.setUpTunes(3);
    f.random.force(0.0);  // the first tune
  }
  PlayFixture f;
  test::HeadlessTerminal& keys = f.terminal;
};

// ---- simple version ---------------------------------------------------------

struct TimeUpCase {
  int width;
  int column;
};

class TimeUpTest : public ::testing::TestWithParam<TimeUpCase> {};

TEST_P(TimeUpTest, ShowsTheTitleCountsTheTuneAndAwardsNothing) {
  PlayFixture f;
  f.setUpScreen(GetParam().width);
  f.setUpTunes(3);
  f.random.force(0.0);
  f.setUpGame(1, {"ANN"}, 1);
  f.terminal.type(" ");
  ASSERT_EQ(play(f), Stop::kScriptOut);
  const int column = GetParam().column;
  EXPECT_EQ(f.textAt(18, column, 29), "Time's up.  Correct title is ");
  EXPECT_EQ(f.textAt(19, column, 7), "TUNE 1 ");
  EXPECT_EQ(f.ticks(), 402);  // 21 counts
  EXPECT_EQ(f.digitsShown.size(), 21u);
  EXPECT_EQ(f.count(kPlaySong), 2);
  EXPECT_EQ(f.textAt(23, 1, 27), kPlaySong);
  EXPECT_EQ(f.screen().at(23, 1).fg, 7 + 16);
  const Player& ann = f.program.game.player(1);
  EXPECT_EQ(ann.tunesPlayed, 1);
  EXPECT_EQ(ann.totalPoints, 0.0f);
  EXPECT_EQ(f.program.game.roundsLeft, 0);
  EXPECT_EQ(f.program.tunes.tuneTable[1].played, 1);
  ASSERT_FALSE(f.sound.toneLog().empty());
  EXPECT_LE(f.sound.toneLog().back().end(), f.clock.seconds() + 1e-9);  // the tune was stopped
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, TimeUpTest,
                         ::testing::Values(TimeUpCase{80, 41}, TimeUpCase{40, 1}));

TEST_F(RoundLoopTest, AnnouncesThePlayerInReverseColours) {
  f.setUpGame(1, {"ANN", "BOB"}, 1);
  f.program.game.currentPlayer = 2;
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(trimmedRow(f, 10), "Player 2 - BOB is up.");
  EXPECT_EQ(f.screen().at(10, 1).fg, 0);
  EXPECT_EQ(f.screen().at(10, 1).bg, 7);
  EXPECT_EQ(f.textAt(1, 9, 17), "CURRENT STANDINGS");
  EXPECT_EQ(trimmedRow(f, 23), kPlaySong);
}

TEST_F(RoundLoopTest, TheTunePlaysInTheBackgroundInItsOctaveLengthAndTempo) {
  f.program.tunes.tuneTable[1] = TuneRecord{"LONG", 3, 8, 60, std::string(60, 'C'), "", "", 0};
  f.setUpGame(1, {"ANN"}, 1);
  keys.type(" ");
  keys.press(Key::character('X'), 30);
  keys.type("?\r");
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.program.turn.unitsLeft, 9);  // the countdown ran while the tune played
  const auto& log = f.sound.toneLog();
  ASSERT_GE(log.size(), 4u + 26u);
  // An eighth at tempo 60 is 291 units of 1/32 tick: 254 sound and 36 rest; the key cuts
  // the fourth.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(log[i].frequency, 523);
    EXPECT_NEAR(log[i].startTicks(), i * 290 / 32.0, 0.01);
  }
  EXPECT_NEAR(log[0].durationTicks(), 254 / 32.0, 0.01);
  EXPECT_LT(log[3].end(), 30.1 / kTicksPerSecond);
  EXPECT_EQ(log[4].frequency, 1000);  // the sweep of a wrong guess follows at once
}

TEST_F(RoundLoopTest, ATuneThatCannotBePlayedStillGetsItsTurn) {
  f.program.tunes.tuneTable[1].music = "H#";
  f.setUpGame(1, {"ANN"}, 1);
  keys.type(" ");
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.textAt(18, 41, 28), "Time's up.  Correct title is");
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 1);
}

TEST_F(RoundLoopTest, AGuessIsJudgedScoredAndShown) {
  f.setUpGame(1, {"ANN"}, 1);
  keys.type(" ");
  keys.press(Key::character('X'), 62);  // three counts, then 5 ticks
  keys.type("TUNE 1\r");
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.textAt(15, 41, 14), "Actual title: ");
  EXPECT_EQ(f.textAt(16, 41, 7), "TUNE 1 ");
  EXPECT_EQ(f.textAt(18, 41, 23), "Your guess was - RIGHT ");
  EXPECT_EQ(f.textAt(20, 41, 23), "ANN gets 16.26 points. ");
  EXPECT_EQ(f.textAt(23, 1, 38), "Press any key to continue.            ");
  EXPECT_EQ(f.screen().at(23, 1).fg, 7 + 16);
  EXPECT_EQ(trimmedRow(f, 24), "");
  EXPECT_EQ(f.program.turn.bonusState, 1);
  EXPECT_EQ(lastTones(f, 26), sweep(200, 32));
}

TEST_F(RoundLoopTest, ARightGuessIsCreditedAndTheGameEnds) {
  f.setUpGame(1, {"ANN"}, 1);
  keys.type(" ");
  keys.press(Key::character('X'), 62);
  keys.type("TUNE 1\r N");
  ASSERT_EQ(play(f), Stop::kProgramEnd);
  const Player& ann = f.program.game.player(1);
  EXPECT_FLOAT_EQ(ann.totalPoints, 16.26f);
  EXPECT_EQ(ann.tunesPlayed, 1);
  EXPECT_EQ(ann.averagePoints, 16);
  EXPECT_EQ(f.textAt(1, 10, 15), "FINAL STANDINGS");
  EXPECT_EQ(trimmedRow(f, 3), " 1 ANN              1  16.00");
  EXPECT_EQ(f.prompts, (std::vector<std::string>{kPlaySong, "ANN, please enter your guess!",
                                                 kContinue, kPlayAgain}));
}

struct OverrideCase {
  std::string guess;
  std::string firstVerdict;
};

class OverrideTest : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(OverrideTest, EscTurnsTheGuessIntoTheTitleWithTheTimeUsed) {
  PlayFixture f;
  f.setUpScreen(80);
  f.setUpTunes(3);
  f.random.force(0.0);
  f.setUpGame(1, {"ANN"}, 1);
  f.terminal.type(" ");
  f.terminal.press(Key::character('X'), 10);
  f.terminal.type(GetParam().guess + "\r");
  f.terminal.pressEsc();
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.textAt(18, 41, 30), "Your guess was - RIGHT        ");
  EXPECT_EQ(f.textAt(20, 41, 22), "ANN gets 19.53 points.");
  EXPECT_EQ(f.program.turn.verdict, "RIGHT");
  EXPECT_EQ(f.program.turn.guessText, "TUNE 1");
  EXPECT_EQ(f.program.turn.bonusState, 1);  // so Esc would judge it once more
}

INSTANTIATE_TEST_SUITE_P(Verdicts, OverrideTest,
                         ::testing::Values(OverrideCase{"NOPE", "WRONG"},
                                           OverrideCase{"KEY1", "CLOSE ENOUGH"}));

TEST_F(RoundLoopTest, EscAgainRepeatsTheOverrideAndTheTurnIsCreditedOnce) {
  f.setUpGame(1, {"ANN"}, 1);
  keys.type(" ");
  keys.press(Key::character('X'), 10);
  keys.type("NOPE\r");
  keys.pressEsc();
  keys.pressEsc();
  keys.type(" N");
  ASSERT_EQ(play(f), Stop::kProgramEnd);
  int sweepsFrom200 = 0;  // the falling sweep of the guess, then one rising per override
  for (const auto& tone : f.sound.toneLog()) sweepsFrom200 += tone.frequency == 200;
  EXPECT_EQ(sweepsFrom200, 3);
  EXPECT_FLOAT_EQ(f.program.game.player(1).totalPoints, 19.53f);
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 1);
}

TEST_F(RoundLoopTest, TurnsPassFromPlayerToPlayerAndRoundsCountDown) {
  f.setUpGame(1, {"ANN", "BOB"}, 2);
  f.random.force({0.4, 0.9, 0.0});
  keys.type(" ");
  keys.press(Key::character('X'), 3);
  keys.type("A\r ");  // ANN: wrong
  keys.type(" ");
  keys.press(Key::character('X'), 3);
  keys.type("B\r ");  // BOB: wrong
  keys.type(" ");     // round 2: ANN's time runs out
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.program.game.currentPlayer, 2);
  EXPECT_EQ(f.program.game.roundsLeft, 1);
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 2);
  EXPECT_EQ(f.program.game.player(2).tunesPlayed, 1);
  EXPECT_EQ(f.count("BOB, please enter your guess!"), 1);
  for (int tune = 1; tune <= 3; ++tune) EXPECT_EQ(f.program.tunes.tuneTable[tune].played, 1);
}

// ---- strategy version -------------------------------------------------------------

struct StrategyCase {
  std::string entry;
  std::vector<std::string> firstShown;
  int ticksToTimeUp;
  int seconds;
  int beeps;
};

class StrategyTest : public ::testing::TestWithParam<StrategyCase> {};

TEST_P(StrategyTest, TheChosenLimitIsCountedDown) {
  const StrategyCase& c = GetParam();
  PlayFixture f;
  f.setUpScreen(80);
  f.setUpTunes(3);
  f.random.force(0.0);
  f.setUpGame(2, {"ANN"}, 1);
  f.terminal.type(c.entry + " ");
  ASSERT_EQ(play(f), Stop::kScriptOut);
  ASSERT_GE(f.digitsShown.size(), c.firstShown.size());
  for (std::size_t i = 0; i < c.firstShown.size(); ++i)
    EXPECT_EQ(f.digitsShown[i].digits, c.firstShown[i]);
  EXPECT_EQ(f.ticks() - f.digitsShown.front().tick, c.ticksToTimeUp);
  EXPECT_EQ(beeps(f), c.beeps);
  EXPECT_EQ(f.textAt(11, 1, 29), "Enter seconds desired (1-20)?");
  EXPECT_EQ(trimmedRow(f, 12), "");
  EXPECT_EQ(f.program.turn.secondsDesired, c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Limits, StrategyTest,
                         ::testing::Values(StrategyCase{"1\r", {"01", "00"}, 38, 1, 0},
                                           StrategyCase{"7\r", {"07", "06"}, 153, 7, 0},
                                           StrategyCase{"20\r", {"20", "19"}, 402, 20, 0},
                                           StrategyCase{"0\r21\r7\r", {"07"}, 153, 7, 2}));

TEST_F(RoundLoopTest, ARefusedLimitSaysSoOnTheNextRow) {
  f.setUpGame(2, {"ANN"}, 1);
  keys.type("25\r");
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(trimmedRow(f, 11), "Enter seconds desired (1-20)?");
  EXPECT_EQ(trimmedRow(f, 12), "Sorry, must be 1 to 20, try again.");
}

// ---- simultaneous version ------------------------------------------------------------

class SimultaneousTest : public RoundLoopTest {
 protected:
  void SetUp() override {
    RoundLoopTest::SetUp();
    f.setUpGame(3, {"ANN", "BOB"}, 1, "AB");
  }
  void firstWrongGuess() {
    keys.type(" ");
    keys.press(Key::character('A'), 10);
    keys.type("XYZ\r");
  }
  void secondWrongGuess() {
    keys.type(" ");
    keys.press(Key::character('B'), 5);
    keys.type("QQQ\r");
  }
};

TEST_F(SimultaneousTest, TheKeyColumnStandsBesideTheStandings) {
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.textAt(2, 33, 3), "Key");
  EXPECT_EQ(f.textAt(3, 34, 1), "A");
  EXPECT_EQ(f.textAt(4, 34, 1), "B");
  EXPECT_EQ(trimmedRow(f, 10), "Players eligible are identified in the");
  EXPECT_EQ(f.textAt(11, 1, 36), "key column. Press yours to guess.   ");
}

TEST_F(SimultaneousTest, AFirstWrongGuessHidesTheTitle) {
  firstWrongGuess();
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(trimmedRow(f, 15), "");
  EXPECT_EQ(trimmedRow(f, 16), "");
  EXPECT_EQ(f.textAt(18, 41, 22), "Your guess was - WRONG");
  EXPECT_EQ(f.textAt(20, 41, 22), "ANN gets  0.00 points.");
  EXPECT_EQ(f.program.game.currentPlayer, 1);
  EXPECT_EQ(lastTones(f, 26), sweep(1000, -32));
}

TEST_F(SimultaneousTest, AWrongGuessReplaysWithOnlyTheOtherLetter) {
  firstWrongGuess();
  keys.type(" ");
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(trimmedRow(f, 22), "Song will be re-played.");
  EXPECT_EQ(f.textAt(3, 34, 1), " ");
  EXPECT_EQ(f.textAt(4, 34, 1), "B");
  for (int row = 14; row <= 21; ++row) EXPECT_EQ(trimmedRow(f, row), "") << row;
  EXPECT_EQ(trimmedRow(f, 23), kPlaySong);
  EXPECT_EQ(f.program.turn.currentTune, 1);
  EXPECT_EQ(f.program.tunes.tunesPlayedSinceLoad, 1);
  EXPECT_EQ(f.program.turn.secondsDesired, 20);
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 0);
  EXPECT_EQ(f.program.game.roundsLeft, 1);
}

TEST_F(SimultaneousTest, TheSecondWrongGuessShowsTheTitle) {
  firstWrongGuess();
  keys.press(Key::character(' '), 60);  // after the sweep, so that the replay is heard
  secondWrongGuess();
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.textAt(15, 41, 13), "Actual title:");
  EXPECT_EQ(f.textAt(16, 41, 7), "TUNE 1 ");
  EXPECT_EQ(f.textAt(20, 41, 22), "BOB gets  0.00 points.");
  EXPECT_EQ(f.digitsShown.front().digits, "20");
  EXPECT_EQ(f.count(kPlaySong), 2);
  int tuneStarts = 0;  // the tune's first note, C of octave 4, once for each playing
  for (const auto& tone : f.sound.toneLog()) tuneStarts += tone.frequency == 1047;
  EXPECT_EQ(tuneStarts, 2);
}

TEST_F(SimultaneousTest, TheSecondWrongGuessCountsTheTuneForBoth) {
  firstWrongGuess();
  keys.type(" ");
  secondWrongGuess();
  keys.type(" N");
  ASSERT_EQ(play(f), Stop::kProgramEnd);
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 1);
  EXPECT_EQ(f.program.game.player(2).tunesPlayed, 1);
  EXPECT_EQ(f.program.game.roundsLeft, 0);
}

TEST_F(SimultaneousTest, TimeUpCountsTheTuneForEveryPlayer) {
  keys.type(" ");
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.textAt(18, 41, 28), "Time's up.  Correct title is");
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 1);
  EXPECT_EQ(f.program.game.player(2).tunesPlayed, 1);
  EXPECT_EQ(f.program.game.roundsLeft, 0);
}

// On 40 columns a name of 12 or more characters runs the guess prompt on into row 24; the
// screen must not scroll, or the replay's key letters stand beside the wrong players.
class LongNameGuessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.setUpScreen(40);
    f.setUpTunes(3);
    f.random.force(0.0);
    f.setUpGame(3, {"ALEXANDRA JANE", "BOB"}, 1, "AB");
    f.terminal.type(" ");
    f.terminal.press(Key::character('A'), 10);
  }
  PlayFixture f;
};

TEST_F(LongNameGuessTest, ThePromptRunsOnIntoRow24WithoutScrolling) {
  ASSERT_EQ(play(f), Stop::kScriptOut);  // at the guess
  EXPECT_EQ(f.textAt(23, 1, 40), "ALEXANDRA JANE, please enter your guess!");
  EXPECT_EQ(f.textAt(1, 9, 17), "CURRENT STANDINGS");
  EXPECT_EQ(f.textAt(3, 1, 17), " 1 ALEXANDRA JANE");
}

TEST_F(LongNameGuessTest, TheReplayKeyLettersStandBesideTheirPlayers) {
  f.terminal.type("XYZ\r ");
  ASSERT_EQ(play(f), Stop::kScriptOut);  // the replay
  EXPECT_EQ(f.textAt(2, 33, 3), "Key");
  EXPECT_EQ(f.textAt(3, 1, 17), " 1 ALEXANDRA JANE");
  EXPECT_EQ(f.textAt(3, 34, 1), " ");
  EXPECT_EQ(f.textAt(4, 1, 6), " 2 BOB");
  EXPECT_EQ(f.textAt(4, 34, 1), "B");
}

struct DropCase {
  const char* what;
  bool afterWrongGuess;
  Key key;
};

class DroppedTuneTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedTuneTest, AKeyOfNoEligiblePlayerDropsTheTune) {
  const DropCase& c = GetParam();
  PlayFixture f;
  f.setUpScreen(80);
  f.setUpTunes(3);
  f.random.force({0.0, 0.0, 0.5});  // tune 1; then tune 1 again (played) and tune 2
  f.setUpGame(3, {"ANN", "BOB"}, 1, "AB");
  if (c.afterWrongGuess) {
    f.terminal.type(" ");
    f.terminal.press(Key::character('A'), 10);
    f.terminal.type("XYZ\r ");
  }
  f.terminal.type(" ");
  f.terminal.press(c.key, 5);
  ASSERT_EQ(play(f), Stop::kScriptOut) << c.what;
  EXPECT_EQ(f.textAt(20, 1, 37), "Someone hit the wrong key.  Press any");
  EXPECT_EQ(f.textAt(21, 1, 27), "key to select another tune.");
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 0);
  EXPECT_EQ(f.program.game.player(2).tunesPlayed, 0);
  EXPECT_EQ(f.program.game.roundsLeft, 1);
  EXPECT_EQ(f.program.tunes.tuneTable[1].played, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DroppedTuneTest,
    ::testing::Values(DropCase{"nobody's letter", false, Key::character('Z')},
                      DropCase{"a lower-case letter", false, Key::character('a')},
                      DropCase{"an extended key", false, Key::special(extkey::kRight)},
                      DropCase{"the letter of a wrong guesser", true, Key::character('A')}));

TEST_F(SimultaneousTest, AfterADroppedTuneTheNextTurnDrawsAnotherWithEveryLetter) {
  f.random.force({0.0, 0.5});  // after the first tune: tune 1 again (played), then tune 2
  keys.type(" ");
  keys.press(Key::character('Z'), 5);
  keys.type(" ");
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.program.turn.currentTune, 2);
  EXPECT_EQ(f.program.tunes.tunesPlayedSinceLoad, 2);
  EXPECT_EQ(f.textAt(3, 34, 1), "A");
  EXPECT_EQ(f.textAt(4, 34, 1), "B");
  EXPECT_EQ(trimmedRow(f, 23), kPlaySong);
}

// ---- tune sets and the trivia-only game --------------------------------------------------

TEST_F(RoundLoopTest, FifteenTunesGiveEightTurnsBeforeMoreAreLoaded) {
  f.setUpTunes(15);
  f.setUpGame(1, {"ANN"}, 9);
  for (int turn = 1; turn <= 9; ++turn) {
    keys.type(" ");
    keys.press(Key::character('X'), 2);
    keys.type("?\r ");
  }
  play(f);
  auto wait = std::find(f.prompts.begin(), f.prompts.end(), "Please wait for more tunes....");
  ASSERT_NE(wait, f.prompts.end()) << f.dump();
  EXPECT_EQ(std::count(f.prompts.begin(), wait, kPlaySong), 8);
}

// A tune set file of `count` tunes titled "SET<set> TUNE <i>".
std::string tuneSetBytes(int set, int count) {
  std::string bytes = " " + std::to_string(count) + " \r\n";
  for (int i = 1; i <= count; ++i) {
    bytes += "SET" + std::to_string(set) + " TUNE " + std::to_string(i) + "\r\n";
    bytes += " 4 , 4 , 120 \r\nCDE\r\n \r\n \r\n";
  }
  return bytes + "\x1a";
}

struct SetQuotaCase {
  int tunesInSet;
  int turns;
  std::vector<int> turnsBeforeEachLoad;  // tunes played between loads
};

class SetQuotaTest : public ::testing::TestWithParam<SetQuotaCase> {};

TEST_P(SetQuotaTest, HalfASetAndOneMoreIsPlayedBeforeTheNextLoads) {
  const SetQuotaCase& c = GetParam();
  PlayFixture f;
  f.setUpScreen(80);
  f.putFile("SET001", tuneSetBytes(1, c.tunesInSet));
  f.putFile("SET002", tuneSetBytes(2, c.tunesInSet));
  f.program.sets.tuneSetCount = 2;
  f.program.sets.tuneSetOrder[1] = 1;
  f.program.sets.tuneSetOrder[2] = 2;
  ASSERT_TRUE(loadNextTuneSet(f.program));
  f.setUpGame(1, {"ANN"}, c.turns);
  for (int turn = 1; turn <= c.turns; ++turn) {
    f.terminal.type(" ");
    f.terminal.press(Key::character('X'), 2);
    f.terminal.type("?\r ");
  }
  f.terminal.type("N");
  ASSERT_EQ(play(f), Stop::kProgramEnd);
  std::vector<int> between;
  int played = 0;
  for (const auto& prompt : f.prompts) {
    if (prompt == kPlaySong) ++played;
    if (prompt == "Please wait for more tunes....") between.push_back(played), played = 0;
  }
  EXPECT_EQ(between, c.turnsBeforeEachLoad);
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, c.turns);
}

INSTANTIATE_TEST_SUITE_P(SetSizes, SetQuotaTest,
                         ::testing::Values(SetQuotaCase{15, 9, {8}}, SetQuotaCase{15, 8, {}},
                                           SetQuotaCase{1, 3, {1, 1}}, SetQuotaCase{4, 7, {3, 3}}));

TEST(PlayAgain, YSetsUpTheNextGameWhichPlaysTheNextSet) {
  PlayFixture f;
  f.setUpScreen(80);
  f.program.margins = Margins{22, 27};
  f.putFile("SET001", tuneSetBytes(1, 3));
  f.putFile("SET002", tuneSetBytes(2, 3));
  f.program.sets.tuneSetCount = 2;
  f.program.sets.tuneSetOrder[1] = 1;
  f.program.sets.tuneSetOrder[2] = 2;
  ASSERT_TRUE(loadNextTuneSet(f.program));
  f.setUpGame(1, {"ANN"}, 1);
  // Each time runs out: the key after the countdown's 402 ticks answers the prompt after it.
  f.terminal.type(" ");
  f.terminal.press(Key::character(' '), 410);
  f.terminal.type("Y");
  f.terminal.type("1N1BOB\r1\r");  // simple version, no trivia, one player, one round
  f.terminal.type(" ");
  f.terminal.press(Key::character(' '), 410);
  f.terminal.type("N");
  ASSERT_EQ(play(f), Stop::kProgramEnd) << f.dump();
  EXPECT_EQ(f.count(kPlayAgain), 2) << f.dump();
  EXPECT_EQ(f.program.tunes.tuneSetNumber, 2);
  EXPECT_EQ(f.textAt(3, 1, 20), " 1 BOB              ");
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 1);
}

TEST_F(RoundLoopTest, ATriviaTurnAsksAQuestionInsteadOfATune) {
  f.setUpGame(4, {"ANN"}, 1);
  keys.type(" ");
  keys.pressEsc();  // the referee credits the question: a pause of 90 ticks follows
  ASSERT_EQ(play(f), Stop::kScriptOut);
  EXPECT_EQ(f.prompts,
            (std::vector<std::string>{"Press any key for question.", kContinue, kPlayAgain}));
  EXPECT_EQ(f.ticks(), 90);
  EXPECT_EQ(f.program.turn.bonusState, 3);
  EXPECT_EQ(f.program.tunes.tunesPlayedSinceLoad, 0);
  EXPECT_EQ(f.program.game.player(1).tunesPlayed, 1);
  EXPECT_EQ(f.textAt(2, 1, 29), "Pos  Player Questions Average");
}

}  // namespace
}  // namespace melodarium
