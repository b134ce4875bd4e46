// The sample library shipped in data/: every set goes through the game's own readers and
// writers unchanged, and every tune and question is one the maintenance forms could hold
// and the tune check would pass, playing long enough to fill the countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sound/music_parser.h"
#include "support/scenario.h"
#include "trivia/trivia_set_file.h"
#include "tunes/tune_checker.h"
#include "tunes/tune_set_file.h"

namespace melodarium {
namespace {

namespace fs = std::filesystem;

const fs::path kLibrary = fs::path(MELODARIUM_SOURCE_DIR) / "data";

// The set numbers of the library's files named prefix + three digits.
std::vector<int> librarySets(const std::string& prefix) {
  std::vector<int> sets;
  // A missing directory gives an empty list where directory_iterator would throw. The
  // parameterised suites then have no cases, and the test that demands five sets of each kind is
  // the one that fails.
  if (!fs::is_directory(kLibrary)) return sets;
  for (const auto& entry : fs::directory_iterator(kLibrary)) {
    const std::string name = entry.path().filename().string();
    // The length is compared first, which keeps the later iterator arithmetic inside the name and
    // rejects longer names such as SET001.BAK. The rfind from position 0 is a test for the prefix.
    if (name.size() == prefix.size() + 3 && name.rfind(prefix, 0) == 0 &&
        std::all_of(name.begin() + prefix.size(), name.end(), ::isdigit))
      sets.push_back(std::stoi(name.substr(prefix.size())));
  }
  // Directory order is unspecified; sorting keeps the order of the test cases stable.
  std::sort(sets.begin(), sets.end());
  return sets;
}

// Pads to three digits, so 7 with prefix SET gives SET007. The set must have at most three digits,
// because the subtraction is unsigned and would wrap.
std::string setName(const std::string& prefix, int set) {
  std::string digits = std::to_string(set);
  return prefix + std::string(3 - digits.size(), '0') + digits;
}

// What the form editor lets a player type: codes 32-90, within the field, and no
// trailing blank (a lone blank stands for an empty field).
::testing::AssertionResult formText(std::string_view text, std::size_t fieldSize) {
  if (text.empty() || text.size() > fieldSize)
    return ::testing::AssertionFailure() << '"' << text << "\" is not 1-" << fieldSize << " long";
  for (char c : text) {
    // Without the cast, a byte above 127 would be reported as a negative number wherever char is
    // signed.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 90)
      return ::testing::AssertionFailure() << '"' << text << "\" holds code " << int(code);
  }
  // The length test exempts the lone blank, which callers must refuse themselves where a text is
  // required.
  if (text.size() > 1 && text.back() == ' ')
    return ::testing::AssertionFailure() << '"' << text << "\" ends in a blank";
  return ::testing::AssertionSuccess();
}

// Seconds the tune plays when the round loop starts it, by the sound service's units.
double playSeconds(const TuneRecord& tune) {
  // Octave 3, length 8, tempo 120 and music CDE give "MB MN O3 L8 T120 XCDE". The tune's own
  // settings come first, so the music starts from them and may still change them.
  const std::string music = "MB MN O" + std::to_string(tune.octave) + " L" +
                            std::to_string(tune.noteLength) + " T" + std::to_string(tune.tempo) +
                            " X" + tune.music;
  long units = 0;
  // A fresh MusicState for each tune keeps settings from carrying over. A MusicError from the
  // parser is left to the caller.
  for (const MusicEntry& entry : parseMusic(music, MusicState{}).entries) units += entry.units;
  return units / kUnitsPerSecond;
}

std::string setTestName(const ::testing::TestParamInfo<int>& info) {
  return "Set" + std::to_string(info.param);
}

class LibraryTuneSet : public ::testing::TestWithParam<int> {
 protected:
  // Works on a copy inside the scenario, so writing the set back does not touch the shipped file.
  // A fatal failure here makes googletest skip the test body, which relies on the set having been
  // read.
  void SetUp() override {
    original = test::readBytes(kLibrary / setName("SET", GetParam()));
    s.putFile(setName("SET", GetParam()), original);
    ASSERT_TRUE(readTuneSet(p, GetParam()).ok());
  }
  test::Scenario s;
  Program& p = *s.program;
  std::string original;
};

TEST_P(LibraryTuneSet, ReadsAndWritesBackByteIdentical) {
  // Library sets must be full, with ten tunes each; a shorter set fails here even if it reads and
  // writes correctly.
  EXPECT_EQ(p.tunes.tuneCount, 10);
  ASSERT_TRUE(writeTuneSet(p, GetParam()).ok());
  EXPECT_EQ(s.fileBytes(setName("SET", GetParam())), original);
}

TEST_P(LibraryTuneSet, EveryTunePassesTheTuneCheckAndFillsTheCountdown) {
  // Entries count from 1, so tuneCount itself is the last valid index.
  for (int i = 1; i <= p.tunes.tuneCount; ++i) {
    const TuneRecord& tune = p.tunes.tuneTable[i];
    SCOPED_TRACE(tune.title);
    // The sizes 62, 28 and 252 are the cell counts of the title, keyword and music fields on the
    // form.
    EXPECT_TRUE(formText(tune.title, 62));
    EXPECT_TRUE(formText(tune.keywords1, 28));
    EXPECT_TRUE(formText(tune.keywords2, 28));
    // formText accepts a lone blank, so the first keyword needs this extra test; the second
    // keyword may stay empty.
    EXPECT_NE(tune.keywords1, " ") << "a tune needs at least one keyword";
    EXPECT_TRUE(formText(tune.music, 252));
    EXPECT_EQ(tune.music.find_first_not_of(kMusicCharacters), std::string::npos) << tune.music;
    EXPECT_GE(tune.octave, 0);
    EXPECT_LE(tune.octave, 6);
    EXPECT_GE(tune.tempo, 32);
    EXPECT_LE(tune.tempo, 255);
    EXPECT_GE(tune.noteLength, 1);
    EXPECT_LE(tune.noteLength, 64);
    // Caught inside the loop, so one tune that cannot be played is reported and the remaining
    // tunes are still checked.
    try {
      const double seconds = playSeconds(tune);
      EXPECT_GE(seconds, 12.0);
      EXPECT_LE(seconds, 25.0);
    } catch (const MusicError& error) {
      ADD_FAILURE() << "does not play: " << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryTuneSet, ::testing::ValuesIn(librarySets("SET")),
                         setTestName);

class LibraryTriviaSet : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    original = test::readBytes(kLibrary / setName("TRIV", GetParam()));
    s.putFile(setName("TRIV", GetParam()), original);
    ASSERT_TRUE(readTriviaSet(p, GetParam()).ok());
  }
  test::Scenario s;
  Program& p = *s.program;
  std::string original;
};

TEST_P(LibraryTriviaSet, ReadsAndWritesBackByteIdentical) {
  EXPECT_EQ(p.triviaEdit.count, 10);
  ASSERT_TRUE(writeTriviaSet(p, GetParam()).ok());
  EXPECT_EQ(s.fileBytes(setName("TRIV", GetParam())), original);
}

TEST_P(LibraryTriviaSet, EveryQuestionFitsTheTriviaForm) {
  for (int i = 1; i <= p.triviaEdit.count; ++i) {
    const TriviaEditSlot& slot = p.triviaEdit.slots[i];
    SCOPED_TRACE(slot.question);
    EXPECT_TRUE(formText(slot.question, 252));
    EXPECT_TRUE(formText(slot.answer, 252));
    // A lone blank passes formText but would be an empty answer. Both keywords, in contrast, may
    // be empty.
    EXPECT_NE(slot.answer, " ");
    EXPECT_TRUE(formText(slot.keyword1, 28));
    EXPECT_TRUE(formText(slot.keyword2, 28));
  }
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryTriviaSet, ::testing::ValuesIn(librarySets("TRIV")),
                         setTestName);

TEST(Library, HoldsFiveSetsOfEachKindAndNoTitleTwice) {
  const std::vector<int> tuneSets = librarySets("SET");
  EXPECT_GE(tuneSets.size(), 5u);
  EXPECT_GE(librarySets("TRIV").size(), 5u);
  std::map<std::string, std::string> setOfTitle;
  for (int set : tuneSets) {
    auto tunes = decodeTuneSet(test::readBytes(kLibrary / setName("SET", set)));
    // Stops the test before the result is dereferenced below.
    ASSERT_TRUE(tunes) << setName("SET", set);
    for (const TuneRecord& tune : *tunes) {
      // emplace leaves an existing title alone and returns the earlier entry, so the message can
      // name both the set that had the title first and the one that repeats it.
      auto [at, added] = setOfTitle.emplace(tune.title, setName("SET", set));
      EXPECT_TRUE(added) << tune.title << " in " << at->second << " and " << setName("SET", set);
    }
  }
  // Five sets of ten tunes make 50 titles, and the map counts a repeated title once.
  EXPECT_GE(setOfTitle.size(), 50u);
}

}  // namespace
}  // namespace melodarium
