#include "Unit1.h"

using vcl::IntToStr;
using vcl::SelectedText;
using vcl::ShowValueInForce;
using namespace zelor;

TForm1* Form1 = nullptr;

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
  TRBASE1 = SelectedText(RBASE1);
  VRBASE1 = ValueOf(BaseTable, TRBASE1, VRBASE1);
  VRES1 = Resistance(VRBASE1, VRMULT1);
  RES->SetCaption(IntToStr(VRES1));
  VSORTIE = OutputVoltage(VRES1);
  USORTIE->SetCaption(OutputVoltageText(VSORTIE));
  if (const char* message = OutputVoltageRangeMessage(VSORTIE)) USORTIE->SetCaption(message);
}

void TForm1::RMULT1Change(TObject* /*Sender*/) {
  TRMULT1 = SelectedText(RMULT1);
  VRMULT1 = ValueOf(MultiplierTable, TRMULT1, VRMULT1);
  VRES1 = Resistance(VRBASE1, VRMULT1);
  RES->SetCaption(IntToStr(VRES1));
  VSORTIE = OutputVoltage(VRES1);
  USORTIE->SetCaption(OutputVoltageText(VSORTIE));
  if (const char* message = OutputVoltageRangeMessage(VSORTIE)) USORTIE->SetCaption(message);
}

void TForm1::RBASE1Exit(TObject* /*Sender*/) { ShowValueInForce(RBASE1, BaseTable, VRBASE1); }

void TForm1::RMULT1Exit(TObject* /*Sender*/) { ShowValueInForce(RMULT1, MultiplierTable, VRMULT1); }

// ---- R1 page: the wanted output voltage dialled, R1 computed.

namespace {

// The page's digit row, first digit first.
vcl::TDigitRowControls<4> VoltageDigits(const TForm1& F) {
  return {{F.FF22, F.FF21, F.FF2A, F.FF2B}, {F.FR22, F.FR21, F.FR2A, F.FR2B}};
}

}  // namespace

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
  const vcl::TDigitRowControls<4> row = VoltageDigits(*this);
  VTENSION2 = VoltageRow.Sum(row.Positions());
  if (VoltageRow.BelowFloor(VoltageRow.Units(VTENSION2))) {
    row.ShowFloor(VoltageRow);
    VTENSION2 = VoltageRow.Sum(row.Positions());
  }
  VTENSION2 = VoltageRow.Units(VTENSION2);
  VRES2 = R1For(VTENSION2);
  RES2->SetCaption(R1Text(VRES2));
}
