// Extended is the x87 format wherever the program runs: a 64-bit significand, rounding
// to nearest with ties to even, and a single rounding when a result is stored to 4 bytes.
#include <gtest/gtest.h>

#include "vcl/Extended.h"
#include "vcl/Types.h"

namespace vcl {
namespace {

// 2^Exponent, by exact halvings or doublings.
Extended PowerOfTwo(int Exponent) {
  Extended value{1};
  for (; Exponent > 0; --Exponent) value = value * Extended{2};
  for (; Exponent < 0; ++Exponent) value = value / Extended{2};
  return value;
}

TEST(ExtendedTest, HasA64BitSignificandRoundedToNearestEven) {
  const Extended one{1};
  // 2^-63 is the last place of a value in [1, 2): double loses it, binary128 keeps 2^-64.
  EXPECT_TRUE(one + PowerOfTwo(-63) != one);
  EXPECT_TRUE(one + PowerOfTwo(-64) == one);  // a tie, to the even neighbour 1
  EXPECT_TRUE(one + PowerOfTwo(-63) + PowerOfTwo(-64) == one + PowerOfTwo(-62));
  // 0.8 rounded once: 0xc.ccccccccccccccdp-4, the constant of the oscillator formula.
  EXPECT_EQ(static_cast<long double>(Extended{8} / Extended{10}), 0xc.ccccccccccccccdp-4L);
  EXPECT_EQ(static_cast<long double>(Extended{1} / Extended{3}), 0xa.aaaaaaaaaaaaaabp-5L);
}

TEST(ExtendedTest, StoresToFourBytesWithOneRounding) {
  // Halfway between two 4-byte values: to the even one.
  EXPECT_EQ(static_cast<Single>(PowerOfTwo(24) + Extended{1}), 16777216.0f);
  EXPECT_EQ(static_cast<Single>(PowerOfTwo(24) + Extended{3}), 16777220.0f);
  // Just above halfway by 2^-60: a detour through double would first round to the half
  // and then to the even value 1; one rounding goes up.
  const Extended justAbove = Extended{1} + PowerOfTwo(-24) + PowerOfTwo(-60);
  EXPECT_EQ(static_cast<Single>(justAbove), 1.0f + 0x1p-23f);
  // Widening a 4-byte value is exact, and so is the way back.
  EXPECT_EQ(static_cast<Single>(Extended{0.1f}), 0.1f);
}

}  // namespace
}  // namespace vcl
