#pragma once

#include <array>
#include <cstdint>

namespace melodarium {

inline constexpr int kScreenRows = 25;
inline constexpr int kMaxColumns = 80;

// One character cell: a code page 437 byte, foreground 0-31 (16 and up blink)
// and background 0-15.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

// The text screen as the old display adapter held it. Rows and columns are 1-based.
struct Screen {
  int width = 80;            // 40 or 80
  bool colorSignal = true;   // colour display (false: monochrome)
  std::uint8_t border = 0;   // border colour 0-15
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = true;  // as the machine leaves it at program start
  int cursorStartLine = 6;   // cursor shape: first and last scan line of the cell
  int cursorEndLine = 7;
  std::array<std::array<Cell, kMaxColumns>, kScreenRows> cells{};

  Cell& at(int row, int column) { return cells[row - 1][column - 1]; }
  const Cell& at(int row, int column) const { return cells[row - 1][column - 1]; }
};

}  // namespace melodarium
