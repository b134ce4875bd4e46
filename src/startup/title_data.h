#pragma once

#include <span>
#include <string_view>

namespace melodarium {

// One screen cell of the block-letter name on the title (1-based row and column).
struct TitleCell {
  int row;
  int column;
};

// The cells of the name MELODARIUM in block letters, row by row from the top and left to
// right within a row; all within rows 1-18 and columns 1-78.
std::span<const TitleCell> titleCells();

// The title theme: six music strings, played one after another at "MB T160 L16".
std::span<const std::string_view> themeParts();

// Playing time of each theme part in clock ticks, one to three ticks short of the real time,
// so the next part can be queued before the previous one ends.
std::span<const int> partDurations();

// The three lines written at rows 20-22 when the title is complete.
std::span<const std::string_view> titleNoticeLines();

// The notice screen: eight lines for rows 3-7 and 9-11, then the three-line block at
// rows 14-16.
std::span<const std::string_view> noticeScreenLines();
std::span<const std::string_view> noticeAddressLines();

}  // namespace melodarium
