#include "trivia/trivia_set_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace melodarium {

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxItemLength = 255;
constexpr int kMaxCountMagnitude = 99999;  // far above any table, small enough for an int

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Reads a set file's text as items: the data ends at the first Ctrl-Z or the end of the
// bytes; CR LF, a lone CR or a lone LF ends a line.
class SetTextReader {
 public:
  explicit SetTextReader(std::string_view bytes) : data_(bytes.substr(0, bytes.find(kCtrlZ))) {}

  // The count line: blanks, an optional sign and digits; what follows the digits on the
  // line is passed over. A line without digits counts 0.
  std::optional<int> countLine() {
    std::optional<std::string> line = wholeLine();
    if (!line) return std::nullopt;
    std::size_t i = line->find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if ((*line)[i] == '-' || (*line)[i] == '+') negative = (*line)[i++] == '-';
    int value = 0;
    for (; i < line->size() && (*line)[i] >= '0' && (*line)[i] <= '9'; ++i)
      value = std::min(value * 10 + ((*line)[i] - '0'), kMaxCountMagnitude);
    return negative ? -value : value;
  }

  // One text item: a whole line, or its next 255 characters when it is longer.
  std::optional<std::string> item() {
    if (atEnd()) return std::nullopt;
    std::size_t start = pos_;
    while (pos_ < data_.size() && !isLineEnd(data_[pos_]) && pos_ - start < kMaxItemLength) ++pos_;
    std::string text(data_.substr(start, pos_ - start));
    skipLineEnd();
    return text;
  }

 private:
  bool atEnd() const { return pos_ >= data_.size(); }

  std::optional<std::string> wholeLine() {
    if (atEnd()) return std::nullopt;
    std::size_t start = pos_;
    while (pos_ < data_.size() && !isLineEnd(data_[pos_])) ++pos_;
    std::string text(data_.substr(start, pos_ - start));
    skipLineEnd();
    return text;
  }

  void skipLineEnd() {
    if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  }

  std::string_view data_;
  std::size_t pos_ = 0;
};

std::string countLine(int n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " ";
}

// A text as one line of the file. The editor never gives an empty text, a line end or a
// Ctrl-Z, nor more than 255 characters; should one come, it is made safe here so that the
// file still reads back as the same number of items.
std::string storedLine(std::string_view text) {
  std::string line(text.substr(0, kMaxItemLength));
  for (char& c : line)
    if (isLineEnd(c) || c == kCtrlZ) c = ' ';
  if (line.empty()) line = " ";
  return line + "\r\n";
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

TriviaSetText readSetFile(Program& program, int setNumber) {
  FileContents contents =
      program.files.read(triviaSetFileName(program.sets.dataDrivePrefix, setNumber));
  if (!contents.ok()) return TriviaSetText{contents.status};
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
  std::string bytes = countLine(skipping ? count - 1 : count) + "\r\n";
  for (int i = 1; i <= count; ++i) {
    if (skipping && i == skipQuestion) continue;
    const TriviaEditSlot& slot = buffer.slots[i];
    for (const std::string* text : {&slot.question, &slot.answer, &slot.keyword1, &slot.keyword2})
      bytes += storedLine(*text);
  }
  bytes += kCtrlZ;
  return bytes;
}

TriviaSetText decodeTriviaSet(std::string_view bytes) {
  TriviaSetText set;
  SetTextReader reader(bytes);
  std::optional<int> count = reader.countLine();
  if (!count) {
    set.status.error = FileError::kShortFile;
    return set;
  }
  int wanted = tableCount(*count);
  for (int i = 1; i <= wanted; ++i) {
    TriviaEditSlot& slot = set.slots[i];
    for (std::string* text : {&slot.question, &slot.answer, &slot.keyword1, &slot.keyword2}) {
      std::optional<std::string> item = reader.item();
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
    TriviaSetText set = readSetFile(program, sets.triviaSetOrder[sets.triviaSetPosition]);
    if (!set.status.ok() || set.count < 1) continue;
    fillQuestionTable(program.questions, set);
    return true;
  }
  return false;
}

FileStatus readTriviaSet(Program& program, int setNumber) {
  TriviaSetText set = readSetFile(program, setNumber);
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
