#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/data_files.h"
#include "startup/program.h"
#include "trivia/question_table.h"

namespace melodarium {

// A trivia set as its file holds it: the count and the four texts of each question.
struct TriviaSetText {
  FileStatus status;  // kShortFile when the file ends before `count` questions
  int count = 0;      // 0..15: a negative count reads as 0, one above 15 as 15
  std::array<TriviaEditSlot, QuestionTable::kCapacity + 1> slots{};  // 1..count
};

// "TRIV" and the set number in three digits, after the data drive prefix: "B:TRIV007".
std::string triviaSetFileName(std::string_view dataDrivePrefix, int setNumber);

// The bytes of a set file: the count line, four lines per question, CR LF line ends and
// a closing Ctrl-Z. Questions 1..count are written except `skipQuestion` (0: none).
std::string encodeTriviaSet(const TriviaEditBuffer& buffer, int count, int skipQuestion = 0);
// Reads the bytes of a set file; a text line of more than 255 characters goes on as
// the next item, a Ctrl-Z or the end of the bytes ends the data.
TriviaSetText decodeTriviaSet(std::string_view bytes);

// The play loader: the next set of the trivia order that holds a question, into the
// question table. Missing, unreadable, short and empty sets are passed over. Returns
// false, the table unchanged, when one pass over the order finds no question.
bool loadNextTriviaSet(Program& program);
// Maintenance: one set into the edit buffer, exactly as stored. A short file fills the
// buffer with its complete questions and reports kShortFile.
FileStatus readTriviaSet(Program& program, int setNumber);
// Writes the edit buffer's questions as the set, replacing the file atomically.
FileStatus writeTriviaSet(Program& program, int setNumber);
// Writes the edit buffer without question `questionNumber`; a number outside 1..count
// writes the buffer whole.
FileStatus writeTriviaSetWithout(Program& program, int setNumber, int questionNumber);

}  // namespace melodarium
