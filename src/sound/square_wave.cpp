/*
 * Turns a time-ordered list of tones into signed 16-bit samples in one forward pass, moving
 * through the tones and the sample times together.
 */
#include "sound/square_wave.h"

#include <cmath>

namespace melodarium {

std::vector<std::int16_t> renderSquareWave(std::span<const ScheduledTone> tones, double from,
                                           double to) {
  const auto count = static_cast<std::size_t>(std::max(0.0, std::ceil((to - from) * kSampleRate)));
  std::vector<std::int16_t> samples(count, 0);
  std::size_t next = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Working out each time from the index avoids the rounding error that repeated addition would
    // pile up.
    const double t = from + static_cast<double>(i) / kSampleRate;
    while (next < tones.size() && tones[next].end() <= t) ++next;
    if (next == tones.size()) break;
    const ScheduledTone& tone = tones[next];
    if (tone.frequency > 0 && t >= tone.start)
      samples[i] = squareLevel(tone.frequency, t - tone.start);
  }
  return samples;
}

}  // namespace melodarium
