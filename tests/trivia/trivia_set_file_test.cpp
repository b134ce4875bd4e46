/*
 * Tests the trivia set files from three sides: writing the edit buffer to disk, reading a file
 * back for maintenance, and loading the next set for play. The writer and the maintenance reader
 * both work on program.triviaEdit, while the play loader fills program.questions by following
 * program.sets. A file is a count line, four lines for each question (question, answer, two
 * keywords) and a closing Ctrl-Z. The maintenance reader keeps the complete questions of a damaged
 * file and reports the error; the play loader skips such a set altogether.
 */
#include "trivia/trivia_set_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/scenario.h"

namespace melodarium {
namespace {

using test::Scenario;

// Turns the bytes into numbers so that blanks, line ends and Ctrl-Z can be read in a failure
// report. Where char is signed, a byte above 127 comes out negative.
std::vector<int> bytesOf(std::string_view text) {
  return std::vector<int>(text.begin(), text.end());
}

// The default keywords are one blank and not empty, because that is the form in which a blank text
// stands in the file and comes back from it.
TriviaEditSlot slot(std::string question, std::string answer = "A", std::string keyword1 = " ",
                    std::string keyword2 = " ") {
  return TriviaEditSlot{std::move(question), std::move(answer), std::move(keyword1),
                        std::move(keyword2)};
}

class TriviaSetFileTest : public ::testing::Test {
 protected:
  Scenario s;
  Program& program = *s.program;

  // Slots count from 1, so slots[0] of the argument goes to entry 1. Entries above the new count
  // keep their old contents.
  void fillBuffer(const std::vector<TriviaEditSlot>& slots) {
    program.triviaEdit.count = static_cast<int>(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) program.triviaEdit.slots[i + 1] = slots[i];
  }
  // A set file whose questions are named after the set, e.g. "SET 2 Q1".
  void putSet(int number, int questions) {
    // A buffer of its own, so that making a file leaves program.triviaEdit as the test set it.
    TriviaEditBuffer buffer;
    buffer.count = questions;
    for (int i = 1; i <= questions; ++i)
      buffer.slots[i] = slot("SET " + std::to_string(number) + " Q" + std::to_string(i));
    s.putFile(triviaSetFileName("", number), encodeTriviaSet(buffer, questions));
  }
  // The order table counts from 1 as well. Position 0 stands before the first entry, so the next
  // load begins with entry 1; a test that wants another position must set it after this call.
  void useOrder(const std::vector<int>& order) {
    program.sets.triviaSetCount = static_cast<int>(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
      program.sets.triviaSetOrder[i + 1] = static_cast<std::int16_t>(order[i]);
    program.sets.triviaSetPosition = 0;
  }
};

// ---- writing ---------------------------------------------------------------------

TEST_F(TriviaSetFileTest, OneQuestionWithoutSecondKeywordIsWrittenByteForByte) {
  // The missing second keyword still gets its line, holding one blank. Without that line the next
  // question's text would be read as a keyword.
  fillBuffer({slot("CAPITAL OF FRANCE?", "PARIS", "PAR", " ")});
  ASSERT_TRUE(writeTriviaSet(program, 1).ok());
  EXPECT_EQ(s.fileBytes("TRIV001"), " 1 \r\nCAPITAL OF FRANCE?\r\nPARIS\r\nPAR\r\n \r\n\x1a");
}

// One count line and 10 * 4 text lines make 41, and the closing Ctrl-Z has no line end of its own.
TEST_F(TriviaSetFileTest, TenQuestionsMakeFortyOneLinesAfterTheCountLineTen) {
  std::vector<TriviaEditSlot> slots;
  for (int i = 1; i <= 10; ++i) slots.push_back(slot("Q" + std::to_string(i)));
  fillBuffer(slots);
  ASSERT_TRUE(writeTriviaSet(program, 3).ok());
  std::string bytes = s.fileBytes("TRIV003");
  // The count has a blank on both sides: " 10 " followed by CR and LF.
  EXPECT_EQ(bytesOf(bytes.substr(0, 6)), (std::vector<int>{32, 49, 48, 32, 13, 10}));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 41);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 41);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\r\n\x1a");
}

// Even without questions the count line and the Ctrl-Z are written, so the file reads as an empty
// set and not as a short one.
TEST_F(TriviaSetFileTest, DeletingTheOnlyQuestionLeavesTheCountLineZero) {
  fillBuffer({slot("ONLY ONE")});
  ASSERT_TRUE(writeTriviaSetWithout(program, 1, 1).ok());
  EXPECT_EQ(bytesOf(s.fileBytes("TRIV001")), (std::vector<int>{32, 48, 32, 13, 10, 26}));
}

TEST_F(TriviaSetFileTest, DeletingAQuestionKeepsTheOthersInOrder) {
  fillBuffer({slot("FIRST"), slot("SECOND"), slot("THIRD")});
  ASSERT_TRUE(writeTriviaSetWithout(program, 1, 2).ok());
  EXPECT_EQ(s.fileBytes("TRIV001"), " 2 \r\nFIRST\r\nA\r\n \r\n \r\nTHIRD\r\nA\r\n \r\n \r\n\x1a");
  // A question number that is not in the set removes nothing.
  ASSERT_TRUE(writeTriviaSetWithout(program, 2, 7).ok());
  // Three questions also show that the first call left the buffer whole: SECOND was left out of
  // the file TRIV001, not removed from memory.
  EXPECT_EQ(decodeTriviaSet(s.fileBytes("TRIV002")).count, 3);
}

TEST_F(TriviaSetFileTest, TextsThatWouldBreakTheLineStructureAreMadeSafe) {
  // Neither an empty text, a line end, a Ctrl-Z nor an overlong text may shift the items
  // that follow it.
  fillBuffer({slot("", "TWO\r\nLINES", std::string(300, 'K'), "END\x1a"), slot("NEXT")});
  // Each line end character and each Ctrl-Z becomes one blank, so CR LF gives two. An empty text
  // becomes a single blank, and 300 characters are cut to 255, the most that one item can hold
  // when read.
  ASSERT_TRUE(writeTriviaSet(program, 1).ok());
  TriviaSetText back = decodeTriviaSet(s.fileBytes("TRIV001"));
  ASSERT_TRUE(back.status.ok());
  ASSERT_EQ(back.count, 2);
  EXPECT_EQ(back.slots[1].question, " ");
  EXPECT_EQ(back.slots[1].answer, "TWO  LINES");
  EXPECT_EQ(back.slots[1].keyword1, std::string(255, 'K'));
  EXPECT_EQ(back.slots[1].keyword2, "END ");
  EXPECT_EQ(back.slots[2].question, "NEXT");
}

// The old contents must survive a full disk, so a failed write may not have emptied or shortened
// the file.
TEST_F(TriviaSetFileTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  s.putFile("TRIV001", " 0 \r\n\x1a");
  fillBuffer({slot("NEW")});
  s.files.failWrite(1, FileError::kDiskFull);
  FileStatus status = writeTriviaSet(program, 1);
  EXPECT_EQ(status.error, FileError::kDiskFull);
  EXPECT_EQ(s.fileBytes("TRIV001"), " 0 \r\n\x1a");
}

TEST_F(TriviaSetFileTest, FileNamesHaveThreeDigitsAfterTheDrivePrefix) {
  EXPECT_EQ(triviaSetFileName("", 1), "TRIV001");
  EXPECT_EQ(triviaSetFileName("B:", 12), "B:TRIV012");
  EXPECT_EQ(triviaSetFileName("", 999), "TRIV999");
  program.sets.dataDrivePrefix = "C:";
  // The scenario keeps drive C in a subfolder named C, which has to exist before the write.
  std::filesystem::create_directory(s.folder.path() / "C");
  fillBuffer({slot("ON DRIVE C")});
  ASSERT_TRUE(writeTriviaSet(program, 5).ok());
  EXPECT_EQ(decodeTriviaSet(s.fileBytes("C:TRIV005")).slots[1].question, "ON DRIVE C");
}

// ---- reading ---------------------------------------------------------------------

TEST_F(TriviaSetFileTest, CommasQuotesAndLeadingBlanksReadBackUnchanged) {
  // Items are whole lines, so commas and quotes are plain text here and separate nothing. Leading
  // blanks belong to the text too.
  fillBuffer(
      {slot("  WHO SANG \"HELLO, DOLLY\", IN 1964?", "LOUIS, \"SATCHMO\"", " LOUIS", "SATCHMO")});
  ASSERT_TRUE(writeTriviaSet(program, 1).ok());
  ASSERT_TRUE(readTriviaSet(program, 1).ok());
  const TriviaEditSlot& back = program.triviaEdit.slots[1];
  EXPECT_EQ(program.triviaEdit.count, 1);
  EXPECT_EQ(program.triviaEdit.setNumber, 1);
  EXPECT_EQ(back.question, "  WHO SANG \"HELLO, DOLLY\", IN 1964?");
  EXPECT_EQ(back.answer, "LOUIS, \"SATCHMO\"");
  EXPECT_EQ(back.keyword1, " LOUIS");
  EXPECT_EQ(back.keyword2, "SATCHMO");
}

// One file image with the count and status that decoding it must give. The count is that of the
// complete questions kept, which can be lower than the number in the count line.
struct CountCase {
  const char* name;
  std::string bytes;
  int count;
  FileError error;
};

// GoogleTest finds this overload by the type's namespace and shows the case name in its reports
// instead of the whole file image.
void PrintTo(const CountCase& c, std::ostream* out) {
  *out << c.name;
}

class CountLineTest : public ::testing::TestWithParam<CountCase> {};

// Gives the question lines alone, without count line or Ctrl-Z, so that a case can promise more or
// fewer questions than it holds.
std::string questions(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += "Q" + std::to_string(i) + "\r\nA\r\nK\r\n \r\n";
  return bytes;
}

TEST_P(CountLineTest, CountIsReadForgivinglyAndKeptWithinTheTable) {
  TriviaSetText set = decodeTriviaSet(GetParam().bytes);
  EXPECT_EQ(set.count, GetParam().count);
  EXPECT_EQ(set.status.error, GetParam().error);
  // The texts are compared as well, since a count line read wrongly could give the right number
  // and still shift the items.
  for (int i = 1; i <= set.count; ++i) EXPECT_EQ(set.slots[i].question, "Q" + std::to_string(i));
}

// A count line is read up to the first character that cannot belong to the number: "  2,9" gives 2
// and "XYZ" gives 0. Negative counts become 0 and those above 15 become 15, without an error. A
// short file is one that ends before the promised questions do: 3 promised with two and a half
// present gives 2. An empty file is short too, because even the count line is missing.
INSTANTIATE_TEST_SUITE_P(
    TriviaSetFile, CountLineTest,
    ::testing::Values(
        CountCase{"AsWritten", " 2 \r\n" + questions(2) + "\x1a", 2, FileError::kNone},
        CountCase{"NoBlanks", "2\r\n" + questions(2), 2, FileError::kNone},
        CountCase{"EndsAtAComma", "  2,9\r\n" + questions(2), 2, FileError::kNone},
        CountCase{"UnixLineEnds", " 2 \n" + std::string("Q1\nA\nK\n \nQ2\nA\nK\n \n"), 2,
                  FileError::kNone},
        CountCase{"LastLineWithoutLineEnd", " 1 \r\nQ1\r\nA\r\nK\r\n ", 1, FileError::kNone},
        CountCase{"Zero", " 0 \r\n\x1a", 0, FileError::kNone},
        CountCase{"NegativeIsEmpty", "-3 \r\n" + questions(3), 0, FileError::kNone},
        CountCase{"AboveFifteenIsCut", " 20 \r\n" + questions(20), 15, FileError::kNone},
        CountCase{"HugeIsCut", " 99999999999999 \r\n" + questions(15), 15, FileError::kNone},
        CountCase{"NotANumberIsEmpty", "XYZ\r\n" + questions(1), 0, FileError::kNone},
        CountCase{"EmptyFile", "", 0, FileError::kShortFile},
        CountCase{"OnlyCtrlZ", "\x1a", 0, FileError::kShortFile},
        CountCase{"FewerQuestionsThanCounted", " 3 \r\n" + questions(2) + "Q3\r\nA\r\n\x1a", 2,
                  FileError::kShortFile},
        CountCase{"CtrlZEndsTheData", " 2 \r\n" + questions(1) + "\x1a" + questions(1), 1,
                  FileError::kShortFile}),
    [](const auto& info) { return std::string(info.param.name); });

// The 259 characters are split into 255 and "TAIL", and the later items move on by one. Three
// lines therefore supply all four items, and the status is still good.
TEST(TriviaSetText, ALineLongerThan255CharactersGoesOnAsTheNextItem) {
  std::string bytes = " 1 \r\n" + std::string(255, 'Q') + "TAIL\r\nANSWER\r\nKEY\r\n\x1a";
  TriviaSetText set = decodeTriviaSet(bytes);
  ASSERT_TRUE(set.status.ok());
  EXPECT_EQ(set.slots[1].question, std::string(255, 'Q'));
  EXPECT_EQ(set.slots[1].answer, "TAIL");
  EXPECT_EQ(set.slots[1].keyword1, "ANSWER");
  EXPECT_EQ(set.slots[1].keyword2, "KEY");
  // Exactly 255 characters are one item with their line end.
  set = decodeTriviaSet(" 1 \r\n" + std::string(255, 'Q') + "\r\nA\r\nB\r\nC\r\n\x1a");
  // The line end after the 255th character goes with that item; if it were left over, the answer
  // would come out empty.
  EXPECT_EQ(set.slots[1].answer, "A");
}

TEST_F(TriviaSetFileTest, MaintenanceReaderReportsMissingAndShortFiles) {
  EXPECT_EQ(readTriviaSet(program, 4).error, FileError::kNotFound);
  // A missing file also empties the buffer, so no questions of an earlier set can be taken for
  // this one.
  EXPECT_EQ(program.triviaEdit.count, 0);

  s.putFile("TRIV004", " 3 \r\n" + questions(2));
  FileStatus status = readTriviaSet(program, 4);
  EXPECT_EQ(status.error, FileError::kShortFile);
  EXPECT_FALSE(status.message().empty());
  // The two complete questions stay available although the status reports an error, so a caller
  // has to look at the status and not at the count alone.
  EXPECT_EQ(program.triviaEdit.count, 2);
  EXPECT_EQ(program.triviaEdit.slots[2].question, "Q2");

  // The number counts from this call on: the very next read fails, although readTriviaSet has
  // already run twice.
  s.files.failRead(1, FileError::kIoError);
  EXPECT_EQ(readTriviaSet(program, 4).error, FileError::kIoError);
}

// ---- the play loader ---------------------------------------------------------------

TEST_F(TriviaSetFileTest, EmptySetsArePassedOverAndTheOrderWraps) {
  putSet(1, 0);
  putSet(2, 3);
  putSet(3, 2);
  useOrder({2, 1, 3});
  // The order is 2, 1, 3. The first load takes set 2; the second skips the empty set 1 and takes
  // set 3 at position 3; the third wraps round to position 1.
  for (const char* expected : {"SET 2 Q1", "SET 3 Q1", "SET 2 Q1"}) {
    ASSERT_TRUE(loadNextTriviaSet(program));
    EXPECT_EQ(program.questions.slots[1].question, expected);
  }
  EXPECT_EQ(program.sets.triviaSetPosition, 1);
  EXPECT_EQ(program.questions.questionCount, 3);
}

TEST_F(TriviaSetFileTest, MissingUnreadableAndShortSetsArePassedOverLikeEmptyOnes) {
  // Promises two questions and holds one. That one could be read, but the loader takes nothing
  // from a short set.
  s.putFile("TRIV002", " 2 \r\n" + questions(1));
  putSet(3, 1);
  putSet(4, 1);
  useOrder({1, 2, 3, 4});
  // The attempt on the missing set 1 counts as a read, which makes set 3 the third.
  s.files.failRead(3, FileError::kIoError);  // the third file read is set 3
  ASSERT_TRUE(loadNextTriviaSet(program));
  EXPECT_EQ(program.questions.slots[1].question, "SET 4 Q1");
  EXPECT_EQ(program.sets.triviaSetPosition, 4);
}

TEST_F(TriviaSetFileTest, NoQuestionAnywhereEndsAfterOnePassWithTheTableUnchanged) {
  putSet(1, 0);
  s.putFile("TRIV002", "-1 \r\n\x1a");
  useOrder({1, 2, 3});
  program.questions.questionCount = 4;
  program.questions.drawCount = 2;
  // Has to follow useOrder, which resets the position. Starting in the middle shows that the
  // search wraps and still stops after three sets, with the position back at 2.
  program.sets.triviaSetPosition = 2;
  EXPECT_FALSE(loadNextTriviaSet(program));
  EXPECT_EQ(s.files.readCount(), 3);
  EXPECT_EQ(program.sets.triviaSetPosition, 2);
  EXPECT_EQ(program.questions.questionCount, 4);
  EXPECT_EQ(program.questions.drawCount, 2);

  // With no sets at all the loader must report failure instead of searching.
  useOrder({});
  EXPECT_FALSE(loadNextTriviaSet(program));
}

// A keyword of one blank becomes empty on loading for play, while a blank question or answer stays
// a blank. The maintenance reader changes none of them, so saving again gives the same lines.
TEST_F(TriviaSetFileTest, BlankKeywordsAreEmptyForPlayButKeptForEditing) {
  fillBuffer({slot(" ", " ", " ", "KEY"), slot("Q", "A", "ONE", " ")});
  ASSERT_TRUE(writeTriviaSet(program, 1).ok());
  useOrder({1});
  ASSERT_TRUE(loadNextTriviaSet(program));
  const TriviaQuestion& first = program.questions.slots[1];
  EXPECT_EQ(first.question, " ");
  EXPECT_EQ(first.answer, " ");
  EXPECT_EQ(first.keyword1, "");
  EXPECT_EQ(first.keyword2, "KEY");
  EXPECT_EQ(program.questions.slots[2].keyword1, "ONE");
  EXPECT_EQ(program.questions.slots[2].keyword2, "");

  // Clears what fillBuffer left, so that the texts checked below can only come from the file.
  program.triviaEdit = TriviaEditBuffer{};
  ASSERT_TRUE(readTriviaSet(program, 1).ok());
  EXPECT_EQ(program.triviaEdit.slots[1].question, " ");
  EXPECT_EQ(program.triviaEdit.slots[1].keyword1, " ");
  EXPECT_EQ(program.triviaEdit.slots[2].keyword2, " ");
}

TEST_F(TriviaSetFileTest, ALoadStartsTheDrawAfreshWithALimitOfHalfTheSetPlusOne) {
  // Pairs of question count and draw limit. The limit is half the count, rounded down, plus one:
  // 15 / 2 + 1 = 8, and a single question gives 0 + 1 = 1, so it never exceeds the set.
  const std::pair<int, int> limits[] = {{1, 1}, {2, 2}, {3, 2}, {10, 6}, {15, 8}};
  for (auto [questionCount, limit] : limits) {
    putSet(1, questionCount);
    useOrder({1});
    // Leaves the marks and the draw count of a used set behind, which the load has to clear;
    // otherwise questions of the new set would count as already asked.
    for (auto& q : program.questions.slots) q.asked = true;
    program.questions.drawCount = 9;
    ASSERT_TRUE(loadNextTriviaSet(program));
    EXPECT_EQ(program.questions.questionCount, questionCount);
    EXPECT_EQ(program.questions.drawLimit, limit) << questionCount << " questions";
    EXPECT_EQ(program.questions.drawCount, 0);
    for (int i = 1; i <= questionCount; ++i) EXPECT_FALSE(program.questions.slots[i].asked);
  }
}

}  // namespace
}  // namespace melodarium
