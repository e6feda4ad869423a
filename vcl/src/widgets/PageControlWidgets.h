// The widgets of a page control (TPageControl): the control, its row of button tabs, and
// each page (TTabSheet).
#pragma once

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "DevicePixels.h"
#include "vcl/PageControl.h"

namespace vcl::detail {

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
  // Runs a press of the left button, given as Press, which may switch pages.
  std::function<void(const std::function<void()>& Press)> aroundClick;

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
    if (E->button() == Qt::LeftButton && aroundClick)
      aroundClick([this, E] { QTabBar::mousePressEvent(E); });
    else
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

// A page, the room its controls sit on.
class PageWidget : public QWidget {
 public:
  PageWidget(const TTabSheet& Owner, QWidget* Parent) : QWidget(Parent), owner_(Owner) {}
  const TTabSheet& Owner() const { return owner_; }

 private:
  const TTabSheet& owner_;
};

}  // namespace vcl::detail
