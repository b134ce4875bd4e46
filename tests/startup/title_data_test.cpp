/*
 * Checks the title's cells and the notice texts against the room they have on the screen. The
 * cells must be distinct, lie inside the title area and stay near the intended number; the texts
 * must have the expected line counts, fit their widths and use printable ASCII. The data is read
 * directly, with no console or program running.
 */
#include "startup/title_data.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>

namespace melodarium {
namespace {

// The design as it appears on the screen (rows 7-13):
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
  // Rows and columns count from 1, so cell (7, 1) lands in rows[6][0].
  std::array<std::string, 25> rows;
  rows.fill(std::string(80, ' '));
  for (const TitleCell& cell : cells) {
    // This picture is wanted when the data is wrong, so a cell off the screen is left out instead
    // of indexing past the array.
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
    // insert reports false in second when the pair is already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(seen.insert({cell.row, cell.column}).second)
        << "cell (" << cell.row << ", " << cell.column << ") listed twice";
  }
  // The picture is drawn only if the check fails, since the streamed message is not evaluated
  // otherwise.
  EXPECT_GE(cells.size(), 230u) << render(cells);
  EXPECT_LE(cells.size(), 270u) << render(cells);
}

TEST(TitleData, NoticeLinesFitTheirPlaces) {
  struct Block {
    const char* name;
    std::span<const std::string_view> lines;
    std::size_t count;
    std::size_t width;
  };
  // The widths follow from the 40-column layout with its margin at column 1: a 38-character line
  // ends in column 38, and so does a 33-character address line after its indent of 5.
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
      // A byte above 127 fails whether char is signed or not: it is either negative or greater
      // than 126.
      for (char c : line) EXPECT_TRUE(c >= 32 && c <= 126) << block.name << ": " << line;
    }
  }
}

}  // namespace
}  // namespace melodarium
