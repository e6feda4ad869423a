#include "vcl/Colors.h"

#include <array>
#include <utility>

namespace vcl {

std::optional<TColor> ColorByName(std::string_view Name) {
  // Only the colours that the form descriptions use; the names are matched exactly, as
  // the form files spell them.
  static constexpr std::array<std::pair<std::string_view, TColor>, 10> kColors{{
      {"clBlack", clBlack},
      {"clNavy", clNavy},
      {"clWindowText", clWindowText},
      {"clInactiveCaption", clInactiveCaption},
      {"clBackground", clBackground},
      {"clBtnFace", clBtnFace},
      {"clBtnShadow", clBtnShadow},
      {"clBtnHighlight", clBtnHighlight},
      {"clBtnDkShadow", clBtnDkShadow},
      {"clWindow", clWindow},
  }};
  for (const auto& [name, color] : kColors) {
    if (name == Name) return color;
  }
  return std::nullopt;
}

}  // namespace vcl
