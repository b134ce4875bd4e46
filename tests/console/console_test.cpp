/*
 * Scripts keys and time through a Scenario, calls the Console on it, and then checks what the
 * console returned or what it left on the screen. The scenario owns the terminal, the clock and
 * the console, so a test queues its keys before the call that reads them. Rows and columns count
 * from 1, and several cases turn on what happens at the right edge and at row 24, below which row
 * 25 stays out of scrolling. The later tests cover line and number entry, then ticks, key waits
 * and the ways a script can run out.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "support/scenario.h"

namespace melodarium {
namespace {

using test::Scenario;

class ConsoleTest : public ::testing::Test {
 protected:
  Scenario s;
  // Refers into s, so s has to stay declared above it: members are initialised in declaration
  // order.
  Console& console = s.console;
};

TEST_F(ConsoleTest, TextContinuesOnTheNextRowAtTheLastColumn) {
  console.selectDisplay(true, 40);
  console.locate(3, 38);
  console.print("ABCDE");
  // A, B and C take columns 38 to 40. D and E go on in row 4, which leaves the cursor at column 3.
  EXPECT_EQ(s.textAt(3, 38, 3), "ABC");
  EXPECT_EQ(s.textAt(4, 1, 2), "DE");
  EXPECT_EQ(console.cursorRow(), 4);
  EXPECT_EQ(console.cursorColumn(), 3);
}

TEST_F(ConsoleTest, AFullRowFollowedByALineEndMovesDownOnce) {
  console.selectDisplay(true, 80);
  // The 80 characters fill row 1 exactly. The wrap and the line end must count as one move, or Y
  // would land in row 3.
  console.printLine(std::string(80, 'X'));
  console.print("Y");
  EXPECT_EQ(s.textAt(2, 1, 1), "Y");
}

TEST_F(ConsoleTest, LineEndOnRow24ScrollsRowsOneTo24AndLeavesRow25) {
  console.selectDisplay(true, 80);
  console.locate(1, 1);
  console.print("TOP");
  console.locate(2, 1);
  console.print("SECOND");
  console.locate(24, 1);
  // The line end scrolls everything up by one: SECOND goes from row 2 to 1, BOTTOM from 24 to 23,
  // and the cursor stays on the emptied row 24.
  console.printLine("BOTTOM");
  EXPECT_EQ(s.textAt(1, 1, 6), "SECOND");
  EXPECT_EQ(s.textAt(23, 1, 6), "BOTTOM");
  EXPECT_EQ(s.textAt(24, 1, 6), "      ");
  EXPECT_EQ(console.cursorRow(), 24);
}

TEST_F(ConsoleTest, WrappingPastRow24Scrolls) {
  console.selectDisplay(true, 40);
  console.locate(24, 39);
  console.print("ABC");
  EXPECT_EQ(s.textAt(23, 39, 2), "AB");
  EXPECT_EQ(s.textAt(24, 1, 1), "C");
  EXPECT_EQ(s.row(25), std::string(40, ' '));
}

TEST_F(ConsoleTest, WritesUseTheCurrentColoursAndClearUsesTheBackground) {
  console.setColors(14, 1, 4);
  console.clearScreen();
  EXPECT_EQ(s.screen().at(25, 80).bg, 1);
  // With one argument only the foreground changes. The cell keeps 14 + 16 = 30 whole, while
  // background 1 and border 4 remain from the first call.
  console.setColors(16 + 14);
  console.print("A");
  const Cell& cell = s.screen().at(1, 1);
  EXPECT_EQ(cell.fg, 30);
  EXPECT_EQ(cell.bg, 1);
  EXPECT_EQ(s.screen().border, 4);
}

TEST_F(ConsoleTest, TabMovesRightOrToTheNextRowWhenPast) {
  console.selectDisplay(true, 80);
  console.print("AB");
  console.tab(4);
  console.print("C");
  EXPECT_EQ(s.textAt(1, 1, 4), "AB C");
  // The cursor is at column 5 after the C, already past column 2, so the tab goes to column 2 of
  // the next row.
  console.tab(2);
  console.print("D");
  EXPECT_EQ(s.textAt(2, 1, 2), " D");
}

TEST_F(ConsoleTest, LineEntryEchoesErasesAndReturnsTheLineAsTyped) {
  s.terminal.type(" A,\"B\"X");
  // Character 8 is a backspace and takes away the X, so the closing quote ends the line.
  s.terminal.press(Key::character(8));
  s.terminal.press(Key::special(extkey::kLeft));  // ignored
  s.terminal.pressEnter();
  console.locate(5, 1);
  std::string line = console.inputLine("Name", true, true);
  EXPECT_EQ(line, " A,\"B\"");
  EXPECT_EQ(s.textAt(5, 1, 14), "Name?  A,\"B\"  ");
  EXPECT_EQ(console.cursorRow(), 5);
}

TEST_F(ConsoleTest, LineEntryHoldsAtMost255Characters) {
  s.terminal.type(std::string(300, 'Q'));
  s.terminal.pressEnter();
  EXPECT_EQ(console.inputLine("").size(), 255u);
}

TEST_F(ConsoleTest, NumberEntryRedoesUntilTheLineHoldsOneNumber) {
  // The first line is refused, which prints the redo message and asks again on row 3. The empty
  // second line is accepted as 0.
  s.terminal.type("12X\r");
  s.terminal.type("\r");
  console.locate(1, 1);
  EXPECT_EQ(console.inputNumber("Rounds"), 0);
  EXPECT_EQ(s.textAt(1, 1, 11), "Rounds? 12X");
  EXPECT_EQ(s.textAt(2, 1, 16), "?Redo from start");
  EXPECT_EQ(s.textAt(3, 1, 8), "Rounds? ");
}

TEST(NumberEntry, AcceptsOneNumberAndRoundsWholeNumbers) {
  struct Case {
    const char* line;
    bool ok;
    double value;
  } cases[] = {{"", true, 0},      {"  ", true, 0},     {"42", true, 42},   {" -7 ", true, -7},
               {"2.5", true, 2.5}, {"1E3", true, 1000}, {"1D2", true, 100}, {"+3", true, 3},
               {"1 2", false, 0},  {"X", false, 0},     {"3,4", false, 0},  {".", false, 0},
               {"--1", false, 0}};
  for (const auto& c : cases) {
    // No case expects -99, so an accepted line that leaves the value unset fails.
    double value = -99;
    EXPECT_EQ(parseNumberEntry(c.line, value), c.ok) << c.line;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.line;
    }
  }
}

TEST_F(ConsoleTest, WholeNumberEntryRoundsHalvesAwayFromZero) {
  s.terminal.type("2.5\r-2.5\r");
  EXPECT_EQ(console.inputWholeNumber(""), 3);
  EXPECT_EQ(console.inputWholeNumber(""), -3);
}

TEST_F(ConsoleTest, TickCounterRunsAt18Point2PerSecondOnVirtualTime) {
  s.clock.advanceSeconds(10.0);
  // Ten seconds at 18.2 ticks each give 182.
  EXPECT_EQ(console.ticks(), 182u);
  s.clock.advanceSeconds(4.1);
  EXPECT_EQ(console.tickLow(), 256 & 0xFF);  // 256.7 ticks: low byte 0
}

TEST_F(ConsoleTest, KeysScriptedAfterTicksArriveAfterThatMuchIdleTime) {
  s.terminal.press(Key::character('A'), 19);
  double start = s.clock.seconds();
  EXPECT_EQ(console.waitKey(), "A");
  double waited = (s.clock.seconds() - start) * kTicksPerSecond;
  EXPECT_GE(waited, 19.0);
  EXPECT_LT(waited, 19.1);
}

// A key wait starts a whole tick at the key, so a countdown started by a key
// lasts all its ticks: the count stays, and its next tick is one period away.
TEST_F(ConsoleTest, AKeyWaitStartsAWholeTickAtTheKey) {
  for (double phase : {0.0, 0.3, 0.999}) {
    SCOPED_TRACE(phase);
    s.clock.advanceSeconds((10 + phase) / kTicksPerSecond);
    s.terminal.press(Key::character('A'));
    const std::uint32_t before = console.ticks();
    // The comma operator reads the counter straight after the key arrives, before the clock can
    // move again.
    const std::uint32_t atKey = (console.waitKey(), console.ticks());
    EXPECT_EQ(atKey, before);
    const double keyAt = s.clock.seconds();
    while (console.ticks() == atKey) s.clock.advanceMicros(100);
    EXPECT_EQ(console.ticks(), atKey + 1);
    // The loop above steps by 100 microseconds, about 0.002 of a tick, which the tolerance of 0.01
    // covers. Without the restart, phase 0.999 would measure about 0.001 instead of 1.
    EXPECT_NEAR((s.clock.seconds() - keyAt) * kTicksPerSecond, 1.0, 0.01);
  }
}

TEST_F(ConsoleTest, ExtendedKeysComeAsZeroAndTheirCode) {
  s.terminal.press(Key::special(extkey::kUp));
  KeyText key = console.waitKey();
  ASSERT_EQ(key.size(), 2u);
  EXPECT_EQ(key[0], '\0');
  EXPECT_EQ(key[1], 72);
}

TEST_F(ConsoleTest, FlushDropsOnlyKeysAlreadyTyped) {
  // These keys count as already waiting, while the Z typed next is still to come and so survives
  // the flush.
  s.terminal.typeAhead("XY");
  s.terminal.type("Z");
  console.flushKeys();
  EXPECT_EQ(console.waitKey(), "Z");
}

TEST_F(ConsoleTest, WaitingOnAnEmptyScriptFailsWithTheScreen) {
  console.print("WAITING HERE");
  try {
    console.waitKey();
    FAIL() << "expected the script to run out";
  } catch (const test::ScriptExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("WAITING HERE"), std::string::npos);
  }
}

TEST_F(ConsoleTest, PollingAnEmptyScriptForeverFails) {
  // Polling does not fail at once as a key wait does, so a short limit ends the loop. A key
  // arriving would break out without the exception and fail the test.
  s.terminal.exhaustedAfterSeconds = 5;
  EXPECT_THROW(
      for (;;) {
        if (!console.pollKey().empty()) break;
        console.idle();
      },
      test::ScriptExhausted);
}

}  // namespace
}  // namespace melodarium
