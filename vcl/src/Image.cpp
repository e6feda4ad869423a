#include "vcl/Image.h"

#include <QFile>
#include <QPainter>

#include "ControlPeer.h"
#include "Picture.h"
#include "vcl/BuiltInImage.h"

namespace vcl {

namespace {

// The picture as it is drawn at 1 device pixel per pixel: the pixels that the build
// rendered, when the program holds them, else rendered from the description now.
// At any other device pixel ratio it is drawn anew from the description, once.
class ImageWidget : public QWidget {
 public:
  ImageWidget() {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void SetPicture(QImage AtOne, QString Source) {
    atOne_ = std::move(AtOne);
    source_ = std::move(Source);
    atRatio_ = {};
    resize(atOne_.size());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const qreal ratio = devicePixelRatioF();
    p.drawImage(0, 0, ratio == 1.0 ? atOne_ : AtRatio(ratio));
  }

 private:
  const QImage& AtRatio(qreal Ratio) {
    if (atRatio_.isNull() || ratio_ != Ratio) {
      ratio_ = Ratio;
      QFile file(source_);
      // The build has rendered this very description, so it cannot fail now; should
      // the file be gone all the same, the picture at 1 stands in.
      try {
        atRatio_ = file.open(QIODevice::ReadOnly) ? detail::RenderPicture(file.readAll(), source_)
                                                  : atOne_;
      } catch (const std::exception&) {
        atRatio_ = atOne_;
      }
    }
    return atRatio_;
  }

  QImage atOne_;
  QString source_;
  QImage atRatio_;
  qreal ratio_ = 1.0;
};

// The pixels the build rendered from the description Name, used where they lie.
QImage BuiltInPicture(const String& Name) {
  const TBuiltInImage* image = TBuiltInImage::Find(Name);
  if (image == nullptr || image->pixels == nullptr) return {};
  return QImage(reinterpret_cast<const uchar*>(image->pixels), image->width, image->height,
                image->width * 4, QImage::Format_RGB32);
}

}  // namespace

TImage::TImage() : TControl(std::make_unique<detail::ControlPeer>(new ImageWidget)) {}

bool TImage::SetProperty(const detail::Property& Prop) {
  if (Prop.name == "Picture") {
    // The picture is a description built into the program beside the form.
    const QString path = QString::fromStdString(Prop.Text());
    auto* w = static_cast<ImageWidget*>(detail::WidgetOf(*this));
    if (QImage built = BuiltInPicture(Prop.Text()); !built.isNull()) {
      w->SetPicture(std::move(built), path);
      return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Prop.Fail("cannot read picture " + Prop.Text() + " for");
    w->SetPicture(detail::RenderPicture(file.readAll(), path), path);
    return true;
  }
  // The picture decides the size: a stored Width or Height is only checked.
  if (Prop.name == "Width" || Prop.name == "Height") {
    auto* w = detail::WidgetOf(*this);
    const int actual = Prop.name == "Width" ? w->width() : w->height();
    if (actual != Prop.Int()) Prop.Fail("the picture's size differs from");
    return true;
  }
  return TControl::SetProperty(Prop);
}

}  // namespace vcl
