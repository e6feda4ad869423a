// What the oscillator's window must show for the inputs it shows: given the position of
// every up-down and the text of every selector, as NAME=VALUE arguments, it prints a
// NAME=TEXT line for every label that the handlers write (the digits of both rows and
// the five results), computed by the core as the handlers compute them. The end-to-end
// fuzz of the accessibility interfaces compares the window with it after any sequence
// of calls. It knows no window; a selector text that is no item is an error (status 2).
#include "support/ShownResults.h"

#include <string>

#include "Core.h"
#include "vcl/NumberText.h"

using namespace vibrel;
using vcl::IntToStr;
using namespace vcl::testing::shown;

namespace {

// A digit row (FF26 ... FF2B for the prefix "2"), as MAJF2 and MAJF3 read it (its
// positions raised to the floor already).
Single RowFrequency(const std::string& Row) {
  const char* const digits[] = {"6", "5", "4", "3", "2", "1", "A", "B"};
  decltype(FrequencyRow)::Digits positions{};
  for (std::size_t i = 0; i < positions.size(); ++i)
    positions[i] = Position("FF" + Row + digits[i]);
  const Single hertz = FrequencyRow.Read(positions);
  for (std::size_t i = 0; i < positions.size(); ++i)
    Print("FR" + Row + digits[i], IntToStr(positions[i]));
  return hertz;
}

}  // namespace

int main(int Argc, char** Argv) {
  if (!ReadArguments(Argc, Argv)) return 2;
  // The frequency page.
  const std::int32_t r1 =
      Resistance(ItemValue(BaseTable, "RBASE1"), ItemValue(MultiplierTable, "RMULT1"));
  Print("RES", IntToStr(r1));
  Print("HZ", FrequencyText(Frequency(r1, ItemValue(CapacitorTable, "CBASE1"))));
  // The resistance page.
  const Single r2 = ResistanceFor(RowFrequency("2"), ItemValue(CapacitorTable, "CBASE2"));
  const char* message = ResistanceRangeMessage(r2);
  Print("RES2", message != nullptr ? message : ResistanceText(r2));
  // The capacitance page.
  const Single f3 = RowFrequency("3");
  const std::int32_t r3 =
      Resistance(ItemValue(BaseTable, "RBASE3"), ItemValue(MultiplierTable, "RMULT3"));
  Print("RES3", IntToStr(r3));
  Print("COND3", CapacitanceText(Microfarads(CapacitanceFor(f3, r3))));
  return 0;
}
