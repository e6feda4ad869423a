#include "vcl/Label.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <vector>

#include "Accessibility.h"
#include "ControlPeer.h"
#include "PropertyTable.h"
#include "Style.h"

namespace vcl {

namespace {

// Opaque in its parent's colour, plain text, no wrapping; it grows from its top-left
// corner to fit its text, so a long result runs past any frame drawn around it.
//
// A selectable label lets the mouse select its text and copies it, through its context
// menu or Ctrl+C. It still never takes the keyboard focus: a click on it leaves the focus,
// and so the Enter and Exit events, where they were.
class LabelWidget : public QLabel {
 public:
  LabelWidget(TLabel& Owner, QWidget* Parent) : QLabel(Parent), owner_(Owner) {
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetSelectable(false);
  }

  // Qt's label makes a whole text document for a selectable text, which draws the same
  // pixels as its plain drawing: a selectable label takes it on when a selection is first
  // begun, by the mouse or otherwise, rather than at start.
  void SetSelectable(bool On) {
    selectable_ = On;
    if (!On) Select(false);
    setFocusPolicy(Qt::NoFocus);
    if (On) {
      setCursor(Qt::IBeamCursor);
    } else {
      unsetCursor();
    }
  }
  bool Selectable() const { return selectable_; }

  // Selects Length characters from Start, when the label is selectable.
  void SelectText(int Start, int Length) {
    if (!Selectable()) return;
    Select(true);
    setSelection(Start, Length);
  }

  void Show(const String& Text) {
    const QString text = QString::fromStdString(Text);
    setText(text);
    // The size QLabel would ask for, measured once: its own size hint lays the text out
    // several times, which is most of the cost of a result update.
    resize(fontMetrics()
               .boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, text)
               .size());
  }

  TLabel& Owner() const { return owner_; }

  // The selection, or the whole text when nothing is selected.
  void Copy() const {
    QApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
  }

 protected:
  // The class library's labels of a window, told from Qt's own by their type: the class
  // has no meta-object of its own, so findChildren cannot tell them apart.
  static std::vector<LabelWidget*> LabelsOf(QWidget& Window) {
    std::vector<LabelWidget*> labels;
    for (QLabel* label : Window.findChildren<QLabel*>())
      if (auto* ours = dynamic_cast<LabelWidget*>(label)) labels.push_back(ours);
    return labels;
  }

  void showEvent(QShowEvent* E) override {
    QLabel::showEvent(E);
    if (Selectable()) EnsureCopyCommand(*window());
  }

  // The last selection made is the one that Ctrl+C copies: starting one here ends those
  // of the other labels and of the field that has the focus.
  void mousePressEvent(QMouseEvent* E) override {
    if (Selectable() && E->button() == Qt::LeftButton) {
      for (LabelWidget* other : LabelsOf(*window()))
        if (other != this && other->hasSelectedText()) other->setSelection(0, 0);
      QWidget* focus = QApplication::focusWidget();
      auto* combo = qobject_cast<QComboBox*>(focus);
      auto* field = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(focus);
      if (field != nullptr) field->deselect();
    }
    if (Selectable()) Select(true);
    QLabel::mousePressEvent(E);
  }

  // The toolkit's own entries, in its own (French) words; Copy works with no selection
  // too, and then copies the whole text.
  void contextMenuEvent(QContextMenuEvent* E) override {
    if (!Selectable()) return QLabel::contextMenuEvent(E);
    QMenu menu(this);
    QAction* copy = menu.addAction(
        QCoreApplication::translate("QWidgetTextControl", "&Copy") + QLatin1Char('\t') +
            QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText),
        this, [this] { Copy(); });
    copy->setObjectName(QStringLiteral("copy"));
    QAction* all = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"),
                                  this, [this] { SelectText(0, static_cast<int>(text().size())); });
    all->setObjectName(QStringLiteral("selectAll"));
    menu.exec(E->globalPos());
  }

 private:
  void Select(bool On) {
    const Qt::TextInteractionFlags flags = On ? Qt::TextSelectableByMouse : Qt::NoTextInteraction;
    if (textInteractionFlags() == flags) return;
    setTextInteractionFlags(flags);
    // Set after the flags, which would give the label the focus on a click.
    setFocusPolicy(Qt::NoFocus);
  }

  // One Ctrl+C command per window, for all its labels: it copies the shown label's
  // selection. It sees the key only when the control that has the focus leaves it: a
  // field with a selection of its own copies that instead. A filter rather than a
  // shortcut, so that the fields' menus still show Ctrl+C beside their Copy entries.
  static void EnsureCopyCommand(QWidget& Window) {
    static const QString name = QStringLiteral("vclCopyLabelSelection");
    if (Window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
    auto* command = new CopyCommand(Window);
    command->setObjectName(name);
    Window.installEventFilter(command);
  }

  class CopyCommand : public QObject {
   public:
    explicit CopyCommand(QWidget& Window) : QObject(&Window), window_(Window) {}

   protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
      if (Watched != &window_ || E->type() != QEvent::KeyPress ||
          !static_cast<QKeyEvent*>(E)->matches(QKeySequence::Copy))
        return false;
      for (LabelWidget* label : LabelsOf(window_)) {
        if (label->isVisible() && label->hasSelectedText()) {
          label->Copy();
          return true;
        }
      }
      return false;
    }

   private:
    QWidget& window_;
  };

  TLabel& owner_;
  bool selectable_ = false;
};

// Screen readers see a label as a static text with its text as its name (unless the
// description names it), its prompts as labelled-by relations, and a text interface:
// the text can be read by character, word or line, and a selection made with the mouse
// is the text's selection. Qt's own label interface has no text interface, without
// which a changed text reaches no screen reader.
class AccessibleLabel : public QAccessibleWidget, public detail::ReadOnlyText {
 public:
  explicit AccessibleLabel(LabelWidget* W) : QAccessibleWidget(W, QAccessible::StaticText) {}
  static bool Wanted(const LabelWidget&) { return true; }

  void* interface_cast(QAccessible::InterfaceType T) override {
    if (T == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(T);
  }

  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Name && widget()->accessibleName().isEmpty()) return Label()->text();
    return QAccessibleWidget::text(T);
  }
  using ReadOnlyText::text;
  QString Shown() const override { return Label()->text(); }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.selectableText = Label()->Selectable();
    return s;
  }

  detail::AccessibleRelations relations(QAccessible::Relation Match) const override {
    return QAccessibleWidget::relations(Match) + detail::PromptRelations(Label()->Owner(), Match);
  }

  void selection(int Index, int* Start, int* End) const override {
    *Start = *End = 0;
    if (Index != 0 || !Label()->hasSelectedText()) return;
    *Start = Label()->selectionStart();
    *End = *Start + static_cast<int>(Label()->selectedText().size());
  }
  int selectionCount() const override { return Label()->hasSelectedText() ? 1 : 0; }
  void addSelection(int Start, int End) override { setSelection(0, Start, End); }
  void removeSelection(int) override { Label()->setSelection(0, 0); }
  void setSelection(int, int Start, int End) override { Label()->SelectText(Start, End - Start); }
  QRect characterRect(int Offset) const override {
    const QString t = Label()->text();
    if (Offset < 0 || Offset >= t.size()) return {};
    const QFontMetrics m = Label()->fontMetrics();
    const QRect local(m.horizontalAdvance(t.left(Offset)), 0, m.horizontalAdvance(t.at(Offset)),
                      m.height());
    return {Label()->mapToGlobal(local.topLeft()), local.size()};
  }
  int offsetAtPoint(const QPoint& Point) const override {
    const QString t = Label()->text();
    const QFontMetrics m = Label()->fontMetrics();
    const int x = Label()->mapFromGlobal(Point).x();
    for (int i = 0; i < t.size(); ++i)
      if (x < m.horizontalAdvance(t.left(i + 1))) return i;
    return -1;
  }

 private:
  LabelWidget* Label() const { return static_cast<LabelWidget*>(widget()); }
};

LabelWidget* Widget(const TLabel& L) { return static_cast<LabelWidget*>(detail::WidgetOf(L)); }

}  // namespace

TLabel::TLabel() : TControl(std::make_unique<detail::ControlPeer>()) {
  detail::InstallAccessible<LabelWidget, AccessibleLabel>();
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
  LabelWidget* label = Widget(*this);
  if (label == nullptr) return;
  const QString old = label->text();
  label->Show(caption_);
  detail::NotifyTextChanged(label, old, label->text());
  if (old != label->text()) detail::UserInput::Changed(*this);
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
  auto* label = new LabelWidget(*this, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *label);
  detail::ControlPeer::Of(*this).widget = label;
  label->SetSelectable(selectable_);
  label->Show(caption_);
  label->show();
}

}  // namespace vcl
