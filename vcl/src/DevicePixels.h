// Drawing on whole device pixels at any scale factor, for the frames, buttons and the
// picture. Logical pixel k of a widget covers the device pixels from D(k) up to D(k + 1),
// where D(x) rounds (the widget's place in its window + x) × the device pixel ratio: a
// one-pixel line is always one device pixel wide or more, never falls between two, and
// meets its neighbours, in every widget of a window alike. At a whole ratio this is what
// the painter does by itself. It draws no text.
#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QTransform>

namespace vcl::detail {

class DevicePixels {
 public:
  // Draws through P in device pixels until destroyed.
  explicit DevicePixels(QPainter& P);
  ~DevicePixels();
  DevicePixels(const DevicePixels&) = delete;
  DevicePixels& operator=(const DevicePixels&) = delete;

  // The device pixels that cover the logical pixels of R.
  QRect Covering(const QRect& R) const;
  // Fills the logical pixels of R.
  void Fill(const QRect& R, const QBrush& B);
  // A one-pixel line through the logical pixels from A to B, both included; A and B share
  // a row or a column.
  void Line(QPoint A, QPoint B, const QColor& C);
  // A one-pixel outline through the logical pixels on the edges of R.
  void Outline(const QRect& R, const QColor& C);
  // Image scaled without smoothing onto the device pixels that cover R.
  void Image(const QRect& R, const QImage& Picture);

 private:
  int X(int Logical) const;
  int Y(int Logical) const;

  QPainter& p_;
  QTransform toDevice_;
  QTransform saved_;
};

// The platform's push button border in two one-pixel shades (light and shadow outside,
// button face and dark inside; the other way round when sunken), filled with Fill.
void DrawWinButton(DevicePixels& D, const QRect& R, const QPalette& Pal, bool Sunken,
                   const QBrush& Fill);

}  // namespace vcl::detail
