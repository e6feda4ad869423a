// A digit row on a form: its up-downs and the labels above them that show their digits,
// read as a digit row (DigitRow.h) and raised to its floor: the two things a form unit
// does with a row. It holds no state and raises no event.
#pragma once

#include <array>
#include <cstddef>

#include "vcl/DigitRow.h"
#include "vcl/Label.h"
#include "vcl/NumberText.h"
#include "vcl/UpDown.h"

namespace vcl {

template <std::size_t N>
struct TDigitRowControls {
  // First digit first.
  std::array<TUpDown*, N> UpDowns;
  std::array<TLabel*, N> Labels;

  std::array<std::int16_t, N> Positions() const {
    std::array<std::int16_t, N> p{};
    for (std::size_t i = 0; i < N; ++i) p[i] = UpDowns[i]->Position();
    return p;
  }

  // Each digit of Row's floor, in its order: the up-down set to the floor's position,
  // which raises no click, then its label set to show it.
  template <std::size_t F>
  void ShowFloor(const TDigitRow<N, F>& Row) const {
    for (const TFloorDigit& f : Row.Floor()) {
      UpDowns[f.Digit]->SetPosition(f.Position);
      Labels[f.Digit]->SetCaption(IntToStr(UpDowns[f.Digit]->Position()));
    }
  }
};

}  // namespace vcl
