/*
 * Covers what happens when Enter is pressed on the tune form: the range and character checks, the
 * timed test play and the question after it. Errors or the letter C lead back to editing, Esc
 * abandons the tune and another key saves it. Tests that end in a save or Esc call the editor
 * directly, while the others let the key script run out and look at what is left. Results are read
 * from message rows 19 to 22, the reversed music cells, the tone log and the stored record.
 */
#include "tunes/tune_checker.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"
#include "tunes/form_test_support.h"
#include "tunes/tune_form.h"

namespace melodarium {
namespace {

// Blanks are skipped even between digits, so "1 2" is 12. Fractions are rounded: 2.5 gives 3 and
// .6 gives 1. E and D both introduce an exponent, an exponent letter without digits is ignored,
// and 9E9 comes back as 1000000000.
TEST(ReadFieldNumber, IgnoresBlanksAndStopsAtTheFirstOtherCharacter) {
  struct Case {
    const char* field;
    long value;
  } cases[] = {
      {" 64", 64}, {"1 2", 12}, {"  ", 0}, {"120", 120}, {" 8", 8},           {"-5", -5},
      {"+7", 7},   {"2.5", 3},  {".6", 1}, {"1E2", 100}, {"1D1", 10},         {"2E", 2},
      {"12A", 12}, {"A12", 0},  {"-", 0},  {"1-2", 1},   {"9E9", 1000000000},
  };
  for (const Case& c : cases) EXPECT_EQ(readFieldNumber(c.field), c.value) << '"' << c.field << '"';
}

TEST(SecondsBetween, CountsOnAcrossMidnight) {
  EXPECT_EQ(secondsBetween(100, 105), 5);
  // 86399 is the last second of a day: one second to midnight and two after it make 3.
  EXPECT_EQ(secondsBetween(86399, 2), 3);
  EXPECT_EQ(secondsBetween(0, 0), 0);
}

TEST(TestPlayMusic, SetsModeArticulationOctaveLengthAndTempoFirst) {
  // MF asks for foreground play, so that the call lasts as long as the tune and can be timed; the
  // library test builds its string with MB instead.
  EXPECT_EQ(testPlayMusic(test::makeTune("T", "CDE", 2, 16, 90)), "MF MN O=2L=16T=90XCDE");
}

// The tune form on entry 1, 40 columns, white on blue.
class TuneChecker : public ::testing::Test {
 protected:
  void SetUp() override {
    test::setUpFormScreen(p, 40);
    p.editor.tuneIndex = 1;
  }
  void edit(TuneRecord tune) { p.tunes.tuneTable[1] = std::move(tune); }
  void runUntilWaiting() { EXPECT_THROW(openTuneEditor(p), test::ScriptExhausted); }
  const TuneRecord& tune() { return p.tunes.tuneTable[1]; }
  // The form is drawn in 7 on 1, so a marked cell is one with the two colours exchanged.
  bool reversed(int row, int column) {
    const Cell& cell = s.screen().at(row, column);
    return cell.fg == 1 && cell.bg == 7;
  }
  // The Tabs count from the field the cursor is in, not from field 1. The text overtypes from the
  // entry cell, and cells it does not reach keep their old content.
  void replaceField(int tabs, std::string_view text) {
    for (int i = 0; i < tabs; ++i) s.terminal.press(Key::character(keycode::kTab));
    s.terminal.type(text);
  }

  test::Scenario s;
  Program& p = *s.program;
};

TEST_F(TuneChecker, ThreeMessagesLeaveNoRoomForTheMusicMessage) {
  // Octave, length and tempo are all out of range and fill rows 20 to 22. The X is still marked at
  // column 4, although no row is left to say so.
  edit(test::makeTune("BAD", "CXD", 7, 99, 300));
  s.terminal.pressEnter();
  runUntilWaiting();
  EXPECT_EQ(s.textAt(19, 3, 35), "Tune is being checked, please wait.");
  EXPECT_EQ(s.textAt(20, 3, 27), "Octave must be from 0 to 6.");
  EXPECT_EQ(s.textAt(21, 3, 29), "Tempo must be from 32 to 255.");
  EXPECT_EQ(s.textAt(22, 3, 28), "Length must be from 1 to 64.");
  EXPECT_EQ(s.dump().find("Errors marked in tune."), std::string::npos);
  EXPECT_TRUE(reversed(11, 4));
  EXPECT_FALSE(reversed(11, 3));
  EXPECT_FALSE(reversed(11, 5));
  EXPECT_EQ(s.sound.toneLog().size(), 3u);  // a beep for each message
  // Back at field 1 for editing; nothing stored but the texts.
  EXPECT_EQ(p.editor.currentField, 1);
  EXPECT_EQ(tune().octave, 7);
  EXPECT_EQ(tune().music, "CXD");
}

TEST_F(TuneChecker, MarksEveryCharacterThatIsNoMusicCharacter) {
  // Music field row 11 from column 3; the second row starts at character 37.
  const std::string music = "CX=<>V,D" + std::string(28, 'C') + "E;";
  edit(test::makeTune("MARKS", music));
  s.terminal.pressEnter();
  runUntilWaiting();
  EXPECT_EQ(s.textAt(20, 3, 22), "Errors marked in tune.");
  EXPECT_FALSE(reversed(11, 3));
  for (int column = 4; column <= 9; ++column) EXPECT_TRUE(reversed(11, column)) << column;
  EXPECT_FALSE(reversed(11, 10));
  EXPECT_FALSE(reversed(12, 3));
  EXPECT_TRUE(reversed(12, 4));
  EXPECT_EQ(s.textAt(11, 4, 6), "X=<>V,");
  // Seven characters are marked, but they share one message and so one beep.
  EXPECT_EQ(s.sound.toneLog().size(), 1u);
}

TEST_F(TuneChecker, TempoWithALeadingBlankPasses) {
  edit(test::makeTune("T", "C", 3, 8, 64));
  s.terminal.pressEnter();
  runUntilWaiting();
  EXPECT_EQ(s.textAt(20, 3, 14), "Tune plays for");
  EXPECT_EQ(tune().tempo, 64);
}

TEST_F(TuneChecker, TempoWithABlankInsideFails) {
  edit(test::makeTune("T", "C"));
  // By the number rule tested above this reads as 12, which is below 32.
  replaceField(2, "1 2");
  s.terminal.pressEnter();
  runUntilWaiting();
  EXPECT_EQ(s.textAt(20, 3, 29), "Tempo must be from 32 to 255.");
}

TEST_F(TuneChecker, TwoBlanksInTheLengthFieldFail) {
  edit(test::makeTune("T", "C"));
  replaceField(3, " ");  // entered at the second character: " 8" becomes "  "
  s.terminal.pressEnter();
  runUntilWaiting();
  EXPECT_EQ(s.textAt(20, 3, 28), "Length must be from 1 to 64.");
}

TEST_F(TuneChecker, AllBlankFieldsSaveASingleBlankAfterASilentPlay) {
  edit(test::makeTune("", ""));
  s.terminal.pressEnter();
  // Any key but C and Esc answers the question with a save; S has no meaning of its own.
  s.terminal.type("S");
  openTuneEditor(p);
  EXPECT_EQ(p.editor.saveRequested, 1);
  EXPECT_EQ(tune().music, " ");
  EXPECT_EQ(tune().title, " ");
  EXPECT_EQ(tune().keywords1, " ");
  EXPECT_EQ(s.textAt(20, 3, 25), "Tune plays for 0 seconds.");
  EXPECT_EQ(s.textAt(21, 3, 32), "Press C to make further changes,");
  EXPECT_EQ(s.textAt(22, 3, 25), "or any other key to save.");
  // The text asking the user to wait is blanked once the play is over, while the result and the
  // question stay on rows 20 to 22.
  EXPECT_EQ(s.textAt(19, 3, 36), std::string(36, ' '));
  EXPECT_TRUE(s.sound.toneLog().empty());
}

TEST_F(TuneChecker, StoresTheNumbersAndTrimmedTextsOfAPassingTune) {
  edit(test::makeTune("", ""));
  s.terminal.type("  OLD TUNE  ");
  // Each call moves on one field: octave, tempo, length, first keywords. The last call uses two
  // Tabs to pass over the second keywords and reach the music. The tempo is typed with its blank
  // so that all three cells of "120" are replaced.
  replaceField(1, "5");
  replaceField(1, " 90");
  replaceField(1, "4");  // the length field is entered at its second character
  replaceField(1, "OLD");
  replaceField(2, "CDE  ");
  s.terminal.pressEnter();
  s.terminal.type("c");  // a small c is any other key: save
  openTuneEditor(p);
  EXPECT_EQ(p.editor.saveRequested, 1);
  EXPECT_EQ(tune().title, "  OLD TUNE");
  EXPECT_EQ(tune().octave, 5);
  EXPECT_EQ(tune().tempo, 90);
  EXPECT_EQ(tune().noteLength, 4);
  EXPECT_EQ(tune().keywords1, "OLD");
  EXPECT_EQ(tune().keywords2, " ");
  EXPECT_EQ(tune().music, "CDE");
}

TEST_F(TuneChecker, ReportsTheWholeSecondsOfAForegroundPlay) {
  // Eight quarter notes at 120: the last entry starts just before 4 seconds.
  edit(test::makeTune("SCALE", "L4CDEFGABC"));
  s.terminal.pressEnter();
  runUntilWaiting();
  EXPECT_EQ(s.textAt(20, 3, 25), "Tune plays for 3 seconds.");
  EXPECT_EQ(s.sound.toneLog().size(), 8u);
}

TEST_F(TuneChecker, MusicThatSwitchesToBackgroundReturnsEarly) {
  // The MB in the music comes after the MF put in front of it and overrides it, so the play call
  // returns before the notes have sounded.
  edit(test::makeTune("SCALE", "MBL4CDEFGABC"));
  s.terminal.pressEnter();
  runUntilWaiting();
  EXPECT_EQ(s.textAt(20, 3, 25), "Tune plays for 0 seconds.");
}

// Allowed characters that break the rules of the music language.
class FailedPlay : public TuneChecker, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedPlay, IsReportedAndEditingGoesOn) {
  edit(test::makeTune("BAD", GetParam()));
  s.terminal.pressEnter();
  runUntilWaiting();
  EXPECT_EQ(s.textAt(20, 3, 36), "An error occurred during the testing");
  EXPECT_EQ(s.textAt(21, 3, 28), "of the tune. Please correct.");
  EXPECT_EQ(p.editor.currentField, 1);
  EXPECT_EQ(p.editor.saveRequested, 0);
}

// These pass the character check and fail only in the play itself. O7, L65 and T300 each exceed a
// limit that the form also sets for its own fields: 6, 64 and 255.
INSTANTIATE_TEST_SUITE_P(TuneChecker, FailedPlay,
                         ::testing::Values("S", "O7C", "L65C", "C-", "M", "T300C"));

TEST_F(TuneChecker, EscAtTheQuestionAbandonsAndCGoesBackToEditing) {
  edit(test::makeTune("T", "C"));
  s.terminal.pressEnter();
  s.terminal.pressEsc();
  openTuneEditor(p);
  EXPECT_EQ(p.editor.saveRequested, 0);

  // "C", a change, and Enter again: the checker starts afresh.
  s.terminal.pressEnter();
  // C returns to field 1, so the X replaces the T of the title; Y then saves the second check.
  s.terminal.type("C");
  s.terminal.type("X");
  s.terminal.pressEnter();
  s.terminal.type("Y");
  openTuneEditor(p);
  EXPECT_EQ(p.editor.saveRequested, 1);
  EXPECT_EQ(tune().title, "X");
}

TEST_F(TuneChecker, AfterErrorsTheNextEnterChecksAgain) {
  edit(test::makeTune("T", "C", 9));
  s.terminal.pressEnter();
  // After the failed check the cursor is back in field 1, so one Tab reaches the octave and 4
  // replaces the 9.
  replaceField(1, "4");
  s.terminal.pressEnter();
  s.terminal.type("Y");
  openTuneEditor(p);
  EXPECT_EQ(p.editor.saveRequested, 1);
  EXPECT_EQ(tune().octave, 4);
  EXPECT_EQ(s.textAt(20, 3, 14), "Tune plays for");
}

}  // namespace
}  // namespace melodarium
