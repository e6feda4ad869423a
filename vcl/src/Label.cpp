#include "vcl/Label.h"

#include <QString>

#include "ControlPeer.h"
#include "PropertyTable.h"
#include "Style.h"
#include "accessibility/Accessibility.h"
#include "accessibility/Interfaces.h"
#include "widgets/LabelWidget.h"

namespace vcl {

namespace {

detail::LabelWidget* Widget(const TLabel& L) {
  return static_cast<detail::LabelWidget*>(detail::WidgetOf(L));
}

}  // namespace

TLabel::TLabel() : TControl(std::make_unique<detail::ControlPeer>()) {
  detail::InstallLabelAccessibility();
}

const String& TLabel::Caption() const { return caption_; }

// A label whose widget is not made yet only keeps its text: it is measured when the
// label is first shown.
//
// A changed text is told to assistive technology, and to the frame that reads the label
// with others, if any.
void TLabel::SetCaption(const String& Text) {
  const auto& peer = detail::ControlPeer::Of(*this);
  const QString row = peer.readBy != nullptr ? detail::ReadLabels(*peer.readBy) : QString();
  caption_ = Text;
  detail::LabelWidget* label = Widget(*this);
  if (label == nullptr) return;
  const QString old = label->text();
  label->Show(caption_);
  detail::NotifyTextChanged(label, old, label->text());
  if (old != label->text()) detail::UserInput::Changed(*this, old);
  if (peer.readBy != nullptr)
    detail::NotifyTextChanged(detail::WidgetOf(*peer.readBy), row,
                              detail::ReadLabels(*peer.readBy));
}

const detail::PropertyTable& TLabel::Properties() const {
  namespace kind = detail::kind;
  static const detail::PropertiesOf<TLabel> table{
      TControl::Properties(),
      {
          {"Caption", kind::Text, &TLabel::caption_},
          // A result that screen readers hear when the user's input changes it, with this
          // prompt.
          {"AccessibleAnnounce", kind::Text,
           [](TLabel& L, const String& Prompt) {
             detail::ControlPeer::Of(L).accessibleAnnounce = Prompt;
           }},
          {"Selectable", kind::Bool, &TLabel::selectable_},
          // A label is filled with its parent's colour unless it has one of its own.
          {"Color", kind::Color,
           [](TLabel& L, TColor Color) { detail::ControlPeer::Of(L).color = Color; }},
      }};
  return table;
}

void TLabel::CreateWidget() {
  auto* label = new detail::LabelWidget(*this, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *label);
  detail::ControlPeer::Of(*this).widget = label;
  label->SetSelectable(selectable_);
  label->Show(caption_);
  label->show();
}

}  // namespace vcl
