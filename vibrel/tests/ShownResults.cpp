// What the oscillator's window must show for the inputs it shows: given the position of
// every up-down and the text of every selector, as NAME=VALUE arguments, it prints a
// NAME=TEXT line for every label that the handlers write (the digits of both rows and
// the five results), computed by the core as the handlers compute them. The end-to-end
// fuzz of the accessibility interfaces compares the window with it after any sequence
// of calls. It knows no window; a selector text that is no item is an error (status 2).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Core.h"
#include "vcl/NumberText.h"

using namespace vibrel;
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

// A digit row (FF26 ... FF2B for the prefix "2"), as MAJF2 and MAJF3 sum it: its
// positions have been raised to the floor already, so the sum is above it.
Single RowFrequency(const std::string& Row) {
  const char* digits[] = {"6", "5", "4", "3", "2", "1", "A", "B"};
  std::int32_t weight = 10000000;
  Single sum = 0;
  for (const char* d : digits) {
    const std::string updown = "FF" + Row + d;
    Print("FR" + Row + d, IntToStr(Position(updown)));
    sum = weight == 10000000 ? FirstDigit(Position(updown), weight)
                             : AddDigit(Position(updown), weight, sum);
    weight /= 10;
  }
  return HundredthsToHertz(sum);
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
