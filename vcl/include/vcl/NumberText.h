// Number texts: IntToStr and FormatFloat, and the decimal separator that FormatFloat
// writes. They neither parse numbers nor group digits.
#pragma once

#include <cstdint>
#include <string_view>

#include "vcl/Extended.h"
#include "vcl/Types.h"

namespace vcl {

// The plain decimal text of an integer: a minus sign only for negatives, no grouping.
String IntToStr(std::int32_t Value);

// Formats Value with a pattern of the form "0" or "0." followed by one or more "0":
// at least one integer digit and exactly that many decimals, no grouping. The value is
// first expanded to 18 significant digits (rounded to nearest), then rounded to the
// pattern's decimals with halves away from zero; a value that rounds to zero carries no
// sign. Any other pattern throws std::invalid_argument.
String FormatFloat(std::string_view Format, Extended Value);

// The separator that FormatFloat writes (UTF-8, usually "," or "."). The application
// reads it from the user's locale at start and again when the locale changes; tests set
// it directly.
const String& DecimalSeparator();
void SetDecimalSeparator(String Separator);

}  // namespace vcl
