// Every operation that writes a file, with each of its writes failing in turn and with
// each kind of failure: the file that could not be written keeps its old bytes, nothing
// after the failed write is written, no temporary file is left, the screen says what
// happened in the game's words, and the program carries on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "startup/config_record.h"
#include "startup/function_menu.h"
#include "startup/program_run.h"
#include "startup/record_fixture.h"
#include "startup/start_of_play.h"
#include "support/scenario.h"
#include "tunes/form_test_support.h"

namespace melodarium {
namespace {

using test::Scenario;
using test::ScriptExhausted;

// Every file under the data folder, temporaries included, by its path in the folder.
using FolderBytes = std::map<std::string, std::string>;

// A temporary is known by a leading dot in the last part of its path. The data files named here
// (LORIMAN, SET001, TRIV001) start with a letter, so none of them is taken for one.
std::vector<std::string> temporaries(const FolderBytes& bytes) {
  std::vector<std::string> found;
  for (const auto& [name, content] : bytes)
    if (std::filesystem::path(name).filename().string().starts_with(".")) found.push_back(name);
  return found;
}

// A missing file gives nullopt and an empty file gives an empty string, so comparing two snapshots
// also shows a file that was created or removed.
std::optional<std::string> bytesOf(const FolderBytes& bytes, const std::string& name) {
  auto found = bytes.find(name);
  if (found == bytes.end()) return std::nullopt;
  return found->second;
}

// `error` is injected into the write; `words` is what the screen must show in place of "@" in a
// report line.
struct WriteFault {
  FileError error;
  const char* words;
};

const WriteFault kFaults[] = {
    {FileError::kDiskFull, "disk full"},
    {FileError::kPermissionDenied, "permission denied"},
    {FileError::kIoError, "disk error"},
};

enum class Entry { kProgram, kFunctionMenu, kStartOfPlay };

// How the operation ends once the failure has been acknowledged.
enum class Outcome { kWaitsAt, kProgramEnds, kProgramRestarts };

struct Write {
  const char* file;
  // The report on the screen while the program waits for a key; "@" stands for the
  // failure's words.
  std::vector<std::string> report;
};

// One row of the table: `prepare` fills a fresh scenario, `entry` and `keys` drive it to its
// writes, and the remaining fields are what the tests check.
struct WritingOperation {
  const char* name;
  void (*prepare)(Scenario&);
  Entry entry;
  const char* keys;  // up to and including the key that makes the first write
  // In the order they are made, as the position in this list is the number of the write that is
  // told to fail. All of them must follow from `keys` alone, because the second failure is
  // provoked without a further key.
  std::vector<Write> writes;
  // The fault-free run types these as well but ignores how it ends, since there is no failure
  // report to take the first key.
  const char* afterKeys;  // the key that acknowledges a failure, and on to a wait
  Outcome outcome;
  // Null where the program ends, which leaves no later wait to look at.
  const char* goesOnTo;  // text on the screen at that wait
};

constexpr const char* kConfigWords = "The configuration could not be saved";
// Without an "@" the words are the same for each kind of failure; the configuration report does
// name the kind.
constexpr const char* kSetWords = "The set could not be saved, press any key.";
constexpr const char* kCountWords = "The set count could not be saved, press any key.";
// A line of the function menu, searched for on the screen as the sign that the program has come
// back to it.
constexpr const char* kFunctionMenu = "  4 - Play the game.";

void putRecord(Scenario& s, int tuneSets, int triviaSets) {
  std::string record = test::recordBytes(
      {.runCounter = 41, .screenWidth = 40, .tuneSets = tuneSets, .triviaSets = triviaSets});
  record[100] = 'Q';  // a byte no field names, which a rewrite must keep
  s.putFile("LORIMAN", record);
}

// Writes the record and one set file per entry: {3, 4} gives SET001 with three tunes, SET002 with
// four and a record counting two tune sets. An empty list gives a record with a count of zero and
// no set file.
void tuneSets(Scenario& s, std::initializer_list<int> tunesPerSet) {
  putRecord(s, static_cast<int>(tunesPerSet.size()), 0);
  int set = 0;  // fewer than ten sets
  for (int count : tunesPerSet) {
    s.putFile("SET00" + std::to_string(++set), test::tuneSetBytes(test::numberedTunes(count)));
  }
}

// The trivia counterpart: {10} gives TRIV001 with ten questions and a record counting one trivia
// set and no tune sets. The number is a single digit here too.
void triviaSets(Scenario& s, std::initializer_list<int> questionsPerSet) {
  putRecord(s, 0, static_cast<int>(questionsPerSet.size()));
  int set = 0;
  for (int count : questionsPerSet) {
    s.putFile("TRIV00" + std::to_string(++set),
              test::triviaSetBytes(test::numberedQuestions(count)));
  }
}

// A set holds up to ten items in these rows: adding to nine rewrites SET001, while adding to ten
// creates SET002 and then updates the count in LORIMAN. The set comes before the count, so a
// failed second write leaves the new SET002 in place beside the old record.
const WritingOperation kOperations[] = {
    {"configuration dialog of the first run",
     [](Scenario&) {},
     Entry::kProgram,
     "1XK",
     {{"LORIMAN", {kConfigWords, "(@).", "Press any key to end the program."}}},
     "K",
     Outcome::kProgramEnds,
     nullptr},
    {"configuration dialog from the function menu",
     [](Scenario& s) { tuneSets(s, {3}); },
     Entry::kFunctionMenu,
     "31XK",
     {{"LORIMAN", {kConfigWords, "(@).", "Press any key to continue."}}},
     "K",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"start of play",
     [](Scenario& s) { tuneSets(s, {3}); },
     Entry::kStartOfPlay,
     "",
     {{"LORIMAN", {kConfigWords, "(@).", "Press any key to continue."}}},
     "K",
     Outcome::kWaitsAt,
     "Press any key to continue..."},
    {"tune Add to a set of nine",
     [](Scenario& s) { tuneSets(s, {9}); },
     Entry::kFunctionMenu,
     "11NEW\rS",
     {{"SET001", {kSetWords}}},
     "K4",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"tune Add that starts a new set",
     [](Scenario& s) { tuneSets(s, {10}); },
     Entry::kFunctionMenu,
     "11NEW\rS",
     {{"SET002", {kSetWords}}, {"LORIMAN", {kCountWords}}},
     "K4",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"tune Add of the first set",
     [](Scenario& s) { tuneSets(s, {}); },
     Entry::kFunctionMenu,
     "1KFIRST\rS",
     {{"SET001", {kSetWords}}, {"LORIMAN", {kCountWords}}},
     "K",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"tune Delete",
     [](Scenario& s) {
       // Two sets, with the second one edited, so that SET001 also has to come through unchanged.
       tuneSets(s, {3, 4});
     },
     Entry::kFunctionMenu,
     "122\r3\r",
     {{"SET002", {kSetWords}}},
     "K4",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"tune Change",
     [](Scenario& s) {
       tuneSets(s, {3, 4});
     },
     Entry::kFunctionMenu,
     "132\r2\rX\rS",
     {{"SET002", {kSetWords}}},
     "K4",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"trivia Add to a set of nine",
     [](Scenario& s) { triviaSets(s, {9}); },
     Entry::kFunctionMenu,
     "21WHO?\r",
     {{"TRIV001", {kSetWords}}},
     "K4",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"trivia Add that starts a new set",
     [](Scenario& s) { triviaSets(s, {10}); },
     Entry::kFunctionMenu,
     "21NEW\r",
     {{"TRIV002", {kSetWords}}, {"LORIMAN", {kCountWords}}},
     "K4",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"trivia Add of the first set",
     [](Scenario& s) { triviaSets(s, {}); },
     Entry::kFunctionMenu,
     "2KFIRST\r",
     {{"TRIV001", {kSetWords}}, {"LORIMAN", {kCountWords}}},
     "K",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"trivia Delete",
     [](Scenario& s) {
       triviaSets(s, {3, 4});
     },
     Entry::kFunctionMenu,
     "222\r3\r",
     {{"TRIV002", {kSetWords}}},
     "K4",
     Outcome::kWaitsAt,
     kFunctionMenu},
    {"trivia Change",
     [](Scenario& s) {
       triviaSets(s, {3, 4});
     },
     Entry::kFunctionMenu,
     "232\r2\rCHANGED\r",
     {{"TRIV002", {kSetWords}}},
     "K4",
     Outcome::kWaitsAt,
     kFunctionMenu},
};

// None of these entries is expected to return here; control leaves them by an exception that `run`
// turns into an Outcome.
void enter(Scenario& s, Entry entry) {
  switch (entry) {
    case Entry::kProgram:
      return programEntry(*s.program);
    case Entry::kFunctionMenu:
      return runFunctionMenu(*s.program);
    case Entry::kStartOfPlay:
      return runStartOfPlay(*s.program);
  }
}

// Runs the operation until the program waits for a key the script lacks, or ends.
Outcome run(Scenario& s, const WritingOperation& op, const std::string& keys) {
  // The whole script is queued before the program starts, so asking for a key beyond its end is
  // what marks a wait.
  s.terminal.type(keys);
  try {
    enter(s, op.entry);
  } catch (const ScriptExhausted&) {
    // The exception has unwound the program, but the scenario still holds the screen and the files
    // for the caller to check.
    return Outcome::kWaitsAt;
  } catch (const ProgramEnd&) {
    return Outcome::kProgramEnds;
  } catch (const ProgramRestart&) {
    return Outcome::kProgramRestarts;
  }
  // This marks the test as failed without stopping it; the value below merely gives the caller
  // something to compare.
  ADD_FAILURE() << "the operation returned on its own";
  return Outcome::kWaitsAt;
}

// "(@)." becomes "(disk full)." for the first fault. A line without "@" comes back unchanged.
std::string withWords(std::string line, const WriteFault& fault) {
  if (auto at = line.find('@'); at != std::string::npos) line.replace(at, 1, fault.words);
  return line;
}

class FaultInjection : public ::testing::TestWithParam<WritingOperation> {};

TEST_P(FaultInjection, WithoutAFaultItWritesItsFilesInOrder) {
  const WritingOperation& op = GetParam();
  Scenario s;
  op.prepare(s);
  const FolderBytes before = s.allFiles();
  run(s, op, std::string(op.keys) + op.afterKeys);
  const FolderBytes after = s.allFiles();
  // This also confirms that the files put there by `prepare` are not counted, which the numbering
  // of failing writes in the next test relies on.
  ASSERT_EQ(s.files.writeCount(), static_cast<int>(op.writes.size()));
  // A file that is new has no old bytes, and nullopt differs from any string, so it counts as
  // changed.
  std::set<std::string> changed;
  for (const auto& [name, bytes] : after)
    if (bytesOf(before, name) != bytes) changed.insert(name);
  std::set<std::string> written;
  for (const Write& write : op.writes) written.insert(write.file);
  EXPECT_EQ(changed, written);
  EXPECT_TRUE(temporaries(after).empty());
}

TEST_P(FaultInjection, EachFailedWriteKeepsTheOldFileIsReportedAndThePlayGoesOn) {
  const WritingOperation& op = GetParam();
  // Counts from one, as `failWrite` does, hence the `nth - 1` for the list.
  for (std::size_t nth = 1; nth <= op.writes.size(); ++nth) {
    const Write& failing = op.writes[nth - 1];
    for (const WriteFault& fault : kFaults) {
      SCOPED_TRACE(testing::Message()
                   << "write " << nth << " (" << failing.file << ") fails: " << fault.words);
      Scenario s;
      op.prepare(s);
      const FolderBytes before = s.allFiles();
      // Armed after the preparation and the snapshot, so that the operation's own nth write is the
      // one that fails.
      s.files.failWrite(static_cast<int>(nth), fault.error);
      // Only the keys up to the write are typed, so the program must stop at the report with
      // nothing to acknowledge it.
      EXPECT_EQ(run(s, op, op.keys), Outcome::kWaitsAt);

      // The report, while the program waits for its key.
      const std::string screen = s.shownText();
      for (const std::string& line : failing.report)
        EXPECT_NE(screen.find(withWords(line, fault)), std::string::npos)
            << withWords(line, fault) << " is not on\n"
            << screen;
      // The failed attempt is counted too: when the first of two writes fails, the count must be
      // 1.
      EXPECT_EQ(s.files.writeCount(), static_cast<int>(nth)) << "written after the failure";

      // Files the writes before the failed one replaced may be new; every other is as it was.
      const FolderBytes after = s.allFiles();
      // Empty for the first write. When the second write of a new tune set fails, it holds SET002,
      // and LORIMAN must still have its old bytes.
      std::set<std::string> writtenBefore;
      for (std::size_t i = 0; i + 1 < nth; ++i) writtenBefore.insert(op.writes[i].file);
      // Names from both snapshots, so that a file that appeared or vanished is compared as well.
      std::set<std::string> names;
      for (const auto& [name, bytes] : before) names.insert(name);
      for (const auto& [name, bytes] : after) names.insert(name);
      for (const std::string& name : names) {
        if (writtenBefore.contains(name)) continue;
        EXPECT_EQ(bytesOf(after, name), bytesOf(before, name)) << name << " changed";
      }
      EXPECT_EQ(temporaries(after), std::vector<std::string>{});

      // The key that acknowledges the report, and on.
      Scenario t;
      // The first run was unwound while it waited and cannot be resumed, so a second scenario
      // repeats it with the same fault and the longer script.
      op.prepare(t);
      t.files.failWrite(static_cast<int>(nth), fault.error);
      EXPECT_EQ(run(t, op, std::string(op.keys) + op.afterKeys), op.outcome);
      if (op.goesOnTo) {
        EXPECT_NE(t.shownText().find(op.goesOnTo), std::string::npos) << op.goesOnTo << "\n"
                                                                      << t.dump();
      }
      // A program that ended early would leave keys behind, which the outcome alone would not
      // show.
      EXPECT_TRUE(t.terminal.scriptEmpty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWritingOperation, FaultInjection, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<WritingOperation>& info) {
                           // GoogleTest allows no spaces in these names, so "tune Delete" becomes
                           // "tuneDelete". Names in the table must still differ once stripped.
                           std::string name;
                           for (char c : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace melodarium
