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

void ApplyFont(QWidget& W, const Property& Prop) {
  if (Prop.values.empty() || Prop.values[0].kind != Value::Kind::Integer)
    Prop.Fail("expected a pixel height first in");
  const int pixels = static_cast<int>(Prop.values[0].integer);
  bool bold = false;
  bool italic = false;
  std::optional<TColor> colour;
  for (std::size_t i = 1; i < Prop.values.size(); ++i) {
    const Value& v = Prop.values[i];
    if (v.kind != Value::Kind::Name) Prop.Fail("expected style words and a colour in");
    if (v.text == "bold") {
      bold = true;
    } else if (v.text == "italic") {
      italic = true;
    } else if (v.text == "regular") {
    } else {
      colour = ColorValue(Prop, v.text);
    }
  }
  W.setFont(SansFont(pixels, bold, italic));
  if (colour) {
    QPalette pal = W.palette();
    const QColor c = ToQColor(*colour);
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
  pal.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(clBtnShadow));
  pal.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clBtnShadow));
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(clBtnShadow));
  return pal;
}

}  // namespace vcl::detail
