#include <QApplication>

#include "ControlPeer.h"
#include "Fonts.h"
#include "FormDescription.h"
#include "PropertyTable.h"
#include "Style.h"
#include "vcl/Label.h"

namespace vcl {

TControl::TControl(std::unique_ptr<detail::ControlPeer> Peer) : peer_(std::move(Peer)) {}

// The widgets belong to Qt's parent chain, which the form deletes as a whole; a control
// only forgets its widget.
TControl::~TControl() = default;

const String& TControl::Name() const { return peer_->name; }
int TControl::Left() const { return peer_->widget ? peer_->widget->x() : peer_->left; }
int TControl::Top() const { return peer_->widget ? peer_->widget->y() : peer_->top; }
int TControl::Width() const { return peer_->widget ? peer_->widget->width() : peer_->width; }
int TControl::Height() const { return peer_->widget ? peer_->widget->height() : peer_->height; }
TControl* TControl::Parent() const { return peer_->parent; }
TForm* TControl::Form() const { return peer_->form; }
int TControl::TabOrder() const { return peer_->tabOrder; }
bool TControl::TabStop() const { return peer_->tabStop; }

void TControl::SetFocus() {
  if (peer_->widget) peer_->widget->setFocus(Qt::OtherFocusReason);
}

void TControl::Loaded() {}

void TControl::CreateChildWidgets() {
  for (TControl* child : peer_->children) detail::ControlPeer::Create(*child);
}

// What every control placed on a form takes: its place, size, font, tab order, what
// assistive technology is told about it, and the focus events.
const detail::PropertyTable& TControl::Properties() const {
  namespace kind = detail::kind;
  static const detail::PropertiesOf<TControl> table{
      {"Left", kind::Integer, [](TControl& C, int Left) { C.peer_->left = Left; }},
      {"Top", kind::Integer, [](TControl& C, int Top) { C.peer_->top = Top; }},
      {"Width", kind::Integer, [](TControl& C, int Width) { C.peer_->width = Width; }},
      {"Height", kind::Integer, [](TControl& C, int Height) { C.peer_->height = Height; }},
      {"TabOrder", kind::Integer, [](TControl& C, int Order) { C.peer_->tabOrder = Order; }},
      {"TabStop", kind::Bool, [](TControl& C, bool Stop) { C.peer_->tabStop = Stop; }},
      {"Font", kind::Font,
       [](TControl& C, const detail::FontSetting& Font) { C.peer_->font = Font; }},
      {"AccessibleName", kind::Text,
       [](TControl& C, const String& Text) { C.peer_->accessibleName = Text; }},
      {"AccessibleDescription", kind::Text,
       [](TControl& C, const String& Text) { C.peer_->accessibleDescription = Text; }},
      {"LabelledBy", kind::Names,
       [](TControl& C, const std::vector<String>& Labels, const detail::Property& P) {
         for (const String& label : Labels) C.peer_->labelledByNames.emplace_back(label, P.line);
       }},
      {"DescribedBy", kind::Names,
       [](TControl& C, const std::vector<String>& Labels, const detail::Property& P) {
         for (const String& label : Labels) C.peer_->describedByNames.emplace_back(label, P.line);
       }},
      {"OnEnter", kind::Notify, &TControl::OnEnter},
      {"OnExit", kind::Notify, &TControl::OnExit},
  };
  return table;
}

namespace detail {

void ControlPeer::Create(TControl& C) {
  if (Of(C).widget) return;
  C.CreateWidget();
  C.CreateChildWidgets();
}

QWidget* ParentWidgetOf(const TControl& C) {
  const TControl* parent = C.Parent();
  return parent ? ControlPeer::Of(*parent).client() : nullptr;
}

void ApplyCommon(const TControl& C, QWidget& W) {
  const ControlPeer& peer = ControlPeer::Of(C);
  W.setObjectName(QString::fromStdString(peer.name));
  W.setGeometry(peer.left, peer.top, peer.width, peer.height);
  if (peer.font) ApplyFont(W, *peer.font);
  if (peer.color) {
    QPalette pal = W.palette();
    pal.setColor(QPalette::Window, ToQColor(*peer.color));
    W.setPalette(pal);
  }
  if (!peer.accessibleName.empty())
    W.setAccessibleName(QString::fromStdString(peer.accessibleName));
  // The labels a control is described by are prompts, whose texts stay as the description
  // gives them.
  String description;
  for (const TLabel* label : peer.describedBy) description += label->Caption() + " ";
  description += peer.accessibleDescription;
  if (!description.empty()) W.setAccessibleDescription(QString::fromStdString(description));
}

namespace {

// Qt's focus chain follows the tab order of the controls that have a widget: the form's
// own tab stops, and after the page control's tab row the tab stops of each page.
void ChainTabOrder(const TControl& Form) {
  std::vector<QWidget*> chain;
  auto append = [&chain](const TControl& Parent, auto& Self) -> void {
    for (TControl* k : ChildrenInTabOrder(Parent)) {
      QWidget* w = WidgetOf(*k);
      if (w == nullptr) continue;
      if (k->TabStop()) chain.push_back(w->focusProxy() ? w->focusProxy() : w);
      Self(*k, Self);
    }
  };
  append(Form, append);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace

void MakeWidgets(const TControl& Form, const std::function<void()>& Make) {
  const QFont application = QApplication::font();
  QApplication::setFont(WidgetOf(Form)->font());
  Make();
  QApplication::setFont(application);
  ChainTabOrder(Form);
}

}  // namespace detail

}  // namespace vcl
