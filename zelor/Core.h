// The regulated supply's calculations as pure functions: a selector's text read against
// its value table, R1 from base and multiplier, the output voltage and its range message,
// the digit row, R1 for a wanted voltage, and the texts of the results.
// It holds no state and knows no window: the form's handlers keep the state and call
// these step by step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vcl/DigitRow.h"
#include "vcl/Extended.h"
#include "vcl/Types.h"
#include "vcl/ValueTable.h"

namespace zelor {

using vcl::Single;
using vcl::String;
using vcl::TValueRow;
using vcl::ValueOf;

// E24 bases of R1 in ohms, and the factors that multiply them.
extern const std::array<TValueRow<std::int32_t>, 24> BaseTable;
extern const std::array<TValueRow<std::int32_t>, 3> MultiplierTable;

// ---- Output-voltage page.

// R1 in ohms from its base in ohms and its multiplier (vcl::Resistance).
using vcl::Resistance;
// 1.25 × (R1 / 220 + 1), one operation at a time in extended precision, stored to
// 4 bytes.
Single OutputVoltage(std::int32_t R1);
// "3,13 V".
String OutputVoltageText(Single Vout);
// "Trop forte" from 30 V up, which replaces the number, or nullptr.
const char* OutputVoltageRangeMessage(Single Vout);

// ---- R1 page.

// The digit row of the wanted output voltage, from tens of volts down to hundredths. A
// voltage under 1,26 V is raised to it by setting the units, tenths and hundredths digits
// to 1, 2 and 6 (the tens digit is 0 whenever the floor applies).
inline constexpr vcl::TDigitRow<4, 3> VoltageRow{
    {1000, 100, 10, 1}, 1.26f, {{{1, 1}, {2, 2}, {3, 6}}}};
// 220 / (1.25 / (V - 1.25)), one operation at a time in extended precision, stored to
// 4 bytes.
Single R1For(Single Vout);
// "660,00 ohms".
String R1Text(Single R1);

}  // namespace zelor
