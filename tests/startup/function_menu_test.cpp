/*
 * Takes the function menu through its five choices with scripted keys, starting from a record
 * written to LORIMAN. Some tests enter at the program's start and reach the menu by Esc on the
 * title; others call the menu directly. ScriptExhausted means that the menu, or the screen a
 * choice led to, was waiting for another key, so the screen can be read at that point. The
 * editor's key table is tested here too.
 */
#include "startup/function_menu.h"

#include <gtest/gtest.h>

#include "startup/config_record.h"
#include "startup/program_run.h"
#include "startup/record_fixture.h"
#include "startup/screen_text.h"
#include "support/scenario.h"

namespace melodarium {
namespace {

using test::Scenario;
using test::screenRows;
using test::ScriptExhausted;

// Rows 1 to 17 as screenRows gives them; the lines fit 40 columns, so both screen widths share
// this text.
constexpr const char* kMenu = R"(You have requested the use of the tune
functions. Press the key corresponding
to the function you desire.

  1 - Update the tunes available.

  2 - Update the trivia questions
      available.

  3 - Reset the configuration; screen
      size, color, etc.

  4 - Play the game.

  5 - Exit to operating system.


)";

TEST(EditorKeyTable, TwoCharacterKeysThenOneCharacterKeysInCodeOrder) {
  EditorState editor;
  // Old contents must be replaced, not added to.
  editor.editorTwoByteKeys = "stale";
  buildEditorKeyTable(editor);
  // Seven keys of two bytes each. The length is given because the string would otherwise end at
  // its first zero byte.
  EXPECT_EQ(editor.editorTwoByteKeys, std::string("\0M\0K\0P\0H\0\x0F\0S\0R", 14));
  EXPECT_EQ(editor.editorOneByteKeys, "\t\r\x1b");
  // The position of a key in the strings gives its editing code.
  const std::pair<Key, int> codes[] = {{Key::special(extkey::kRight), 1},
                                       {Key::special(extkey::kUp), 4},
                                       {Key::special(extkey::kIns), 7},
                                       {Key::character(keycode::kTab), 8},
                                       {Key::character(keycode::kEsc), 10}};
  for (const auto& [key, code] : codes) {
    KeyText text = keyText(key);
    std::size_t p = text.size() == 2 ? editor.editorTwoByteKeys.find(text)
                                     : editor.editorOneByteKeys.find(text);
    // Up is found at offset 6, so (6 + 1) / 2 + 1 = 4. One-character keys go on after the seven
    // codes before them: Esc at offset 2 gives 3 + 7 = 10.
    int found = text.size() == 2 ? static_cast<int>(p + 1) / 2 + 1 : static_cast<int>(p + 1) + 7;
    EXPECT_EQ(found, code);
  }
}

class FunctionMenuTest : public ::testing::Test {
 protected:
  void putRecord(const test::RecordValues& values) {
    s.putFile("LORIMAN", test::recordBytes(values));
  }
  // Read from the file each time, so a test sees what was really saved.
  ConfigRecord record() { return ConfigRecord::fromBytes(s.fileBytes("LORIMAN")); }
  // From program entry: Esc during the title opens the menu.
  void enterByEsc() { s.terminal.pressEsc(3); }

  Scenario s;
};

TEST_F(FunctionMenuTest, EscOnTheTitleShowsTheMenuInTheRecordsSettings) {
  // Foreground, background and border all differ, so a mix-up between them would show.
  putRecord({.runCounter = 8,
             .screenWidth = 80,
             .foreground = 14,
             .background = 1,
             .border = 4,
             .drive = 'B'});
  enterByEsc();
  EXPECT_THROW(programEntry(*s.program), ScriptExhausted);
  EXPECT_EQ(screenRows(s, 1, 17), kMenu);
  EXPECT_EQ(s.screen().width, 80);
  EXPECT_EQ(s.screen().at(1, 1).fg, 14);
  EXPECT_EQ(s.screen().at(1, 1).bg, 1);
  // A cell outside the menu text: the background has to cover the whole 80-column screen.
  EXPECT_EQ(s.screen().at(20, 70).bg, 1);
  EXPECT_EQ(s.screen().border, 4);
  EXPECT_EQ(s.program->sets.dataDrivePrefix, "B:");
  EXPECT_EQ(s.program->editor.editorOneByteKeys, "\t\r\x1b");
  // The start of play has not run.
  EXPECT_EQ(record().field(ConfigRecord::kRunCounter), 8);
  EXPECT_EQ(s.program->margins.leftMargin, 0);
  EXPECT_EQ(s.program->sets.tuneSetOrder[1], 0);
}

TEST_F(FunctionMenuTest, AMenuFromA40ColumnRecordIs40Wide) {
  putRecord({.screenWidth = 40, .foreground = 7, .background = 2, .border = 2});
  // No title has run before this call, so the menu has to take its settings from the record file.
  EXPECT_THROW(runFunctionMenu(*s.program), ScriptExhausted);
  EXPECT_EQ(s.screen().width, 40);
  EXPECT_EQ(screenRows(s, 1, 17), kMenu);
}

TEST_F(FunctionMenuTest, RefusedKeysBeepAndRedrawTheMenuFromAFlush) {
  putRecord({});
  // 0 and 6 lie just outside the choices 1 to 5; the others are two extended keys and Esc, which
  // does not leave the menu.
  for (Key key : {Key::special(extkey::kRight), Key::special(extkey::kF1), Key::character('6'),
                  Key::character('0'), Key::character(keycode::kEsc)}) {
    SCOPED_TRACE(testing::Message() << int(key.code));
    // A new scenario for each key keeps the tone log down to the beep of that key.
    Scenario t;
    t.putFile("LORIMAN", s.fileBytes("LORIMAN"));
    t.terminal.press(key);
    // Typed ahead: a redraw flushes it; read as a choice, it would end the program.
    t.terminal.typeAhead("5");
    // ProgramEnd here would mean that the 5 typed ahead had been taken as a choice.
    EXPECT_THROW(runFunctionMenu(*t.program), ScriptExhausted);
    EXPECT_EQ(screenRows(t, 1, 17), kMenu);
    ASSERT_EQ(t.sound.toneLog().size(), 1u);
    EXPECT_EQ(t.sound.toneLog()[0].frequency, 800);
    EXPECT_NEAR(t.sound.toneLog()[0].durationTicks(), 4, 1e-6);
  }
}

TEST_F(FunctionMenuTest, ChoiceFiveEndsTheProgram) {
  putRecord({});
  s.terminal.type("5");
  EXPECT_THROW(runFunctionMenu(*s.program), ProgramEnd);
}

TEST_F(FunctionMenuTest, ChoiceFourRunsTheStartOfPlay) {
  putRecord({.runCounter = 41, .tuneSets = 2});
  s.terminal.type("4");
  EXPECT_THROW(runFunctionMenu(*s.program), ScriptExhausted);
  EXPECT_EQ(s.textAt(19, 22, 28), "Press any key to continue...");
  EXPECT_EQ(record().field(ConfigRecord::kRunCounter), 42);
  // The order is drawn at random, so only the sum is certain: sets 1 and 2 in either order give 3.
  EXPECT_EQ(s.program->sets.tuneSetOrder[1] + s.program->sets.tuneSetOrder[2], 3);
}

TEST_F(FunctionMenuTest, ChoiceThreeWith40ColumnsRedrawsTheMenu40Wide) {
  std::string old = test::recordBytes({.runCounter = 77, .screenWidth = 80, .tuneSets = 5});
  // Byte 64 belongs to no named field, so the reconfiguration has to leave it alone.
  old[64] = '!';
  s.putFile("LORIMAN", old);
  enterByEsc();
  // The first 3 picks the reconfiguration and the second the 40-column board; then come drive X,
  // combination 8 (14 on 1) and a key for the summary.
  s.terminal.type("33X8K");
  EXPECT_THROW(programEntry(*s.program), ScriptExhausted);
  EXPECT_EQ(s.screen().width, 40);
  EXPECT_EQ(screenRows(s, 1, 17), kMenu);
  EXPECT_EQ(s.screen().at(1, 1).fg, 14);
  EXPECT_EQ(s.screen().at(1, 1).bg, 1);
  ConfigRecord now = record();
  EXPECT_EQ(now.field(ConfigRecord::kScreenWidth), 40);
  EXPECT_EQ(now.field(ConfigRecord::kRunCounter), 77);
  EXPECT_EQ(now.field(ConfigRecord::kTuneSetCount), 0);  // the scan found no sets
  EXPECT_EQ(now.bytes()[64], '!');
}

TEST_F(FunctionMenuTest, AFailedSaveFromTheMenuIsReportedAndTheMenuComesBack) {
  putRecord({.runCounter = 3});
  std::string before = s.fileBytes("LORIMAN");
  s.files.failWrite(1, FileError::kPermissionDenied);
  // The last two keys leave the summary and the failure message. Unlike on a first run, the
  // program goes on and shows the menu again.
  s.terminal.type("31XKK");
  EXPECT_THROW(runFunctionMenu(*s.program), ScriptExhausted);
  EXPECT_EQ(screenRows(s, 1, 17), kMenu);
  EXPECT_EQ(s.fileBytes("LORIMAN"), before);
}

}  // namespace
}  // namespace melodarium
