#include "startup/set_order.h"

#include <algorithm>
#include <cmath>

namespace melodarium {

void buildSetOrder(Random& random, int count, SetOrder& order) {
  int n = std::min(count, SetBookkeeping::kOrderSize);
  if (n <= 0) return;
  // Positions 1..n start free, so the probing below always finds a place.
  std::fill(order.begin() + 1, order.begin() + 1 + n, 0);
  for (int set = 1; set <= n; ++set) {
    int j = std::clamp(static_cast<int>(std::floor(random.next() * n)), 0, n - 1);
    do {
      ++j;
      if (j > n) j = 1;
    } while (order[j] != 0);
    order[j] = static_cast<std::int16_t>(set);
  }
}

}  // namespace melodarium
