/*
 * Lays out a notice on fixed rows, with the address indented below the text, and waits for a key.
 */
#include "startup/notice_screen.h"

#include <algorithm>

#include "startup/title_data.h"

namespace melodarium {

NoticeText builtInNoticeText() {
  return NoticeText{noticeScreenLines(), noticeAddressLines()};
}

namespace {

// Writes a line at a row and column, cut at the screen's right edge.
void writeAt(Console& console, int row, int column, std::string_view text) {
  // Without the clamp, a margin far past the edge would make the length below negative, and so
  // huge as a size_t. Column 36 of 40 leaves room for 5 characters.
  column = std::clamp(column, 1, console.width());
  console.locate(row, column);
  console.print(text.substr(0, static_cast<std::size_t>(console.width() - column + 1)));
}

}  // namespace

void showNoticeScreen(Program& program, const NoticeText& text) {
  Console& console = program.console;
  int margin = program.margins.leftMargin;
  console.clearScreen();
  for (std::size_t i = 0; i < text.lines.size() && i < 8; ++i) {
    int row = i < 5 ? 3 + static_cast<int>(i) : 4 + static_cast<int>(i);  // row 8 stays empty
    writeAt(console, row, margin, text.lines[i]);
  }
  for (std::size_t i = 0; i < text.address.size() && i < 3; ++i)
    writeAt(console, 14 + static_cast<int>(i), margin + 5, text.address[i]);
  writeAt(console, 19, margin, "Press any key to continue...");
  console.printLine();
  console.waitKey();
}

}  // namespace melodarium
