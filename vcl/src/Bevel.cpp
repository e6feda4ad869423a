#include "vcl/Bevel.h"

#include <QPainter>

#include "ControlPeer.h"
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
    const QColor shadow = detail::ToQColor(clBtnShadow);
    const QColor light = detail::ToQColor(clBtnHighlight);
    const QColor first = owner_.Raised() ? light : shadow;
    const QColor second = owner_.Raised() ? shadow : light;
    p.setPen(second);
    p.drawRect(1, 1, width() - 2, height() - 2);
    p.setPen(first);
    p.drawRect(0, 0, width() - 2, height() - 2);
  }

 private:
  const TBevel& owner_;
};

}  // namespace

TBevel::TBevel() : TControl(std::make_unique<detail::ControlPeer>()) {}

void TBevel::CreateWidget() {
  auto* w = new BevelWidget(*this, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *w);
  detail::ControlPeer::Of(*this).widget = w;
  w->show();
}

bool TBevel::SetProperty(const detail::Property& Prop) {
  if (Prop.name == "Style") {
    const String& style = Prop.Ident();
    if (style != "bsRaised" && style != "bsLowered") Prop.Fail("unknown style " + style + " in");
    raised_ = style == "bsRaised";
    return true;
  }
  if (Prop.name == "Shape") {
    if (Prop.Ident() != "bsFrame") Prop.Fail("only bsFrame is drawn for");
    return true;
  }
  return TControl::SetProperty(Prop);
}

}  // namespace vcl
