// The oscillator calculator's window: its form class, whose controls the build makes from
// Unit1.form (Unit1Controls.h), with one method per handler, and the calculation state of
// its three pages, which share no variable. The formulas, value tables and digit row are
// the calculation core's (Core.h).
//
// The names are the form's own. A page is an Onglet (tab): F the frequency, R the
// resistance, C the capacitance page, and a name's digit is its page (RBASE1 on the first,
// CBASE2 on the second). RBASE and RMULT are the resistor's base and multiplier lists,
// CBASE the capacitor's; HZ, RES, RES2, RES3 and COND3 show results. A digit row is its
// up-downs FF and the labels FR that show their digits, the last character the digit's
// place: 6 the hundreds of thousands down to 1 the units, A the tenths, B the hundredths.
// MAJF2 and MAJF3 recompute a page from its row (mise à jour). In the state, a V is a
// value and a T the text read from a list; Label and Bevel are fixed texts and frames.
#pragma once

#include <cstdint>

#include "Core.h"
#include "Unit1Controls.h"
#include "vcl/UnitState.h"
#include "vcl/Vcl.h"

using vcl::Single;
using vcl::String;
using vcl::TObject;
using vcl::TUDBtnType;

class TForm1 : public vcl::TForm, public TForm1Controls {
 public:
  void FormCreate(TObject* Sender);
  void RBASE1Change(TObject* Sender);
  void RMULT1Change(TObject* Sender);
  void CBASE1Change(TObject* Sender);
  void RBASE1Exit(TObject* Sender);
  void RMULT1Exit(TObject* Sender);
  void CBASE1Exit(TObject* Sender);

  void FF26Click(TObject* Sender, TUDBtnType Button);
  void FF25Click(TObject* Sender, TUDBtnType Button);
  void FF24Click(TObject* Sender, TUDBtnType Button);
  void FF23Click(TObject* Sender, TUDBtnType Button);
  void FF22Click(TObject* Sender, TUDBtnType Button);
  void FF21Click(TObject* Sender, TUDBtnType Button);
  void FF2AClick(TObject* Sender, TUDBtnType Button);
  void FF2BClick(TObject* Sender, TUDBtnType Button);
  void MAJF2();
  void CBASE2Change(TObject* Sender);
  void CBASE2Exit(TObject* Sender);

  void FF36Click(TObject* Sender, TUDBtnType Button);
  void FF35Click(TObject* Sender, TUDBtnType Button);
  void FF34Click(TObject* Sender, TUDBtnType Button);
  void FF33Click(TObject* Sender, TUDBtnType Button);
  void FF32Click(TObject* Sender, TUDBtnType Button);
  void FF31Click(TObject* Sender, TUDBtnType Button);
  void FF3AClick(TObject* Sender, TUDBtnType Button);
  void FF3BClick(TObject* Sender, TUDBtnType Button);
  void MAJF3();
  void RBASE3Change(TObject* Sender);
  void RMULT3Change(TObject* Sender);
  void RBASE3Exit(TObject* Sender);
  void RMULT3Exit(TObject* Sender);
};

// The calculation state, in declaration order, each with its value at a program start.
inline String TRBASE1;
inline String TRMULT1;
inline std::int32_t VRBASE1 = 0;
inline std::int32_t VRMULT1 = 0;
inline std::int32_t VRES1 = 0;
inline String TCBASE1;
inline Single VCOND1 = 0;
inline String TCBASE2;
inline Single VCOND2 = 0;
inline Single VFREQ1 = 0;
inline Single VFREQ2 = 0;
inline Single VFREQ3 = 0;
inline Single VRES2 = 0;
inline String TRBASE3;
inline String TRMULT3;
inline std::int32_t VRBASE3 = 0;
inline std::int32_t VRMULT3 = 0;
inline std::int32_t VRES3 = 0;
inline Single VCOND3 = 0;

// The variables above as a program start has them; the window tests give every fresh
// form this state.
inline const vcl::TUnitState Unit1State = vcl::TUnitState()
                                              .Variable(TRBASE1)
                                              .Variable(TRMULT1)
                                              .Variable(VRBASE1)
                                              .Variable(VRMULT1)
                                              .Variable(VRES1)
                                              .Variable(TCBASE1)
                                              .Variable(VCOND1)
                                              .Variable(TCBASE2)
                                              .Variable(VCOND2)
                                              .Variable(VFREQ1)
                                              .Variable(VFREQ2)
                                              .Variable(VFREQ3)
                                              .Variable(VRES2)
                                              .Variable(TRBASE3)
                                              .Variable(TRMULT3)
                                              .Variable(VRBASE3)
                                              .Variable(VRMULT3)
                                              .Variable(VRES3)
                                              .Variable(VCOND3);
