// How the controls show to assistive technology: the names, descriptions and prompt
// relations that the form description gives them, and the events that tell a screen
// reader about a changed text. Each control kind's own accessible interface uses these;
// nothing here draws or takes input.
#pragma once

#include <QAccessible>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include "BoundedText.h"
#include "ControlPeer.h"

namespace vcl::detail {

using AccessibleRelations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// A read-only text for assistive technology: its characters, words and lines, no
// selection and no caret. A control whose text changes needs one, since Qt's bridge passes
// a text update on only for an object with a text. Its offsets come from another process:
// each is brought into the text before use (BoundedText.h), and its pieces are found in
// one pass, where Qt's default boundary walks never end at the end of the text or before
// a space.
class ReadOnlyText : public BoundedTextReading {
 public:
  void selection(int, int* Start, int* End) const override { *Start = *End = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
};

// The accessible interface factory for the widgets of class W, an I for each. The
// widgets have no meta-object of their own, so Qt asks for them under their base classes'
// names; Wanted may turn some of them down, which then get Qt's own interface.
template <class W, class I>
QAccessibleInterface* AccessibleFactory(const QString&, QObject* Object) {
  auto* w = dynamic_cast<W*>(Object);
  return w != nullptr && I::Wanted(*w) ? new I(w) : nullptr;
}

// Makes the interfaces of W widgets Is, from the first control of the kind on.
template <class W, class I>
void InstallAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(&AccessibleFactory<W, I>);
    return true;
  }();
  (void)installed;
}

// The prompt relations of a control: the labels that label it (Label), and for a label
// the controls it labels (Labelled).
AccessibleRelations PromptRelations(const TControl& C, QAccessible::Relation Match);

// Tells assistive technology that the text W shows went from Old to New, and its name
// too where the name is that text (a label tells that itself), so that a screen reader
// hears a new result although the label never has the focus.
void NotifyTextChanged(QWidget* W, const QString& Old, const QString& New);

// The user's own input being handled: a pick from a list, a typed text, a step. The
// results that its handler changes are noted, and once the input is handled each that
// shows another text than before it is told to screen readers once, with its prompt
// ("Fréquence : 1234,56 Hz"), after what they are saying. A result that changes with no
// input (at start) is not told. Inputs may nest: the outermost tells.
class UserInput {
 public:
  UserInput();
  ~UserInput();
  UserInput(const UserInput&) = delete;
  UserInput& operator=(const UserInput&) = delete;

  // Notes that Result, a shown label that its form says to tell, shows a new caption;
  // Before is the text it showed until then.
  static void Changed(const TLabel& Result, const QString& Before);
};

// Tells screen readers Message about Source (a shown result, a page, a list), after what
// they are saying. Where Qt has no announcement, it is told as a notification of Source's
// own, or not at all where a screen reader already says it (a list's new item).
enum class WithoutAnnouncements { Notify, Skip };
void Announce(QWidget* Source, const QString& Message,
              WithoutAnnouncements Otherwise = WithoutAnnouncements::Notify);

// The text of the labels that a frame reads as one value: their captions in order, a
// word (more than one character) set off by a space: "001000,00 Hertz".
QString ReadLabels(const TControl& Frame);

// The frame beside C, on the same parent, that reads labels and whose rectangle holds C's
// (the frame of the digit row that an up-down steps), or nullptr.
const TControl* ReadingFrameAround(const TControl& C);

// The accessible children of Parent's widget: its child widgets, in order, minus those
// of the labels that a frame reads, which the frame shows as one text.
QList<QWidget*> AccessibleChildWidgets(const TControl& Parent);

}  // namespace vcl::detail
