// Any bytes as a tune set file: reading never fails unsafely, whatever it reads is
// written back and read again unchanged, and the play loader and the maintenance reader
// take the same file without harm.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_program.h"
#include "host/set_file_text.h"
#include "tunes/tune_set_file.h"

namespace {

bool sameTunes(const std::vector<melodarium::TuneRecord>& a,
               const std::vector<melodarium::TuneRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].title != b[i].title || a[i].octave != b[i].octave ||
        a[i].noteLength != b[i].noteLength || a[i].tempo != b[i].tempo ||
        a[i].music != b[i].music || a[i].keywords1 != b[i].keywords1 ||
        a[i].keywords2 != b[i].keywords2)
      return false;
  }
  return true;
}

void checkLoaders(std::string_view bytes, const std::vector<melodarium::TuneRecord>* tunes) {
  static melodarium::fuzz::FuzzProgram fuzz;
  melodarium::Program& program = fuzz.program;
  fuzz.putFile("SET001", bytes);
  program.sets.tuneSetCount = 1;
  program.sets.tuneSetOrder[1] = 1;
  program.sets.tuneSetPosition = 0;
  bool loaded = melodarium::loadNextTuneSet(program);
  if (loaded != (tunes && !tunes->empty())) std::abort();
  if (loaded && program.tunes.tuneCount != static_cast<int>(tunes->size())) std::abort();
  // Maintenance takes what reads whole, but not a set above the table's 15 tunes.
  bool editable =
      tunes && melodarium::announcedCount(bytes).value_or(0) <= melodarium::TuneTable::kCapacity;
  if (melodarium::readTuneSet(program, 1).ok() != editable) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto tunes = melodarium::decodeTuneSet(bytes);
  checkLoaders(bytes, tunes ? &*tunes : nullptr);
  if (!tunes) return 0;
  melodarium::TuneTable table;
  table.tuneCount = static_cast<int>(tunes->size());
  for (std::size_t i = 0; i < tunes->size(); ++i) table.tuneTable[i + 1] = (*tunes)[i];
  auto again = melodarium::decodeTuneSet(melodarium::encodeTuneSet(table));
  if (!again || !sameTunes(*tunes, *again)) std::abort();
  return 0;
}
