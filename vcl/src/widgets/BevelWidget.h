// The widget of a frame (TBevel).
#pragma once

#include <QPainter>
#include <QWidget>

#include "DevicePixels.h"
#include "Style.h"
#include "vcl/Bevel.h"

namespace vcl::detail {

// Two one-pixel rectangles offset by one pixel: shadow over highlight is an etched
// groove, highlight over shadow a ridge.
class BevelWidget : public QWidget {
 public:
  BevelWidget(const TBevel& Owner, QWidget* Parent) : QWidget(Parent), owner_(Owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    detail::DevicePixels d(p);
    const QColor shadow = detail::ToQColor(clBtnShadow);
    const QColor light = detail::ToQColor(clBtnHighlight);
    const QColor first = owner_.Raised() ? light : shadow;
    const QColor second = owner_.Raised() ? shadow : light;
    d.Outline(QRect(1, 1, width() - 1, height() - 1), second);
    d.Outline(QRect(0, 0, width() - 1, height() - 1), first);
  }

 public:
  const TBevel& Owner() const { return owner_; }

 private:
  const TBevel& owner_;
};

}  // namespace vcl::detail
