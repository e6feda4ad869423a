// The widget of a label (TLabel).
#pragma once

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

#include "ControlPeer.h"
#include "Style.h"
#include "vcl/Label.h"

namespace vcl::detail {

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

}  // namespace vcl::detail
