// The reading half of a program's ShownResults: the positions and texts that the window
// shows, given as NAME=VALUE arguments, and the NAME=TEXT lines printed for what it must
// show. It knows no window and no program.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "vcl/NumberText.h"
#include "vcl/ValueTable.h"

namespace vcl::testing::shown {

inline std::map<std::string, std::string>& Given() {
  static std::map<std::string, std::string> given;
  return given;
}

// Reads the NAME=VALUE arguments, for texts with the decimal comma; false, with a usage
// line, for any other argument.
inline bool ReadArguments(int Argc, char** Argv) {
  SetDecimalSeparator(",");
  for (int i = 1; i < Argc; ++i) {
    const std::string arg = Argv[i];
    const auto equals = arg.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "usage: %s NAME=VALUE...\n", Argv[0]);
      return false;
    }
    Given()[arg.substr(0, equals)] = arg.substr(equals + 1);
  }
  return true;
}

inline void Print(const std::string& Name, const std::string& Text) {
  std::printf("%s=%s\n", Name.c_str(), Text.c_str());
}

inline std::int16_t Position(const std::string& Name) {
  return static_cast<std::int16_t>(std::stoi(Given().at(Name)));
}

// The value of the item that a selector shows: its text is an item's, but for the
// spaces around it, since the selector then selects that item. A text that is no item
// is an error (status 2).
template <class V, std::size_t N>
V ItemValue(const std::array<TValueRow<V>, N>& Table, const std::string& Name) {
  const auto trimmed = [](const std::string& Text) {
    const auto first = Text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : Text.substr(first, Text.find_last_not_of(' ') - first + 1);
  };
  for (const auto& row : Table)
    if (trimmed(row.Text) == trimmed(Given().at(Name))) return row.Value;
  std::fprintf(stderr, "%s shows \"%s\", which is no item\n", Name.c_str(),
               Given().at(Name).c_str());
  std::exit(2);
}

}  // namespace vcl::testing::shown
