#include <gtest/gtest.h>

#include "console/virtual_clock.h"
#include "sound/sound.h"

namespace melodarium {
namespace {

// A long session keeps the latest tones in order, and no more than twice the kept number.
TEST(ToneLog, KeepsTheLatestTonesAndStaysBounded) {
  VirtualClock clock;
  Sound sound(clock);
  const std::size_t kept = Sound::kToneLogKept;
  for (std::size_t i = 0; i < 5 * kept; ++i) {
    sound.playTone(100 + static_cast<double>(i % 1000), 1);
    clock.advanceSeconds(1);  // each tone has ended before the next
    ASSERT_LE(sound.toneLog().size(), 2 * kept);
  }
  const auto& log = sound.toneLog();
  ASSERT_GE(log.size(), kept);
  EXPECT_EQ(log.back().frequency, 100 + static_cast<double>((5 * kept - 1) % 1000));
  for (std::size_t i = 1; i < log.size(); ++i) ASSERT_LT(log[i - 1].start, log[i].start);
  EXPECT_LE(log.capacity(), 2 * kept);
}

}  // namespace
}  // namespace melodarium
