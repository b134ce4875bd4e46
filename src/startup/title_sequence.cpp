#include "startup/title_sequence.h"

#include <algorithm>

namespace melodarium {

TitleData builtInTitleData() {
  return TitleData{titleCells(), themeParts(), partDurations(), titleNoticeLines()};
}

int nextNoteColor(int color, int background) {
  // Skipping 9 and the background must not land on either: with background 10 or 2 a
  // single skip would give an invisible note.
  do {
    ++color;
    if (color > 15) color = 2;
  } while (color == 9 || color == background);
  return color;
}

// ---- notes -------------------------------------------------------------------

TitleNotes::TitleNotes(Console& console, Random& random, std::span<const TitleCell> cells,
                       const ScreenSettings& screen)
    : console_(console), random_(random), screen_(screen) {
  for (const TitleCell& cell : cells) {
    // Row 25 is never written, so a cell there could not be drawn.
    bool onScreen =
        cell.row >= 1 && cell.row < kScreenRows && cell.column >= 1 && cell.column <= kMaxColumns;
    if (!onScreen || state_[cell.row][cell.column] == kUnvisited) continue;
    state_[cell.row][cell.column] = kUnvisited;
    cells_.push_back(cell);
  }
  std::sort(cells_.begin(), cells_.end(), [](const TitleCell& a, const TitleCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  unvisited_ = static_cast<int>(cells_.size());
  noteColor_ = screen_.backgroundColor == 2 ? nextNoteColor(2, 2) : 2;
}

void TitleNotes::writeAt(int row, int column, std::uint8_t ch) {
  console_.locate(row, column);
  console_.print(std::string_view(reinterpret_cast<const char*>(&ch), 1));
}

void TitleNotes::place() {
  for (int i = 1; i <= kNoteCount; ++i) {
    Note note = i <= 12 ? Note{1, 81 - 3 * i} : Note{21 - i, 80};
    notes_[static_cast<std::size_t>(i - 1)] = note;
    occupancy_[note.row][note.column] = 1;
    writeAt(note.row, note.column, kNoteCharacter);
  }
}

void TitleNotes::advanceColor() {
  noteColor_ = nextNoteColor(noteColor_, screen_.backgroundColor);
}

void TitleNotes::step() {
  for (Note& note : notes_) {
    int& here = occupancy_[note.row][note.column];
    --here;
    std::uint8_t& state = state_[note.row][note.column];
    // A note leaving a title cell stays drawn there; a plain cell is blanked by the last
    // note to leave it.
    if (state == kPlain && here == 0) writeAt(note.row, note.column, ' ');
    if (state == kUnvisited) {
      state = kVisited;
      --unvisited_;
    }
    if (random_.next() < 0.7) {
      if (--note.column < 1) note.column = kMaxColumns;
    } else {
      if (++note.row > kLastNoteRow) note.row = 1;
    }
    ++occupancy_[note.row][note.column];
    console_.setColors(noteColor_);
    writeAt(note.row, note.column, kNoteCharacter);
    advanceColor();
  }
}

void TitleNotes::finish(std::span<const std::string_view> notice) {
  for (const Note& note : notes_) {
    if (state_[note.row][note.column] == kPlain) writeAt(note.row, note.column, ' ');
  }
  for (std::size_t i = 0; i < notice.size() && i < 3; ++i) {
    console_.locate(20 + static_cast<int>(i), 1);
    console_.print(notice[i].substr(0, kMaxColumns));
  }
  console_.setColors(screen_.foregroundColor, screen_.backgroundColor, screen_.borderColor);
  for (const TitleCell& cell : cells_) writeAt(cell.row, cell.column, kTitleCharacter);
  console_.locate(1, 1);
  console_.printLine();
}

// ---- theme -------------------------------------------------------------------

namespace {

// The theme queued part by part: each next part goes into the background queue once the
// elapsed ticks pass the threshold, 20 ticks before the part before it is due to end.
class ThemeQueue {
 public:
  ThemeQueue(Sound& sound, const TitleData& data)
      : sound_(sound),
        parts_(data.themeParts),
        durations_(data.partDurations),
        partCount_(std::min(parts_.size(), durations_.size())) {}

  void start(int tickLow) {
    previous_ = tickLow;
    if (partCount_ == 0) return;
    threshold_ = durations_[0] - 20;
    nextPart_ = 1;
    play(std::string(kThemeStart) + std::string(parts_[0]));
  }
  void addTicks(int tickLow) {
    elapsed_ += Console::ticksBetween(previous_, tickLow);
    previous_ = tickLow;
  }
  bool partLeft() const { return nextPart_ < partCount_; }
  void queueNextPart() {
    if (!partLeft()) return;
    play(parts_[nextPart_]);
    threshold_ += durations_[nextPart_];
    ++nextPart_;
  }
  bool overThreshold() const { return elapsed_ > threshold_; }
  bool thresholdReached() const { return elapsed_ >= threshold_; }
  // The animation stops before the last part is queued; the wait after it queues that one.
  bool animationPartsLeft() const { return nextPart_ + 1 < partCount_; }

 private:
  // The theme is built-in and checked by tests; should a part still be faulty, the title
  // goes on without it rather than stop the program.
  void play(std::string_view music) {
    try {
      sound_.playMusic(music);
    } catch (const MusicError&) {
    }
  }

  Sound& sound_;
  std::span<const std::string_view> parts_;
  std::span<const int> durations_;
  std::size_t partCount_;
  std::size_t nextPart_ = 0;
  int elapsed_ = 0;
  int previous_ = 0;
  int threshold_ = 0;
};

constexpr int kUnvisitedToStop = 25;
const KeyText kEscKey(1, static_cast<char>(keycode::kEsc));

}  // namespace

TitleExit runTitleSequence(Program& program, const TitleData& data) {
  Console& console = program.console;
  TitleNotes notes(console, program.random, data.cells, program.screen);
  notes.place();
  ThemeQueue theme(program.sound, data);
  theme.start(console.tickLow());

  // One step of all notes per tick, so the animation runs at the same pace everywhere.
  std::uint32_t lastStep = console.ticks() - 1;
  for (;;) {
    theme.addTicks(console.tickLow());
    if (theme.overThreshold()) theme.queueNextPart();
    KeyText key = console.pollKey();
    if (key == kEscKey) return TitleExit::kFunctionMenu;
    if (!key.empty()) break;
    if (console.ticks() == lastStep) {
      console.idle();
      continue;
    }
    lastStep = console.ticks();
    notes.step();
    if (notes.unvisitedCount() <= kUnvisitedToStop || !theme.animationPartsLeft()) break;
  }

  notes.finish(data.notice);

  for (;;) {
    int now = console.tickLow();
    KeyText key = console.pollKey();
    if (key == kEscKey) return TitleExit::kFunctionMenu;
    if (!key.empty()) return TitleExit::kStartOfPlay;
    theme.addTicks(now);
    if (theme.thresholdReached()) break;
    console.idle();
  }
  // Queue the part that is due (after a full animation, the last one) so the melody goes on.
  theme.queueNextPart();
  console.locate(1, 1);
  console.showCursor(true);
  return TitleExit::kStartOfPlay;
}

}  // namespace melodarium
