// Windows starts every thread with the x87 unit rounding to 53-bit significands, which
// would compute Extended as double; every handler must compute with 64, whatever thread
// runs it.
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "Dispatch.h"

namespace {

// The x87 control word as Windows gives it to a new thread: 53-bit significands.
void SetDoublePrecision() {
  unsigned short word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  word = static_cast<unsigned short>((word & ~0x0300) | 0x0200);
  asm volatile("fldcw %0" : : "m"(word));
}

// 1 + 2^-63, which only a 64-bit significand holds: with 53 bits it is 1.
bool SumKeepsTheLastBit() {
  volatile long double one = 1;
  volatile long double last = std::numeric_limits<long double>::epsilon();
  const long double sum = one + last;
  return sum != 1;
}

TEST(ExtendedPrecision, HandlersComputeWithSixtyFourBitsInAThreadStartedAtFiftyThree) {
  bool before = true;
  bool inHandler = false;
  std::thread worker([&] {
    SetDoublePrecision();
    before = SumKeepsTheLastBit();
    vcl::detail::Dispatch([&] { inHandler = SumKeepsTheLastBit(); });
  });
  worker.join();
  EXPECT_FALSE(before) << "the thread did not start at 53-bit significands";
  EXPECT_TRUE(inHandler);
}

}  // namespace
