#include "Core.h"

#include "vcl/NumberText.h"

namespace zelor {

using vcl::Extended;
using vcl::FormatFloat;
using vcl::X;

// Every item of a selector has its row here, in list order, and every row its item: the
// texts are compared character for character with the item read.
const std::array<TValueRow<std::int32_t>, 24> BaseTable{{
    {" 10", 10}, {" 11", 11}, {" 12", 12}, {" 13", 13}, {" 15", 15}, {" 16", 16},
    {" 18", 18}, {" 20", 20}, {" 22", 22}, {" 24", 24}, {" 27", 27}, {" 30", 30},
    {" 33", 33}, {" 36", 36}, {" 39", 39}, {" 43", 43}, {" 47", 47}, {" 51", 51},
    {" 56", 56}, {" 62", 62}, {" 68", 68}, {" 75", 75}, {" 82", 82}, {" 91", 91},
}};

const std::array<TValueRow<std::int32_t>, 3> MultiplierTable{{
    {" x 1", 1},
    {" x 10", 10},
    {" x 100", 100},
}};

namespace {

// The constants of the formulas, as 4-byte values, all exact in that width.
constexpr Single KFixedOhms = 220;
constexpr Single KOne = 1;
constexpr Single KReference = 1.25f;
constexpr Single KTooHighVolts = 30;

}  // namespace

Single OutputVoltage(std::int32_t R1) {
  Extended x = X(R1);
  x = x / X(KFixedOhms);
  x = x + X(KOne);
  x = x * X(KReference);
  return static_cast<Single>(x);
}

String OutputVoltageText(Single Vout) { return FormatFloat("0.00", X(Vout)) + " V"; }

const char* OutputVoltageRangeMessage(Single Vout) {
  return Vout >= KTooHighVolts ? "Trop forte" : nullptr;
}

Single R1For(Single Vout) {
  Extended x = X(Vout);
  x = x - X(KReference);
  x = X(KReference) / x;
  x = X(KFixedOhms) / x;
  return static_cast<Single>(x);
}

String R1Text(Single R1) { return FormatFloat("0.00", X(R1)) + " ohms"; }

}  // namespace zelor
