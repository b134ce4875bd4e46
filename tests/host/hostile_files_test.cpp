// Damaged and hostile data files through every part that reads them: the play loaders, the
// maintenance readers and screens, the data-disk scan and the start-up. None may crash or
// hang, and none may change a byte of a file it was not asked to write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "startup/config_record.h"
#include "startup/data_disk_scan.h"
#include "startup/program_run.h"
#include "startup/record_fixture.h"
#include "support/scenario.h"
#include "trivia/trivia_maintenance.h"
#include "trivia/trivia_set_file.h"
#include "tunes/form_test_support.h"
#include "tunes/tune_maintenance.h"
#include "tunes/tune_set_file.h"

namespace melodarium {
namespace {

using namespace std::string_literals;
using test::Scenario;
using test::ScriptExhausted;

enum class Kind { kTunes, kTrivia };

const char* kindName(Kind kind) {
  return kind == Kind::kTunes ? "tunes" : "trivia";
}
std::string setName(Kind kind, int number) {
  return kind == Kind::kTunes ? tuneSetFileName("", number) : triviaSetFileName("", number);
}

// `n` tunes of five lines or questions of four, the first text of each "<name> <i>".
std::string items(Kind kind, int n, std::string_view name = "ITEM", std::string_view end = "\r\n") {
  std::string bytes;
  for (int i = 1; i <= n; ++i) {
    std::string first = std::string(name) + " " + std::to_string(i);
    std::vector<std::string> lines =
        kind == Kind::kTunes ? std::vector<std::string>{first, " 3 , 8 , 120 ", "CDE", " ", " "}
                             : std::vector<std::string>{first, "ANSWER", "KEY", " "};
    for (const std::string& line : lines) bytes += line + std::string(end);
  }
  return bytes;
}

std::string goodSet(Kind kind, std::string_view name) {
  return " 1 \r\n" + items(kind, 1, name) + "\x1a";
}

enum class Placement { kBytes, kFolder, kFifo, kNoPermission, kReadFails };

struct Hostile {
  const char* name;
  Placement placement;
  std::function<std::string(Kind)> bytes;
  int count;        // items the loaders take from it
  FileError error;  // what the maintenance readers report (a set above 15 is not for editing)
  int partial;      // complete questions the trivia reader keeps of a short file
  bool scanned;     // counted by the data-disk scan
};

void PrintTo(const Hostile& h, std::ostream* out) {
  *out << h.name;
}

std::string withNuls(std::string text) {
  for (std::size_t at = text.find("ITEM"); at != std::string::npos; at = text.find("ITEM", at + 2))
    text.insert(at + 2, 1, '\0');
  return text;
}

const Hostile kHostileFiles[] = {
    {"NonNumericCount", Placement::kBytes, [](Kind k) { return "ABC\r\n" + items(k, 2) + "\x1a"; },
     0, FileError::kNone, 0, false},
    {"CountOf16", Placement::kBytes, [](Kind k) { return " 16 \r\n" + items(k, 16) + "\x1a"; }, 15,
     FileError::kTooLarge, 0, false},
    {"CountOf99", Placement::kBytes, [](Kind k) { return " 99 \r\n" + items(k, 15) + "\x1a"; }, 15,
     FileError::kTooLarge, 0, false},
    {"CountOfMinus5", Placement::kBytes, [](Kind k) { return "-5 \r\n" + items(k, 2) + "\x1a"; }, 0,
     FileError::kNone, 0, false},
    {"CountOf1e9", Placement::kBytes, [](Kind k) { return " 1e9 \r\n" + items(k, 15) + "\x1a"; },
     15, FileError::kTooLarge, 0, false},
    {"FewerLinesThanPromised", Placement::kBytes,
     [](Kind k) { return " 3 \r\n" + items(k, 2) + "ITEM 3\r\n\x1a"; }, 0, FileError::kShortFile, 2,
     true},
    {"Empty", Placement::kBytes, [](Kind) { return ""s; }, 0, FileError::kShortFile, 0, false},
    {"LineOf100000Bytes", Placement::kBytes,
     [](Kind k) { return " 1 \r\n" + std::string(100000, 'A') + "\r\n" + items(k, 1) + "\x1a"; }, 1,
     FileError::kNone, 0, true},
    {"NulBytesInTheTexts", Placement::kBytes,
     [](Kind k) { return withNuls(" 2 \r\n" + items(k, 2) + "\x1a"); }, 2, FileError::kNone, 0,
     true},
    // The scan takes the count as a whole number entry, which a NUL spoils.
    {"NulByteInTheCountLine", Placement::kBytes,
     [](Kind k) { return " 2"s + '\0' + " \r\n" + items(k, 2) + "\x1a"; }, 2, FileError::kNone, 0,
     false},
    {"LfOnlyLineEnds", Placement::kBytes,
     [](Kind k) { return " 2 \n" + items(k, 2, "ITEM", "\n") + "\x1a"; }, 2, FileError::kNone, 0,
     true},
    {"NoCtrlZ", Placement::kBytes, [](Kind k) { return " 2 \r\n" + items(k, 2); }, 2,
     FileError::kNone, 0, true},
    {"AFolder", Placement::kFolder, nullptr, 0, FileError::kIsFolder, 0, false},
    {"ANamedPipe", Placement::kFifo, nullptr, 0, FileError::kIsFolder, 0, false},
    {"NoReadPermission", Placement::kNoPermission,
     [](Kind k) { return " 2 \r\n" + items(k, 2) + "\x1a"; }, 0, FileError::kPermissionDenied, 0,
     false},
    {"ReadFailsWithPermissionDenied", Placement::kReadFails,
     [](Kind k) { return " 2 \r\n" + items(k, 2) + "\x1a"; }, 0, FileError::kPermissionDenied, 0,
     false},
};

class HostileFileTest : public ::testing::TestWithParam<Hostile> {
 protected:
  const Hostile& hostile() const { return GetParam(); }

  void SetUp() override {
    if (hostile().placement == Placement::kNoPermission && ::geteuid() == 0)
      GTEST_SKIP() << "root reads any file; ReadFailsWithPermissionDenied stands in for it";
  }

  // Set 1 and set 3 of both kinds are sound; set 2 is the hostile one.
  void placeFiles(Scenario& s) {
    test::putConfig(s, 80, 3, 3);
    for (Kind kind : {Kind::kTunes, Kind::kTrivia}) {
      s.putFile(setName(kind, 1), goodSet(kind, "FIRST"));
      s.putFile(setName(kind, 3), goodSet(kind, "GOOD"));
      placeHostile(s, kind);
    }
  }

  void placeHostile(Scenario& s, Kind kind) {
    std::filesystem::path path = s.files.resolve(setName(kind, 2));
    switch (hostile().placement) {
      case Placement::kFolder:
        std::filesystem::create_directory(path);
        s.putFile(setName(kind, 2) + "/SET001", goodSet(kind, "INSIDE"));
        break;
      case Placement::kFifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
      case Placement::kNoPermission:
        s.putFile(setName(kind, 2), hostile().bytes(kind));
        std::filesystem::permissions(path, std::filesystem::perms::none);
        break;
      default:
        s.putFile(setName(kind, 2), hostile().bytes(kind));
    }
  }

  // For the injected failure: the nth read from now is the hostile file's.
  void hostileIsRead(Scenario& s, int nth) {
    if (hostile().placement == Placement::kReadFails)
      s.files.failRead(nth, FileError::kPermissionDenied);
  }

  bool readable() const { return hostile().error == FileError::kNone; }
  // Sets above 15 are played (their first 15) though not edited.
  bool playable() const {
    return (readable() || hostile().error == FileError::kTooLarge) && hostile().count >= 1;
  }
};

// Texts as read never hold a line end or a NUL and keep to the item limit.
void expectSafeText(const std::string& text) {
  EXPECT_LE(text.size(), 255u);
  EXPECT_EQ(text.find_first_of("\r\n\x1a"s + '\0'), std::string::npos);
}

TEST_P(HostileFileTest, ThePlayLoadersTakeItOrPassItOver) {
  for (Kind kind : {Kind::kTunes, Kind::kTrivia}) {
    SCOPED_TRACE(kindName(kind));
    Scenario s;
    Program& p = *s.program;
    placeFiles(s);
    auto before = s.allFiles();
    p.sets.tuneSetCount = p.sets.triviaSetCount = 2;
    p.sets.tuneSetOrder[1] = p.sets.triviaSetOrder[1] = 2;
    p.sets.tuneSetOrder[2] = p.sets.triviaSetOrder[2] = 3;
    hostileIsRead(s, 1);
    std::string first;
    if (kind == Kind::kTunes) {
      ASSERT_TRUE(loadNextTuneSet(p));
      EXPECT_EQ(p.tunes.tuneCount, playable() ? hostile().count : 1);
      EXPECT_EQ(p.tunes.tuneSetNumber, playable() ? 2 : 3);
      first = p.tunes.tuneTable[1].title;
      for (int i = 1; i <= p.tunes.tuneCount; ++i) expectSafeText(p.tunes.tuneTable[i].music);
    } else {
      ASSERT_TRUE(loadNextTriviaSet(p));
      EXPECT_EQ(p.questions.questionCount, playable() ? hostile().count : 1);
      first = p.questions.slots[1].question;
      for (int i = 1; i <= p.questions.questionCount; ++i)
        expectSafeText(p.questions.slots[i].answer);
    }
    expectSafeText(first);
    if (!playable()) {
      EXPECT_EQ(first, "GOOD 1");
    }
    EXPECT_EQ(s.allFiles(), before);
  }
}

TEST_P(HostileFileTest, TheMaintenanceReadersReportWhatTheyFound) {
  for (Kind kind : {Kind::kTunes, Kind::kTrivia}) {
    SCOPED_TRACE(kindName(kind));
    Scenario s;
    Program& p = *s.program;
    placeFiles(s);
    auto before = s.allFiles();
    p.tunes.tuneCount = 1;
    p.tunes.tuneTable[1].title = "KEPT";
    hostileIsRead(s, 1);
    if (kind == Kind::kTunes) {
      FileStatus status = readTuneSet(p, 2);
      EXPECT_EQ(status.error, hostile().error);
      EXPECT_FALSE(status.message().empty());
      // A failure leaves the table as it was.
      EXPECT_EQ(p.tunes.tuneCount, readable() ? hostile().count : 1);
      if (!readable()) {
        EXPECT_EQ(p.tunes.tuneTable[1].title, "KEPT");
      }
    } else {
      EXPECT_EQ(readTriviaSet(p, 2).error, hostile().error);
      EXPECT_EQ(p.triviaEdit.count, readable() ? hostile().count : hostile().partial);
      for (int i = 1; i <= p.triviaEdit.count; ++i) expectSafeText(p.triviaEdit.slots[i].question);
    }
    EXPECT_EQ(s.allFiles(), before);
  }
}

TEST_P(HostileFileTest, TheDataDiskScanStopsAtASetItCannotCount) {
  for (Kind kind : {Kind::kTunes, Kind::kTrivia}) {
    SCOPED_TRACE(kindName(kind));
    Scenario s;
    placeFiles(s);
    auto before = s.allFiles();
    hostileIsRead(s, 2);
    EXPECT_EQ(countDataSets(s.files, "", kind == Kind::kTunes ? "SET" : "TRIV"),
              hostile().scanned ? 3 : 1);
    EXPECT_EQ(s.allFiles(), before);
  }
}

// What a maintenance screen says on opening the hostile set 2 for a change or a deletion.
std::string expectedOpening(const Hostile& h, Kind kind) {
  if (h.error != FileError::kNone) return "That set cannot be read, press any key.";
  if (h.count == 0) return "That set is empty, press any key.";
  return kind == Kind::kTunes ? "Following tunes are in set" : "Following questions are in set";
}

TEST_P(HostileFileTest, MaintenanceRefusesListsOrOpensItWithoutWritingAnything) {
  struct Action {
    const char* name;
    const char* keys;
    int setCount;  // the configured sets: with 2, the hostile set is the one Add extends
  };
  const Action actions[] = {{"change", "32\r", 3}, {"delete", "22\r", 3}, {"add", "1", 2}};
  for (Kind kind : {Kind::kTunes, Kind::kTrivia}) {
    for (const Action& action : actions) {
      SCOPED_TRACE(std::string(kindName(kind)) + " " + action.name);
      Scenario s;
      Program& p = *s.program;
      placeFiles(s);
      test::putConfig(s, 80, action.setCount, action.setCount);
      auto before = s.allFiles();
      hostileIsRead(s, 2);  // after the configuration record
      s.terminal.type(action.keys);
      if (kind == Kind::kTunes) {
        EXPECT_THROW(runTuneMaintenance(p), ScriptExhausted);
      } else {
        EXPECT_THROW(runTriviaMaintenance(p), ScriptExhausted);
      }
      std::string screen = s.dump();
      if (std::string_view(action.name) != "add") {
        EXPECT_NE(screen.find(expectedOpening(hostile(), kind)), std::string::npos) << screen;
      } else {
        EXPECT_EQ(screen.find("cannot be read") != std::string::npos, !readable()) << screen;
      }
      EXPECT_EQ(s.allFiles(), before);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, HostileFileTest, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the configuration record -------------------------------------------------------

class HostileRecordTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  // A valid record cut to, or followed by filler up to, the given size.
  static std::string recordOfSize(std::size_t size) {
    std::string bytes = test::recordBytes({.runCounter = 7, .tuneSets = 1, .triviaSets = 1});
    for (std::size_t i = bytes.size(); i < size; ++i) bytes += static_cast<char>('A' + i % 26);
    return bytes.substr(0, size);
  }
  std::size_t size() const { return GetParam(); }

  void placeFiles(Scenario& s) {
    s.putFile("LORIMAN", recordOfSize(size()));
    s.putFile("SET001", goodSet(Kind::kTunes, "TUNE"));
    s.putFile("TRIV001", goodSet(Kind::kTrivia, "QUESTION"));
  }
};

TEST_P(HostileRecordTest, ReadsAsTheFirst128BytesWithZerosForTheMissingOnes) {
  Scenario s;
  placeFiles(s);
  ConfigRead read = readConfigRecord(s.files);
  EXPECT_TRUE(read.status.ok());
  std::string expected = recordOfSize(std::min<std::size_t>(size(), 128));
  expected.resize(128, '\0');
  EXPECT_EQ(read.record.view(), expected);
  EXPECT_EQ(read.record.markerValid(), size() >= 30);
}

TEST_P(HostileRecordTest, TheStartUpRunsOnAndKeepsEveryByteItDoesNotCount) {
  Scenario s;
  placeFiles(s);
  auto before = s.allFiles();
  if (size() >= 30) {
    s.terminal.press(Key::character('A'), 5);   // ends the title animation
    s.terminal.press(Key::character('B'), 20);  // leaves the title for the start of play
  }
  EXPECT_THROW(programEntry(*s.program), ScriptExhausted);
  auto after = s.allFiles();
  std::string record = after["LORIMAN"];
  after.erase("LORIMAN");
  before.erase("LORIMAN");
  EXPECT_EQ(after, before);
  if (size() < 30) {
    // No valid record: the first-run dialog asks its first question and nothing is written.
    EXPECT_EQ(record, recordOfSize(size()));
    return;
  }
  std::string expected = recordOfSize(size());
  if (expected.size() < 128) expected.resize(128, '\0');
  expected[ConfigRecord::kRunCounter] = 8;
  EXPECT_EQ(record, expected);
  EXPECT_EQ(s.program->sets.runCounter, 8);
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, HostileRecordTest, ::testing::Values(1, 127, 10000),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

}  // namespace
}  // namespace melodarium
