#pragma once

#include <chrono>

#include "console/clock.h"

namespace melodarium {

// The host's steady clock. idle() sleeps about a millisecond: a key typed
// meanwhile waits at most that long, and polling loops cost almost no CPU.
class RealClock : public Clock {
 public:
  RealClock();
  double seconds() const override;
  long timeOfDay() const override;
  void idle() override;

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace melodarium
