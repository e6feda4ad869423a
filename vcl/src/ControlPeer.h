// The Qt side of a control: its settings as the description gave them, and the widget
// that shows it once the control is first shown. Only the class library and its tests
// see this.
#pragma once

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "FormDescription.h"
#include "Style.h"
#include "vcl/Control.h"

namespace vcl {
class TLabel;
}

namespace vcl::detail {

struct ControlPeer {
  ControlPeer() = default;
  explicit ControlPeer(QWidget* W) : widget(W) {}
  virtual ~ControlPeer() = default;

  // Null until the control is first shown: the controls of a page that was never shown
  // have none.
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

  // The settings every widget takes when it is made.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::optional<FontSetting> font;
  // A colour of its own for the background, else its parent's.
  std::optional<TColor> color;

  // What assistive technology is told about the control, as the description says it:
  // its name and description, the labels that are its prompts (LabelledBy) or that it is
  // described by (DescribedBy: their texts come first in its description), and for a
  // label, the controls it is the prompt of, and the prompt that a result is told with. A frame
  // that Reads labels shows their texts as one value, and each label read knows that frame.
  String accessibleName;
  String accessibleDescription;
  // For a result: the prompt it is told with when the user's input changes it.
  String accessibleAnnounce;
  std::vector<TControl*> labelledBy;
  std::vector<TControl*> labelFor;
  std::vector<const TLabel*> describedBy;
  std::vector<const TLabel*> reads;
  TControl* readBy = nullptr;
  // The names that LabelledBy, DescribedBy and Reads give, with their lines, until every
  // control exists and the form resolves them.
  std::vector<std::pair<String, int>> labelledByNames;
  std::vector<std::pair<String, int>> describedByNames;
  std::vector<std::pair<String, int>> readsNames;

  // The widget that child controls are placed on: the page area of a page control, the
  // page itself for a tab sheet.
  virtual QWidget* client() { return widget; }

  static ControlPeer& Of(const TControl& C) { return *C.peer_; }

  // Makes the widget of C, then those of its children (a page control makes only its
  // shown page's), unless C already has one.
  static void Create(TControl& C);
};

// The controls placed on Parent, in tab order (creation order among equals).
inline std::vector<TControl*> ChildrenInTabOrder(const TControl& Parent) {
  std::vector<TControl*> kids = ControlPeer::Of(Parent).children;
  std::stable_sort(kids.begin(), kids.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  return kids;
}

// The widget that shows a control, or nullptr while it has none.
inline QWidget* WidgetOf(const TControl& C) { return ControlPeer::Of(C).widget; }

// The widget a new widget of C goes on: its parent's client area.
QWidget* ParentWidgetOf(const TControl& C);

// Applies to W, the new widget of C, what every control shares: its name, place, size,
// font, colours, and accessible name and description. Each kind calls it as soon as it has made its
// widget, before it adds anything that measures text, so that no text is ever measured in another
// font.
void ApplyCommon(const TControl& C, QWidget& W);

// Runs Make, which makes widgets of Form's controls, with the window's font as the
// application's (a new line edit lays out its empty text in the application's font before
// it takes its own, which would load a font that nothing shows), then chains the new
// widgets into the window's tab order.
void MakeWidgets(const TControl& Form, const std::function<void()>& Make);

// Takes the decimal separator of number texts from the user's locale.
void ReadDecimalSeparator();

}  // namespace vcl::detail
