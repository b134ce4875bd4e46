#include "sound/sound.h"

#include <cmath>
#include <stdexcept>

namespace melodarium {

namespace {

constexpr double kBeepHz = 800;
constexpr double kBeepTicks = 4;
constexpr double kLowestHz = 37;
constexpr double kHighestHz = 32767;
constexpr double kLongestTicks = 65535;

}  // namespace

Sound::Sound(Clock& clock) : Sound(clock, silentOutput_) {}

Sound::Sound(Clock& clock, AudioOutput& output) : clock_(clock), output_(output) {}

void Sound::playMusic(std::string_view music) {
  // Parse first: a faulty string fails before any of it is queued.
  ParsedMusic parsed = parseMusic(music, state_);
  state_ = parsed.state;
  for (const MusicEntry& entry : parsed.entries) {
    enqueue(entry.frequency, entry.units / kUnitsPerSecond, entry.mode);
  }
}

void Sound::playTone(double frequency, double ticks) {
  if (!(frequency >= kLowestHz && frequency <= kHighestHz)) {
    throw std::invalid_argument("tone frequency out of range: " + std::to_string(frequency));
  }
  if (!(ticks >= 0 && ticks <= kLongestTicks)) {
    throw std::invalid_argument("tone duration out of range: " + std::to_string(ticks));
  }
  if (ticks == 0) return stop();
  enqueue(frequency, ticks / kTicksPerSecond, state_.mode);
}

void Sound::beep() {
  playTone(kBeepHz, kBeepTicks);
}

int Sound::queueLength() {
  return timeline_.occupancy(clock_.seconds());
}

// Waits while the queue is full; in the foreground also until the entry has
// started, so a foreground call returns once its last entry is sounding.
void Sound::enqueue(double frequency, double seconds, PlayMode mode) {
  while (timeline_.occupancy(clock_.seconds()) >= ToneTimeline::kCapacity) clock_.idle();
  const ScheduledTone tone = timeline_.append(frequency, seconds, clock_.seconds());
  if (frequency > 0 && seconds > 0) {
    output_.play(tone);
    logTone(tone);
  }
  if (mode == PlayMode::kForeground) {
    while (clock_.seconds() < tone.start) clock_.idle();
  }
}

// Drops the oldest half once the log is full: amortised constant time per
// tone, and the latest kToneLogLimit tones are always kept.
void Sound::logTone(const ScheduledTone& tone) {
  if (toneLog_.size() >= 2 * kToneLogLimit) {
    toneLog_.erase(toneLog_.begin(), toneLog_.end() - kToneLogLimit);
  }
  toneLog_.push_back(tone);
}

void Sound::stop() {
  const double now = clock_.seconds();
  timeline_.cut(now);
  output_.cut(now);
  while (!toneLog_.empty() && toneLog_.back().start >= now) toneLog_.pop_back();
  if (!toneLog_.empty() && toneLog_.back().end() > now) {
    toneLog_.back().duration = now - toneLog_.back().start;
  }
}

}  // namespace melodarium
