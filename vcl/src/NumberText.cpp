#include "vcl/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <ios>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace vcl {

namespace {

// The digits come from the exact binary value, correctly rounded. The portable Extended
// converts itself (Boost.Multiprecision's conversion is exact, ties to even); the native
// one is long double, the x87 format itself, which std::to_chars converts exactly. A C
// library's long double formatting is not exact everywhere (Emscripten's goes through
// double), so the portable Extended never takes that path.
#if !VCL_PORTABLE_EXTENDED
static_assert(std::numeric_limits<long double>::digits >= 64 &&
                  std::numeric_limits<long double>::max_exponent >= 16384 &&
                  std::numeric_limits<long double>::min_exponent <= -16381,
              "FormatFloat needs a long double that holds every Extended value");
#endif

// FormatFloat first reduces the value to this many significant decimal digits; the
// calculators' texts depend on that intermediate step, not on the exact binary value.
constexpr int kSignificantDigits = 18;

// The number of decimals that a pattern asks for, or -1 if the pattern is not one of
// the supported forms "0" and "0." followed by one or more "0".
int DecimalsOf(std::string_view Format) {
  if (Format == "0") return 0;
  if (Format.size() < 3 || Format.substr(0, 2) != "0.") return -1;
  const std::string_view decimals = Format.substr(2);
  if (decimals.find_first_not_of('0') != std::string_view::npos) return -1;
  return static_cast<int>(decimals.size());
}

// The value split into sign, exactly kSignificantDigits decimal digits (rounded to
// nearest) and the decimal exponent of the first digit.
struct DecimalExpansion {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};

DecimalExpansion Expand(const Extended& Value) {
  // Scientific notation with 17 digits after the point yields 18 significant digits,
  // rounded to nearest from the exact binary value, in the form
  // "[-]d.ddddddddddddddddde[+-]x..."; the exponent of an Extended has at most four
  // digits.
#if VCL_PORTABLE_EXTENDED
  const std::string text = Value.str(kSignificantDigits - 1, std::ios_base::scientific);
  const char* const begin = text.data();
  const char* const end = begin + text.size();
#else
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value,
                                          std::chars_format::scientific, kSignificantDigits - 1);
  if (error != std::errc{}) throw std::logic_error("FormatFloat: the decimal expansion failed");
  const char* const begin = buffer.data();
#endif

  DecimalExpansion expansion;
  const char* p = begin;
  if (*p == '-') {
    expansion.Negative = true;
    ++p;
  }
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') expansion.Digits.push_back(*p);
  }
  if (p == end) throw std::logic_error("FormatFloat: the decimal expansion has no exponent");
  ++p;
  if (*p == '+') ++p;  // from_chars accepts a leading '-' but not '+'.
  std::from_chars(p, end, expansion.Exponent);
  return expansion;
}

// The text for values that have no decimal expansion. The calculators never produce
// them, but a stray one must still yield readable text rather than undefined behaviour.
String NonFiniteText(long double Value) {
  if (std::isnan(Value)) return "NAN";
  return std::signbit(Value) ? "-INF" : "INF";
}

}  // namespace

String IntToStr(std::int32_t Value) {
  // Ten digits and a sign cover every 32-bit integer, INT32_MIN included.
  std::array<char, 16> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value);
  (void)error;  // The buffer is large enough for every value.
  return String(buffer.data(), end);
}

String FormatFloat(std::string_view Format, Extended Value) {
  const auto wide = static_cast<long double>(Value);
  const int decimals = DecimalsOf(Format);
  if (decimals < 0) {
    throw std::invalid_argument("FormatFloat: unsupported pattern \"" + std::string(Format) +
                                "\" (expected \"0\" or \"0.\" followed by zeros)");
  }
  if (!std::isfinite(wide)) return NonFiniteText(wide);

  const DecimalExpansion expansion = Expand(Value);
  const std::string& digits = expansion.Digits;
  const int significant = static_cast<int>(digits.size());

  // The digit at index i stands for 10^(Exponent - i), so the digits down to 10^-decimals
  // are the first `kept` ones. The text is built as the integer Value * 10^decimals and
  // the separator is inserted afterwards.
  const int kept = expansion.Exponent + decimals + 1;
  std::string scaled;
  if (kept >= significant) {
    // Every expanded digit fits; the places beyond the expansion are zeros.
    scaled = digits;
    scaled.append(static_cast<std::size_t>(kept - significant), '0');
  } else if (kept < 0) {
    // Even the first digit lies more than one place below the last decimal, so the value
    // is less than half a unit of it.
    scaled = "0";
  } else {
    scaled = digits.substr(0, static_cast<std::size_t>(kept));
    // The first dropped digit alone decides: 5 or more is at least a half, and halves
    // round away from zero, which on the magnitude means up.
    if (digits[static_cast<std::size_t>(kept)] >= '5') {
      std::size_t i = scaled.size();
      while (i > 0 && scaled[i - 1] == '9') {
        scaled[i - 1] = '0';
        --i;
      }
      if (i == 0) {
        scaled.insert(scaled.begin(), '1');
      } else {
        ++scaled[i - 1];
      }
    }
  }

  const std::size_t firstNonZero = scaled.find_first_not_of('0');
  const bool isZero = firstNonZero == std::string::npos;
  scaled.erase(0, isZero ? scaled.size() : firstNonZero);

  // At least one integer digit: pad on the left until there is one before the decimals.
  const auto width = static_cast<std::size_t>(decimals) + 1;
  if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');

  String text;
  if (expansion.Negative && !isZero) text.push_back('-');
  const std::size_t integerDigits = scaled.size() - static_cast<std::size_t>(decimals);
  text.append(scaled, 0, integerDigits);
  if (decimals > 0) {
    text.append(DecimalSeparator());
    text.append(scaled, integerDigits);
  }
  return text;
}

namespace {

String& DecimalSeparatorStorage() {
  static String separator = ",";
  return separator;
}

}  // namespace

const String& DecimalSeparator() { return DecimalSeparatorStorage(); }

void SetDecimalSeparator(String Separator) { DecimalSeparatorStorage() = std::move(Separator); }

}  // namespace vcl
