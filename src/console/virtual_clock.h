#pragma once

#include <cstdint>

#include "console/clock.h"

namespace melodarium {

// Time that moves only when the program idles (or a test advances it), so a
// scenario runs at full speed with exact, repeatable tick counts.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(long timeOfDayAtStart = 12 * 3600) : timeOfDayAtStart_(timeOfDayAtStart) {}

  double seconds() const override { return static_cast<double>(micros_) / 1e6; }
  long timeOfDay() const override {
    return (timeOfDayAtStart_ + static_cast<long>(micros_ / 1000000)) % 86400;
  }
  void idle() override { advanceMicros(1000); }

  void advanceMicros(std::int64_t micros) { micros_ += micros; }
  void advanceSeconds(double s) { advanceMicros(static_cast<std::int64_t>(s * 1e6)); }
  std::int64_t micros() const { return micros_; }

 private:
  long timeOfDayAtStart_;
  std::int64_t micros_ = 0;
};

}  // namespace melodarium
