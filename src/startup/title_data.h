#pragma once

#include <span>
#include <string_view>

namespace melodarium {

struct TitleCell {
  int row;
  int column;
};

// The block-letter name drawn by the title sequence.
std::span<const TitleCell> titleCells();
// The title theme: six music strings and their playing times in ticks.
std::span<const std::string_view> themeParts();
std::span<const int> partDurations();
// The makers notice: three lines on the title, eight on the notice screen, and a
// three-line block below them.
std::span<const std::string_view> titleNoticeLines();
std::span<const std::string_view> noticeScreenLines();
std::span<const std::string_view> noticeAddressLines();

}  // namespace melodarium
