#include "ControlPeer.h"
#include "Fonts.h"
#include "FormDescription.h"
#include "Style.h"

namespace vcl {

TControl::TControl(std::unique_ptr<detail::ControlPeer> Peer) : peer_(std::move(Peer)) {}

// The widgets belong to Qt's parent chain, which the form deletes as a whole; a control
// only forgets its widget.
TControl::~TControl() = default;

const String& TControl::Name() const { return peer_->name; }
int TControl::Left() const { return peer_->widget ? peer_->widget->x() : 0; }
int TControl::Top() const { return peer_->widget ? peer_->widget->y() : 0; }
int TControl::Width() const { return peer_->widget ? peer_->widget->width() : 0; }
int TControl::Height() const { return peer_->widget ? peer_->widget->height() : 0; }
bool TControl::Visible() const { return peer_->widget && peer_->widget->isVisible(); }
TControl* TControl::Parent() const { return peer_->parent; }
TForm* TControl::Form() const { return peer_->form; }
int TControl::TabOrder() const { return peer_->tabOrder; }
bool TControl::TabStop() const { return peer_->tabStop; }

void TControl::SetFocus() {
  if (peer_->widget) peer_->widget->setFocus(Qt::OtherFocusReason);
}

void TControl::Loaded() {}

bool TControl::SetProperty(const detail::Property& Prop) {
  QWidget* w = peer_->widget;
  const String& n = Prop.name;
  if (n == "Left") {
    w->move(Prop.Int(), w->y());
  } else if (n == "Top") {
    w->move(w->x(), Prop.Int());
  } else if (n == "Width") {
    w->resize(Prop.Int(), w->height());
  } else if (n == "Height") {
    w->resize(w->width(), Prop.Int());
  } else if (n == "TabOrder") {
    peer_->tabOrder = Prop.Int();
  } else if (n == "TabStop") {
    peer_->tabStop = detail::BoolValue(Prop);
  } else if (n == "Font") {
    detail::ApplyFont(*w, Prop);
  } else {
    return false;
  }
  return true;
}

}  // namespace vcl
