// What screen readers see of a selector.
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "Accessibility.h"
#include "Interfaces.h"
#include "widgets/ComboWidget.h"

namespace vcl::detail {

namespace {

// A selector's value as an object attribute, "valuetext": the field's text. Qt 6.8 hands
// an object's custom attributes on to AT-SPI, and Orca (48) reads a combo box's value
// from that attribute before anything else; without it, with no item selected, it finds
// neither the field (Qt tells no text object that it is a single line) nor a selected
// item, and says the list's name again where its value goes. Qt 6.4 has no attributes
// for objects, and Orca 43 reads the field's text.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class ValueTextAttribute : public QAccessibleAttributesInterface {
 public:
  virtual QString ValueText() const = 0;
  void* AttributesCast(QAccessible::InterfaceType T) {
    return T == QAccessible::AttributesInterface
               ? static_cast<QAccessibleAttributesInterface*>(this)
               : nullptr;
  }
  QList<QAccessible::Attribute> attributeKeys() const override {
    return {QAccessible::Attribute::Custom};
  }
  QVariant attributeValue(QAccessible::Attribute Key) const override {
    if (Key != QAccessible::Attribute::Custom) return {};
    return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), ValueText()}});
  }
};
#else
class ValueTextAttribute {
 public:
  virtual ~ValueTextAttribute() = default;
  virtual QString ValueText() const = 0;
  void* AttributesCast(QAccessible::InterfaceType) { return nullptr; }
};
#endif

// Screen readers see a selector as a combo box named by its description (Qt's own combo
// box interface takes its text as its name on this platform), its field text as its
// value, its prompts as labelled-by relations, and as children its list and its field,
// with the actions to drop the list down.
class AccessibleSelector : public QAccessibleWidget, public ValueTextAttribute {
 public:
  explicit AccessibleSelector(ComboWidget* W) : QAccessibleWidget(W, QAccessible::ComboBox) {}
  static bool Wanted(const ComboWidget&) { return true; }

  void* interface_cast(QAccessible::InterfaceType T) override {
    if (void* attributes = AttributesCast(T)) return attributes;
    return QAccessibleWidget::interface_cast(T);
  }
  QString ValueText() const override { return Box()->lineEdit()->text(); }

  QString text(QAccessible::Text T) const override {
    if (T == QAccessible::Value || (T == QAccessible::Name && widget()->accessibleName().isEmpty()))
      return Box()->lineEdit()->text();
    return QAccessibleWidget::text(T);
  }

  int childCount() const override { return 2; }
  QAccessibleInterface* child(int Index) const override {
    if (Index == 0) return QAccessible::queryAccessibleInterface(Box()->List());
    if (Index == 1) return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    if (Child == nullptr) return -1;
    if (Child->object() == Box()->List()) return 0;
    if (Child->object() == Box()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.expandable = true;
    s.expanded = Box()->ListShown();
    s.collapsed = !s.expanded;
    return s;
  }

  detail::AccessibleRelations relations(QAccessible::Relation Match) const override {
    return QAccessibleWidget::relations(Match) + detail::PromptRelations(Box()->Owner(), Match);
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& Action) override {
    if (Action == showMenuAction() || Action == pressAction()) {
      Box()->ListShown() ? Box()->hidePopup() : Box()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(Action);
  }

 private:
  ComboWidget* Box() const { return static_cast<ComboWidget*>(widget()); }
};

// A selector's field, for screen readers: an editable text named and described as its
// selector, its text as its value, as Qt's own interface of a line edit shows it. Its
// text interface is the class library's own: Qt's subtracts the offsets that another
// process gives before it looks at them, and its default boundary walks never end from
// the start of an item's text (" 100nF": a space, then a word) or from its end. Here each
// offset is brought into the text first and every piece is found in one pass.
class AccessibleField : public QAccessibleWidget,
                        public BoundedTextReading,
                        public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleField(QLineEdit* W) : QAccessibleWidget(W, QAccessible::EditableText) {
    // The signals by which Qt's own interface tells what the field controls.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }
  static bool Wanted(const QLineEdit& W) {
    return dynamic_cast<const ComboWidget*>(W.parentWidget()) != nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType T) override {
    if (T == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (T == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(T);
  }

  using BoundedTextReading::text;
  QString text(QAccessible::Text T) const override {
    QString s = T == QAccessible::Value ? Field()->text() : QString();
    if (s.isEmpty()) s = QAccessibleWidget::text(T);
    if (s.isEmpty() && T == QAccessible::Description) s = Field()->placeholderText();
    return s;
  }
  void setText(QAccessible::Text T, const QString& Text) override {
    if (T != QAccessible::Value) return QAccessibleWidget::setText(T, Text);
    Field()->setText(Text);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.readOnly = Field()->isReadOnly();
    s.selectableText = true;
    return s;
  }

  // The text, read.
  QString Shown() const override { return Field()->text(); }

  // Where a character is, as Qt's own interface of a line edit places it: at its distance
  // from the start of the text laid out in the field's font. The text is laid out once
  // for all its characters, since Qt's bridge asks for every offset of a range it is
  // given; a character past the end has no place, and costs nothing.
  QRect characterRect(int Offset) const override {
    const QString t = Field()->text();
    if (Offset < 0 || Offset >= t.size()) return {};
    const QFontMetrics m(Field()->font());
    const QRect local(CharacterX(t, Offset), Field()->textMargins().top(),
                      m.horizontalAdvance(t.at(Offset)), m.height());
    return {Field()->mapToGlobal(local.topLeft()), local.size()};
  }
  int offsetAtPoint(const QPoint& Point) const override {
    return Field()->cursorPositionAt(Field()->mapFromGlobal(Point));
  }

  // The caret and the selection.
  int cursorPosition() const override { return Field()->cursorPosition(); }
  void setCursorPosition(int Position) override { Field()->setCursorPosition(Clamped(Position)); }
  // The whole text that a step or the keyboard's arrival selects to show the focus is no
  // selection of the user's, and is not told as one.
  int selectionCount() const override { return Selected() ? 1 : 0; }
  void selection(int Index, int* Start, int* End) const override {
    *Start = *End = 0;
    if (Index != 0 || !Selected()) return;
    *Start = Field()->selectionStart();
    *End = *Start + static_cast<int>(Field()->selectedText().size());
  }
  void addSelection(int Start, int End) override { setSelection(0, Start, End); }
  void removeSelection(int Index) override {
    if (Index == 0) Field()->deselect();
  }
  // A selection backwards (End before Start) leaves the caret at its end, as a selection
  // made with Shift and Left does.
  void setSelection(int Index, int Start, int End) override {
    if (Index != 0) return;
    const int start = Clamped(Start);
    Field()->setSelection(start, Clamped(End) - start);
  }
  void scrollToSubstring(int Start, int End) override {
    Field()->setCursorPosition(Clamped(End));
    Field()->setCursorPosition(Clamped(Start));
  }

  // The text, edited as Qt's own interface edits it: the field's text set anew.
  void deleteText(int Start, int End) override {
    const int start = Clamped(Start);
    const int end = Clamped(End);
    if (end > start) Field()->setText(Field()->text().remove(start, end - start));
  }
  void insertText(int Offset, const QString& Text) override {
    Field()->setText(Field()->text().insert(Clamped(Offset), Text));
  }
  void replaceText(int Start, int End, const QString& Text) override {
    const int start = Clamped(Start);
    const int end = std::max(start, Clamped(End));
    Field()->setText(Field()->text().replace(start, end - start, Text));
  }

 private:
  QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
  bool Selected() const {
    const auto* box = static_cast<const ComboWidget*>(Field()->parentWidget());
    return Field()->hasSelectedText() && !box->SelectionIsFocusMark();
  }
  int Clamped(int Offset) const { return ClampedOffset(Offset, Field()->text().size()); }

  // The distance of each offset of Text from its start, laid out on one line as the field
  // lays it out, in whole pixels cut as Qt's own interface cuts them; kept until the text
  // or the font changes.
  int CharacterX(const QString& Text, int Offset) const {
    if (Text != laidOut_ || Field()->font() != laidOutFont_ || xs_.empty()) {
      QTextLayout layout(Text, Field()->font());
      QTextOption option = layout.textOption();
      option.setFlags(QTextOption::IncludeTrailingSpaces);
      layout.setTextOption(option);
      layout.beginLayout();
      const QTextLine line = layout.createLine();
      layout.endLayout();
      xs_.clear();
      for (int i = 0; i <= Text.size(); ++i) xs_.push_back(static_cast<int>(line.cursorToX(i)));
      laidOut_ = Text;
      laidOutFont_ = Field()->font();
    }
    return xs_[static_cast<std::size_t>(Offset)];
  }
  mutable QString laidOut_;
  mutable QFont laidOutFont_;
  mutable std::vector<int> xs_;
};

}  // namespace

void InstallComboBoxAccessibility() {
  InstallAccessible<ComboWidget, AccessibleSelector>();
  InstallAccessible<QLineEdit, AccessibleField>();
}

}  // namespace vcl::detail
