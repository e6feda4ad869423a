// Shared pieces of the controls' look: fonts and colours from form descriptions, the
// classic palette, and small value readers.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "FormDescription.h"
#include "vcl/Colors.h"

namespace vcl::detail {

inline QColor ToQColor(TColor C) {
  return QColor(static_cast<int>((C >> 16) & 0xFF), static_cast<int>((C >> 8) & 0xFF),
                static_cast<int>(C & 0xFF));
}

// A colour given by name ("clNavy"); fails the property for an unknown name.
TColor ColorValue(const Property& Prop, const String& Name);

// "True" or "False".
bool BoolValue(const Property& Prop);

// `Font = PIXELS [bold] [italic] [regular] [COLOUR]`: the widget's font and text colour,
// inherited by its children as a parent's font is.
void ApplyFont(QWidget& W, const Property& Prop);

// The one classic palette of every window, built from the system colours.
QPalette ClassicPalette();

}  // namespace vcl::detail
