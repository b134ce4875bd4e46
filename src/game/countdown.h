#pragma once

#include "console/key.h"
#include "startup/program.h"

namespace melodarium {

// The large-digit characters: code 14, the musical-note symbol.
inline constexpr char kDigitNote = 14;
// Ticks a count takes; after every sixth count one more, so six counts last 115 ticks.
inline constexpr int kTicksPerCount = 19;

// How a countdown ended.
enum class CountdownEnd { kKeyPressed, kTimeUp };

struct CountdownOutcome {
  CountdownEnd end = CountdownEnd::kTimeUp;
  KeyText key;  // the key that stopped the tune
};

// Fills the large-digit table; once per start of play.
void buildDigitShapes(Program& program);

// Places the countdown box for the screen width.
void placeCountdownBox(Program& program);
// The shaded frame, in the current colours.
void drawCountdownBox(Program& program);
// Digits tensLeft and unitsLeft in `color`; the foreground returns to foregroundColor.
void drawCountdownDigits(Program& program, int color);
// Blanks the frame's area.
void clearCountdownBox(Program& program);

// Resets the counting state and reads the tick count; call just before the tune starts.
void prepareCountdown(Program& program);
// Counts tensLeft/unitsLeft down until a key is pressed or the time is used up.
CountdownOutcome runCountdown(Program& program);
// Adds the ticks since the last reading to tickAccumulator.
void gatherTicks(Program& program);
// The colour of the next count: never 0, nor the background in either brightness.
int nextDigitColor(int digitColor, int backgroundColor);

}  // namespace melodarium
