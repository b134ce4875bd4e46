/*
 * Maps PC cell attributes to what a terminal can show, through colours where both the display and
 * the terminal have them, and otherwise through bold and reverse.
 */
#include "console/terminal_palette.h"

namespace melodarium {
namespace {

constexpr int kBlinkBit = 16;
constexpr int kBrightBit = 8;

CellLook colourLook(int fg, int bg, ColorDepth depth) {
  CellLook look;
  look.fg = ansiColor(fg);
  look.bg = ansiColor(bg);
  if (depth == ColorDepth::kEight) {
    // Bold must be read before the mask drops the bright bit: PC colour 14 becomes 11, shown as 3
    // in bold.
    look.bold = (look.fg & kBrightBit) != 0;
    look.fg &= 7;
    look.bg &= 7;
  }
  return look;
}

CellLook monochromeLook(int fg, int bg) {
  CellLook look;
  look.hidden = fg == bg;
  look.reverse = (fg & 7) == 0 && (bg & 7) != 0;
  look.bold = (fg & kBrightBit) != 0 && !look.reverse;
  return look;
}

}  // namespace

int ansiColor(int pcColor) {
  const int c = pcColor & 15;
  // Swaps bits 0 and 2 and keeps bits 1 and 3: 1 becomes 4, and 6 becomes 3.
  return (c & 0b1010) | ((c & 1) << 2) | ((c >> 2) & 1);
}

CellLook lookOf(const Cell& cell, bool colorSignal, ColorDepth depth) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 15;
  CellLook look = colorSignal && depth != ColorDepth::kNone ? colourLook(fg, bg, depth)
                                                            : monochromeLook(fg, bg);
  look.blink = (cell.fg & kBlinkBit) != 0;
  return look;
}

CellLook borderLook(std::uint8_t border, bool colorSignal, ColorDepth depth) {
  if (!colorSignal || depth == ColorDepth::kNone) return CellLook{};
  CellLook look = colourLook(border & 15, border & 15, depth);
  look.bold = false;
  return look;
}

}  // namespace melodarium
