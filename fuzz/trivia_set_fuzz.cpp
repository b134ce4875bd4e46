// Any bytes as a trivia set file: reading never fails unsafely, whatever it reads is
// written back and read again unchanged (an empty text is stored as one blank), and the
// play loader and the maintenance reader take the same file without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_program.h"
#include "host/set_file_text.h"
#include "trivia/trivia_set_file.h"

namespace {

using melodarium::TriviaEditBuffer;
using melodarium::TriviaEditSlot;
using melodarium::TriviaSetText;

void require(bool condition) {
  if (!condition) std::abort();
}

bool sameStored(const std::string& read, const std::string& again) {
  return again == (read.empty() ? " " : read);
}

bool sameSlot(const TriviaEditSlot& read, const TriviaEditSlot& again) {
  return sameStored(read.question, again.question) && sameStored(read.answer, again.answer) &&
         sameStored(read.keyword1, again.keyword1) && sameStored(read.keyword2, again.keyword2);
}

TriviaEditBuffer bufferOf(const TriviaSetText& set) {
  TriviaEditBuffer buffer;
  buffer.count = set.count;
  for (int i = 1; i <= set.count; ++i) buffer.slots[i] = set.slots[i];
  return buffer;
}

// Written whole, and written without one question, the set reads back as it was read.
void checkRoundTrip(const TriviaSetText& set, std::size_t seed) {
  TriviaEditBuffer buffer = bufferOf(set);
  TriviaSetText again = melodarium::decodeTriviaSet(melodarium::encodeTriviaSet(buffer, set.count));
  require(again.status.ok() && again.count == set.count);
  for (int i = 1; i <= set.count; ++i) require(sameSlot(set.slots[i], again.slots[i]));

  if (set.count < 1) return;
  int left = static_cast<int>(seed % static_cast<std::size_t>(set.count)) + 1;
  TriviaSetText without =
      melodarium::decodeTriviaSet(melodarium::encodeTriviaSet(buffer, set.count, left));
  require(without.status.ok() && without.count == set.count - 1);
  for (int i = 1, j = 1; i <= set.count; ++i) {
    if (i != left) require(sameSlot(set.slots[i], without.slots[j++]));
  }
}

void checkLoaders(std::string_view bytes, const TriviaSetText& set) {
  static melodarium::fuzz::FuzzProgram fuzz;
  melodarium::Program& program = fuzz.program;
  fuzz.putFile("TRIV001", bytes);
  program.sets.triviaSetCount = 1;
  program.sets.triviaSetOrder[1] = 1;
  program.sets.triviaSetPosition = 0;
  bool loaded = melodarium::loadNextTriviaSet(program);
  require(loaded == (set.status.ok() && set.count >= 1));
  if (loaded) {
    const melodarium::QuestionTable& table = program.questions;
    require(table.questionCount == set.count && table.drawLimit == set.count / 2 + 1);
  }
  // Maintenance takes what the reader takes, but not a set above the table's 15 questions.
  melodarium::FileStatus status = melodarium::readTriviaSet(program, 1);
  if (melodarium::announcedCount(bytes).value_or(0) > melodarium::QuestionTable::kCapacity) {
    require(status.error == melodarium::FileError::kTooLarge && program.triviaEdit.count == 0);
  } else {
    require(status.error == set.status.error && program.triviaEdit.count == set.count);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TriviaSetText set = melodarium::decodeTriviaSet(bytes);
  require(set.count >= 0 && set.count <= melodarium::QuestionTable::kCapacity);
  checkRoundTrip(set, size);
  checkLoaders(bytes, set);
  return 0;
}
