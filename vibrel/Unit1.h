// The oscillator calculator's window: its form class with one member per control and
// one method per handler, and the calculation state of its three pages, which share no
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
  TImage* Image1 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label13 = nullptr;
  TPageControl* PageControl1 = nullptr;

  // Frequency page.
  TTabSheet* OngletF = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* HZ = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* RES = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* Label3 = nullptr;
  TComboBox* RBASE1 = nullptr;
  TComboBox* RMULT1 = nullptr;
  TComboBox* CBASE1 = nullptr;

  // Resistance page.
  TTabSheet* OngletR = nullptr;
  TBevel* Bevel4 = nullptr;
  TLabel* RES2 = nullptr;
  TLabel* Label12 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label9 = nullptr;
  TBevel* Bevel2 = nullptr;
  TLabel* FR26 = nullptr;
  TLabel* FR25 = nullptr;
  TLabel* FR24 = nullptr;
  TLabel* FR23 = nullptr;
  TLabel* FR22 = nullptr;
  TLabel* FR21 = nullptr;
  TLabel* Label18 = nullptr;
  TLabel* FR2A = nullptr;
  TLabel* FR2B = nullptr;
  TLabel* Label21 = nullptr;
  TUpDown* FF26 = nullptr;
  TUpDown* FF25 = nullptr;
  TUpDown* FF24 = nullptr;
  TUpDown* FF23 = nullptr;
  TUpDown* FF22 = nullptr;
  TUpDown* FF21 = nullptr;
  TUpDown* FF2A = nullptr;
  TUpDown* FF2B = nullptr;
  TLabel* Label22 = nullptr;
  TComboBox* CBASE2 = nullptr;

  // Capacitance page.
  TTabSheet* OngletC = nullptr;
  TBevel* Bevel3 = nullptr;
  TBevel* Bevel8 = nullptr;
  TLabel* Label28 = nullptr;
  TLabel* Label31 = nullptr;
  TLabel* RES3 = nullptr;
  TLabel* Label30 = nullptr;
  TLabel* Label29 = nullptr;
  TLabel* Label26 = nullptr;
  TLabel* Label60 = nullptr;
  TLabel* FR36 = nullptr;
  TLabel* FR35 = nullptr;
  TLabel* FR34 = nullptr;
  TLabel* FR33 = nullptr;
  TLabel* FR32 = nullptr;
  TLabel* FR31 = nullptr;
  TLabel* Label33 = nullptr;
  TLabel* FR3A = nullptr;
  TLabel* FR3B = nullptr;
  TLabel* Label36 = nullptr;
  TUpDown* FF36 = nullptr;
  TUpDown* FF35 = nullptr;
  TUpDown* FF34 = nullptr;
  TUpDown* FF33 = nullptr;
  TUpDown* FF32 = nullptr;
  TUpDown* FF31 = nullptr;
  TUpDown* FF3A = nullptr;
  TUpDown* FF3B = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* COND3 = nullptr;
  TComboBox* RBASE3 = nullptr;
  TComboBox* RMULT3 = nullptr;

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

extern TForm1* Form1;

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
