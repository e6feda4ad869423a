#include "vcl/Bevel.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "Accessibility.h"
#include "ControlPeer.h"
#include "DevicePixels.h"
#include "PropertyTable.h"
#include "Style.h"

namespace vcl {

namespace {

// Two one-pixel rectangles offset by one pixel: shadow over highlight is an etched
// groove, highlight over shadow a ridge.
class BevelWidget : public QWidget {
 public:
  BevelWidget(const TBevel& Owner, QWidget* Parent) : QWidget(Parent), owner_(Owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    detail::DevicePixels d(p);
    const QColor shadow = detail::ToQColor(clBtnShadow);
    const QColor light = detail::ToQColor(clBtnHighlight);
    const QColor first = owner_.Raised() ? light : shadow;
    const QColor second = owner_.Raised() ? shadow : light;
    d.Outline(QRect(1, 1, width() - 1, height() - 1), second);
    d.Outline(QRect(0, 0, width() - 1, height() - 1), first);
  }

 public:
  const TBevel& Owner() const { return owner_; }

 private:
  const TBevel& owner_;
};

// A frame that reads labels (a digit row's digits, comma and unit) shows to screen
// readers as one static text of their captions, "001000,00 Hertz", with its prompts as
// labelled-by relations; any other frame is no more than a plain widget.
class AccessibleReadingFrame : public QAccessibleWidget, public detail::ReadOnlyText {
 public:
  explicit AccessibleReadingFrame(BevelWidget* W) : QAccessibleWidget(W, QAccessible::StaticText) {}
  static bool Wanted(const BevelWidget& W) {
    return !detail::ControlPeer::Of(W.Owner()).reads.empty();
  }

  void* interface_cast(QAccessible::InterfaceType T) override {
    if (T == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(T);
  }
  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Name) return Shown();
    return QAccessibleWidget::text(T);
  }
  using ReadOnlyText::text;
  QString Shown() const override { return detail::ReadLabels(Frame()); }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
  detail::AccessibleRelations relations(QAccessible::Relation Match) const override {
    return QAccessibleWidget::relations(Match) + detail::PromptRelations(Frame(), Match);
  }

 private:
  const TBevel& Frame() const { return static_cast<BevelWidget*>(widget())->Owner(); }
};

}  // namespace

TBevel::TBevel() : TControl(std::make_unique<detail::ControlPeer>()) {
  detail::InstallAccessible<BevelWidget, AccessibleReadingFrame>();
}

void TBevel::CreateWidget() {
  auto* w = new BevelWidget(*this, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *w);
  detail::ControlPeer::Of(*this).widget = w;
  w->show();
}

const detail::PropertyTable& TBevel::Properties() const {
  namespace kind = detail::kind;
  static const detail::PropertiesOf<TBevel> table{
      TControl::Properties(),
      {
          {"Style", kind::Name,
           [](TBevel& B, const String& Style, const detail::Property& P) {
             if (Style != "bsRaised" && Style != "bsLowered")
               P.Fail("unknown style " + Style + " in");
             B.raised_ = Style == "bsRaised";
           }},
          // The labels whose texts the frame reads as one value (`Reads = FR26 FR25 ...`).
          {"Reads", kind::Names,
           [](TBevel& B, const std::vector<String>& Labels, const detail::Property& P) {
             for (const String& label : Labels)
               detail::ControlPeer::Of(B).readsNames.emplace_back(label, P.line);
           }},
          {"Shape", kind::Name,
           [](TBevel&, const String& Shape, const detail::Property& P) {
             if (Shape != "bsFrame") P.Fail("only bsFrame is drawn for");
           }},
      }};
  return table;
}

}  // namespace vcl
