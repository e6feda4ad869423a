// The formulas of both pages over every input the window allows, against the exact
// values worked out in integers, and the value tables against the selectors' items.
// These drive the handlers directly: they check numbers on the real form, not events.
#include <gtest/gtest.h>

#include <cstdio>

#include "../Unit1.h"
#include "support/FormDriver.h"

using namespace vcl::testing;

namespace {

class ZelorFormulas : public ShownForm<TForm1, Form1> {};

// Hundredths as a text with the decimal comma: 31 -> "0,31".
String Hundredths(long long H) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld,%02lld", H / 100, H % 100);
  return text;
}

// The number an item shows: " 47" -> 47, " x 100" -> 100.
int ShownNumber(const String& Item) { return std::stoi(Item.substr(Item.find_last_of(" x") + 1)); }

TEST_F(ZelorFormulas, OutputVoltageOfEveryReachableR1IsTheExactValueRounded) {
  const vcl::TStrings& bases = Form1->RBASE1->Items();
  const vcl::TStrings& multipliers = Form1->RMULT1->Items();
  for (int b = 0; b < bases.Count(); ++b) {
    for (int m = 0; m < multipliers.Count(); ++m) {
      const long long r1 = ShownNumber(bases[b]) * ShownNumber(multipliers[m]);
      SCOPED_TRACE("R1 = " + std::to_string(r1));
      Form1->RBASE1->SetItemIndex(b);
      Form1->RBASE1Change(Form1->RBASE1);
      Form1->RMULT1->SetItemIndex(m);
      Form1->RMULT1Change(Form1->RMULT1);
      // Vout = 1.25 (1 + R1/220) = (220 + R1) / 176 exactly; in hundredths, rounded with
      // halves away from zero.
      const long long num = (220 + r1) * 100;
      const long long hundredths = (2 * num + 176) / (2 * 176);
      const String expected = 220 + r1 >= 30 * 176 ? "Trop forte" : Hundredths(hundredths) + " V";
      EXPECT_EQ(Form1->RES->Caption(), std::to_string(r1));
      EXPECT_EQ(Form1->USORTIE->Caption(), expected);
    }
  }
}

TEST_F(ZelorFormulas, R1OfEveryVoltageOfTheDigitRowIsExact) {
  for (int n = 126; n <= 2999; ++n) {
    SCOPED_TRACE("n = " + std::to_string(n));
    Form1->FF22->SetPosition(static_cast<std::int16_t>(n / 1000));
    Form1->FF21->SetPosition(static_cast<std::int16_t>(n / 100 % 10));
    Form1->FF2A->SetPosition(static_cast<std::int16_t>(n / 10 % 10));
    Form1->FF2B->SetPosition(static_cast<std::int16_t>(n % 10));
    Form1->FF2BClick(Form1->FF2B, TUDBtnType::btNext);
    // R1 = 176 (V - 1.25) = 1.76 n - 220 ohms: 176 n - 22000 hundredths, no rounding.
    EXPECT_EQ(Form1->RES2->Caption(), Hundredths(176LL * n - 22000) + " ohms");
    EXPECT_EQ(Form1->FF21->Position(), n / 100 % 10);
  }
}

TEST_F(ZelorFormulas, EveryVoltageBelowTheFloorBecomesTheFloor) {
  for (int n = 0; n < 126; ++n) {
    SCOPED_TRACE("n = " + std::to_string(n));
    Form1->FF21->SetPosition(static_cast<std::int16_t>(n / 100));
    Form1->FF2A->SetPosition(static_cast<std::int16_t>(n / 10 % 10));
    Form1->FF2B->SetPosition(static_cast<std::int16_t>(n % 10));
    Form1->FF2AClick(Form1->FF2A, TUDBtnType::btPrev);
    EXPECT_EQ(Form1->FF22->Position(), 0);
    EXPECT_EQ(Form1->FF21->Position(), 1);
    EXPECT_EQ(Form1->FF2A->Position(), 2);
    EXPECT_EQ(Form1->FF2B->Position(), 6);
    EXPECT_EQ(Form1->FR21->Caption(), "1");
    EXPECT_EQ(Form1->FR2A->Caption(), "2");
    EXPECT_EQ(Form1->FR2B->Caption(), "6");
    EXPECT_EQ(VTENSION2, 1.26f);
    EXPECT_EQ(Form1->RES2->Caption(), "1,76 ohms");
  }
}

// Every item has exactly one row, at its own place in the list, every row its item, and
// each row's value is the number its item shows.
template <std::size_t N>
void ExpectItemForRow(const TComboBox* Box, const std::array<TValueRow<std::int32_t>, N>& Table) {
  const vcl::TStrings& items = Box->Items();
  ASSERT_EQ(items.Count(), static_cast<int>(N)) << Box->Name();
  for (int i = 0; i < items.Count(); ++i) {
    int rows = 0;
    for (const auto& row : Table) rows += items[i] == row.Text ? 1 : 0;
    EXPECT_EQ(rows, 1) << Box->Name() << " item '" << items[i] << "'";
    EXPECT_EQ(items[i], Table[static_cast<std::size_t>(i)].Text) << Box->Name() << " item " << i;
  }
  for (const auto& row : Table) {
    int matches = 0;
    for (int i = 0; i < items.Count(); ++i) matches += items[i] == row.Text ? 1 : 0;
    EXPECT_EQ(matches, 1) << Box->Name() << " row '" << row.Text << "'";
    EXPECT_EQ(ShownNumber(row.Text), row.Value) << Box->Name() << " row '" << row.Text << "'";
  }
}

TEST_F(ZelorFormulas, SelectorItemsAndValueTablesMatchOneForOne) {
  ExpectItemForRow(Form1->RBASE1, BaseTable);
  ExpectItemForRow(Form1->RMULT1, MultiplierTable);
}

}  // namespace
