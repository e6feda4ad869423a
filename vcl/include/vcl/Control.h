// The base of every control of a form: its name, place, parent, tab order and the
// OnEnter/OnExit events that the form raises as the keyboard focus moves between its
// controls. It draws nothing itself, and it exists from load whether or not its widget
// has been made.
#pragma once

#include <memory>

#include "vcl/Types.h"

namespace vcl {

namespace detail {
struct ControlPeer;
class PropertyTable;
class FormBuilder;
}  // namespace detail

class TForm;

class TControl : public TObject {
 public:
  ~TControl() override;

  const String& Name() const;
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;

  // The control this one sits on (a page or the form); the form itself has none.
  TControl* Parent() const;
  // The form this control belongs to.
  TForm* Form() const;

  int TabOrder() const;
  bool TabStop() const;
  // Gives this control the keyboard focus; the form raises OnExit/OnEnter as for a user.
  void SetFocus();

  // Raised by the form when the keyboard focus moves into this control from another
  // control of the same window, and out of it to another one. Never raised when the
  // whole window gains or loses the focus.
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  explicit TControl(std::unique_ptr<detail::ControlPeer> Peer);

  // The properties and events this kind of control takes from a form description, by
  // name: a class that takes any of its own returns its own table, which starts from its
  // base class's.
  virtual const detail::PropertyTable& Properties() const;
  // Called once the whole form is built, in creation order.
  virtual void Loaded();
  // Makes the widget that shows the control, with every setting it has by then; called
  // once, when the control is first shown: at the window's first show for the window's
  // own controls and those of its shown page, at its page's first switch for a control
  // of another page. Until then the control keeps everything that is set on it.
  virtual void CreateWidget() = 0;
  // Makes the widgets of the controls placed on this one, once its own widget exists.
  virtual void CreateChildWidgets();

 private:
  friend struct detail::ControlPeer;
  friend class detail::FormBuilder;
  std::unique_ptr<detail::ControlPeer> peer_;
};

}  // namespace vcl
