/*
 * Tests the title animation, in which twenty notes wander across the title's cells, and the music
 * and key handling around it. Tests of single moves place the notes, queue forced random draws and
 * call step themselves. Tests of a whole run hand a TitleData to runTitleSequence and then look at
 * the exit, the screen, the tone log and the scenario clock. Each step uses one draw per note in
 * note order, so forced draws have to be queued before the steps that use them and in that same
 * order.
 */
#include "startup/title_sequence.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "sound/music_parser.h"
#include "support/scenario.h"

namespace melodarium {
namespace {

using test::Scenario;
using Note = TitleNotes::Note;

constexpr std::uint8_t kNote = TitleNotes::kNoteCharacter;
// One short note per part is enough here, because the sequence takes its timing from kDurations
// and not from the notes.
constexpr std::array<std::string_view, 6> kParts{"o4c", "d", "e", "f", "g", "a"};
// The running sums less 20 ticks give the thresholds the tests below rely on: 111 - 20 = 91, then
// 111 + 128 - 20 = 219, and so on up to 680.
constexpr std::array<int, 6> kDurations{111, 128, 114, 186, 161, 131};
constexpr std::array<std::string_view, 3> kNotice{"first notice line", "second", "third"};

// A title of cells away from where the notes start, so the animation runs its full time.
std::vector<TitleCell> blockCells(int top, int bottom, int left, int right) {
  // The bounds are inclusive: rows 12 to 18 and columns 10 to 60 give 7 x 51 = 357 cells.
  std::vector<TitleCell> cells;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) cells.push_back({r, c});
  return cells;
}

class TitleTest : public ::testing::Test {
 protected:
  TitleTest() {
    // The settings ask for border 3 while the console below starts with border 1, so a border of 3
    // after a run shows that the sequence applied the settings.
    s.program->screen = ScreenSettings{80, 1, 14, 1, 3};
    s.console.selectDisplay(true, 80);
    s.console.setColors(14, 1, 1);
    s.console.clearScreen();
  }
  TitleNotes makeNotes(const std::vector<TitleCell>& cells) {
    // The cells are copied into the fixture first, because callers pass temporaries such as
    // makeNotes({}) that end with the call, while the member lasts as long as the test.
    cells_ = cells;
    return TitleNotes(s.console, s.random, cells_, s.program->screen);
  }
  TitleExit runTitle(const std::vector<TitleCell>& cells) {
    cells_ = cells;
    return runTitleSequence(*s.program, TitleData{cells_, kParts, kDurations, kNotice});
  }
  // Forces the moves of whole steps: below 0.7 left, else down.
  void forceSteps(int steps, const std::vector<std::pair<int, double>>& exceptions = {},
                  double otherwise = 0.0) {
    // Queues the draws in the order they are used, step by step and note 1 to 20 within a step. An
    // exception applies to its note in every step: forceSteps(3, {{1, 0.9}}) queues 60 draws, with
    // note 1 going down three times and the others left.
    for (int step = 0; step < steps; ++step) {
      for (int i = 1; i <= TitleNotes::kNoteCount; ++i) {
        double draw = otherwise;
        for (auto [note, value] : exceptions)
          if (note == i) draw = value;
        s.random.force(draw);
      }
    }
  }
  const Cell& cell(int row, int column) { return s.screen().at(row, column); }

  Scenario s;
  std::vector<TitleCell> cells_;
};

TEST_F(TitleTest, NotesStartAlongTheTopRowAndTheRightColumnInTheForeground) {
  TitleNotes notes = makeNotes({});
  notes.place();
  std::set<std::pair<int, int>> expected;
  // Notes 1 to 12 run leftwards from column 78 to column 45, three columns apart; notes 13 to 20
  // climb column 80 from row 8 to row 1.
  for (int i = 1; i <= 12; ++i) expected.insert({1, 81 - 3 * i});
  for (int i = 13; i <= 20; ++i) expected.insert({21 - i, 80});
  std::set<std::pair<int, int>> drawn;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (cell(r, c).ch == kNote) {
        drawn.insert({r, c});
        EXPECT_EQ(cell(r, c).fg, 14);
      }
  EXPECT_EQ(drawn, expected);
  // Notes are numbered from 1 but stored from index 0, so index 11 is note 12 and index 12 is note
  // 13.
  EXPECT_EQ(notes.notes()[0], (Note{1, 78}));
  EXPECT_EQ(notes.notes()[11], (Note{1, 45}));
  EXPECT_EQ(notes.notes()[12], (Note{8, 80}));
  EXPECT_EQ(notes.notes()[19], (Note{1, 80}));
}

TEST_F(TitleTest, NotesWrapFromColumnOneToEightyAndFromRow23ToOne) {
  TitleNotes left = makeNotes({});
  left.place();
  forceSteps(45);
  // Note 12 starts in column 45, so 44 steps to the left take it to column 1 and the next one
  // wraps it.
  for (int step = 0; step < 44; ++step) left.step();
  EXPECT_EQ(left.notes()[11], (Note{1, 1}));
  left.step();
  EXPECT_EQ(left.notes()[11], (Note{1, 80}));
  EXPECT_EQ(cell(1, 80).ch, kNote);
  EXPECT_EQ(cell(1, 1).ch, ' ');

  // Removes the notes left from the first half, so that the characters checked below come from the
  // second set.
  s.console.clearScreen();
  TitleNotes down = makeNotes({});
  down.place();
  forceSteps(16, {}, 0.9);
  // Note 13 starts in row 8, so 15 steps down take it to row 23 and the sixteenth wraps it to row
  // 1. Note 1 has by then gone from row 1 to row 17.
  for (int step = 0; step < 15; ++step) down.step();
  EXPECT_EQ(down.notes()[12], (Note{23, 80}));
  down.step();
  EXPECT_EQ(down.notes()[12], (Note{1, 80}));
  EXPECT_EQ(down.notes()[0], (Note{17, 78}));
  EXPECT_EQ(cell(1, 80).ch, kNote);
  for (const Note& note : down.notes()) EXPECT_LE(note.row, 23);
}

TEST_F(TitleTest, TwoNotesOnAPlainCellTheFirstToLeaveDoesNotBlankIt) {
  TitleNotes notes = makeNotes({});
  notes.place();
  // Note 1 goes down three times from (1, 78); note 17 goes left from (4, 80) and stands on
  // (4, 78) when note 1 arrives there, then leaves it in the same step.
  forceSteps(3, {{1, 0.9}});
  notes.step();
  notes.step();
  EXPECT_EQ(notes.notes()[16], (Note{4, 78}));
  notes.step();
  EXPECT_EQ(notes.notes()[0], (Note{4, 78}));
  EXPECT_EQ(notes.notes()[16], (Note{4, 77}));
  // Note 17 moves after note 1 within the step, so a blank drawn on leaving would have wiped out
  // the note that had just arrived.
  EXPECT_EQ(cell(4, 78).ch, kNote);
  // Without exceptions every draw is 0.0, so note 1 now goes left and, as the last note on the
  // cell, leaves it blank.
  forceSteps(1);
  notes.step();
  EXPECT_EQ(cell(4, 78).ch, ' ');
}

TEST_F(TitleTest, ANoteLeavesItselfDrawnOnATitleCellAndMarksItVisited) {
  // The cell at (10, 10) is out of reach in two steps, so it stays in the count to the end.
  TitleNotes notes = makeNotes({{1, 77}, {1, 78}, {10, 10}});
  EXPECT_EQ(notes.unvisitedCount(), 3);
  notes.place();
  forceSteps(2);
  notes.step();  // note 1 leaves (1, 78) for (1, 77)
  // A cell counts as visited when a note leaves it, not when one arrives: note 1 already stands on
  // (1, 77), yet two cells are still open.
  EXPECT_EQ(notes.unvisitedCount(), 2);
  EXPECT_EQ(cell(1, 78).ch, kNote);
  notes.step();  // and leaves (1, 77)
  EXPECT_EQ(notes.unvisitedCount(), 1);
  EXPECT_EQ(cell(1, 77).ch, kNote);
  EXPECT_EQ(cell(1, 76).ch, kNote);  // note 1 is there now
  EXPECT_EQ(cell(1, 79).ch, ' ');    // a plain cell note 20 passed over
}

TEST_F(TitleTest, NoteColoursCycleAndNeverUseNineNorTheBackground) {
  // The second argument is the background. Colours run from 2 to 15 and wrap from 15 to 2, passing
  // over 9 and the background: after 8 comes 10, or 11 when the background is 10.
  EXPECT_EQ(nextNoteColor(8, 0), 10);
  EXPECT_EQ(nextNoteColor(15, 0), 2);
  EXPECT_EQ(nextNoteColor(3, 4), 5);
  EXPECT_EQ(nextNoteColor(8, 10), 11);  // one skip for 9 would land on the background
  EXPECT_EQ(nextNoteColor(15, 2), 3);
  for (int background : {0, 1, 2, 4, 8, 9, 10, 14, 15}) {
    SCOPED_TRACE(testing::Message() << "background " << background);
    s.program->screen.backgroundColor = background;
    s.console.clearScreen();
    TitleNotes notes = makeNotes({});
    notes.place();
    std::set<int> seen;
    // The steps take unforced draws, because the colour rules must hold wherever the notes go.
    // Thirty steps are more than two rounds of the at most 13 colours, so each has its turn.
    for (int step = 0; step < 30; ++step) {
      notes.step();
      for (const Note& note : notes.notes()) {
        int fg = cell(note.row, note.column).fg;
        seen.insert(fg);
        ASSERT_TRUE(fg >= 2 && fg <= 15 && fg != 9 && fg != background) << fg;
      }
    }
    // The range 2 to 15 has 14 colours, and leaving out 9 makes 13. A background inside the range
    // takes away one more, so background 4 gives 12, while 0, 1 and 9 give 13.
    int expectedColours = 13 - (background >= 2 && background <= 15 && background != 9);
    EXPECT_EQ(static_cast<int>(seen.size()), expectedColours);
  }
}

TEST_F(TitleTest, AKeyEndsTheAnimationAndTheWholeTitleIsDrawnInDarkShade) {
  std::vector<TitleCell> cells = blockCells(10, 18, 5, 40);
  // A lone cell in the bottom right corner of the title area, well away from the block.
  cells.push_back({18, 78});
  s.terminal.type("A", 3);
  EXPECT_EQ(runTitle(cells), TitleExit::kStartOfPlay);
  for (const TitleCell& c : cells) {
    ASSERT_EQ(cell(c.row, c.column).ch, TitleNotes::kTitleCharacter) << c.row << "," << c.column;
    ASSERT_EQ(cell(c.row, c.column).fg, 14);
    ASSERT_EQ(cell(c.row, c.column).bg, 1);
  }
  std::set<std::pair<int, int>> titleCells;
  for (const TitleCell& c : cells) titleCells.insert({c.row, c.column});
  // Rows 1 to 19 must be blank outside the title, so no note may be left behind; the notice starts
  // on row 20.
  for (int r = 1; r <= 19; ++r)
    for (int c = 1; c <= 80; ++c)
      if (!titleCells.count({r, c})) {
        ASSERT_EQ(cell(r, c).ch, ' ') << r << "," << c;
      }
  EXPECT_EQ(s.textAt(20, 1, 18), "first notice line ");
  EXPECT_EQ(s.textAt(21, 1, 7), "second ");
  EXPECT_EQ(s.textAt(22, 1, 6), "third ");
  EXPECT_NE(cell(20, 1).fg, 14);  // in the colour of the last note
  EXPECT_EQ(s.screen().border, 3);
  // The wait ran to the first part's threshold, 20 ticks before its end.
  EXPECT_NEAR(s.clock.seconds() * kTicksPerSecond, 111 - 20, 1.5);
  EXPECT_TRUE(s.screen().cursorVisible);
  EXPECT_EQ(s.console.cursorRow(), 1);
  EXPECT_EQ(s.console.cursorColumn(), 1);
}

TEST_F(TitleTest, EscDuringTheAnimationOrTheWaitLeadsToTheMenuAndAnotherKeyToPlay) {
  struct Case {
    const char* name;
    std::vector<std::pair<KeyText, int>> keys;
    TitleExit exit;
    bool titleDrawn;
  };
  const KeyText esc(1, '\x1b');
  const Case cases[] = {
      {"Esc in the animation", {{esc, 5}}, TitleExit::kFunctionMenu, false},
      {"Esc in the wait", {{"A", 5}, {esc, 20}}, TitleExit::kFunctionMenu, true},
      {"a key in the wait", {{"A", 5}, {"B", 20}}, TitleExit::kStartOfPlay, true},
      {"an arrow ends the animation",
       {{std::string("\0M", 2), 5}, {"B", 1}},
       TitleExit::kStartOfPlay,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A scenario of its own for each case, so that the clock, the script and the screen start
    // afresh.
    Scenario t;
    for (const auto& [key, ticks] : c.keys) {
      // Two characters stand for a special key whose code is the second one; a single character is
      // a plain key. The arrow's text begins with a zero character, so its length has to be given.
      Key k = key.size() == 2 ? Key::special(static_cast<std::uint8_t>(key[1]))
                              : Key::character(static_cast<std::uint8_t>(key[0]));
      // The ticks of a later key count from the moment the key before it is read: 5 and then 20
      // end the run at about tick 25, well before the first threshold at 91.
      t.terminal.press(k, ticks);
    }
    t.program->screen = ScreenSettings{80, 1, 14, 1, 3};
    std::vector<TitleCell> cells = blockCells(12, 18, 10, 60);
    EXPECT_EQ(runTitleSequence(*t.program, TitleData{cells, kParts, kDurations, kNotice}), c.exit);
    EXPECT_EQ(t.screen().at(12, 10).ch == TitleNotes::kTitleCharacter, c.titleDrawn);
    EXPECT_TRUE(t.terminal.scriptEmpty());
    EXPECT_LT(t.clock.seconds() * kTicksPerSecond, 40);
  }
}

TEST_F(TitleTest, OneStepOfAllNotesPerTick) {
  for (int i = 0; i < 20 * 40; ++i) s.random.force(0.0);
  s.terminal.type("A", 10);
  runTitle(blockCells(12, 18, 10, 60));
  // The forced draws still in the queue tell how many were used, and at 20 per step also how many
  // steps were taken.
  std::size_t used = 20 * 40 - s.random.forcedLeft();
  // A remainder would mean that a step had moved only some of the notes.
  EXPECT_EQ(used % 20, 0u);
  // The key comes after 10 ticks; the range of 9 to 12 steps leaves room for the first and the
  // last one.
  EXPECT_GE(used / 20, 9u);
  EXPECT_LE(used / 20, 12u);
}

TEST_F(TitleTest, TheAnimationEndsWhenAtMost25CellsAreUnvisited) {
  // Every note starts on a title cell; after one step only the six other cells are unvisited.
  std::vector<TitleCell> cells;
  // The three loops make 12 + 8 + 6 = 26 cells, one above the limit, so the animation cannot end
  // before a step is taken.
  for (int i = 1; i <= 12; ++i) cells.push_back({1, 81 - 3 * i});
  for (int i = 13; i <= 20; ++i) cells.push_back({21 - i, 80});
  for (int c = 1; c <= 6; ++c) cells.push_back({18, c});
  EXPECT_EQ(runTitle(cells), TitleExit::kStartOfPlay);
  EXPECT_EQ(cell(18, 1).ch, TitleNotes::kTitleCharacter);
  // The early end does not shorten the wait, which still runs to the first threshold at 111 - 20.
  EXPECT_NEAR(s.clock.seconds() * kTicksPerSecond, 91, 1.5);
}

TEST_F(TitleTest, WithoutKeysTheAnimationRunsUntilTheFifthPartIsQueued) {
  // Thresholds 91, 219, 333, 519, 680: the animation ends once part 4 is queued after tick
  // 519, and the wait runs on to 680, 20 ticks before part 4 ends. The notes keep to rows 1-8, away
  // from the title.
  for (int i = 0; i < 20 * 600; ++i) s.random.force(0.0);
  // None of the 160 title cells is visited, so the count of open cells cannot end the animation
  // and only the music can.
  EXPECT_EQ(runTitle(blockCells(12, 13, 1, 80)), TitleExit::kStartOfPlay);
  EXPECT_NEAR(s.clock.seconds() * kTicksPerSecond, 680, 1.5);
  EXPECT_EQ(cell(13, 80).ch, TitleNotes::kTitleCharacter);
}

// Parts of four quarter notes each play 27.125 ticks at tempo 160; with durations of 25 each
// the next part is queued 20 ticks before its predecessor is due to end.
constexpr std::array<std::string_view, 6> kQuarterParts{"l4cccc", "l4dddd", "l4eeee",
                                                        "l4ffff", "l4gggg", "l4aaaa"};
// Each part plays 2.125 ticks longer than stated, and the next is queued while it still sounds:
// part 1 after tick 5, with part 0 lasting to 27.125. That is why the queue does not run dry
// between parts.
constexpr std::array<int, 6> kQuarterDurations{25, 25, 25, 25, 25, 25};
constexpr double kQuarterTicks = 217 / 32.0;  // 190 units sounding, 27 silent

TEST_F(TitleTest, TheThemeIsQueuedPartByPartAndTheLastOneAfterTheWait) {
  for (int i = 0; i < 20 * 200; ++i) s.random.force(0.0);  // notes keep away from the title
  std::vector<TitleCell> cells = blockCells(12, 18, 10, 60);
  EXPECT_EQ(
      runTitleSequence(*s.program, TitleData{cells, kQuarterParts, kQuarterDurations, kNotice}),
      TitleExit::kStartOfPlay);
  const auto& log = s.sound.toneLog();
  // Six parts of four notes; a run that ended without queueing the last part would log only 20.
  ASSERT_EQ(log.size(), 24u);
  // Steps above c for the first note of each part: c, d, e, f, g and a.
  const int semitones[] = {0, 2, 4, 5, 7, 9};
  for (int part = 0; part < 6; ++part) {
    for (int note = 0; note < 4; ++note) {
      const ScheduledTone& tone = log[static_cast<std::size_t>(4 * part + note)];
      SCOPED_TRACE(testing::Message() << "part " << part << " note " << note);
      EXPECT_EQ(tone.frequency, noteFrequency(4, semitones[part]));
      // No gap between parts: each note starts where the one before it ends.
      EXPECT_NEAR(tone.startTicks(), (4 * part + note) * kQuarterTicks, 0.01);
    }
  }
  // Thresholds 5, 30, 55, 80, 105: part 4 is queued after tick 80, the wait ends at 105.
  EXPECT_NEAR(s.clock.seconds() * kTicksPerSecond, 105, 1.5);
  EXPECT_EQ(s.sound.state().mode, PlayMode::kBackground);
}

TEST_F(TitleTest, MusicPlaysOnAfterEsc) {
  s.terminal.pressEsc(3);
  std::vector<TitleCell> cells = blockCells(12, 18, 10, 60);
  EXPECT_EQ(
      runTitleSequence(*s.program, TitleData{cells, kQuarterParts, kQuarterDurations, kNotice}),
      TitleExit::kFunctionMenu);
  const auto& log = s.sound.toneLog();
  ASSERT_EQ(log.size(), 4u);  // part 0 only: part 1 is due after tick 5
  // Esc comes after 3 ticks while the four notes last about 27, so tones must still lie ahead of
  // the clock and in the queue.
  EXPECT_GT(log.back().end(), s.clock.seconds());
  EXPECT_GT(s.sound.queueLength(), 0);
}

}  // namespace
}  // namespace melodarium
