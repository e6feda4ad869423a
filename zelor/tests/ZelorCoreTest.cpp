// The regulated supply's formulas over every input the window offers, against the exact
// values worked out in integers, with no window: the same binary runs natively and,
// cross-built, on aarch64 under qemu, with either Extended.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Core.h"

using namespace zelor;

namespace {

// Hundredths as a text with the decimal comma: 31 -> "0,31".
String Hundredths(long long H) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld,%02lld", H / 100, H % 100);
  return text;
}

// What USORTIE shows for a stored voltage: the number, or the message replacing it.
String ShownVoltage(Single Vout) {
  const char* message = OutputVoltageRangeMessage(Vout);
  return message != nullptr ? String(message) : OutputVoltageText(Vout);
}

// The wanted voltage as MAJF2 reads it from the four positions (given as the number of
// hundredths they show), with the floor.
Single RowVoltage(std::int32_t N) {
  auto digits = VoltageRow.DigitsOf(N);
  return VoltageRow.Read(digits);
}

TEST(ZelorCore, SelectorTextsReadAgainstTheirTables) {
  EXPECT_EQ(ValueOf(BaseTable, " 47", 10), 47);
  EXPECT_EQ(ValueOf(MultiplierTable, " x 100", 1), 100);
  for (const char* text : {"", "47", " 47 ", " X 100", " x100"}) {
    EXPECT_EQ(ValueOf(BaseTable, text, 33), 33) << '"' << text << '"';
    EXPECT_EQ(ValueOf(MultiplierTable, text, 10), 10) << '"' << text << '"';
  }
}

// Vout = 1.25 (1 + R1/220) = (220 + R1) / 176 exactly. The stored value is that quotient
// rounded once to 4 bytes, and its text the exact value rounded to hundredths with halves
// away from zero (3.125 gives 3,13); from 30 V up the message replaces it.
TEST(ZelorCore, OutputVoltageOfEveryReachableR1IsTheExactValueRounded) {
  int tooHigh = 0;
  for (const auto& base : BaseTable) {
    for (const auto& multiplier : MultiplierTable) {
      const std::int32_t r1 = Resistance(base.Value, multiplier.Value);
      SCOPED_TRACE("R1 = " + std::to_string(r1));
      const Single vout = OutputVoltage(r1);
      EXPECT_EQ(vout, static_cast<Single>(220 + r1) / 176.0f);
      const long long hundredths = (2 * (220 + r1) * 100LL + 176) / (2 * 176);
      const bool over = 220 + r1 >= 30 * 176;
      tooHigh += over ? 1 : 0;
      EXPECT_EQ(ShownVoltage(vout), over ? "Trop forte" : Hundredths(hundredths) + " V");
    }
  }
  EXPECT_EQ(tooHigh, 7);
  EXPECT_EQ(ShownVoltage(OutputVoltage(4700)), "27,95 V");
  EXPECT_EQ(ShownVoltage(OutputVoltage(330)), "3,13 V");
}

// R1 = 176 (V - 1.25) = 1.76 n - 220 ohms for n hundredths of a volt: 176 n - 22000
// hundredths of an ohm, no rounding in the text; the stored value stays within 0.0004 Ohm.
TEST(ZelorCore, R1OfEveryVoltageOfTheDigitRowIsExact) {
  std::uint64_t digest = 0xcbf29ce484222325ULL;
  for (std::int32_t n = 126; n <= 2999; ++n) {
    SCOPED_TRACE("n = " + std::to_string(n));
    const Single r1 = R1For(RowVoltage(n));
    EXPECT_EQ(R1Text(r1), Hundredths(176LL * n - 22000) + " ohms");
    EXPECT_NEAR(r1, (176.0 * n - 22000) / 100, 0.0004);
    digest = (digest ^ std::bit_cast<std::uint32_t>(r1)) * 0x100000001b3ULL;
  }
  EXPECT_EQ(digest, 0x11882399b8e5e17cULL);
}

// Computed in double, 30 of these stored values differ by one unit of the last place;
// a few of them, each pinned to its exact 4-byte value.
TEST(ZelorCore, R1ThatDoubleGetsWrong) {
  struct Case {
    std::int32_t n;
    Single r1;
  };
  const Case cases[] = {
      {244, 0x1.a2e14ap+7f},   {692, 0x1.f2f5c2p+9f},   {1066, 0x1.9e0a3cp+10f},
      {1098, 0x1.ac1eb8p+10f}, {1968, 0x1.9575c4p+11f}, {2446, 0x1.fe9eb6p+11f},
  };
  for (const Case& c : cases) {
    const Single v = RowVoltage(c.n);
    const auto inDouble = static_cast<Single>(220 / (1.25 / (static_cast<double>(v) - 1.25)));
    EXPECT_EQ(R1For(v), c.r1) << c.n;
    EXPECT_NE(inDouble, c.r1) << c.n;
  }
}

TEST(ZelorCore, EveryVoltageBelowTheFloorBecomesTheFloor) {
  for (std::int32_t n = 0; n < 126; ++n) {
    EXPECT_EQ(RowVoltage(n), 1.26f) << n;
  }
  EXPECT_TRUE(VoltageRow.BelowFloor(VoltageRow.Units(125)));
  EXPECT_FALSE(VoltageRow.BelowFloor(VoltageRow.Units(126)));
  // The row then shows 01,26 V.
  auto digits = VoltageRow.DigitsOf(31);
  VoltageRow.Read(digits);
  EXPECT_EQ(digits, (decltype(digits){0, 1, 2, 6}));
  EXPECT_EQ(R1Text(R1For(RowVoltage(0))), "1,76 ohms");
  EXPECT_EQ(R1Text(R1For(RowVoltage(2999))), "5058,24 ohms");
}

}  // namespace
