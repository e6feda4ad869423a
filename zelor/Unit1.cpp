#include "Unit1.h"

using vcl::FormatFloat;
using vcl::IntToStr;

TForm1* Form1 = nullptr;

// Every item of a selector has its row here, in list order, and every row its item: the
// texts are compared character for character with the item read.
const std::array<TValueRow<std::int32_t>, 24> BaseTable{{
    {" 10", 10}, {" 11", 11}, {" 12", 12}, {" 13", 13}, {" 15", 15}, {" 16", 16},
    {" 18", 18}, {" 20", 20}, {" 22", 22}, {" 24", 24}, {" 27", 27}, {" 30", 30},
    {" 33", 33}, {" 36", 36}, {" 39", 39}, {" 43", 43}, {" 47", 47}, {" 51", 51},
    {" 56", 56}, {" 62", 62}, {" 68", 68}, {" 75", 75}, {" 82", 82}, {" 91", 91},
}};

const std::array<TValueRow<std::int32_t>, 3> MultiplierTable{{
    {" x 1", 1},
    {" x 10", 10},
    {" x 100", 100},
}};

std::int32_t VRBASE1 = 0;
std::int32_t VRMULT1 = 0;
std::int32_t VRES1 = 0;
Single VSORTIE = 0;
String TRBASE1;
String TRMULT1;
Single VTENSION2 = 0;
Single VRES2 = 0;

namespace {

// The constants of the formulas, as 4-byte values, all exact in that width.
constexpr Single KFixedOhms = 220;
constexpr Single KOne = 1;
constexpr Single KReference = 1.25f;
constexpr Single KTooHighVolts = 30;
constexpr Single KFloorHundredths = 126;
constexpr Single KHundredths = 100;

// Reading a selector: the text of its selected item (empty when none is), compared
// exactly with every row; a text that matches no row leaves the value as it was.
template <std::size_t N>
void ReadSelector(const TComboBox* Box, String& Remembered,
                  const std::array<TValueRow<std::int32_t>, N>& Table, std::int32_t& Value) {
  const int idx = Box->ItemIndex();
  Remembered = Box->Items().Strings(idx);
  for (const auto& row : Table) {
    if (Remembered == row.Text) Value = row.Value;
  }
}

// Leaving a selector that shows a typed text: it shows again the item of the value in
// force, so that what it shows is what RES and USORTIE were computed from. Nothing is
// recomputed.
template <std::size_t N>
void ShowValueInForce(TComboBox* Box, const std::array<TValueRow<std::int32_t>, N>& Table,
                      std::int32_t Value) {
  if (Box->ItemIndex() != -1) return;
  for (std::size_t i = 0; i < N; ++i) {
    if (Table[i].Value == Value) Box->SetItemIndex(static_cast<int>(i));
  }
}

// The output-voltage update of the output-voltage page: R1 from its base and multiplier,
// then Vout = 1.25 × (1 + R1 / 220), one operation at a time in extended precision, or
// the range message in place of the number.
void OutputVoltageUpdate(TLabel* RES, TLabel* USORTIE) {
  VRES1 = VRBASE1 * VRMULT1;
  RES->SetCaption(IntToStr(VRES1));
  Extended x = static_cast<Extended>(VRES1);
  x = x / static_cast<Extended>(KFixedOhms);
  x = x + static_cast<Extended>(KOne);
  x = x * static_cast<Extended>(KReference);
  VSORTIE = static_cast<Single>(x);
  USORTIE->SetCaption(FormatFloat("0.00", VSORTIE) + " V");
  if (VSORTIE >= KTooHighVolts) USORTIE->SetCaption("Trop forte");
}

// One term of the digit row's sum: position × weight as a 32-bit integer, added exactly
// to the partial sum and rounded once to 4 bytes.
Single AddDigit(const TUpDown* Digit, std::int32_t Weight, Single Sum) {
  const std::int32_t term = Digit->Position() * Weight;
  return static_cast<Single>(static_cast<Extended>(term) + static_cast<Extended>(Sum));
}

}  // namespace

const vcl::TFormTable<TForm1>& TForm1::FormTable() {
  static const vcl::TFormTable<TForm1> table =
      vcl::TFormTable<TForm1>("TForm1", ":/zelor/Unit1.form")
          .Control("Bevel7", &TForm1::Bevel7)
          .Control("Label5", &TForm1::Label5)
          .Control("Label11", &TForm1::Label11)
          .Control("Image1", &TForm1::Image1)
          .Control("Label3", &TForm1::Label3)
          .Control("PageControl1", &TForm1::PageControl1)
          .Control("OngletF", &TForm1::OngletF)
          .Control("Bevel1", &TForm1::Bevel1)
          .Control("USORTIE", &TForm1::USORTIE)
          .Control("Label4", &TForm1::Label4)
          .Control("Label1", &TForm1::Label1)
          .Control("Label2", &TForm1::Label2)
          .Control("RES", &TForm1::RES)
          .Control("Label7", &TForm1::Label7)
          .Control("Label8", &TForm1::Label8)
          .Control("RBASE1", &TForm1::RBASE1)
          .Control("RMULT1", &TForm1::RMULT1)
          .Control("OngletC", &TForm1::OngletC)
          .Control("Bevel3", &TForm1::Bevel3)
          .Control("Bevel8", &TForm1::Bevel8)
          .Control("Label26", &TForm1::Label26)
          .Control("FR22", &TForm1::FR22)
          .Control("FR21", &TForm1::FR21)
          .Control("Label33", &TForm1::Label33)
          .Control("FR2A", &TForm1::FR2A)
          .Control("FR2B", &TForm1::FR2B)
          .Control("Label36", &TForm1::Label36)
          .Control("FF21", &TForm1::FF21)
          .Control("FF22", &TForm1::FF22)
          .Control("FF2A", &TForm1::FF2A)
          .Control("FF2B", &TForm1::FF2B)
          .Control("Label10", &TForm1::Label10)
          .Control("RES2", &TForm1::RES2)
          .Handler("FormCreate", &TForm1::FormCreate)
          .Handler("RBASE1Change", &TForm1::RBASE1Change)
          .Handler("RMULT1Change", &TForm1::RMULT1Change)
          .Handler("RBASE1Exit", &TForm1::RBASE1Exit)
          .Handler("RMULT1Exit", &TForm1::RMULT1Exit)
          .Handler("FF22Click", &TForm1::FF22Click)
          .Handler("FF21Click", &TForm1::FF21Click)
          .Handler("FF2AClick", &TForm1::FF2AClick)
          .Handler("FF2BClick", &TForm1::FF2BClick);
  return table;
}

// The start values of R1; the labels already show the results for them, so nothing is
// computed here.
void TForm1::FormCreate(TObject* /*Sender*/) {
  VRBASE1 = 10;
  VRMULT1 = 1;
  VRES1 = 10;
}

// ---- Output-voltage page: R1 chosen, the output voltage computed.

void TForm1::RBASE1Change(TObject* /*Sender*/) {
  ReadSelector(RBASE1, TRBASE1, BaseTable, VRBASE1);
  OutputVoltageUpdate(RES, USORTIE);
}

void TForm1::RMULT1Change(TObject* /*Sender*/) {
  ReadSelector(RMULT1, TRMULT1, MultiplierTable, VRMULT1);
  OutputVoltageUpdate(RES, USORTIE);
}

void TForm1::RBASE1Exit(TObject* /*Sender*/) { ShowValueInForce(RBASE1, BaseTable, VRBASE1); }

void TForm1::RMULT1Exit(TObject* /*Sender*/) { ShowValueInForce(RMULT1, MultiplierTable, VRMULT1); }

// ---- R1 page: the wanted output voltage dialled, R1 computed.

void TForm1::FF22Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR22->SetCaption(IntToStr(FF22->Position()));
  MAJF2();
}

void TForm1::FF21Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR21->SetCaption(IntToStr(FF21->Position()));
  MAJF2();
}

void TForm1::FF2AClick(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR2A->SetCaption(IntToStr(FF2A->Position()));
  MAJF2();
}

void TForm1::FF2BClick(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR2B->SetCaption(IntToStr(FF2B->Position()));
  MAJF2();
}

// Recomposes the wanted voltage in hundredths from the digit row, raises it to the
// 1,26 V floor by setting the three lower digits (the tens digit is 0 whenever the floor
// applies), then computes R1 = 220 / (1.25 / (V - 1.25)).
void TForm1::MAJF2() {
  VTENSION2 = static_cast<Single>(FF22->Position() * 1000);
  VTENSION2 = AddDigit(FF21, 100, VTENSION2);
  VTENSION2 = AddDigit(FF2A, 10, VTENSION2);
  VTENSION2 = AddDigit(FF2B, 1, VTENSION2);
  if (!(VTENSION2 >= KFloorHundredths)) {
    FF21->SetPosition(1);
    FR21->SetCaption(IntToStr(FF21->Position()));
    FF2A->SetPosition(2);
    FR2A->SetCaption(IntToStr(FF2A->Position()));
    FF2B->SetPosition(6);
    FR2B->SetCaption(IntToStr(FF2B->Position()));
    VTENSION2 = KFloorHundredths;
  }
  VTENSION2 =
      static_cast<Single>(static_cast<Extended>(VTENSION2) / static_cast<Extended>(KHundredths));
  Extended x = static_cast<Extended>(VTENSION2);
  x = x - static_cast<Extended>(KReference);
  x = static_cast<Extended>(KReference) / x;
  x = static_cast<Extended>(KFixedOhms) / x;
  VRES2 = static_cast<Single>(x);
  RES2->SetCaption(FormatFloat("0.00", VRES2) + " ohms");
}
