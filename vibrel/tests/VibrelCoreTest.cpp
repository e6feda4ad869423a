// The oscillator's formulas over every input the window offers, with no window: the
// same binary runs natively and, cross-built, on aarch64 under qemu, with either Extended.
// The sweeps end in a digest of every stored 4-byte value and text, recorded from the
// x87 long double of x86-64; any other CPU or Extended must reproduce it bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Core.h"
#include "vcl/NumberText.h"

using namespace vibrel;
using vcl::Extended;

namespace {

// FNV-1a over the bits of every stored value and the bytes of every text, in sweep order.
class Digest {
 public:
  void Add(Single Value) { Add(std::bit_cast<std::uint32_t>(Value)); }
  void Add(const String& Text) {
    for (const char c : Text) Byte(static_cast<unsigned char>(c));
    Byte(0);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  void Add(std::uint32_t Bits) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<unsigned char>(Bits >> (8 * i)));
  }
  void Byte(unsigned char B) {
    hash_ ^= B;
    hash_ *= 0x100000001b3ULL;
  }
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

String Hex(std::uint64_t Value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(Value));
  return text;
}

// Every resistance that base and multiplier compose, in selector order.
std::vector<std::int32_t> AllResistances() {
  std::vector<std::int32_t> all;
  for (const auto& base : BaseTable) {
    for (const auto& multiplier : MultiplierTable)
      all.push_back(Resistance(base.Value, multiplier.Value));
  }
  return all;
}

// A digit row's frequency as MAJF2 and MAJF3 read it from the eight positions (given as
// the number of hundredths they show), with the floor.
Single RowFrequency(std::int32_t Hundredths) {
  auto digits = FrequencyRow.DigitsOf(Hundredths);
  return FrequencyRow.Read(digits);
}

// What RES2 shows for a stored resistance: the number, or the message replacing it.
String ShownResistance(Single R) {
  const char* message = ResistanceRangeMessage(R);
  return message != nullptr ? String(message) : ResistanceText(R);
}

Single CapacitanceMicrofarads(Single F, std::int32_t R) {
  return Microfarads(CapacitanceFor(F, R));
}

TEST(VibrelCore, SelectorTextsReadAgainstTheirTables) {
  EXPECT_EQ(ValueOf(BaseTable, " 4,7", 10), 47);
  EXPECT_EQ(ValueOf(MultiplierTable, " x 100000", 100), 10000);
  EXPECT_EQ(ValueOf(CapacitorTable, " 2,2nF", 0.0f), 2.2e-9f);
  // Exact comparison: no trimming, no case folding; a text that matches no row (the
  // empty text of no selected item among them) leaves the value as it was.
  for (const char* text : {"", "4,7", " 4,7 ", " 1NF", " 1 nF"}) {
    EXPECT_EQ(ValueOf(BaseTable, text, 47), 47) << '"' << text << '"';
    EXPECT_EQ(ValueOf(CapacitorTable, text, 1e-6f), 1e-6f) << '"' << text << '"';
  }
  const std::vector<std::int32_t> r = AllResistances();
  EXPECT_EQ(r.size(), 72u);
  EXPECT_EQ(r.front(), 1000);
  EXPECT_EQ(r.back(), 910000);
}

struct FrequencyCase {
  const char* name;
  std::int32_t r;
  const char* capacitor;
  const char* text;
};

TEST(VibrelCore, FrequencyOfNamedCircuits) {
  const FrequencyCase cases[] = {
      {"start values", 1000, " 100nF", "12500,00 Hz"},
      {"base 4,7", 4700, " 100nF", "2659,57 Hz"},
      {"multiplier x 10000", 10000, " 100nF", "1250,00 Hz"},
      {"highest", 1000, " 1nF", "1250000,00 Hz"},
      {"lowest", 910000, " 10µF", "0,14 Hz"},
      {"exactly 78.125, half away from zero", 1600, " 10µF", "78,13 Hz"},
      {"exactly 0.625, half away from zero", 200000, " 10µF", "0,63 Hz"},
      {"stored 568181.8125 decides the last digit", 1000, " 2,2nF", "568181,81 Hz"},
  };
  for (const FrequencyCase& c : cases) {
    const Single f = Frequency(c.r, ValueOf(CapacitorTable, c.capacitor, 0.0f));
    EXPECT_EQ(FrequencyText(f), c.text) << c.name;
  }
  EXPECT_EQ(Frequency(1600, ValueOf(CapacitorTable, " 10µF", 0.0f)), 78.125f);
  EXPECT_EQ(Frequency(1000, ValueOf(CapacitorTable, " 2,2nF", 0.0f)), 568181.8125f);
}

// The frequency is stored as a 4-byte value before it is formatted: formatting the
// extended quotient instead changes the text of exactly 62 of the 1800 combinations.
TEST(VibrelCore, FrequencyOfEveryResistorAndCapacitor) {
  const Extended k08 = Extended{8} / Extended{10};
  Digest digest;
  int differing = 0;
  for (const std::int32_t r : AllResistances()) {
    for (const auto& capacitor : CapacitorTable) {
      const Single f = Frequency(r, capacitor.Value);
      const String text = FrequencyText(f);
      const Extended q = static_cast<Extended>(r) * k08 * static_cast<Extended>(capacitor.Value);
      if (text != vcl::FormatFloat("0.00", Extended{1} / q) + " Hz") ++differing;
      digest.Add(f);
      digest.Add(text);
    }
  }
  EXPECT_EQ(differing, 62);
  EXPECT_EQ(Hex(digest.Value()), "0x9f22aa8ecf8d857d");
}

TEST(VibrelCore, DigitRowsBelowTheFloorGainTwoHertz) {
  // Only the units digit changes: 1,99 Hz becomes 2,99 Hz and 0,00 Hz 2,00 Hz.
  for (std::int32_t n = 0; n < 200; ++n) {
    EXPECT_EQ(RowFrequency(n), static_cast<Single>(200 + n % 100) / 100) << n;
  }
  EXPECT_EQ(RowFrequency(200), 2.0f);
  EXPECT_FALSE(FrequencyRow.BelowFloor(2.0f));
  EXPECT_TRUE(FrequencyRow.BelowFloor(1.99f));
  // Sums above 2^24 hundredths fall between 4-byte values: 999999,99 Hz is held as
  // 1000000 Hz.
  EXPECT_EQ(RowFrequency(99999999), 1000000.0f);
  EXPECT_EQ(RowFrequency(16777217), 167772.16f);
}

struct ResistanceCase {
  const char* name;
  std::int32_t hundredths;
  const char* capacitor;
  const char* shown;
};

TEST(VibrelCore, ResistanceOfNamedCases) {
  const ResistanceCase cases[] = {
      {"start values", 100000, " 100nF", "12500,0 Ohms"},
      {"1 nF", 100000, " 1nF", "1250000,0 Ohms"},
      {"2000 Hz", 200000, " 100nF", "6250,0 Ohms"},
      {"floor from 0 Hz", 0, " 100nF", "6250000,0 Ohms"},
      {"125 Ohm is too low", 100000, " 10µF", "Trop faible !"},
      {"10 nF", 100000, " 10nF", "125000,0 Ohms"},
      {"680 nF", 100000, " 680nF", "1838,2 Ohms"},
      {"625000000 Ohm is too high", 200, " 1nF", "Trop forte !"},
      {"exactly 1000 Ohm", 12500, " 10µF", "1000,0 Ohms"},
      {"just below 1000 Ohm", 12501, " 10µF", "Trop faible !"},
      {"exactly 10000000 Ohm", 12500, " 1nF", "10000000,0 Ohms"},
      {"just above 10000000 Ohm", 12499, " 1nF", "Trop forte !"},
      {"10000000 Ohm with 10 nF", 1250, " 10nF", "10000000,0 Ohms"},
      {"floor from 1,99 Hz", 199, " 10µF", "41806,0 Ohms"},
      {"999999,99 Hz held as 1000000 Hz", 99999999, " 1nF", "1250,0 Ohms"},
  };
  for (const ResistanceCase& c : cases) {
    const Single r =
        ResistanceFor(RowFrequency(c.hundredths), ValueOf(CapacitorTable, c.capacitor, 0.0f));
    EXPECT_EQ(ShownResistance(r), c.shown) << c.name;
  }
}

TEST(VibrelCore, ResistanceOfEveryRowUpTo100HertzWithEveryCapacitor) {
  Digest digest;
  for (const auto& capacitor : CapacitorTable) {
    for (std::int32_t n = 0; n < 10000; ++n) {
      const Single r = ResistanceFor(RowFrequency(n), capacitor.Value);
      digest.Add(r);
      digest.Add(ShownResistance(r));
    }
  }
  EXPECT_EQ(Hex(digest.Value()), "0x519bb2ecc48e3a8e");
}

struct CapacitanceCase {
  const char* name;
  std::int32_t hundredths;
  std::int32_t r;
  const char* shown;
};

TEST(VibrelCore, CapacitanceOfNamedCases) {
  const CapacitanceCase cases[] = {
      {"start values", 100000, 1000, "1,25000 µF"},
      {"4700 Ohm", 100000, 4700, "0,26596 µF"},
      {"10000 Ohm", 100000, 10000, "0,12500 µF"},
      {"floor from 0 Hz, the largest", 0, 1000, "625,00000 µF"},
      {"3 Hz: two 4-byte roundings", 300, 1000, "416,66669 µF"},
      {"floor from 1,99 Hz", 199, 1000, "418,06021 µF"},
      {"125 Hz", 12500, 10000, "1,00000 µF"},
      {"910000 Ohm", 100000, 910000, "0,00137 µF"},
      {"100000 Ohm", 100000, 100000, "0,01250 µF"},
      {"999999,99 Hz held as 1000000 Hz", 99999999, 10000, "0,00012 µF"},
      {"below five decimals", 99999999, 910000, "0,00000 µF"},
  };
  for (const CapacitanceCase& c : cases) {
    EXPECT_EQ(CapacitanceText(CapacitanceMicrofarads(RowFrequency(c.hundredths), c.r)), c.shown)
        << c.name;
  }
}

// Computed in double, these 12 stored capacitances come out one unit of the last place
// lower: R = 4300 or 5100 Ohm with 30840,47 Hz and its five doublings. The frequencies
// one hundredth away and the neighbouring resistors give the same value in double.
TEST(VibrelCore, CapacitancesThatDoubleGetsWrong) {
  struct Case {
    std::int32_t hundredths;
    std::int32_t r;
    Single microfarads;
    std::int32_t neighbours[2];  // the resistors beside r in the E24 series
  };
  const Case cases[] = {
      {3084047, 4300, 0x1.34ddc6p-7f, {3900, 4700}},
      {3084047, 5100, 0x1.046aacp-7f, {4700, 5600}},
      {6168094, 4300, 0x1.34ddc6p-8f, {3900, 4700}},
      {6168094, 5100, 0x1.046aacp-8f, {4700, 5600}},
      {12336188, 4300, 0x1.34ddc6p-9f, {3900, 4700}},
      {12336188, 5100, 0x1.046aacp-9f, {4700, 5600}},
      {24672376, 4300, 0x1.34ddc6p-10f, {3900, 4700}},
      {24672376, 5100, 0x1.046aacp-10f, {4700, 5600}},
      {49344752, 4300, 0x1.34ddc6p-11f, {3900, 4700}},
      {49344752, 5100, 0x1.046aacp-11f, {4700, 5600}},
      {98689504, 4300, 0x1.34ddc6p-12f, {3900, 4700}},
      {98689504, 5100, 0x1.046aacp-12f, {4700, 5600}},
  };
  const auto inDouble = [](Single F, std::int32_t R) {
    const auto farads = static_cast<Single>((1.0 / F) / (R * 0.8));
    return static_cast<Single>(static_cast<double>(farads) * 1000000.0);
  };
  for (const Case& c : cases) {
    const Single f = RowFrequency(c.hundredths);
    SCOPED_TRACE(std::to_string(c.r) + " Ohm, " + std::to_string(c.hundredths) + " hundredths");
    EXPECT_EQ(CapacitanceMicrofarads(f, c.r), c.microfarads);
    EXPECT_EQ(CapacitanceText(c.microfarads), CapacitanceText(inDouble(f, c.r)));
    EXPECT_EQ(std::nextafter(c.microfarads, 0.0f), inDouble(f, c.r));
    for (const std::int32_t r : c.neighbours) {
      EXPECT_EQ(CapacitanceMicrofarads(f, r), inDouble(f, r)) << r << " Ohm";
    }
    for (const std::int32_t n : {c.hundredths - 1, c.hundredths + 1}) {
      const Single g = RowFrequency(n);
      if (g == f) continue;  // above 2^24 hundredths, the neighbours share the value
      EXPECT_EQ(CapacitanceMicrofarads(g, c.r), inDouble(g, c.r)) << n << " hundredths";
    }
  }
}

TEST(VibrelCore, CapacitanceOfEveryRowUpTo100HertzWithEveryResistor) {
  Digest digest;
  for (const std::int32_t r : AllResistances()) {
    for (std::int32_t n = 0; n < 10000; ++n) {
      const Single c = CapacitanceMicrofarads(RowFrequency(n), r);
      digest.Add(c);
      digest.Add(CapacitanceText(c));
    }
  }
  EXPECT_EQ(Hex(digest.Value()), "0x6ee068401f54fcc5");
}

}  // namespace
