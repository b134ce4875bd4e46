#include "trivia/trivia_set_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "host/set_file_text.h"

namespace melodarium {

namespace {

// The editor never gives an empty text; should one come, it is stored as a blank, as a
// field left blank is, so that no text line of the file is empty.
void writeText(SetFileWriter& writer, const std::string& text) {
  writer.writeTextLine(text.empty() ? std::string_view(" ") : std::string_view(text));
}

int tableCount(int count) {
  return std::clamp(count, 0, QuestionTable::kCapacity);
}

void fillQuestionTable(QuestionTable& table, const TriviaSetText& set) {
  auto noneIfBlank = [](const std::string& keyword) { return keyword == " " ? "" : keyword; };
  table.questionCount = set.count;
  for (int i = 1; i <= set.count; ++i) {
    const TriviaEditSlot& stored = set.slots[i];
    table.slots[i] = TriviaQuestion{stored.question, stored.answer, noneIfBlank(stored.keyword1),
                                    noneIfBlank(stored.keyword2), false};
  }
  table.drawCount = 0;
  table.drawLimit = set.count / 2 + 1;
}

// For editing, a set that announces more questions than the table holds is refused: it can
// be played (its first 15 questions), but writing it back would lose the rest.
TriviaSetText readSetFile(Program& program, int setNumber, bool forEditing) {
  FileContents contents =
      program.files.read(triviaSetFileName(program.sets.dataDrivePrefix, setNumber));
  if (!contents.ok()) return TriviaSetText{contents.status};
  if (forEditing && announcedCount(contents.bytes).value_or(0) > QuestionTable::kCapacity)
    return TriviaSetText{FileStatus{FileError::kTooLarge}};
  return decodeTriviaSet(contents.bytes);
}

}  // namespace

std::string triviaSetFileName(std::string_view dataDrivePrefix, int setNumber) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", std::max(setNumber, 0));
  return std::string(dataDrivePrefix) + "TRIV" + digits;
}

std::string encodeTriviaSet(const TriviaEditBuffer& buffer, int count, int skipQuestion) {
  count = tableCount(count);
  bool skipping = skipQuestion >= 1 && skipQuestion <= count;
  SetFileWriter writer;
  writer.writeNumber(skipping ? count - 1 : count);
  for (int i = 1; i <= count; ++i) {
    if (skipping && i == skipQuestion) continue;
    const TriviaEditSlot& slot = buffer.slots[i];
    for (const std::string* text : {&slot.question, &slot.answer, &slot.keyword1, &slot.keyword2})
      writeText(writer, *text);
  }
  return writer.finish();
}

TriviaSetText decodeTriviaSet(std::string_view bytes) {
  TriviaSetText set;
  SetFileReader reader(bytes);
  std::optional<int> count = reader.readNumber();
  if (!count) {
    set.status.error = FileError::kShortFile;
    return set;
  }
  int wanted = tableCount(*count);
  for (int i = 1; i <= wanted; ++i) {
    TriviaEditSlot& slot = set.slots[i];
    for (std::string* text : {&slot.question, &slot.answer, &slot.keyword1, &slot.keyword2}) {
      std::optional<std::string> item = reader.readTextLine();
      if (!item) {
        slot = TriviaEditSlot{};
        set.status.error = FileError::kShortFile;
        return set;
      }
      *text = std::move(*item);
    }
    set.count = i;
  }
  return set;
}

bool loadNextTriviaSet(Program& program) {
  SetBookkeeping& sets = program.sets;
  int setCount = std::clamp(sets.triviaSetCount, 0, SetBookkeeping::kOrderSize);
  // One pass over the order at most: a drive whose sets are all empty or missing
  // must not keep the game searching.
  for (int tried = 0; tried < setCount; ++tried) {
    ++sets.triviaSetPosition;
    if (sets.triviaSetPosition > setCount || sets.triviaSetPosition < 1) sets.triviaSetPosition = 1;
    TriviaSetText set = readSetFile(program, sets.triviaSetOrder[sets.triviaSetPosition], false);
    if (!set.status.ok() || set.count < 1) continue;
    fillQuestionTable(program.questions, set);
    return true;
  }
  return false;
}

FileStatus readTriviaSet(Program& program, int setNumber) {
  TriviaSetText set = readSetFile(program, setNumber, true);
  TriviaEditBuffer& buffer = program.triviaEdit;
  buffer.setNumber = setNumber;
  buffer.count = set.count;
  for (int i = 1; i <= set.count; ++i) buffer.slots[i] = set.slots[i];
  return set.status;
}

FileStatus writeTriviaSet(Program& program, int setNumber) {
  return program.files.replace(triviaSetFileName(program.sets.dataDrivePrefix, setNumber),
                               encodeTriviaSet(program.triviaEdit, program.triviaEdit.count));
}

FileStatus writeTriviaSetWithout(Program& program, int setNumber, int questionNumber) {
  return program.files.replace(
      triviaSetFileName(program.sets.dataDrivePrefix, setNumber),
      encodeTriviaSet(program.triviaEdit, program.triviaEdit.count, questionNumber));
}

}  // namespace melodarium
