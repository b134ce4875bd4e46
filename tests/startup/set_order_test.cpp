/*
 * Checks the shuffled order in which sets are played, a table whose positions start at 1. Forced
 * draws make the placing of each set predictable; seeded ones show that every set still appears
 * exactly once.
 */
#include "startup/set_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace melodarium {
namespace {

// Leaves out entry 0, which holds no set.
std::vector<int> positions(const SetOrder& order, int count) {
  return std::vector<int>(order.begin() + 1, order.begin() + 1 + count);
}

TEST(SetOrder, ForcedDrawsProbeUpwardAndWrap) {
  struct Case {
    int count;
    std::vector<double> draws;
    std::vector<int> expected;
  };
  // j = floor(r * n): 0.7 * 3 gives 2, so every set starts probing at position 3.
  const Case cases[] = {
      {3, {0.7, 0.7, 0.7}, {2, 3, 1}},
      {3, {0.0, 0.0, 0.0}, {1, 2, 3}},
      {3, {0.99, 0.5, 0.0}, {3, 2, 1}},
      {1, {0.999}, {1}},
      {4, {0.25, 0.25, 0.25, 0.25}, {4, 1, 2, 3}},
  };
  // With four draws of 0.25, floor(0.25 * 4) = 1 starts every set at position 2: sets 1 to 3 take
  // 2, 3 and 4, and set 4 wraps to 1.
  for (const Case& c : cases) {
    Random random;
    for (double d : c.draws) random.force(d);
    SetOrder order{};
    buildSetOrder(random, c.count, order);
    EXPECT_EQ(positions(order, c.count), c.expected) << "count " << c.count;
    EXPECT_EQ(random.forcedLeft(), 0u) << "one draw per set";
  }
}

TEST(SetOrder, NoSetsLeavesTheTableAndTheDrawsAlone) {
  Random random;
  random.force({0.5});
  SetOrder order{};
  buildSetOrder(random, 0, order);
  EXPECT_EQ(order, SetOrder{});
  EXPECT_EQ(random.forcedLeft(), 1u);
  buildSetOrder(random, -5, order);
  EXPECT_EQ(order, SetOrder{});
}

TEST(SetOrder, EveryCountGivesAPermutationAndLargeCountsUseTheFirst99) {
  // 99 and 100 lie on both sides of the limit.
  for (int count : {1, 2, 7, 98, 99, 100, 999, 32767}) {
    Random random;
    random.seed(count);
    SetOrder order{};
    buildSetOrder(random, count, order);
    int n = std::min(count, 99);
    std::vector<int> sorted = positions(order, n);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i + 1) << count;
    EXPECT_EQ(order[0], 0);
  }
}

TEST(SetOrder, ADrawOfOneStillLandsInsideTheTable) {
  Random random;
  random.force({1.0, 1.0});
  SetOrder order{};
  buildSetOrder(random, 2, order);
  // 1.0 * 2 would point past the end, so set 1 goes to position 2 and set 2 wraps to 1. Position 3
  // must stay 0.
  EXPECT_EQ(positions(order, 3), (std::vector<int>{2, 1, 0}));
}

}  // namespace
}  // namespace melodarium
