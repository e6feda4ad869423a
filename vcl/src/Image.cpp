#include "vcl/Image.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QPainter>

#include "Accessibility.h"
#include "ControlPeer.h"
#include "DevicePixels.h"
#include "Picture.h"
#include "PropertyTable.h"
#include "vcl/BuiltInImage.h"

namespace vcl {

// The picture as it is drawn at 1 device pixel per pixel: the pixels that the build
// rendered, when the program holds them, else rendered from the description at load.
// At any other device pixel ratio it is drawn anew from the description, once.
namespace detail {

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

}  // namespace detail

namespace {

class ImageWidget : public QWidget {
 public:
  ImageWidget(detail::ShownPicture& Shown, QWidget* Parent) : QWidget(Parent), shown_(Shown) {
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
  detail::ShownPicture& shown_;
};

// The picture, for screen readers: an image with the name and description that the form
// gives it (what the schematic shows), its size and place.
class AccessibleImage : public QAccessibleWidget, public QAccessibleImageInterface {
 public:
  explicit AccessibleImage(ImageWidget* W) : QAccessibleWidget(W, QAccessible::Graphic) {}
  static bool Wanted(const ImageWidget&) { return true; }

  void* interface_cast(QAccessible::InterfaceType T) override {
    if (T == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(T);
  }
  QString imageDescription() const override { return widget()->accessibleDescription(); }
  QSize imageSize() const override { return widget()->size(); }
  QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

// The pixels the build rendered from the description Name, used where they lie.
QImage BuiltInPicture(const String& Name) {
  const TBuiltInImage* image = TBuiltInImage::Find(Name);
  if (image == nullptr || image->pixels == nullptr) return {};
  return QImage(reinterpret_cast<const uchar*>(image->pixels), image->width, image->height,
                image->width * 4, QImage::Format_RGB32);
}

}  // namespace

TImage::TImage()
    : TControl(std::make_unique<detail::ControlPeer>()),
      picture_(std::make_unique<detail::ShownPicture>()) {
  detail::InstallAccessible<ImageWidget, AccessibleImage>();
}

TImage::~TImage() = default;

const detail::PropertyTable& TImage::Properties() const {
  namespace kind = detail::kind;
  // The picture decides the size: a stored Width or Height is only checked.
  auto checked = [](int detail::ControlPeer::*Size) {
    return [Size](TImage& I, int Stored, const detail::Property& P) {
      if (detail::ControlPeer::Of(I).*Size != Stored) P.Fail("the picture's size differs from");
    };
  };
  static const detail::PropertiesOf<TImage> table{
      TControl::Properties(),
      {
          // The picture is a description built into the program beside the form.
          {"Picture", kind::Text,
           [](TImage& I, const String& Name, const detail::Property& P) {
             auto& picture = *I.picture_;
             picture.source = QString::fromStdString(Name);
             picture.atOne = BuiltInPicture(Name);
             if (picture.atOne.isNull()) {
               QFile file(picture.source);
               if (!file.open(QIODevice::ReadOnly)) P.Fail("cannot read picture " + Name + " for");
               picture.atOne = detail::RenderPicture(file.readAll(), picture.source);
             }
             auto& peer = detail::ControlPeer::Of(I);
             peer.width = picture.atOne.width();
             peer.height = picture.atOne.height();
           }},
          {"Width", kind::Integer, checked(&detail::ControlPeer::width)},
          {"Height", kind::Integer, checked(&detail::ControlPeer::height)},
      }};
  return table;
}

void TImage::CreateWidget() {
  auto* w = new ImageWidget(*picture_, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *w);
  detail::ControlPeer::Of(*this).widget = w;
  w->show();
}

}  // namespace vcl
