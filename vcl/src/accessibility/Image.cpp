// What screen readers see of a picture.
#include <QAccessibleWidget>

#include "Accessibility.h"
#include "Interfaces.h"
#include "widgets/ImageWidget.h"

namespace vcl::detail {

namespace {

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

}  // namespace

void InstallImageAccessibility() { InstallAccessible<ImageWidget, AccessibleImage>(); }

}  // namespace vcl::detail
