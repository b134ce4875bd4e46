/*
 * Measures sound for the tests. wavSamples() turns a WAV file's bytes into samples, and
 * findSoundSegments() cuts samples at the zeros into runs and has pitchOf() measure each run.
 * Silence gives no segment, and a refused WAV gives no samples.
 */
#include "support/sound_analysis.h"

#include <cstring>
#include <vector>

namespace melodarium::test {

namespace {

// Fits a line through every sign change (rising and falling) of the run:
// its slope is half a period. Sample-grid rounding of single edges averages out.
double pitchOf(std::span<const std::int16_t> run, int sampleRate) {
  std::vector<double> edges;
  for (std::size_t i = 1; i < run.size(); ++i) {
    if ((run[i - 1] < 0) != (run[i] < 0)) edges.push_back(static_cast<double>(i));
  }
  // With fewer than three edges there are no two half periods to fit, and the pitch is reported as
  // 0.
  if (edges.size() < 3) return 0;
  const double n = static_cast<double>(edges.size());
  double sumK = 0, sumX = 0, sumKK = 0, sumKX = 0;
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const double kk = static_cast<double>(k);
    sumK += kk;
    sumX += edges[k];
    sumKK += kk * kk;
    sumKX += kk * edges[k];
  }
  // Least-squares slope of edge position over edge number. Edges at 24, 48 and 72 give (3 * 192 -
  // 3 * 144) / (3 * 5 - 3 * 3) = 24, which at 48000 samples a second is 1000 Hz.
  const double halfPeriod = (n * sumKX - sumK * sumX) / (n * sumKK - sumK * sumK);
  return sampleRate / (2 * halfPeriod);
}

std::uint32_t readLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

}  // namespace

std::vector<SoundSegment> findSoundSegments(std::span<const std::int16_t> samples, int sampleRate) {
  std::vector<SoundSegment> segments;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    while (i < samples.size() && samples[i] != 0) ++i;
    segments.push_back({first, i - first, pitchOf(samples.subspan(first, i - first), sampleRate)});
  }
  return segments;
}

std::vector<std::int16_t> wavSamples(std::span<const std::uint8_t> wav) {
  // The length test comes first because the reads behind it reach up to byte 43.
  if (wav.size() < 44 || std::memcmp(wav.data(), "RIFF", 4) != 0 ||
      std::memcmp(wav.data() + 8, "WAVEfmt ", 8) != 0 || readLittleEndian(wav, 20, 2) != 1 ||
      readLittleEndian(wav, 22, 2) != 1 || readLittleEndian(wav, 24, 4) != 48000 ||
      readLittleEndian(wav, 34, 2) != 16 || std::memcmp(wav.data() + 36, "data", 4) != 0 ||
      readLittleEndian(wav, 40, 4) != wav.size() - 44 ||
      readLittleEndian(wav, 4, 4) != wav.size() - 8) {
    return {};
  }
  std::vector<std::int16_t> samples((wav.size() - 44) / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(readLittleEndian(wav, 44 + 2 * i, 2));
  }
  return samples;
}

}  // namespace melodarium::test
