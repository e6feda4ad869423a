// A digit row read as a number: each term rounded into the sum as it is added, the sum
// read in the row's unit, and the floor that sets its digits.
#include <gtest/gtest.h>

#include "vcl/DigitRow.h"

namespace {

using vcl::Single;
using vcl::TDigitRow;

TEST(DigitRow, EachTermIsRoundedIntoTheSumAsItIsAdded) {
  // 16777216 + 1 lies halfway between two 4-byte values and goes to the even one, at
  // each of the two steps: rounded once, 16777218 would be exact.
  constexpr TDigitRow<3, 1> wide{{16777216, 1, 1}, 0, {{{0, 0}}}};
  EXPECT_EQ(wide.Sum({1, 1, 1}), 16777216.0f);
  EXPECT_EQ(wide.Sum({1, 3, 0}), 16777220.0f);
  // Exact below 2^24, each position times its own weight.
  constexpr TDigitRow<3, 1> row{{100, 10, 1}, 0, {{{0, 0}}}};
  EXPECT_EQ(row.Sum({1, 2, 3}), 123.0f);
  EXPECT_EQ(row.Sum({9, 0, 9}), 909.0f);
  EXPECT_EQ(row.DigitsOf(907), (TDigitRow<3, 1>::Digits{9, 0, 7}));
}

TEST(DigitRow, HundredthsAreReadInTheRowsUnit) {
  using Row = TDigitRow<1, 1>;
  EXPECT_EQ(Row::Units(199), 1.99f);
  EXPECT_EQ(Row::Units(126), 1.26f);
  EXPECT_EQ(Row::Units(100000000), 1000000.0f);
}

TEST(DigitRow, TheFloorSetsItsDigitsAndTheRowIsReadAgain) {
  constexpr TDigitRow<4, 2> row{{1000, 100, 10, 1}, 1.5f, {{{1, 1}, {2, 5}}}};
  struct Case {
    TDigitRow<4, 2>::Digits before, after;
    Single read;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 1, 5, 0}, 1.5f},   // the floor digits set, the others kept
      {{0, 1, 4, 9}, {0, 1, 5, 9}, 1.59f},  // just under
      {{0, 1, 5, 0}, {0, 1, 5, 0}, 1.5f},   // at the floor: no digit set
      {{2, 9, 9, 9}, {2, 9, 9, 9}, 29.99f},
  };
  for (const Case& c : cases) {
    TDigitRow<4, 2>::Digits d = c.before;
    EXPECT_EQ(row.Read(d), c.read) << c.read;
    EXPECT_EQ(d, c.after) << c.read;
  }
  EXPECT_TRUE(row.BelowFloor(1.49f));
  EXPECT_FALSE(row.BelowFloor(1.5f));
}

}  // namespace
