#pragma once

#include <array>
#include <cstdint>

#include "host/random.h"
#include "startup/settings.h"

namespace melodarium {

using SetOrder = std::array<std::int16_t, SetBookkeeping::kOrderSize + 1>;  // positions 1..99

// Fills positions 1..count of `order` with a random permutation of the set numbers
// 1..count: each set takes the first free position above a random start, wrapping from
// count to 1. A count above 99 uses the first 99 sets; 0 or less leaves the table as it is.
void buildSetOrder(Random& random, int count, SetOrder& order);

}  // namespace melodarium
