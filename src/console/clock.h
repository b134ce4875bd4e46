#pragma once

#include <cmath>
#include <cstdint>

namespace melodarium {

// The PC timer: 1193182 / 65536 ticks a second (about 18.2).
inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

// Time as the program sees it. Every wait in the game is a loop of
// key polls and idle() calls, so a virtual clock can run the game at full speed.
class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic time since the clock was made.
  virtual double seconds() const = 0;
  // Wall-clock time of day in whole seconds since midnight (0..86399).
  virtual long timeOfDay() const = 0;
  // Yield while nothing happens: the real clock sleeps about a millisecond
  // (waking early on input), a virtual clock advances by the same amount.
  virtual void idle() = 0;

  // Whole ticks since the clock was made, less the part ticks restartTick() held back.
  std::uint32_t ticks() const {
    return static_cast<std::uint32_t>((seconds() - tickDelay_) * kTicksPerSecond);
  }
  // The tick under way starts again now, so ticks counted from here measure whole
  // tick periods from here: a countdown started by a key lasts all its ticks rather
  // than up to one tick less. The count never goes back; its next tick comes one
  // whole period from now.
  void restartTick() {
    const double elapsed = (seconds() - tickDelay_) * kTicksPerSecond;
    // A hair less than the fraction, so rounding cannot take the count back.
    const double fraction = elapsed - std::floor(elapsed) - 1e-9;
    if (fraction > 0) tickDelay_ += fraction / kTicksPerSecond;
  }

 private:
  double tickDelay_ = 0;
};

}  // namespace melodarium
