#include "ClassicStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <vector>

#include "DevicePixels.h"

namespace vcl::detail {

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

std::vector<QRect> ArrowRows(const QRect& Box, bool Up) {
  std::vector<QRect> rows;
  const int size = std::min(Box.width(), Box.height());
  if (size < 2) return rows;
  const int square = 2 * (size / 2);
  const int margin = size / 5;
  const int count = square / 2 - margin + 1;
  const QRect clip(Box.x() + (Box.width() - size) / 2, Box.y() + (Box.height() - size) / 2, square,
                   square);
  const int middle = clip.x() + square / 2 - 1;
  // The triangle's top row, from the square's top: its point for an up arrow, its base
  // for a down arrow; either way the triangle sits just above the square's middle line.
  const int top = Up ? clip.y() + margin + square / 2 - (margin + square / 2) / 2 - 1
                     : clip.y() + square - (square / 2 + square - margin) / 2 - 1;
  for (int i = 0; i < count; ++i) {
    const int half = Up ? i : count - 1 - i;
    const QRect row = QRect(middle - half, top + i, 2 * half + 1, 1) & clip;
    if (!row.isEmpty()) rows.push_back(row);
  }
  return rows;
}

void ClassicStyle::drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* P,
                                 const QWidget* W) const {
  if ((Element != PE_IndicatorArrowUp && Element != PE_IndicatorArrowDown) ||
      Option->rect.width() <= 1 || Option->rect.height() <= 1)
    return QProxyStyle::drawPrimitive(Element, Option, P, W);
  DevicePixels d(*P);
  const qreal ratio = P->device() != nullptr ? P->device()->devicePixelRatioF() : 1.0;
  const auto device = [ratio](int Logical) {
    return static_cast<int>(std::floor(Logical * ratio + 0.5));
  };
  QRect box = d.Covering(Option->rect);
  // A pressed button's arrow moves as its face's contents do.
  if (Option->state & State_Sunken)
    box.translate(device(pixelMetric(PM_ButtonShiftHorizontal, Option, W)),
                  device(pixelMetric(PM_ButtonShiftVertical, Option, W)));
  const std::vector<QRect> rows = ArrowRows(box, Element == PE_IndicatorArrowUp);
  const auto fill = [&](QPoint Offset, const QColor& C) {
    for (const QRect& row : rows) P->fillRect(row.translated(Offset), C);
  };
  if (Option->state & State_Enabled) {
    fill({0, 0}, Option->palette.buttonText().color());
  } else {
    // Engraved: a light copy one pixel down and right under the mid-tone arrow.
    fill({device(1), device(1)}, Option->palette.light().color());
    fill({0, 0}, Option->palette.mid().color());
  }
}

}  // namespace vcl::detail
