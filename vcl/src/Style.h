// Shared pieces of the controls' look: fonts and colours from form descriptions, the
// classic palette, and small value readers.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <optional>

#include "FormDescription.h"
#include "vcl/Colors.h"

namespace vcl::detail {

inline QColor ToQColor(TColor C) {
  const TColor rgb = ColorToRGB(C);
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

// A colour given by name ("clNavy"); fails the property for an unknown name.
TColor ColorValue(const Property& Prop, const String& Name);

// "True" or "False".
bool BoolValue(const Property& Prop);

// `Font = PIXELS [bold] [italic] [regular] [COLOUR]`: a font and text colour, inherited
// by the children of the widget it is applied to as a parent's font is.
struct FontSetting {
  int pixels = 0;
  bool bold = false;
  bool italic = false;
  std::optional<TColor> colour;
};

// Reads a Font property; fails it when it is not of that shape.
FontSetting FontValue(const Property& Prop);

void ApplyFont(QWidget& W, const FontSetting& Font);

// The one classic palette of every window, built from the system colours.
QPalette ClassicPalette();

}  // namespace vcl::detail
