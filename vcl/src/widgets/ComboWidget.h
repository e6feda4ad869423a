// The widget of a selector (TComboBox): an editable field over a drop-down list.
#pragma once

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextBoundaryFinder>
#include <QWheelEvent>
#include <algorithm>

#include "Style.h"
#include "vcl/ComboBox.h"

namespace vcl::detail {

constexpr int kItemHeight = 16;
constexpr int kVisibleItems = 8;
// The longest text the field takes. No item is longer than a few characters, so a longer
// text can never match one; but the field lays out its whole line again at every blink of
// the cursor, so a paste of many kilobytes would keep the program busy for as long as the
// field has the focus. A thousand characters are far beyond anything typed and cost next
// to nothing; a longer paste is cut there, and reported as one edit like any other.
// Qt counts the limit in UTF-16 units and cuts there, which can split a character (half
// an emoji); the field cuts on a character boundary instead (see InsertFitting, Whole).
constexpr int kMaxTextLength = 1000;

// The length of the longest start of Text that ends on a character boundary (a whole
// grapheme: a surrogate pair, a letter with its accents) and takes at most Room units.
inline qsizetype FittingLength(const QString& Text, qsizetype Room) {
  if (Text.size() <= Room) return Text.size();
  if (Room <= 0) return 0;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, Text);
  graphemes.setPosition(Room);
  if (graphemes.isAtBoundary()) return Room;
  return std::max<qsizetype>(0, graphemes.toPreviousBoundary());
}

// Whether Qt's field takes a key's text as typed text.
inline bool TypesText(const QKeyEvent& E) {
  const QString text = E.text();
  if (text.isEmpty()) return false;
  const QChar c = text.front();
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers mods = E.modifiers();
  if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Whether a key steps a closed list to the next or previous item, as Qt's combo box takes
// Up, Down, Page Up and Page Down without Ctrl or Alt.
inline bool StepsList(const QKeyEvent& E) {
  const int key = E.key();
  return (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
          key == Qt::Key_PageDown) &&
         !(E.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

class ItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), kItemHeight};
  }
};

class ComboWidget : public QComboBox {
 public:
  ComboWidget(TComboBox& Owner, QWidget* Parent) : QComboBox(Parent), owner_(Owner) {}

  // Made editable once it has its font, so that its field is born in that font. The field
  // is given as setEditable(true) would make it, which would make the list as well.
  void Setup() {
    auto* field = new QLineEdit(this);
    field->setPalette(palette());
    setLineEdit(field);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setDuplicatesEnabled(true);
    setMaxVisibleItems(kVisibleItems);
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->setMaxLength(kMaxTextLength);
    // The field is the selector's own text, and a screen reader names it as the selector.
    field->setAccessibleName(accessibleName());
    field->setAccessibleDescription(accessibleDescription());
    // When the field loses the focus Qt would pick an item whose text matches the field,
    // ignoring case, and report it as activated: leaving a selector is no pick.
    QObject::disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
    lineEdit()->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);
    lineEdit()->setCursor(Qt::PointingHandCursor);
  }

  TComboBox& Owner() const { return owner_; }

  // The field and its list are filled with the desktop colour and written in the font
  // colour.
  void ApplyColours() {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, detail::ToQColor(clBackground));
    setPalette(pal);
  }

  // The drop-down list, made when it is first wanted (most selectors of a session are
  // never opened, and the list with its frame and scroll bars costs more to make than the
  // rest of the selector): items of the fixed height, the field's colours and its cursor.
  QAbstractItemView* List() {
    if (!listMade_) {
      listMade_ = true;
      setItemDelegate(new ItemDelegate(this));
      view()->setCursor(Qt::PointingHandCursor);
      view()->setPalette(palette());
      view()->installEventFilter(this);
    }
    return view();
  }
  bool ListShown() const { return listMade_ && view()->isVisible(); }

  // The field's text after an edit. Qt itself inserts what fits of a text that arrives
  // other than by a key (the context menu's paste, the middle button, a drop), cut in
  // UTF-16 units: half a character left at the end of what was inserted is taken away.
  QString Whole(const QString& Edited) {
    QLineEdit* field = lineEdit();
    const int end = field->cursorPosition();
    if (end <= 0 || end > Edited.size() || !Edited.at(end - 1).isHighSurrogate() ||
        (end < Edited.size() && Edited.at(end).isLowSurrogate()))
      return Edited;
    QString whole = Edited;
    whole.remove(end - 1, 1);
    const QSignalBlocker block(field);
    field->setText(whole);
    field->setCursorPosition(end - 1);
    return whole;
  }

  // The list opens on the selected item, or with none shown selected when none is, also
  // where an earlier opening left another row highlighted that was never picked (Qt 6.8
  // keeps it).
  void showPopup() override {
    List();
    ShowSelectedInList();
    QComboBox::showPopup();
    ShowSelectedInList();
  }

 protected:
  // Qt hands a new font on to the list, making it first. The font is set once, as soon as
  // the selector is made and before anything has asked its size, so there is nothing else
  // to bring up to date; the list, when it is made, is born in the selector's font.
  void changeEvent(QEvent* E) override {
    if (E->type() == QEvent::FontChange && !listMade_) return QWidget::changeEvent(E);
    QComboBox::changeEvent(E);
  }

  // The wheel steps through the items of the selector that has the focus only, as the
  // platform's lists do; turning it over another one must not change a value. It steps
  // as Up and Down do: from no item either way to the first, the new text selected.
  void wheelEvent(QWheelEvent* E) override {
    if (!hasFocus()) {
      E->ignore();
      return;
    }
    const int before = currentIndex();
    if (before < 0 && E->angleDelta().y() > 0) {
      QWheelEvent down(E->position(), E->globalPosition(), E->pixelDelta(), -E->angleDelta(),
                       E->buttons(), E->modifiers(), E->phase(), E->inverted(), E->source());
      QComboBox::wheelEvent(&down);
      E->setAccepted(down.isAccepted());
    } else {
      QComboBox::wheelEvent(E);
    }
    if (currentIndex() != before && !ListShown()) MarkFocus();
  }

  // Reached by the keyboard, the field has its whole text selected by Qt: a mark of the
  // focus, as after a step.
  void focusInEvent(QFocusEvent* E) override {
    QComboBox::focusInEvent(E);
    if (E->reason() != Qt::ActiveWindowFocusReason && E->reason() != Qt::PopupFocusReason)
      focusMark_ = lineEdit()->hasSelectedText();
  }

  // Ctrl+C with nothing selected in the field would copy nothing; it is passed on to the
  // window, which copies the text selected in a label.
  // A key that steps to another item (Up, Down, Page Up, Page Down) selects the field's
  // new text, as the platform's lists do: the selection is what shows the focus there.
  // Typing never selects: a typed character that makes the field equal another item, or
  // none, changes the selected item too, and the next one must go in after it. With no
  // item selected, Up and Page Up go to the first item, as Down and Page Down do.
  void keyPressEvent(QKeyEvent* E) override {
    if (E->matches(QKeySequence::Copy) && !lineEdit()->hasSelectedText()) {
      E->ignore();
      return;
    }
    const bool step = StepsList(*E);
    const int before = currentIndex();
    const bool marked = focusMark_;
    // What a step does to the selection on its way is no selection of the user's.
    focusMark_ = step;
    steppingByKey = true;
    if (step && before < 0 && (E->key() == Qt::Key_Up || E->key() == Qt::Key_PageUp)) {
      QKeyEvent first(E->type(), Qt::Key_Down, E->modifiers(), E->text(), E->isAutoRepeat());
      QComboBox::keyPressEvent(&first);
      E->setAccepted(first.isAccepted());
    } else {
      QComboBox::keyPressEvent(E);
    }
    steppingByKey = false;
    if (step && currentIndex() != before && !ListShown())
      MarkFocus();
    else if (step)
      focusMark_ = marked;
  }

 public:
  // While a key steps the selector to another item.
  bool steppingByKey = false;

  // Whether the field's selection is the mark of the focus that a step or the keyboard's
  // arrival made, not one of the user's: screen readers are not told of it as a
  // selection, which they would remark on at every step.
  bool SelectionIsFocusMark() const { return focusMark_ && lineEdit()->hasSelectedText(); }

 protected:
  // Enter in the field would make Qt pick an item matching the text without regard to
  // case; the field does nothing on Enter.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (listMade_ && Watched == view() &&
        (Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride))
      return ListKey(*static_cast<QKeyEvent*>(Event));
    // The user's own keys and clicks in the field make its selection theirs.
    if (Watched == lineEdit() &&
        (Event->type() == QEvent::MouseButtonPress ||
         Event->type() == QEvent::MouseButtonDblClick ||
         (Event->type() == QEvent::KeyPress && !StepsList(*static_cast<QKeyEvent*>(Event)))))
      focusMark_ = false;
    if (Watched == lineEdit() && Event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(Event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
      if (InsertFitting(*static_cast<QKeyEvent*>(Event))) return true;
    }
    return QComboBox::eventFilter(Watched, Event);
  }

 private:
  void MarkFocus() {
    focusMark_ = true;
    lineEdit()->selectAll();
  }

  void ShowSelectedInList() {
    if (currentIndex() < 0)
      view()->selectionModel()->clearSelection();
    else
      view()->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
  }

  // The open list with no item selected: Qt has made its first row current without
  // selecting it, so Down would go to the second and Enter would pick the first unseen.
  // As in the platform's lists, Up, Down or Home selects the first item there, End the
  // last, and Enter only closes the list.
  // Qt's list takes Enter before it is a key press, as the override of a shortcut.
  bool ListKey(QKeyEvent& E) {
    if (view()->selectionModel()->hasSelection() || count() == 0) return false;
    if (E.modifiers() != Qt::NoModifier && E.modifiers() != Qt::KeypadModifier) return false;
    const bool press = E.type() == QEvent::KeyPress;
    const auto select = [this](int Row) {
      view()->setCurrentIndex(model()->index(Row, modelColumn(), rootModelIndex()));
    };
    switch (E.key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Home:
        if (press) select(0);
        return press;
      case Qt::Key_End:
        if (press) select(count() - 1);
        return press;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        hidePopup();
        E.accept();
        return true;
      default:
        return false;
    }
  }

  // A text typed or pasted with the keyboard that does not fit whole is cut here, on a
  // character boundary, and inserted as Qt would have inserted what fits: as one edit.
  // Whatever fits whole is left to Qt.
  bool InsertFitting(const QKeyEvent& E) {
    QLineEdit* field = lineEdit();
    if (field->isReadOnly()) return false;
    QString text;
    if (E.matches(QKeySequence::Paste))
      text = QGuiApplication::clipboard()->text();
    else if (TypesText(E))
      text = E.text();
    const qsizetype room =
        field->maxLength() - (field->text().size() - field->selectedText().size());
    if (text.size() <= room) return false;
    const QString fitting = text.left(FittingLength(text, room));
    // Nothing to add and nothing to replace: no edit, as when Qt finds the field full.
    if (!fitting.isEmpty() || field->hasSelectedText()) field->insert(fitting);
    return true;
  }

  TComboBox& owner_;
  bool listMade_ = false;
  bool focusMark_ = false;
};

}  // namespace vcl::detail
