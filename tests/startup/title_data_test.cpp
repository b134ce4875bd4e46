#include "startup/title_data.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

namespace melodarium {
namespace {

// The design as it appears on the screen (rows 6-12):
//
// ##    ##  ######  ##       ####   #####    ####   #####   ##  ##  ##  ##    ##
// ###  ###  ##      ##      ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ###  ###
// ## ## ##  ##      ##      ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ## ## ##
// ##    ##  ####    ##      ##  ##  ##  ##  ######  #####   ##  ##  ##  ##    ##
// ##    ##  ##      ##      ##  ##  ##  ##  ##  ##  ## ##   ##  ##  ##  ##    ##
// ##    ##  ##      ##      ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##    ##
// ##    ##  ######  ######   ####   #####   ##  ##  ##  ##  ##   ####   ##    ##

// Draws the cells that lie on an 80 x 25 screen, for failure messages.
std::string render(std::span<const TitleCell> cells) {
  std::array<std::string, 25> rows;
  rows.fill(std::string(80, ' '));
  for (const TitleCell& cell : cells) {
    if (cell.row >= 1 && cell.row <= 25 && cell.column >= 1 && cell.column <= 80) {
      rows[cell.row - 1][cell.column - 1] = '#';
    }
  }
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

TEST(TitleData, CellsAreDistinctInsideTheTitleAreaAndAboutTwoHundredFifty) {
  const auto cells = titleCells();
  std::set<std::pair<int, int>> seen;
  for (const TitleCell& cell : cells) {
    EXPECT_TRUE(cell.row >= 1 && cell.row <= 18 && cell.column >= 1 && cell.column <= 78)
        << "cell (" << cell.row << ", " << cell.column << ") outside rows 1-18, columns 1-78";
    EXPECT_TRUE(seen.insert({cell.row, cell.column}).second)
        << "cell (" << cell.row << ", " << cell.column << ") listed twice";
  }
  EXPECT_GE(cells.size(), 230u) << render(cells);
  EXPECT_LE(cells.size(), 270u) << render(cells);
}

TEST(TitleData, CellsComeRowByRowFromTheTopLeft) {
  const auto cells = titleCells();
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const bool ordered = cells[i - 1].row < cells[i].row || (cells[i - 1].row == cells[i].row &&
                                                             cells[i - 1].column < cells[i].column);
    EXPECT_TRUE(ordered) << "cell " << i << " out of order";
  }
}

TEST(TitleData, ThemePartsUseOnlyTheTitleCommandsAndTheirTableDurations) {
  const auto parts = themeParts();
  ASSERT_EQ(parts.size(), 6u);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    EXPECT_GE(part.size(), 97u) << "part " << i;
    EXPECT_LE(part.size(), 129u) << "part " << i;
    // Octave, length, notes with flats and dots, rests and the mn/ms articulations only:
    // no tempo change, no sharps, no blanks, all in lower case.
    EXPECT_EQ(part.find_first_not_of("olabcdefgp-.mns0123456789"), std::string_view::npos)
        << "part " << i << ": " << part;
  }
  EXPECT_EQ(parts[0].substr(0, 1), "o") << "the theme sets its own starting octave";

  const std::array<int, 6> expected = {111, 128, 114, 186, 161, 131};
  const auto durations = partDurations();
  ASSERT_EQ(durations.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(durations[i], expected[i]);
}

TEST(TitleData, NoticeLinesFitTheirPlaces) {
  struct Block {
    const char* name;
    std::span<const std::string_view> lines;
    std::size_t count;
    std::size_t width;
  };
  const Block blocks[] = {
      {"title notice", titleNoticeLines(), 3, 78},
      {"notice screen", noticeScreenLines(), 8, 38},
      {"notice address", noticeAddressLines(), 3, 33},
  };
  for (const Block& block : blocks) {
    EXPECT_EQ(block.lines.size(), block.count) << block.name;
    for (std::string_view line : block.lines) {
      EXPECT_FALSE(line.empty()) << block.name;
      EXPECT_LE(line.size(), block.width) << block.name << ": " << line;
      for (char c : line) EXPECT_TRUE(c >= 32 && c <= 126) << block.name << ": " << line;
    }
  }
}

}  // namespace
}  // namespace melodarium
