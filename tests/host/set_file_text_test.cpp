/*
 * Checks a line-based text format in both directions: SetFileWriter collects numbers and text as
 * items ended by CR LF, and finish() returns them closed by Ctrl-Z. SetFileReader takes items back
 * one at a time, in the order they were written. Its tests feed it looser input than the writer
 * produces, and use later reads or atEnd() to check where an earlier read stopped.
 */
#include "host/set_file_text.h"

#include <gtest/gtest.h>

namespace melodarium {
namespace {

using namespace std::string_literals;

TEST(SetFileWriterTest, NumbersAreBlankDigitsBlankAndTheFileEndsWithCtrlZ) {
  SetFileWriter writer;
  writer.writeNumber(10);
  writer.writeNumberLine({3, 8, 120});
  writer.writeNumber(0);
  // The minus sign takes the place of the leading blank: 10 is written as " 10 " but -2 as "-2 ".
  writer.writeNumber(-2);
  writer.writeTextLine("A, \"B\" ");
  writer.writeTextLine("");
  EXPECT_EQ(writer.finish(), " 10 \r\n 3 , 8 , 120 \r\n 0 \r\n-2 \r\nA, \"B\" \r\n\r\n\x1A");
}

TEST(SetFileWriterTest, BytesThatWouldBreakTheLinesAreWrittenAsBlanks) {
  SetFileWriter writer;
  // The literal is split after \x1A because a hex escape takes in every hex digit that follows,
  // and D is one.
  writer.writeTextLine(
      "A\rB\nC\x1A"
      "D"s +
      '\0' + "E");
  EXPECT_EQ(writer.finish(), "A B C D E\r\n\x1A");
}

struct NumberCase {
  const char* line;
  int expected;
};

class SetFileNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SetFileNumberTest, ReadsTheNumberAndTheLineEnd) {
  // NEXT shows that the read took its whole line end and no more; a leftover CR or LF would come
  // back as an empty line first.
  SetFileReader reader(std::string(GetParam().line) + "NEXT\r\n");
  EXPECT_EQ(reader.readNumber(), GetParam().expected);
  EXPECT_EQ(reader.readTextLine(), "NEXT");
  EXPECT_TRUE(reader.atEnd());
}

// Only the first number of a line counts, so " 7 , 9 " gives 7. A line without a number gives 0,
// 2.5 rounds to 3, and 99999999 is held at 32767.
INSTANTIATE_TEST_SUITE_P(Lines, SetFileNumberTest,
                         ::testing::Values(NumberCase{" 3 \r\n", 3}, NumberCase{"3\r\n", 3},
                                           NumberCase{"   12   \r\n", 12},
                                           NumberCase{"-4 \r\n", -4}, NumberCase{" 7,\r\n", 7},
                                           NumberCase{" 7 , 9 \r\n", 7}, NumberCase{" 5 \n", 5},
                                           NumberCase{" 5 \r", 5}, NumberCase{"\r\n", 0},
                                           NumberCase{" X \r\n", 0}, NumberCase{" 2.5 \r\n", 3},
                                           NumberCase{" 99999999 \r\n", 32767}));

TEST(SetFileReaderTest, ANumberLineTakesCommasWithOrWithoutBlanks) {
  for (const char* line :
       {" 3 , 8 , 120 \r\n", "3,8,120\r\n", "  3  ,8,  120\r\n", " 3  8  120 \n"}) {
    SetFileReader reader(line);
    EXPECT_EQ(reader.readNumberLine(3), (std::vector<int>{3, 8, 120})) << line;
    EXPECT_TRUE(reader.atEnd()) << line;
  }
}

TEST(SetFileReaderTest, MissingNumbersOfALineReadAsZeroAndTheNextLineIsKept) {
  // The line end stops the search for numbers, so MUSIC is not used up in place of the two missing
  // values.
  SetFileReader reader(" 3 \r\nMUSIC\r\n");
  EXPECT_EQ(reader.readNumberLine(3), (std::vector<int>{3, 0, 0}));
  EXPECT_EQ(reader.readTextLine(), "MUSIC");
}

TEST(SetFileReaderTest, TextLinesAreWholeWithBlanksCommasAndQuotes) {
  SetFileReader reader("  A, B  \r\n\"QUOTED\", X\r\n \r\n\r\nLAST");
  EXPECT_EQ(reader.readTextLine(), "  A, B  ");
  EXPECT_EQ(reader.readTextLine(), "\"QUOTED\", X");
  EXPECT_EQ(reader.readTextLine(), " ");
  EXPECT_EQ(reader.readTextLine(), "");
  EXPECT_EQ(reader.readTextLine(), "LAST");
  EXPECT_TRUE(reader.atEnd());
  // Past the end the reads give nullopt, which keeps the end of the data apart from an empty line.
  EXPECT_EQ(reader.readTextLine(), std::nullopt);
  EXPECT_EQ(reader.readNumber(), std::nullopt);
}

TEST(SetFileReaderTest, NulBytesAreDroppedAndCtrlZEndsTheData) {
  SetFileReader reader("A"s + '\0' + "B\r\n" + '\0' + "C\r\n\x1A" + "HIDDEN\r\n");
  EXPECT_EQ(reader.readTextLine(), "AB");
  EXPECT_EQ(reader.readTextLine(), "C");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(reader.readTextLine(), std::nullopt);
}

TEST(SetFileReaderTest, LfOnlyAndLoneCrLineEndsAreAccepted) {
  SetFileReader reader("ONE\nTWO\rTHREE\r\n");
  EXPECT_EQ(reader.readTextLine(), "ONE");
  EXPECT_EQ(reader.readTextLine(), "TWO");
  EXPECT_EQ(reader.readTextLine(), "THREE");
  EXPECT_TRUE(reader.atEnd());
}

TEST(SetFileReaderTest, ALineLongerThanTheItemLimitContinuesAsTheNextItem) {
  // Of the 257 characters on the first line, 255 fill one item and BC becomes the next.
  SetFileReader reader(std::string(255, 'A') + "BC\r\nD\r\n");
  EXPECT_EQ(reader.readTextLine(), std::string(255, 'A'));
  EXPECT_EQ(reader.readTextLine(), "BC");
  EXPECT_EQ(reader.readTextLine(), "D");
}

TEST(SetFileReaderTest, WrittenItemsReadBackUnchanged) {
  SetFileWriter writer;
  writer.writeNumber(2);
  writer.writeTextLine(" LEADING, \"QUOTES\", TRAILING ");
  writer.writeNumberLine({-1, 0, 32767});
  SetFileReader reader(writer.finish());
  EXPECT_EQ(reader.readNumber(), 2);
  EXPECT_EQ(reader.readTextLine(), " LEADING, \"QUOTES\", TRAILING ");
  EXPECT_EQ(reader.readNumberLine(3), (std::vector<int>{-1, 0, 32767}));
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace melodarium
