/*
 * Renders tones to samples and checks their pitch, start and length. One test takes the whole
 * path: a music string goes through Sound into its tone log, the log is rendered and written to a
 * file, and the file is read back and cut into sounding segments. The other calls the square-wave
 * renderer directly and compares sample by sample.
 */
#include "sound/wav_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "console/virtual_clock.h"
#include "sound/sound.h"
#include "sound/square_wave.h"
#include "support/sound_analysis.h"

namespace melodarium {
namespace {

using test::findSoundSegments;
using test::wavSamples;

TEST(WavRendering, PlaysScheduledPitchesForTheirLengths) {
  VirtualClock clock;
  Sound sound(clock);
  sound.playMusic("T120 O2 A O3 A8 MS O1 E");
  const auto& log = sound.toneLog();
  // The process id in the name keeps test processes running at the same time from sharing the
  // file.
  const std::string path =
      ::testing::TempDir() + "melodarium_wav_test_" + std::to_string(getpid()) + ".wav";
  ASSERT_TRUE(writeWavFile(path, renderWav(log, 0, log.back().end() + 0.1)));

  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  // Removed as soon as its bytes are read, so that a failed check below leaves no file behind.
  std::remove(path.c_str());
  const std::vector<std::int16_t> samples = wavSamples(bytes);
  ASSERT_FALSE(samples.empty()) << "not a 48 kHz 16-bit mono WAV";

  struct Expected {
    double hz;
    int units;
    // Sounding and silent units add up: 254 + 36 = 290, then 290 + 126 + 18 = 434.
    int startUnits;
  };
  // Quarter 291 units -> 254 sounding + 36; eighth 145 -> 126 + 18; staccato
  // quarter 218 + 72.
  // Octave 1 E is 5274 / 32 = 164.81, rounded to 165.
  const Expected expected[] = {{440, 254, 0}, {880, 126, 290}, {165, 218, 290 + 144}};
  const auto segments = findSoundSegments(samples, kSampleRate);
  ASSERT_EQ(segments.size(), std::size(expected));
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const double samplesPerUnit = kSampleRate / kUnitsPerSecond;
    EXPECT_NEAR(segments[i].frequency, expected[i].hz, expected[i].hz * 0.001) << i;
    EXPECT_NEAR(segments[i].count, expected[i].units * samplesPerUnit, 1.0) << i;
    EXPECT_NEAR(segments[i].first, expected[i].startUnits * samplesPerUnit, 1.0) << i;
  }
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::ceil((log.back().end() + 0.1) * 48000)));
}

TEST(WavRendering, SilenceIsZeroAndToneIsASquareWave) {
  // Starting half a sample off the grid keeps every edge clear of a sample.
  const std::vector<ScheduledTone> tones = {{480.5 / kSampleRate, 1000, 0.01}};
  const std::vector<std::int16_t> samples = renderSquareWave(tones, 0, 0.03);
  ASSERT_EQ(samples.size(), 1440u);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // In samples the tone covers 480.5 to 960.5, so 481 is the first one inside it and 960 the
    // last.
    const bool sounding = i >= 481 && i <= 960;
    // 1000 Hz at 48 kHz: 24 samples high, then 24 low, from the tone's start.
    const std::int16_t want =
        !sounding ? 0 : ((i - 481) % 48 < 24 ? kSquareAmplitude : -kSquareAmplitude);
    ASSERT_EQ(samples[i], want) << "sample " << i;
  }
}

}  // namespace
}  // namespace melodarium
