#include "vcl/PageControl.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

#include "Accessibility.h"
#include "ControlPeer.h"
#include "DevicePixels.h"
#include "PropertyTable.h"
#include "vcl/Form.h"
#include "vcl/FormError.h"

namespace vcl {

namespace {

// Room around the pages inside the control, as the platform's button tabs leave it.
constexpr int kPageMargin = 4;
constexpr int kButtonGap = 3;

// The row of push-button tabs: fixed width, the shown page's button pressed in, a focus
// rectangle on it while the row has the focus.
class ButtonTabBar : public QTabBar {
 public:
  explicit ButtonTabBar(QWidget* Parent) : QTabBar(Parent) {
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
  }

  int tabWidth = 100;
  std::function<void()> beforeClickSwitch;

 protected:
  QSize tabSizeHint(int) const override { return {tabWidth + kButtonGap, ButtonHeight()}; }
  QSize minimumTabSizeHint(int Index) const override { return tabSizeHint(Index); }

  void paintEvent(QPaintEvent* E) override {
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
      if (!E->rect().intersects(tabRect(i))) continue;
      const QRect r = tabRect(i).adjusted(0, 0, -kButtonGap, 0);
      const bool down = i == currentIndex();
      {
        detail::DevicePixels d(p);
        detail::DrawWinButton(d, r, palette(), down, palette().brush(QPalette::Button));
      }
      QRect textRect = r.adjusted(3, 3, -3, -3);
      if (down) textRect.translate(1, 1);
      p.setPen(palette().color(QPalette::ButtonText));
      p.setFont(font());
      p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
      if (down && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
      }
    }
  }

  // A click switches pages as the platform's tab buttons do; whether the focus then
  // follows into the page is decided by the page control.
  void mousePressEvent(QMouseEvent* E) override {
    if (E->button() == Qt::LeftButton && beforeClickSwitch) beforeClickSwitch();
    QTabBar::mousePressEvent(E);
  }
  // A second click within the double-click interval arrives as a double-click, which the
  // tab row does not take for a press; on a button every click counts, however fast.
  void mouseDoubleClickEvent(QMouseEvent* E) override {
    QMouseEvent press(QEvent::MouseButtonPress, E->position(), E->scenePosition(),
                      E->globalPosition(), E->button(), E->buttons(), E->modifiers(),
                      E->pointingDevice());
    mousePressEvent(&press);
  }
  void wheelEvent(QWheelEvent* E) override { E->ignore(); }
  // Only the shown page's button tells whether the row has the focus: the others need no
  // drawing when it comes or goes.
  void focusOutEvent(QFocusEvent*) override { update(tabRect(currentIndex())); }

  // For a screen reader the focus is on the shown page's button, after Qt has told that
  // the row took it.
  void focusInEvent(QFocusEvent*) override {
    update(tabRect(currentIndex()));
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) TellFocus(currentIndex());
    });
  }

 public:
  // Tells assistive technology that the shown page's button is now Now, no longer Before.
  void TellSwitched(int Before, int Now) {
    if (!QAccessible::isActive()) return;
    for (int i : {Before, Now}) {
      if (i < 0) continue;
      QAccessible::State changed;
      changed.selected = true;
      QAccessibleStateChangeEvent event(this, changed);
      event.setChild(i);
      QAccessible::updateAccessibility(&event);
    }
    if (hasFocus()) TellFocus(Now);
  }

 private:
  void TellFocus(int Index) {
    if (!QAccessible::isActive() || Index < 0) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(Index);
    QAccessible::updateAccessibility(&event);
  }

 private:
  int ButtonHeight() const { return fontMetrics().height() + 8; }
};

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

class PageControlWidget : public QWidget {
 public:
  explicit PageControlWidget(QWidget* Parent) : QWidget(Parent) {}
  // Once the widget has its font, which the tab row measures its buttons in.
  void Setup() {
    bar = new ButtonTabBar(this);
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(bar);
  }
  ButtonTabBar* bar = nullptr;
  std::function<void(int)> cycle;
  // The keys that reach the page control unused by the focused widget; true when taken.
  std::function<bool(int)> unused;

 protected:
  // Ctrl+Tab and Ctrl+Shift+Tab reach here from every control of the pages, since none
  // of them takes these keys.
  void keyPressEvent(QKeyEvent* E) override {
    if ((E->modifiers() & Qt::ControlModifier) && cycle) {
      if (E->key() == Qt::Key_Tab && !(E->modifiers() & Qt::ShiftModifier)) {
        cycle(+1);
        return;
      }
      if (E->key() == Qt::Key_Backtab ||
          (E->key() == Qt::Key_Tab && (E->modifiers() & Qt::ShiftModifier))) {
        cycle(-1);
        return;
      }
    }
    const Qt::KeyboardModifiers other = E->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (other == Qt::NoModifier && unused && unused(E->key())) return;
    QWidget::keyPressEvent(E);
  }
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

// A page, the room its controls sit on.
class PageWidget : public QWidget {
 public:
  PageWidget(const TTabSheet& Owner, QWidget* Parent) : QWidget(Parent), owner_(Owner) {}
  const TTabSheet& Owner() const { return owner_; }

 private:
  const TTabSheet& owner_;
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

// The first control of a page to take the focus: its first tab stop, else the first
// control in tab order that can take the focus at all.
TControl* FirstFocusTarget(const TTabSheet& Page) {
  const std::vector<TControl*> candidates = detail::ChildrenInTabOrder(Page);
  for (TControl* c : candidates)
    if (c->TabStop()) return c;
  for (TControl* c : candidates)
    if (detail::ControlPeer::Of(*c).clickFocus) return c;
  return nullptr;
}

// The page's dial: the controls that only a click would focus (the up-downs of a digit
// row), from left to right. The keyboard reaches them from the tab row.
std::vector<QWidget*> DialOf(const TTabSheet& Page) {
  std::vector<const TControl*> dial;
  for (const TControl* c : detail::ControlPeer::Of(Page).children) {
    const auto& peer = detail::ControlPeer::Of(*c);
    if (peer.clickFocus && !peer.tabStop && peer.widget != nullptr) dial.push_back(c);
  }
  std::stable_sort(dial.begin(), dial.end(), [](const TControl* a, const TControl* b) {
    return detail::ControlPeer::Of(*a).left < detail::ControlPeer::Of(*b).left;
  });
  std::vector<QWidget*> widgets;
  for (const TControl* c : dial) widgets.push_back(detail::WidgetOf(*c));
  return widgets;
}

}  // namespace

TTabSheet::TTabSheet() : TControl(std::make_unique<detail::ControlPeer>()) {
  detail::InstallAccessible<PageWidget, AccessiblePage>();
}

// Hidden: a page shows only when its page control switches to it, which also places it.
void TTabSheet::CreateWidget() {
  auto* w = new PageWidget(*this, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *w);
  w->setFocusPolicy(Qt::NoFocus);
  w->setCursor(Qt::ArrowCursor);
  w->hide();
  detail::ControlPeer::Of(*this).widget = w;
}

const detail::PropertyTable& TTabSheet::Properties() const {
  namespace kind = detail::kind;
  static const detail::PropertiesOf<TTabSheet> table{
      TControl::Properties(),
      {
          {"Caption", kind::Text, &TTabSheet::caption_},
          // Stored with some pages, but the control has no image list to draw from.
          {"ImageIndex", kind::Integer},
      }};
  return table;
}

struct TPageControl::State {
  std::vector<TTabSheet*> pages;
  int active = -1;
  String activeName;
  int tabWidth = 100;
  // The stored ActivePage, for its place in errors.
  detail::Property activePage;
  bool focusWasInPage = false;
};

struct PageControlAccess {
  static PageControlWidget* Widget(const TPageControl& P) {
    return static_cast<PageControlWidget*>(detail::WidgetOf(P));
  }

  static bool FocusInPage(const TTabSheet* Page) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* w = Page ? detail::WidgetOf(*Page) : nullptr;
    return focus != nullptr && w != nullptr && w->isAncestorOf(focus);
  }

  // Shows the active page, making its widgets if it has never been shown.
  static void ShowActive(TPageControl& P) {
    TTabSheet& page = *P.ActivePage();
    const bool first = detail::WidgetOf(page) == nullptr;
    if (first) detail::MakeWidgets(*P.Form(), [&page] { detail::ControlPeer::Create(page); });
    detail::WidgetOf(page)->show();
    PageControlWidget* w = Widget(P);
    {
      const QSignalBlocker block(w->bar);
      w->bar->setCurrentIndex(P.state_->active);
    }
  }

  // The keys of the dial that the focused widget leaves: from the tab row, Down enters
  // the shown page's dial at its first control; in the dial, Left and Right move to the
  // neighbour (no further than its ends) and Escape goes back to the tab row.
  static bool DialKey(TPageControl& P, int Key) {
    PageControlWidget* w = Widget(P);
    QWidget* focus = QApplication::focusWidget();
    if (P.ActivePage() == nullptr || focus == nullptr) return false;
    const std::vector<QWidget*> dial = DialOf(*P.ActivePage());
    if (focus == w->bar) {
      if (Key != Qt::Key_Down || dial.empty()) return false;
      dial.front()->setFocus(Qt::OtherFocusReason);
      return true;
    }
    const auto at = std::find(dial.begin(), dial.end(), focus);
    if (at == dial.end()) return false;
    if (Key == Qt::Key_Escape) {
      w->bar->setFocus(Qt::OtherFocusReason);
    } else if (Key == Qt::Key_Left) {
      if (at != dial.begin()) (*(at - 1))->setFocus(Qt::OtherFocusReason);
    } else if (Key == Qt::Key_Right) {
      if (at + 1 != dial.end()) (*(at + 1))->setFocus(Qt::OtherFocusReason);
    } else {
      return false;
    }
    return true;
  }

  static void SwitchTo(TPageControl& P, int Index, bool FocusWasInOld) {
    auto& st = *P.state_;
    if (Index < 0 || Index >= static_cast<int>(st.pages.size()) || Index == st.active) return;
    TTabSheet* old = st.active >= 0 ? st.pages[static_cast<std::size_t>(st.active)] : nullptr;
    TTabSheet* now = st.pages[static_cast<std::size_t>(Index)];
    const int before = st.active;
    st.active = Index;
    PageControlWidget* w = Widget(P);
    // Before the control is first shown the switch is only remembered.
    if (w == nullptr) return;
    ShowActive(P);
    // Moving the focus before the old page hides keeps Qt from passing it on to some
    // other widget first, which would raise Enter and Exit events of its own.
    if (FocusWasInOld) {
      if (TControl* target = FirstFocusTarget(*now))
        detail::WidgetOf(*target)->setFocus(Qt::TabFocusReason);
      else
        w->bar->setFocus(Qt::TabFocusReason);
    }
    if (old) detail::WidgetOf(*old)->hide();
    w->bar->update();
    w->bar->TellSwitched(before, Index);
    // The page that the focus went into is said by its name, as its tab is from the row.
    if (FocusWasInOld)
      detail::Announce(detail::WidgetOf(*now), QString::fromStdString(now->Caption()));
  }
};

TPageControl::TPageControl()
    : TControl(std::make_unique<detail::ControlPeer>()), state_(std::make_unique<State>()) {
  detail::InstallAccessible<ButtonTabBar, AccessibleTabRow>();
  detail::InstallAccessible<PageControlWidget, AccessiblePageControl>();
  detail::ControlPeer::Of(*this).tabStop = true;
}

void TPageControl::CreateWidget() {
  auto* w = new PageControlWidget(detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *w);
  w->Setup();
  detail::ControlPeer::Of(*this).widget = w;
  w->setCursor(Qt::PointingHandCursor);
  w->bar->tabWidth = state_->tabWidth;
  w->cycle = [this](int Step) {
    const int n = PageCount();
    if (n == 0) return;
    const bool inPage = PageControlAccess::FocusInPage(ActivePage());
    PageControlAccess::SwitchTo(*this, ((state_->active + Step) % n + n) % n, inPage);
  };
  w->unused = [this](int Key) { return PageControlAccess::DialKey(*this, Key); };
  w->bar->beforeClickSwitch = [this] {
    state_->focusWasInPage = PageControlAccess::FocusInPage(ActivePage());
  };
  QObject::connect(w->bar, &QTabBar::currentChanged, w, [this](int Index) {
    // Reached by a click or the arrow keys on the row.
    auto* bar = PageControlAccess::Widget(*this)->bar;
    const bool inPage = state_->focusWasInPage || PageControlAccess::FocusInPage(ActivePage());
    state_->focusWasInPage = false;
    PageControlAccess::SwitchTo(*this, Index, inPage);
    if (!inPage) bar->setFocus(Qt::MouseFocusReason);
  });
  for (TTabSheet* page : state_->pages) {
    const QSignalBlocker block(w->bar);
    w->bar->addTab(QString::fromStdString(page->Caption()));
  }
  w->bar->setGeometry(0, 0, w->width(), w->bar->sizeHint().height());
  // Every page fills the room under the tab row, where its widgets go when it is made.
  const int top = w->bar->height() + kPageMargin;
  for (TTabSheet* page : state_->pages) {
    auto& peer = detail::ControlPeer::Of(*page);
    peer.left = kPageMargin;
    peer.top = top;
    peer.width = w->width() - 2 * kPageMargin;
    peer.height = w->height() - top - kPageMargin;
  }
  w->show();
}

void TPageControl::CreateChildWidgets() {
  if (ActivePage() != nullptr) PageControlAccess::ShowActive(*this);
}

TPageControl::~TPageControl() = default;

TTabSheet* TPageControl::ActivePage() const {
  return state_->active >= 0 ? state_->pages[static_cast<std::size_t>(state_->active)] : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  auto it = std::find(state_->pages.begin(), state_->pages.end(), Page);
  if (it == state_->pages.end()) return;
  PageControlAccess::SwitchTo(*this, static_cast<int>(it - state_->pages.begin()),
                              PageControlAccess::FocusInPage(ActivePage()));
}

int TPageControl::PageCount() const { return static_cast<int>(state_->pages.size()); }

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount()) return nullptr;
  return state_->pages[static_cast<std::size_t>(Index)];
}

const detail::PropertyTable& TPageControl::Properties() const {
  namespace kind = detail::kind;
  static const detail::PropertiesOf<TPageControl> table{
      TControl::Properties(),
      {
          {"TabWidth", kind::Integer,
           [](TPageControl& C, int Width) { C.state_->tabWidth = Width; }},
          {"ActivePage", kind::Name,
           [](TPageControl& C, const String& Page, const detail::Property& P) {
             C.state_->activeName = Page;
             C.state_->activePage = P;
           }},
          {"Style", kind::Name,
           [](TPageControl&, const String& Style, const detail::Property& P) {
             if (Style != "tsButtons") P.Fail("only tsButtons is drawn for");
           }},
          // The buttons of both programs fit in one row.
          {"MultiLine", kind::Any},
      }};
  return table;
}

void TPageControl::Loaded() {
  for (TControl* c : detail::ControlPeer::Of(*this).children) {
    auto* page = dynamic_cast<TTabSheet*>(c);
    if (page == nullptr) {
      const auto& kid = detail::ControlPeer::Of(*c);
      throw EFormError(kid.file, kid.line, "only pages may sit on a page control, not", kid.name);
    }
    state_->pages.push_back(page);
  }
  int start = 0;
  for (std::size_t i = 0; i < state_->pages.size(); ++i)
    if (state_->pages[i]->Name() == state_->activeName) start = static_cast<int>(i);
  if (!state_->activeName.empty() &&
      state_->pages[static_cast<std::size_t>(start)]->Name() != state_->activeName)
    throw EFormError(state_->activePage.file, state_->activePage.line, "no page",
                     state_->activeName);
  if (!state_->pages.empty()) state_->active = start;
}

}  // namespace vcl
