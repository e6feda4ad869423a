// The controls' texts are laid out without OpenType shaping; in the font they are drawn
// in, that must place every glyph exactly where shaping would.
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QTextLayout>

#include "Fonts.h"

namespace {

QList<QGlyphRun> Laid(const QString& Text, const QFont& Font) {
  QTextLayout layout(Text, Font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  return layout.glyphRuns();
}

// Every pair of the characters the programs write, in each weight and slant and over the
// sizes they use: a ligature, a contextual form or a mark placed by the font's tables
// would show as a pair laid out differently.
TEST(Fonts, TextsAreLaidOutAsShapingWouldLayThemOut) {
  QString characters = QString::fromUtf8("«µ»×àèéΩ\u00A0°");
  for (char16_t c = u' '; c <= u'~'; ++c) characters += QChar(c);
  for (const int pixels : {11, 13, 16, 19, 24}) {
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {true, true}}) {
      const QFont unshaped = vcl::detail::SansFont(pixels, bold, italic);
      ASSERT_TRUE(unshaped.styleStrategy() & QFont::PreferNoShaping);
      QFont shaped = unshaped;
      shaped.setStyleStrategy(QFont::PreferDefault);
      int differing = 0;
      for (const QChar a : characters) {
        for (const QChar b : characters) {
          const QString pair = QString(a) + b;
          const QList<QGlyphRun> x = Laid(pair, unshaped);
          const QList<QGlyphRun> y = Laid(pair, shaped);
          bool same = x.size() == y.size();
          for (qsizetype i = 0; same && i < x.size(); ++i) {
            same =
                x[i].glyphIndexes() == y[i].glyphIndexes() && x[i].positions() == y[i].positions();
          }
          if (!same && ++differing <= 5)
            ADD_FAILURE() << pixels << " px, bold " << bold << ", italic " << italic << ": '"
                          << pair.toStdString() << "'";
        }
      }
      EXPECT_EQ(differing, 0) << pixels << " px, bold " << bold << ", italic " << italic;
    }
  }
}

}  // namespace
