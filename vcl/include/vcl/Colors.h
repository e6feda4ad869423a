// Colours of the form descriptions: fixed RGB colours and the system colours, which are
// the system's own on Windows and the one classic Windows palette everywhere else. It does
// not draw anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vcl {

// An RGB colour, 0xRRGGBB, or a system colour: kSystemColor with the colour's index in the
// system's table (Windows' COLOR_ numbers), whose RGB value ColorToRGB tells.
using TColor = std::uint32_t;
constexpr TColor kSystemColor = 0xFF000000;

constexpr TColor RGB(int r, int g, int b) {
  return (static_cast<TColor>(r) << 16) | (static_cast<TColor>(g) << 8) | static_cast<TColor>(b);
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clNavy = RGB(0, 0, 128);

// The system colours.
constexpr TColor clBackground = kSystemColor | 1;
constexpr TColor clInactiveCaption = kSystemColor | 3;
constexpr TColor clWindow = kSystemColor | 5;
constexpr TColor clWindowText = kSystemColor | 8;
constexpr TColor clBtnFace = kSystemColor | 15;
constexpr TColor clBtnShadow = kSystemColor | 16;
constexpr TColor clBtnHighlight = kSystemColor | 20;
constexpr TColor clBtnDkShadow = kSystemColor | 21;

// The RGB value of Color: itself, or for a system colour its value on this machine.
TColor ColorToRGB(TColor Color);

// The colour named in a form description ("clNavy"), or nothing for an unknown name.
std::optional<TColor> ColorByName(std::string_view Name);

}  // namespace vcl
