#include "Unit1.h"

using vcl::IntToStr;
using vcl::SelectedText;
using vcl::ShowValueInForce;
using namespace vibrel;

void TForm1::FormCreate(TObject* /*Sender*/) {
  VRBASE1 = 10;
  VRMULT1 = 100;
  VRES1 = 1000;
  VCOND1 = CapacitorTable[12].Value;
  VCOND2 = CapacitorTable[12].Value;
  VFREQ2 = 1000.0f;
  VFREQ3 = 1000.0f;
  VRBASE3 = 10;
  VRMULT3 = 100;
  VRES3 = 1000;
}

// ---- Frequency page: R and C known, the frequency computed.

void TForm1::RBASE1Change(TObject* /*Sender*/) {
  TRBASE1 = SelectedText(RBASE1);
  VRBASE1 = ValueOf(BaseTable, TRBASE1, VRBASE1);
  VRES1 = Resistance(VRBASE1, VRMULT1);
  RES->SetCaption(IntToStr(VRES1));
  VFREQ1 = Frequency(VRES1, VCOND1);
  HZ->SetCaption(FrequencyText(VFREQ1));
}

void TForm1::RMULT1Change(TObject* /*Sender*/) {
  TRMULT1 = SelectedText(RMULT1);
  VRMULT1 = ValueOf(MultiplierTable, TRMULT1, VRMULT1);
  VRES1 = Resistance(VRBASE1, VRMULT1);
  RES->SetCaption(IntToStr(VRES1));
  VFREQ1 = Frequency(VRES1, VCOND1);
  HZ->SetCaption(FrequencyText(VFREQ1));
}

void TForm1::CBASE1Change(TObject* /*Sender*/) {
  TCBASE1 = SelectedText(CBASE1);
  VCOND1 = ValueOf(CapacitorTable, TCBASE1, VCOND1);
  VFREQ1 = Frequency(VRES1, VCOND1);
  HZ->SetCaption(FrequencyText(VFREQ1));
}

void TForm1::RBASE1Exit(TObject* /*Sender*/) { ShowValueInForce(RBASE1, BaseTable, VRBASE1); }

void TForm1::RMULT1Exit(TObject* /*Sender*/) { ShowValueInForce(RMULT1, MultiplierTable, VRMULT1); }

void TForm1::CBASE1Exit(TObject* /*Sender*/) { ShowValueInForce(CBASE1, CapacitorTable, VCOND1); }

// ---- Resistance page: the wanted frequency and C known, R computed.

namespace {

// The page's digit row, first digit first.
vcl::TDigitRowControls<8> ResistanceRow(const TForm1& F) {
  return {{F.FF26, F.FF25, F.FF24, F.FF23, F.FF22, F.FF21, F.FF2A, F.FF2B},
          {F.FR26, F.FR25, F.FR24, F.FR23, F.FR22, F.FR21, F.FR2A, F.FR2B}};
}

}  // namespace

void TForm1::FF26Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR26->SetCaption(IntToStr(FF26->Position()));
  MAJF2();
}

void TForm1::FF25Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR25->SetCaption(IntToStr(FF25->Position()));
  MAJF2();
}

void TForm1::FF24Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR24->SetCaption(IntToStr(FF24->Position()));
  MAJF2();
}

void TForm1::FF23Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR23->SetCaption(IntToStr(FF23->Position()));
  MAJF2();
}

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

// Recomposes the wanted frequency from the digit row, raises it to the 2 Hz floor by its
// units digit (running once more from the top: the outer run then writes R again from
// what the inner one stored), then recomputes R.
void TForm1::MAJF2() {
  const vcl::TDigitRowControls<8> row = ResistanceRow(*this);
  VFREQ2 = FrequencyRow.Sum(row.Positions());
  VFREQ2 = FrequencyRow.Units(VFREQ2);
  if (FrequencyRow.BelowFloor(VFREQ2)) {
    row.ShowFloor(FrequencyRow);
    MAJF2();
  }
  VRES2 = ResistanceFor(VFREQ2, VCOND2);
  RES2->SetCaption(ResistanceText(VRES2));
  if (const char* message = ResistanceRangeMessage(VRES2)) RES2->SetCaption(message);
}

void TForm1::CBASE2Change(TObject* /*Sender*/) {
  TCBASE2 = SelectedText(CBASE2);
  VCOND2 = ValueOf(CapacitorTable, TCBASE2, VCOND2);
  VRES2 = ResistanceFor(VFREQ2, VCOND2);
  RES2->SetCaption(ResistanceText(VRES2));
  if (const char* message = ResistanceRangeMessage(VRES2)) RES2->SetCaption(message);
}

// Also runs when FF26 gains or loses the focus; it looks at CBASE2 only.
void TForm1::CBASE2Exit(TObject* /*Sender*/) { ShowValueInForce(CBASE2, CapacitorTable, VCOND2); }

// ---- Capacitance page: the wanted frequency and R known, C computed.

namespace {

vcl::TDigitRowControls<8> CapacitanceRow(const TForm1& F) {
  return {{F.FF36, F.FF35, F.FF34, F.FF33, F.FF32, F.FF31, F.FF3A, F.FF3B},
          {F.FR36, F.FR35, F.FR34, F.FR33, F.FR32, F.FR31, F.FR3A, F.FR3B}};
}

}  // namespace

void TForm1::FF36Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR36->SetCaption(IntToStr(FF36->Position()));
  MAJF3();
}

void TForm1::FF35Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR35->SetCaption(IntToStr(FF35->Position()));
  MAJF3();
}

void TForm1::FF34Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR34->SetCaption(IntToStr(FF34->Position()));
  MAJF3();
}

void TForm1::FF33Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR33->SetCaption(IntToStr(FF33->Position()));
  MAJF3();
}

void TForm1::FF32Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR32->SetCaption(IntToStr(FF32->Position()));
  MAJF3();
}

void TForm1::FF31Click(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR31->SetCaption(IntToStr(FF31->Position()));
  MAJF3();
}

void TForm1::FF3AClick(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR3A->SetCaption(IntToStr(FF3A->Position()));
  MAJF3();
}

void TForm1::FF3BClick(TObject* /*Sender*/, TUDBtnType /*Button*/) {
  FR3B->SetCaption(IntToStr(FF3B->Position()));
  MAJF3();
}

// As MAJF2, for the capacitance page.
void TForm1::MAJF3() {
  const vcl::TDigitRowControls<8> row = CapacitanceRow(*this);
  VFREQ3 = FrequencyRow.Sum(row.Positions());
  VFREQ3 = FrequencyRow.Units(VFREQ3);
  if (FrequencyRow.BelowFloor(VFREQ3)) {
    row.ShowFloor(FrequencyRow);
    MAJF3();
  }
  VCOND3 = CapacitanceFor(VFREQ3, VRES3);
  VCOND3 = Microfarads(VCOND3);
  COND3->SetCaption(CapacitanceText(VCOND3));
}

void TForm1::RBASE3Change(TObject* /*Sender*/) {
  TRBASE3 = SelectedText(RBASE3);
  VRBASE3 = ValueOf(BaseTable, TRBASE3, VRBASE3);
  VRES3 = Resistance(VRBASE3, VRMULT3);
  RES3->SetCaption(IntToStr(VRES3));
  VCOND3 = CapacitanceFor(VFREQ3, VRES3);
  VCOND3 = Microfarads(VCOND3);
  COND3->SetCaption(CapacitanceText(VCOND3));
}

void TForm1::RMULT3Change(TObject* /*Sender*/) {
  TRMULT3 = SelectedText(RMULT3);
  VRMULT3 = ValueOf(MultiplierTable, TRMULT3, VRMULT3);
  VRES3 = Resistance(VRBASE3, VRMULT3);
  RES3->SetCaption(IntToStr(VRES3));
  VCOND3 = CapacitanceFor(VFREQ3, VRES3);
  VCOND3 = Microfarads(VCOND3);
  COND3->SetCaption(CapacitanceText(VCOND3));
}

void TForm1::RBASE3Exit(TObject* /*Sender*/) { ShowValueInForce(RBASE3, BaseTable, VRBASE3); }

void TForm1::RMULT3Exit(TObject* /*Sender*/) { ShowValueInForce(RMULT3, MultiplierTable, VRMULT3); }
