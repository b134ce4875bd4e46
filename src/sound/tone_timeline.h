#pragma once

#include <deque>

#include "console/clock.h"

namespace melodarium {

// A sound or a silence placed on the clock's time base (seconds).
struct ScheduledTone {
  double start = 0;
  double frequency = 0;  // Hz; 0 is silence
  double duration = 0;

  double end() const { return start + duration; }
  double startTicks() const { return start * kTicksPerSecond; }
  double durationTicks() const { return duration * kTicksPerSecond; }

  friend bool operator==(const ScheduledTone&, const ScheduledTone&) = default;
};

// The speaker's queue as a timeline: each entry starts when the one before it
// ends, or now if that is later. Entries that have ended are gone, so the
// queue's occupancy follows from the timeline and the time alone.
class ToneTimeline {
 public:
  static constexpr int kCapacity = 256;

  ScheduledTone append(double frequency, double duration, double now);
  // Silence from now on: entries not yet started go, the sounding one ends now.
  void cut(double now);
  // Entries not yet ended at `now`.
  int occupancy(double now);
  double end() const { return end_; }

 private:
  void forgetEnded(double now);

  std::deque<ScheduledTone> entries_;
  double end_ = 0;
};

}  // namespace melodarium
