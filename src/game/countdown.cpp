/*
 * Runs the on-screen countdown beside a tune: large digits made of note characters inside a shaded
 * frame. buildDigitShapes and placeCountdownBox must come before any drawing, since the drawing
 * code reads the shape table and box position they leave in program.countdown. prepareCountdown
 * then sets the starting tick, and runCountdown loops over keys, ticks and idling. Each full count
 * lowers the digits in program.turn and redraws them in a new colour, until a key comes or the
 * time is used up.
 */
#include "game/countdown.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace melodarium {

namespace {

constexpr char kShade = static_cast<char>(178);
constexpr int kShapeRows = 7;
constexpr int kShapeWidth = 5;

// Cells (row, column) of each digit's note pattern, 1-based, on a 7 x 5 grid.
using Cells = std::vector<std::pair<int, int>>;
// Built on the first call and kept, so the returned reference stays valid.
const std::vector<Cells>& digitCells() {
  // clang-format off
  static const std::vector<Cells> cells = {
      {{1, 2}, {1, 3}, {2, 1}, {2, 4}, {3, 1}, {3, 4}, {4, 1}, {4, 4}, {5, 1}, {5, 4}, {6, 1}, {6, 4}, {7, 2}, {7, 3}},  // 0, four wide
      {{1, 3}, {2, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 2}, {7, 3}, {7, 4}},
      {{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 5}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}},
      {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 4}, {3, 3}, {4, 4}, {5, 5}, {6, 5}, {6, 1}, {7, 2}, {7, 3}, {7, 4}},
      {{1, 3}, {1, 4}, {2, 2}, {2, 4}, {3, 1}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {5, 4}, {6, 4}, {7, 4}},
      {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 5}, {5, 5}, {6, 5}, {6, 1}, {7, 2}, {7, 3}, {7, 4}},
      {{1, 3}, {2, 2}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 1}, {5, 5}, {6, 1}, {6, 5}, {7, 2}, {7, 3}, {7, 4}},
      {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 5}, {3, 4}, {4, 3}, {5, 3}, {6, 2}, {7, 2}},
      {{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 5}, {3, 1}, {3, 5}, {4, 2}, {4, 3}, {4, 4}, {5, 1}, {5, 5}, {6, 1}, {6, 5}, {7, 2}, {7, 3}, {7, 4}},
      {{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 5}, {3, 1}, {3, 5}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {5, 4}, {6, 3}, {7, 2}},
  };
  // clang-format on
  return cells;
}

void putShade(Console& console, int row, int column) {
  console.locate(row, column);
  console.print(std::string(1, kShade));
}

// The table holds ten digits per row, so row 3 of digit 4 is entry 34. Clamping keeps a value
// outside 0-9 from picking a neighbouring row's shape: 12 is drawn as 9.
const std::string& shapeRow(const CountdownState& countdown, int row, int digit) {
  return countdown.digitShapes[10 * row + std::clamp(digit, 0, 9)];
}

// One count: the digits go down by one second. False when the time is used up.
bool countOneSecond(Program& program) {
  TurnState& turn = program.turn;
  CountdownState& countdown = program.countdown;
  ++countdown.countsSinceCorrection;
  // The units borrow from the tens: 10 becomes 09. From 00 the tens go below zero and the time is
  // up, so 00 stays on screen for one full count, and the fields are left at -1 and 9 rather than
  // at zero.
  if (--turn.unitsLeft < 0) {
    turn.unitsLeft = 9;
    if (--turn.tensLeft < 0) return false;
  }
  int color = 7;
  // A display without colour keeps the digits at 7.
  if (program.screen.colorDisplay != 0) {
    countdown.digitColor = nextDigitColor(countdown.digitColor, program.screen.backgroundColor);
    color = countdown.digitColor;
  }
  drawCountdownDigits(program, color);
  // The count after every sixth takes one tick more, which keeps the seconds close to
  // real ones at 18.2 ticks a second; ticks beyond the count are dropped.
  if (countdown.countsSinceCorrection < 6) {
    countdown.tickAccumulator = 0;
  } else {
    // Starting at -1, the next count needs 20 ticks to reach kTicksPerCount.
    countdown.tickAccumulator = -1;
    countdown.countsSinceCorrection = 0;
  }
  return true;
}

}  // namespace

void buildDigitShapes(Program& program) {
  auto& shapes = program.countdown.digitShapes;
  // Blanking everything first lets the loop below set only the note cells. Rows are used 1-based,
  // so entries 0-9 stay blank and the last one used is 10 * 7 + 9 = 79.
  shapes.fill(std::string(kShapeWidth, ' '));
  const auto& cells = digitCells();
  for (int digit = 0; digit <= 9; ++digit) {
    for (auto [row, column] : cells[digit]) shapes[10 * row + digit][column - 1] = kDigitNote;
  }
}

void placeCountdownBox(Program& program) {
  CountdownState& countdown = program.countdown;
  // Both positions give a box of the same size, 11 rows by 23 columns counting the extra one at
  // boxLeft - 1. clearCountdownBox relies on that width.
  if (program.screen.screenWidth == 40) {
    countdown.boxLeft = 10, countdown.boxRight = 31, countdown.boxTop = 13;
    countdown.boxBottom = 23;
  } else {
    countdown.boxLeft = 55, countdown.boxRight = 76, countdown.boxTop = 1;
    countdown.boxBottom = 11;
  }
}

// The frame is drawn clockwise from the top left. Its sides are two cells thick, the left one
// reaching to boxLeft - 1, while top and bottom are one row high.
void drawCountdownBox(Program& program) {
  Console& console = program.console;
  const CountdownState& box = program.countdown;
  for (int column = box.boxLeft; column <= box.boxRight; ++column)
    putShade(console, box.boxTop, column);
  for (int row = box.boxTop + 1; row <= box.boxBottom; ++row) {
    putShade(console, row, box.boxRight - 1);
    putShade(console, row, box.boxRight);
  }
  // Starts at boxRight - 2 because the right side has already filled the last two columns of this
  // row.
  for (int column = box.boxRight - 2; column >= box.boxLeft; --column)
    putShade(console, box.boxBottom, column);
  for (int row = box.boxBottom; row >= box.boxTop; --row) {
    putShade(console, row, box.boxLeft - 1);
    putShade(console, row, box.boxLeft);
  }
}

void drawCountdownDigits(Program& program, int color) {
  Console& console = program.console;
  const CountdownState& countdown = program.countdown;
  const TurnState& turn = program.turn;
  console.setColors(color);
  for (int row = 1; row <= kShapeRows; ++row) {
    // The digits take 5 + 2 + 5 = 12 columns and 7 rows. On an 80-column screen that is columns
    // 59-70 and rows 3-9, inside the frame.
    console.locate(countdown.boxTop + 1 + row, countdown.boxLeft + 4);
    console.print(shapeRow(countdown, row, turn.tensLeft) + "  " +
                  shapeRow(countdown, row, turn.unitsLeft));
  }
  console.setColors(program.screen.foregroundColor);
}

void clearCountdownBox(Program& program) {
  Console& console = program.console;
  const CountdownState& box = program.countdown;
  for (int row = box.boxTop; row <= box.boxBottom; ++row) {
    console.locate(row, box.boxLeft - 1);
    // 23 blanks reach from boxLeft - 1 to boxRight, for example columns 54 to 76.
    console.print(std::string(23, ' '));
  }
}

void prepareCountdown(Program& program) {
  CountdownState& countdown = program.countdown;
  // Starting from 0, the first count takes colour 1, or 2 on a background of 1.
  countdown.digitColor = 0;
  countdown.tickAccumulator = 0;
  countdown.countsSinceCorrection = 0;
  countdown.lastTick = program.console.tickLow();
}

void gatherTicks(Program& program) {
  CountdownState& countdown = program.countdown;
  int now = program.console.tickLow();
  countdown.tickAccumulator += Console::ticksBetween(countdown.lastTick, now);
  // Storing the same reading that was just counted means no tick is lost or counted twice between
  // calls.
  countdown.lastTick = now;
}

// With background 0, colour 7 is followed by 9, as 8 is the bright form of the background. With
// background 1, colour 15 wraps to 1, which is skipped, and gives 2. At most two of the fifteen
// colours are barred, so the loop ends.
int nextDigitColor(int digitColor, int backgroundColor) {
  do {
    if (++digitColor > 15) digitColor = 1;
  } while (digitColor == backgroundColor || digitColor == backgroundColor + 8);
  return digitColor;
}

CountdownOutcome runCountdown(Program& program) {
  Console& console = program.console;
  for (;;) {
    // The key is looked at before the ticks, so a key that is there when the last count falls due
    // still wins.
    KeyText key = console.pollKey();
    if (!key.empty()) return {CountdownEnd::kKeyPressed, key};
    gatherTicks(program);
    // countOneSecond runs only once enough ticks have gathered, and at most once per pass, so a
    // long delay costs one count and not several.
    if (program.countdown.tickAccumulator >= kTicksPerCount && !countOneSecond(program))
      return {CountdownEnd::kTimeUp, {}};
    console.idle();
  }
}

}  // namespace melodarium
