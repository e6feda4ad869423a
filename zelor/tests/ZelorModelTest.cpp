// The regulator window under long random sequences of real input (clicks on tabs,
// arrows, fields and list items, the wheel, every key of the keyboard paragraph, typed
// and pasted texts), compared after every action with a model that computes what each
// page must show from the calculation core, by the handlers' rules written afresh here.
#include <gtest/gtest.h>

#include "../Unit1.h"
#include "support/WindowModel.h"

using namespace vcl::testing;
using namespace vcl::testing::model;

namespace {

// The digit row from the tens of volts down, with each digit's weight in hundredths.
const std::vector<std::pair<String, int>> kRow = {
    {"FF22", 1000}, {"FF21", 100}, {"FF2A", 10}, {"FF2B", 1}};

String DigitLabel(const String& Arrows) { return "FR" + Arrows.substr(2); }

// The model's own calculation state, with a fresh program's start values.
struct Regulator {
  std::int32_t base = 10, mult = 1, r1 = 10;
};

WindowRules Rules(Regulator& M) {
  using namespace zelor;
  WindowRules r;
  r.pages = {{"OngletF", {"RMULT1", "RBASE1"}}, {"OngletC", {"FF21", "FF22", "FF2A", "FF2B"}}};
  r.labels = {"RES", "USORTIE", "RES2"};
  for (const auto& [arrows, weight] : kRow) r.labels.push_back(DigitLabel(arrows));

  r.changed = [&M](State& S, const String& Box) {
    const Field& f = S.fields[Box];
    if (f.index >= 0) {
      const std::size_t i = static_cast<std::size_t>(f.index);
      (Box == "RBASE1" ? M.base : M.mult) =
          Box == "RBASE1" ? BaseTable.at(i).Value : MultiplierTable.at(i).Value;
    }
    M.r1 = M.base * M.mult;
    S.labels["RES"] = std::to_string(M.r1);
    const Single volts = OutputVoltage(M.r1);
    const char* message = OutputVoltageRangeMessage(volts);
    S.labels["USORTIE"] = message ? message : OutputVoltageText(volts);
  };
  // The wanted voltage in hundredths, exact in 4 bytes; below 1,26 V the three lower
  // digits are set to 1, 2 and 6.
  r.clicked = [](State& S, const String& Arrows) {
    S.labels[DigitLabel(Arrows)] = std::to_string(S.positions[Arrows]);
    int hundredths = 0;
    for (const auto& [arrows, weight] : kRow) hundredths += S.positions[arrows] * weight;
    if (hundredths < 126) {
      for (const auto& [arrows, digit] :
           std::vector<std::pair<String, int>>{{"FF21", 1}, {"FF2A", 2}, {"FF2B", 6}}) {
        S.positions[arrows] = digit;
        S.labels[DigitLabel(arrows)] = std::to_string(digit);
      }
      hundredths = 126;
    }
    S.labels["RES2"] = R1Text(R1For(static_cast<Single>(hundredths) / 100.0f));
  };
  r.exited = [&M](State& S, const String& Control) {
    if (Control == "RBASE1") ShowInForce(S, Control, BaseTable, M.base);
    if (Control == "RMULT1") ShowInForce(S, Control, MultiplierTable, M.mult);
  };
  r.entered = [](State&, const String&) {};
  return r;
}

class ZelorModel : public WindowModelTest<TForm1, Form1, Unit1State, Regulator> {};

TEST_P(ZelorModel, ShowsWhatTheModelComputesAfterEveryAction) { Run(Rules); }

INSTANTIATE_TEST_SUITE_P(Seeds, ZelorModel, ::testing::ValuesIn(Seeds({1, 2, 3, 4})));

}  // namespace
