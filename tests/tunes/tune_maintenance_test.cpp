#include "tunes/tune_maintenance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/config_record.h"
#include "support/scenario.h"
#include "tunes/form_test_support.h"

namespace melodarium {
namespace {

using test::makeTune;
using test::numberedTunes;
using test::tuneSetBytes;

class TuneMaintenance : public ::testing::Test {
 protected:
  void config(int tuneSets, int width = 40) { test::putConfig(s, width, tuneSets, 0); }
  void keys(std::string_view text) { s.terminal.type(text); }
  void enter() { s.terminal.pressEnter(); }
  void answer(std::string_view text) { keys(text), enter(); }
  // A new tune titled `title` on the form, checked (silent, blank music) and saved.
  void addTune(std::string_view title) {
    keys(title);
    enter();
    keys("S");
  }
  void run() { runTuneMaintenance(p); }
  void runUntilWaiting() { EXPECT_THROW(run(), test::ScriptExhausted); }
  int setCount() { return test::configField(s, ConfigRecord::kTuneSetCount); }
  void expectAt(int row, int column, std::string_view text) {
    EXPECT_EQ(s.textAt(row, column, text.size()), text)
        << "at row " << row << ", column " << column;
  }
  bool exists(std::string_view name) { return std::filesystem::exists(s.files.resolve(name)); }

  test::Scenario s;
  Program& p = *s.program;
};

TEST_F(TuneMaintenance, AddingToASetOfNineMakesItTen) {
  config(1);
  s.putFile("SET001", tuneSetBytes(numberedTunes(9)));
  keys("1");
  addTune("NEW");
  keys("4");
  run();
  std::vector<TuneRecord> expected = numberedTunes(9);
  expected.push_back(makeTune("NEW", " "));
  EXPECT_EQ(s.fileBytes("SET001"), tuneSetBytes(expected));
  EXPECT_EQ(setCount(), 1);
}

TEST_F(TuneMaintenance, AddingToASetOfTenStartsTheNextSetAndRaisesTheCount) {
  config(1);
  const std::string ten = tuneSetBytes(numberedTunes(10));
  s.putFile("SET001", ten);
  keys("1");
  addTune("NEW");
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("SET001"), ten);
  EXPECT_EQ(s.fileBytes("SET002"), tuneSetBytes({makeTune("NEW", " ")}));
  EXPECT_EQ(setCount(), 2);
}

TEST_F(TuneMaintenance, WithNoSetsTheFirstTuneWritesSetOneAndReturns) {
  config(0);
  runUntilWaiting();
  expectAt(1, 1, "No tune sets exist on disk. You may add");
  expectAt(2, 1, "tunes only. Hit any key to do so.");

  keys("X");
  addTune("FIRST");
  run();  // straight back to the function menu
  EXPECT_EQ(s.fileBytes("SET001"), tuneSetBytes({makeTune("FIRST", " ")}));
  EXPECT_EQ(setCount(), 1);
}

TEST_F(TuneMaintenance, EscWritesNothing) {
  config(0);
  const std::string record = s.fileBytes("LORIMAN");
  s.terminal.pressEsc();  // at the no-sets message
  run();
  EXPECT_EQ(s.files.writeCount(), 0);

  config(1);
  const std::string nine = tuneSetBytes(numberedTunes(9));
  s.putFile("SET001", nine);
  keys("1");
  keys("NEW");
  s.terminal.pressEsc();  // in the editor
  keys("1");
  keys("NEW");
  enter();
  s.terminal.pressEsc();  // at the question after the test play
  keys("4");
  run();
  EXPECT_EQ(s.files.writeCount(), 0);
  EXPECT_EQ(s.fileBytes("SET001"), nine);
}

TEST_F(TuneMaintenance, DeletingTheOnlyTuneLeavesACountOfZero) {
  config(1);
  s.putFile("SET001", tuneSetBytes(numberedTunes(1)));
  keys("2");
  answer("1");
  answer("1");
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("SET001"), std::string(" 0 \r\n\x1a"));
  EXPECT_EQ(setCount(), 1);

  keys("3");
  answer("1");
  runUntilWaiting();
  expectAt(4, 1, "That set is empty, press any key.");
}

TEST_F(TuneMaintenance, TheListAndTheTuneNumber) {
  config(1);
  const std::string three = tuneSetBytes(numberedTunes(3));
  s.putFile("SET001", three);
  keys("3");
  answer("1");
  answer("-1");
  runUntilWaiting();
  expectAt(1, 4, "C H A N G E   A   T U N E");
  expectAt(3, 1, "Following tunes are in set 1        ");
  expectAt(5, 1, " 1 TUNE 1" + std::string(28, ' '));
  expectAt(7, 1, " 3 TUNE 3");
  expectAt(9, 1, "Enter the tune number (0-none)? ");
  EXPECT_EQ(s.sound.toneLog().size(), 1u);  // -1 is refused with a beep

  keys("3");
  answer("1");
  answer("4");
  answer("0");  // back to the menu without change
  keys("4");
  run();
  EXPECT_EQ(s.sound.toneLog().size(), 2u);
  EXPECT_EQ(s.files.writeCount(), 0);
  EXPECT_EQ(s.fileBytes("SET001"), three);
}

TEST_F(TuneMaintenance, ChangingATuneRewritesItsSet) {
  config(2);
  s.putFile("SET002", tuneSetBytes(numberedTunes(3)));
  keys("3");
  answer("2");
  answer("2");
  keys("X");  // over the first character of "TUNE 2"
  enter();
  keys("S");
  keys("4");
  run();
  std::vector<TuneRecord> expected = numberedTunes(3);
  expected[1].title = "XUNE 2";
  EXPECT_EQ(s.fileBytes("SET002"), tuneSetBytes(expected));
}

TEST_F(TuneMaintenance, ASetNumberOutOfRangeIsAskedAgainBelow) {
  config(2, 80);
  keys("Z");  // any other key draws the menu again
  keys("2");
  answer("3");
  answer("0");
  runUntilWaiting();
  expectAt(1, 24, "D E L E T E   A   T U N E");
  expectAt(3, 21, "Pick set desired from 1 to 2 ? 3");
  expectAt(4, 21, "Not a legitimate set number,try again.");
  expectAt(6, 21, "Pick set desired from 1 to 2 ? 0");
  expectAt(7, 21, "Not a legitimate set number,try again.");
  expectAt(9, 21, "Pick set desired from 1 to 2 ? ");
  EXPECT_EQ(s.sound.toneLog().size(), 2u);
}

TEST_F(TuneMaintenance, TheMenuAtEightyColumns) {
  config(1, 80);
  runUntilWaiting();
  expectAt(1, 22, "  T U N E   M A I N T E N A N C E");
  expectAt(3, 27, "1 - Add a tune");
  expectAt(5, 27, "2 - Delete a tune");
  expectAt(7, 27, "3 - Change a tune");
  expectAt(9, 27, "4 - Leave tune maintenance");
  expectAt(12, 22, "Press number desired.");
  EXPECT_EQ(p.margins.leftMargin, 20);
}

TEST_F(TuneMaintenance, TheNoSetsMessageStartsAtColumnOneAtEightyColumns) {
  config(0, 80);
  runUntilWaiting();
  expectAt(1, 1, "No tune sets exist on disk. You may add");
}

TEST_F(TuneMaintenance, AMissingLastSetIsAnEmptySetThatAddCreates) {
  config(2);
  s.putFile("SET001", tuneSetBytes(numberedTunes(3)));
  keys("1");
  addTune("NEW");
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("SET002"), tuneSetBytes({makeTune("NEW", " ")}));
  EXPECT_EQ(setCount(), 2);
}

// The decided failure paths: nothing is ever written over a set that cannot be read,
// a failed write leaves the old file, and no set number above 999 is formed.
TEST_F(TuneMaintenance, ASetThatCannotBeReadIsNeverWrittenOver) {
  config(1);
  const std::string shortFile = " 3 \r\nONE\r\n 3 , 8 , 120 \r\nC\r\n \r\n \r\n\x1a";
  s.putFile("SET001", shortFile);
  keys("1");
  runUntilWaiting();
  expectAt(13, 1, "That set cannot be read, press any key.");

  keys("1");
  keys("X");
  keys("2");
  answer("1");
  runUntilWaiting();
  expectAt(4, 1, "That set cannot be read, press any key.");
  EXPECT_EQ(s.fileBytes("SET001"), shortFile);
  EXPECT_EQ(s.files.writeCount(), 0);
}

TEST_F(TuneMaintenance, AFailedWriteLeavesTheOldFileAndTheCount) {
  config(1);
  const std::string ten = tuneSetBytes(numberedTunes(10));
  s.putFile("SET001", ten);
  s.files.failWrite(1, FileError::kDiskFull);
  keys("1");
  addTune("NEW");
  runUntilWaiting();
  expectAt(1, 1, "The set could not be saved, press any ke");
  EXPECT_FALSE(exists("SET002"));
  EXPECT_EQ(setCount(), 1);
}

TEST_F(TuneMaintenance, NoSetAboveNineHundredNinetyNine) {
  config(999);
  s.putFile("SET999", tuneSetBytes(numberedTunes(10)));
  keys("1");
  runUntilWaiting();
  expectAt(13, 1, "No room for another set, press any key.");
  EXPECT_EQ(s.files.writeCount(), 0);
}

}  // namespace
}  // namespace melodarium
