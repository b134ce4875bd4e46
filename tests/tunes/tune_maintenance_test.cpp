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

TEST_F(TuneMaintenance, ARefusedTuneNumberIsAskedAgainOnABlankRow) {
  config(1, 80);  // the 240 blanks clear only rows 4-6 at 80 columns
  s.putFile("SET001", tuneSetBytes(numberedTunes(3)));
  keys("3");
  answer("1");
  answer("-12");
  runUntilWaiting();
  expectAt(9, 21, "Enter the tune number (0-none)?     ");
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

// Add starts a set above the counted ones whose file is already there (left by a count
// that failed to save, or copied in): it is added to, or refused, never written over.
struct SetAboveTheCount {
  const char* name;
  int countedSets;                // 0, or 1: a full SET001
  std::string found;              // the file of the set above the count
  std::vector<TuneRecord> after;  // that file after adding NEW, or empty when refused
  const char* refusal;
};

const std::string kShortTuneSet = " 3 \r\nONE\r\n 3 , 8 , 120 \r\nC\r\n \r\n \r\n\x1a";

const SetAboveTheCount kTuneSetsAboveTheCount[] = {
    {"OneTuneAboveAFullSet",
     1,
     tuneSetBytes({makeTune("ORPHAN", "CDE")}),
     {makeTune("ORPHAN", "CDE"), makeTune("NEW", " ")},
     nullptr},
    {"OneTuneWithNoSetCounted",
     0,
     tuneSetBytes({makeTune("ORPHAN", "CDE")}),
     {makeTune("ORPHAN", "CDE"), makeTune("NEW", " ")},
     nullptr},
    {"AFullSetAboveAFullSet",
     1,
     tuneSetBytes(numberedTunes(10)),
     {},
     "The next set is full, press any key."},
    {"AnUnreadableSetAboveAFullSet",
     1,
     kShortTuneSet,
     {},
     "That set cannot be read, press any key."},
    {"AnUnreadableSetWithNoSetCounted",
     0,
     kShortTuneSet,
     {},
     "That set cannot be read, press any key."},
};

class TuneAddAboveTheCount : public TuneMaintenance,
                             public ::testing::WithParamInterface<SetAboveTheCount> {};

TEST_P(TuneAddAboveTheCount, KeepsTheTunesFoundThere) {
  const SetAboveTheCount& c = GetParam();
  config(c.countedSets);
  const std::string ten = tuneSetBytes(numberedTunes(10));
  const std::string foundName = c.countedSets == 0 ? "SET001" : "SET002";
  if (c.countedSets == 1) s.putFile("SET001", ten);
  s.putFile(foundName, c.found);
  keys(c.countedSets == 0 ? "X" : "1");  // past the no-sets message, or Add
  if (c.refusal) {
    runUntilWaiting();
    EXPECT_NE(s.shownText().find(c.refusal), std::string::npos) << s.dump();
    EXPECT_EQ(s.files.writeCount(), 0);
    EXPECT_EQ(s.fileBytes(foundName), c.found);
    EXPECT_EQ(setCount(), c.countedSets);
    return;
  }
  addTune("NEW");
  if (c.countedSets == 1) keys("4");
  run();
  EXPECT_EQ(s.fileBytes(foundName), tuneSetBytes(c.after));
  EXPECT_EQ(setCount(), c.countedSets + 1);
  if (c.countedSets == 1) {
    EXPECT_EQ(s.fileBytes("SET001"), ten);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TuneAddAboveTheCount, ::testing::ValuesIn(kTuneSetsAboveTheCount),
                         [](const auto& info) { return std::string(info.param.name); });

// The first tune of a new set is saved but its count is not; the next Add, in the same
// visit or the next one, keeps that tune, adds its own and counts the set.
class TuneAddAfterAFailedCount : public TuneMaintenance,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(TuneAddAfterAFailedCount, KeepsBothTunes) {
  const bool nextVisit = GetParam();
  config(1);
  s.putFile("SET001", tuneSetBytes(numberedTunes(10)));
  s.files.failWrite(2, FileError::kDiskFull);  // SET002 is written, then LORIMAN fails
  keys("1");
  addTune("FIRST");
  keys("K");  // acknowledges the count that could not be saved
  if (nextVisit) {
    keys("4");
    run();
    EXPECT_EQ(setCount(), 1);
  }
  keys("1");
  addTune("SECOND");
  keys("4");
  run();
  EXPECT_EQ(s.fileBytes("SET002"), tuneSetBytes({makeTune("FIRST", " "), makeTune("SECOND", " ")}));
  EXPECT_EQ(setCount(), 2);
  EXPECT_EQ(p.sets.tuneSetCount, 2);
}

INSTANTIATE_TEST_SUITE_P(SameOrNextVisit, TuneAddAfterAFailedCount, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "NextVisit" : "SameVisit");
                         });

}  // namespace
}  // namespace melodarium
