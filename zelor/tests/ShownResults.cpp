// What the regulator's window must show for the inputs it shows: given the position of
// every up-down and the text of every selector, as NAME=VALUE arguments, it prints a
// NAME=TEXT line for every label that the handlers write (the digits of the row and the
// three results), computed by the core as the handlers compute them. The end-to-end fuzz
// of the accessibility interfaces compares the window with it after any sequence of
// calls. It knows no window; a selector text that is no item is an error (status 2).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Core.h"
#include "vcl/NumberText.h"

using namespace zelor;
using vcl::IntToStr;

namespace {

std::map<std::string, std::string> given;

void Print(const std::string& Name, const std::string& Text) {
  std::printf("%s=%s\n", Name.c_str(), Text.c_str());
}

std::int16_t Position(const std::string& Name) {
  return static_cast<std::int16_t>(std::stoi(given.at(Name)));
}

// The value of the item that a selector shows: its text is an item's, but for the
// spaces around it, since the selector then selects that item.
template <class V, std::size_t N>
V ItemValue(const std::array<TValueRow<V>, N>& Table, const std::string& Name) {
  const auto trimmed = [](const std::string& Text) {
    const auto first = Text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : Text.substr(first, Text.find_last_not_of(' ') - first + 1);
  };
  for (const auto& row : Table)
    if (trimmed(row.Text) == trimmed(given.at(Name))) return row.Value;
  std::fprintf(stderr, "%s shows \"%s\", which is no item\n", Name.c_str(), given.at(Name).c_str());
  std::exit(2);
}

}  // namespace

int main(int Argc, char** Argv) {
  vcl::SetDecimalSeparator(",");
  for (int i = 1; i < Argc; ++i) {
    const std::string arg = Argv[i];
    const auto equals = arg.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "usage: %s NAME=VALUE...\n", Argv[0]);
      return 2;
    }
    given[arg.substr(0, equals)] = arg.substr(equals + 1);
  }
  // The output-voltage page.
  const std::int32_t r1 =
      Resistance(ItemValue(BaseTable, "RBASE1"), ItemValue(MultiplierTable, "RMULT1"));
  Print("RES", IntToStr(r1));
  const Single vout = OutputVoltage(r1);
  const char* message = OutputVoltageRangeMessage(vout);
  Print("USORTIE", message != nullptr ? message : OutputVoltageText(vout));
  // The R1 page: the row as MAJF2 sums it, its positions raised to the floor already.
  Single sum = FirstDigit(Position("FF22"), 1000);
  sum = AddDigit(Position("FF21"), 100, sum);
  sum = AddDigit(Position("FF2A"), 10, sum);
  sum = AddDigit(Position("FF2B"), 1, sum);
  for (const char* digit : {"FF22", "FF21", "FF2A", "FF2B"})
    Print(std::string("FR") + (digit + 2), IntToStr(Position(digit)));
  Print("RES2", R1Text(R1For(HundredthsToVolts(sum))));
  return 0;
}
