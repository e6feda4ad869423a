#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vcl/NumberText.h"

namespace vcl {
namespace {

TEST(IntToStrTest, WritesPlainDecimal) {
  struct Case {
    std::int32_t value;
    std::string_view expected;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {-7, "-7"},
      {1234567890, "1234567890"},
      {-1000000, "-1000000"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntToStr(c.value), c.expected) << "value " << c.value;
  }
}

// Values are built in Extended itself: exact literals, doubles (widened exactly) or a
// ratio rounded once by Extended's division, so that they are the same on every CPU.
Extended Ratio(long long Numerator, long long Denominator) {
  return static_cast<Extended>(Numerator) / static_cast<Extended>(Denominator);
}

struct FormatCase {
  Extended value;
  std::string_view pattern;
  std::string_view separator;
  std::string_view expected;
};

// Several of these values are not exactly what their literals say; the comments give
// the exact binary value where the outcome depends on it.
const FormatCase kFormatCases[] = {
    // Exact binary halves round away from zero.
    {78.125, "0.00", ",", "78,13"},
    {0.625, "0.00", ",", "0,63"},
    {3.125, "0.00", ",", "3,13"},
    {2.5, "0", ",", "3"},
    {-2.5, "0", ",", "-3"},
    {-1.25, "0.0", ",", "-1,3"},
    // A float result widened to Extended keeps its exact value.
    {Extended{568181.8125f}, "0.00", ",", "568181,81"},
    {Extended{568181.8125f}, "0.0", ",", "568181,8"},
    // 0.995f is 0.99500000476837158203125, above the half.
    {Extended{0.995f}, "0.00", ",", "1,00"},
    // Carries through the integer digits.
    {99.999, "0.00", ",", "100,00"},
    {0.96, "0.0", ",", "1,0"},
    {999.5, "0", ",", "1000"},
    // Plain values, large ones without grouping.
    {0.0, "0.00", ",", "0,00"},
    {0.0, "0", ",", "0"},
    {1250000.0, "0.00", ",", "1250000,00"},
    {100000000.0, "0.00", ",", "100000000,00"},
    {1e18, "0.00", ",", "1000000000000000000,00"},
    {-1234.5678, "0.000", ",", "-1234,568"},
    {123.456, "0", ",", "123"},
    {0.4, "0", ",", "0"},
    {0.00012, "0.00000", ",", "0,00012"},
    // Values that round to zero carry no sign.
    {-0.001, "0.00", ",", "0,00"},
    {-0.0, "0.00", ",", "0,00"},
    {-0.4, "0", ",", "0"},
    {-1e-30, "0.00000", ",", "0,00000"},
    {0.0000049, "0.00000", ",", "0,00000"},
    // The first digit of the value is the rounding digit itself.
    {0.006, "0.00", ",", "0,01"},
    {-0.006, "0.00", ",", "-0,01"},
    // The separator is whatever has been set, several bytes included.
    {3.14159, "0.000", ".", "3.142"},
    {-0.5, "0.0", ".", "-0.5"},
    {12.75, "0.00", "\u00b7", "12\u00b775"},
    {12.75, "0", "\u00b7", "13"},
};

TEST(FormatFloatTest, FormatsTable) {
  for (const FormatCase& c : kFormatCases) {
    SetDecimalSeparator(std::string(c.separator));
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected)
        << "value " << static_cast<double>(c.value) << ", pattern \"" << c.pattern << "\"";
  }
}

// The rounding works on the 18-digit decimal expansion, not on the exact binary value.
// The ratios below, rounded to Extended, all lie a few 1e-20 below the half they spell,
// yet expand to exactly that half and so round up; the same decimals as doubles lie far
// enough below (or above) the half that the expansion keeps them there.
TEST(FormatFloatTest, RoundsTheEighteenDigitExpansion) {
  const FormatCase cases[] = {
      // 2.67499999999999999995663... expands to 2.67500000000000000.
      {Ratio(2675, 1000), "0.00", ",", "2,68"},
      // 2.67499999999999982236... expands to 2.67499999999999982.
      {Extended{2.675}, "0.00", ",", "2,67"},
      // 1.00499999999999999999566... expands to 1.00500000000000000.
      {Ratio(1005, 1000), "0.00", ",", "1,01"},
      // 1.00499999999999989341... expands to 1.00499999999999989.
      {Extended{1.005}, "0.00", ",", "1,00"},
      // 9.99499999999999999989591... expands to 9.99500000000000000 and carries.
      {Ratio(9995, 1000), "0.00", ",", "10,00"},
      {Extended{9.995}, "0.00", ",", "9,99"},
      // 0.995000000000000000004336... is above the half anyway.
      {Ratio(995, 1000), "0.00", ",", "1,00"},
      // 0.99499999999999999555910... expands to 0.994999999999999996.
      {Extended{0.995}, "0.00", ",", "0,99"},
      // 4.99999999999999999997445...e-06 expands to 5.00000000000000000e-06.
      {Ratio(5, 1000000), "0.00000", ",", "0,00001"},
      // 123456789012345678.8984375 expands to 123456789012345679: the fraction is gone
      // before the decimals are rounded.
      {Ratio(1234567890123456789, 10), "0.00", ",", "123456789012345679,00"},
  };
  for (const FormatCase& c : cases) {
    SetDecimalSeparator(std::string(c.separator));
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected)
        << "value " << static_cast<double>(c.value) << ", pattern \"" << c.pattern << "\"";
  }
}

TEST(FormatFloatTest, RejectsUnsupportedPatterns) {
  for (const std::string_view pattern :
       {"", "0.", "#.##", "0,00", "00.0", "0.0#", ".00", "0.00 ", "0.00e0", "#"}) {
    try {
      FormatFloat(pattern, Extended{1.5});
      ADD_FAILURE() << "pattern \"" << pattern << "\" was accepted";
    } catch (const std::invalid_argument& e) {
      const std::string quoted = "\"" + std::string(pattern) + "\"";
      EXPECT_NE(std::string(e.what()).find(quoted), std::string::npos) << e.what();
    }
  }
}

// The calculators never format a NaN or an infinity, but one must not bring the program
// down or produce digits that look like a result.
TEST(FormatFloatTest, WritesNonFiniteValuesAsWords) {
  SetDecimalSeparator(",");
  for (const Extended& value :
       {std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::infinity(),
        -std::numeric_limits<Extended>::infinity()}) {
    const std::string text = FormatFloat("0.00", value);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace vcl
