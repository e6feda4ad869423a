#include "Core.h"

#include "vcl/NumberText.h"

namespace vibrel {

using vcl::Extended;
using vcl::FormatFloat;
using vcl::X;

// Every item of a selector has its row here, in list order, and every row its item: the
// texts are compared character for character with the item read.
const std::array<TValueRow<std::int32_t>, 24> BaseTable{{
    {" 1", 10},   {" 1,1", 11}, {" 1,2", 12}, {" 1,3", 13}, {" 1,5", 15}, {" 1,6", 16},
    {" 1,8", 18}, {" 2", 20},   {" 2,2", 22}, {" 2,4", 24}, {" 2,7", 27}, {" 3", 30},
    {" 3,3", 33}, {" 3,6", 36}, {" 3,9", 39}, {" 4,3", 43}, {" 4,7", 47}, {" 5,1", 51},
    {" 5,6", 56}, {" 6,2", 62}, {" 6,8", 68}, {" 7,5", 75}, {" 8,2", 82}, {" 9,1", 91},
}};

// A multiplier scales a base held in tenths, so it is a tenth of the factor it shows.
const std::array<TValueRow<std::int32_t>, 3> MultiplierTable{{
    {" x 1000", 100},
    {" x 10000", 1000},
    {" x 100000", 10000},
}};

// Each capacitance is the 4-byte value nearest to its nominal value in farads.
const std::array<TValueRow<Single>, 25> CapacitorTable{{
    {" 1nF", 1e-9f},     {" 2,2nF", 2.2e-9f}, {" 3,3nF", 3.3e-9f}, {" 4,7nF", 4.7e-9f},
    {" 5,6nF", 5.6e-9f}, {" 6,8nF", 6.8e-9f}, {" 10nF", 10e-9f},   {" 22nF", 22e-9f},
    {" 33nF", 33e-9f},   {" 47nF", 47e-9f},   {" 56nF", 56e-9f},   {" 68nF", 68e-9f},
    {" 100nF", 100e-9f}, {" 220nF", 220e-9f}, {" 330nF", 330e-9f}, {" 470nF", 470e-9f},
    {" 560nF", 560e-9f}, {" 680nF", 680e-9f}, {" 1µF", 1e-6f},     {" 2,2µF", 2.2e-6f},
    {" 3,3µF", 3.3e-6f}, {" 4,7µF", 4.7e-6f}, {" 5,6µF", 5.6e-6f}, {" 6,8µF", 6.8e-6f},
    {" 10µF", 10e-6f},
}};

namespace {

// The constants of the formulas: 0.8 rounded once to the 64-bit significand (a quotient
// of two exact values, so that no wider literal is rounded twice on its way), the others
// as 4-byte values, all exact in that width.
const Extended K08 = Extended{8} / Extended{10};
constexpr Single KOne = 1;
constexpr Single KLowOhms = 1000;
constexpr Single KHighOhms = 10000000;
constexpr Single KMicro = 1000000;

}  // namespace

Single Frequency(std::int32_t R, Single C) {
  const Extended p = X(R) * K08;
  const Extended q = p * X(C);
  return static_cast<Single>(X(KOne) / q);
}

String FrequencyText(Single F) { return FormatFloat("0.00", X(F)) + " Hz"; }

Single ResistanceFor(Single F, Single C) {
  const Extended a = X(KOne) / X(F);
  const Extended b = K08 * X(C);
  return static_cast<Single>(a / b);
}

String ResistanceText(Single R) { return FormatFloat("0.0", X(R)) + " Ohms"; }

const char* ResistanceRangeMessage(Single R) {
  if (!(R >= KLowOhms)) return "Trop faible !";
  if (R > KHighOhms) return "Trop forte !";
  return nullptr;
}

Single CapacitanceFor(Single F, std::int32_t R) {
  const Extended a = X(KOne) / X(F);
  const Extended b = X(R) * K08;
  return static_cast<Single>(a / b);
}

Single Microfarads(Single Farads) { return static_cast<Single>(X(Farads) * X(KMicro)); }

String CapacitanceText(Single Microfarads) {
  return FormatFloat("0.00000", X(Microfarads)) + " µF";
}

}  // namespace vibrel
