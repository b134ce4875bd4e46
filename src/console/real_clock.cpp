#include "console/real_clock.h"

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

void RealClock::idle() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

}  // namespace melodarium
