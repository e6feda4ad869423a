#include "vcl/Image.h"

#include <QFile>
#include <QPainter>

#include "ControlPeer.h"
#include "Picture.h"

namespace vcl {

namespace {

class ImageWidget : public QWidget {
 public:
  ImageWidget() {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void SetPicture(QImage Picture) {
    picture_ = std::move(Picture);
    resize(picture_.size());
    update();
  }
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

}  // namespace

TImage::TImage() : TControl(std::make_unique<detail::ControlPeer>(new ImageWidget)) {}

bool TImage::SetProperty(const detail::Property& Prop) {
  if (Prop.name == "Picture") {
    // The picture is a description built into the program beside the form.
    const QString path = QString::fromStdString(Prop.Text());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Prop.Fail("cannot read picture " + Prop.Text() + " for");
    auto* w = static_cast<ImageWidget*>(detail::WidgetOf(*this));
    try {
      w->SetPicture(detail::RenderPicture(file.readAll(), path));
    } catch (const std::runtime_error& e) {
      throw EFormError(e.what());
    }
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
