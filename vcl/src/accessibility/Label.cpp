// What screen readers see of a label.
#include <QAccessibleWidget>
#include <QFontMetrics>

#include "Accessibility.h"
#include "Interfaces.h"
#include "widgets/LabelWidget.h"

namespace vcl::detail {

namespace {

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
  // Selects from Start to End, both brought into the text first: a selection backwards
  // (End before Start) is the same characters selected from the end.
  void setSelection(int, int Start, int End) override {
    const qsizetype length = Label()->text().size();
    const int start = detail::ClampedOffset(Start, length);
    Label()->SelectText(start, detail::ClampedOffset(End, length) - start);
  }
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

}  // namespace

void InstallLabelAccessibility() { InstallAccessible<LabelWidget, AccessibleLabel>(); }

}  // namespace vcl::detail
