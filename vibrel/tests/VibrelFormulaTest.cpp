// The frequency page over every resistor and capacitor the window offers. These drive the
// handlers directly: they check numbers on the real form, not events.
#include <gtest/gtest.h>

#include "../Unit1.h"
#include "support/FormDriver.h"

using namespace vcl::testing;

namespace {

class VibrelFormulas : public ShownForm<TForm1, Form1> {};

// The frequency is stored as a 4-byte value before it is formatted. Formatting the
// extended quotient instead changes the text of exactly 62 of the 1800 combinations, so
// both the extended products and the single rounding at the store are pinned here.
TEST_F(VibrelFormulas, FrequencyTextIsThatOfTheStoredFourByteValue) {
  int differing = 0;
  int combinations = 0;
  for (std::size_t b = 0; b < BaseTable.size(); ++b) {
    Form1->RBASE1->SetItemIndex(static_cast<int>(b));
    Form1->RBASE1Change(Form1->RBASE1);
    for (std::size_t m = 0; m < MultiplierTable.size(); ++m) {
      Form1->RMULT1->SetItemIndex(static_cast<int>(m));
      Form1->RMULT1Change(Form1->RMULT1);
      const std::int32_t r = BaseTable[b].Value * MultiplierTable[m].Value;
      ASSERT_EQ(Form1->RES->Caption(), std::to_string(r));
      for (std::size_t c = 0; c < CapacitorTable.size(); ++c) {
        Form1->CBASE1->SetItemIndex(static_cast<int>(c));
        Form1->CBASE1Change(Form1->CBASE1);
        ++combinations;
        const Extended q = static_cast<Extended>(r) * 0.8L * CapacitorTable[c].Value;
        const String unrounded = vcl::FormatFloat("0.00", 1 / q) + " Hz";
        if (Form1->HZ->Caption() != unrounded) ++differing;
        // The stored value is the quotient rounded once to 4 bytes.
        EXPECT_EQ(VFREQ1, static_cast<Single>(1 / q)) << r << CapacitorTable[c].Text;
      }
    }
  }
  EXPECT_EQ(combinations, 1800);
  EXPECT_EQ(differing, 62);
}

}  // namespace
