/*
 * Checks how parseMusic turns a music string and a starting MusicState into a list of entries and
 * the state left at the end. One table compares entries for strings parsed from the default state,
 * and another checks the position and message of the MusicError thrown for bad strings. Separate
 * tests pass the resulting state on to a second string, pin the default state and check the
 * rounding in noteFrequency.
 */
#include "sound/music_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace melodarium {

// Found by argument lookup, so failures show entries readably.
void PrintTo(const MusicEntry& e, std::ostream* os) {
  *os << "{" << e.frequency << " Hz, " << e.units << " units"
      << (e.mode == PlayMode::kBackground ? ", MB" : "") << "}";
}

namespace {

constexpr PlayMode kFg = PlayMode::kForeground;
constexpr PlayMode kBg = PlayMode::kBackground;

// The mode defaults to foreground because that is where MusicState{} starts; entries after MB need
// kBg.
MusicEntry tone(int hz, int units, PlayMode mode = kFg) {
  return {hz, units, mode};
}
// A rest is an entry with frequency 0, whether it comes from a pause, from N0 or from the silent
// part of a note.
MusicEntry rest(int units, PlayMode mode = kFg) {
  return {0, units, mode};
}

// Entries are listed in playing order. An empty list means the string is valid but plays nothing.
struct ParseCase {
  std::string music;
  std::vector<MusicEntry> entries;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.music << '"';
}

class MusicParserTable : public ::testing::TestWithParam<ParseCase> {};

// Units are cut to whole numbers at each step, so the order of the steps shows in the results. A
// half note at tempo 120 is 582 units, and its three dots give 873, 1309 and 1963; multiplying by
// 3.375 in one go would give 1964. A normal note sounds for 7/8 and rests for 1/8, each cut
// separately: 291 becomes 254 and 36, one unit short.
TEST_P(MusicParserTable, GivesEntries) {
  EXPECT_EQ(parseMusic(GetParam().music, MusicState{}).entries, GetParam().entries);
}

// Quarter at tempo 120 lasts 139776 / 480 = 291 units; octave 4 C is
// 4186 / 4 = 1046.5, rounded up to 1047.
INSTANTIATE_TEST_SUITE_P(
    Strings, MusicParserTable,
    ::testing::Values(
        // Articulation splits a note into sound and rest.
        ParseCase{"C", {tone(1047, 254), rest(36)}}, ParseCase{"ML C", {tone(1047, 291)}},
        ParseCase{"MS C", {tone(1047, 218), rest(72)}},
        // Lengths, dots, tempo and their limits.
        ParseCase{"ML C8 C64 C1", {tone(1047, 145), tone(1047, 18), tone(1047, 1164)}},
        ParseCase{"ML C. C4.. L2 C...", {tone(1047, 436), tone(1047, 654), tone(1047, 1963)}},
        ParseCase{"ML T255 L64 C T32 L1 C", {tone(1047, 8), tone(1047, 4368)}},
        ParseCase{"T255 L64 C", {tone(1047, 7), rest(1)}},
        // Pitches: octave table rounded halves up, sharps and flats in the octave.
        ParseCase{"ML O2 A O0 A O6 A", {tone(440, 291), tone(110, 291), tone(7040, 291)}},
        ParseCase{"ML O5 C# C+ D- B",
                  {tone(2218, 291), tone(2218, 291), tone(2218, 291), tone(3951, 291)}},
        ParseCase{"ML O4 A- G# B O0 C",
                  {tone(1661, 291), tone(1661, 291), tone(1976, 291), tone(65, 291)}},
        // Pauses and numbered notes.
        ParseCase{"P4 P8. P0 P0.", {rest(291), rest(217)}},
        ParseCase{"ML N0 N1 N34 N84 L8 N34.",
                  {rest(291), tone(65, 291), tone(440, 291), tone(7902, 291), tone(440, 217)}},
        ParseCase{"ML O3 N34 C", {tone(440, 291), tone(523, 291)}},
        // Separators, small letters, spliced values and strings.
        ParseCase{" ;ml ;o2a;  b8 ", {tone(440, 291), tone(494, 145)}},
        ParseCase{"ML O=2; A L=8 T=60; A", {tone(440, 291), tone(440, 291)}},
        ParseCase{"ML O= 2 A C=8", {tone(440, 291), tone(262, 145)}},
        ParseCase{"MB T160 L16 X"
                  "ML O2 A",
                  {tone(440, 54, kBg)}},
        ParseCase{"MF MN O=3L=4T=120X"
                  "MLA",
                  {tone(880, 291)}},
        // Each entry carries the mode written before it.
        ParseCase{"ML A MB A MF A", {tone(1760, 291), tone(1760, 291, kBg), tone(1760, 291)}},
        ParseCase{"", {}}, ParseCase{" ; ", {}}));

TEST(MusicParser, KeepsStateBetweenStrings) {
  // Commands that only set something add no entries, but their effect is in the returned state.
  const ParsedMusic first = parseMusic("O2 L8 T60 MS MB", MusicState{});
  EXPECT_TRUE(first.entries.empty());
  EXPECT_EQ(first.state, (MusicState{2, 8, 60, Articulation::kStaccato, PlayMode::kBackground}));
  // N neither reads nor changes the octave.
  const ParsedMusic second = parseMusic("ML N1 A", first.state);
  // A takes octave 2, length 8 and tempo 60 from the first string: 139776 / (8 * 60) is again 291
  // units. ML replaces the staccato, so neither note is followed by a rest, while the background
  // mode carries over.
  EXPECT_EQ(second.entries, (std::vector{tone(65, 291, kBg), tone(440, 291, kBg)}));
  EXPECT_EQ(second.state.octave, 2);
  EXPECT_EQ(second.state.articulation, Articulation::kLegato);
}

TEST(MusicParser, StartsAtOctaveFourQuarterTempo120NormalForeground) {
  EXPECT_EQ(MusicState{}, (MusicState{4, 4, 120, Articulation::kNormal, PlayMode::kForeground}));
}

TEST(MusicParser, FrequencyTableRoundsHalvesUp) {
  // Every A halves exactly; octave 4 B (1975.5) and octave 5 C# (2217.5) round up,
  // octave 0 C# (69.30) rounds down.
  for (int octave = 0; octave <= 6; ++octave) {
    // Notes count from 0 at C, so 9 is A. Each octave down halves the 7040 of octave 6, which
    // reaches 110 at octave 0 without a remainder.
    EXPECT_EQ(noteFrequency(octave, 9), 7040 >> (6 - octave)) << octave;
  }
  EXPECT_EQ(noteFrequency(4, 11), 1976);
  EXPECT_EQ(noteFrequency(5, 1), 2218);
  EXPECT_EQ(noteFrequency(0, 1), 69);
  EXPECT_EQ(noteFrequency(6, 0), 4186);
}

struct ErrorCase {
  std::string music;
  // Counted from 0, and it marks the start of the faulty command rather than the bad character
  // inside it: "C D B#" fails at 4, where the B stands.
  std::size_t position;
  std::string mentions;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << '"' << c.music << '"';
}

class MusicErrorTable : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MusicErrorTable, NamesFaultAndPlace) {
  const ErrorCase& c = GetParam();
  try {
    parseMusic(c.music, MusicState{});
    // Without this a string that parses would pass unnoticed, since the checks are all in the
    // catch block.
    FAIL() << "no error";
  } catch (const MusicError& e) {
    EXPECT_EQ(e.position(), c.position);
    const std::string what = e.what();
    EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    // The message counts characters from 1 while position() counts from 0, so position 4 reads "at
    // character 5".
    EXPECT_NE(what.find("at character " + std::to_string(c.position + 1)), std::string::npos)
        << what;
  }
}

// A dot may follow a note or a pause but not L, so "L4." fails at the dot as an unknown command. A
// blank likewise cuts a length off from its note in "C 8". The long tempo is reported as 1000000,
// so a huge number ends as a range error and does not overflow.
INSTANTIATE_TEST_SUITE_P(
    Strings, MusicErrorTable,
    ::testing::Values(
        ErrorCase{"C D B#", 4, "B sharp"}, ErrorCase{"E+", 0, "E sharp"},
        ErrorCase{"AC-", 1, "C flat"}, ErrorCase{"f-", 0, "F flat"},
        ErrorCase{"S", 0, "unknown command \"S\""}, ErrorCase{"C V", 2, "unknown command \"V\""},
        ErrorCase{"C 8", 2, "unknown command \"8\""}, ErrorCase{"L4.", 2, "unknown command \".\""},
        ErrorCase{"MX", 0, "unknown command \"MX\""}, ErrorCase{"ML M", 3, "unknown command \"M\""},
        ErrorCase{"O7", 0, "octave 7 out of range (0-6)"}, ErrorCase{"O", 0, "missing octave"},
        ErrorCase{"OA", 0, "missing octave"}, ErrorCase{"L0", 0, "length 0 out of range (1-64)"},
        ErrorCase{"L65", 0, "length 65"}, ErrorCase{"C65", 0, "length 65"},
        ErrorCase{"C0", 0, "length 0"}, ErrorCase{"T31", 0, "tempo 31"},
        ErrorCase{"T256", 0, "tempo 256"}, ErrorCase{"T", 0, "missing tempo"},
        ErrorCase{"P65", 0, "pause 65"}, ErrorCase{"P", 0, "missing pause"},
        ErrorCase{"N85", 0, "note number 85"},
        ErrorCase{"T99999999999999999999", 0, "tempo 1000000 out of range"},
        ErrorCase{"O=", 0, "missing number after \"=\""},
        ErrorCase{"C=x", 0, "missing number after \"=\""}));

}  // namespace
}  // namespace melodarium
