// The oscillator's calculations as pure functions: a selector's text read against its
// value table, R from base and multiplier, the three formulas, the digit rows, and the
// texts of the results. It holds no state and knows no window: the form's
// handlers keep the state and call these step by step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vcl/DigitRow.h"
#include "vcl/Extended.h"
#include "vcl/Types.h"
#include "vcl/ValueTable.h"

namespace vibrel {

using vcl::Single;
using vcl::String;
using vcl::TValueRow;
using vcl::ValueOf;

// E24 bases in tenths, multipliers of a base in tenths, capacitors in farads.
extern const std::array<TValueRow<std::int32_t>, 24> BaseTable;
extern const std::array<TValueRow<std::int32_t>, 3> MultiplierTable;
extern const std::array<TValueRow<Single>, 25> CapacitorTable;

// R in ohms from a base in tenths and its multiplier, a tenth of the factor it shows
// (vcl::Resistance).
using vcl::Resistance;

// ---- Frequency page.

// The frequency update, steps 1 to 3: 1 / ((R × 0.8) × C) in extended precision, stored
// to 4 bytes.
Single Frequency(std::int32_t R, Single C);
// Step 4: "2659,57 Hz".
String FrequencyText(Single F);

// ---- The digit rows of the resistance and capacitance pages: the wanted frequency, from
// hundreds of thousands of hertz down to hundredths. A frequency that is not at least
// 2 Hz is raised by setting the units digit (the sixth) to 2.
inline constexpr vcl::TDigitRow<8, 1> FrequencyRow{
    {10000000, 1000000, 100000, 10000, 1000, 100, 10, 1}, 2, {{{5, 2}}}};

// ---- Resistance page.

// The resistance update, step 5: (1 / F) / (0.8 × C), stored to 4 bytes.
Single ResistanceFor(Single F, Single C);
// Step 6: "12500,0 Ohms".
String ResistanceText(Single R);
// Steps 7 and 8: the message that replaces the number below 1000 Ω ("Trop faible !") or
// above 10000000 Ω ("Trop forte !"), or nullptr when R is shown as a number.
const char* ResistanceRangeMessage(Single R);

// ---- Capacitance page.

// The capacitance update, step 5: (1 / F) / (R × 0.8) in farads, stored to 4 bytes.
Single CapacitanceFor(Single F, std::int32_t R);
// Step 6: farads as microfarads, stored to 4 bytes again.
Single Microfarads(Single Farads);
// Step 7: "1,25000 µF".
String CapacitanceText(Single Microfarads);

}  // namespace vibrel
