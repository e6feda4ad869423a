// The regulated supply window used as a person uses it: picks, typed texts, arrow
// clicks, page switches and the focus, read back from what the labels and selectors show.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTabBar>
#include <cmath>
#include <vector>

#include "../Unit1.h"
#include "Translations.h"
#include "support/FormDriver.h"

using namespace vcl::testing;
using vcl::TComboBox;
using vcl::TTabSheet;
using vcl::TUpDown;

namespace {

// The calculation state lives in global variables, which outlive a form, so Unit1State is passed
// along to give each test the start values again. Without it, the zeros and empty texts checked
// below would depend on which test ran before.
class ZelorWindow : public ShownForm<TForm1, Form1, Unit1State> {
 protected:
  // A click on the page's tab button.
  static void ClickTab(TTabSheet* Page) {
    // The fatal assertions here return from ClickTab alone; a calling test goes on, so it should
    // check the active page where that matters.
    auto* bar = W(Form1->PageControl1)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < Form1->PageControl1->PageCount(); ++i) {
      // The page index is reused as the tab index below, which holds as long as the bar has one
      // tab per page in the same order.
      if (Form1->PageControl1->Pages(i) == Page) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        // Lets pending events run before the caller reads the new page.
        QApplication::processEvents();
        return;
      }
    }
    FAIL() << "no tab for " << Page->Name();
  }

  // The digit row as it reads on screen, "05,00" at start.
  static String Digits() {
    // Reads the four labels, not the up-down positions, so a handler that moves a digit without
    // writing its label is noticed. The comma is added here.
    return Shown(Form1->FR22) + Shown(Form1->FR21) + "," + Shown(Form1->FR2A) + Shown(Form1->FR2B);
  }
};

// Checks that opening the window and switching pages run no calculation: the labels hold the
// form's stored texts, while the variables hold the start values.
TEST_F(ZelorWindow, StartsOnTheR1PageWithTheStoredTextsAndComputesNothing) {
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletC);
  EXPECT_TRUE(W(Form1->OngletC)->isVisible());
  // The other page's widgets are made when it is first shown.
  EXPECT_EQ(W(Form1->OngletF), nullptr);
  EXPECT_EQ(W(Form1->USORTIE), nullptr);
  EXPECT_EQ(FocusedControl(*Form1), Form1->PageControl1);
  EXPECT_EQ(Digits(), "05,00");
  EXPECT_EQ(Form1->FF22->Position(), 0);
  EXPECT_EQ(Form1->FF21->Position(), 5);
  EXPECT_EQ(Form1->FF2A->Position(), 0);
  EXPECT_EQ(Form1->FF2B->Position(), 0);
  // One decimal marks the stored text: R1Text writes two, so MAJF2 would have turned this into
  // 660,00 ohms.
  EXPECT_EQ(Shown(Form1->RES2), "660,0 ohms");
  // These three are set by FormCreate; the other variables are still zero or empty at the end of
  // the test.
  EXPECT_EQ(VRBASE1, 10);
  EXPECT_EQ(VRMULT1, 1);
  EXPECT_EQ(VRES1, 10);

  // Showing the other page, and coming back, only shows what is stored.
  ClickTab(Form1->OngletF);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletF);
  EXPECT_EQ(Shown(Form1->RES), "10");
  // The stored text agrees with the start value of R1: (220 + 10) / 176 = 1.307 V.
  EXPECT_EQ(Shown(Form1->USORTIE), "1,31 V");
  EXPECT_EQ(Shown(Form1->RBASE1), " 10");
  EXPECT_EQ(Shown(Form1->RMULT1), " x 1");
  // The selector shows a stored text without having an item selected, so the index is -1 although
  // the text equals the first item.
  EXPECT_EQ(Form1->RBASE1->ItemIndex(), -1);
  EXPECT_EQ(Form1->RMULT1->ItemIndex(), -1);
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletC);
  EXPECT_EQ(Shown(Form1->RES2), "660,0 ohms");
  // Still zero after both page switches, so neither a change handler nor MAJF2 has run.
  EXPECT_EQ(VSORTIE, 0.0f);
  EXPECT_EQ(VTENSION2, 0.0f);
  EXPECT_EQ(VRES2, 0.0f);
  EXPECT_EQ(TRBASE1, "");
  EXPECT_EQ(TRMULT1, "");
}

// ---- Output-voltage page.

struct PickCase {
  const char* What;
  // Pointers to members, because the table is built before a form exists; the test applies them to
  // the current Form1. The picks run in list order.
  std::vector<std::pair<TComboBox * TForm1::*, const char*>> Picks;
  const char* Ohms;
  const char* Volts;
};

// Test names and failure messages show the case by its name.
void PrintTo(const PickCase& C, std::ostream* Out) { *Out << C.What; }

class ZelorPicks : public ZelorWindow, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ZelorPicks, ShowR1AndTheOutputVoltage) {
  ClickTab(Form1->OngletF);
  // Each pick recomputes from both remembered values, so after the last one the labels reflect the
  // whole sequence; results in between are not checked.
  for (const auto& [box, text] : GetParam().Picks) Pick(Form1->*box, text);
  EXPECT_EQ(Shown(Form1->RES), GetParam().Ohms);
  EXPECT_EQ(Shown(Form1->USORTIE), GetParam().Volts);
}

constexpr auto kBase = &TForm1::RBASE1;
constexpr auto kMult = &TForm1::RMULT1;

// Expected volts are (220 + R1) / 176: 330 ohms gives exactly 3.125, shown as 3,13. The 30 V limit
// falls between neighbouring bases, 4700 ohms giving 27.95 V and 5100 ohms 30.23 V. The cases also
// vary the pick order, and the last relies on the multiplier 1 from FormCreate.
const PickCase kPicks[] = {
    {"HalfHundredthRoundsUp", {{kBase, " 33"}, {kMult, " x 10"}}, "330", "3,13 V"},
    {"Base22Times1", {{kBase, " 22"}, {kMult, " x 1"}}, "22", "1,38 V"},
    {"Base11Times10", {{kBase, " 11"}, {kMult, " x 10"}}, "110", "1,88 V"},
    {"Base22Times100", {{kBase, " 22"}, {kMult, " x 100"}}, "2200", "13,75 V"},
    {"Base33Times100", {{kBase, " 33"}, {kMult, " x 100"}}, "3300", "20,00 V"},
    {"HighestShownVoltage", {{kBase, " 47"}, {kMult, " x 100"}}, "4700", "27,95 V"},
    {"LowestTooHigh", {{kBase, " 51"}, {kMult, " x 100"}}, "5100", "Trop forte"},
    {"HighestTooHigh", {{kBase, " 91"}, {kMult, " x 100"}}, "9100", "Trop forte"},
    {"Base10Times100", {{kBase, " 10"}, {kMult, " x 100"}}, "1000", "6,93 V"},
    {"MultiplierUsesTheLastBase", {{kBase, " 47"}, {kMult, " x 10"}}, "470", "3,92 V"},
    {"BaseUsesTheLastMultiplier", {{kMult, " x 100"}, {kBase, " 22"}}, "2200", "13,75 V"},
    {"BaseAloneUsesTheStartMultiplier", {{kBase, " 47"}}, "47", "1,52 V"},
};

// The What texts end up in test names, so within a table they must be unique and contain just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ZelorPicks, ::testing::ValuesIn(kPicks), CaseName());

// The message replaces the caption alone. For 5100 ohms VSORTIE keeps 5320 / 176 = 30.23, hence
// the narrow range checked at the end.
TEST_F(ZelorWindow, TooHighKeepsTheComputedVoltage) {
  ClickTab(Form1->OngletF);
  Pick(Form1->RBASE1, " 51");
  Pick(Form1->RMULT1, " x 100");
  EXPECT_EQ(Shown(Form1->USORTIE), "Trop forte");
  EXPECT_GE(VSORTIE, 30.0f);
  EXPECT_LT(VSORTIE, 30.3f);
}

TEST_F(ZelorWindow, TypingAnItemsTextWithoutItsLeadingSpaceSelectsIt) {
  ClickTab(Form1->OngletF);
  Type(Form1->RBASE1, "47");
  EXPECT_EQ(Form1->RBASE1->ItemIndex(), 16);
  // The handler sees the item's own text, leading space included. Had it read the typed 47,
  // ValueOf would have found no row and kept the base at 10.
  EXPECT_EQ(TRBASE1, " 47");
  EXPECT_EQ(VRBASE1, 47);
  EXPECT_EQ(Shown(Form1->RES), "47");
  EXPECT_EQ(Shown(Form1->USORTIE), "1,52 V");
}

// A typed text that is no item changes no value; leaving the selector shows again the
// item of the value in force, and the next pick in the other selector builds on it.
struct TypedCase {
  const char* What;
  vcl::TMember<TForm1, TComboBox> Box;
  const char* Typed;
  // Remembered and Value point at the global text and number that the tested selector's handler
  // writes, so one test body serves both selectors.
  String* Remembered;
  std::int32_t* Value;
  std::int32_t ValueInForce;
  const char* ShownAfterLeaving;
  vcl::TMember<TForm1, TComboBox> Other;
  const char* OtherPick;
  const char* Ohms;
  const char* Volts;
};

void PrintTo(const TypedCase& C, std::ostream* Out) { *Out << C.What; }

class ZelorTyped : public ZelorWindow, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ZelorTyped, ChangesNothingAndLeavingShowsTheValueInForce) {
  const TypedCase& c = GetParam();
  ClickTab(Form1->OngletF);
  // Puts 47 x 10 = 470 ohms in force first, so that a wrong fallback to the start values 10 and 1
  // would show.
  Pick(Form1->RBASE1, " 47");
  Pick(Form1->RMULT1, " x 10");
  TComboBox* box = Form1->*c.Box;

  Type(box, c.Typed);
  EXPECT_EQ(Shown(box), c.Typed);
  EXPECT_EQ(box->ItemIndex(), -1);
  // The remembered text is emptied while the number stays: ValueOf returns its last argument, the
  // value in force, when no row matches.
  EXPECT_EQ(*c.Remembered, "");
  EXPECT_EQ(*c.Value, c.ValueInForce);
  EXPECT_EQ(VRES1, 470);
  EXPECT_EQ(Shown(Form1->RES), "470");
  EXPECT_EQ(Shown(Form1->USORTIE), "3,92 V");

  // Moving the focus away runs the selector's exit handler, which puts the item of the value in
  // force back.
  Key(Qt::Key_Tab);
  EXPECT_NE(FocusedControl(*Form1), box);
  EXPECT_EQ(Shown(box), c.ShownAfterLeaving);
  // Item 16 is the base 47 and item 1 the multiplier 10: leaving restores the selection along with
  // the text.
  EXPECT_EQ(box->ItemIndex(), box == Form1->RBASE1 ? 16 : 1);
  EXPECT_EQ(Shown(Form1->RES), "470");
  EXPECT_EQ(Shown(Form1->USORTIE), "3,92 V");

  // Shows that the untouched number is really used: 47 x 100 gives 4700 ohms, and 22 x 10 gives
  // 220 ohms, or 440 / 176 = 2.5 V.
  Pick(Form1->*c.Other, c.OtherPick);
  EXPECT_EQ(Shown(Form1->RES), c.Ohms);
  EXPECT_EQ(Shown(Form1->USORTIE), c.Volts);
}

// Both typed texts differ from the items of their selector; x 5 has the form of a multiplier but
// no row.
const TypedCase kTyped[] = {
    {"IntoTheBase", kBase, "abc", &TRBASE1, &VRBASE1, 47, " 47", kMult, " x 100", "4700",
     "27,95 V"},
    {"IntoTheMultiplier", kMult, "x 5", &TRMULT1, &VRMULT1, 10, " x 10", kBase, " 22", "220",
     "2,50 V"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ZelorTyped, ::testing::ValuesIn(kTyped), CaseName());

// ---- Focus and pages.

TEST_F(ZelorWindow, ShownValuesCanBeSelectedAndCopied) {
  ASSERT_TRUE(vcl::detail::LoadToolkitTranslations());
  auto* f = Form1;
  ExpectCopyable(f->RES2, f->PageControl1, nullptr);
  // The switch must come before the next two checks, because this page's widgets do not exist
  // until it is first shown.
  f->PageControl1->SetActivePage(f->OngletF);
  ExpectCopyable(f->USORTIE, f->PageControl1, f->RMULT1);
  ExpectCopyable(f->RES, f->PageControl1, f->RBASE1);
}

TEST_F(ZelorWindow, TabVisitsTheMultiplierBeforeTheBaseAndNoUpDown) {
  // Repeated presses leave the focus on the page control, so no up-down of this page is a Tab
  // stop.
  for (int i = 0; i < 3; ++i) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(*Form1), Form1->PageControl1) << "Tab " << i << " on OngletC";
  }
  ClickTab(Form1->OngletF);
  EXPECT_EQ(FocusedControl(*Form1), Form1->PageControl1);
  Key(Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(*Form1), Form1->RMULT1);
  Key(Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(*Form1), Form1->RBASE1);
}

// Ctrl+Tab takes the focus out of a selector holding a text that is no item, so the exit handler
// has to run even though the whole page is going away.
TEST_F(ZelorWindow, SwitchingPagesFromASelectorLeavesItAndFocusesTheUnitsDigit) {
  ClickTab(Form1->OngletF);
  Type(Form1->RBASE1, "abc");
  ASSERT_EQ(FocusedControl(*Form1), Form1->RBASE1);

  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletC);
  // The page switch focuses the units up-down, though the Tab key does not stop there.
  EXPECT_EQ(FocusedControl(*Form1), Form1->FF21);
  EXPECT_EQ(Shown(Form1->RBASE1), " 10");
  // The index was -1 at start; it is 0 now because the exit handler selected the item for the base
  // 10.
  EXPECT_EQ(Form1->RBASE1->ItemIndex(), 0);
  EXPECT_EQ(Shown(Form1->RES2), "660,0 ohms");
  // Receiving the focus is no click, so MAJF2 has not run and the stored text above stays.
  EXPECT_EQ(VRES2, 0.0f);

  // Back on the first page with the focus on the digit, which has no exit handler.
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletF);
  // Coming back lands on the multiplier, the page's first Tab stop, and not on the base selector
  // that was left.
  EXPECT_EQ(FocusedControl(*Form1), Form1->RMULT1);
  EXPECT_EQ(Shown(Form1->RES), "10");
  EXPECT_EQ(Shown(Form1->USORTIE), "1,31 V");
}

// ---- R1 page: the digit row from its start at 05,00 V.

struct Step {
  vcl::TMember<TForm1, TUpDown> Arrows;
  int Times;  // up when positive, down when negative
};

// Steps act one after another on the same form, starting from 05,00, and each click applies the
// floor at once. The order of steps can therefore change the result.
struct DigitCase {
  const char* What;
  std::vector<Step> Steps;
  const char* Digits;
  const char* Ohms;
};

void PrintTo(const DigitCase& C, std::ostream* Out) { *Out << C.What; }

class ZelorDigits : public ZelorWindow, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(ZelorDigits, ShowTheVoltageAndR1) {
  for (const Step& s : GetParam().Steps) {
    TUpDown* arrows = Form1->*s.Arrows;
    // A count of zero clicks nothing.
    if (s.Times > 0) Up(arrows, s.Times);
    if (s.Times < 0) Down(arrows, -s.Times);
  }
  EXPECT_EQ(Digits(), GetParam().Digits);
  EXPECT_EQ(Shown(Form1->RES2), GetParam().Ohms);
  // The positions are what the digits show, so that the next step starts from there.
  EXPECT_EQ(vcl::IntToStr(Form1->FF22->Position()), Shown(Form1->FR22));
  // Matters most after the floor was applied, when MAJF2 has to move the positions as well as the
  // labels.
  EXPECT_EQ(vcl::IntToStr(Form1->FF21->Position()), Shown(Form1->FR21));
  EXPECT_EQ(vcl::IntToStr(Form1->FF2A->Position()), Shown(Form1->FR2A));
  EXPECT_EQ(vcl::IntToStr(Form1->FF2B->Position()), Shown(Form1->FR2B));
}

constexpr auto kTens = &TForm1::FF22;
constexpr auto kUnits = &TForm1::FF21;
constexpr auto kTenths = &TForm1::FF2A;
constexpr auto kHundredths = &TForm1::FF2B;

// Expected ohms are 176 V - 220, so 6 V gives 836. Order matters near the floor: Volts1_30 raises
// the tenths first, to 01,36, because lowering the hundredths first would give 1,25 and be put
// back to 01,26. Volts10_00 likewise raises the tens before taking the units to 0. In
// FloorSetsAllLowerDigits the row goes 02,00, 02,05, then 01,05, which the floor turns into 01,26.
const DigitCase kDigits[] = {
    {"UnitsUp", {{kUnits, 1}}, "06,00", "836,00 ohms"},
    {"UnitsDown", {{kUnits, -1}}, "04,00", "484,00 ohms"},
    {"UnitsDownTwice", {{kUnits, -2}}, "03,00", "308,00 ohms"},
    {"UnitsDownThrice", {{kUnits, -3}}, "02,00", "132,00 ohms"},
    {"UnitsDownToTheFloor", {{kUnits, -4}}, "01,26", "1,76 ohms"},
    {"HundredthsDownAtTheFloor", {{kUnits, -4}, {kHundredths, -1}}, "01,26", "1,76 ohms"},
    {"TenthsDownAtTheFloor", {{kUnits, -4}, {kTenths, -1}}, "01,26", "1,76 ohms"},
    {"UnitsDownAtTheFloor", {{kUnits, -4}, {kUnits, -1}}, "01,26", "1,76 ohms"},
    {"FloorSetsAllLowerDigits",
     {{kUnits, -3}, {kHundredths, 5}, {kUnits, -1}},
     "01,26",
     "1,76 ohms"},
    {"TensDownFromTen", {{kTens, 1}, {kUnits, -5}, {kTens, -1}}, "01,26", "1,76 ohms"},
    {"Volts1_27", {{kUnits, -4}, {kHundredths, 1}}, "01,27", "3,52 ohms"},
    {"Volts1_30", {{kUnits, -4}, {kTenths, 1}, {kHundredths, -6}}, "01,30", "8,80 ohms"},
    {"Volts10_00", {{kTens, 1}, {kUnits, -5}}, "10,00", "1540,00 ohms"},
    {"Volts12_34",
     {{kTens, 1}, {kUnits, -3}, {kTenths, 3}, {kHundredths, 4}},
     "12,34",
     "1951,84 ohms"},
    {"Volts15_00", {{kTens, 1}}, "15,00", "2420,00 ohms"},
    {"Volts29_99",
     {{kTens, 2}, {kUnits, 4}, {kTenths, 9}, {kHundredths, 9}},
     "29,99",
     "5058,24 ohms"},
    {"TensStopAtTwo", {{kTens, 3}}, "25,00", "4180,00 ohms"},
    {"UpsAtTheTopChangeNothing",
     {{kTens, 2},
      {kUnits, 4},
      {kTenths, 9},
      {kHundredths, 9},
      {kTens, 1},
      {kUnits, 1},
      {kTenths, 1},
      {kHundredths, 1}},
     "29,99",
     "5058,24 ohms"},
    // A step at a limit raises no click, so the stored text, with its one decimal, stays.
    {"DownsAtZeroRunNothing",
     {{kTens, -1}, {kTenths, -1}, {kHundredths, -1}},
     "05,00",
     "660,0 ohms"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ZelorDigits, ::testing::ValuesIn(kDigits), CaseName());

// A value that assistive technology sets walks there step by step, each step running the
// digit's handler, to the nearest position of the range; below the floor the handler puts
// the digits back at each step, and the walk ends there.
struct SetValueCase {
  const char* What;
  vcl::TMember<TForm1, TUpDown> Arrows;
  // A double, so that fractions, infinities and not-a-number can be passed as well as whole
  // positions.
  double Value;
  const char* Digits;
  const char* Ohms;
};

void PrintTo(const SetValueCase& C, std::ostream* Out) { *Out << C.What; }

class ZelorSetValues : public ZelorWindow, public ::testing::WithParamInterface<SetValueCase> {};

TEST_P(ZelorSetValues, WalkToTheNearestPositionAndStopAtTheFloor) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(W(Form1->*GetParam().Arrows));
  // Both pointers are checked before use, since Qt returns null for an object without an
  // accessible interface or an interface without a value.
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->valueInterface(), nullptr);
  a->valueInterface()->setCurrentValue(GetParam().Value);
  EXPECT_EQ(Digits(), GetParam().Digits);
  EXPECT_EQ(Shown(Form1->RES2), GetParam().Ohms);
}

// From 05,00, the units walk to 0 reaches 01,00, which is under the floor, so the handler sets
// 01,26 and the units stay at 1. The value 7.6 rounds to 8, giving 176 x 8 - 220 = 1188 ohms.
// Not-a-number takes no step, which the one-decimal stored text confirms.
const SetValueCase kSetValues[] = {
    {"UnitsToSeven", kUnits, 7, "07,00", "1012,00 ohms"},
    {"UnitsToNearest", kUnits, 7.6, "08,00", "1188,00 ohms"},
    {"UnitsToZeroStopsAtTheFloor", kUnits, 0, "01,26", "1,76 ohms"},
    {"UnitsToLowestIntStopsAtTheFloor", kUnits, -2147483648.0, "01,26", "1,76 ohms"},
    {"UnitsToMinusInfinityStopsAtTheFloor", kUnits, -HUGE_VAL, "01,26", "1,76 ohms"},
    {"UnitsToInfinityStopsAtNine", kUnits, HUGE_VAL, "09,00", "1364,00 ohms"},
    {"TensAboveTheRangeStopAtTwo", kTens, 100000, "25,00", "4180,00 ohms"},
    {"NotANumberChangesNothing", kUnits, std::nan(""), "05,00", "660,0 ohms"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ZelorSetValues, ::testing::ValuesIn(kSetValues), CaseName());

// ---- The value tables.

// The number an item shows: " 47" -> 47, " x 100" -> 100.
int ShownNumber(const String& Item) { return std::stoi(Item.substr(Item.find_last_of(" x") + 1)); }

// Every item has exactly one row, at its own place in the list, every row its item, and
// each row's value is the number its item shows.
template <std::size_t N>
void ExpectItemForRow(const TComboBox* Box,
                      const std::array<zelor::TValueRow<std::int32_t>, N>& Table) {
  const vcl::TStrings& items = Box->Items();
  // Must be fatal: the loop below indexes Table with item positions and would run past its end if
  // the list were longer.
  ASSERT_EQ(items.Count(), static_cast<int>(N)) << Box->Name();
  for (int i = 0; i < items.Count(); ++i) {
    int rows = 0;
    for (const auto& row : Table) rows += items.Strings(i) == row.Text ? 1 : 0;
    // Zero means an item without a value, two means a duplicated row.
    EXPECT_EQ(rows, 1) << Box->Name() << " item '" << items.Strings(i) << "'";
    // Position counts too, beyond having a matching row somewhere in the table.
    EXPECT_EQ(items.Strings(i), Table[static_cast<std::size_t>(i)].Text)
        << Box->Name() << " item " << i;
  }
  // The reverse direction finds rows without an item and items listed twice.
  for (const auto& row : Table) {
    int matches = 0;
    for (int i = 0; i < items.Count(); ++i) matches += items.Strings(i) == row.Text ? 1 : 0;
    EXPECT_EQ(matches, 1) << Box->Name() << " row '" << row.Text << "'";
    // Catches a row whose text is right but whose number is not, such as 74 beside the text for
    // 47; the text comparisons above would let it pass.
    EXPECT_EQ(ShownNumber(row.Text), row.Value) << Box->Name() << " row '" << row.Text << "'";
  }
}

// Runs without opening the output-voltage page: the item lists can be read before that page has
// widgets.
TEST_F(ZelorWindow, SelectorItemsAndValueTablesMatchOneForOne) {
  ExpectItemForRow(Form1->RBASE1, zelor::BaseTable);
  ExpectItemForRow(Form1->RMULT1, zelor::MultiplierTable);
}

}  // namespace
