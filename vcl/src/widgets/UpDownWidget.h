// The widget of an up-down (TUpDown): its two arrows, drawn, clicked, held and keyed.
#pragma once

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QWidget>

#include "DevicePixels.h"
#include "UpDownAccess.h"
#include "vcl/UpDown.h"

namespace vcl::detail {

// Auto-repeat while an arrow is held, as a scroll bar repeats: a first pause, then a
// steady rate. The timer runs only while an arrow is down.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;

class UpDownWidget : public QWidget {
 public:
  UpDownWidget(TUpDown& Owner, QWidget* Parent) : QWidget(Parent), owner_(Owner) {
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    repeat_.setSingleShot(false);
    QObject::connect(&repeat_, &QTimer::timeout, this, [this] { Repeat(); });
  }

  TUpDown& Owner() const { return owner_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    DrawArrow(p, UpperRect(), TUDBtnType::btNext);
    DrawArrow(p, LowerRect(), TUDBtnType::btPrev);
  }

  // The focus that the keyboard (or an assistive tool) gives shows; the window's losing
  // and regaining the activation keeps what was shown.
  void focusInEvent(QFocusEvent* E) override {
    if (E->reason() != Qt::ActiveWindowFocusReason && E->reason() != Qt::PopupFocusReason)
      keyboardFocus_ = E->reason() != Qt::MouseFocusReason;
    if (keyboardFocus_) update();
  }
  void focusOutEvent(QFocusEvent* E) override {
    if (E->reason() != Qt::ActiveWindowFocusReason && E->reason() != Qt::PopupFocusReason &&
        keyboardFocus_) {
      keyboardFocus_ = false;
      update();
    }
  }

  void mousePressEvent(QMouseEvent* E) override {
    if (E->button() != Qt::LeftButton) return;
    pressed_ = ArrowAt(E->position().toPoint());
    held_ = true;
    update();
    UpDownAccess::UserStep(owner_, pressed_);
    repeat_.start(kRepeatDelayMs);
  }

  void mouseMoveEvent(QMouseEvent* E) override {
    if (!held_) return;
    // The arrow repeats only while the pointer stays on it, as a button does.
    const bool over =
        rect().contains(E->position().toPoint()) && ArrowAt(E->position().toPoint()) == pressed_;
    if (over != over_) {
      over_ = over;
      update();
    }
  }

  void mouseReleaseEvent(QMouseEvent* E) override {
    if (E->button() != Qt::LeftButton) return;
    Stop();
  }

  void hideEvent(QHideEvent*) override { Stop(); }

  // Once it has the focus, Up and Down step it as its arrows do; a held key repeats at
  // the keyboard's own rate, one step for each repeated press.
  void keyPressEvent(QKeyEvent* E) override {
    const Qt::KeyboardModifiers other = E->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (other != Qt::NoModifier) return QWidget::keyPressEvent(E);
    if (E->key() == Qt::Key_Up) {
      UpDownAccess::UserStep(owner_, TUDBtnType::btNext);
    } else if (E->key() == Qt::Key_Down) {
      UpDownAccess::UserStep(owner_, TUDBtnType::btPrev);
    } else {
      QWidget::keyPressEvent(E);
    }
  }

 private:
  QRect UpperRect() const { return {0, 0, width(), height() / 2}; }
  QRect LowerRect() const { return {0, height() / 2, width(), height() - height() / 2}; }
  TUDBtnType ArrowAt(QPoint P) const {
    return P.y() < height() / 2 ? TUDBtnType::btNext : TUDBtnType::btPrev;
  }

  void Repeat() {
    repeat_.setInterval(kRepeatIntervalMs);
    if (held_ && over_) UpDownAccess::UserStep(owner_, pressed_);
  }

  void Stop() {
    held_ = false;
    over_ = true;
    repeat_.stop();
    update();
  }

  // While the keyboard works the up-down, its buttons show in the selection's colours, as
  // the focus mark; a click that gives it the focus leaves it as it was drawn.
  void DrawArrow(QPainter& P, const QRect& R, TUDBtnType Which) const {
    const bool sunken = held_ && over_ && pressed_ == Which;
    const bool marked = keyboardFocus_ && hasFocus();
    {
      detail::DevicePixels d(P);
      detail::DrawWinButton(d, R, palette(), sunken,
                            palette().brush(marked ? QPalette::Highlight : QPalette::Button));
    }
    QStyleOption opt;
    opt.initFrom(this);
    if (marked)
      opt.palette.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
    opt.rect = R.adjusted(2, 2, -2, -2).translated(sunken ? 1 : 0, sunken ? 1 : 0);
    style()->drawPrimitive(
        Which == TUDBtnType::btNext ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
        &opt, &P, this);
  }

  TUpDown& owner_;
  QTimer repeat_;
  TUDBtnType pressed_ = TUDBtnType::btNext;
  bool held_ = false;
  bool over_ = true;
  bool keyboardFocus_ = false;
};

}  // namespace vcl::detail
