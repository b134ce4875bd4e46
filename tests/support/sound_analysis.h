#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace melodarium::test {

// A run of non-zero samples (a tone), with the pitch its zero crossings give.
struct SoundSegment {
  std::size_t first = 0;
  std::size_t count = 0;
  double frequency = 0;
};

std::vector<SoundSegment> findSoundSegments(std::span<const std::int16_t> samples, int sampleRate);

// The samples of a 16-bit mono WAV file's data chunk; empty when the header is
// not the expected 48 kHz 16-bit mono PCM.
std::vector<std::int16_t> wavSamples(std::span<const std::uint8_t> wav);

}  // namespace melodarium::test
