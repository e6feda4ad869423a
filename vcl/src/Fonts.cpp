#include "Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "Platform.h"

namespace vcl::detail {

namespace {

// fontconfig answers every family name with some substitute, so a family counts as
// installed only when the font database lists it by that exact name.
bool Installed(const QString& Family) {
  return QFontDatabase::families().contains(Family, Qt::CaseInsensitive);
}

QString ChooseFamily() {
  AddBuiltInFonts();
  for (const char* family : {"MS Sans Serif", "Liberation Sans"}) {
    if (Installed(QString::fromLatin1(family))) return QString::fromLatin1(family);
  }
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

const QString& SansFamily() {
  static const QString family = ChooseFamily();
  return family;
}

QFont SansFont(int PixelHeight, bool Bold, bool Italic) {
  QFont font(SansFamily());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(PixelHeight);
  font.setBold(Bold);
  font.setItalic(Italic);
  font.setKerning(false);
  // The texts are Latin, which needs no OpenType shaping: without kerning it would only
  // place each glyph after the last, as this does, but it would first copy the font's
  // layout tables for every face and size and compile a plan for them.
  font.setStyleStrategy(QFont::PreferNoShaping);
  SetTextHinting(font);
  return font;
}

}  // namespace vcl::detail
