// What screen readers see of a page control: its row of tabs, the tabs, and the pages.
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "Accessibility.h"
#include "Interfaces.h"
#include "widgets/PageControlWidgets.h"

namespace vcl::detail {

namespace {

// One button of the row, for screen readers: a page tab named by its caption, selected
// while its page is shown, focused while the row has the focus and its page is shown; its
// press action shows its page as a click does.
class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccessibleTab(ButtonTabBar* Bar, int Index) : bar_(Bar), index_(Index) {}

  void* interface_cast(QAccessible::InterfaceType T) override {
    if (T == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  bool isValid() const override { return !bar_.isNull() && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(bar_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text T) const override {
    return T == QAccessible::Name && isValid() ? bar_->tabText(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = bar_->tabRect(index_);
    return {bar_->mapToGlobal(r.topLeft()), r.size()};
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    const bool shown = index_ == bar_->currentIndex();
    s.focusable = true;
    s.selectable = true;
    s.selected = shown;
    s.focused = shown && bar_->hasFocus();
    s.invisible = !bar_->isVisible();
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& Action) override {
    if (Action == pressAction() && isValid()) bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // No longer a button of any row: the row is going away, and what is asked of the tab
  // from now on (Qt's accessibility log describes each interface it deletes) must not
  // reach a row that is already partly destroyed.
  void Detach() { bar_ = nullptr; }

 private:
  QPointer<ButtonTabBar> bar_;
  int index_;
};

// The row of buttons, for screen readers: a page tab list (named as the page control is,
// else after the shown page) whose children are the buttons. The focus it has is shown
// on the shown page's button, so the row itself never reports it.
class AccessibleTabRow : public QAccessibleWidget {
 public:
  explicit AccessibleTabRow(ButtonTabBar* Bar) : QAccessibleWidget(Bar, QAccessible::PageTabList) {}
  static bool Wanted(const ButtonTabBar&) { return true; }
  ~AccessibleTabRow() override {
    for (QAccessible::Id id : tabs_) {
      if (auto* tab = static_cast<AccessibleTab*>(QAccessible::accessibleInterface(id)))
        tab->Detach();
      QAccessible::deleteAccessibleInterface(id);
    }
  }

  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int Index) const override {
    if (Index < 0 || Index >= Bar()->count()) return nullptr;
    while (static_cast<int>(tabs_.size()) <= Index) {
      tabs_.push_back(QAccessible::registerAccessibleInterface(
          new AccessibleTab(Bar(), static_cast<int>(tabs_.size()))));
    }
    return QAccessible::accessibleInterface(tabs_[static_cast<std::size_t>(Index)]);
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    for (std::size_t i = 0; i < tabs_.size(); ++i)
      if (QAccessible::accessibleInterface(tabs_[i]) == Child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int X, int Y) const override {
    for (int i = 0; i < Bar()->count(); ++i)
      if (QAccessibleInterface* tab = child(i); tab && tab->rect().contains(X, Y)) return tab;
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() ? child(Bar()->currentIndex()) : nullptr;
  }
  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Name) {
      const QString named = Bar()->parentWidget()->accessibleName();
      return named.isEmpty() ? Bar()->tabText(Bar()->currentIndex()) : named;
    }
    if (T == QAccessible::Description) return Bar()->parentWidget()->accessibleDescription();
    return QAccessibleWidget::text(T);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = false;
    return s;
  }

 private:
  ButtonTabBar* Bar() const { return static_cast<ButtonTabBar*>(widget()); }
  mutable std::vector<QAccessible::Id> tabs_;
};

// The page control around the row and the pages, for screen readers: a plain container.
// Its name and description are the row's, and the focus that Qt gives it through its row
// is the row's too, so it reports neither.
class AccessiblePageControl : public QAccessibleWidget {
 public:
  explicit AccessiblePageControl(PageControlWidget* W)
      : QAccessibleWidget(W, QAccessible::Client) {}
  static bool Wanted(const PageControlWidget&) { return true; }
  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Name || T == QAccessible::Description) return {};
    return QAccessibleWidget::text(T);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = false;
    return s;
  }
};

// The shown page, for screen readers: a panel named by its tab's caption, so that the
// focus moving into another page's control says which page that is; the labels of a
// digit row are not among its children, since the row's frame reads them as one text.
class AccessiblePage : public QAccessibleWidget {
 public:
  explicit AccessiblePage(PageWidget* W) : QAccessibleWidget(W, QAccessible::Pane) {}
  static bool Wanted(const PageWidget&) { return true; }

  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Name) return QString::fromStdString(Page().Caption());
    return QAccessibleWidget::text(T);
  }
  int childCount() const override { return static_cast<int>(Kids().size()); }
  QAccessibleInterface* child(int Index) const override {
    const QList<QWidget*> kids = Kids();
    return Index >= 0 && Index < kids.size() ? QAccessible::queryAccessibleInterface(kids[Index])
                                             : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    if (Child == nullptr) return -1;
    return static_cast<int>(Kids().indexOf(qobject_cast<QWidget*>(Child->object())));
  }

 private:
  const TTabSheet& Page() const { return static_cast<PageWidget*>(widget())->Owner(); }
  QList<QWidget*> Kids() const { return detail::AccessibleChildWidgets(Page()); }
};

}  // namespace

void InstallPageControlAccessibility() {
  InstallAccessible<ButtonTabBar, AccessibleTabRow>();
  InstallAccessible<PageControlWidget, AccessiblePageControl>();
  InstallAccessible<PageWidget, AccessiblePage>();
}

}  // namespace vcl::detail
