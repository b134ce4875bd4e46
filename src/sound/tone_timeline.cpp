/*
 * Keeps queued tones end to end in clock time, dropping finished entries from the front whenever a
 * caller passes in the time.
 */
#include "sound/tone_timeline.h"

#include <algorithm>

namespace melodarium {

ScheduledTone ToneTimeline::append(double frequency, double duration, double now) {
  forgetEnded(now);
  const ScheduledTone tone{std::max(end_, now), frequency, duration};
  entries_.push_back(tone);
  end_ = tone.end();
  return tone;
}

void ToneTimeline::cut(double now) {
  while (!entries_.empty() && entries_.back().start >= now) entries_.pop_back();
  if (!entries_.empty() && entries_.back().end() > now) {
    entries_.back().duration = now - entries_.back().start;
  }
  // Without this the next append would still start after the tones just removed; an end already
  // past stays as it is.
  end_ = std::min(end_, now);
  forgetEnded(now);
}

int ToneTimeline::occupancy(double now) {
  forgetEnded(now);
  return static_cast<int>(entries_.size());
}

void ToneTimeline::forgetEnded(double now) {
  while (!entries_.empty() && entries_.front().end() <= now) entries_.pop_front();
}

}  // namespace melodarium
