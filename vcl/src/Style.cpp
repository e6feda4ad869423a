/*
 * Turns the values of a form description into colours, flags and fonts, and puts them on widgets.
 * FontValue reads the words after the height and hands those that are not styles to ColorValue;
 * its result goes to ApplyFont, which sets the widget's font and, when a colour was given, its
 * palette. ClassicPalette stands apart and builds the palette from system colours.
 */
#include "Style.h"

#include "Fonts.h"

namespace vcl::detail {

TColor ColorValue(const Property& Prop, const String& Name) {
  if (auto c = ColorByName(Name)) return *c;
  Prop.Fail("unknown colour " + Name + " in");
}

bool BoolValue(const Property& Prop) {
  const String& v = Prop.Ident();
  if (v == "True") return true;
  if (v == "False") return false;
  Prop.Fail("expected True or False for");
}

FontSetting FontValue(const Property& Prop) {
  // The empty test comes first, so that values[0] is read only when it exists.
  if (Prop.values.empty() || Prop.values[0].kind != Value::Kind::Integer)
    Prop.Fail("expected a pixel height first in");
  FontSetting font;
  font.pixels = static_cast<int>(Prop.values[0].integer);
  for (std::size_t i = 1; i < Prop.values.size(); ++i) {
    const Value& v = Prop.values[i];
    if (v.kind != Value::Kind::Name) Prop.Fail("expected style words and a colour in");
    if (v.text == "bold") {
      font.bold = true;
    } else if (v.text == "italic") {
      font.italic = true;
    } else if (v.text == "regular") {
    } else {
      // Whatever is not a style word must be a colour, so a misspelt "bolt" fails as an unknown
      // colour. "13 bold clNavy" gives 13 pixels, bold, navy; of two colours the last stays.
      font.colour = ColorValue(Prop, v.text);
    }
  }
  return font;
}

void ApplyFont(QWidget& W, const FontSetting& Font) {
  W.setFont(SansFont(Font.pixels, Font.bold, Font.italic));
  if (Font.colour) {
    QPalette pal = W.palette();
    const QColor c = ToQColor(*Font.colour);
    // Disabled is set too, so a widget with its own colour keeps it when disabled instead of
    // turning grey.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      pal.setColor(group, QPalette::WindowText, c);
      pal.setColor(group, QPalette::Text, c);
      pal.setColor(group, QPalette::ButtonText, c);
    }
    W.setPalette(pal);
  }
}

QPalette ClassicPalette() {
  QPalette pal;
  pal.setColor(QPalette::Window, ToQColor(clBtnFace));
  pal.setColor(QPalette::WindowText, ToQColor(clWindowText));
  pal.setColor(QPalette::Base, ToQColor(clWindow));
  pal.setColor(QPalette::AlternateBase, ToQColor(clBtnFace));
  pal.setColor(QPalette::Text, ToQColor(clWindowText));
  pal.setColor(QPalette::Button, ToQColor(clBtnFace));
  pal.setColor(QPalette::ButtonText, ToQColor(clWindowText));
  pal.setColor(QPalette::Light, ToQColor(clBtnHighlight));
  pal.setColor(QPalette::Midlight, ToQColor(clBtnFace));
  pal.setColor(QPalette::Mid, ToQColor(clBtnShadow));
  pal.setColor(QPalette::Dark, ToQColor(clBtnShadow));
  pal.setColor(QPalette::Shadow, ToQColor(clBtnDkShadow));
  pal.setColor(QPalette::Highlight, ToQColor(clNavy));
  pal.setColor(QPalette::HighlightedText, ToQColor(clBtnHighlight));
  pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  pal.setColor(QPalette::ToolTipText, ToQColor(clWindowText));
  // These must follow the calls without a group, which set the role in all groups and would
  // overwrite the grey.
  pal.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(clBtnShadow));
  pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clBtnShadow));
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(clBtnShadow));
  return pal;
}

}  // namespace vcl::detail
