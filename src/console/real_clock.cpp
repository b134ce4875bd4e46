#include "console/real_clock.h"

#include <poll.h>

#include <ctime>
#include <thread>

namespace melodarium {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

double RealClock::seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

long RealClock::timeOfDay() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
}

void RealClock::idle() {
  const auto wait = std::chrono::milliseconds(kIdleMs);
  if (wakeDescriptor_ < 0) {
    std::this_thread::sleep_for(wait);
    return;
  }
  // Input already waiting when idle() is called is input the caller is not reading
  // (music playing in the foreground, say): sleep rather than return at once and spin.
  pollfd input{wakeDescriptor_, POLLIN, 0};
  if (::poll(&input, 1, 0) > 0) {
    std::this_thread::sleep_for(wait);
    return;
  }
  ::poll(&input, 1, kIdleMs);
}

}  // namespace melodarium
