/*
 * Checks how PC text attributes turn into what a terminal can show. ansiColor renumbers a colour,
 * lookOf builds the colours and attributes of a cell from the colour signal and the terminal's
 * colour depth, and borderLook does the same for the border. Without a colour signal or without
 * terminal colours, the default colours are expected.
 */
#include "console/terminal_palette.h"

#include <gtest/gtest.h>

namespace melodarium {
namespace {

TEST(TerminalPalette, PcColoursTakeTheirTerminalNumbers) {
  // PC: black blue green cyan red magenta brown white, then the bright ones.
  constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansiColor(pc), kAnsi[pc]) << "PC colour " << pc;
}

struct LookCase {
  const char* what;
  Cell cell;
  bool colorSignal;
  ColorDepth depth;
  CellLook look;
};

// Adding 16 to a foreground means blinking: 31 is 15 + 16, shown with eight colours as bold,
// blinking 7. A bright background has no such substitute there, so 14 drops to 6, which is
// terminal colour 3.
const LookCase kLooks[] = {
    {"white on blue", {'A', 7, 1}, true, ColorDepth::kSixteen, {7, 4}},
    {"yellow on red", {'A', 14, 4}, true, ColorDepth::kSixteen, {11, 1}},
    {"blinking light green", {'A', 26, 4}, true, ColorDepth::kSixteen, {10, 1, false, true}},
    {"bright background kept", {'A', 0, 14}, true, ColorDepth::kSixteen, {0, 11}},
    {"eight: yellow is bold brown", {'A', 14, 1}, true, ColorDepth::kEight, {3, 4, true}},
    {"eight: bright background folded", {'A', 0, 14}, true, ColorDepth::kEight, {0, 3}},
    {"eight: blinking bright", {'A', 31, 0}, true, ColorDepth::kEight, {7, 0, true, true}},
    {"no colours: grey text", {'A', 7, 0}, true, ColorDepth::kNone, {}},
    {"mono: plain", {'A', 7, 0}, false, ColorDepth::kSixteen, {}},
    {"mono: bright", {'A', 15, 0}, false, ColorDepth::kSixteen, {-1, -1, true}},
    {"mono: inverse", {'A', 0, 7}, false, ColorDepth::kSixteen, {-1, -1, false, false, true}},
    {"mono: blinking", {'A', 23, 0}, false, ColorDepth::kSixteen, {-1, -1, false, true}},
    {"mono: hidden", {'A', 0, 0}, false, ColorDepth::kSixteen, {-1, -1, false, false, false, true}},
};

TEST(TerminalPalette, CellLooks) {
  for (const LookCase& c : kLooks) {
    const CellLook look = lookOf(c.cell, c.colorSignal, c.depth);
    EXPECT_EQ(look, c.look) << c.what << ": got fg " << look.fg << " bg " << look.bg << " bold "
                            << look.bold << " blink " << look.blink << " reverse " << look.reverse
                            << " hidden " << look.hidden;
  }
}

TEST(TerminalPalette, BorderIsAColouredGroundOnlyOnColourDisplays) {
  // Text and ground get the same colour.
  EXPECT_EQ(borderLook(1, true, ColorDepth::kSixteen), (CellLook{4, 4}));
  EXPECT_EQ(borderLook(14, true, ColorDepth::kEight), (CellLook{3, 3}));
  EXPECT_EQ(borderLook(1, false, ColorDepth::kSixteen), CellLook{});
  EXPECT_EQ(borderLook(1, true, ColorDepth::kNone), CellLook{});
}

}  // namespace
}  // namespace melodarium
