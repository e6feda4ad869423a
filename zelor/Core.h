// The regulated supply's calculations as pure functions: a selector's text read against
// its value table, R1 from base and multiplier, the output voltage and its range message,
// the digit row's sum and floor, R1 for a wanted voltage, and the texts of the results.
// It holds no state and knows no window: the form's handlers keep the state and call
// these step by step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// R1 in ohms, base × multiplier, a 32-bit product.
std::int32_t Resistance(std::int32_t Base, std::int32_t Multiplier);
// 1.25 × (R1 / 220 + 1), one operation at a time in extended precision, stored to
// 4 bytes.
Single OutputVoltage(std::int32_t R1);
// "3,13 V".
String OutputVoltageText(Single Vout);
// "Trop forte" from 30 V up, which replaces the number, or nullptr.
const char* OutputVoltageRangeMessage(Single Vout);

// ---- R1 page.

// The first term of the digit row, position × weight as an integer, stored to 4 bytes.
Single FirstDigit(std::int16_t Position, std::int32_t Weight);
// Each further term added to the partial sum, stored to 4 bytes (exact: every sum is a
// whole number below 3000).
Single AddDigit(std::int16_t Position, std::int32_t Weight, Single Sum);
// The floor: a sum below FloorHundredths becomes it, the digit row then showing 01,26 V.
bool BelowFloor(Single Hundredths);
inline constexpr Single FloorHundredths = 126;
inline constexpr std::int16_t FloorUnits = 1;
inline constexpr std::int16_t FloorTenths = 2;
inline constexpr std::int16_t FloorHundredthsDigit = 6;
// The sum of hundredths of a volt as volts, rounded to 4 bytes.
Single HundredthsToVolts(Single Hundredths);
// 220 / (1.25 / (V - 1.25)), one operation at a time in extended precision, stored to
// 4 bytes.
Single R1For(Single Vout);
// "660,00 ohms".
String R1Text(Single R1);

}  // namespace zelor
