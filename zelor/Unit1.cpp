#include "Unit1.h"

using vcl::IntToStr;
using vcl::SelectedText;
using vcl::ShowValueInForce;
using namespace zelor;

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
