// The regulated supply calculator's window: its form class with one member per control
// and one method per handler, and the calculation state of its two pages, which share no
// variable. The formulas and value tables are the calculation core's (Core.h).
#pragma once

#include <cstdint>

#include "Core.h"
#include "vcl/UnitState.h"
#include "vcl/Vcl.h"

using vcl::Single;
using vcl::String;
using vcl::TBevel;
using vcl::TComboBox;
using vcl::TImage;
using vcl::TLabel;
using vcl::TObject;
using vcl::TPageControl;
using vcl::TTabSheet;
using vcl::TUDBtnType;
using vcl::TUpDown;

class TForm1 : public vcl::TForm {
 public:
  static const vcl::TFormTable<TForm1>& FormTable();

  TBevel* Bevel7 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label11 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label3 = nullptr;
  TPageControl* PageControl1 = nullptr;

  // Output-voltage page.
  TTabSheet* OngletF = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* USORTIE = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* RES = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TComboBox* RBASE1 = nullptr;
  TComboBox* RMULT1 = nullptr;

  // R1 page.
  TTabSheet* OngletC = nullptr;
  TBevel* Bevel3 = nullptr;
  TBevel* Bevel8 = nullptr;
  TLabel* Label26 = nullptr;
  TLabel* FR22 = nullptr;
  TLabel* FR21 = nullptr;
  TLabel* Label33 = nullptr;
  TLabel* FR2A = nullptr;
  TLabel* FR2B = nullptr;
  TLabel* Label36 = nullptr;
  TUpDown* FF21 = nullptr;
  TUpDown* FF22 = nullptr;
  TUpDown* FF2A = nullptr;
  TUpDown* FF2B = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* RES2 = nullptr;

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

extern TForm1* Form1;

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
