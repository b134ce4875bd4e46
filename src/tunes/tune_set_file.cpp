/*
 * Moves tune sets between their files and the tune table. Reading goes through readSetFile and
 * decodeTuneSet into a separate list, and putInTable runs only after the whole set has been read,
 * which is why a failure leaves the table alone. loadNextTuneSet prepares a set for play, while
 * readTuneSet keeps it as stored so it can be written back. The write functions encode whatever
 * the table holds, so the caller must have the right set in it before naming the file.
 */
#include "tunes/tune_set_file.h"

#include <algorithm>
#include <cstdio>

#include "host/set_file_text.h"

namespace melodarium {

namespace {

// Five lines for each tune, in the order readTune expects. The number line holds octave, note
// length and tempo; swapping two of them on one side only would mix up the values unnoticed.
void writeTune(SetFileWriter& writer, const TuneRecord& tune) {
  writer.writeTextLine(tune.title);
  writer.writeNumberLine({tune.octave, tune.noteLength, tune.tempo});
  writer.writeTextLine(tune.music);
  writer.writeTextLine(tune.keywords1);
  writer.writeTextLine(tune.keywords2);
}

std::optional<TuneRecord> readTune(SetFileReader& reader) {
  TuneRecord tune;
  std::optional<std::string> title = reader.readTextLine();
  std::optional<std::vector<int>> numbers = reader.readNumberLine(3);
  std::optional<std::string> music = reader.readTextLine();
  std::optional<std::string> keywords1 = reader.readTextLine();
  std::optional<std::string> keywords2 = reader.readTextLine();
  // One missing line spoils the tune, and through decodeTuneSet the whole set, so no half-read
  // tune reaches the table.
  if (!title || !numbers || !music || !keywords1 || !keywords2) return std::nullopt;
  tune.title = *title;
  tune.octave = (*numbers)[0];
  tune.noteLength = (*numbers)[1];
  tune.tempo = (*numbers)[2];
  tune.music = *music;
  tune.keywords1 = *keywords1;
  tune.keywords2 = *keywords2;
  return tune;
}

// The tunes of one set file, or the reason there are none to be had.
struct SetRead {
  FileStatus status;
  std::vector<TuneRecord> tunes;
};

// For editing, a set that announces more tunes than the table holds is refused: it can be
// played (its first 15 tunes), but writing it back would lose the rest.
SetRead readSetFile(Program& program, int setNumber, bool forEditing) {
  FileContents contents =
      program.files.read(tuneSetFileName(program.sets.dataDrivePrefix, setNumber));
  if (!contents.ok()) return {contents.status, {}};
  // Has to look at the announced count itself, as decodeTuneSet cuts 20 to 15 without a word. An
  // unreadable count passes as 0 here and is refused by the decoding below.
  if (forEditing && announcedCount(contents.bytes).value_or(0) > TuneTable::kCapacity)
    return {FileStatus{FileError::kTooLarge}, {}};
  std::optional<std::vector<TuneRecord>> tunes = decodeTuneSet(contents.bytes);
  if (!tunes) return {FileStatus{FileError::kShortFile}, {}};
  return {FileStatus{}, std::move(*tunes)};
}

// A keyword left blank is stored as one blank; in play it must match nothing.
void clearBlankKeyword(std::string& keyword) {
  if (keyword == " ") keyword.clear();
}

// Takes at most kCapacity tunes, a limit decodeTuneSet keeps. Entries beyond the new count still
// hold old tunes, so readers must stop at tuneCount.
void putInTable(TuneTable& table, std::vector<TuneRecord> tunes) {
  table.tuneCount = static_cast<int>(tunes.size());
  for (std::size_t i = 0; i < tunes.size(); ++i) {
    // The file has no played mark, so the one in the slot is carried over before the record is
    // replaced. The play loader sets it to 0 afterwards.
    tunes[i].played = table.tuneTable[i + 1].played;
    table.tuneTable[i + 1] = std::move(tunes[i]);
  }
}

void advanceSetPosition(SetBookkeeping& sets, int setCount) {
  // Positions run from 1 to setCount: with three sets, 3 steps to 4 and wraps to 1, and a start at
  // 0 steps to 1.
  if (++sets.tuneSetPosition > setCount || sets.tuneSetPosition < 1) sets.tuneSetPosition = 1;
}

}  // namespace

std::string tuneSetFileName(const std::string& dataDrivePrefix, int setNumber) {
  char digits[16];
  // Three digits are the least, not the most: 7 gives "007" and 1000 keeps all four.
  std::snprintf(digits, sizeof digits, "%03d", setNumber);
  return dataDrivePrefix + "SET" + digits;
}

std::string encodeTuneSet(const TuneTable& table, int leaveOut) {
  std::vector<const TuneRecord*> kept;
  for (int i = 1; i <= std::min(table.tuneCount, TuneTable::kCapacity); ++i) {
    // Leaving out entry 2 of 5 writes a count of 4 and entries 1, 3, 4 and 5, which read back as 1
    // to 4.
    if (i != leaveOut) kept.push_back(&table.tuneTable[i]);
  }
  // The count always matches the tunes that follow, so the file reads back whole.
  SetFileWriter writer;
  writer.writeNumber(static_cast<int>(kept.size()));
  for (const TuneRecord* tune : kept) writeTune(writer, *tune);
  return writer.finish();
}

std::optional<std::vector<TuneRecord>> decodeTuneSet(std::string_view bytes) {
  SetFileReader reader(bytes);
  std::optional<int> count = reader.readNumber();
  if (!count) return std::nullopt;
  std::vector<TuneRecord> tunes;
  int wanted = std::clamp(*count, 0, TuneTable::kCapacity);
  for (int i = 0; i < wanted; ++i) {
    std::optional<TuneRecord> tune = readTune(reader);
    if (!tune) return std::nullopt;
    tunes.push_back(std::move(*tune));
  }
  return tunes;
}

bool loadNextTuneSet(Program& program) {
  SetBookkeeping& sets = program.sets;
  // Limits the count to the order's size, so the position does not run past its end.
  int setCount = std::min(sets.tuneSetCount, SetBookkeeping::kOrderSize);
  for (int tried = 0; tried < setCount; ++tried) {
    advanceSetPosition(sets, setCount);
    int setNumber = sets.tuneSetOrder[sets.tuneSetPosition];
    SetRead set = readSetFile(program, setNumber, false);
    // The position has already moved on, so a set passed over costs one try and the next load
    // starts after it.
    if (!set.status.ok() || set.tunes.empty()) continue;
    TuneTable& table = program.tunes;
    putInTable(table, std::move(set.tunes));
    table.tuneSetNumber = setNumber;
    for (int i = 1; i <= table.tuneCount; ++i) {
      TuneRecord& tune = table.tuneTable[i];
      tune.played = 0;
      // Done for play only; in maintenance the single blank must survive to be written back as it
      // was.
      clearBlankKeyword(tune.keywords1);
      clearBlankKeyword(tune.keywords2);
    }
    table.tunesPlayedSinceLoad = 0;
    // Half the set, rounded down, plus one: 10 tunes give 6, 15 give 8 and a single tune gives 1.
    table.tunesPerLoad = table.tuneCount / 2 + 1;
    return true;
  }
  return false;
}

// Leaves tuneSetNumber alone; the maintenance code sets it before calling.
FileStatus readTuneSet(Program& program, int setNumber) {
  SetRead set = readSetFile(program, setNumber, true);
  if (set.status.ok()) putInTable(program.tunes, std::move(set.tunes));
  return set.status;
}

FileStatus writeTuneSet(Program& program, int setNumber) {
  return program.files.replace(tuneSetFileName(program.sets.dataDrivePrefix, setNumber),
                               encodeTuneSet(program.tunes));
}

// Only the file loses the tune. The table still holds it, so the set must be read again before its
// numbers are used.
FileStatus writeTuneSetWithout(Program& program, int setNumber, int tuneNumber) {
  return program.files.replace(tuneSetFileName(program.sets.dataDrivePrefix, setNumber),
                               encodeTuneSet(program.tunes, tuneNumber));
}

}  // namespace melodarium
