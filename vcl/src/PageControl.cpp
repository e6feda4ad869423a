#include "vcl/PageControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "ControlPeer.h"
#include "PropertyTable.h"
#include "accessibility/Accessibility.h"
#include "accessibility/Interfaces.h"
#include "vcl/Form.h"
#include "vcl/FormError.h"
#include "widgets/PageControlWidgets.h"

namespace vcl {

namespace {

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
  detail::InstallPageControlAccessibility();
}

// Hidden: a page shows only when its page control switches to it, which also places it.
void TTabSheet::CreateWidget() {
  auto* w = new detail::PageWidget(*this, detail::ParentWidgetOf(*this));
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
  static detail::PageControlWidget* Widget(const TPageControl& P) {
    return static_cast<detail::PageControlWidget*>(detail::WidgetOf(P));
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
    detail::PageControlWidget* w = Widget(P);
    {
      const QSignalBlocker block(w->bar);
      w->bar->setCurrentIndex(P.state_->active);
    }
  }

  // The keys of the dial that the focused widget leaves: from the tab row, Down enters
  // the shown page's dial at its first control; in the dial, Left and Right move to the
  // neighbour (no further than its ends) and Escape goes back to the tab row.
  static bool DialKey(TPageControl& P, int Key) {
    detail::PageControlWidget* w = Widget(P);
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
    detail::PageControlWidget* w = Widget(P);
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
  detail::InstallPageControlAccessibility();
  detail::ControlPeer::Of(*this).tabStop = true;
}

void TPageControl::CreateWidget() {
  auto* w = new detail::PageControlWidget(detail::ParentWidgetOf(*this));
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
  // Whether the focus was in the page when the click came, for the switch it makes; a
  // click on the shown page's own tab switches nothing, and leaves nothing for the next
  // switch by the keys to read.
  w->bar->aroundClick = [this](const std::function<void()>& Press) {
    state_->focusWasInPage = PageControlAccess::FocusInPage(ActivePage());
    Press();
    state_->focusWasInPage = false;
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
  const int top = w->bar->height() + detail::kPageMargin;
  for (TTabSheet* page : state_->pages) {
    auto& peer = detail::ControlPeer::Of(*page);
    peer.left = detail::kPageMargin;
    peer.top = top;
    peer.width = w->width() - 2 * detail::kPageMargin;
    peer.height = w->height() - top - detail::kPageMargin;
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
