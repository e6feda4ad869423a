#include "vcl/Label.h"

#include <QLabel>

#include "ControlPeer.h"
#include "Style.h"

namespace vcl {

namespace {

// Opaque in its parent's colour, plain text, no wrapping; it grows from its top-left
// corner to fit its text, so a long result runs past any frame drawn around it.
class LabelWidget : public QLabel {
 public:
  LabelWidget() {
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
  }
};

}  // namespace

TLabel::TLabel() : TControl(std::make_unique<detail::ControlPeer>(new LabelWidget)) {}

const String& TLabel::Caption() const { return caption_; }

void TLabel::SetCaption(const String& Text) {
  caption_ = Text;
  auto* label = static_cast<QLabel*>(detail::WidgetOf(*this));
  const QString text = QString::fromStdString(Text);
  label->setText(text);
  // The size QLabel would ask for, measured once: its own size hint lays the text out
  // several times, which is most of the cost of a result update.
  label->resize(label->fontMetrics()
                    .boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, text)
                    .size());
}

bool TLabel::SetProperty(const detail::Property& Prop) {
  // The text is measured once the font is known, when the form is built.
  if (Prop.name == "Caption") {
    caption_ = Prop.Text();
    return true;
  }
  // A label is filled with its parent's colour unless it has one of its own.
  if (Prop.name == "Color") {
    QWidget* w = detail::WidgetOf(*this);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, detail::ToQColor(detail::ColorValue(Prop, Prop.Ident())));
    w->setPalette(pal);
    return true;
  }
  return TControl::SetProperty(Prop);
}

void TLabel::Loaded() { SetCaption(caption_); }

}  // namespace vcl
