#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sound/tone_timeline.h"

namespace melodarium {

inline constexpr int kSampleRate = 48000;
inline constexpr std::int16_t kSquareAmplitude = 8000;

// The speaker's level `sinceStart` seconds into a tone: high for the first
// half of each period, low for the second. The phase starts afresh with every
// tone and is computed from the tone's own start, so it never drifts.
inline std::int16_t squareLevel(double frequency, double sinceStart) {
  const double phase = frequency * sinceStart;
  return phase - static_cast<double>(static_cast<std::int64_t>(phase)) < 0.5 ? kSquareAmplitude
                                                                             : -kSquareAmplitude;
}

// Samples at times from + i / kSampleRate for [from, to), rendered from tones in
// time order (silences may be included; they render as 0).
std::vector<std::int16_t> renderSquareWave(std::span<const ScheduledTone> tones, double from,
                                           double to);

}  // namespace melodarium
