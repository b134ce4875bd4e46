/*
 * Drives runTriviaMaintenance with a scripted terminal and checks the screen, the set files and
 * the saved count of sets. A test puts a config record and set files in place, queues keys, then
 * calls run(), which must return, or runUntilWaiting(), which needs the script to run dry so that
 * the screen left waiting for a key can be read. A stopped run is not resumed: the next call
 * starts from the beginning, so a test that goes on queues its way in again. Two parameterized
 * fixtures near the end cover Add when a set file exists beyond the counted sets.
 */
#include "trivia/trivia_maintenance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/config_record.h"
#include "support/scenario.h"
#include "tunes/form_test_support.h"

namespace melodarium {
namespace {

using test::numberedQuestions;
using test::Question;
using test::triviaSetBytes;

class TriviaMaintenance : public ::testing::Test {
 protected:
  // Needed before the first run, as the number of sets decides whether the menu or the no-sets
  // message comes up. The default width of 40 gives the screen positions most tests expect; 80
  // shifts them right by 20.
  void config(int triviaSets, int width = 40) { test::putConfig(s, width, 0, triviaSets); }
  void keys(std::string_view text) { s.terminal.type(text); }
  void enter() { s.terminal.pressEnter(); }
  void run() { runTriviaMaintenance(p); }
  // Running out of keys is the expected end here; a run that returns by itself fails the test.
  void runUntilWaiting() { EXPECT_THROW(run(), test::ScriptExhausted); }
  int setCount() { return test::configField(s, ConfigRecord::kTriviaSetCount); }
  // Compares just as many cells as text has: blanks at the end of text are checked too, while
  // whatever stands after it is not.
  void expectAt(int row, int column, std::string_view text) {
    EXPECT_EQ(s.textAt(row, column, text.size()), text)
        << "at row " << row << ", column " << column;
  }

  test::Scenario s;
  // Bound once when the fixture is built, so s must stay declared before it. After s.fresh() the
  // tests take the program from s again instead of using p.
  Program& p = *s.program;
};

// Ten questions fill a set, so the tenth still goes into TRIV001 and the count stays at 1. Tab
// moves from the question to the answer, and Enter saves the form.
TEST_F(TriviaMaintenance, AddingToASetOfNineMakesItTen) {
  config(1);
  s.putFile("TRIV001", triviaSetBytes(numberedQuestions(9)));
  keys("1");
  keys("WHO?");
  s.terminal.press(Key::character(keycode::kTab));
  keys("ME");
  enter();
  keys("4");
  run();
  std::vector<Question> expected = numberedQuestions(9);
  expected.push_back({"WHO?", "ME"});
  EXPECT_EQ(s.fileBytes("TRIV001"), triviaSetBytes(expected));
  EXPECT_EQ(setCount(), 1);
}

TEST_F(TriviaMaintenance, AddingToASetOfTenStartsTheNextSetAndRaisesTheCount) {
  config(1);
  const std::string ten = triviaSetBytes(numberedQuestions(10));
  s.putFile("TRIV001", ten);
  keys("1");
  keys("NEW");
  enter();
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("TRIV001"), ten);
  // The answer was left untouched in the form and is stored as a single blank, not as an empty
  // line.
  EXPECT_EQ(s.fileBytes("TRIV002"), triviaSetBytes({{"NEW", " "}}));
  EXPECT_EQ(setCount(), 2);
}

// The set file and the higher count are both written after the form is saved, so Esc must leave
// neither behind.
TEST_F(TriviaMaintenance, AbandoningTheFirstQuestionOfANewSetLeavesTheCount) {
  config(1);
  s.putFile("TRIV001", triviaSetBytes(numberedQuestions(10)));
  keys("1");
  keys("NEW");
  s.terminal.pressEsc();
  keys("4");
  run();
  EXPECT_FALSE(std::filesystem::exists(s.files.resolve("TRIV002")));
  EXPECT_EQ(setCount(), 1);
}

TEST_F(TriviaMaintenance, WithNoSetsTheFirstQuestionWritesSetOneAndReturns) {
  config(0);
  runUntilWaiting();
  expectAt(1, 1, "No questions exist on disk. You may add");
  expectAt(2, 1, "only. Hit any key to do so.");

  // The first run stopped at the message, so this key answers it in a second run, and the form
  // follows directly.
  keys("X");
  keys("FIRST");
  enter();
  run();  // back to the function menu at once: no maintenance menu, no key left over
  EXPECT_EQ(s.fileBytes("TRIV001"), triviaSetBytes({{"FIRST", " "}}));
  EXPECT_EQ(setCount(), 1);
  // The count is kept twice, in the config record and in the running program, and both have to
  // rise together.
  EXPECT_EQ(p.sets.triviaSetCount, 1);
}

TEST_F(TriviaMaintenance, EscOnTheNoSetsScreenWritesNothing) {
  config(0);
  // Kept as whole bytes so that a change to any field of the record shows, not just one to the set
  // count.
  const std::string record = s.fileBytes("LORIMAN");
  s.terminal.pressEsc();
  run();
  EXPECT_EQ(s.files.writeCount(), 0);
  EXPECT_EQ(s.fileBytes("LORIMAN"), record);
}

TEST_F(TriviaMaintenance, DeletingQuestionTwoOfThreeMovesTheThirdUp) {
  config(1);
  s.putFile("TRIV001", triviaSetBytes(numberedQuestions(3)));
  keys("2");
  keys("1");
  enter();
  runUntilWaiting();
  expectAt(1, 3, "D E L E T E   A   Q U E S T I O N");
  expectAt(3, 1, "Following questions are in set 1        ");  // wraps at 40 columns
  // A list row is three cells of number and 34 of text: "QUESTION 1" has 10 characters, so 24
  // blanks follow. Each question takes one row, which puts question 3 on row 7.
  EXPECT_EQ(s.textAt(5, 1, 37), " 1 QUESTION 1" + std::string(24, ' '));
  expectAt(7, 1, " 3 QUESTION 3");
  expectAt(9, 1, "Enter the question number (0-none)? ");

  keys("2");
  keys("1");
  enter();
  keys("2");
  enter();
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("TRIV001"),
            triviaSetBytes({{"QUESTION 1", "ANSWER 1"}, {"QUESTION 3", "ANSWER 3"}}));
}

// Deleting the last question leaves a file with count zero, and the set stays counted. Delete and
// Change have nothing to offer in it, but Add must fill it instead of starting TRIV002.
TEST_F(TriviaMaintenance, AnEmptiedSetIsRefusedByDeleteAndChangeButFilledByAdd) {
  config(1);
  s.putFile("TRIV001", triviaSetBytes(numberedQuestions(1)));
  keys("2");
  keys("1");
  enter();
  keys("1");
  enter();
  EXPECT_THROW(run(), test::ScriptExhausted);
  EXPECT_EQ(s.fileBytes("TRIV001"), std::string(" 0 \r\n\x1a"));

  for (const char* choice : {"2", "3"}) {
    // No new config or set file is put in place, so this run depends on the record and the emptied
    // set left by the first one.
    s.fresh();
    Program& again = *s.program;
    keys(choice);
    keys("1");
    enter();
    EXPECT_THROW(runTriviaMaintenance(again), test::ScriptExhausted) << choice;
    expectAt(4, 1, "That set is empty, press any key.");
  }

  s.fresh();
  keys("1");
  keys("REFILLED");
  enter();
  keys("4");
  runTriviaMaintenance(*s.program);
  EXPECT_EQ(s.fileBytes("TRIV001"), triviaSetBytes({{"REFILLED", " "}}));
  EXPECT_EQ(setCount(), 1);
}

TEST_F(TriviaMaintenance, EscOnTheFormLeavesTheFileByteIdentical) {
  config(1);
  // Stored bytes a rewrite would change: a short keyword line and an empty answer line.
  const std::string bytes = " 2 \r\nQ1\r\n\r\nK\r\n \r\nQ2\r\nA2\r\n \r\n \r\n\x1a";
  s.putFile("TRIV001", bytes);
  keys("3");
  keys("1");
  enter();
  keys("1");
  enter();
  // The form has really been changed when Esc comes, so the equal bytes show that the edit was
  // dropped, not that there was nothing to save.
  keys("CHANGED");
  s.terminal.pressEsc();
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("TRIV001"), bytes);
  EXPECT_EQ(s.files.writeCount(), 0);
}

TEST_F(TriviaMaintenance, SavingTrimsTrailingBlanksAndKeepsLeadingOnes) {
  config(1);
  s.putFile("TRIV001", triviaSetBytes(numberedQuestions(1)));
  keys("3");
  keys("1");
  enter();
  keys("1");
  enter();
  // Question: "  Q  " over "QUESTION 1"; answer and keywords blanked with Del.
  keys("  Q  ");
  // The five typed characters replace "QUEST" and leave "ION 1" to the right of the cursor. Ten
  // deletes are more than those five, and the surplus must do no harm.
  for (int i = 0; i < 10; ++i) s.terminal.press(Key::special(extkey::kDel));
  s.terminal.press(Key::character(keycode::kTab));
  for (int i = 0; i < 10; ++i) s.terminal.press(Key::special(extkey::kDel));
  keys(" A");
  enter();
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("TRIV001"), triviaSetBytes({{"  Q", " A", " ", " "}}));
}

// The text has 252 characters, which is seven form rows of 36. The list cuts it to 34 for display
// only, so saving from the form must still write all of it.
TEST_F(TriviaMaintenance, ALongQuestionIsKeptWholeWhileTheListShowsThirtyFour) {
  config(1);
  std::string longQuestion;
  for (int i = 0; i < 252; ++i) longQuestion += static_cast<char>('A' + i % 26);
  s.putFile("TRIV001", triviaSetBytes({{longQuestion, "ANSWER", "KEY", " "}}));
  keys("3");
  keys("1");
  enter();
  runUntilWaiting();
  // Three cells of number, 34 of text and three blanks make up the full 40 columns.
  EXPECT_EQ(s.textAt(5, 1, 40), " 1 " + longQuestion.substr(0, 34) + "   ");

  keys("3");
  keys("1");
  enter();
  keys("1");
  enter();
  runUntilWaiting();
  EXPECT_EQ(s.textAt(3, 3, 36), longQuestion.substr(0, 36));
  // Row 3 starts at offset 0 and each row takes 36 characters, so row 9 starts at 6 * 36 = 216 and
  // ends with the last character.
  EXPECT_EQ(s.textAt(9, 3, 36), longQuestion.substr(216, 36));

  keys("3");
  keys("1");
  enter();
  keys("1");
  enter();
  enter();
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("TRIV001"), triviaSetBytes({{longQuestion, "ANSWER", "KEY", " "}}));
  // Enter on an unchanged form still writes the file, once. The two earlier runs stopped before
  // any save and add nothing to the number.
  EXPECT_EQ(s.files.writeCount(), 1);
}

// The form stays 40 columns wide on an 80-column screen and is centred. Columns 20 and 61 lie just
// outside it and must stay blank.
TEST_F(TriviaMaintenance, TheFormStandsAtColumnsTwentyOneToSixtyAtEightyColumns) {
  config(1, 80);
  s.putFile("TRIV001", triviaSetBytes({{"WHAT", "THAT", "KEY", " "}}));
  keys("3");
  keys("1");
  enter();
  keys("1");
  enter();
  runUntilWaiting();
  const Screen& screen = s.screen();
  for (int row : {1, 12, 23}) {
    EXPECT_EQ(screen.at(row, 21).ch, 219) << row;
    EXPECT_EQ(screen.at(row, 60).ch, 219) << row;
    EXPECT_EQ(screen.at(row, 20).ch, ' ') << row;
    EXPECT_EQ(screen.at(row, 61).ch, ' ') << row;
  }
  EXPECT_EQ(screen.at(1, 22).ch, 223);
  EXPECT_EQ(screen.at(23, 22).ch, 220);
  EXPECT_EQ(screen.at(2, 22).ch, 177);
  EXPECT_EQ(screen.at(10, 59).ch, 177);
  EXPECT_EQ(screen.at(12, 22).ch, 178);
  EXPECT_EQ(screen.at(20, 59).ch, 178);
  // The caption covers columns 36 to 45, which centres it between 21 and 60.
  expectAt(2, 36, " QUESTION ");
  expectAt(12, 37, " ANSWER ");
  expectAt(21, 23, "Keywords:KEY ");
  expectAt(3, 23, "WHAT ");
  expectAt(13, 23, "THAT ");
  EXPECT_EQ(screen.cursorRow, 3);
  EXPECT_EQ(screen.cursorColumn, 23);
  EXPECT_EQ(screen.cursorStartLine, 6);  // overtype on a colour display
}

TEST_F(TriviaMaintenance, MenuAndPromptsStandTwentyColumnsRightAtEightyColumns) {
  config(2, 80);
  keys("Z");  // any other key draws the menu again, without a beep
  keys("2");
  keys("3");
  enter();
  runUntilWaiting();
  // The one tone belongs to set number 3, which is above the two sets there are. A second tone
  // would mean that Z had beeped as well.
  EXPECT_TRUE(s.sound.toneLog().size() == 1);
  expectAt(1, 23, "D E L E T E   A   Q U E S T I O N");
  expectAt(3, 21, "Pick set desired from 1 to 2 ? ");
  expectAt(4, 21, "Not a legitimate set number,try again.");
  expectAt(6, 21, "Pick set desired from 1 to 2 ? ");
}

TEST_F(TriviaMaintenance, TheMenu) {
  config(1);
  runUntilWaiting();
  expectAt(1, 1, "  T R I V I A   M A I N T E N A N C E");
  expectAt(3, 7, "1 - Add a question");
  expectAt(5, 7, "2 - Delete a question");
  expectAt(7, 7, "3 - Change a question");
  expectAt(9, 7, "4 - Leave trivia maintenance");
  expectAt(12, 2, "Press number desired.");
}

// With two questions, 3 and -1 are refused with a tone each. Zero means none: it goes back to the
// menu silently, which is why three answers give two tones.
TEST_F(TriviaMaintenance, AQuestionNumberOutOfRangeBeepsAndAsksAgain) {
  config(1);
  const std::string bytes = triviaSetBytes(numberedQuestions(2));
  s.putFile("TRIV001", bytes);
  keys("2");
  keys("1");
  enter();
  keys("3");
  enter();
  keys("-1");
  enter();
  keys("0");
  enter();
  keys("4");
  run();
  EXPECT_EQ(s.sound.toneLog().size(), 2u);
  EXPECT_EQ(s.fileBytes("TRIV001"), bytes);
}

// The decided failure paths: nothing is ever written over a set that cannot be read,
// a failed write leaves the old file, and no set number above 999 is formed.
TEST_F(TriviaMaintenance, ASetThatCannotBeReadIsNeverWrittenOver) {
  config(1);
  // The count line promises three questions but the data ends after one. Adding to what could be
  // read and saving it would replace the damaged file for good.
  const std::string shortFile = " 3 \r\nQ1\r\nA1\r\n \r\n \r\n\x1a";
  s.putFile("TRIV001", shortFile);
  keys("1");
  runUntilWaiting();
  expectAt(13, 1, "That set cannot be read, press any key.");
  keys("X");
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("TRIV001"), shortFile);
  EXPECT_EQ(s.files.writeCount(), 0);
}

TEST_F(TriviaMaintenance, AFailedWriteLeavesTheOldFileAndTheCount) {
  config(1);
  const std::string ten = triviaSetBytes(numberedQuestions(10));
  s.putFile("TRIV001", ten);
  // The first write of this Add is TRIV002 itself. The count must be written after it, so that a
  // failure here never leaves a counted set without its file.
  s.files.failWrite(1, FileError::kDiskFull);
  keys("1");
  keys("NEW");
  enter();
  runUntilWaiting();
  // These are the first 40 characters of the message, as many as the row holds.
  expectAt(1, 1, "The set could not be saved, press any ke");
  keys("X");
  keys("4");
  run();
  EXPECT_FALSE(std::filesystem::exists(s.files.resolve("TRIV002")));
  EXPECT_EQ(setCount(), 1);
}

// File names have room for three digits, so with set 999 full Add is refused before the form
// opens.
TEST_F(TriviaMaintenance, NoSetAboveNineHundredNinetyNine) {
  config(999);
  s.putFile("TRIV999", triviaSetBytes(numberedQuestions(10)));
  keys("1");
  runUntilWaiting();
  expectAt(13, 1, "No room for another set, press any key.");
  EXPECT_EQ(s.files.writeCount(), 0);
}

// The config record counts two sets but TRIV002 is not there. Add creates it as the last set, and
// since it was already counted the count stays at 2.
TEST_F(TriviaMaintenance, AMissingLastSetIsAnEmptySetThatAddCreates) {
  config(2);
  s.putFile("TRIV001", triviaSetBytes(numberedQuestions(3)));
  keys("1");
  keys("NEW");
  enter();
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("TRIV002"), triviaSetBytes({{"NEW", " "}}));
  EXPECT_EQ(setCount(), 2);
}

// Add starts a set above the counted ones whose file is already there (left by a count
// that failed to save, or copied in): it is added to, or refused, never written over.
struct SetAboveTheCount {
  // Becomes part of the test name, so it must be unique and made of letters and digits.
  const char* name;
  int countedSets;              // 0, or 1: a full TRIV001
  std::string found;            // the file of the set above the count
  std::vector<Question> after;  // that file after adding NEW, or empty when refused
  // Null when the add is expected to succeed; the test chooses its branch by this field, not by an
  // empty after.
  const char* refusal;
};

// Must stay above the table: objects in one file are initialized in order of definition, and the
// table copies this string.
const std::string kShortTriviaSet = " 3 \r\nQ1\r\nA1\r\n \r\n \r\n\x1a";

const SetAboveTheCount kTriviaSetsAboveTheCount[] = {
    {"OneQuestionAboveAFullSet",
     1,
     triviaSetBytes({{"ORPHAN?", "YES"}}),
     {{"ORPHAN?", "YES"}, {"NEW", " "}},
     nullptr},
    {"OneQuestionWithNoSetCounted",
     0,
     triviaSetBytes({{"ORPHAN?", "YES"}}),
     {{"ORPHAN?", "YES"}, {"NEW", " "}},
     nullptr},
    {"AFullSetAboveAFullSet",
     1,
     triviaSetBytes(numberedQuestions(10)),
     {},
     "The next set is full, press any key."},
    {"AnUnreadableSetAboveAFullSet",
     1,
     kShortTriviaSet,
     {},
     "That set cannot be read, press any key."},
    {"AnUnreadableSetWithNoSetCounted",
     0,
     kShortTriviaSet,
     {},
     "That set cannot be read, press any key."},
};

class TriviaAddAboveTheCount : public TriviaMaintenance,
                               public ::testing::WithParamInterface<SetAboveTheCount> {};

TEST_P(TriviaAddAboveTheCount, KeepsTheQuestionsFoundThere) {
  const SetAboveTheCount& c = GetParam();
  config(c.countedSets);
  const std::string ten = triviaSetBytes(numberedQuestions(10));
  // The file just above the count: TRIV001 with no set counted, TRIV002 after a full TRIV001.
  const std::string foundName = c.countedSets == 0 ? "TRIV001" : "TRIV002";
  if (c.countedSets == 1) s.putFile("TRIV001", ten);
  s.putFile(foundName, c.found);
  keys(c.countedSets == 0 ? "X" : "1");  // past the no-sets message, or Add
  if (c.refusal) {
    runUntilWaiting();
    // The whole screen is searched, so the check does not depend on the row where the refusal
    // appears.
    EXPECT_NE(s.shownText().find(c.refusal), std::string::npos) << s.dump();
    EXPECT_EQ(s.files.writeCount(), 0);
    EXPECT_EQ(s.fileBytes(foundName), c.found);
    EXPECT_EQ(setCount(), c.countedSets);
    return;
  }
  keys("NEW");
  enter();
  // With no set counted, saving the first question returns without showing the menu, so a 4 would
  // be left over.
  if (c.countedSets == 1) keys("4");
  run();
  EXPECT_EQ(s.fileBytes(foundName), triviaSetBytes(c.after));
  // The set is now counted, which also brings the question found there into the count's reach.
  EXPECT_EQ(setCount(), c.countedSets + 1);
  if (c.countedSets == 1) {
    EXPECT_EQ(s.fileBytes("TRIV001"), ten);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TriviaAddAboveTheCount,
                         ::testing::ValuesIn(kTriviaSetsAboveTheCount),
                         [](const auto& info) { return std::string(info.param.name); });

// The first question of a new set is saved but its count is not; the next Add, in the
// same visit or the next one, keeps that question, adds its own and counts the set.
class TriviaAddAfterAFailedCount : public TriviaMaintenance,
                                   public ::testing::WithParamInterface<bool> {};

TEST_P(TriviaAddAfterAFailedCount, KeepsBothQuestions) {
  const bool nextVisit = GetParam();
  config(1);
  s.putFile("TRIV001", triviaSetBytes(numberedQuestions(10)));
  s.files.failWrite(2, FileError::kDiskFull);  // TRIV002 is written, then LORIMAN fails
  keys("1");
  keys("FIRST");
  enter();
  keys("K");  // acknowledges the count that could not be saved
  // Leaving and coming back must make no difference, because the second Add finds FIRST in TRIV002
  // and not in anything remembered from the first.
  if (nextVisit) {
    keys("4");
    run();
    EXPECT_EQ(setCount(), 1);
  }
  keys("1");
  keys("SECOND");
  enter();
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("TRIV002"), triviaSetBytes({{"FIRST", " "}, {"SECOND", " "}}));
  EXPECT_EQ(setCount(), 2);
  EXPECT_EQ(p.sets.triviaSetCount, 2);
}

INSTANTIATE_TEST_SUITE_P(SameOrNextVisit, TriviaAddAfterAFailedCount, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "NextVisit" : "SameVisit");
                         });

}  // namespace
}  // namespace melodarium
