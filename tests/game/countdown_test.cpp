/*
 * Checks the on-screen countdown with a simulated screen, clock and keyboard: the digit shapes,
 * the cells the box covers, the ticks each second lasts, the key that stops it and the colours it
 * cycles through. The tests put the time into separate tens and units, place the box, then prepare
 * and run the countdown, while the fixture records the digits and colours shown. prepareCountdown
 * takes the tick from which counting starts, so clock time that passes between it and the run
 * already counts.
 */
#include "game/countdown.h"

#include <gtest/gtest.h>

#include "game/play_fixture.h"

namespace melodarium {
namespace {

using test::PlayFixture;
using test::ShownDigits;

// Every digit side by side, one column apart, as notes ('#').
std::string allDigitsPicture(const CountdownState& countdown) {
  std::string picture;
  for (int row = 1; row <= 7; ++row) {
    for (int digit = 0; digit <= 9; ++digit) {
      // Shapes are stored by row, then digit, with rows counted from 1: row 2 of digit 3 is entry
      // 10 * 2 + 3 = 23.
      for (char c : countdown.digitShapes[10 * row + digit]) picture += c == kDigitNote ? '#' : '.';
      picture += digit < 9 ? " " : "\n";
    }
  }
  return picture;
}

TEST(DigitShapes, AreTheNotePatternsOfTheTenDigits) {
  PlayFixture f;
  buildDigitShapes(f.program);
  EXPECT_EQ(allDigitsPicture(f.program.countdown),
            ".##.. ..#.. .###. ##### ..##. ##### ..#.. ##### .###. .###.\n"
            "#..#. .##.. #...# ...#. .#.#. #.... .#... ....# #...# #...#\n"
            "#..#. ..#.. ....# ..#.. #..#. ####. #.... ...#. #...# #...#\n"
            "#..#. ..#.. ...#. ...#. ##### ....# ####. ..#.. .###. .####\n"
            "#..#. ..#.. ..#.. ....# ...#. ....# #...# ..#.. #...# ...#.\n"
            "#..#. ..#.. .#... #...# ...#. #...# #...# .#... #...# ..#..\n"
            ".##.. .###. ##### .###. ...#. .###. .###. .#... .###. .#...\n");
}

// Expected places for one screen width, rows and columns counted from 1. Both cases describe the
// same box, 11 rows by 23 columns, with the digits starting two rows below its top and five
// columns in from its left edge.
struct BoxCase {
  int width;
  int top, bottom, left, right;  // the frame, outer columns included
  int digitsTop, digitsLeft;
};

class CountdownBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(CountdownBoxTest, FrameAndDigitsCoverExactlyTheirCells) {
  const BoxCase& c = GetParam();
  PlayFixture f;
  f.setUpScreen(c.width);
  f.program.turn.tensLeft = 2;
  f.program.turn.unitsLeft = 0;
  placeCountdownBox(f.program);
  drawCountdownBox(f.program);
  drawCountdownDigits(f.program, 7);
  const Screen& screen = f.screen();
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= c.width; ++column) {
      bool inFrame = row >= c.top && row <= c.bottom && column >= c.left && column <= c.right;
      // The side walls are two columns thick, the top and bottom one row.
      bool onEdge =
          row == c.top || row == c.bottom || column <= c.left + 1 || column >= c.right - 1;
      std::uint8_t ch = screen.at(row, column).ch;
      if (inFrame && onEdge) {
        EXPECT_EQ(ch, 178) << row << "," << column;
      } else {
        EXPECT_NE(ch, 178) << row << "," << column;
      }
      // Two digits of five columns with a gap of two make 12 columns, seven rows high. Outside
      // that area a stray note fails; inside it the picture below is compared cell by cell.
      bool inDigits = row >= c.digitsTop && row < c.digitsTop + 7 && column >= c.digitsLeft &&
                      column < c.digitsLeft + 12;
      if (!inDigits) {
        EXPECT_NE(ch, kDigitNote) << row << "," << column;
      }
    }
  }
  EXPECT_EQ(test::digitPicture(screen, c.digitsTop, c.digitsLeft),
            ".###....##..\n"
            "#...#..#..#.\n"
            "....#..#..#.\n"
            "...#...#..#.\n"
            "..#....#..#.\n"
            ".#.....#..#.\n"
            "#####...##..\n");

  // Clearing blanks the frame's area and nothing else.
  f.console.locate(c.bottom + 1, 1);
  // Printed on the row right under the frame, so clearing one row too many would wipe it out.
  f.console.print("BELOW");
  clearCountdownBox(f.program);
  for (int row = c.top; row <= c.bottom; ++row)
    EXPECT_EQ(f.textAt(row, c.left, c.right - c.left + 1), std::string(23, ' '));
  EXPECT_EQ(f.textAt(c.bottom + 1, 1, 5), "BELOW");
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, CountdownBoxTest,
                         ::testing::Values(BoxCase{40, 13, 23, 9, 31, 15, 14},
                                           BoxCase{80, 1, 11, 54, 76, 3, 59}));

// Runs a countdown from `seconds` with no key pressed.
void runToTimeUp(PlayFixture& f, int seconds) {
  // The countdown works on the split digits, so 20 seconds goes in as 2 tens and 0 units. The
  // digits are drawn once before the run, which is why the starting time heads the list of digits
  // shown.
  f.program.turn.secondsDesired = seconds;
  f.program.turn.tensLeft = seconds / 10;
  f.program.turn.unitsLeft = seconds % 10;
  placeCountdownBox(f.program);
  drawCountdownBox(f.program);
  drawCountdownDigits(f.program, f.program.screen.foregroundColor);
  prepareCountdown(f.program);
  EXPECT_EQ(runCountdown(f.program).end, CountdownEnd::kTimeUp);
}

std::vector<std::string> digitsOf(const std::vector<ShownDigits>& shown) {
  std::vector<std::string> digits;
  for (const auto& s : shown) digits.push_back(s.digits);
  return digits;
}

// One starting time, the digits it must show in order, and the clock tick at which time is up.
// "00" stays up for a whole count of its own, hence one count more than there are seconds.
struct CountingCase {
  int seconds;
  std::vector<std::string> shown;
  int ticksToTimeUp;  // S + 1 counts of 19 ticks, every seventh of 20
};

class CountingTest : public ::testing::TestWithParam<CountingCase> {};

TEST_P(CountingTest, ShowsEverySecondDownToZeroAndEndsAtTheCountAfter) {
  const CountingCase& c = GetParam();
  PlayFixture f;
  f.setUpScreen(80);
  runToTimeUp(f, c.seconds);
  EXPECT_EQ(digitsOf(f.digitsShown), c.shown);
  EXPECT_EQ(f.ticks(), c.ticksToTimeUp);
}

// Two-digit texts from the given second to zero, both included: downFrom(7) gives eight, "07" to
// "00".
std::vector<std::string> downFrom(int seconds) {
  std::vector<std::string> shown;
  for (int s = seconds; s >= 0; --s) shown.push_back((s < 10 ? "0" : "") + std::to_string(s));
  return shown;
}

// One second takes two counts, 2 * 19 = 38 ticks. Seven seconds take eight, the seventh of them
// long: 153 ticks. Twenty seconds take 21 counts, of which the 7th, 14th and 21st are long: 18 *
// 19 + 3 * 20 = 402 ticks.
INSTANTIATE_TEST_SUITE_P(Limits, CountingTest,
                         ::testing::Values(CountingCase{1, {"01", "00"}, 38},
                                           CountingCase{7, downFrom(7), 6 * 19 + 20 + 19},
                                           CountingCase{20, downFrom(20),
                                                        114 + 2 * 115 + 20 + 2 * 19}));

// Forty ticks would fill two counts of 19, yet a late poll may take off only one second: 20
// becomes 19, not 18. The surplus is not carried over, so the accumulator holds just the 5 ticks
// waited before the key.
TEST(Counting, TicksHeldUpBeyondACountAreDropped) {
  PlayFixture f;
  f.setUpScreen(80);
  f.program.turn.tensLeft = 2;
  f.program.turn.unitsLeft = 0;
  placeCountdownBox(f.program);
  prepareCountdown(f.program);
  // The extra half tick keeps the clock away from a tick boundary, where rounding in the division
  // could lose a tick.
  f.clock.advanceSeconds(40.5 / kTicksPerSecond);  // 40 ticks before the first poll
  f.terminal.press(Key::character('Q'), 5);
  CountdownOutcome outcome = runCountdown(f.program);
  EXPECT_EQ(outcome.end, CountdownEnd::kKeyPressed);
  EXPECT_EQ(outcome.key, "Q");
  EXPECT_EQ(f.program.turn.tensLeft, 1);
  EXPECT_EQ(f.program.turn.unitsLeft, 9);
  gatherTicks(f.program);
  EXPECT_EQ(f.program.countdown.tickAccumulator, 5);  // only the ticks after the count
}

// Only the low byte of the tick count is kept, so 250 + 30 reads as 24. The difference must still
// come out as 30 ticks: 19 make one count, 20 becomes 19, and 11 are left over.
TEST(Counting, TheLowByteOfTheTickCountWrapsAround) {
  PlayFixture f;
  f.setUpScreen(80);
  f.clock.advanceSeconds(250.5 / kTicksPerSecond);
  f.program.turn.tensLeft = 2;
  f.program.turn.unitsLeft = 0;
  placeCountdownBox(f.program);
  prepareCountdown(f.program);
  EXPECT_EQ(f.program.countdown.lastTick, 250);
  f.terminal.press(Key::character('Q'), 30);  // past 255
  runCountdown(f.program);
  gatherTicks(f.program);
  EXPECT_EQ(f.program.turn.unitsLeft, 9);
  EXPECT_EQ(f.program.countdown.tickAccumulator, 11);
}

// A display and background, with the drawing colours expected. The first drawing uses the normal
// foreground, 7; the cycle then starts from 1, leaving out the background and the colour 8 above
// it.
struct ColorCase {
  int colorDisplay;
  int background;
  std::vector<int> firstColors;  // the first drawing, then one per count
  std::vector<int> neverUsed;
};

class DigitColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(DigitColorTest, CyclesAroundTheBackground) {
  const ColorCase& c = GetParam();
  PlayFixture f;
  f.setUpScreen(40, c.colorDisplay, 7, c.background);
  runToTimeUp(f, 20);
  // From 20 down to 0 there are 21 drawings, the one before the run included.
  ASSERT_EQ(f.digitsShown.size(), 21u);
  for (std::size_t i = 0; i < f.digitsShown.size(); ++i) {
    int color = f.digitsShown[i].color;
    if (i < c.firstColors.size()) {
      EXPECT_EQ(color, c.firstColors[i]) << "drawing " << i;
    }
    for (int never : c.neverUsed) EXPECT_NE(color, never) << "drawing " << i;
  }
  // The cycling must not leak out: the console is back at its normal foreground after the run.
  EXPECT_EQ(f.console.foreground(), 7);
}

// With background 1 the cycle skips 1 and 9, and goes from 15 back to 2. Background 7 skips 7 and
// 15, but 7 is not listed as never used because the first drawing still has it. Without a colour
// display all 21 drawings stay at 7.
INSTANTIATE_TEST_SUITE_P(
    Displays, DigitColorTest,
    ::testing::Values(
        ColorCase{1, 1, {7, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 2, 3}, {0, 1, 9}},
        ColorCase{1, 0, {7, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 1}, {0, 8}},
        ColorCase{1, 7, {7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 1, 2}, {0, 15}},
        ColorCase{0, 1, std::vector<int>(21, 7), {}}));

}  // namespace
}  // namespace melodarium
