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

struct FormatCase {
  long double value;
  std::string_view pattern;
  std::string_view separator;
  std::string_view expected;
};

// Several of these values are not exactly what their literals say; the comments give
// the exact binary value where the outcome depends on it.
const FormatCase kFormatCases[] = {
    // Exact binary halves round away from zero.
    {78.125L, "0.00", ",", "78,13"},
    {0.625L, "0.00", ",", "0,63"},
    {3.125L, "0.00", ",", "3,13"},
    {2.5L, "0", ",", "3"},
    {-2.5L, "0", ",", "-3"},
    {-1.25L, "0.0", ",", "-1,3"},
    // A float result widened to long double keeps its exact value.
    {static_cast<long double>(568181.8125f), "0.00", ",", "568181,81"},
    {static_cast<long double>(568181.8125f), "0.0", ",", "568181,8"},
    // 0.995f is 0.99500000476837158203125, above the half.
    {static_cast<long double>(0.995f), "0.00", ",", "1,00"},
    // Carries through the integer digits.
    {99.999L, "0.00", ",", "100,00"},
    {0.96L, "0.0", ",", "1,0"},
    {999.5L, "0", ",", "1000"},
    // Plain values, large ones without grouping.
    {0.0L, "0.00", ",", "0,00"},
    {0.0L, "0", ",", "0"},
    {1250000.0L, "0.00", ",", "1250000,00"},
    {100000000.0L, "0.00", ",", "100000000,00"},
    {1e18L, "0.00", ",", "1000000000000000000,00"},
    {-1234.5678L, "0.000", ",", "-1234,568"},
    {123.456L, "0", ",", "123"},
    {0.4L, "0", ",", "0"},
    {0.00012L, "0.00000", ",", "0,00012"},
    // Values that round to zero carry no sign.
    {-0.001L, "0.00", ",", "0,00"},
    {-0.0L, "0.00", ",", "0,00"},
    {-0.4L, "0", ",", "0"},
    {-1e-30L, "0.00000", ",", "0,00000"},
    {0.0000049L, "0.00000", ",", "0,00000"},
    // The first digit of the value is the rounding digit itself.
    {0.006L, "0.00", ",", "0,01"},
    {-0.006L, "0.00", ",", "-0,01"},
    // The separator is whatever has been set, several bytes included.
    {3.14159L, "0.000", ".", "3.142"},
    {-0.5L, "0.0", ".", "-0.5"},
    {12.75L, "0.00", "\u00b7", "12\u00b775"},
    {12.75L, "0", "\u00b7", "13"},
};

TEST(FormatFloatTest, FormatsTable) {
  for (const FormatCase& c : kFormatCases) {
    SetDecimalSeparator(std::string(c.separator));
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected)
        << "value " << static_cast<double>(c.value) << ", pattern \"" << c.pattern << "\"";
  }
}

// The rounding works on the 18-digit decimal expansion, not on the exact binary value.
// The long double literals below all lie a few 1e-20 below the half they spell, yet
// expand to exactly that half and so round up; the same literals as doubles lie far
// enough below (or above) the half that the expansion keeps them there.
TEST(FormatFloatTest, RoundsTheEighteenDigitExpansion) {
  const FormatCase cases[] = {
      // 2.67499999999999999995663... expands to 2.67500000000000000.
      {2.675L, "0.00", ",", "2,68"},
      // 2.67499999999999982236... expands to 2.67499999999999982.
      {static_cast<long double>(2.675), "0.00", ",", "2,67"},
      // 1.00499999999999999999566... expands to 1.00500000000000000.
      {1.005L, "0.00", ",", "1,01"},
      // 1.00499999999999989341... expands to 1.00499999999999989.
      {static_cast<long double>(1.005), "0.00", ",", "1,00"},
      // 9.99499999999999999989591... expands to 9.99500000000000000 and carries.
      {9.995L, "0.00", ",", "10,00"},
      {static_cast<long double>(9.995), "0.00", ",", "9,99"},
      // 0.995000000000000000004336... is above the half anyway.
      {0.995L, "0.00", ",", "1,00"},
      // 0.99499999999999999555910... expands to 0.994999999999999996.
      {static_cast<long double>(0.995), "0.00", ",", "0,99"},
      // 4.99999999999999999997445...e-06 expands to 5.00000000000000000e-06.
      {0.000005L, "0.00000", ",", "0,00001"},
      // 123456789012345678.8984375 expands to 123456789012345679: the fraction is gone
      // before the decimals are rounded.
      {123456789012345678.9L, "0.00", ",", "123456789012345679,00"},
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
      FormatFloat(pattern, 1.5L);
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
  for (const long double value :
       {std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity()}) {
    const std::string text = FormatFloat("0.00", value);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace vcl
