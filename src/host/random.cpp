#include "host/random.h"

namespace melodarium {

double Random::next() {
  if (!forced_.empty()) {
    double draw = forced_.front();
    forced_.pop_front();
    return draw;
  }
  // 53 random bits give a double uniformly spread over [0, 1).
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace melodarium
