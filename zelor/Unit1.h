// The regulated supply calculator's window: its form class, whose controls the build makes
// from Unit1.form (Unit1Controls.h), with one method per handler, and the calculation
// state of its two pages, which share no variable. The formulas, value tables and digit
// row are the calculation core's (Core.h).
//
// The names are the form's own. A page is an Onglet (tab): F the output voltage, C the R1
// page, and a name's digit is its page (RBASE1 on the first, RES2 on the second). RBASE1
// and RMULT1 are R1's base and multiplier lists; USORTIE (the output voltage), RES and
// RES2 show results. The digit row is its up-downs FF and the labels FR that show their
// digits, the last character the digit's place: 2 the tens, 1 the units, A the tenths, B
// the hundredths. MAJF2 recomputes the R1 page from its row (mise à jour). In the state, a
// V is a value and a T the text read from a list; Label and Bevel are fixed texts and
// frames.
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
  void RBASE1Exit(TObject* Sender);
  void RMULT1Exit(TObject* Sender);

  void FF22Click(TObject* Sender, TUDBtnType Button);
  void FF21Click(TObject* Sender, TUDBtnType Button);
  void FF2AClick(TObject* Sender, TUDBtnType Button);
  void FF2BClick(TObject* Sender, TUDBtnType Button);
  void MAJF2();
};

// The calculation state, in declaration order, each with its value at a program start.
inline std::int32_t VRBASE1 = 0;
inline std::int32_t VRMULT1 = 0;
inline std::int32_t VRES1 = 0;
inline Single VSORTIE = 0;
inline String TRBASE1;
inline String TRMULT1;
inline Single VTENSION2 = 0;
inline Single VRES2 = 0;

// The variables above as a program start has them; the window tests give every fresh
// form this state.
inline const vcl::TUnitState Unit1State = vcl::TUnitState()
                                              .Variable(VRBASE1)
                                              .Variable(VRMULT1)
                                              .Variable(VRES1)
                                              .Variable(VSORTIE)
                                              .Variable(TRBASE1)
                                              .Variable(TRMULT1)
                                              .Variable(VTENSION2)
                                              .Variable(VRES2);
