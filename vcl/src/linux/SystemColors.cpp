// The system colours where the system has none of its own: the classic Windows palette,
// the one the programs were drawn in, on every machine.
#include <array>
#include <utility>

#include "vcl/Colors.h"

namespace vcl {

TColor ColorToRGB(TColor Color) {
  static constexpr std::array<std::pair<TColor, TColor>, 8> kClassic{{
      {clBackground, RGB(0, 128, 128)},
      {clInactiveCaption, RGB(128, 128, 128)},
      {clWindow, RGB(255, 255, 255)},
      {clWindowText, RGB(0, 0, 0)},
      {clBtnFace, RGB(192, 192, 192)},
      {clBtnShadow, RGB(128, 128, 128)},
      {clBtnHighlight, RGB(255, 255, 255)},
      {clBtnDkShadow, RGB(0, 0, 0)},
  }};
  for (const auto& [system, rgb] : kClassic) {
    if (system == Color) return rgb;
  }
  return Color & 0xFFFFFF;
}

}  // namespace vcl
