/*
 * Paints rectangles, lines, images and a bevelled button directly in device pixels, by cancelling
 * the painter's scaling and converting coordinates itself. Construction captures the painter's
 * transform, so later changes to it are not followed. Each shape goes through Covering, which
 * rounds its edges; lines are thin fills.
 */
#include "DevicePixels.h"

#include <cmath>

namespace vcl::detail {

DevicePixels::DevicePixels(QPainter& P)
    : p_(P), toDevice_(P.deviceTransform()), saved_(P.worldTransform()) {
  // What the painter adds beyond the world transform (the ratio and the widget's place
  // in the window's backing store) is undone, so that coordinates are device pixels.
  const QTransform deviceOnly = saved_.inverted() * toDevice_;
  // With this inverse as world transform the combined mapping is the identity, so one unit drawn
  // is one device pixel.
  p_.setWorldTransform(deviceOnly.inverted());
}

DevicePixels::~DevicePixels() { p_.setWorldTransform(saved_); }

int DevicePixels::X(int Logical) const {
  return static_cast<int>(std::floor(toDevice_.map(QPointF(Logical, 0)).x() + 0.5));
}

int DevicePixels::Y(int Logical) const {
  return static_cast<int>(std::floor(toDevice_.map(QPointF(0, Logical)).y() + 0.5));
}

QRect DevicePixels::Covering(const QRect& R) const {
  const int left = X(R.left());
  const int top = Y(R.top());
  // right() is the last pixel inside, so the far edge is where the next pixel starts. At ratio 1.5
  // from origin 0, pixel 0 covers 0 to 2 and pixel 1 covers 2 to 3, without gap or overlap.
  return {left, top, X(R.right() + 1) - left, Y(R.bottom() + 1) - top};
}

void DevicePixels::Fill(const QRect& R, const QBrush& B) {
  if (R.isEmpty()) return;
  p_.fillRect(Covering(R), B);
}

void DevicePixels::Line(QPoint A, QPoint B, const QColor& C) {
  // Sorts the ends, since a QRect with reversed corners is empty and Fill would skip it.
  Fill(QRect(QPoint(std::min(A.x(), B.x()), std::min(A.y(), B.y())),
             QPoint(std::max(A.x(), B.x()), std::max(A.y(), B.y()))),
       C);
}

void DevicePixels::Outline(const QRect& R, const QColor& C) {
  Line(R.topLeft(), R.topRight(), C);
  Line(R.bottomLeft(), R.bottomRight(), C);
  Line(R.topLeft(), R.bottomLeft(), C);
  Line(R.topRight(), R.bottomRight(), C);
}

void DevicePixels::Image(const QRect& R, const QImage& Picture) {
  const bool smooth = p_.testRenderHint(QPainter::SmoothPixmapTransform);
  p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p_.drawImage(Covering(R), Picture);
  p_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void DrawWinButton(DevicePixels& D, const QRect& R, const QPalette& Pal, bool Sunken,
                   const QBrush& Fill) {
  if (R.width() < 2 || R.height() < 2) return;
  const QColor outerLight = Sunken ? Pal.shadow().color() : Pal.light().color();
  const QColor outerDark = Sunken ? Pal.light().color() : Pal.shadow().color();
  const QColor innerLight = Sunken ? Pal.dark().color() : Pal.button().color();
  const QColor innerDark = Sunken ? Pal.button().color() : Pal.dark().color();
  const int l = R.left();
  const int t = R.top();
  const int r = R.right();
  const int b = R.bottom();
  D.Line({l, b - 1}, {l, t}, outerLight);
  D.Line({l, t}, {r - 1, t}, outerLight);
  D.Line({l, b}, {r, b}, outerDark);
  D.Line({r, b}, {r, t}, outerDark);
  // At five pixels the two-pixel border leaves one for Fill; smaller buttons get only the outer
  // shades.
  if (R.width() > 4 && R.height() > 4) {
    D.Line({l + 1, b - 2}, {l + 1, t + 1}, innerLight);
    D.Line({l + 1, t + 1}, {r - 2, t + 1}, innerLight);
    D.Line({l + 1, b - 1}, {r - 1, b - 1}, innerDark);
    D.Line({r - 1, b - 1}, {r - 1, t + 1}, innerDark);
    D.Fill(R.adjusted(2, 2, -2, -2), Fill);
  }
}

}  // namespace vcl::detail
