/*
 * Gives a form a picture whose pixels come from the images built into the program or, failing
 * that, from a file rendered at load. Setting Picture stores the pixels and fixes the control's
 * size; CreateWidget later hands that picture to the widget.
 */
#include "vcl/Image.h"

#include <QFile>
#include <QPainter>

#include "ControlPeer.h"
#include "DevicePixels.h"
#include "Picture.h"
#include "PropertyTable.h"
#include "accessibility/Interfaces.h"
#include "vcl/BuiltInImage.h"
#include "widgets/ImageWidget.h"

namespace vcl {

namespace {

// The pixels the build rendered from the description Name, used where they lie.
QImage BuiltInPicture(const String& Name) {
  const TBuiltInImage* image = TBuiltInImage::Find(Name);
  if (image == nullptr || image->pixels == nullptr) return {};
  // QImage does not copy this buffer, so the pixels must outlive each image that shares them. Rows
  // are packed at four bytes a pixel: 400 bytes for a width of 100.
  return QImage(reinterpret_cast<const uchar*>(image->pixels), image->width, image->height,
                image->width * 4, QImage::Format_RGB32);
}

}  // namespace

TImage::TImage()
    : TControl(std::make_unique<detail::ControlPeer>()),
      picture_(std::make_unique<detail::ShownPicture>()) {
  detail::InstallImageAccessibility();
}

TImage::~TImage() = default;

const detail::PropertyTable& TImage::Properties() const {
  namespace kind = detail::kind;
  // The picture decides the size: a stored Width or Height is only checked.
  auto checked = [](int detail::ControlPeer::*Size) {
    // Properties are applied in the order written, so Picture has to come before Width and Height.
    // With a picture 120 wide, `Width = 120` passes and `Width = 121` fails. Size is captured by
    // value because the static table outlives this call.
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
             // A null image means that no built-in picture has this name, and the name is then
             // taken as a file path.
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
  auto* w = new detail::ImageWidget(*picture_, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *w);
  detail::ControlPeer::Of(*this).widget = w;
  // Qt keeps a child hidden when it is added to a window already on screen, so it needs its own
  // show.
  w->show();
}

}  // namespace vcl
