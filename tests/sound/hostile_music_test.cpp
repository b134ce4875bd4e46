// Music strings from files nobody checked: they parse or fail with MusicError,
// never crash, and however long they play every wait idles the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/virtual_clock.h"
#include "sound/music_parser.h"
#include "sound/sound.h"

namespace melodarium {
namespace {

std::string repeated(const std::string& part, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += part;
  return s;
}

struct HostileCase {
  const char* name;
  std::string music;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

class HostileMusic : public ::testing::TestWithParam<HostileCase> {};

// Inputs at the edges of the parser (and any the fuzzer ever finds): parsing
// either succeeds or throws MusicError pointing inside the string, and a
// failed string changes nothing in the speaker.
TEST_P(HostileMusic, ParsesOrFailsCleanly) {
  const std::string& music = GetParam().music;
  try {
    const ParsedMusic parsed = parseMusic(music, MusicState{});
    for (const MusicEntry& e : parsed.entries) {
      EXPECT_GE(e.units, 0);
      EXPECT_TRUE(e.frequency == 0 || (e.frequency >= 65 && e.frequency <= 7902)) << e.frequency;
    }
  } catch (const MusicError& e) {
    EXPECT_LT(e.position(), music.size());
  }
  VirtualClock clock;
  Sound sound(clock);
  sound.playMusic("MB");
  try {
    sound.playMusic(music);
  } catch (const MusicError&) {
    EXPECT_TRUE(sound.toneLog().empty());
    EXPECT_EQ(sound.state().mode, PlayMode::kBackground);
  }
  sound.playTone(240, 0);
  EXPECT_EQ(sound.queueLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileMusic,
    ::testing::Values(HostileCase{"Empty", ""}, HostileCase{"OnlySeparators", " ;; ; "},
                      HostileCase{"NulBytes", std::string("C\0D\0", 4)},
                      HostileCase{"HighBytes", "C\xff\x80\xe9"}, HostileCase{"ModeAtEnd", "C D M"},
                      HostileCase{"EqualsAtEnd", "O="}, HostileCase{"EqualsThenBlanks", "T=    "},
                      HostileCase{"HugeNumber", "L" + repeated("9", 400)},
                      HostileCase{"HugeNoteNumber", "N" + repeated("9", 30) + "."},
                      HostileCase{"ManyDots", "T32 L1 C" + repeated(".", 10000)},
                      HostileCase{"PauseManyDots", "P1" + repeated(".", 5000) + " C"},
                      HostileCase{"SharpThenLength", "C#64....D-1...N84..N0.."},
                      HostileCase{"DotsAlone", "...."}, HostileCase{"SignsAlone", "#+-"}));

// Reads the time and counts how often it is read and how often idle() is
// called. A wait that polls without idling shows as far more reads than idles.
class CountingClock : public Clock {
 public:
  double seconds() const override {
    ++reads;
    return clock.seconds();
  }
  long timeOfDay() const override { return clock.timeOfDay(); }
  void idle() override {
    ++idles;
    clock.idle();
  }

  VirtualClock clock;
  mutable long reads = 0;
  long idles = 0;
};

struct LongWaitCase {
  const char* name;
  std::string music;
  double atLeastSeconds;  // how long the call must wait
};

void PrintTo(const LongWaitCase& c, std::ostream* os) {
  *os << c.name;
}

class LongWait : public ::testing::TestWithParam<LongWaitCase> {};

TEST_P(LongWait, EveryWaitIdles) {
  CountingClock clock;
  Sound sound(clock);
  sound.playMusic(GetParam().music);
  const auto entries = static_cast<long>(parseMusic(GetParam().music, MusicState{}).entries.size());
  EXPECT_GE(clock.clock.seconds(), GetParam().atLeastSeconds);
  // Each wait step reads the time once and then idles; each entry adds a few
  // reads of its own.
  EXPECT_LE(clock.reads, clock.idles + 4 * entries + 16);
  EXPECT_LE(sound.queueLength(), ToneTimeline::kCapacity);
}

// C64 at tempo 120 is 18 units; a whole note at tempo 32 is 4368 units;
// a pause's dots stop growing at about 1.5 million units.
INSTANTIATE_TEST_SUITE_P(
    Strings, LongWait,
    ::testing::Values(LongWaitCase{"TenThousandBackgroundNotes", "MB ML" + repeated(" C64", 10000),
                                   (10000 - 256) * 18 / kUnitsPerSecond},
                      LongWaitCase{"HugeForegroundPause", "T32 P1" + repeated(".", 40) + " C",
                                   1000000 / kUnitsPerSecond},
                      LongWaitCase{"SlowWholeNotesFillTheQueue", "MB T32 L1" + repeated(" C", 300),
                                   (300 - 128) * 4368 / kUnitsPerSecond}));

}  // namespace
}  // namespace melodarium
