/*
 * Checks how tune sets travel between the in-memory tune table and their set files, and how play
 * moves from one set to the next. Tests fill the table or plant file bytes through the shared
 * Scenario, call the reader, writer or loader on its Program, then inspect the table, the status
 * or the stored bytes. Maintenance reads name a set directly, while the play loader takes its set
 * from the playing order and advances a position kept in the program. Failures are injected by the
 * ordinal of the read or write, so the number of file operations matters.
 */
#include "tunes/tune_set_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/scenario.h"

namespace melodarium {
namespace {

using namespace std::string_literals;
using test::Scenario;

// The layout is a tune count, then five lines for a tune: title, the three numbers, music and two
// keyword lines, closed by a Ctrl-Z byte. Being written by hand, it pins the format independently
// of encodeTuneSet. A blank keyword is stored as one space.
const std::string kSampleFile = " 1 \r\nSAMPLE\r\n 3 , 8 , 120 \r\nCDEFG\r\n \r\n \r\n\x1A";

TuneRecord tune(std::string title, std::string keywords1 = " ", std::string keywords2 = " ") {
  return TuneRecord{std::move(title),     3, 8, 120, "CDEFG", std::move(keywords1),
                    std::move(keywords2), 0};
}

// Titles are the prefix plus the tune's number, so setOf(2, "TWO") holds TWO1 and TWO2 and a test
// can tell which set and slot a record came from.
std::string setOf(int count, const std::string& prefix = "TUNE") {
  TuneTable table;
  table.tuneCount = count;
  for (int i = 1; i <= count; ++i) table.tuneTable[i] = tune(prefix + std::to_string(i));
  return encodeTuneSet(table);
}

class TuneSetFileTest : public ::testing::Test {
 protected:
  // Must stay declared before the two references below, because members are initialised in
  // declaration order and both refer into the Program it provides.
  Scenario s;
  Program& program = *s.program;
  TuneTable& tunes = program.tunes;

  void fillTable(std::initializer_list<TuneRecord> records) {
    tunes.tuneCount = 0;
    // The increment comes first, so records land in slots 1..n and slot 0 is skipped. Slots above
    // the new count keep whatever they held.
    for (const TuneRecord& record : records) tunes.tuneTable[++tunes.tuneCount] = record;
  }
  // Sets 1..n in the given playing order, starting before position 1.
  void playingOrder(std::initializer_list<int> order) {
    program.sets.tuneSetCount = static_cast<int>(order.size());
    int position = 0;
    for (int set : order) program.sets.tuneSetOrder[++position] = static_cast<std::int16_t>(set);
    // The loader advances before it reads, so position 0 makes the next load start with the first
    // entry of the order.
    program.sets.tuneSetPosition = 0;
  }
};

TEST_F(TuneSetFileTest, OneTuneIsWrittenByteForByte) {
  fillTable({tune("SAMPLE")});
  ASSERT_TRUE(writeTuneSet(program, 1).ok());
  EXPECT_EQ(s.fileBytes("SET001"), kSampleFile);
}

TEST_F(TuneSetFileTest, TenTunesGiveFiftyOneLinesThenCtrlZ) {
  s.putFile("SET002", setOf(10));
  ASSERT_TRUE(readTuneSet(program, 2).ok());
  ASSERT_TRUE(writeTuneSet(program, 3).ok());
  std::string bytes = s.fileBytes("SET003");
  EXPECT_EQ(bytes, setOf(10));
  std::size_t lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2))
    ++lines;
  // One count line plus five lines for each of ten tunes: 1 + 10 * 5 = 51.
  EXPECT_EQ(lines, 51u);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\r\n\x1A");
  EXPECT_EQ(bytes.substr(0, 6), " 10 \r\n");
}

TEST_F(TuneSetFileTest, TextsWithCommasQuotesAndBlanksReadBackUnchanged) {
  // Quotes and commas are ordinary characters in the text lines; only the numbers line is split at
  // commas. The played mark of 1 is not compared below, since the file has no field for it.
  TuneRecord odd{"\"HELLO\", SAID THE MAN", 0, 64, 255, "T200 L4 C, D", "A,B", "\"Q\"", 1};
  TuneRecord spaced{"  LEADING", 6, 1, 32, "P4 C", " ", "X Y  ", 0};
  fillTable({odd, spaced});
  ASSERT_TRUE(writeTuneSet(program, 7).ok());
  // Clears the table so that the values compared below can only have come from the file.
  tunes = TuneTable{};
  ASSERT_TRUE(readTuneSet(program, 7).ok());
  ASSERT_EQ(tunes.tuneCount, 2);
  for (const auto& [got, want] :
       {std::pair{tunes.tuneTable[1], odd}, {tunes.tuneTable[2], spaced}}) {
    EXPECT_EQ(got.title, want.title);
    EXPECT_EQ(got.octave, want.octave);
    EXPECT_EQ(got.noteLength, want.noteLength);
    EXPECT_EQ(got.tempo, want.tempo);
    EXPECT_EQ(got.music, want.music);
    EXPECT_EQ(got.keywords1, want.keywords1);
    EXPECT_EQ(got.keywords2, want.keywords2);
  }
}

TEST_F(TuneSetFileTest, BlankKeywordsStayBlankForMaintenanceAndAreEmptyInPlay) {
  s.putFile("SET001", kSampleFile);
  // Set before the read so the two paths can be told apart: readTuneSet keeps this mark, while
  // loadNextTuneSet resets it to 0 and turns the single-space keywords into empty strings.
  tunes.tuneTable[1].played = 1;
  ASSERT_TRUE(readTuneSet(program, 1).ok());
  EXPECT_EQ(tunes.tuneTable[1].keywords1, " ");
  EXPECT_EQ(tunes.tuneTable[1].keywords2, " ");
  EXPECT_EQ(tunes.tuneTable[1].played, 1);  // maintenance leaves the mark alone

  playingOrder({1});
  ASSERT_TRUE(loadNextTuneSet(program));
  EXPECT_EQ(tunes.tuneTable[1].title, "SAMPLE");
  EXPECT_EQ(tunes.tuneTable[1].keywords1, "");
  EXPECT_EQ(tunes.tuneTable[1].keywords2, "");
  EXPECT_EQ(tunes.tuneTable[1].played, 0);
}

TEST_F(TuneSetFileTest, TunesPerLoadIsHalfTheSetRoundedDownPlusOne) {
  // Integer division gives count / 2 + 1: a set of 5 gives 2 + 1 = 3, and a set of 10 gives 5 + 1
  // = 6.
  const int expected[] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6};
  for (int count = 1; count <= 10; ++count) {
    s.putFile("SET001", setOf(count));
    playingOrder({1});
    // A leftover nonzero count, so the check for 0 proves that loading resets it.
    tunes.tunesPlayedSinceLoad = 9;
    ASSERT_TRUE(loadNextTuneSet(program));
    EXPECT_EQ(tunes.tuneCount, count);
    EXPECT_EQ(tunes.tunesPerLoad, expected[count - 1]) << count << " tunes";
    EXPECT_EQ(tunes.tunesPlayedSinceLoad, 0);
  }
}

TEST_F(TuneSetFileTest, LoaderFollowsTheOrderSkipsEmptySetsAndWraps) {
  s.putFile("SET001", " 0 \r\n\x1A");
  s.putFile("SET002", setOf(2, "TWO"));
  s.putFile("SET003", setOf(3, "THREE"));
  s.putFile("SET004", setOf(1, "FOUR"));
  // Set 1 at position 2 is empty, so the second load goes on to position 3. After position 4 the
  // fourth load wraps to position 1 and gets set 2 again.
  playingOrder({2, 1, 3, 4});
  struct Step {
    int set;
    int position;
    const char* firstTitle;
  };
  for (Step step :
       {Step{2, 1, "TWO1"}, Step{3, 3, "THREE1"}, Step{4, 4, "FOUR1"}, Step{2, 1, "TWO1"}}) {
    ASSERT_TRUE(loadNextTuneSet(program));
    EXPECT_EQ(tunes.tuneSetNumber, step.set);
    EXPECT_EQ(program.sets.tuneSetPosition, step.position);
    EXPECT_EQ(tunes.tuneTable[1].title, step.firstTitle);
  }
}

TEST_F(TuneSetFileTest, LoaderPassesOverMissingDamagedAndUnreadableSets) {
  // Promises two tunes but holds the lines of only one, so decoding runs out of lines and the
  // loader moves on.
  s.putFile("SET002", " 2 \r\nONLY ONE\r\n 3 , 8 , 120 \r\nC\r\n \r\n \r\n\x1A");
  s.putFile("SET003", setOf(1, "UNREAD"));
  s.putFile("SET004", setOf(2, "GOOD"));
  playingOrder({1, 2, 3, 4});
  // Looking for the missing set 1 counts as a read too, which makes set 3 the third.
  s.files.failRead(3, FileError::kIoError);  // the read of set 3
  ASSERT_TRUE(loadNextTuneSet(program));
  EXPECT_EQ(tunes.tuneSetNumber, 4);
  EXPECT_EQ(tunes.tuneCount, 2);
  EXPECT_EQ(tunes.tuneTable[2].title, "GOOD2");
}

TEST_F(TuneSetFileTest, WithNoTuneAnywhereTheLoaderGivesUpAfterOnePass) {
  for (int set = 1; set <= 3; ++set) s.putFile("SET00" + std::to_string(set), " 0 \r\n\x1A");
  playingOrder({3, 1, 2, 4});  // set 4 does not exist
  fillTable({tune("KEPT")});
  int readsBefore = s.files.readCount();
  EXPECT_FALSE(loadNextTuneSet(program));
  // One attempt for each entry in the order, the missing set included; the search stops after a
  // full pass instead of circling forever. The position ends back where the pass finished, and the
  // old table survives.
  EXPECT_EQ(s.files.readCount() - readsBefore, 4);
  EXPECT_EQ(program.sets.tuneSetPosition, 4);
  EXPECT_EQ(tunes.tuneCount, 1);
  EXPECT_EQ(tunes.tuneTable[1].title, "KEPT");

  // An empty order has nothing to try, so the loader must return false at once.
  playingOrder({});
  EXPECT_FALSE(loadNextTuneSet(program));
}

TEST_F(TuneSetFileTest, FilesWithLfLineEndsOrWithoutCtrlZAreRead) {
  std::string lfOnly = " 1 \nSAMPLE\n 3 , 8 , 120 \nCDEFG\n \n \n";
  std::string noCtrlZ = kSampleFile.substr(0, kSampleFile.size() - 1);
  // The s suffix makes the left side a std::string, so adding '\0' appends a NUL byte instead of
  // moving a pointer. The reader drops that byte, and the title comes back as SAMPLE.
  std::string withNuls = " 1 \r\nSAM"s + '\0' + "PLE\r\n 3 , 8 , 120 \r\nCDEFG\r\n \r\n \r\n\x1A";
  std::string noFinalLineEnd = " 1 \r\nSAMPLE\r\n3,8,120\r\nCDEFG\r\n \r\n ";
  for (const std::string& bytes : {lfOnly, noCtrlZ, withNuls, noFinalLineEnd}) {
    std::optional<std::vector<TuneRecord>> read = decodeTuneSet(bytes);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].title, "SAMPLE");
    EXPECT_EQ((*read)[0].tempo, 120);
    EXPECT_EQ((*read)[0].music, "CDEFG");
    EXPECT_EQ((*read)[0].keywords2, " ");
  }
}

TEST_F(TuneSetFileTest, CountsAreCutToTheTableAndNegativeCountsAreEmpty) {
  TuneTable big;
  big.tuneCount = 15;
  for (int i = 1; i <= 15; ++i) big.tuneTable[i] = tune("T" + std::to_string(i));
  std::string sixteen = encodeTuneSet(big);
  sixteen.replace(0, 4, " 16 ");  // promise one tune more than the table holds
  // Inserted before the last byte, so the sixteenth tune sits ahead of Ctrl-Z and is left out
  // because of the table limit, not the end mark.
  sixteen.insert(sixteen.size() - 1, "EXTRA\r\n 1 , 1 , 32 \r\nC\r\n \r\n \r\n");
  std::optional<std::vector<TuneRecord>> read = decodeTuneSet(sixteen);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), 15u);
  EXPECT_EQ(read->back().title, "T15");

  EXPECT_EQ(decodeTuneSet("-3 \r\nSAMPLE\r\n\x1A").value().size(), 0u);
}

TEST_F(TuneSetFileTest, AShortFileIsReportedAndLeavesTheTableAsItWas) {
  fillTable({tune("BEFORE")});
  // Keeps the count, title and numbers but cuts off the music and keywords. The table must change
  // only after a whole set has decoded, so BEFORE stays in place.
  std::string truncated = kSampleFile.substr(0, kSampleFile.find("CDEFG"));
  s.putFile("SET001", truncated);
  FileStatus status = readTuneSet(program, 1);
  EXPECT_EQ(status.error, FileError::kShortFile);
  EXPECT_FALSE(status.message().empty());
  EXPECT_EQ(tunes.tuneTable[1].title, "BEFORE");

  EXPECT_EQ(readTuneSet(program, 9).error, FileError::kNotFound);
  EXPECT_EQ(decodeTuneSet(""), std::nullopt);
}

TEST_F(TuneSetFileTest, WritingWithoutATuneLeavesTheOthersInOrder) {
  fillTable({tune("ONE"), tune("TWO"), tune("THREE")});
  ASSERT_TRUE(writeTuneSetWithout(program, 5, 2).ok());
  EXPECT_EQ(tunes.tuneCount, 3);  // the table in memory stays as it was
  std::vector<TuneRecord> left = decodeTuneSet(s.fileBytes("SET005")).value();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].title, "ONE");
  EXPECT_EQ(left[1].title, "THREE");

  // Removing the only tune still writes a valid file with a count of 0, the same bytes as writing
  // an empty table.
  fillTable({tune("LAST")});
  ASSERT_TRUE(writeTuneSetWithout(program, 5, 1).ok());
  EXPECT_EQ(s.fileBytes("SET005"), " 0 \r\n\x1A");
  tunes.tuneCount = 0;
  ASSERT_TRUE(writeTuneSet(program, 6).ok());
  EXPECT_EQ(s.fileBytes("SET006"), " 0 \r\n\x1A");
}

TEST_F(TuneSetFileTest, ATuneNumberOutsideTheSetLosesNoTune) {
  fillTable({tune("ONE"), tune("TWO")});
  // Tune 7 matches nothing in a table of two, so both are written.
  ASSERT_TRUE(writeTuneSetWithout(program, 1, 7).ok());
  EXPECT_EQ(decodeTuneSet(s.fileBytes("SET001")).value().size(), 2u);
}

TEST_F(TuneSetFileTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  s.putFile("SET001", kSampleFile);
  fillTable({tune("NEW"), tune("NEWER")});
  s.files.failWrite(1, FileError::kDiskFull);
  FileStatus status = writeTuneSet(program, 1);
  EXPECT_EQ(status.error, FileError::kDiskFull);
  // A failed write must leave the earlier contents whole, neither truncated nor partly replaced.
  EXPECT_EQ(s.fileBytes("SET001"), kSampleFile);
}

TEST_F(TuneSetFileTest, SetFilesAreNamedOnTheDataDrive) {
  // The set number is padded with zeros to three digits and follows the drive prefix directly. The
  // load below shows that the loader builds its names with the same prefix.
  EXPECT_EQ(tuneSetFileName("", 7), "SET007");
  EXPECT_EQ(tuneSetFileName("B:", 12), "B:SET012");
  EXPECT_EQ(tuneSetFileName("", 999), "SET999");
  program.sets.dataDrivePrefix = "B:";
  s.putFile("B:SET007", kSampleFile);
  playingOrder({7});
  ASSERT_TRUE(loadNextTuneSet(program));
  EXPECT_EQ(tunes.tuneTable[1].title, "SAMPLE");
}

}  // namespace
}  // namespace melodarium
