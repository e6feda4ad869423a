// What screen readers see of a frame.
#include <QAccessibleWidget>

#include "Accessibility.h"
#include "Interfaces.h"
#include "widgets/BevelWidget.h"

namespace vcl::detail {

namespace {

// A frame that reads labels (a digit row's digits, comma and unit) shows to screen
// readers as one static text of their captions, "001000,00 Hertz", with its prompts as
// labelled-by relations; any other frame is no more than a plain widget.
class AccessibleReadingFrame : public QAccessibleWidget, public detail::ReadOnlyText {
 public:
  explicit AccessibleReadingFrame(BevelWidget* W) : QAccessibleWidget(W, QAccessible::StaticText) {}
  static bool Wanted(const BevelWidget& W) {
    return !detail::ControlPeer::Of(W.Owner()).reads.empty();
  }

  void* interface_cast(QAccessible::InterfaceType T) override {
    if (T == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(T);
  }
  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Name) return Shown();
    return QAccessibleWidget::text(T);
  }
  using ReadOnlyText::text;
  QString Shown() const override { return detail::ReadLabels(Frame()); }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
  detail::AccessibleRelations relations(QAccessible::Relation Match) const override {
    return QAccessibleWidget::relations(Match) + detail::PromptRelations(Frame(), Match);
  }

 private:
  const TBevel& Frame() const { return static_cast<BevelWidget*>(widget())->Owner(); }
};

}  // namespace

void InstallBevelAccessibility() { InstallAccessible<BevelWidget, AccessibleReadingFrame>(); }

}  // namespace vcl::detail
