// The oscillator window under long random sequences of real input (clicks on tabs,
// arrows, fields and list items, the wheel, every key of the keyboard paragraph, typed
// and pasted texts), compared after every action with a model that computes what each
// page must show from the calculation core, by the handlers' rules written afresh here.
#include <gtest/gtest.h>

#include "../Unit1.h"
#include "support/WindowModel.h"

using namespace vcl::testing;
using namespace vcl::testing::model;

namespace {

constexpr std::int32_t kWeights[8] = {10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};
const std::vector<String> kRowR = {"FF26", "FF25", "FF24", "FF23", "FF22", "FF21", "FF2A", "FF2B"};
const std::vector<String> kRowC = {"FF36", "FF35", "FF34", "FF33", "FF32", "FF31", "FF3A", "FF3B"};

// The digit label under up-down FFxy is FRxy.
String DigitLabel(const String& Arrows) { return "FR" + Arrows.substr(2); }

// The model's own calculation state, with a fresh program's start values.
struct Oscillator {
  std::int32_t base1 = 10, mult1 = 100, r1 = 1000;
  Single c1 = vibrel::CapacitorTable[12].Value;
  Single c2 = vibrel::CapacitorTable[12].Value;
  Single f2 = 1000, f3 = 1000;
  std::int32_t base3 = 10, mult3 = 100, r3 = 1000;
};

template <class V, std::size_t N>
void Read(const std::array<vcl::TValueRow<V>, N>& Table, const Field& F, V& Value) {
  if (F.index < 0 || F.index >= static_cast<int>(N)) return;
  Value = Table[static_cast<std::size_t>(F.index)].Value;
}

// The row's sum in hundredths, each term added exactly and stored to 4 bytes, as hertz;
// below 2 Hz the units digit is set to 2 and the row read again.
Single RowFrequency(State& S, const std::vector<String>& Row) {
  for (;;) {
    Single sum = 0;
    for (std::size_t i = 0; i < Row.size(); ++i) {
      const std::int32_t term = S.positions[Row[i]] * kWeights[i];
      sum = static_cast<Single>(static_cast<double>(term) + static_cast<double>(sum));
    }
    const Single hertz = sum / 100.0f;
    if (hertz >= 2) return hertz;
    S.positions[Row[5]] = 2;
    S.labels[DigitLabel(Row[5])] = "2";
  }
}

WindowRules Rules(Oscillator& M) {
  using namespace vibrel;
  WindowRules r;
  r.pages = {
      {"OngletF", {"RMULT1", "RBASE1", "CBASE1"}},
      {"OngletR", {"CBASE2", "FF26", "FF25", "FF24", "FF23", "FF22", "FF21", "FF2A", "FF2B"}},
      {"OngletC",
       {"RBASE3", "RMULT3", "FF36", "FF35", "FF34", "FF33", "FF31", "FF32", "FF3A", "FF3B"}}};
  r.labels = {"RES", "HZ", "RES2", "RES3", "COND3"};
  for (const auto* row : {&kRowR, &kRowC})
    for (const String& a : *row) r.labels.push_back(DigitLabel(a));

  const auto frequency = [&M](State& S) { S.labels["HZ"] = FrequencyText(Frequency(M.r1, M.c1)); };
  const auto resistance = [&M](State& S) {
    const Single ohms = ResistanceFor(M.f2, M.c2);
    const char* message = ResistanceRangeMessage(ohms);
    S.labels["RES2"] = message ? message : ResistanceText(ohms);
  };
  const auto capacitance = [&M](State& S) {
    S.labels["COND3"] = CapacitanceText(Microfarads(CapacitanceFor(M.f3, M.r3)));
  };
  r.changed = [&M, frequency, resistance, capacitance](State& S, const String& Box) {
    const Field& f = S.fields[Box];
    if (Box == "RBASE1" || Box == "RMULT1") {
      Read(BaseTable, Box == "RBASE1" ? f : Field{}, M.base1);
      Read(MultiplierTable, Box == "RMULT1" ? f : Field{}, M.mult1);
      M.r1 = M.base1 * M.mult1;
      S.labels["RES"] = std::to_string(M.r1);
      frequency(S);
    } else if (Box == "CBASE1") {
      Read(CapacitorTable, f, M.c1);
      frequency(S);
    } else if (Box == "CBASE2") {
      Read(CapacitorTable, f, M.c2);
      resistance(S);
    } else {
      Read(BaseTable, Box == "RBASE3" ? f : Field{}, M.base3);
      Read(MultiplierTable, Box == "RMULT3" ? f : Field{}, M.mult3);
      M.r3 = M.base3 * M.mult3;
      S.labels["RES3"] = std::to_string(M.r3);
      capacitance(S);
    }
  };
  r.clicked = [&M, resistance, capacitance](State& S, const String& Arrows) {
    S.labels[DigitLabel(Arrows)] = std::to_string(S.positions[Arrows]);
    if (Arrows[2] == '2') {
      M.f2 = RowFrequency(S, kRowR);
      resistance(S);
    } else {
      M.f3 = RowFrequency(S, kRowC);
      capacitance(S);
    }
  };
  // FF26's focus, either way, does for CBASE2 what leaving CBASE2 does.
  r.exited = [&M](State& S, const String& Control) {
    if (Control == "RBASE1") ShowInForce(S, Control, BaseTable, M.base1);
    if (Control == "RMULT1") ShowInForce(S, Control, MultiplierTable, M.mult1);
    if (Control == "CBASE1") ShowInForce(S, Control, CapacitorTable, M.c1);
    if (Control == "CBASE2" || Control == "FF26") ShowInForce(S, "CBASE2", CapacitorTable, M.c2);
    if (Control == "RBASE3") ShowInForce(S, Control, BaseTable, M.base3);
    if (Control == "RMULT3") ShowInForce(S, Control, MultiplierTable, M.mult3);
  };
  r.entered = [&M](State& S, const String& Control) {
    if (Control == "FF26") ShowInForce(S, "CBASE2", CapacitorTable, M.c2);
  };
  return r;
}

class VibrelModel : public WindowModelTest<TForm1, Form1, Unit1State, Oscillator> {};

TEST_P(VibrelModel, ShowsWhatTheModelComputesAfterEveryAction) { Run(Rules); }

INSTANTIATE_TEST_SUITE_P(Seeds, VibrelModel, ::testing::ValuesIn(Seeds({1, 2, 3, 4})));

}  // namespace
