// Extended, the working precision of the formulas: a 64-bit significand with rounding to
// nearest, ties to even, giving the same bits on every CPU. It adds no operations of its
// own; the formulas use its arithmetic and its conversions to and from Single.
#pragma once

#include <cstdint>
#include <limits>

#if VCL_PORTABLE_EXTENDED
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

namespace vcl {

#if VCL_PORTABLE_EXTENDED
// Boost.Multiprecision's software form of the x87 format (64-bit significand, 15-bit
// exponent): multiplication, division, additions of like signs and the conversions to
// Single are correctly rounded. Boost 1.74 truncates a subtraction whose operands lie 64
// to 66 binary places apart; no formula subtracts such operands (the only subtraction,
// V - 1.25, is exact), and the tests of both programs pin every result they can reach.
// It has no subnormals, which lie far below every value of the formulas.
using Extended = boost::multiprecision::cpp_bin_float_double_extended;
#else
// The hardware's x87 format, which long double is on x86-64 and i386. Elsewhere long
// double is narrower or wider, and wider is no better: rounding to 113 bits and then to
// 24 is a double rounding. Configure with -DCALC_EXTENDED=portable there.
using Extended = long double;
#endif

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended needs a 64-bit significand: configure with -DCALC_EXTENDED=portable");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest);

// Integers and 4-byte values enter a formula widened exactly: X(R) * K08.
inline Extended X(std::int32_t Value) { return static_cast<Extended>(Value); }
inline Extended X(float Value) { return static_cast<Extended>(Value); }

}  // namespace vcl
