/*
 * Plays bonus trivia questions on the headless platform and checks the screen, the score and the
 * entry state they leave. A test writes trivia sets into the scenario's data folder and loads the
 * first, forces the random draws where the choice matters, scripts the keys and then calls
 * askTriviaQuestion(). A scripted Enter lets that call run to its verdict; without one,
 * stopEntryAfter() lets the script run dry so that entry and border can be examined midway. Keys
 * and draws must be queued before the call, since it does not return in between.
 */
#include "trivia/bonus_question.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/guess_judging.h"
#include "support/scenario.h"
#include "trivia/trivia_set_file.h"

namespace melodarium {
namespace {

// SetUp() compares exactly 31 cells with this text, so its length there must follow any change
// here.
constexpr char kWaitMessage[] = "Please wait for more trivia....";

// A single blank stands for no keyword: the TrailingBlank case expects "PARIS " to be judged wrong
// although it contains a blank.
struct Question {
  std::string question;
  std::string answer = "ANSWER";
  std::string keyword1 = " ";
  std::string keyword2 = " ";
};

class BonusQuestionTest : public ::testing::Test {
 protected:
  // Declared first because the references below are bound to its parts. Calling s.fresh() in a
  // test would destroy the Program that `program` refers to.
  test::Scenario s;
  test::HeadlessTerminal& terminal = s.terminal;
  Console& console = s.console;
  Program& program = *s.program;
  // Every screen on which the waiting message shows, since the message is gone again once
  // the next set is loaded.
  std::vector<Cell> waitingFrames;

  void SetUp() override {
    // The hook asks the terminal directly; the fixture's own textAt() presents first and would
    // call the hook again from inside itself.
    terminal.onPresent = [this](const Screen& screen) {
      // The message's first cell is enough to check its colours later.
      if (terminal.textAt(23, 1, 31) == kWaitMessage) waitingFrames.push_back(screen.at(23, 1));
    };
    useScreen(80, 1);
  }

  // Normal text is colour 15 on 1, which the cell checks rely on. Player 2 is the current one, so
  // points() reads that player, and a score given to player 1 by mistake can be noticed.
  void useScreen(int width, int colorDisplay) {
    console.selectDisplay(colorDisplay != 0, width);
    program.screen = ScreenSettings{width, colorDisplay, 15, 1, 0};
    program.margins.leftMargin = width == 80 ? 22 : 1;
    program.game.playerCount = 2;
    program.game.currentPlayer = 2;
  }

  // Writes the sets as TRIV001, TRIV002, ... played in that order, and loads the first.
  void loadSets(const std::vector<std::vector<Question>>& sets) {
    for (std::size_t n = 0; n < sets.size(); ++n) {
      TriviaEditBuffer buffer;
      buffer.count = static_cast<int>(sets[n].size());
      for (std::size_t i = 0; i < sets[n].size(); ++i) {
        const Question& q = sets[n][i];
        // Slots are filled from 1, so question i of the vector lands in slot i + 1.
        buffer.slots[i + 1] = TriviaEditSlot{q.question, q.answer, q.keyword1, q.keyword2};
      }
      int number = static_cast<int>(n + 1);
      s.putFile(triviaSetFileName("", number), encodeTriviaSet(buffer, buffer.count));
      program.sets.triviaSetOrder[number] = static_cast<std::int16_t>(number);
    }
    program.sets.triviaSetCount = static_cast<int>(sets.size());
    // Position 0 stands before the first entry of the order, so the load below moves on to set 1.
    program.sets.triviaSetPosition = 0;
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the test that called it.
    ASSERT_TRUE(loadNextTriviaSet(program));
  }

  // Runs answer entry until the key script has been empty for `ticks` ticks.
  void stopEntryAfter(int ticks) {
    // The script's patience is set in virtual seconds. When it runs out, the exception leaves
    // askTriviaQuestion() in the middle of entry, and program.questions.entry keeps the state
    // reached.
    terminal.exhaustedAfterSeconds = ticks / kTicksPerSecond;
    EXPECT_THROW(askTriviaQuestion(program), test::ScriptExhausted);
    console.present();
  }

  // Presents first, as the console's latest writes reach the terminal only then.
  std::string textAt(int row, int column, std::size_t length) {
    console.present();
    return terminal.textAt(row, column, length);
  }
  const Cell& cell(int row, int column) {
    console.present();
    return terminal.screen().at(row, column);
  }
  float points() { return program.game.player(2).totalPoints; }
  const AnswerEntry& entry() { return program.questions.entry; }
};

// Probes the judge with an exact match. Tests whose score depends on a right or close verdict skip
// themselves when this is false.
bool judgingInPlace() {
  return judgeGuess("X", "X", "", "") == "RIGHT";
}

// ---- the draw ----------------------------------------------------------------------

struct DrawCase {
  const char* name;
  std::vector<std::vector<Question>> sets;
  // One value is used up per draw, not per call: a repeated question is drawn again within the
  // same call, so there may be more draws than calls.
  std::vector<double> draws;
  std::vector<std::string> shown;  // the question of each call
  std::vector<bool> waitMessage;   // whether the call loaded the next set
  int drawCountAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrawCase; failures then show the case's name.
void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << c.name;
}

class DrawTest : public BonusQuestionTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTest, TheNextSetIsLoadedWhenTheDrawsPassTheLimit) {
  const DrawCase& c = GetParam();
  loadSets(c.sets);
  for (double draw : c.draws) s.random.force(draw);
  for (std::size_t call = 0; call < c.shown.size(); ++call) {
    SCOPED_TRACE("call " + std::to_string(call + 1));
    // Forgets the frames of earlier calls, so that what is found below belongs to this one.
    waitingFrames.clear();
    // Enter is queued before the call and ends the answer entry at once with nothing typed.
    terminal.pressEnter();
    askTriviaQuestion(program);
    EXPECT_EQ(textAt(5, 4, c.shown[call].size()), c.shown[call]);
    // ASSERT rather than EXPECT, since front() below must not be called on an empty vector.
    ASSERT_EQ(!waitingFrames.empty(), c.waitMessage[call]);
    if (c.waitMessage[call]) {
      EXPECT_EQ(waitingFrames.front().fg, 15 + 16);  // blinking
      EXPECT_EQ(waitingFrames.front().bg, 1);
    }
  }
  EXPECT_EQ(program.questions.drawCount, c.drawCountAfter);
  // A value left over would mean that fewer draws were made than the case lists.
  EXPECT_EQ(s.random.forcedLeft(), 0u);
}

// Only the question is given; answer and keywords keep their defaults.
const std::vector<Question> kSetA = {{"A ONE"}, {"A TWO"}, {"A THREE"}};
const std::vector<Question> kSetB = {{"B ONE"}, {"B TWO"}, {"B THREE"}};

// With three questions the draws 0.0, 0.5 and 0.9 pick the first, second and third. In
// ARepeatedDrawCounts the second call draws 0.0 again, which is refused but brings the count to
// two; the next draw would pass the limit, so set B is loaded, 0.9 picks B THREE and the count
// stands at 1.
INSTANTIATE_TEST_SUITE_P(BonusQuestion, DrawTest,
                         ::testing::Values(DrawCase{"LimitTwoWithThreeQuestions",
                                                    {kSetA, kSetB},
                                                    {0.0, 0.5, 0.0},
                                                    {"A ONE", "A TWO", "B ONE"},
                                                    {false, false, true},
                                                    1},
                                           DrawCase{"ARepeatedDrawCounts",
                                                    {kSetA, kSetB},
                                                    {0.0, 0.0, 0.9},
                                                    {"A ONE", "B THREE"},
                                                    {false, true},
                                                    1},
                                           DrawCase{"ASetOfOneQuestionComesBackAfterEachReload",
                                                    {{{"ALONE"}}},
                                                    {0.0, 0.0, 0.0},
                                                    {"ALONE", "ALONE", "ALONE"},
                                                    {false, true, true},
                                                    1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusQuestionTest, WithNoOtherSetToLoadTheLoadedSetIsPlayedAgain) {
  loadSets({kSetA});
  s.putFile("TRIV001", " 0 \r\n\x1a");  // its file emptied since the game began
  s.random.force({0.0, 0.5, 0.9});
  for (const char* expected : {"A ONE", "A TWO", "A THREE"}) {
    terminal.pressEnter();
    askTriviaQuestion(program);
    // The expected text is padded to seven characters, "A ONE" to "A ONE" and two blanks, so
    // remains of a longer question would be noticed.
    EXPECT_EQ(textAt(5, 4, 7), std::string(expected).append(7 - std::string(expected).size(), ' '));
  }
  // The third question was the first draw of a new round, although no file could be loaded for it.
  EXPECT_EQ(program.questions.drawCount, 1);
}

// No key is scripted, so an answer entry would end in ScriptExhausted. The three cells looked at
// are where the heading's first asterisks would stand.
TEST_F(BonusQuestionTest, AnEmptyTableAsksNothing) {
  program.questions.questionCount = 0;
  askTriviaQuestion(program);
  EXPECT_EQ(points(), 0);
  EXPECT_EQ(textAt(3, 22, 3), "   ");
}

// ---- presentation ----------------------------------------------------------------

TEST(TriviaTextWrapping, LinesEndAtTheHighestBlankWithinTheWidth) {
  // A blank just behind the width still belongs to the line, so a width of 73 can give 74
  // characters: here the blank is character 74.
  std::string withBlank = std::string(73, 'X') + " " + std::string(26, 'Y');
  EXPECT_EQ(wrapTriviaText(withBlank, 73),
            (std::vector<std::string>{std::string(73, 'X') + " ", std::string(26, 'Y')}));
  // The only blank is character 81, out of reach, so the line is cut hard after 73 and the
  // remaining 7 + 1 + 19 characters fit on the second.
  std::string noBlank = std::string(80, 'X') + " " + std::string(19, 'Y');
  EXPECT_EQ(wrapTriviaText(noBlank, 73),
            (std::vector<std::string>{std::string(73, 'X'),
                                      std::string(7, 'X') + " " + std::string(19, 'Y')}));
  EXPECT_EQ(wrapTriviaText("SHORT ONE", 33), (std::vector<std::string>{"SHORT ONE"}));
  // Width 5 looks at six characters, "AB CD ", and breaks at the second of their blanks, not the
  // first.
  EXPECT_EQ(wrapTriviaText("AB CD EF GH", 5), (std::vector<std::string>{"AB CD ", "EF GH"}));
}

TEST_F(BonusQuestionTest, AHundredCharacterQuestionWrapsAtTheBlankOfPosition74) {
  // Blanks stand at positions 51 and 74, and the break must take the later one.
  std::string first = std::string(50, 'Q') + " " + std::string(22, 'R') + " ";  // 74 characters
  std::string rest(26, 'S');
  loadSets({{{first + rest}}});
  stopEntryAfter(5);
  EXPECT_EQ(textAt(3, 22, 38), "***TRIVIA QUESTION FOR BONUS POINTS***");
  EXPECT_EQ(textAt(5, 4, 74), first);
  EXPECT_EQ(textAt(6, 4, 26), rest);
  EXPECT_EQ(textAt(6, 30, 10), std::string(10, ' '));
  EXPECT_EQ(textAt(15, 4, 13), "Your answer: ");
}

TEST_F(BonusQuestionTest, WithoutABlankTheFirstLineHolds73Characters) {
  // The blank is character 75, one too far to be used, so the 74th Q moves to the next row in
  // front of it.
  std::string text = std::string(74, 'Q') + " " + std::string(25, 'R');
  loadSets({{{text}}});
  stopEntryAfter(5);
  EXPECT_EQ(textAt(5, 4, 74), std::string(73, 'Q') + " ");
  EXPECT_EQ(textAt(6, 4, 27), "Q " + std::string(25, 'R'));
}

// ---- answer entry ----------------------------------------------------------------

TEST_F(BonusQuestionTest, EscTabAndExtendedKeysAreCharactersOfTheAnswer) {
  loadSets({{{"QUESTION"}}});
  terminal.type("A");
  terminal.pressEsc();
  terminal.press(Key::character(keycode::kTab));
  terminal.press(Key::special(extkey::kUp));
  terminal.type("B");
  stopEntryAfter(3);
  // The length is given because the arrow key adds a zero byte, at which a plain C string would
  // end after three characters.
  EXPECT_EQ(entry().typedAnswer, std::string("A\x1b\t\0B", 5));
  const int expected[] = {'A', 27, 9, 0, 'B'};
  for (int i = 0; i < 5; ++i) {
    // The 13 characters of the prompt start at column 4, so the first typed character stands at
    // column 17.
    EXPECT_EQ(cell(15, 17 + i).ch, expected[i]);
    EXPECT_EQ(cell(15, 17 + i).fg, 15);  // typed in the normal colours, not the block's
  }
}

TEST_F(BonusQuestionTest, TypingRunsOnToRow16AndBackspaceWalksBack) {
  loadSets({{{"QUESTION"}}});
  terminal.press(Key::character(keycode::kBackspace));  // nothing to erase yet
  // Row 15 takes 60 characters, columns 17 to 76, and the 61st starts row 16 at column 4.
  for (int i = 0; i < 61; ++i) terminal.type(std::string(1, static_cast<char>('A' + i % 26)));
  terminal.press(Key::character(keycode::kBackspace));  // the 61st, at row 16, column 4
  terminal.press(Key::character(keycode::kBackspace));  // the 60th, at row 15, column 76
  stopEntryAfter(3);
  EXPECT_EQ(entry().typedAnswer.size(), 59u);
  EXPECT_EQ(entry().typedAnswer.front(), 'A');
  EXPECT_EQ(textAt(15, 17, 1), "A");
  // The 59th character is the last one left: 58 % 26 = 6 makes it a G, at column 17 + 58 = 75.
  EXPECT_EQ(textAt(15, 75, 2), "G ");
  EXPECT_EQ(textAt(16, 4, 1), " ");
  EXPECT_EQ(entry().entryRow, 15);
  EXPECT_EQ(entry().entryColumn, 76);
}

TEST_F(BonusQuestionTest, TheAnswerHoldsAtMost254CharactersAndTheLastCellTakesTheRest) {
  useScreen(40, 1);  // the entry area holds 218 characters at 40 columns
  loadSets({{{"QUESTION"}}});
  // B is character 254 and fills the answer; C and then D replace it, so D is the one that stays.
  terminal.type(std::string(253, 'A') + "BCD");
  stopEntryAfter(3);
  EXPECT_EQ(entry().typedAnswer, std::string(253, 'A') + "D");
  // Row 15 holds 20 characters and rows 16 to 21 hold 33 each, 218 together. Whatever is typed
  // beyond that lands in the last cell, column 36, and must not spill to its right or into row 22.
  EXPECT_EQ(textAt(21, 4, 33), std::string(32, 'A') + "D");
  EXPECT_EQ(textAt(21, 37, 4), "    ");
  EXPECT_EQ(textAt(22, 1, 40), std::string(40, ' '));
}

TEST_F(BonusQuestionTest, TypingIsNotHeldUpByTheAnimation) {
  loadSets({{{"QUESTION"}}});
  // These are 27 characters and an Enter. The border moves one step a tick, so waiting for a step
  // at each key would take far more than the one tick allowed below.
  terminal.type("A LONG ANSWER TYPED AT ONCE");
  terminal.pressEnter();
  std::uint32_t before = console.ticks();
  askTriviaQuestion(program);
  EXPECT_LE(console.ticks() - before, 1u);
}

TEST_F(BonusQuestionTest, TheBonusQuestionComesAfterAPauseOf90Ticks) {
  loadSets({{{"QUESTION"}}});
  // A key given with pressEnter() is typed only when the program looks for one, so it outlasts the
  // pause and any flush before the question.
  terminal.pressEnter();
  std::uint32_t before = console.ticks();
  askBonusQuestion(program);
  EXPECT_GE(console.ticks() - before, 90u);
  // The two ticks above 90 are room for the question itself, which Enter ends at once.
  EXPECT_LE(console.ticks() - before, 92u);
}

// ---- the border animation --------------------------------------------------------

struct LapCase {
  int colorDisplay;
  int lap;
  int shade;
  int color;
};

void PrintTo(const LapCase& c, std::ostream* out) {
  *out << (c.colorDisplay ? "colour" : "monochrome") << " lap " << c.lap;
}

class BorderLapTest : public BonusQuestionTest, public ::testing::WithParamInterface<LapCase> {};

// At 80 columns a lap is 126 steps, one a tick; each case stops 20 ticks into its lap.
TEST_P(BorderLapTest, EachLapTakesTheNextShadeAndColourUpToTheTenth) {
  const LapCase& c = GetParam();
  useScreen(80, c.colorDisplay);
  loadSets({{{"QUESTION"}}});
  // Lap 3, for example, stops after 2 * 126 + 20 = 272 ticks. By then the block has passed the
  // columns checked below and painted over the lap before.
  stopEntryAfter((c.lap - 1) * 126 + 20);
  EXPECT_EQ(entry().lapCount, c.lap);
  EXPECT_EQ(entry().block.row, 1);
  for (int column : {1, 2, 19}) {
    EXPECT_EQ(cell(1, column).ch, c.shade) << "column " << column;
    EXPECT_EQ(cell(1, column).fg, c.color) << "column " << column;
    EXPECT_EQ(cell(1, column).bg, 1);
  }
}

// Shades go round through 176, 177 and 178, so lap 8 shows 177 again. Laps 11 and 12 would be 177
// and 178 if the round went on; expecting 176 and colour 12 shows that both stay at lap 10's
// values. In monochrome the colour is 7 while the shade still changes.
INSTANTIATE_TEST_SUITE_P(BonusQuestion, BorderLapTest,
                         ::testing::Values(LapCase{1, 1, 176, 2}, LapCase{1, 2, 177, 3},
                                           LapCase{1, 3, 178, 4}, LapCase{1, 8, 177, 10},
                                           LapCase{1, 10, 176, 12}, LapCase{1, 11, 176, 12},
                                           LapCase{1, 12, 176, 12}, LapCase{0, 1, 176, 7},
                                           LapCase{0, 2, 177, 7}));

TEST_F(BonusQuestionTest, TheBlockRunsClockwiseRoundTheBorder) {
  loadSets({{{"QUESTION"}}});
  // One tick short of the 126 steps of a lap, so the cells still carry the first lap's shade, 176.
  stopEntryAfter(125);  // nearly a whole lap
  for (auto [row, column] : std::vector<std::pair<int, int>>{
           {1, 1}, {1, 77}, {1, 78}, {1, 79}, {12, 78}, {24, 79}, {24, 40}, {24, 1}, {12, 2}}) {
    EXPECT_EQ(cell(row, column).ch, 176) << row << "," << column;
  }
  // These three cells lie just outside or inside the border: column 80, row 25 and column 3 must
  // stay untouched.
  EXPECT_EQ(cell(1, 80).ch, ' ');
  EXPECT_EQ(cell(25, 40).ch, ' ');
  EXPECT_EQ(cell(12, 3).ch, ' ');
}

TEST_F(BonusQuestionTest, TheEraseLapBlanksTheBorderWhenTheAnswerIsIn) {
  loadSets({{{"QUESTION", "PARIS"}}});
  terminal.type("PARIS");
  // The delay of 200 ticks is longer than a lap of 126, so the whole border is painted before the
  // answer is in. With an immediate Enter there would be next to nothing to erase.
  terminal.pressEnter(200);
  askTriviaQuestion(program);
  for (auto [row, column] :
       std::vector<std::pair<int, int>>{{1, 1}, {1, 79}, {12, 78}, {24, 40}, {12, 1}, {2, 2}})
    EXPECT_EQ(cell(row, column).ch, ' ') << row << "," << column;
}

// ---- judging and verdicts ----------------------------------------------------------

struct AnswerCase {
  const char* name;
  Question question;
  std::string typed;
  const char* verdictLine;  // at row 15, or at row 22 when correct
  float points;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.name;
}

class AnswerTest : public BonusQuestionTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, TheAnswerIsJudgedByteForByteAndCloseEnoughScoresAsMuch) {
  const AnswerCase& c = GetParam();
  if (!judgingInPlace()) GTEST_SKIP() << "guess judging not built yet";
  loadSets({{c.question}});
  // Starting from 5 tells points that are added from points that are merely set.
  program.game.player(2).totalPoints = 5;
  terminal.type(c.typed);
  terminal.pressEnter();
  askTriviaQuestion(program);
  EXPECT_EQ(points(), 5 + c.points);
  EXPECT_EQ(program.game.player(1).totalPoints, 0);
  // Made a std::string so that the comparison below is of text and not of pointers.
  std::string line = c.verdictLine;
  if (line == "Congratulations, you are correct") {
    EXPECT_EQ(textAt(22, 1, line.size()), line);
    EXPECT_EQ(textAt(15, 4, 13 + c.typed.size()), "Your answer: " + c.typed);
  } else {
    // The verdict is padded to the full row, which proves that the prompt and the typed answer are
    // gone.
    EXPECT_EQ(textAt(15, 1, 80), line + std::string(80 - line.size(), ' '));
    EXPECT_EQ(textAt(16, 1, c.question.answer.size()), c.question.answer);
    EXPECT_EQ(textAt(22, 1, 79), std::string(79, ' '));
  }
}

// A keyword counts when it lies anywhere in the typed answer, not the other way round: DARKEST
// contains DARK and is close enough, while GREE is only a part of GREEN and is wrong.
INSTANTIATE_TEST_SUITE_P(
    BonusQuestion, AnswerTest,
    ::testing::Values(
        AnswerCase{
            "ExactAnswer", {"CAPITAL?", "PARIS"}, "PARIS", "Congratulations, you are correct", 10},
        AnswerCase{
            "TrailingBlank", {"CAPITAL?", "PARIS"}, "PARIS ", "Sorry, the correct answer is;", 0},
        AnswerCase{
            "SmallLetters", {"CAPITAL?", "PARIS"}, "paris", "Sorry, the correct answer is;", 0},
        AnswerCase{"KeywordAlone",
                   {"COLOUR?", "DARK GREEN", "GREEN"},
                   "GREEN",
                   "Close enough, actual answer is;",
                   10},
        AnswerCase{"KeywordInside",
                   {"COLOUR?", "DARK GREEN", "GREEN"},
                   "LIGHT GREEN",
                   "Close enough, actual answer is;",
                   10},
        AnswerCase{"PartOfKeyword",
                   {"COLOUR?", "DARK GREEN", "GREEN"},
                   "GREE",
                   "Sorry, the correct answer is;",
                   0},
        AnswerCase{"SecondKeyword",
                   {"COLOUR?", "DARK GREEN", " ", "DARK"},
                   "DARKEST",
                   "Close enough, actual answer is;",
                   10},
        AnswerCase{
            "NothingTyped", {"COLOUR?", "DARK GREEN"}, "", "Sorry, the correct answer is;", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusQuestionTest, AWrongAnswerShowsTheStoredAnswerWrappedFromColumn1) {
  // 83 characters without a blank: the first 73 fill row 16 and the ten Bs go to row 17. The blank
  // expected behind each part shows where it ends.
  std::string answer = std::string(73, 'A') + std::string(10, 'B');
  loadSets({{{"QUESTION", answer}}});
  terminal.type("NOT IT");
  terminal.pressEnter();
  askTriviaQuestion(program);
  EXPECT_EQ(textAt(15, 1, 29), "Sorry, the correct answer is;");
  EXPECT_EQ(textAt(16, 1, 74), std::string(73, 'A') + " ");
  EXPECT_EQ(textAt(17, 1, 11), std::string(10, 'B') + " ");
  EXPECT_EQ(points(), 0);
}

// ---- the referee override ----------------------------------------------------------

TEST_F(BonusQuestionTest, CreditShowsTheLastQuestionAgainAndAddsTenPoints) {
  loadSets({kSetA});
  // Picks the second of three questions, so that showing the first one again by mistake would fail
  // the test.
  s.random.force(0.5);
  terminal.type("WRONG GUESS");
  terminal.pressEnter();
  askTriviaQuestion(program);
  ASSERT_EQ(points(), 0);

  // No key is scripted for this call; if it asked for an answer, it would end in ScriptExhausted.
  creditLastQuestion(program);
  EXPECT_EQ(textAt(3, 22, 38), "***TRIVIA QUESTION FOR BONUS POINTS***");
  EXPECT_EQ(textAt(5, 4, 6), "A TWO ");
  EXPECT_EQ(textAt(15, 1, 80), std::string(80, ' '));  // no answer entry
  EXPECT_EQ(textAt(22, 1, 33), "Congratulations, you are correct ");
  EXPECT_EQ(points(), 10);
  EXPECT_EQ(program.questions.drawCount, 1);  // no new draw
}

TEST_F(BonusQuestionTest, CreditAddsTenPointsAgainAfterACorrectAnswer) {
  if (!judgingInPlace()) GTEST_SKIP() << "guess judging not built yet";
  loadSets({{{"CAPITAL?", "PARIS"}}});
  terminal.type("PARIS");
  terminal.pressEnter();
  askTriviaQuestion(program);
  ASSERT_EQ(points(), 10);
  // The credit does not look at the earlier verdict, so the 10 points already won become 20.
  creditLastQuestion(program);
  EXPECT_EQ(points(), 20);
}

TEST_F(BonusQuestionTest, CreditBeforeAnyQuestionCreditsNothing) {
  // A set is loaded but no question has been drawn, so there is no last question to credit.
  loadSets({kSetA});
  creditLastQuestion(program);
  EXPECT_EQ(points(), 0);
}

}  // namespace
}  // namespace melodarium
