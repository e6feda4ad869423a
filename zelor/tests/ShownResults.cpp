// What the regulator's window must show for the inputs it shows: given the position of
// every up-down and the text of every selector, as NAME=VALUE arguments, it prints a
// NAME=TEXT line for every label that the handlers write (the digits of the row and the
// three results), computed by the core as the handlers compute them. The end-to-end fuzz
// of the accessibility interfaces compares the window with it after any sequence of
// calls. It knows no window; a selector text that is no item is an error (status 2).
#include "support/ShownResults.h"

#include <string>

#include "Core.h"
#include "vcl/NumberText.h"

using namespace zelor;
using vcl::IntToStr;
using namespace vcl::testing::shown;

int main(int Argc, char** Argv) {
  if (!ReadArguments(Argc, Argv)) return 2;
  // The output-voltage page.
  const std::int32_t r1 =
      Resistance(ItemValue(BaseTable, "RBASE1"), ItemValue(MultiplierTable, "RMULT1"));
  Print("RES", IntToStr(r1));
  const Single vout = OutputVoltage(r1);
  const char* message = OutputVoltageRangeMessage(vout);
  Print("USORTIE", message != nullptr ? message : OutputVoltageText(vout));
  // The R1 page: the row as MAJF2 reads it (its positions raised to the floor already).
  const char* const updowns[] = {"FF22", "FF21", "FF2A", "FF2B"};
  decltype(VoltageRow)::Digits digits{};
  for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = Position(updowns[i]);
  const Single volts = VoltageRow.Read(digits);
  for (std::size_t i = 0; i < digits.size(); ++i)
    Print(std::string("FR") + (updowns[i] + 2), IntToStr(digits[i]));
  Print("RES2", R1Text(R1For(volts)));
  return 0;
}
