#include "sound/sdl_audio_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "console/real_clock.h"
#include "console/virtual_clock.h"
#include "sound/sound.h"
#include "sound/square_wave.h"
#include "support/sound_analysis.h"

namespace melodarium {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // No value: the variable is unset for the test.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The disk driver's file, one per process: test runs side by side must not
// write into each other's stream.
std::string deviceStreamPath(const std::string& name) {
  return ::testing::TempDir() + name + "_" + std::to_string(::getpid()) + ".raw";
}

// The disk driver's file as 16-bit little-endian samples; the file is removed.
std::vector<std::int16_t> readDeviceStream(const std::string& path) {
  struct RemoveFile {
    std::string path;
    ~RemoveFile() { std::remove(path.c_str()); }
  } removeFile{path};
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return samples;
}

TEST(SdlAudioOutput, WithoutADeviceStaysSilentWithTheSameTiming) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  VirtualClock clock;
  SdlAudioOutput output(clock);
  EXPECT_FALSE(output.isOpen());
  Sound sound(clock, output);
  sound.playMusic("O2 A");
  sound.playTone(240, 0);
  EXPECT_GE(clock.seconds(), 254 / kUnitsPerSecond);
  EXPECT_EQ(sound.toneLog().size(), 1u);
}

// Sound libraries print straight to stderr when a machine has no sound card;
// the game's screen must not get any of it.
TEST(SdlAudioOutput, DriverMessagesNeverReachTheTerminal) {
  ScopedEnv driver("SDL_AUDIODRIVER", std::nullopt);
  RealClock clock;
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  {
    SdlAudioOutput output(clock);
    Sound sound(clock, output);
    sound.playTone(1000, 0.5);
    sound.playTone(240, 0);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Real time: about a third of a second through SDL's disk driver, which writes
// the device stream to a file.
TEST(SdlAudioOutput, DeviceStreamHoldsTheScheduledTones) {
  const std::string path = deviceStreamPath("melodarium_disk_audio");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", path);
  RealClock clock;
  {
    SdlAudioOutput output(clock);
    if (!output.isOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
    Sound sound(clock, output);
    sound.playMusic("MF MN T240 O2 A8 O3 A8");
    const double end = sound.toneLog().back().end() + 0.02;
    while (output.renderedUntil() < end) clock.idle();
  }
  const std::vector<std::int16_t> samples = readDeviceStream(path);
  const auto segments = test::findSoundSegments(samples, kSampleRate);
  ASSERT_EQ(segments.size(), 2u);
  // An eighth at tempo 240 is 72 units, 63 of them sounding.
  const double soundingSamples = 63 / kUnitsPerSecond * kSampleRate;
  const double hz[] = {440, 880};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(segments[i].frequency, hz[i], hz[i] * 0.001) << i;
    EXPECT_NEAR(segments[i].count, soundingSamples, 0.002 * kSampleRate) << i;
  }
}

// After half a second of silence the audio thread stops handing buffers to the
// device; a tone queued later still comes out whole and at its pitch.
TEST(SdlAudioOutput, SleepsThroughSilenceAndWakesForATone) {
  const std::string path = deviceStreamPath("melodarium_disk_audio_sleep");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", path);
  RealClock clock;
  {
    SdlAudioOutput output(clock);
    if (!output.isOpen()) GTEST_SKIP() << "SDL has no disk audio driver here";
    Sound sound(clock, output);
    const double quietUntil = clock.seconds() + 0.9;
    while (clock.seconds() < quietUntil) clock.idle();
    EXPECT_LT(output.renderedUntil(), clock.seconds() - 0.25) << "the audio thread kept waking";

    sound.playMusic("MF ML T240 O2 A8");
    const double end = sound.toneLog().back().end() + 0.02;
    while (output.renderedUntil() < end) clock.idle();
  }
  const std::vector<std::int16_t> samples = readDeviceStream(path);
  const auto segments = test::findSoundSegments(samples, kSampleRate);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_NEAR(segments[0].frequency, 440, 0.5);
  EXPECT_NEAR(segments[0].count, 72 / kUnitsPerSecond * kSampleRate, 0.002 * kSampleRate);
}

}  // namespace
}  // namespace melodarium
