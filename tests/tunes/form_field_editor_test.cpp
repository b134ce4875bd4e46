/*
 * Feeds scripted key presses to the form editor and then checks the editor state and the simulated
 * screen. A test queues its keys first and runs the editor second, because the editor reads until
 * the script is used up and the exception raised there ends the run with the state still in place.
 * The key table and the field geometry are checked without a screen, and the cursor moves come
 * from a parameter table on the same fixture as the editing tests. The Esc test calls the editor
 * directly, since there the editor returns by itself.
 */
#include "tunes/form_field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/function_menu.h"
#include "support/scenario.h"
#include "tunes/form_test_support.h"
#include "tunes/tune_form.h"

namespace melodarium {
namespace {

using test::pressExtended;
using test::pressTab;

TEST(EditorKeyTable, ClassifiesEveryKeyOfTheTable) {
  EditorState editor;
  buildEditorKeyTable(editor);
  // Seven extended keys at two bytes each: the four arrows, Shift-Tab, Del and Ins. Other extended
  // keys, such as F1 or Home, are not in the table and classify as Right.
  EXPECT_EQ(editor.editorTwoByteKeys.size(), 14u);
  // The order matters if the position in this string selects the code: Tab, Enter, Esc.
  EXPECT_EQ(editor.editorOneByteKeys, "\t\r\x1b");
  struct Case {
    Key key;
    int code;
  } cases[] = {
      {Key::special(extkey::kRight), editcode::kRight},
      {Key::special(extkey::kLeft), editcode::kLeft},
      {Key::special(extkey::kDown), editcode::kDown},
      {Key::special(extkey::kUp), editcode::kUp},
      {Key::special(extkey::kShiftTab), editcode::kShiftTab},
      {Key::special(extkey::kDel), editcode::kDel},
      {Key::special(extkey::kIns), editcode::kIns},
      {Key::character(keycode::kTab), editcode::kTab},
      {Key::character(keycode::kEnter), editcode::kEnter},
      {Key::character(keycode::kEsc), editcode::kEsc},
      {Key::special(extkey::kF1), editcode::kRight},
      {Key::special(extkey::kHome), editcode::kRight},
      {Key::special(extkey::kPageDown), editcode::kRight},
      // The codes of Right's bytes, split across two entries, must not match.
      {Key::special(0), editcode::kRight},
      {Key::character('A'), editcode::kCharacter},
      {Key::character('M'), editcode::kCharacter},
  };
  for (const Case& c : cases) {
    // The code is cast to int so that a failure prints a number and not a raw character.
    EXPECT_EQ(classifyEditorKey(editor, keyText(c.key)), c.code) << int(c.key.code);
  }
}

TEST(FieldTable, DecodesTheTuneFormGeometry) {
  EditorState editor;
  prepareTuneFormFields(editor);
  ASSERT_EQ(editor.fieldCount, 7);
  // Row 0 is a filler because fields count from 1. The numbers are top, left, bottom and right,
  // both ends included.
  const int expected[8][4] = {{},
                              {2, 9, 3, 39},
                              {4, 10, 4, 10},
                              {4, 21, 4, 23},
                              {4, 37, 4, 38},
                              {6, 12, 6, 39},
                              {7, 12, 7, 39},
                              {11, 3, 17, 38}};
  // Area is rows times columns with both ends counted: the title has 2 rows of 31 cells, giving
  // 62, and the music 7 rows of 36, giving 252.
  const int areas[8] = {0, 62, 1, 3, 2, 28, 28, 252};
  for (int i = 1; i <= 7; ++i) {
    const FormField& f = editor.fields[i];
    // The second vector is built from a pointer range over the four numbers, so all four sides are
    // compared at once and printed together on failure.
    EXPECT_EQ((std::vector<int>{f.top, f.left, f.bottom, f.right}),
              (std::vector<int>(expected[i], expected[i] + 4)))
        << "field " << i;
    EXPECT_EQ(f.area(), areas[i]) << "field " << i;
  }
}

// The tune form open on a sample tune, at 40 or 80 columns.
class TuneFormEditing : public ::testing::Test {
 protected:
  void SetUp() override { open(40); }
  // SetUp has already opened the form at 40 columns; a test may call this again for another width,
  // which also puts the sample tune back. Changes to the tune must therefore come after it and
  // before the editor runs.
  void open(int width) {
    test::setUpFormScreen(p, width);
    p.tunes.tuneTable[1] = test::makeTune("", "");
    // These 28 different characters fill the keyword field exactly, so a shift by one cell shows
    // at both ends: what was pushed out and what came in.
    p.tunes.tuneTable[1].keywords1 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ12";
    p.editor.tuneIndex = 1;
  }
  // Runs the editor until the script is used up; the editor is then waiting for a key.
  void runUntilWaiting() { EXPECT_THROW(openTuneEditor(p), test::ScriptExhausted); }
  const std::string& text(int field) { return p.editor.fieldText[field]; }

  test::Scenario s;
  // The reference is bound to the scenario's program, so s has to be declared first; members are
  // initialised in the order of declaration.
  Program& p = *s.program;
};

// One cursor case: the keys to press and where the cursor must end. The position counts the cells
// of a field from 1, row by row: (row - top) * width + (column - left) + 1. Music row 17, column 3
// is 6 * 36 + 0 + 1 = 217.
struct Move {
  const char* name;
  int tabs;                        // Tab presses from field 1 first
  std::vector<std::uint8_t> keys;  // extended keys then
  int field, row, column, position;
};

// Found by googletest through the namespace of Move, so it must stay beside that type; without it
// a failing case would be printed as raw bytes.
void PrintTo(const Move& m, std::ostream* os) {
  *os << m.name;
}

// Only TuneFormEditing brings in the test base class; WithParamInterface adds just the parameter,
// so the two bases do not clash.
class CursorMoves : public TuneFormEditing, public ::testing::WithParamInterface<Move> {};

TEST_P(CursorMoves, EndWhereTheTableSays) {
  const Move& m = GetParam();
  // The Tabs go into the script before the extended keys, so the moves start from the entry cell
  // of the target field.
  pressTab(s, m.tabs);
  for (std::uint8_t k : m.keys) pressExtended(s, k);
  runUntilWaiting();
  EXPECT_EQ(p.editor.currentField, m.field);
  EXPECT_EQ(p.editor.cursorRow, m.row);
  EXPECT_EQ(p.editor.cursorColumn, m.column);
  EXPECT_EQ(p.editor.fieldPosition, m.position);
  // The cursor is shown there while the editor waits.
  EXPECT_TRUE(s.screen().cursorVisible);
  EXPECT_EQ(s.screen().cursorRow, m.row);
  EXPECT_EQ(s.screen().cursorColumn, m.column);
}

using namespace extkey;
// From position 1, 31 presses lead to position 32, the first cell of the second title row, as a
// title row holds 31 cells.
const std::vector<std::uint8_t> k31Rights(31, kRight);
// Takes the first list by value, so appending leaves the caller's list, such as k31Rights,
// unchanged.
std::vector<std::uint8_t> plus(std::vector<std::uint8_t> a, std::vector<std::uint8_t> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Up and Down wrap within the field and keep the column. From title position 33 (row 3, column 10)
// Down gives 33 - 31 = 2, and Up from music position 1 gives 217. In a one-row field they
// therefore change nothing. The length field is entered at its second cell, so its case without
// extra keys expects position 2.
INSTANTIATE_TEST_SUITE_P(
    TuneForm, CursorMoves,
    ::testing::Values(
        Move{"LeftOnFirstMusicCellToLast", 6, {kLeft}, 7, 17, 38, 252},
        Move{"RightOnLastMusicCellToFirst", 6, {kLeft, kRight}, 7, 11, 3, 1},
        Move{"RightAtEndOfTitleRowWraps", 0, k31Rights, 1, 3, 9, 32},
        Move{"DownOnSecondTitleRowBackToFirst", 0, plus(k31Rights, {kRight, kDown}), 1, 2, 10, 2},
        Move{"UpOnFirstTitleRowToSecond", 0, {kRight, kUp}, 1, 3, 10, 33},
        Move{"UpAndDownStillInOctave", 1, {kDown, kUp, kDown}, 2, 4, 10, 1},
        Move{"UpAndDownStillInKeywords", 4, {kRight, kDown, kUp}, 5, 6, 13, 2},
        Move{"LeftInOneCellFieldStays", 1, {kLeft}, 2, 4, 10, 1},
        Move{"UpInMusicToBottomRow", 6, {kUp}, 7, 17, 3, 217},
        Move{"DownSevenTimesInMusicBackToTop", 6, std::vector<std::uint8_t>(7, kDown), 7, 11, 3, 1},
        Move{"F1MovesAsRight", 0, {kF1}, 1, 2, 10, 2},
        Move{"HomeAndPgDnMoveAsRight", 0, {kHome, kPageDown}, 1, 2, 11, 3},
        Move{"LengthFieldEnteredAtSecondCharacter", 3, {}, 4, 4, 38, 2},
        Move{"LeftInLengthFieldToFirstCharacter", 3, {kLeft}, 4, 4, 37, 1},
        Move{"TabFromSevenToOne", 7, {}, 1, 2, 9, 1},
        Move{"ShiftTabFromOneToSeven", 0, {kShiftTab}, 7, 11, 3, 1},
        Move{"ShiftTabFromLengthToTempo", 3, {kShiftTab}, 3, 4, 21, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TuneFormEditing, TheWholeFormStandsTwentyColumnsRightAtEightyColumns) {
  // Replaces the 40-column form from SetUp. With a left margin of 20, the music field's first
  // column 3 becomes 23 and the frame's columns 1 to 40 become 21 to 60.
  open(80);
  pressTab(s, 6);
  runUntilWaiting();
  EXPECT_EQ(s.screen().cursorColumn, 23);
  EXPECT_EQ(s.textAt(2, 23, 6), "Title:");
  EXPECT_EQ(s.screen().at(1, 21).ch, 219);
  EXPECT_EQ(s.screen().at(23, 60).ch, 219);
  EXPECT_EQ(s.screen().at(1, 61).ch, ' ');
}

TEST_F(TuneFormEditing, DrawsFrameLabelsAndFieldTexts) {
  // The arguments run octave, length, tempo, while the form shows octave, tempo, length; 16 is the
  // length here and 64 the tempo.
  p.tunes.tuneTable[1] = test::makeTune("MY TUNE", "CDEFG", 4, 16, 64);
  runUntilWaiting();
  EXPECT_EQ(s.textAt(2, 3, 6), "Title:");
  EXPECT_EQ(s.textAt(2, 9, 7), "MY TUNE");
  EXPECT_EQ(s.textAt(4, 3, 8), "Octave:4");
  // The blank belongs to the field and not to the label: the tempo field has three cells, columns
  // 21 to 23, and holds " 64".
  EXPECT_EQ(s.textAt(4, 15, 9), "Tempo: 64");
  EXPECT_EQ(s.textAt(4, 30, 9), "Length:16");
  EXPECT_EQ(s.textAt(6, 3, 9), "Keywords:");
  EXPECT_EQ(s.textAt(9, 14, 13), "   T U N E   ");
  EXPECT_EQ(s.screen().at(9, 9).ch, 14);
  EXPECT_EQ(s.screen().at(9, 31).ch, 14);
  EXPECT_EQ(s.textAt(11, 3, 5), "CDEFG");
  // Frame corners are full blocks; the music box is light shade.
  for (auto [r, c] : {std::pair{1, 1}, {1, 40}, {23, 1}, {23, 40}})
    EXPECT_EQ(s.screen().at(r, c).ch, 219) << r << "," << c;
  EXPECT_EQ(s.screen().at(1, 2).ch, 223);
  EXPECT_EQ(s.screen().at(23, 2).ch, 220);
  for (auto [r, c] : {std::pair{10, 2}, {10, 39}, {18, 2}, {18, 39}, {14, 2}, {14, 39}})
    EXPECT_EQ(s.screen().at(r, c).ch, 176) << r << "," << c;
  EXPECT_EQ(text(3), " 64");
  EXPECT_EQ(text(4), "16");
}

TEST_F(TuneFormEditing, ShortNumbersShowWithTheirLeadingBlank) {
  p.tunes.tuneTable[1] = test::makeTune("", "", 3, 8, 120);
  runUntilWaiting();
  EXPECT_EQ(text(2), "3");
  EXPECT_EQ(text(3), "120");
  // A one-digit length sits in the second of two cells. That is why entering the field at the
  // second cell lets a single typed digit replace it.
  EXPECT_EQ(text(4), " 8");
}

TEST_F(TuneFormEditing, TypingOvertypesAndMovesOn) {
  s.terminal.type("AB");
  runUntilWaiting();
  EXPECT_EQ(text(1).substr(0, 3), "AB ");
  EXPECT_EQ(s.textAt(2, 9, 3), "AB ");
  EXPECT_EQ(p.editor.fieldPosition, 3);
}

TEST_F(TuneFormEditing, SmallLettersAndCharactersAboveZAreIgnored) {
  // Each of these codes lies above 90, the code of Z. Had one been accepted, Q would not stand in
  // the first cell.
  s.terminal.type("a[_{\x7f");
  s.terminal.type("Q");
  runUntilWaiting();
  EXPECT_EQ(text(1).substr(0, 2), "Q ");
  EXPECT_EQ(p.editor.fieldPosition, 2);
}

TEST_F(TuneFormEditing, InsertInTheMiddlePushesTheRestOnAndDropsTheLast) {
  pressTab(s, 4);
  pressExtended(s, kIns);
  s.terminal.type("X");
  runUntilWaiting();
  // The field keeps its 28 cells: X enters at the front, everything moves on by one and the final
  // 2 falls out.
  EXPECT_EQ(text(5), "XABCDEFGHIJKLMNOPQRSTUVWXYZ1");
  EXPECT_EQ(s.textAt(6, 12, 28), "XABCDEFGHIJKLMNOPQRSTUVWXYZ1");
  EXPECT_EQ(p.editor.insertMode, 1);
  EXPECT_EQ(s.screen().cursorStartLine, 0);  // insert shape on a colour display
  EXPECT_EQ(s.screen().cursorEndLine, 7);
}

TEST_F(TuneFormEditing, InsertAtTheLastPositionOverwrites) {
  pressTab(s, 4);
  // Left from the first cell wraps to the last one, position 28, which saves 27 presses of Right.
  pressExtended(s, kLeft);
  pressExtended(s, kIns);
  s.terminal.type("X");
  runUntilWaiting();
  EXPECT_EQ(text(5), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1X");
  EXPECT_EQ(p.editor.fieldPosition, 1);  // moved on as Right, wrapping
}

TEST_F(TuneFormEditing, AMovementKeyEndsInsertMode) {
  pressTab(s, 4);
  pressExtended(s, kIns);
  // Right both ends insert mode and moves to position 2, so X replaces B. With insert mode still
  // on, the text would begin AXBCD.
  pressExtended(s, kRight);
  s.terminal.type("X");
  runUntilWaiting();
  EXPECT_EQ(text(5), "AXCDEFGHIJKLMNOPQRSTUVWXYZ12");
  EXPECT_EQ(p.editor.insertMode, 0);
  EXPECT_EQ(s.screen().cursorStartLine, 6);
  EXPECT_EQ(s.screen().cursorEndLine, 7);
}

TEST_F(TuneFormEditing, MonochromeCursorShapes) {
  // Must come after SetUp, which selects a colour display. The insert shape is then asked for
  // directly, without an Ins key in the script.
  p.screen.colorDisplay = 0;
  runUntilWaiting();
  EXPECT_EQ(s.screen().cursorStartLine, 12);
  EXPECT_EQ(s.screen().cursorEndLine, 13);
  EXPECT_EQ(insertCursor(p).startLine, 0);
  EXPECT_EQ(insertCursor(p).endLine, 13);
}

TEST_F(TuneFormEditing, DelRemovesAndPullsTheRestBack) {
  pressTab(s, 4);
  pressExtended(s, kRight);
  pressExtended(s, kDel);
  runUntilWaiting();
  // B at position 2 goes, the 26 characters after it move back one cell and a blank fills position
  // 28.
  EXPECT_EQ(text(5), "ACDEFGHIJKLMNOPQRSTUVWXYZ12 ");
  EXPECT_EQ(s.textAt(6, 12, 28), "ACDEFGHIJKLMNOPQRSTUVWXYZ12 ");
  EXPECT_EQ(p.editor.fieldPosition, 2);  // the cursor stays
}

TEST_F(TuneFormEditing, DelAtTheEndLeavesABlank) {
  pressTab(s, 4);
  pressExtended(s, kLeft);
  pressExtended(s, kDel);
  runUntilWaiting();
  EXPECT_EQ(text(5), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1 ");
  EXPECT_EQ(s.textAt(6, 39, 1), " ");
  EXPECT_EQ(p.editor.fieldPosition, 28);
}

TEST_F(TuneFormEditing, TabDiscardsTypedAheadKeys) {
  pressTab(s);
  // The 5 would be a valid octave, so an unchanged "3" shows that Tab dropped it. The count of
  // keys left shows it was taken out of the queue and is not still waiting.
  s.terminal.typeAhead("5");
  runUntilWaiting();
  EXPECT_EQ(text(2), "3");
  EXPECT_EQ(s.terminal.keysLeft(), 0u);
}

TEST_F(TuneFormEditing, EscClosesWithoutSaving) {
  // Set beforehand so that the 0 expected below proves the editor cleared it.
  p.editor.saveRequested = 1;
  s.terminal.type("NEW");
  s.terminal.pressEsc();
  openTuneEditor(p);
  EXPECT_EQ(p.editor.saveRequested, 0);
  EXPECT_EQ(p.tunes.tuneTable[1].title, "");  // the record is untouched
}

TEST(TrimmedFieldText, KeepsLeadingBlanksAndLeavesOneForAnEmptyField) {
  EXPECT_EQ(trimmedFieldText("  AB  "), "  AB");
  EXPECT_EQ(trimmedFieldText("    "), " ");
  EXPECT_EQ(trimmedFieldText("ABC"), "ABC");
}

}  // namespace
}  // namespace melodarium
