// Colours of the form descriptions: fixed RGB colours and the system colours of the one
// classic palette used on every machine. It does not draw anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vcl {

// An RGB colour, 0xRRGGBB.
using TColor = std::uint32_t;

constexpr TColor RGB(int r, int g, int b) {
  return (static_cast<TColor>(r) << 16) | (static_cast<TColor>(g) << 8) | static_cast<TColor>(b);
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clNavy = RGB(0, 0, 128);

// The system colours: the classic Windows palette.
constexpr TColor clWindowText = RGB(0, 0, 0);
constexpr TColor clInactiveCaption = RGB(128, 128, 128);
constexpr TColor clBackground = RGB(0, 128, 128);
constexpr TColor clBtnFace = RGB(192, 192, 192);
constexpr TColor clBtnShadow = RGB(128, 128, 128);
constexpr TColor clBtnHighlight = RGB(255, 255, 255);
constexpr TColor clBtnDkShadow = RGB(0, 0, 0);
constexpr TColor clWindow = RGB(255, 255, 255);

// The colour named in a form description ("clNavy"), or nothing for an unknown name.
std::optional<TColor> ColorByName(std::string_view Name);

}  // namespace vcl
