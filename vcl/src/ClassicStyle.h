// The controls' look: Qt's "Windows" style, except for the arrows of the up-downs, the
// drop-down buttons and the lists' scroll bars, which are drawn here because the style
// draws them differently from one Qt version to the next (smaller, with even widths, since
// Qt 6.8). Everything else is the Windows style's own.
#pragma once

#include <QProxyStyle>
#include <QRect>
#include <vector>

namespace vcl::detail {

class ClassicStyle : public QProxyStyle {
 public:
  ClassicStyle();

  void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* P,
                     const QWidget* W = nullptr) const override;
};

// The rows of an up or down arrow drawn for the box Box, in the same pixels as Box: a
// solid triangle whose point is one pixel wide and whose rows grow by two, as tall as a
// square of Box's smaller side allows with a fifth of it left free on either side,
// centred in that square and cut to it. Row i of the result is that row's pixels.
std::vector<QRect> ArrowRows(const QRect& Box, bool Up);

}  // namespace vcl::detail
