#include "console/number_format.h"

#include <gtest/gtest.h>

namespace melodarium {
namespace {

struct UsingCase {
  const char* pattern;
  std::vector<FormatValue> values;
  const char* expected;
};

TEST(FormatUsing, FillsFieldsAsTheTemplateSays) {
  const UsingCase cases[] = {
      {"##.##", {12.345}, "12.35"},            // halves away from zero
      {"##.##", {2.675}, " 2.68"},             // a decimal half stored just below
      {"##.##", {-2.675}, "-2.68"},
      {"##.##", {0.5}, " 0.50"},               // a 0 before the point below 1
      {"#.##", {-0.5}, "-.50"},                // no room for the 0: dropped
      {"##.##", {-0.004}, " 0.00"},            // rounds to zero: no sign
      {"##", {123.0}, "%123"},                   // too wide: whole, after a "%"
      {"###.##", {-12.5}, "-12.50"},
      {"##.##", {99.999}, "%100.00"},          // rounding makes it too wide
      {"##", {7.0}, " 7"},
      {"##", {-7.0}, "-7"},
      {"##", {2.5}, " 3"},
      {"##", {-2.5}, "-3"},
      {"\\  \\", {std::string("ABCDEFG")}, "ABCD"},  // text field cut
      {"\\  \\", {std::string("AB")}, "AB  "},       // and padded
      {"!", {std::string("XYZ")}, "X"},
      {"Player ## - \\    \\!", {3.0, std::string("ANN"), std::string("QQ")},
       "Player  3 - ANN   Q"},
      {"## \\                                \\", {1.0, std::string("A TUNE")},
       " 1 A TUNE                            "},
      {"Score: ##.## points", {}, "Score: "},   // no value: stops at the field
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatUsing(c.pattern, c.values), c.expected) << "pattern " << c.pattern;
  }
}

TEST(FormatNumber, BlankOrMinusDigitsBlank) {
  EXPECT_EQ(formatNumber(0), " 0 ");
  EXPECT_EQ(formatNumber(20), " 20 ");
  EXPECT_EQ(formatNumber(-5), "-5 ");
  EXPECT_EQ(formatNumber(12.5), " 12.5 ");
  EXPECT_EQ(formatNumber(20000), " 20000 ");
}

TEST(RoundHalfAway, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(roundHalfAway(2.5), 3);
  EXPECT_EQ(roundHalfAway(-2.5), -3);
  EXPECT_EQ(roundHalfAway(2.49), 2);
  EXPECT_EQ(roundHalfAway(-0.4), 0);
}

}  // namespace
}  // namespace melodarium
