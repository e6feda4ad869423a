#include "vcl/UpDown.h"

#include <QAccessible>

#include "ControlPeer.h"
#include "Dispatch.h"
#include "Platform.h"
#include "PropertyTable.h"
#include "accessibility/Accessibility.h"
#include "accessibility/Interfaces.h"
#include "widgets/UpDownWidget.h"

namespace vcl {

TUpDown::TUpDown() : TControl(std::make_unique<detail::ControlPeer>()) {
  detail::InstallUpDownAccessibility();
  detail::ControlPeer::Of(*this).clickFocus = true;
}

void TUpDown::CreateWidget() {
  auto* w = new detail::UpDownWidget(*this, detail::ParentWidgetOf(*this));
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
  const std::int16_t before = position_;
  position_ = next;
  QWidget* w = detail::WidgetOf(*this);
  const TControl* frame = detail::ReadingFrameAround(*this);
  const QString row = frame != nullptr ? detail::ReadLabels(*frame) : QString();
  if (w != nullptr) w->update();
  if (OnClick) detail::Dispatch([this, Button] { OnClick(this, Button); });
  // Told once the program has shown the step's effect, the digit row's new value first,
  // so that a screen reader reads the new value and not one it had kept. Where the
  // handler put this digit back where it was (a floor that raised the row), its value
  // has not changed, and a screen reader that drops such a change would never say the
  // row's new value: the row is told instead, as it is at every step where screen
  // readers would say the digit alone.
  if (w != nullptr) {
    const QString now = frame != nullptr ? detail::ReadLabels(*frame) : QString();
    if (frame != nullptr) detail::NotifyTextChanged(w, row, now);
    if (position_ != before) {
      QAccessibleValueChangeEvent ev(w, position_);
      QAccessible::updateAccessibility(&ev);
    }
    if (now != row && (position_ == before || !detail::ScreenReadersReadStepText()))
      detail::Announce(w, now);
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
