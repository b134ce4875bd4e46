/*
 * Runs the start of play and the notice screen in a scripted scenario and checks what they leave
 * behind. Each start-of-play test stores a LORIMAN record before the run, because the run reads
 * its settings and run counter from there. With no key left in the script the run stops by
 * exception at a wait for a key, and the test then compares the file, the set bookkeeping, the
 * margins and the screen. The notice screen tests call showNoticeScreen directly and type a key
 * beforehand, so that call returns normally.
 */
#include "startup/start_of_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "startup/config_record.h"
#include "startup/notice_screen.h"
#include "startup/record_fixture.h"
#include "startup/screen_text.h"
#include "startup/set_order.h"
#include "support/scenario.h"

namespace melodarium {
namespace {

using test::RecordValues;
using test::Scenario;
using test::screenRows;
using test::ScriptExhausted;

// Runs the start of play up to the notice screen's wait for a key.
void startPlay(Scenario& s) {
  // The throw is the expected way out, as the key script is empty. A test that has typed a key
  // first gets past that wait and needs its own checks.
  EXPECT_THROW(runStartOfPlay(*s.program), ScriptExhausted);
}

// Parses the bytes of the file again, so it shows what was written, not what the program holds in
// memory.
ConfigRecord savedRecord(Scenario& s) {
  return ConfigRecord::fromBytes(s.fileBytes("LORIMAN"));
}

TEST(StartOfPlay, CountsTheRunAndWritesBackOnlyTheRunCounter) {
  struct Case {
    int stored, expected;
  };
  // Stored values 0 to 19999 count up by one, so 20000 is the highest result. Anything outside
  // that range, such as 20000, 32767 or -7, starts again at 1.
  const Case cases[] = {{0, 1}, {1, 2}, {19999, 20000}, {20000, 1}, {32767, 1}, {-7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored);
    Scenario s;
    std::string before = test::recordBytes({.runCounter = c.stored, .tuneSets = 3});
    // Alters one byte by hand, so that a write-back that put its own value there would fail the
    // comparison below.
    before[100] = 'Z';
    s.putFile("LORIMAN", before);
    startPlay(s);
    std::string after = s.fileBytes("LORIMAN");
    EXPECT_EQ(savedRecord(s).field(ConfigRecord::kRunCounter), c.expected);
    // The counter sits in the first two bytes; everything from byte 2 on has to match the bytes
    // from before the run.
    EXPECT_EQ(after.substr(2), before.substr(2));
    EXPECT_EQ(s.program->sets.runCounter, c.expected);
    EXPECT_EQ(nextRunCounter(c.stored), c.expected);
  }
}

TEST(StartOfPlay, SeedsWithTheRunCounterTimesTheSecondOfTheMinute) {
  struct Case {
    int storedRunCounter;
    int second;
    std::int64_t seed;
  };
  // The seed takes the counter after it has been counted up: 499 becomes 500, and at second 17 the
  // seed is 8500. At second 0 it is 0 whatever the counter.
  const Case cases[] = {{499, 0, 0}, {19999, 0, 0}, {499, 17, 500 * 17}, {19999, 59, 20000 * 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "second " << c.second);
    Scenario s;  // its clock starts at noon, second 0
    s.clock.advanceSeconds(c.second);
    s.putFile("LORIMAN", test::recordBytes(
                             {.runCounter = c.storedRunCounter, .tuneSets = 9, .triviaSets = 5}));
    startPlay(s);
    Random reference;
    reference.seed(c.seed);
    SetOrder tunes{}, trivia{};
    // Both orders draw from one generator, so the reference has to build the tune order first, as
    // the program does; the trivia order depends on how many draws went before.
    buildSetOrder(reference, 9, tunes);
    buildSetOrder(reference, 5, trivia);
    EXPECT_EQ(s.program->sets.tuneSetOrder, tunes);
    EXPECT_EQ(s.program->sets.triviaSetOrder, trivia);
  }
}

TEST(StartOfPlay, TheTuneOrderTakesTheFirstDrawsAndTheTriviaOrderTheNext) {
  Scenario s;
  s.putFile("LORIMAN", test::recordBytes({.drive = 'C', .tuneSets = 3, .triviaSets = 2}));
  // The three values of 0.7 are meant for the three tune sets and the two of 0.9 for the two
  // trivia sets.
  s.random.force({0.7, 0.7, 0.7, 0.9, 0.9});
  startPlay(s);
  const SetBookkeeping& sets = s.program->sets;
  // Entries count from index 1, so index 0 is skipped. The comparison takes in one entry after the
  // last set, which must be 0.
  EXPECT_EQ(std::vector<int>(sets.tuneSetOrder.begin() + 1, sets.tuneSetOrder.begin() + 5),
            (std::vector<int>{2, 3, 1, 0}));
  EXPECT_EQ(std::vector<int>(sets.triviaSetOrder.begin() + 1, sets.triviaSetOrder.begin() + 4),
            (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(sets.tuneSetCount, 3);
  EXPECT_EQ(sets.triviaSetCount, 2);
  EXPECT_EQ(sets.tuneSetPosition, 0);
  EXPECT_EQ(sets.triviaSetPosition, 0);
  EXPECT_EQ(sets.dataDrivePrefix, "C:");
  EXPECT_EQ(s.program->margins.leftMargin, 22);
  EXPECT_EQ(s.program->margins.headingColumn, 27);
  EXPECT_EQ(s.screen().width, 80);
  EXPECT_EQ(s.screen().border, 1);
  // Row 19 at the left margin holds the first letter of the prompt, so this cell shows the colours
  // in which text is printed.
  EXPECT_EQ(s.screen().at(19, 22).fg, 14);
  EXPECT_EQ(s.screen().at(19, 22).bg, 1);
}

TEST(StartOfPlay, AHandEditedRecordIsPlayedWithSaneValuesAndKeptAsItWas) {
  Scenario s;
  // Values out of range move to a usable one: width 55 becomes 40, foreground 99 and border 20
  // become 15, background -2 becomes 0, 150 tune sets become 99 and -3 trivia sets become 0. The
  // drive letter Q gives an empty prefix.
  std::string before = test::recordBytes({.screenWidth = 55,
                                          .colorDisplay = 5,
                                          .foreground = 99,
                                          .background = -2,
                                          .border = 20,
                                          .drive = 'Q',
                                          .tuneSets = 150,
                                          .triviaSets = -3});
  s.putFile("LORIMAN", before);
  startPlay(s);
  // The corrections hold only in memory; the file keeps the odd values.
  EXPECT_EQ(s.fileBytes("LORIMAN").substr(2), before.substr(2));
  EXPECT_EQ(s.screen().width, 40);
  EXPECT_TRUE(s.screen().colorSignal);
  EXPECT_EQ(s.screen().border, 15);
  EXPECT_EQ(s.console.foreground(), 15);
  EXPECT_EQ(s.console.background(), 0);
  EXPECT_EQ(s.program->margins.leftMargin, 1);
  EXPECT_EQ(s.program->margins.headingColumn, 10);
  EXPECT_EQ(s.program->sets.dataDrivePrefix, "");
  const SetBookkeeping& sets = s.program->sets;
  EXPECT_EQ(sets.tuneSetCount, 99);
  std::vector<int> order(sets.tuneSetOrder.begin() + 1, sets.tuneSetOrder.end());
  // The order is random, so it is sorted before the check. Finding 1 to 99 in turn then proves
  // that each set occurs once.
  std::sort(order.begin(), order.end());
  for (int i = 0; i < 99; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i + 1);
  EXPECT_EQ(sets.triviaSetCount, 0);
  EXPECT_EQ(sets.triviaSetOrder, SetOrder{});
  EXPECT_EQ(s.textAt(19, 1, 28), "Press any key to continue...");
}

TEST(StartOfPlay, AFailedRunCountIsReportedAndPlayGoesOn) {
  Scenario s;
  s.putFile("LORIMAN", test::recordBytes({.runCounter = 5}));
  s.files.failWrite(1, FileError::kDiskFull);
  // No key is typed, so the run stops at the message's own wait and the message is still on the
  // screen to be read.
  EXPECT_THROW(runStartOfPlay(*s.program), ScriptExhausted);
  EXPECT_EQ(screenRows(s, 1, 4), R"(
The configuration could not be saved
(disk full).
Press any key to continue.
)");
  EXPECT_EQ(savedRecord(s).field(ConfigRecord::kRunCounter), 5);

  // The same failure with one key to answer the message: the run now gets as far as the notice
  // screen and stops there.
  Scenario t;
  t.putFile("LORIMAN", test::recordBytes({.runCounter = 5}));
  t.files.failWrite(1, FileError::kDiskFull);
  t.terminal.type("K");
  EXPECT_THROW(runStartOfPlay(*t.program), ScriptExhausted);
  EXPECT_EQ(t.textAt(19, 22, 28), "Press any key to continue...");
  // The count goes on in memory, from 5 to 6, although the file still says 5.
  EXPECT_EQ(t.program->sets.runCounter, 6);
}

TEST(NoticeScreen, LinesAtTheMarginTheAddressIndentedAndThePrompt) {
  constexpr std::string_view kLines[] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};
  constexpr std::string_view kAddress[] = {"A1", "A2", "A3"};
  for (int margin : {22, 1}) {
    SCOPED_TRACE(margin);
    Scenario s;
    s.console.selectDisplay(true, margin == 22 ? 80 : 40);
    s.program->margins.leftMargin = margin;
    // Text left from before would spoil the first row of the comparison, so a match also shows
    // that the screen was cleared.
    s.console.print("old text");
    s.terminal.type("K");
    showNoticeScreen(*s.program, NoticeText{kLines, kAddress});
    // The margin is a column counted from 1: margin 22 means 21 blanks, margin 1 means none.
    std::string pad(static_cast<std::size_t>(margin - 1), ' ');
    // Rows 1 and 2 are blank, L1 to L5 take rows 3 to 7, L6 to L8 rows 9 to 11, the address rows
    // 14 to 16 and the prompt row 19.
    std::string expected = "\n\n";
    for (int i = 1; i <= 8; ++i) {
      expected += pad + "L" + std::to_string(i) + "\n";
      if (i == 5) expected += "\n";
    }
    expected += "\n\n";
    for (int i = 1; i <= 3; ++i) expected += pad + "     A" + std::to_string(i) + "\n";
    expected += "\n\n" + pad + "Press any key to continue...\n";
    EXPECT_EQ(screenRows(s, 1, 19), expected);
    EXPECT_EQ(s.console.cursorRow(), 20);
    EXPECT_TRUE(s.terminal.scriptEmpty());
  }
}

TEST(NoticeScreen, OverlongLinesStopAtTheRightEdge) {
  const std::string longLine(60, 'W');
  const std::string_view lines[] = {longLine};
  const std::string_view address[] = {longLine};
  Scenario s;
  s.console.selectDisplay(true, 40);
  s.program->margins.leftMargin = 1;
  s.terminal.type("K");
  showNoticeScreen(*s.program, NoticeText{lines, address});
  EXPECT_EQ(s.row(3), std::string(40, 'W'));
  // A blank row 4 shows that the surplus 20 characters are dropped and not wrapped.
  EXPECT_EQ(s.row(4), std::string(40, ' '));
  // The address still starts on row 14 although one line was given and not eight, so its place is
  // fixed. The indent of 5 leaves 35 columns for text.
  EXPECT_EQ(s.row(14), std::string(5, ' ') + std::string(35, 'W'));
  EXPECT_EQ(s.row(15), std::string(40, ' '));
}

}  // namespace
}  // namespace melodarium
