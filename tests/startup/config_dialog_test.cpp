/*
 * Drives the configuration dialog and the data-disk scan with scripted keys and in-test files. The
 * keys are queued before the run starts; the run then returns, throws ProgramRestart or
 * ProgramEnd, or throws ScriptExhausted once it waits for a key and none is left. That last
 * exception is how a test stops on a chosen screen to look at its text, colours, cursor and tones.
 * The saved result is checked through the bytes of LORIMAN.
 */
#include "startup/config_dialog.h"

#include <gtest/gtest.h>

#include "startup/config_record.h"
#include "startup/data_disk_scan.h"
#include "startup/program_run.h"
#include "startup/record_fixture.h"
#include "startup/screen_text.h"
#include "support/scenario.h"

namespace melodarium {
namespace {

using test::RecordValues;
using test::Scenario;
using test::screenRows;
using test::ScriptExhausted;
using test::setWithCount;

// Twelve screen rows. The last row holds 13 characters, so the cursor waits in column 14 after it
// is written.
constexpr const char* kScreenTypeQuestion = R"(Select one of the following screen
options.

1 - Monochrome monitor (80 columns)

2 - Color graphics board (80 columns)

3 - Color graphics board (40 columns)


Press number corresponding to your
system setup.
)";

class ConfigDialogTest : public ::testing::Test {
 protected:
  // Runs the dialog as the first run does, on a cleared screen.
  bool runDialog() {
    s.console.clearScreen();
    return runConfigDialog(*s.program, "Press any key to end the program.");
  }
  // Decodes the file anew at each call, so it shows what was saved and not what the program holds
  // in memory.
  ConfigRecord record() { return ConfigRecord::fromBytes(s.fileBytes("LORIMAN")); }

  Scenario s;
};

TEST_F(ConfigDialogTest, FirstRunWritesTheRecordThenRestartsAndTheFirstStartOfPlayCountsOne) {
  // With no record file the program goes to the dialog: 1 picks the monochrome monitor, X the
  // programs' drive, and K is the key that leaves the summary.
  s.terminal.type("1XK");
  EXPECT_THROW(programEntry(s.fresh()), ProgramRestart);
  // Monochrome skips the colour question and stores 7 on 0. Both set counts stay at the fixture's
  // 0, as there are no set files.
  std::string expected = test::recordBytes({.runCounter = 0,
                                            .screenWidth = 80,
                                            .colorDisplay = 0,
                                            .foreground = 7,
                                            .background = 0,
                                            .border = 0,
                                            .drive = 'X'});
  EXPECT_EQ(s.fileBytes("LORIMAN"), expected);

  // The restarted run: the title, then (with no key) the start of play and the notice.
  EXPECT_THROW(programEntry(s.fresh()), ScriptExhausted);
  EXPECT_EQ(record().field(ConfigRecord::kRunCounter), 1);
  // The run counter fills the first two bytes; everything after them must be as the dialog saved
  // it.
  EXPECT_EQ(std::string(record().view()).substr(2), expected.substr(2));
  EXPECT_EQ(s.textAt(19, 22, 28), "Press any key to continue...");
}

TEST_F(ConfigDialogTest, RunProgramRestartsInProcessWithFreshState) {
  s.terminal.type("1XK");
  // runProgram handles the restart itself, so the one call passes through the dialog, the title
  // and the start of play, where programEntry needed two.
  EXPECT_THROW(runProgram(s.services()), ScriptExhausted);  // waiting on the notice screen
  EXPECT_EQ(record().field(ConfigRecord::kRunCounter), 1);
  EXPECT_TRUE(record().markerValid());
}

TEST_F(ConfigDialogTest, TheRunCounterStaysZeroUntilTheFirstStartOfPlay) {
  s.terminal.type("1XK");
  EXPECT_THROW(programEntry(s.fresh()), ProgramRestart);
  // Esc on the title leads to the function menu instead of the start of play, and only the latter
  // adds to the counter.
  s.terminal.pressEsc(2);
  EXPECT_THROW(programEntry(s.fresh()), ScriptExhausted);  // at the function menu
  EXPECT_EQ(s.textAt(13, 1, 20), "  4 - Play the game.");
  EXPECT_EQ(record().field(ConfigRecord::kRunCounter), 0);
}

TEST_F(ConfigDialogTest, TheScreenTypeQuestionIsWrittenAgainWhereTheCursorStands) {
  s.terminal.type("Q");
  EXPECT_THROW(runDialog(), ScriptExhausted);
  std::string again = kScreenTypeQuestion;
  // The cursor stood at the end of row 12, so the second copy begins there: row 12 reads "system
  // setup.Select one of the following screen", and the other 11 lines fill rows 13 to 23.
  EXPECT_EQ(screenRows(s, 1, 23), std::string(kScreenTypeQuestion).substr(0, again.size() - 1) +
                                      "Select one of the following screen\n" +
                                      again.substr(again.find('\n') + 1));
  EXPECT_EQ(s.console.cursorRow(), 23);
  EXPECT_EQ(s.console.cursorColumn(), 14);
  // A refused key makes no sound at this question, unlike at the drive question.
  EXPECT_TRUE(s.sound.toneLog().empty());
}

TEST_F(ConfigDialogTest, MonochromeAsksForTheDriveAndRefusesOtherKeysSilentlyOnScreen) {
  // The 1 answers the first question; the other three keys go to the drive question, which takes a
  // capital X but not a small one, and has no drive E.
  s.terminal.type("1");
  s.terminal.press(Key::special(extkey::kDown));
  s.terminal.type("xE");
  EXPECT_THROW(runDialog(), ScriptExhausted);
  EXPECT_EQ(screenRows(s, 1, 7), R"(

Press the key indicating the drive
containing the data files. Use X if
the data resides with the programs.
That is the normal setup.

)");
  // The refused keys have neither printed anything nor moved the cursor from the row below the
  // text.
  EXPECT_EQ(s.console.cursorRow(), 7);
  EXPECT_EQ(s.console.cursorColumn(), 1);
  EXPECT_TRUE(s.screen().cursorVisible);
  EXPECT_FALSE(s.screen().colorSignal);
  // Capitals are required here, so Caps Lock has to be on while the question waits.
  EXPECT_TRUE(s.terminal.capsLock());
  ASSERT_EQ(s.sound.toneLog().size(), 3u);  // the arrow, "x" and "E"
  for (const ScheduledTone& tone : s.sound.toneLog()) EXPECT_EQ(tone.frequency, 800);
}

TEST_F(ConfigDialogTest, SummaryOfAMonochromeSetupOnTheProgramsDrive) {
  s.putFile("SET001", setWithCount(3));
  s.putFile("SET002", setWithCount(10));
  // A count of 0 is still a valid count line, so this file adds one trivia set.
  s.putFile("TRIV001", setWithCount(0));
  s.terminal.type("1X");
  // No key is left for the summary, so the run stops there, before anything is saved.
  EXPECT_THROW(runDialog(), ScriptExhausted);
  EXPECT_EQ(screenRows(s, 1, 18), R"(
Data disk will be checked for tunes
and trivia questions.


There are 2 sets of tunes, and 1
sets of trivia questions.

This data will reside on the default
operating system drive.

You are using a monochrome monitor.
The screen will display 80 characters
per line.


Press any key to continue.

)");
  // screenRows drops trailing blanks, so the blank after the second number needs a check of its
  // own.
  EXPECT_EQ(s.textAt(6, 1, 33), "There are 2 sets of tunes, and 1 ");
  const Cell& cell = s.screen().at(6, 1);
  EXPECT_EQ(cell.fg, 7);
  EXPECT_EQ(cell.bg, 0);
}

TEST_F(ConfigDialogTest, SummaryOfA40ColumnColourSetupOnDriveB) {
  s.putFile("B:SET001", setWithCount(1));
  // 3 is the 40-column colour board, B the drive, and 5 the colour combination 7 on 2.
  s.terminal.type("3B5");
  EXPECT_THROW(runDialog(), ScriptExhausted);
  EXPECT_EQ(s.screen().width, 40);
  EXPECT_EQ(screenRows(s, 6, 14), R"(There are 1 sets of tunes, and 0
sets of trivia questions.

This data will reside on disk
drive B.

You are using a color monitor.
The screen will display 40 characters
per line.
)");
  EXPECT_EQ(s.screen().at(6, 1).fg, 7);
  EXPECT_EQ(s.screen().at(6, 1).bg, 2);
  // The border takes the background colour of the combination.
  EXPECT_EQ(s.screen().border, 2);
  // The prefix is already set in the program's state while the summary waits for its key.
  EXPECT_EQ(s.program->sets.dataDrivePrefix, "B:");
}

TEST_F(ConfigDialogTest, TheColourScreenInItsColours) {
  s.terminal.type("2X");
  EXPECT_THROW(runDialog(), ScriptExhausted);
  EXPECT_EQ(screenRows(s, 1, 23), R"(SELECT BEST COMBINATION OF COLORS
##            Main Text
 1    TEXT WILL BE IN THESE COLORS

 2    TEXT WILL BE IN THESE COLORS

 3    TEXT WILL BE IN THESE COLORS

 4    TEXT WILL BE IN THESE COLORS

 5    TEXT WILL BE IN THESE COLORS

 6    TEXT WILL BE IN THESE COLORS

 7    TEXT WILL BE IN THESE COLORS

 8    TEXT WILL BE IN THESE COLORS

 9    TEXT WILL BE IN THESE COLORS


Press number of best combination

)");
  // Read without trimming, to show that the heading is padded with blanks to column 40.
  EXPECT_EQ(s.textAt(2, 1, 40), "##            Main Text                 ");
  EXPECT_EQ(s.screen().border, 7);
  // Entry i - 1 belongs to combination i: the ninth is 10 on 4.
  const int foregrounds[] = {7, 0, 1, 1, 7, 2, 14, 14, 10};
  const int backgrounds[] = {0, 14, 4, 6, 2, 1, 4, 1, 4};
  for (int i = 1; i <= 9; ++i) {
    // Combinations stand on every second row, from row 3 for the first to row 19 for the ninth.
    int row = 1 + 2 * i;
    SCOPED_TRACE(testing::Message() << "combination " << i);
    // The number in columns 1 to 3 keeps 0 on 7, whatever the combination shows.
    for (int column : {1, 2, 3}) {
      EXPECT_EQ(s.screen().at(row, column).fg, 0);
      EXPECT_EQ(s.screen().at(row, column).bg, 7);
    }
    // Blanks on both sides of the sample carry its background too. Their foreground is not
    // checked, since a blank does not show it.
    for (int column : {4, 6, 35, 37}) EXPECT_EQ(s.screen().at(row, column).bg, backgrounds[i - 1]);
    // The 28 characters of the sample run from column 7 to column 34, so these are its first and
    // last cells.
    for (int column : {7, 34}) {
      EXPECT_EQ(s.screen().at(row, column).fg, foregrounds[i - 1]);
      EXPECT_EQ(s.screen().at(row, column).bg, backgrounds[i - 1]);
    }
  }
  // The prompt below the samples is back in 7 on 0.
  EXPECT_EQ(s.screen().at(22, 1).fg, 7);
  EXPECT_EQ(s.screen().at(22, 1).bg, 0);
  EXPECT_EQ(s.console.cursorRow(), 23);
}

TEST_F(ConfigDialogTest, ZeroAndLettersRedrawTheColourScreenAndNineIsLightGreenOnRed) {
  // Combinations run from 1 to 9, so both 0 and A are refused, and the run stops on the redrawn
  // screen.
  s.terminal.type("2X0A");
  EXPECT_THROW(runDialog(), ScriptExhausted);
  EXPECT_EQ(s.textAt(1, 1, 33), "SELECT BEST COMBINATION OF COLORS");
  EXPECT_EQ(s.textAt(22, 1, 32), "Press number of best combination");
  EXPECT_EQ(s.console.cursorRow(), 23);
  EXPECT_EQ(s.console.cursorColumn(), 1);

  // The run on s was cut off inside the dialog, so the full set of answers needs a new scenario.
  Scenario t;
  t.terminal.type("2X0A9K");
  t.console.clearScreen();
  EXPECT_TRUE(runConfigDialog(*t.program, ""));
  ConfigRecord saved = ConfigRecord::fromBytes(t.fileBytes("LORIMAN"));
  // Combination 9 is 10 on 4, and the border follows the background.
  EXPECT_EQ(saved.field(ConfigRecord::kForegroundColor), 10);
  EXPECT_EQ(saved.field(ConfigRecord::kBackgroundColor), 4);
  EXPECT_EQ(saved.field(ConfigRecord::kBorderColor), 4);
  EXPECT_EQ(saved.field(ConfigRecord::kColorDisplay), 1);
  EXPECT_EQ(saved.field(ConfigRecord::kScreenWidth), 80);
  // The chosen colours are in force on the console when the dialog returns, not just in the file.
  EXPECT_EQ(t.console.foreground(), 10);
  EXPECT_EQ(t.console.background(), 4);
  EXPECT_EQ(t.screen().border, 4);
}

TEST_F(ConfigDialogTest, ReconfigurationKeepsTheRunCounterAndTheUnnamedBytes) {
  std::string old = test::recordBytes({.runCounter = 1234, .tuneSets = 40, .triviaSets = 7});
  // 7 and 256 share no factor, so bytes 30 to 127 get 98 different values, none of them 0. A byte
  // that was cleared, moved or overwritten from elsewhere shows up.
  for (int i = 30; i < 128; ++i) old[static_cast<std::size_t>(i)] = static_cast<char>(i * 7);
  s.putFile("LORIMAN", old);
  // One tune set and two trivia sets on drive D must replace the old counts 40 and 7.
  s.putFile("D:SET001", setWithCount(2));
  s.putFile("D:TRIV001", setWithCount(2));
  s.putFile("D:TRIV002", setWithCount(15));
  // 7 is the combination 14 on 4.
  s.terminal.type("2D7K");
  EXPECT_TRUE(runConfigDialog(*s.program, ""));

  std::string now = s.fileBytes("LORIMAN");
  ASSERT_EQ(now.size(), 128u);
  // The named fields and the marker end at byte 29; the rest of the old record must survive the
  // save.
  EXPECT_EQ(now.substr(30), old.substr(30));
  EXPECT_EQ(now, test::recordBytes({.runCounter = 1234,
                                    .screenWidth = 80,
                                    .colorDisplay = 1,
                                    .foreground = 14,
                                    .background = 4,
                                    .border = 4,
                                    .drive = 'D',
                                    .tuneSets = 1,
                                    .triviaSets = 2})
                         .substr(0, 30) +
                     old.substr(30));
}

TEST_F(ConfigDialogTest, AFailedSaveIsReportedAndTheFirstRunEnds) {
  // The first write from here on fails, which is the save that follows the key on the summary.
  s.files.failWrite(1, FileError::kDiskFull);
  s.terminal.type("1XK");
  EXPECT_THROW(runDialog(), ScriptExhausted);
  // The last line is the text runDialog passed in: the caller says what the key will do after a
  // failed save.
  EXPECT_EQ(screenRows(s, 17, 22), R"(Press any key to continue.

The configuration could not be saved
(disk full).
Press any key to end the program.

)");

  Scenario t;
  t.files.failWrite(1, FileError::kPermissionDenied);
  // The second K answers the failure message. The program then ends instead of restarting, as a
  // restart would find no record and ask everything again.
  t.terminal.type("1XKK");
  EXPECT_THROW(programEntry(*t.program), ProgramEnd);
  EXPECT_EQ(t.fileBytes("LORIMAN"), "");
}

// ---- the data-disk scan ------------------------------------------------------

TEST(DataDiskScan, SetsCountFromOneWithoutGaps) {
  // The sets on a disk and the numbers that the two scans must return for them.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    int tuneSets, triviaSets;
  };
  // A scan goes up from 001 and stops at the first file that is missing or has no count from 0 to
  // 15 on its first line. SET003 is therefore not reached when SET002 is missing, and tunes and
  // trivia stop independently. In the comma case "4,9" reads as 4, and the byte 0x1A ends a number
  // as a line end does.
  const Case cases[] = {
      {"no files", {}, 0, 0},
      {"SET002 missing", {{"SET001", setWithCount(1)}, {"SET003", setWithCount(1)}}, 1, 0},
      {"count 16 ends the tunes, trivia go on",
       {{"SET001", setWithCount(16)}, {"TRIV001", setWithCount(5)}, {"TRIV002", setWithCount(0)}},
       0,
       2},
      {"an empty file ends the count",
       {{"SET001", setWithCount(15)}, {"SET002", ""}, {"SET003", setWithCount(1)}},
       1,
       0},
      {"a negative count ends it", {{"SET001", setWithCount(2)}, {"SET002", " -1 \r\n"}}, 1, 0},
      {"blanks only", {{"SET001", "   \r\n"}}, 0, 0},
      {"an empty first line", {{"SET001", "\r\n 3 \r\n"}}, 0, 0},
      {"not a number", {{"SET001", "ABC\r\n"}}, 0, 0},
      {"the number ends at a comma, a blank or the line end",
       {{"SET001", "  4,9\r\n"}, {"SET002", "7 X\r\n"}, {"SET003", "12"}, {"SET004", "3\x1a"}},
       4,
       0},
      {"a folder named like a set", {{"SET001", setWithCount(1)}, {"SET002/x", "1"}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    for (const auto& [name, bytes] : c.files) s.putFile(name, bytes);
    EXPECT_EQ(countDataSets(s.files, "", "SET"), c.tuneSets);
    EXPECT_EQ(countDataSets(s.files, "", "TRIV"), c.triviaSets);
  }
}

TEST(DataDiskScan, DrivesAreSubfoldersAndReadFailuresEndTheCount) {
  Scenario s;
  s.putFile("C:SET001", setWithCount(1));
  s.putFile("C:SET002", setWithCount(1));
  EXPECT_EQ(countDataSets(s.files, "C:", "SET"), 2);
  // The sets lie under drive C, so a scan without a prefix must not see them.
  EXPECT_EQ(countDataSets(s.files, "", "SET"), 0);
  EXPECT_EQ(countDataSets(s.files, "A:", "SET"), 0);  // no folder A: a drive with no sets
  // The second read from here fails: SET001 still counts, and SET002 ends the scan like a missing
  // file.
  s.files.failRead(2, FileError::kIoError);
  EXPECT_EQ(countDataSets(s.files, "C:", "SET"), 1);
  // The number is filled up to three digits with zeros.
  EXPECT_EQ(setFileName("B:", "TRIV", 7), "B:TRIV007");
  EXPECT_EQ(setFileName("", "SET", 999), "SET999");
}

TEST(DataDiskScan, AllNineHundredNinetyNineSetsCount) {
  Scenario s;
  // One set more than three digits can number, to show that the scan stops at 999 by itself.
  for (int k = 1; k <= 1000; ++k) s.putFile(setFileName("", "SET", k), setWithCount(1));
  EXPECT_EQ(countDataSets(s.files, "", "SET"), 999);
}

}  // namespace
}  // namespace melodarium
