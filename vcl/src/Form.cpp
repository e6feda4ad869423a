#include "vcl/Form.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <algorithm>
#include <set>
#include <string_view>

#include "ControlPeer.h"
#include "Dispatch.h"
#include "Display.h"
#include "FormDescription.h"
#include "PropertyTable.h"
#include "Style.h"
#include "accessibility/Interfaces.h"
#include "vcl/Bevel.h"
#include "vcl/ComboBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/NumberText.h"
#include "vcl/PageControl.h"
#include "vcl/UpDown.h"
#include "widgets/FormWidget.h"

namespace vcl {

struct TForm::State {
  String caption;
  // What the task bar and the pagers show of the window: the application's title.
  String iconText;
  int clientWidth = 0;
  int clientHeight = 0;
  bool centre = false;
  bool shownOnce = false;
  TControl* active = nullptr;
  std::vector<std::unique_ptr<TControl>> controls;
  QMetaObject::Connection focusTracking;
};

namespace detail {

// The control classes that a description may name, each with what makes a control of it.
template <class C>
std::unique_ptr<TControl> MakeControl() {
  return std::make_unique<C>();
}

struct ControlClass {
  std::string_view name;
  std::unique_ptr<TControl> (*make)();
};

constexpr ControlClass kControlClasses[] = {
    {"TLabel", &MakeControl<TLabel>},       {"TComboBox", &MakeControl<TComboBox>},
    {"TUpDown", &MakeControl<TUpDown>},     {"TBevel", &MakeControl<TBevel>},
    {"TImage", &MakeControl<TImage>},       {"TPageControl", &MakeControl<TPageControl>},
    {"TTabSheet", &MakeControl<TTabSheet>},
};

// Builds a form from its description and the bindings of its class, failing loudly on
// anything it cannot place.
class FormBuilder final : private Handlers {
 public:
  FormBuilder(TForm& Form, const Bindings& B, const String& File)
      : form_(Form), b_(B), file_(File) {}

  void Build(const ObjectDescription& Root) {
    if (Root.className != b_.formClass) Fail(Root.line, "unknown class", Root.className);
    auto& peer = ControlPeer::Of(form_);
    peer.name = Root.name;
    peer.form = &form_;
    peer.widget->setObjectName(QString::fromStdString(Root.name));
    peer.file = file_;
    peer.line = Root.line;
    Apply(form_, Root);
    for (const auto& child : Root.children) Create(child, form_);
    for (const auto& [name, bind] : b_.controls)
      if (!boundControls_.count(name)) Fail(Root.line, "control never bound", name);
    for (const auto& [name, h] : b_.notifyHandlers)
      if (!boundHandlers_.count(name)) Fail(Root.line, "handler never bound", name);
    for (const auto& [name, h] : b_.clickHandlers)
      if (!boundHandlers_.count(name)) Fail(Root.line, "handler never bound", name);
    ResolvePrompts();
    for (auto& c : form_.state_->controls) c->Loaded();
    form_.Loaded();
  }

 private:
  [[noreturn]] void Fail(int Line, const String& Why, const String& Name) const {
    throw EFormError(file_, Line, Why, Name);
  }

  // The labels named by LabelledBy, DescribedBy and Reads, looked up once every control
  // exists.
  void ResolvePrompts() {
    for (auto& owned : form_.state_->controls) {
      TControl& c = *owned;
      ControlPeer& peer = ControlPeer::Of(c);
      for (const auto& [name, line] : peer.labelledByNames) {
        TControl& label = LabelNamed(name, line);
        peer.labelledBy.push_back(&label);
        ControlPeer::Of(label).labelFor.push_back(&c);
      }
      for (const auto& [name, line] : peer.describedByNames)
        peer.describedBy.push_back(&LabelNamed(name, line));
      for (const auto& [name, line] : peer.readsNames) {
        TLabel& label = LabelNamed(name, line);
        peer.reads.push_back(&label);
        ControlPeer::Of(label).readBy = &c;
      }
    }
  }

  TLabel& LabelNamed(const String& Name, int Line) const {
    TControl* c = form_.FindControl(Name);
    if (c == nullptr) Fail(Line, "unknown control", Name);
    auto* label = dynamic_cast<TLabel*>(c);
    if (label == nullptr) Fail(Line, "not a label", Name);
    return *label;
  }

  void Create(const ObjectDescription& D, TControl& Parent) {
    const auto made = std::find_if(std::begin(kControlClasses), std::end(kControlClasses),
                                   [&](const ControlClass& c) { return c.name == D.className; });
    if (made == std::end(kControlClasses)) Fail(D.line, "unknown class", D.className);
    std::unique_ptr<TControl> owned = made->make();
    if (form_.FindControl(D.name) != nullptr || D.name == form_.Name())
      Fail(D.line, "duplicate control", D.name);
    TControl& c = *owned;
    auto& peer = ControlPeer::Of(c);
    peer.name = D.name;
    peer.file = file_;
    peer.line = D.line;
    peer.parent = &Parent;
    peer.form = &form_;
    ControlPeer::Of(Parent).children.push_back(&c);
    form_.state_->controls.push_back(std::move(owned));

    auto member = std::find_if(b_.controls.begin(), b_.controls.end(),
                               [&](const auto& e) { return e.first == D.name; });
    if (member == b_.controls.end()) Fail(D.line, "unknown control", D.name);
    if (!member->second(&c)) Fail(D.line, "control of another class than its member", D.name);
    boundControls_.insert(D.name);

    Apply(c, D);
    for (const auto& child : D.children) Create(child, c);
  }

  void Apply(TControl& C, const ObjectDescription& D) {
    const PropertyTable& table = C.Properties();
    for (const Property& p : D.properties)
      if (!table.Apply(C, p, *this)) Fail(p.line, "unknown property", p.name);
  }

  TNotifyEvent Notify(const Property& P) override { return Handler(b_.notifyHandlers, P); }
  TUDClickEvent Click(const Property& P) override { return Handler(b_.clickHandlers, P); }

  template <class H>
  H Handler(const std::vector<std::pair<String, H>>& Known, const Property& P) {
    const String& name = P.Ident();
    const auto h =
        std::find_if(Known.begin(), Known.end(), [&](const auto& e) { return e.first == name; });
    if (h == Known.end()) Fail(P.line, "unknown handler", name);
    boundHandlers_.insert(name);
    return h->second;
  }

  TForm& form_;
  const Bindings& b_;
  String file_;
  std::set<String> boundControls_;
  std::set<String> boundHandlers_;
};

}  // namespace detail

TForm::TForm()
    : TControl(std::make_unique<detail::ControlPeer>(new detail::FormWidget)),
      state_(std::make_unique<State>()) {
  detail::InstallFormAccessibility();
  QWidget* w = detail::WidgetOf(*this);
  w->setPalette(detail::ClassicPalette());
  // The form tracks its active control itself: Enter and Exit are raised only when the
  // focus moves between two controls of this window, never when the window or a
  // drop-down list takes it away.
  state_->focusTracking =
      QObject::connect(qApp, &QApplication::focusChanged, w, [this](QWidget*, QWidget* Now) {
        QWidget* top = detail::WidgetOf(*this);
        if (Now == nullptr || Now->window() != top) return;
        TControl* found = nullptr;
        for (QWidget* x = Now; x != nullptr && x != top && found == nullptr;
             x = x->parentWidget()) {
          TControl* c = FindControl(x->objectName().toStdString());
          if (c != nullptr && detail::WidgetOf(*c) == x) found = c;
        }
        if (found == nullptr || found == state_->active) return;
        TControl* previous = state_->active;
        state_->active = found;
        if (previous != nullptr && previous->OnExit)
          detail::Dispatch([previous] { previous->OnExit(previous); });
        if (found->OnEnter) detail::Dispatch([found] { found->OnEnter(found); });
      });
}

TForm::~TForm() {
  QObject::disconnect(state_->focusTracking);
  delete detail::WidgetOf(*this);
}

void TForm::Load(const String& Text, const String& SourceName, const detail::Bindings& B) {
  detail::FormBuilder(*this, B, SourceName).Build(detail::ParseFormDescription(Text, SourceName));
  if (OnCreate) detail::Dispatch([this] { OnCreate(this); });
}

void TForm::LoadResource(const detail::Bindings& B) {
  QFile file(QString::fromStdString(B.formFile));
  if (!file.open(QIODevice::ReadOnly)) throw EFormError(B.formFile, 0, "cannot read the form");
  Load(file.readAll().toStdString(), B.formFile, B);
}

const String& TForm::Caption() const { return state_->caption; }
void TForm::SetIconText(const String& Text) { state_->iconText = Text; }
TControl* TForm::ActiveControl() const { return state_->active; }

TControl* TForm::FindControl(const String& Name) const {
  for (const auto& c : state_->controls)
    if (c->Name() == Name) return c.get();
  return nullptr;
}

void TForm::Show() {
  auto* w = static_cast<detail::FormWidget*>(detail::WidgetOf(*this));
  // Before the window is placed for that scale.
  if (!state_->shownOnce) detail::RequireShowableScale(*w);
  w->setWindowIconText(QString::fromStdString(state_->iconText));
  if (state_->centre) {
    w->centreOnScreen = true;
    w->CentreFrame();
  }
  // Everything is bound and checked at load; the widgets of the controls, of the window
  // and of its shown page (the other pages wait for their first show), are made at the
  // first show, in the window's font. The window is put on the screen first: the window
  // manager frames it meanwhile, and its first paint finds every control there.
  const bool first = !state_->shownOnce;
  w->show();
  w->activateWindow();
  if (first) {
    state_->shownOnce = true;
    detail::MakeWidgets(*this, [this] { CreateChildWidgets(); });
  }
  // The first tab stop of the window takes the focus, as on activation.
  for (TControl* k : detail::ChildrenInTabOrder(*this)) {
    if (k->TabStop()) {
      k->SetFocus();
      break;
    }
  }
}

// The window's widget exists from construction, for the window's settings to go on it.
void TForm::CreateWidget() {}

void TForm::Close() { detail::WidgetOf(*this)->close(); }

// The window's own properties. Of what every control takes it takes only the events: its
// size is its client size, its place the screen's centre, and its font is set on it at once.
const detail::PropertyTable& TForm::Properties() const {
  namespace kind = detail::kind;
  static const detail::PropertiesOf<TForm> table{
      TControl::Properties().Events(),
      {
          {"Caption", kind::Text,
           [](TForm& F, const String& Caption) {
             F.state_->caption = Caption;
             detail::WidgetOf(F)->setWindowTitle(QString::fromStdString(Caption));
           }},
          {"ClientWidth", kind::Integer,
           [](TForm& F, int Width) {
             F.state_->clientWidth = Width;
             detail::WidgetOf(F)->setFixedSize(F.state_->clientWidth, F.state_->clientHeight);
           }},
          {"ClientHeight", kind::Integer,
           [](TForm& F, int Height) {
             F.state_->clientHeight = Height;
             detail::WidgetOf(F)->setFixedSize(F.state_->clientWidth, F.state_->clientHeight);
           }},
          {"Color", kind::Color,
           [](TForm& F, TColor Color) {
             QWidget* w = detail::WidgetOf(F);
             QPalette pal = w->palette();
             pal.setColor(QPalette::Window, detail::ToQColor(Color));
             w->setPalette(pal);
           }},
          {"BorderStyle", kind::Name,
           [](TForm& F, const String& Style, const detail::Property& P) {
             if (Style != "bsDialog") P.Fail("only bsDialog is supported for");
             // A dialog frame: title and close button, no resizing, no minimise or maximise.
             detail::WidgetOf(F)->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint |
                                                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                 Qt::WindowCloseButtonHint);
           }},
          // A dialog frame keeps only the window menu and the close button, whatever is
          // stored.
          {"BorderIcons", kind::Name},
          {"Position", kind::Name,
           [](TForm& F, const String& Position, const detail::Property& P) {
             if (Position != "poScreenCenter") P.Fail("only poScreenCenter is supported for");
             F.state_->centre = true;
           }},
          // Creating the window with a dialog frame sets its state back to normal.
          {"WindowState", kind::Name},
          // Set on the window before any control's widget is made, so that every widget is
          // born in its font and no text is ever measured in another one.
          {"Font", kind::Font,
           [](TForm& F, const detail::FontSetting& Font) {
             detail::ApplyFont(*detail::WidgetOf(F), Font);
           }},
          {"OnCreate", kind::Notify, &TForm::OnCreate},
      }};
  return table;
}

}  // namespace vcl
