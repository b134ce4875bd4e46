#pragma once

#include <cstdint>

#include "console/screen.h"

namespace melodarium {

// How many colours the terminal can show.
enum class ColorDepth { kNone, kEight, kSixteen };

// How one cell is shown on a terminal. Colours are terminal (ANSI) numbers;
// -1 leaves the terminal's own default colour.
struct CellLook {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool hidden = false;  // draw a blank: the character is in the colour of its ground
  bool operator==(const CellLook&) const = default;
};

// The terminal colour of a PC palette colour 0-15: the PC counts blue, green,
// red in its bits 0-2 where the terminal counts red, green, blue.
int ansiColor(int pcColor);

// The look of a cell on a colour display (colorSignal) or a monochrome one.
// Eight colours: bright foregrounds through bold, bright backgrounds folded
// to their dark ones. Monochrome, or a terminal without colours: the default
// colours with bold for bright text and reverse for dark text on a lit ground.
CellLook lookOf(const Cell& cell, bool colorSignal, ColorDepth depth);

// The look of the border area around the screen.
CellLook borderLook(std::uint8_t border, bool colorSignal, ColorDepth depth);

}  // namespace melodarium
