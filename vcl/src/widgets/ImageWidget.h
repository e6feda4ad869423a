// The widget of a picture (TImage), and the picture it shows.
#pragma once

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "DevicePixels.h"
#include "Picture.h"

namespace vcl::detail {

// The picture as it is drawn at 1 device pixel per pixel: the pixels that the build
// rendered, when the program holds them, else rendered from the description at load.
// At any other device pixel ratio it is drawn anew from the description, once.
struct ShownPicture {
  QImage atOne;
  QString source;
  QImage atRatio;
  qreal ratio = 1.0;

  const QImage& At(qreal Ratio) {
    if (Ratio == 1.0) return atOne;
    if (atRatio.isNull() || ratio != Ratio) {
      ratio = Ratio;
      QFile file(source);
      // The build has rendered this very description, so it cannot fail now; should the
      // file be gone all the same, the picture at 1 stands in.
      try {
        atRatio =
            file.open(QIODevice::ReadOnly) ? detail::RenderPicture(file.readAll(), source) : atOne;
      } catch (const std::exception&) {
        atRatio = atOne;
      }
    }
    return atRatio;
  }
};

class ImageWidget : public QWidget {
 public:
  ImageWidget(ShownPicture& Shown, QWidget* Parent) : QWidget(Parent), shown_(Shown) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QImage& picture = shown_.At(devicePixelRatioF());
    detail::DevicePixels d(p);
    d.Image(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()), picture);
  }

 private:
  ShownPicture& shown_;
};

}  // namespace vcl::detail
