// A value table: rows of a selector's item text and the number it stands for, and the
// reading of a text against them. It knows no selector and holds no state; each program
// keeps its own tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vcl/Types.h"

namespace vcl {

// A row of a value table: a selector's item text and the value it stands for.
template <class V>
struct TValueRow {
  const char* Text;
  V Value;
};

// Reading a selector, its last step: Text compared exactly with every row in turn, each
// match taking the row's value; Value is returned unchanged when no row matches.
template <class V, std::size_t N>
V ValueOf(const std::array<TValueRow<V>, N>& Table, const String& Text, V Value) {
  for (const auto& row : Table) {
    if (Text == row.Text) Value = row.Value;
  }
  return Value;
}

// A resistor read from two selectors, a base of the E24 series and a multiplier, each
// through its table: their product as a 32-bit integer.
inline std::int32_t Resistance(std::int32_t Base, std::int32_t Multiplier) {
  return Base * Multiplier;
}

}  // namespace vcl
