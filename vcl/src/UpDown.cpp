#include "vcl/UpDown.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

#include "Accessibility.h"
#include "ControlPeer.h"
#include "DevicePixels.h"
#include "PropertyTable.h"

namespace vcl {

namespace {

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
    owner_.UserStep(pressed_);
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
      owner_.UserStep(TUDBtnType::btNext);
    } else if (E->key() == Qt::Key_Down) {
      owner_.UserStep(TUDBtnType::btPrev);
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
    if (held_ && over_) owner_.UserStep(pressed_);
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
  // Setting a value from a screen reader walks there step by step, as a user would.
  void setCurrentValue(const QVariant& V) override {
    const int target = V.toInt();
    while (target > Owner().Position() && Owner().UserStep(TUDBtnType::btNext)) {
    }
    while (target < Owner().Position() && Owner().UserStep(TUDBtnType::btPrev)) {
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
    if (Action == increaseAction()) Owner().UserStep(TUDBtnType::btNext);
    if (Action == decreaseAction()) Owner().UserStep(TUDBtnType::btPrev);
    if (Action == setFocusAction()) QAccessibleWidget::doAction(Action);
  }

 private:
  TUpDown& Owner() const { return static_cast<UpDownWidget*>(widget())->Owner(); }
};

}  // namespace

TUpDown::TUpDown() : TControl(std::make_unique<detail::ControlPeer>()) {
  detail::InstallAccessible<UpDownWidget, AccessibleUpDown>();
  detail::ControlPeer::Of(*this).clickFocus = true;
}

void TUpDown::CreateWidget() {
  auto* w = new UpDownWidget(*this, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *w);
  detail::ControlPeer::Of(*this).widget = w;
  w->show();
}

TUpDown::~TUpDown() = default;

void TUpDown::SetPosition(std::int16_t Value) {
  position_ = std::clamp(Value, min_, max_);
  if (QWidget* w = detail::WidgetOf(*this)) w->update();
}

bool TUpDown::UserStep(TUDBtnType Button) {
  const std::int16_t next = Button == TUDBtnType::btNext ? static_cast<std::int16_t>(position_ + 1)
                                                         : static_cast<std::int16_t>(position_ - 1);
  if (next < min_ || next > max_) return false;
  const detail::UserInput input;
  position_ = next;
  QWidget* w = detail::WidgetOf(*this);
  const TControl* frame = detail::ReadingFrameAround(*this);
  const QString row = frame != nullptr ? detail::ReadLabels(*frame) : QString();
  if (w != nullptr) w->update();
  if (OnClick) detail::Dispatch([this, Button] { OnClick(this, Button); });
  // Told once the program has shown the step's effect, the digit row's new value first,
  // so that a screen reader reads the new value and not one it had kept.
  if (w != nullptr) {
    if (frame != nullptr && QAccessible::isActive()) {
      QAccessibleTextUpdateEvent text(w, 0, row, detail::ReadLabels(*frame));
      QAccessible::updateAccessibility(&text);
    }
    QAccessibleValueChangeEvent ev(w, position_);
    QAccessible::updateAccessibility(&ev);
  }
  return true;
}

const detail::PropertyTable& TUpDown::Properties() const {
  namespace kind = detail::kind;
  static const detail::PropertiesOf<TUpDown> table{
      TControl::Properties(),
      {
          {"Min", kind::Int16, &TUpDown::min_},
          {"Max", kind::Int16, &TUpDown::max_},
          {"Position", kind::Int16,
           [](TUpDown& U, std::int16_t Position) { U.SetPosition(Position); }},
          {"Wrap", kind::Name,
           [](TUpDown&, const String& Wrap, const detail::Property& P) {
             if (Wrap != "False") P.Fail("only False is supported for");
           }},
          {"OnClick", kind::Click, &TUpDown::OnClick},
      }};
  return table;
}

}  // namespace vcl
