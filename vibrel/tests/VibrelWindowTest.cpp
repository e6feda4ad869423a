// The oscillator window used as a person uses it: picks, typed texts, arrow clicks, page
// switches and the focus, read back from what the labels and selectors show.
#include <gtest/gtest.h>

#include <QAccessible>

#include "../Unit1.h"
#include "Translations.h"
#include "support/FormDriver.h"

using namespace vcl::testing;
using vcl::TComboBox;
using vcl::TLabel;
using vcl::TTabSheet;
using vcl::TUpDown;

namespace {

class VibrelWindow : public ShownForm<TForm1, Form1, Unit1State> {
 protected:
  static void ShowPage(TTabSheet* Page) { Form1->PageControl1->SetActivePage(Page); }
  static std::vector<TUpDown*> RowR() {
    auto* f = Form1;
    return {f->FF26, f->FF25, f->FF24, f->FF23, f->FF22, f->FF21, f->FF2A, f->FF2B};
  }
  static std::vector<TUpDown*> RowC() {
    auto* f = Form1;
    return {f->FF36, f->FF35, f->FF34, f->FF33, f->FF32, f->FF31, f->FF3A, f->FF3B};
  }
  static String DigitsR() {
    auto* f = Form1;
    return RowText({f->FR26, f->FR25, f->FR24, f->FR23, f->FR22, f->FR21, f->FR2A, f->FR2B}, 2);
  }
  static String DigitsC() {
    auto* f = Form1;
    return RowText({f->FR36, f->FR35, f->FR34, f->FR33, f->FR32, f->FR31, f->FR3A, f->FR3B}, 2);
  }
};

TEST_F(VibrelWindow, StartsOnTheResistancePageWithTheStoredTextsAndNothingComputed) {
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletR);
  EXPECT_TRUE(W(Form1->OngletR)->isVisible());
  // The other pages' widgets are made when they are first shown.
  EXPECT_EQ(W(Form1->OngletF), nullptr);
  EXPECT_EQ(W(Form1->OngletC), nullptr);
  EXPECT_EQ(W(Form1->HZ), nullptr);
  EXPECT_EQ(FocusedControl(*Form1), Form1->PageControl1);
  EXPECT_EQ(DigitsR(), "001000,00");
  EXPECT_EQ(Shown(Form1->RES2), "12500,0 ohms");
  EXPECT_EQ(Shown(Form1->CBASE2), " 100nF");
  EXPECT_EQ(Form1->CBASE2->ItemIndex(), -1);
  EXPECT_EQ(VRBASE1, 10);
  EXPECT_EQ(VRMULT1, 100);
  EXPECT_EQ(VRES1, 1000);
  EXPECT_EQ(VCOND1, vibrel::CapacitorTable[12].Value);
  EXPECT_EQ(VFREQ2, 1000.0f);

  // Switching pages only shows them.
  ShowPage(Form1->OngletF);
  EXPECT_EQ(Shown(Form1->HZ), "12500,00 Hz");
  EXPECT_EQ(Shown(Form1->RES), "1000");
  EXPECT_EQ(VFREQ1, 0.0f);
  ShowPage(Form1->OngletC);
  EXPECT_EQ(Shown(Form1->COND3), "1,25000 µF");
  EXPECT_EQ(Shown(Form1->RES3), "1000");
  EXPECT_EQ(VCOND3, 0.0f);
}

// ---- Frequency page: picks, in order, with what RES and HZ show after the last one.

struct FrequencyCase {
  const char* What;
  std::vector<std::pair<TComboBox * TForm1::*, const char*>> Picks;
  const char* Res;
  const char* Hz;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FrequencyCase& C, std::ostream* Out) { *Out << C.What; }

class VibrelFrequencyPicks : public VibrelWindow,
                             public ::testing::WithParamInterface<FrequencyCase> {};

TEST_P(VibrelFrequencyPicks, ShowTheResistanceAndTheFrequency) {
  ShowPage(Form1->OngletF);
  for (const auto& [box, item] : GetParam().Picks) Pick(Form1->*box, item);
  EXPECT_EQ(Shown(Form1->RES), GetParam().Res);
  EXPECT_EQ(Shown(Form1->HZ), GetParam().Hz);
}

constexpr auto kBase1 = &TForm1::RBASE1;
constexpr auto kMult1 = &TForm1::RMULT1;
constexpr auto kCap1 = &TForm1::CBASE1;

const FrequencyCase kFrequencyCases[] = {
    {"Base", {{kBase1, " 4,7"}}, "4700", "2659,57 Hz"},
    {"Multiplier", {{kMult1, " x 10000"}}, "10000", "1250,00 Hz"},
    {"Capacitor", {{kCap1, " 1nF"}}, "1000", "1250000,00 Hz"},
    {"AllThree", {{kBase1, " 9,1"}, {kMult1, " x 100000"}, {kCap1, " 10µF"}}, "910000", "0,14 Hz"},
    // Exactly 78.125 and 0.625: halves go away from zero.
    {"HalfUpAtThousandths", {{kBase1, " 1,6"}, {kCap1, " 10µF"}}, "1600", "78,13 Hz"},
    {"HalfUpAtHundredths",
     {{kBase1, " 2"}, {kMult1, " x 100000"}, {kCap1, " 10µF"}},
     "200000",
     "0,63 Hz"},
    // The 4-byte store decides the last digit: 568181.8125.
    {"FourByteStore", {{kCap1, " 2,2nF"}}, "1000", "568181,81 Hz"},
};

INSTANTIATE_TEST_SUITE_P(Cases, VibrelFrequencyPicks, ::testing::ValuesIn(kFrequencyCases),
                         CaseName());

TEST_F(VibrelWindow, CapacitorPickKeepsTheResistanceLastComputed) {
  ShowPage(Form1->OngletF);
  Pick(Form1->RBASE1, " 4,7");
  Pick(Form1->CBASE1, " 10nF");
  EXPECT_EQ(Shown(Form1->RES), "4700");
  EXPECT_EQ(Shown(Form1->HZ), "26595,74 Hz");
}

TEST_F(VibrelWindow, TypedTextKeepsTheLastRecognisedBaseAndLeavingShowsIt) {
  ShowPage(Form1->OngletF);
  Pick(Form1->RBASE1, " 4,7");
  Type(Form1->RBASE1, "abc");
  EXPECT_EQ(Form1->RBASE1->ItemIndex(), -1);
  EXPECT_EQ(VRBASE1, 47);
  EXPECT_EQ(TRBASE1, "");
  EXPECT_EQ(Shown(Form1->RES), "4700");
  EXPECT_EQ(Shown(Form1->HZ), "2659,57 Hz");
  // Leaving the field shows the base in force again rather than the first item.
  Form1->RMULT1->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(Shown(Form1->RBASE1), " 4,7");
  EXPECT_EQ(Shown(Form1->RES), "4700");
  Pick(Form1->RMULT1, " x 10000");
  EXPECT_EQ(Shown(Form1->RES), "47000");
}

TEST_F(VibrelWindow, TypedItemTextIgnoringOuterSpacesIsAPick) {
  ShowPage(Form1->OngletF);
  Type(Form1->RBASE1, "4,7");
  EXPECT_EQ(Form1->RBASE1->ItemIndex(), 16);
  EXPECT_EQ(Shown(Form1->RES), "4700");
  // The same letters in another case are no item.
  Type(Form1->CBASE1, "1NF");
  EXPECT_EQ(Form1->CBASE1->ItemIndex(), -1);
  EXPECT_EQ(Shown(Form1->HZ), "2659,57 Hz");
}

TEST_F(VibrelWindow, LeavingUnpickedSelectorsShowsTheirStartValues) {
  ShowPage(Form1->OngletF);
  Form1->CBASE1->SetFocus();
  QApplication::processEvents();
  Form1->RBASE1->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(Form1->CBASE1->ItemIndex(), 12);
  EXPECT_EQ(Shown(Form1->CBASE1), " 100nF");
  EXPECT_EQ(Shown(Form1->HZ), "12500,00 Hz");
  Form1->RMULT1->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(Shown(Form1->RBASE1), " 1");
  EXPECT_EQ(Form1->RBASE1->ItemIndex(), 0);
}

// ---- Resistance page: a wanted frequency dialled, a capacitor, and the result.

struct ResistanceCase {
  const char* What;
  const char* Dial;
  const char* Capacitor;  // empty: none picked
  const char* Res2;
};

void PrintTo(const ResistanceCase& C, std::ostream* Out) { *Out << C.What; }

class VibrelResistanceDials : public VibrelWindow,
                              public ::testing::WithParamInterface<ResistanceCase> {};

TEST_P(VibrelResistanceDials, ShowTheResistance) {
  const ResistanceCase& c = GetParam();
  if (*c.Capacitor != 0) Pick(Form1->CBASE2, c.Capacitor);
  Dial(RowR(), c.Dial);
  // The last event may be the pick or a digit step; both must agree.
  if (String(c.Dial) == "001000,00") Up(Form1->FF2B), Down(Form1->FF2B);
  EXPECT_EQ(DigitsR(), c.Dial);
  EXPECT_EQ(Shown(Form1->RES2), c.Res2);
}

// One case for each way the handlers reach the result: the row's digits in their
// places, the capacitor, and each message; the rounding and the range's bounds are the
// core's (Core tests).
const ResistanceCase kResistanceCases[] = {
    {"StartValues", "001000,00", " 100nF", "12500,0 Ohms"},
    {"DialledOnly", "002000,00", "", "6250,0 Ohms"},
    {"HighDigitsInTheirPlaces", "123456,78", " 1nF", "10125,0 Ohms"},
    {"LowDigitsInTheirPlaces", "000012,34", " 10µF", "10129,7 Ohms"},
    {"TooLowAt1000Hz", "001000,00", " 10µF", "Trop faible !"},
    {"TooHighAt2Hz", "000002,00", " 1nF", "Trop forte !"},
    // Held as 1000000 Hz.
    {"TopOfTheRow", "999999,99", " 1nF", "1250,0 Ohms"},
};

INSTANTIATE_TEST_SUITE_P(Cases, VibrelResistanceDials, ::testing::ValuesIn(kResistanceCases),
                         CaseName());

TEST_F(VibrelWindow, ResistanceFloorRaisesTheUnitsDigitToTwo) {
  Down(Form1->FF24);
  EXPECT_EQ(DigitsR(), "000002,00");
  EXPECT_EQ(Form1->FF21->Position(), 2);
  EXPECT_EQ(Shown(Form1->RES2), "6250000,0 Ohms");

  Pick(Form1->CBASE2, " 10µF");
  Dial(RowR(), "000002,99");
  Down(Form1->FF21);
  EXPECT_EQ(DigitsR(), "000002,99");
  EXPECT_EQ(Shown(Form1->RES2), "41806,0 Ohms");
}

// Assistive technology setting the units digit below the floor walks down step by step,
// as a user would; each step's handler puts the digit back to 2, and the walk ends there.
TEST_F(VibrelWindow, ValueSetBelowTheFloorStopsAtTheFloor) {
  const auto set = [](TUpDown* Arrows, double Value) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(W(Arrows));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->valueInterface(), nullptr);
    a->valueInterface()->setCurrentValue(Value);
  };
  set(Form1->FF24, 0);
  EXPECT_EQ(DigitsR(), "000002,00");
  set(Form1->FF21, 0);
  EXPECT_EQ(DigitsR(), "000002,00");
  EXPECT_EQ(Shown(Form1->RES2), "6250000,0 Ohms");
}

TEST_F(VibrelWindow, CapacitorPickUsesTheLastDialledFrequency) {
  Up(Form1->FF24);
  Pick(Form1->CBASE2, " 10nF");
  EXPECT_EQ(Shown(Form1->RES2), "62500,0 Ohms");
}

TEST_F(VibrelWindow, LeavingCapacitorOrTouchingTheTopDigitShowsTheCapacitorInForce) {
  Pick(Form1->CBASE2, " 22nF");
  Type(Form1->CBASE2, "x");
  const String before = Shown(Form1->RES2);
  ClickArrow(Form1->FF26, TUDBtnType::btPrev);  // at 0: no step, but it takes the focus
  EXPECT_EQ(Shown(Form1->CBASE2), " 22nF");
  EXPECT_EQ(Shown(Form1->RES2), before);
  Type(Form1->CBASE2, "y");
  ClickArrow(Form1->FF25, TUDBtnType::btNext);
  EXPECT_EQ(Shown(Form1->CBASE2), " 22nF");
}

// ---- Capacitance page: a wanted frequency dialled, a resistor, and the results.

struct CapacitanceCase {
  const char* What;
  const char* Dial;
  const char* Base;        // RBASE3's item, empty for none
  const char* Multiplier;  // RMULT3's item, empty for none
  const char* Res3;
  const char* Cond3;
};

void PrintTo(const CapacitanceCase& C, std::ostream* Out) { *Out << C.What; }

class VibrelCapacitanceDials : public VibrelWindow,
                               public ::testing::WithParamInterface<CapacitanceCase> {};

TEST_P(VibrelCapacitanceDials, ShowTheResistorAndTheCapacitance) {
  const CapacitanceCase& c = GetParam();
  ShowPage(Form1->OngletC);
  Dial(RowC(), c.Dial);
  if (*c.Base != 0) Pick(Form1->RBASE3, c.Base);
  if (*c.Multiplier != 0) Pick(Form1->RMULT3, c.Multiplier);
  EXPECT_EQ(DigitsC(), c.Dial);
  EXPECT_EQ(Shown(Form1->RES3), c.Res3);
  EXPECT_EQ(Shown(Form1->COND3), c.Cond3);
}

// As for the resistance page: the row's digits, each selector, and the handler's two
// 4-byte roundings, farads then microfarads.
const CapacitanceCase kCapacitanceCases[] = {
    {"Base", "001000,00", " 4,7", "", "4700", "0,26596 µF"},
    {"Multiplier", "001000,00", "", " x 10000", "10000", "0,12500 µF"},
    {"HighDigitsInTheirPlaces", "123456,78", "", "", "1000", "0,01013 µF"},
    {"LowDigitsInTheirPlaces", "000012,34", "", "", "1000", "101,29659 µF"},
    {"TwoFourByteRoundings", "000003,00", "", "", "1000", "416,66669 µF"},
    {"TopOfTheRow", "999999,99", "", " x 10000", "10000", "0,00012 µF"},
};

INSTANTIATE_TEST_SUITE_P(Cases, VibrelCapacitanceDials, ::testing::ValuesIn(kCapacitanceCases),
                         CaseName());

TEST_F(VibrelWindow, CapacitanceFloorRaisesTheUnitsDigitToTwo) {
  ShowPage(Form1->OngletC);
  Down(Form1->FF34);
  EXPECT_EQ(DigitsC(), "000002,00");
  EXPECT_EQ(Shown(Form1->COND3), "625,00000 µF");
  Dial(RowC(), "000002,99");
  Down(Form1->FF31);
  EXPECT_EQ(DigitsC(), "000002,99");
  EXPECT_EQ(Shown(Form1->COND3), "418,06021 µF");
}

TEST_F(VibrelWindow, DigitsStopAtZeroAndNine) {
  Up(Form1->FF26, 12);
  EXPECT_EQ(Form1->FF26->Position(), 9);
  EXPECT_EQ(Shown(Form1->FR26), "9");
  Pick(Form1->CBASE2, " 1nF");
  EXPECT_EQ(Shown(Form1->RES2), "1387,3 Ohms");
  Up(Form1->FF26);
  EXPECT_EQ(Shown(Form1->RES2), "1387,3 Ohms");
  EXPECT_EQ(Form1->FF26->Position(), 9);
  Down(Form1->FF2B, 3);
  EXPECT_EQ(Form1->FF2B->Position(), 0);
  EXPECT_EQ(Shown(Form1->FR2B), "0");
}

TEST_F(VibrelWindow, TabVisitsTheVisiblePageSelectorsInTheirOrder) {
  ShowPage(Form1->OngletF);
  Form1->PageControl1->SetFocus();
  QApplication::processEvents();
  std::vector<vcl::TControl*> visited;
  for (int i = 0; i < 4; ++i) {
    Key(Qt::Key_Tab);
    visited.push_back(FocusedControl(*Form1));
  }
  EXPECT_EQ(visited, (std::vector<vcl::TControl*>{Form1->RMULT1, Form1->RBASE1, Form1->CBASE1,
                                                  Form1->PageControl1}));
  ShowPage(Form1->OngletR);
  Form1->PageControl1->SetFocus();
  Key(Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(*Form1), Form1->CBASE2);
  Key(Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(*Form1), Form1->PageControl1);
}

TEST_F(VibrelWindow, CtrlTabCyclesPagesAndMovesTheFocusIntoTheNewPage) {
  Form1->CBASE2->SetFocus();
  Type(Form1->CBASE2, "zz");
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletC);
  EXPECT_EQ(FocusedControl(*Form1), Form1->RBASE3);
  // The exit handler of the selector left behind ran.
  EXPECT_EQ(Shown(Form1->CBASE2), " 100nF");
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletF);
  EXPECT_EQ(FocusedControl(*Form1), Form1->RMULT1);
  Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletC);
  // From the tab row the arrow keys switch pages and the row keeps the focus.
  Form1->PageControl1->SetFocus();
  Key(Qt::Key_Left);
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->OngletR);
  EXPECT_EQ(FocusedControl(*Form1), Form1->PageControl1);
}

TEST_F(VibrelWindow, ResultLabelsGrowPastTheirFrame) {
  Pick(Form1->CBASE2, " 1nF");
  QWidget* label = W(Form1->RES2);
  QWidget* frame = W(Form1->Bevel4);
  EXPECT_EQ(label->x(), 459);
  EXPECT_EQ(label->y(), 156);
  EXPECT_GT(label->geometry().right(), frame->geometry().left() + 100);
  // The size a plain label asks for its text, which a selectable one keeps.
  QLabel plain(static_cast<QLabel*>(label)->text());
  plain.setFont(label->font());
  plain.setMargin(0);
  EXPECT_EQ(label->size(), plain.sizeHint());
}

TEST_F(VibrelWindow, ShownValuesCanBeSelectedAndCopied) {
  ASSERT_TRUE(vcl::detail::LoadToolkitTranslations());
  auto* f = Form1;
  const std::vector<std::tuple<TTabSheet*, TLabel*, TComboBox*>> cases = {
      {f->OngletF, f->HZ, f->RBASE1},   {f->OngletF, f->RES, f->CBASE1},
      {f->OngletR, f->RES2, f->CBASE2}, {f->OngletC, f->COND3, f->RMULT3},
      {f->OngletC, f->RES3, f->RBASE3},
  };
  for (const auto& [page, label, field] : cases) {
    ShowPage(page);
    ExpectCopyable(label, f->PageControl1, field);
  }
}

// Every selector item has exactly one row of its table and every row its item.
TEST_F(VibrelWindow, SelectorItemsAreTheTableTexts) {
  auto same = [](const TComboBox* Box, const auto& Table) {
    ASSERT_EQ(Box->Items().Count(), static_cast<int>(Table.size())) << Box->Name();
    for (std::size_t i = 0; i < Table.size(); ++i)
      EXPECT_EQ(Box->Items().Strings(static_cast<int>(i)), Table[i].Text) << Box->Name();
  };
  same(Form1->RBASE1, vibrel::BaseTable);
  same(Form1->RBASE3, vibrel::BaseTable);
  same(Form1->RMULT1, vibrel::MultiplierTable);
  same(Form1->RMULT3, vibrel::MultiplierTable);
  same(Form1->CBASE1, vibrel::CapacitorTable);
  same(Form1->CBASE2, vibrel::CapacitorTable);
}

}  // namespace
