// What screen readers see of an up-down.
#include <QAccessibleWidget>
#include <cmath>

#include "Accessibility.h"
#include "Interfaces.h"
#include "widgets/UpDownWidget.h"

namespace vcl::detail {

namespace {

// Screen readers see an up-down as a spin button with its position as value; its
// increase and decrease actions step it as the arrows do. The up-down of a digit row
// shows as its text the row's whole value ("002000,00 Hertz"), which is what a step
// changes for the user, so that a screen reader says that value on each step.
class AccessibleUpDown : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public detail::ReadOnlyText {
 public:
  explicit AccessibleUpDown(UpDownWidget* W) : QAccessibleWidget(W, QAccessible::SpinBox) {}
  static bool Wanted(const UpDownWidget&) { return true; }

  void* interface_cast(QAccessible::InterfaceType T) override {
    if (T == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    if (T == QAccessible::TextInterface && detail::ReadingFrameAround(Owner()) != nullptr)
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(T);
  }
  using ReadOnlyText::text;
  QString Shown() const override {
    const TControl* frame = detail::ReadingFrameAround(Owner());
    return frame != nullptr ? detail::ReadLabels(*frame) : QString();
  }

  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Value) return QString::number(Owner().Position());
    if (T == QAccessible::Name && widget()->accessibleName().isEmpty())
      return QString::fromStdString(Owner().Name());
    return QAccessibleWidget::text(T);
  }

  // The row's value that it shows changes with every step: a screen reader must read it
  // afresh each time, as it reads a field that the user edits, not keep it.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = detail::ReadingFrameAround(Owner()) != nullptr;
    return s;
  }

  QVariant currentValue() const override { return Owner().Position(); }
  // Setting a value from a screen reader walks there step by step, as a user would, to
  // the nearest position of the range (no position for a value that is not a number).
  // Each step runs the program's handler, which may put the position elsewhere (a digit
  // row's floor puts its units digit back): the walk takes at most as many steps as the
  // range has, and ends at the first step that leaves the position where it was.
  void setCurrentValue(const QVariant& V) override {
    TUpDown& u = Owner();
    const double wanted = V.toDouble();
    if (std::isnan(wanted)) return;
    const int target = wanted <= u.Min()   ? u.Min()
                       : wanted >= u.Max() ? u.Max()
                                           : static_cast<int>(std::lround(wanted));
    for (int steps = u.Max() - u.Min(); steps > 0 && u.Position() != target; --steps) {
      const int before = u.Position();
      if (!UpDownAccess::UserStep(u, target > before ? TUDBtnType::btNext : TUDBtnType::btPrev) ||
          u.Position() == before)
        break;
    }
  }
  QVariant maximumValue() const override { return Owner().Max(); }
  QVariant minimumValue() const override { return Owner().Min(); }
  QVariant minimumStepSize() const override { return 1; }

  // Its focus action lets an assistive tool put the keyboard on it, as the keys do.
  QStringList actionNames() const override {
    return {increaseAction(), decreaseAction(), setFocusAction()};
  }
  void doAction(const QString& Action) override {
    if (Action == increaseAction()) UpDownAccess::UserStep(Owner(), TUDBtnType::btNext);
    if (Action == decreaseAction()) UpDownAccess::UserStep(Owner(), TUDBtnType::btPrev);
    if (Action == setFocusAction()) QAccessibleWidget::doAction(Action);
  }

 private:
  TUpDown& Owner() const { return static_cast<UpDownWidget*>(widget())->Owner(); }
};

}  // namespace

void InstallUpDownAccessibility() { InstallAccessible<UpDownWidget, AccessibleUpDown>(); }

}  // namespace vcl::detail
