// The Qt side of a control: the widget that shows it and the settings that the form
// reader and the form need. Only the class library and its tests see this.
#pragma once

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "FormDescription.h"
#include "vcl/Control.h"

namespace vcl::detail {

struct ControlPeer {
  explicit ControlPeer(QWidget* W) : widget(W) {}
  virtual ~ControlPeer() = default;

  QPointer<QWidget> widget;
  String name;
  // Where the description declares the control, for the errors found after reading it.
  String file;
  int line = 0;
  TControl* parent = nullptr;
  TForm* form = nullptr;
  int tabOrder = -1;
  bool tabStop = false;
  // Whether a click may give the control the focus although it is no tab stop.
  bool clickFocus = false;
  // The controls placed on this one, in creation order.
  std::vector<TControl*> children;

  // The widget that child controls are placed on: the page area of a page control, the
  // page itself for a tab sheet.
  virtual QWidget* client() { return widget; }

  static ControlPeer& Of(const TControl& C) { return *C.peer_; }
};

// The controls placed on Parent, in tab order (creation order among equals).
inline std::vector<TControl*> ChildrenInTabOrder(const TControl& Parent) {
  std::vector<TControl*> kids = ControlPeer::Of(Parent).children;
  std::stable_sort(kids.begin(), kids.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  return kids;
}

// The widget that shows a control.
inline QWidget* WidgetOf(const TControl& C) { return ControlPeer::Of(C).widget; }

// Runs a program handler through the application's one dispatch point: an exception
// that escapes it is shown in the error message box and the program goes on.
void Dispatch(const std::function<void()>& Handler);

// Takes the decimal separator of number texts from the user's locale.
void ReadDecimalSeparator();

}  // namespace vcl::detail
