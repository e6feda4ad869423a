// What screen readers see of a selector.
#include <QAccessibleWidget>

#include "Accessibility.h"
#include "Interfaces.h"
#include "widgets/ComboWidget.h"

namespace vcl::detail {

namespace {

// Screen readers see a selector as a combo box named by its description (Qt's own combo
// box interface takes its text as its name on this platform), its field text as its
// value, its prompts as labelled-by relations, and as children its list and its field,
// with the actions to drop the list down.
class AccessibleSelector : public QAccessibleWidget {
 public:
  explicit AccessibleSelector(ComboWidget* W) : QAccessibleWidget(W, QAccessible::ComboBox) {}
  static bool Wanted(const ComboWidget&) { return true; }

  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Value || (T == QAccessible::Name && widget()->accessibleName().isEmpty()))
      return Box()->lineEdit()->text();
    return QAccessibleWidget::text(T);
  }

  int childCount() const override { return 2; }
  QAccessibleInterface* child(int Index) const override {
    if (Index == 0) return QAccessible::queryAccessibleInterface(Box()->List());
    if (Index == 1) return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    if (Child == nullptr) return -1;
    if (Child->object() == Box()->List()) return 0;
    if (Child->object() == Box()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.expandable = true;
    s.expanded = Box()->ListShown();
    s.collapsed = !s.expanded;
    return s;
  }

  detail::AccessibleRelations relations(QAccessible::Relation Match) const override {
    return QAccessibleWidget::relations(Match) + detail::PromptRelations(Box()->Owner(), Match);
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& Action) override {
    if (Action == showMenuAction() || Action == pressAction()) {
      Box()->ListShown() ? Box()->hidePopup() : Box()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(Action);
  }

 private:
  ComboWidget* Box() const { return static_cast<ComboWidget*>(widget()); }
};

}  // namespace

void InstallComboBoxAccessibility() { InstallAccessible<ComboWidget, AccessibleSelector>(); }

}  // namespace vcl::detail
