#include "sound/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/virtual_clock.h"

namespace melodarium {
namespace {

constexpr double kUnit = 1 / kUnitsPerSecond;
constexpr double kTick = 1 / kTicksPerSecond;
constexpr double kIdleStep = 0.001;  // how far one virtual idle() moves

struct RecordingOutput : AudioOutput {
  void play(const ScheduledTone& tone) override { played.push_back(tone); }
  void cut(double at) override { cuts.push_back(at); }
  std::vector<ScheduledTone> played;
  std::vector<double> cuts;
};

class SoundTest : public ::testing::Test {
 protected:
  double now() const { return clock.seconds(); }

  void expectTone(std::size_t i, double start, double hz, double duration) {
    ASSERT_LT(i, sound.toneLog().size());
    const ScheduledTone& t = sound.toneLog()[i];
    EXPECT_NEAR(t.start, start, 1e-9) << "tone " << i;
    EXPECT_EQ(t.frequency, hz) << "tone " << i;
    EXPECT_NEAR(t.duration, duration, 1e-9) << "tone " << i;
  }

  VirtualClock clock;
  RecordingOutput output;
  Sound sound{clock, output};
};

TEST_F(SoundTest, ForegroundReturnsOnceItsLastEntryHasStarted) {
  sound.playMusic("C D E");
  // Each quarter is 291 units, played as 254 sounding and 36 resting (the
  // split drops a unit). The last entry is E's rest.
  const double lastStart = (2 * 290 + 254) * kUnit;
  EXPECT_GE(now(), lastStart);
  EXPECT_LT(now(), lastStart + kIdleStep);
  ASSERT_EQ(sound.toneLog().size(), 3u);
  expectTone(0, 0, 1047, 254 * kUnit);
  expectTone(1, 290 * kUnit, 1175, 254 * kUnit);
  expectTone(2, 580 * kUnit, 1319, 254 * kUnit);
  EXPECT_EQ(output.played, sound.toneLog());
  EXPECT_EQ(sound.queueLength(), 1);
}

TEST_F(SoundTest, BackgroundReturnsAtOnceAndKeepsTheMode) {
  sound.playMusic("MB C D E");
  EXPECT_EQ(now(), 0);
  EXPECT_EQ(sound.queueLength(), 6);  // a normal note takes two entries
  sound.playMusic("F");
  EXPECT_EQ(now(), 0);
  expectTone(3, 870 * kUnit, 1397, 254 * kUnit);
}

struct FullQueueCase {
  const char* articulation;
  int notes;
  double returnsAt;  // when enough entries have ended to queue the last one
};

class FullQueue : public SoundTest, public ::testing::WithParamInterface<FullQueueCase> {};

TEST_P(FullQueue, BackgroundWaitsOnlyWhileTheQueueIsFull) {
  std::string music = std::string("MB ") + GetParam().articulation;
  for (int i = 0; i < GetParam().notes; ++i) music += " C64";
  sound.playMusic(music);
  EXPECT_GE(now(), GetParam().returnsAt);
  EXPECT_LT(now(), GetParam().returnsAt + kIdleStep);
  EXPECT_EQ(sound.queueLength(), 256);
  // Queued back to back: the last note starts where the others end.
  const ScheduledTone& last = sound.toneLog().back();
  EXPECT_NEAR(last.start, (GetParam().notes - 1) * (sound.toneLog()[1].start), 1e-9);
}

// C64 at tempo 120 is 18 units; normal splits it into 15 + 2.
INSTANTIATE_TEST_SUITE_P(Articulations, FullQueue,
                         ::testing::Values(FullQueueCase{"ML", 300, 44 * 18 * kUnit},
                                           FullQueueCase{"MN", 200, 72 * 17 * kUnit}));

TEST_F(SoundTest, ForegroundWaitsBehindQueuedBackgroundMusic) {
  sound.playMusic("MB ML C C");
  sound.playMusic("MF ML D");
  EXPECT_GE(now(), 582 * kUnit);
  EXPECT_LT(now(), 582 * kUnit + kIdleStep);
  expectTone(2, 582 * kUnit, 1175, 291 * kUnit);
}

TEST_F(SoundTest, StringThatSwitchesToBackgroundReturnsEarly) {
  // C is played in the foreground (its rest must start), D and E are only queued.
  sound.playMusic("C MB D E");
  EXPECT_GE(now(), 254 * kUnit);
  EXPECT_LT(now(), 254 * kUnit + kIdleStep);
  EXPECT_EQ(sound.queueLength(), 5);
  EXPECT_EQ(sound.state().mode, PlayMode::kBackground);
}

TEST_F(SoundTest, ZeroLengthToneStopsAtOnceAndEmptiesTheQueue) {
  sound.playMusic("MB ML O2 A1 B1 C1");
  clock.advanceSeconds(0.5);
  sound.playTone(240, 0);
  EXPECT_EQ(now(), 0.5);
  EXPECT_EQ(sound.queueLength(), 0);
  EXPECT_EQ(output.cuts, std::vector<double>{0.5});
  // The log holds what was heard: A cut short, B and C never started.
  ASSERT_EQ(sound.toneLog().size(), 1u);
  expectTone(0, 0, 440, 0.5);
  // Still in the background: the next string starts now and returns at once.
  sound.playMusic("ML O2 A");
  EXPECT_EQ(now(), 0.5);
  expectTone(1, 0.5, 440, 291 * kUnit);
}

TEST_F(SoundTest, TonesAndBeepQueueLikeNotes) {
  sound.playMusic("MB ML C");
  sound.playTone(440, 2.5);
  sound.beep();
  EXPECT_EQ(now(), 0);
  expectTone(1, 291 * kUnit, 440, 2.5 * kTick);
  expectTone(2, 291 * kUnit + 2.5 * kTick, 800, 4 * kTick);
  // In the foreground a tone waits for the one before it to end.
  sound.playMusic("MF");
  sound.playTone(1000, 1);
  const double start = 291 * kUnit + 6.5 * kTick;
  EXPECT_GE(now(), start);
  EXPECT_LT(now(), start + kIdleStep);
}

TEST_F(SoundTest, FailingStringQueuesNothingAndKeepsTheState) {
  EXPECT_THROW(sound.playMusic("O2 L8 T60 MS MB C D Q"), MusicError);
  EXPECT_EQ(sound.state(), MusicState{});
  EXPECT_TRUE(sound.toneLog().empty());
  EXPECT_EQ(sound.queueLength(), 0);
  EXPECT_EQ(now(), 0);
}

TEST_F(SoundTest, RejectsTonesOutOfRange) {
  EXPECT_THROW(sound.playTone(36.9, 1), std::invalid_argument);
  EXPECT_THROW(sound.playTone(32768, 1), std::invalid_argument);
  EXPECT_THROW(sound.playTone(440, -1), std::invalid_argument);
  EXPECT_THROW(sound.playTone(440, std::nan("")), std::invalid_argument);
  EXPECT_TRUE(sound.toneLog().empty());
}

TEST_F(SoundTest, ToneLogKeepsTheLatestTonesWithinABound) {
  // Three times the limit of distinct tones, as in a long session.
  const std::size_t count = 3 * Sound::kToneLogLimit;
  sound.playMusic("MB");
  for (std::size_t i = 0; i < count; ++i) sound.playTone(37 + static_cast<double>(i), 0.5);
  const auto& log = sound.toneLog();
  ASSERT_GE(log.size(), Sound::kToneLogLimit);
  ASSERT_LE(log.size(), 2 * Sound::kToneLogLimit);
  // The newest tones, in order, with none missing in between.
  const std::size_t first = count - log.size();
  for (std::size_t i = 0; i < log.size(); ++i) {
    ASSERT_EQ(log[i].frequency, 37 + static_cast<double>(first + i)) << "entry " << i;
  }
  EXPECT_EQ(output.played.size(), count);
  EXPECT_EQ(log.back(), output.played.back());
  // A stop still trims what had not been heard.
  sound.playTone(240, 0);
  EXPECT_LE(sound.toneLog().back().end(), now());
}

TEST(SilentSound, KeepsTheSameTimingAndLog) {
  VirtualClock clock;
  Sound sound(clock);
  sound.playMusic("O2 A");
  EXPECT_GE(clock.seconds(), 254 * kUnit);
  ASSERT_EQ(sound.toneLog().size(), 1u);
  EXPECT_EQ(sound.toneLog()[0].frequency, 440);
}

}  // namespace
}  // namespace melodarium
