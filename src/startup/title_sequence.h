#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "startup/program.h"
#include "startup/title_data.h"

namespace melodarium {

// What the title sequence draws and plays.
struct TitleData {
  std::span<const TitleCell> cells;
  std::span<const std::string_view> themeParts;
  std::span<const int> partDurations;        // ticks each part plays, one to three short
  std::span<const std::string_view> notice;  // three lines at rows 20-22
};
TitleData builtInTitleData();

// The music prefix the theme starts with: background, tempo 160, sixteenth notes.
inline constexpr std::string_view kThemeStart = "MB T160 L16 ";

// Twenty notes wandering left or down over the screen, leaving notes on the title cells.
class TitleNotes {
 public:
  static constexpr int kNoteCount = 20;
  static constexpr std::uint8_t kNoteCharacter = 14;
  static constexpr std::uint8_t kTitleCharacter = 178;
  static constexpr int kLastNoteRow = 23;

  struct Note {
    int row;
    int column;
    bool operator==(const Note&) const = default;
  };

  TitleNotes(Console& console, Random& random, std::span<const TitleCell> cells,
             const ScreenSettings& screen);

  // Puts the notes at their starting cells in the foreground colour.
  void place();
  // Moves every note once, in note order.
  void step();
  // Clears the notes off plain cells, writes the notice and draws the whole title.
  void finish(std::span<const std::string_view> notice);

  int unvisitedCount() const { return unvisited_; }
  int noteColor() const { return noteColor_; }
  const std::array<Note, kNoteCount>& notes() const { return notes_; }

 private:
  enum CellState : std::uint8_t { kPlain = 0, kUnvisited = 1, kVisited = 2 };
  static constexpr int kRows = kScreenRows + 1;
  static constexpr int kColumns = kMaxColumns + 1;

  void writeAt(int row, int column, std::uint8_t ch);
  void advanceColor();

  Console& console_;
  Random& random_;
  ScreenSettings screen_;
  std::vector<TitleCell> cells_;  // distinct, on the screen, row by row
  std::array<std::array<std::uint8_t, kColumns>, kRows> state_{};
  std::array<std::array<int, kColumns>, kRows> occupancy_{};
  std::array<Note, kNoteCount> notes_{};
  int unvisited_ = 0;
  int noteColor_ = 2;
};

// The next colour for a note: 2 to 15, never 9 and never the background colour.
int nextNoteColor(int color, int background);

enum class TitleExit { kFunctionMenu, kStartOfPlay };

// Runs the title with the theme in the background until Esc (the function menu) or until
// the title has been shown in full and its wait ends or another key is pressed.
// Expects the title screen set up; the theme plays on after it returns.
TitleExit runTitleSequence(Program& program, const TitleData& data);

}  // namespace melodarium
