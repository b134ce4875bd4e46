/*
 * Checks the six parts of the title theme and their stated durations with the music parser. A
 * small scanner first limits the commands a part may use; the parser then turns the part into
 * entries, whose units are added up and compared with the duration. The parser's state goes from
 * part to part, so the parts have to be parsed in playing order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <string>

#include "sound/music_parser.h"
#include "startup/title_data.h"
#include "startup/title_sequence.h"

namespace melodarium {
namespace {

// Whether a part uses only octave, length, notes (flats and dots), rests and "mn"/"ms".
bool usesOnlyThemeCommands(std::string_view part, std::string& why) {
  std::size_t i = 0;
  // Moves i past a run of digits and tells whether there was one. After a note the result is
  // ignored, because a note's number is optional.
  auto digits = [&] {
    std::size_t start = i;
    while (i < part.size() && std::isdigit(static_cast<unsigned char>(part[i]))) ++i;
    return i > start;
  };
  while (i < part.size()) {
    char c = part[i++];
    if (c == 'o' || c == 'l') {
      // The comma stores the reason and then yields false as the result.
      if (!digits()) return why = "number missing after " + std::string(1, c), false;
    } else if (c >= 'a' && c <= 'g') {
      // The order is fixed as flat, number, dots: "b-8." passes, but in "b.-" the minus is taken
      // for a command and rejected.
      if (i < part.size() && part[i] == '-') ++i;
      digits();
      while (i < part.size() && part[i] == '.') ++i;
    } else if (c == 'p') {
      if (!digits()) return why = "pause without a length", false;
      while (i < part.size() && part[i] == '.') ++i;
    } else if (c == 'm' && i < part.size() && (part[i] == 'n' || part[i] == 's')) {
      ++i;
    } else {
      // i has already moved past the character, hence the minus 1.
      return why = "command '" + std::string(1, c) + "' at " + std::to_string(i - 1), false;
    }
  }
  return true;
}

TEST(ThemeData, EachPartPlaysOneToThreeTicksLongerThanItsDuration) {
  auto parts = themeParts();
  auto durations = partDurations();
  ASSERT_EQ(parts.size(), 6u);
  ASSERT_EQ(durations.size(), 6u);
  const int expectedDurations[] = {111, 128, 114, 186, 161, 131};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(durations[i], expectedDurations[i]);
  // The parts play one after another, each carrying on the octave and length before it.
  MusicState state = parseMusic(kThemeStart, MusicState{}).state;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "part " << i << ": " << parts[i]);
    std::string why;
    EXPECT_GE(parts[i].size(), 97u);
    EXPECT_LE(parts[i].size(), 129u);
    EXPECT_TRUE(usesOnlyThemeCommands(parts[i], why)) << why;
    ParsedMusic parsed = parseMusic(parts[i], state);
    // The scanner lets no tempo command and no "mb" through, so both values must still be those
    // set by kThemeStart.
    EXPECT_EQ(parsed.state.tempo, 160);
    EXPECT_EQ(parsed.state.mode, PlayMode::kBackground);
    state = parsed.state;
    int units = std::accumulate(parsed.entries.begin(), parsed.entries.end(), 0,
                                [](int sum, const MusicEntry& e) { return sum + e.units; });
    // A tick has 32 units. For the first part, with duration 111, the sum must lie between 3584
    // and 3648 units, which is 112 to 114 ticks.
    double ticks = units / 32.0;
    EXPECT_GE(ticks - durations[i], 1.0) << "plays " << ticks << " ticks";
    EXPECT_LE(ticks - durations[i], 3.0) << "plays " << ticks << " ticks";
  }
}

}  // namespace
}  // namespace melodarium
