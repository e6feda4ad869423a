// A digit row read as a number: the wanted quantity that a row of up-downs dials one
// decimal digit at a time, in hundredths of its unit. It is the row's arithmetic alone,
// with no control: the handlers read their up-downs' positions into it, and the tests
// sweep it as the handlers run it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vcl/Extended.h"
#include "vcl/Types.h"

namespace vcl {

// A digit that a row's floor sets: its place in the row, from the first digit, and the
// position it is set to.
struct TFloorDigit {
  std::size_t Digit;
  std::int16_t Position;
};

template <std::size_t N, std::size_t F>
class TDigitRow {
 public:
  using Digits = std::array<std::int16_t, N>;

  // Each digit's weight in hundredths, first digit first; the least quantity the row
  // takes, in its unit; the digits set, in this order, to raise a quantity under it.
  constexpr TDigitRow(const std::array<std::int32_t, N>& Weights, Single Least,
                      const std::array<TFloorDigit, F>& Floor)
      : weights_(Weights), least_(Least), floor_(Floor) {}

  // The sum in hundredths: the first term, position × weight as a 32-bit integer, stored
  // to 4 bytes; each further term added exactly to the partial sum and rounded once to 4
  // bytes (exact up to 16777216 hundredths, the nearer 4-byte value, ties to even, above).
  Single Sum(const Digits& D) const {
    Single sum = static_cast<Single>(D[0] * weights_[0]);
    for (std::size_t i = 1; i < N; ++i) {
      const std::int32_t term = D[i] * weights_[i];
      sum = static_cast<Single>(X(term) + X(sum));
    }
    return sum;
  }

  // A sum of hundredths in the row's unit, the quotient rounded to 4 bytes.
  static Single Units(Single Hundredths) {
    return static_cast<Single>(X(Hundredths) / X(std::int32_t{100}));
  }

  // Whether a quantity, in the row's unit, is under the floor: not at least its least.
  bool BelowFloor(Single Quantity) const { return !(Quantity >= least_); }
  const std::array<TFloorDigit, F>& Floor() const { return floor_; }

  // The quantity the row gives, in its unit, as a page reads it: a quantity under the
  // floor has the floor's digits set in D, and the row is read again.
  Single Read(Digits& D) const {
    const Single quantity = Units(Sum(D));
    if (!BelowFloor(quantity)) return quantity;
    for (const TFloorDigit& f : floor_) D[f.Digit] = f.Position;
    return Units(Sum(D));
  }

  // The digits that show a whole number of hundredths below the first digit's tenfold
  // weight.
  Digits DigitsOf(std::int32_t Hundredths) const {
    Digits d{};
    for (std::size_t i = 0; i < N; ++i)
      d[i] = static_cast<std::int16_t>(Hundredths / weights_[i] % 10);
    return d;
  }

 private:
  std::array<std::int32_t, N> weights_;
  Single least_;
  std::array<TFloorDigit, F> floor_;
};

}  // namespace vcl
