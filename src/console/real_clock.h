#pragma once

#include <chrono>

#include "console/clock.h"

namespace melodarium {

// The host's steady clock. idle() waits up to kIdleMs for input on the terminal,
// waking at once when a key arrives, so polling loops cost almost no CPU (a
// millisecond's sleep costs a few percent of a core on a virtual machine).
class RealClock : public Clock {
 public:
  static constexpr int kIdleMs = 5;

  RealClock();
  // The descriptor whose input ends an idle wait early (the terminal); -1 for none.
  void setWakeDescriptor(int descriptor) { wakeDescriptor_ = descriptor; }
  double seconds() const override;
  long timeOfDay() const override;
  void idle() override;

 private:
  std::chrono::steady_clock::time_point start_;
  int wakeDescriptor_ = -1;
};

}  // namespace melodarium
