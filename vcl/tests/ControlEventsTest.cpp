// The event guarantees of the controls, on a small form of their own: what raises
// OnChange, OnExit, OnEnter and OnClick and what never does, page switching, the error
// dispatch.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QMessageBox>
#include <QTimer>
#include <QWheelEvent>
#include <climits>
#include <functional>
#include <string>

#include "support/FormDriver.h"

using namespace vcl;
using namespace vcl::testing;

namespace {

class TProbeForm : public TForm {
 public:
  static const TFormTable<TProbeForm>& FormTable() {
    static const TFormTable<TProbeForm> table =
        TFormTable<TProbeForm>("TProbeForm", "probe.form")
            .Control("Pages", &TProbeForm::Pages)
            .Control("First", &TProbeForm::First)
            .Control("Box", &TProbeForm::Box)
            .Control("Other", &TProbeForm::Other)
            .Control("Note", &TProbeForm::Note)
            .Control("Second", &TProbeForm::Second)
            .Control("Arrows", &TProbeForm::Arrows)
            .Control("Count", &TProbeForm::Count)
            .Control("Tens", &TProbeForm::Tens)
            .Handler("BoxChange", &TProbeForm::BoxChange)
            .Handler("BoxExit", &TProbeForm::BoxExit)
            .Handler("OtherChange", &TProbeForm::OtherChange)
            .Handler("ArrowsClick", &TProbeForm::ArrowsClick)
            .Handler("ArrowsEnter", &TProbeForm::ArrowsEnter)
            .Handler("ArrowsExit", &TProbeForm::ArrowsExit)
            .Handler("TensClick", &TProbeForm::TensClick)
            .Handler("TensEnter", &TProbeForm::TensEnter);
    return table;
  }

  TPageControl* Pages = nullptr;
  TTabSheet* First = nullptr;
  TComboBox* Box = nullptr;
  TComboBox* Other = nullptr;
  TLabel* Note = nullptr;
  TTabSheet* Second = nullptr;
  TUpDown* Arrows = nullptr;
  TLabel* Count = nullptr;
  TUpDown* Tens = nullptr;

  std::vector<String> log;

  // Also writes a label of the other page, which may never have been shown.
  void BoxChange(TObject*) {
    log.push_back("change " + Box->Text());
    Count->SetCaption(IntToStr(static_cast<int>(log.size())) + " changes");
  }
  void BoxExit(TObject*) { log.push_back("exit"); }
  // Fails half-way: what it did before the error stays, the rest never runs.
  void OtherChange(TObject*) {
    Note->SetCaption("before");
    if (Other->ItemIndex() == 1) throw std::runtime_error("Valeur refusee");
    Note->SetCaption("after");
  }
  void ArrowsClick(TObject*, TUDBtnType B) {
    log.push_back(String(B == TUDBtnType::btNext ? "up " : "down ") + IntToStr(Arrows->Position()));
  }
  void ArrowsEnter(TObject*) { log.push_back("enter arrows"); }
  void ArrowsExit(TObject*) { log.push_back("exit arrows"); }
  void TensClick(TObject*, TUDBtnType) { log.push_back("tens " + IntToStr(Tens->Position())); }
  void TensEnter(TObject*) { log.push_back("enter tens"); }
};

const char* const kProbe = R"(object Probe: TProbeForm
  Caption = 'Probe'  ClientWidth = 400  ClientHeight = 300
  Color = clInactiveCaption  Font = 11 regular clWindowText
  object Pages: TPageControl
    Left = 0  Top = 0  Width = 400  Height = 300  TabWidth = 150  TabOrder = 0
    Font = 13 bold clBlack
    object First: TTabSheet
      Caption = 'One'
      object Box: TComboBox
        Left = 10  Top = 10  Width = 100  Height = 24  Text = ' b'
        Items = (' a' ' b' ' c')
        TabOrder = 1  OnChange = BoxChange  OnExit = BoxExit
      end
      object Other: TComboBox
        Left = 10  Top = 50  Width = 100  Height = 24  Text = ''
        Items = (' ok' ' fails')
        TabOrder = 0  OnChange = OtherChange
      end
      object Note: TLabel
        Left = 10  Top = 90  Caption = 'start'  Selectable = True
      end
    end
    object Second: TTabSheet
      Caption = 'Two'
      object Arrows: TUpDown
        Left = 10  Top = 10  Width = 16  Height = 28
        Min = 0  Max = 2  Position = 1
        TabOrder = 0  OnClick = ArrowsClick  OnEnter = ArrowsEnter  OnExit = ArrowsExit
      end
      // Left of Arrows on the screen, after it in tab order: the row goes by position.
      object Tens: TUpDown
        Left = 2  Top = 50  Width = 16  Height = 28
        Min = 0  Max = 9  Position = 0
        TabOrder = 1  OnClick = TensClick  OnEnter = TensEnter
      end
      object Count: TLabel
        Left = 40  Top = 10  Caption = 'none'
      end
    end
  end
end
)";

class ProbeForm : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(",");
    form = std::make_unique<TProbeForm>();
    form->Load(kProbe, "probe.form", TProbeForm::FormTable().Bind(*form));
    form->Show();
    W(form.get())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(W(form.get())));
  }
  std::unique_ptr<TProbeForm> form;
};

TEST_F(ProbeForm, SelectorRaisesChangeForUserPicksAndEditsOnly) {
  form->Box->SetItemIndex(2);
  EXPECT_EQ(Shown(form->Box), " c");
  EXPECT_TRUE(form->log.empty());

  Pick(form->Box, 0);
  Type(form->Box, "xy");
  EXPECT_EQ(form->log, (std::vector<String>{"change  a", "change x", "change xy"}));
  EXPECT_EQ(form->Box->ItemIndex(), -1);
  EXPECT_EQ(form->Box->Items().Strings(-1), "");

  // Enter neither picks nor inserts: " A" differs from " a" in case.
  form->log.clear();
  Type(form->Box, "A");
  Key(Qt::Key_Return);
  EXPECT_EQ(form->log, (std::vector<String>{"change A"}));
  EXPECT_EQ(form->Box->ItemIndex(), -1);
  EXPECT_EQ(form->Box->Items().Count(), 3);
}

// The keys of the platform's lists: with no item selected, Up steps to the first item as
// Down does, and in the opened list Down selects the first item and Enter with nothing
// selected only closes it; typing never selects, so a character that makes the field
// equal an item, or cease to, keeps the next one from replacing it.
TEST_F(ProbeForm, SelectorKeysStepFromNoItemToTheFirstAndTypingKeepsEveryCharacter) {
  auto* combo = static_cast<QComboBox*>(W(form->Box));
  form->Box->SetFocus();
  QApplication::processEvents();
  Key(Qt::Key_Up);
  EXPECT_EQ(Shown(form->Box), " a");
  EXPECT_EQ(combo->lineEdit()->selectedText(), " a");

  Pick(form->Box, 2);
  Type(form->Box, "a");  // equals ' a' once its space is ignored
  QTest::keyClicks(combo->lineEdit(), "bc");
  EXPECT_EQ(Shown(form->Box), "abc");
  EXPECT_FALSE(combo->lineEdit()->hasSelectedText());
  EXPECT_EQ(form->log,
            (std::vector<String>{"change  a", "change  c", "change a", "change ab", "change abc"}));

  form->log.clear();
  Key(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(combo->view()->isVisible());
  Key(Qt::Key_Return);
  EXPECT_FALSE(combo->view()->isVisible());
  EXPECT_TRUE(form->log.empty());
  Key(Qt::Key_Down, Qt::AltModifier);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(form->log, (std::vector<String>{"change  a"}));
}

// A paste of any size and script, repeated to make 100 kB.
QString LargePaste() {
  QString text;
  while (text.size() < 100000) text += QStringLiteral("Ωμ电阻 مقاومة 1,5 kΩ ");
  return text;
}

// Whatever lands in the field, the selector reports it as one edit that selects no item,
// unless it is an item's text. A long paste is cut at the field's thousand characters,
// so the field stays cheap to draw.
TEST_F(ProbeForm, SelectorTakesAnyPastedText) {
  auto* edit = static_cast<QComboBox*>(W(form->Box))->lineEdit();
  const QString large = LargePaste();
  const std::vector<std::pair<QString, int>> cases = {
      {QString(10000, QLatin1Char('7')), -1},
      {QStringLiteral("Ωμ电阻"), -1},
      {QStringLiteral("\t\x01\x7f"), -1},
      {QStringLiteral(" C"), -1},
      {QStringLiteral("  c  "), 2},
      {QString(), -1},
      {large, -1},
  };
  for (const auto& [text, index] : cases) {
    form->log.clear();
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(edit->text(), text.left(1000));
    EXPECT_EQ(form->Box->ItemIndex(), index) << text.left(20).toStdString();
    EXPECT_EQ(form->log.size(), 1U) << text.left(20).toStdString();
  }
}

// A text that does not fit whole is cut on a character boundary, however it arrives: never
// inside a surrogate pair (half an emoji), and from the keyboard not between a letter and
// its accent either. What is left is reported as one edit; from the keyboard, nothing is
// reported when nothing could be added (the menu's paste is Qt's, which reports it).
TEST_F(ProbeForm, SelectorCutsALongTextOnACharacterBoundary) {
  auto* edit = static_cast<QComboBox*>(W(form->Box))->lineEdit();
  const QString emoji = QStringLiteral("\U0001F600");
  const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD");  // with a skin tone: 4 units
  const QString accented = QStringLiteral("e\u0301");            // e and a combining accent
  enum class Way { Keys, Menu, Typed };
  struct Case {
    const char* name;
    Way way;
    int kept;  // characters 'x' already in the field
    QString added;
    QString expected;  // what the field then ends with
    std::size_t edits;
  };
  const QString x998(998, QLatin1Char('x')), x999(999, QLatin1Char('x'));
  const std::vector<Case> cases = {
      {"emoji pasted over the limit", Way::Keys, 999, emoji + emoji, x999, 0},
      {"emoji pasted from the menu", Way::Menu, 999, emoji, x999, 1},
      {"letter and half an emoji from the menu", Way::Menu, 998, QStringLiteral("a") + emoji,
       x998 + QStringLiteral("a"), 1},
      {"emoji typed at the limit", Way::Typed, 999, emoji, x999, 0},
      {"pair with its modifier", Way::Keys, 998, thumb, x998, 0},
      {"accent that would be cut off", Way::Keys, 999, accented, x999, 0},
      {"what fits is kept", Way::Keys, 996, emoji + emoji + emoji, x998.left(996) + emoji + emoji,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->setFocus();
    edit->setText(QString(c.kept, QLatin1Char('x')));
    edit->end(false);
    form->log.clear();
    QApplication::clipboard()->setText(c.added);
    switch (c.way) {
      case Way::Keys:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
      case Way::Menu:
        edit->paste();  // what the context menu's entry calls

        break;
      case Way::Typed:
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, c.added, Qt::NoModifier);
        break;
    }
    EXPECT_EQ(edit->text(), c.expected);
    EXPECT_EQ(form->log.size(), c.edits);
  }
}

TEST_F(ProbeForm, WheelPicksOnlyInTheFocusedSelector) {
  auto wheel = [](TComboBox* Box, int Delta = -120) {
    QWidget* w = W(Box);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), {}, QPoint(0, Delta), Qt::NoButton, {}, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
  };
  form->Other->SetFocus();
  QApplication::processEvents();
  wheel(form->Box);
  EXPECT_TRUE(form->log.empty());
  form->Box->SetItemIndex(0);
  form->Box->SetFocus();
  QApplication::processEvents();
  wheel(form->Box);
  EXPECT_EQ(form->log, (std::vector<String>{"change  b"}));
  // Up from no item goes to the first, as Down does, and the new text is selected.
  Type(form->Box, "x");
  form->log.clear();
  wheel(form->Box, +120);
  EXPECT_EQ(form->log, (std::vector<String>{"change  a"}));
  EXPECT_EQ(static_cast<QComboBox*>(W(form->Box))->lineEdit()->selectedText(), " a");
}

// The drop-down list is made when it is first wanted, by whichever way that is: it looks
// the same every time, with the fixed item height, the field's colours and font and the
// hand cursor. The wheel makes Qt's list before anything opens it.
TEST_F(ProbeForm, SelectorListIsTheSameHoweverItIsFirstOpened) {
  const std::vector<std::pair<const char*, std::function<void(QComboBox*)>>> ways = {
      {"call", [](QComboBox* c) { c->showPopup(); }},
      {"F4", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_F4); }},
      {"Alt+Down", [](QComboBox* c) { QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier); }},
      {"arrow click",
       [](QComboBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() - 4, 8)); }},
      {"assistive action",
       [](QComboBox* c) {
         QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
         a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
       }},
      {"wheel first",
       [](QComboBox* c) {
         QWheelEvent e(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(c, &e);
         c->showPopup();
       }},
  };
  for (const auto& [name, open] : ways) {
    SCOPED_TRACE(name);
    SetUp();
    form->Box->SetFocus();
    QApplication::processEvents();
    auto* combo = static_cast<QComboBox*>(W(form->Box));
    open(combo);
    QApplication::processEvents();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->sizeHintForRow(0), 16);
    EXPECT_EQ(list->palette().color(QPalette::Base), combo->palette().color(QPalette::Base));
    EXPECT_EQ(list->palette().color(QPalette::Text), combo->palette().color(QPalette::Text));
    EXPECT_EQ(list->font(), combo->font());
    EXPECT_EQ(list->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(combo)->state().expanded);
    combo->hidePopup();
    QApplication::processEvents();
  }
}

TEST_F(ProbeForm, SelectorExitIsRaisedOnlyForFocusMovingInsideTheWindow) {
  form->Box->SetFocus();
  QApplication::processEvents();
  auto* combo = static_cast<QComboBox*>(W(form->Box));
  combo->showPopup();
  QApplication::processEvents();
  combo->hidePopup();
  QApplication::processEvents();
  EXPECT_TRUE(form->log.empty());

  QWidget elsewhere;
  elsewhere.resize(100, 100);
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere)) << QApplication::activeWindow();
  W(form.get())->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W(form.get())));
  EXPECT_TRUE(form->log.empty());

  form->Other->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(form->log, (std::vector<String>{"exit"}));
}

TEST_F(ProbeForm, UpDownClicksOnlyForStepsThatMove) {
  form->Pages->SetActivePage(form->Second);
  form->Arrows->SetPosition(2);
  Up(form->Arrows);
  Down(form->Arrows, 3);
  EXPECT_EQ(form->log, (std::vector<String>{"enter arrows", "down 1", "down 0"}));
  EXPECT_EQ(form->Arrows->Position(), 0);
  form->Arrows->SetPosition(7);
  EXPECT_EQ(form->Arrows->Position(), 2);
}

TEST_F(ProbeForm, UpDownRepeatsWhileHeldAndStopsAtItsLimit) {
  form->Pages->SetActivePage(form->Second);
  form->Arrows->SetPosition(0);
  QWidget* w = W(form->Arrows);
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(8, 5));
  QTest::qWait(900);
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(8, 5));
  EXPECT_EQ(form->log, (std::vector<String>{"enter arrows", "up 1", "up 2"}));
  EXPECT_EQ(form->Arrows->Position(), 2);
}

TEST_F(ProbeForm, UpDownStopsRepeatingWhenItsPageIsLeft) {
  form->Pages->SetActivePage(form->Second);
  form->Arrows->SetPosition(0);
  QWidget* w = W(form->Arrows);
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(8, 5));
  Key(Qt::Key_Tab, Qt::ControlModifier);
  QTest::qWait(700);
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(8, 5));
  EXPECT_EQ(form->Pages->ActivePage(), form->First);
  EXPECT_EQ(form->Arrows->Position(), 1);
}

// Up and Down step a focused up-down as its arrows do: one OnClick per press, repeats of
// a held key included, nothing at a limit, and no other key steps it.
TEST_F(ProbeForm, UpDownStepsWithTheArrowKeysOnceFocused) {
  form->Pages->SetActivePage(form->Second);
  form->Arrows->SetPosition(0);
  Up(form->Arrows);  // the click gives it the focus
  ASSERT_EQ(FocusedControl(*form), form->Arrows);
  form->log.clear();
  auto press = [](Qt::Key K, bool Repeat) {
    QKeyEvent e(QEvent::KeyPress, K, Qt::NoModifier, QString(), Repeat);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
  };
  press(Qt::Key_Down, false);
  press(Qt::Key_Down, false);  // at Min: nothing
  press(Qt::Key_Up, false);
  press(Qt::Key_Up, true);
  press(Qt::Key_Up, true);  // at Max: nothing
  Key(Qt::Key_Right);
  Key(Qt::Key_PageDown);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(form->log, (std::vector<String>{"down 0", "up 1", "up 2"}));
  EXPECT_EQ(form->Arrows->Position(), 2);
}

// From the tab row, Down puts the keyboard on the shown page's leftmost up-down; Left and
// Right go along the row to its ends, Up and Down step as the arrows do, Escape goes back.
// The focus moving raises Enter and Exit as a click's does; a page without up-downs
// ignores Down.
TEST_F(ProbeForm, UpDownRowIsWorkedFromTheTabRow) {
  form->Pages->SetFocus();
  Key(Qt::Key_Down);
  EXPECT_EQ(FocusedControl(*form), form->Pages) << "a page without up-downs";
  EXPECT_EQ(form->Box->Text(), " b");
  form->Pages->SetActivePage(form->Second);
  form->Pages->SetFocus();
  form->log.clear();
  const std::vector<std::pair<Qt::Key, TControl*>> steps = {
      {Qt::Key_Down, form->Tens},    {Qt::Key_Left, form->Tens},    {Qt::Key_Up, form->Tens},
      {Qt::Key_Right, form->Arrows}, {Qt::Key_Right, form->Arrows}, {Qt::Key_Down, form->Arrows},
      {Qt::Key_Escape, form->Pages}, {Qt::Key_Down, form->Tens},
  };
  for (const auto& [key, focused] : steps) {
    Key(key);
    EXPECT_EQ(FocusedControl(*form), focused) << "after key " << key;
  }
  EXPECT_EQ(form->log, (std::vector<String>{"enter tens", "tens 1", "enter arrows", "down 0",
                                            "exit arrows", "enter tens"}));
  EXPECT_EQ(form->Pages->ActivePage(), form->Second);
}

// An assistive tool may put the focus on an up-down, which a click would give it too.
TEST_F(ProbeForm, UpDownTakesTheFocusFromAssistiveTechnology) {
  form->Pages->SetActivePage(form->Second);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(W(form->Arrows));
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(
      a->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
  a->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  EXPECT_EQ(FocusedControl(*form), form->Arrows);
  EXPECT_EQ(form->log, (std::vector<String>{"enter arrows"}));
}

TEST_F(ProbeForm, UpDownIsASpinButtonForAssistiveTechnology) {
  form->Pages->SetActivePage(form->Second);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(W(form->Arrows));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::SpinBox);
  ASSERT_NE(a->valueInterface(), nullptr);
  EXPECT_EQ(a->valueInterface()->currentValue().toInt(), 1);
  a->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
  EXPECT_EQ(form->Arrows->Position(), 0);
  EXPECT_EQ(form->log.back(), "down 0");
}

// A selectable label that was never clicked takes a selection from assistive technology
// and tells it; one that is not selectable takes none.
TEST_F(ProbeForm, LabelTakesASelectionOnlyWhenSelectable) {
  form->Pages->SetActivePage(form->Second);
  form->Pages->SetActivePage(form->First);
  const struct {
    TLabel* label;
    bool selectable;
  } cases[] = {{form->Note, true}, {form->Count, false}};
  for (const auto& c : cases) {
    if (!c.selectable) form->Pages->SetActivePage(form->Second);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(W(c.label));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->textInterface(), nullptr);
    EXPECT_EQ(a->state().selectableText, c.selectable) << c.label->Caption();
    a->textInterface()->setSelection(0, 1, 3);
    int start = -1, end = -1;
    a->textInterface()->selection(0, &start, &end);
    EXPECT_EQ(a->textInterface()->selectionCount(), c.selectable ? 1 : 0) << c.label->Caption();
    EXPECT_EQ(std::make_pair(start, end),
              c.selectable ? std::make_pair(1, 3) : std::make_pair(0, 0))
        << c.label->Caption();
    a->textInterface()->removeSelection(0);
    EXPECT_EQ(a->textInterface()->selectionCount(), 0) << c.label->Caption();
  }
}

// The texts that assistive technology reads, a label's and a selector's field, answer
// every offset an int holds and every boundary at once: with a piece of the text and its
// place in it, or with nothing at all (-1, -1).
TEST_F(ProbeForm, AccessibleTextsAnswerEveryOffsetAndBoundary) {
  using Piece =
      QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
  const Piece pieces[] = {&QAccessibleTextInterface::textBeforeOffset,
                          &QAccessibleTextInterface::textAtOffset,
                          &QAccessibleTextInterface::textAfterOffset};
  const QAccessible::TextBoundaryType types[] = {
      QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
      QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
  QWidget* field = static_cast<QComboBox*>(W(form->Box))->lineEdit();
  for (QWidget* w : {W(form->Note), field}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    const QString text = t->text(0, t->characterCount());
    const int n = static_cast<int>(text.size());
    EXPECT_EQ(t->text(INT_MIN, INT_MAX), text);
    EXPECT_EQ(t->text(INT_MAX, INT_MIN), QString());
    EXPECT_EQ(t->text(INT_MIN, 0), QString());
    for (const int offset : {INT_MIN, INT_MAX, -2, -1, 0, 1, n, n + 1, 100000}) {
      for (const QAccessible::TextBoundaryType type : types) {
        for (const Piece piece : pieces) {
          int start = -2, end = -2;
          const QString got = (t->*piece)(offset, type, &start, &end);
          const std::string where = text.toStdString() + " at " + std::to_string(offset) +
                                    ", boundary " + std::to_string(type);
          if (start == -1) {
            EXPECT_EQ(end, -1) << where;
            EXPECT_EQ(got, QString()) << where;
          } else {
            EXPECT_LE(0, start) << where;
            EXPECT_LE(start, end) << where;
            EXPECT_LE(end, n) << where;
            EXPECT_EQ(got, text.mid(start, end - start)) << where;
          }
        }
      }
    }
  }
}

// The pieces of an item's text, a space and then a word (" b"), where Qt's own boundary
// walks never end: the space and the word are pieces of their own, the end of the text
// lies past the last piece, and an offset out of the text is brought into it.
TEST_F(ProbeForm, SelectorFieldSplitsAnItemsTextIntoPieces) {
  QAccessibleTextInterface* t =
      QAccessible::queryAccessibleInterface(static_cast<QComboBox*>(W(form->Box))->lineEdit())
          ->textInterface();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->text(0, -1), QString());
  ASSERT_EQ(t->text(0, 2), " b");
  enum Where { Before, At, After };
  const struct {
    int offset;
    QAccessible::TextBoundaryType type;
    Where where;
    const char* text;
    int start, end;
  } cases[] = {
      {0, QAccessible::WordBoundary, At, " ", 0, 1},
      {1, QAccessible::WordBoundary, At, "b", 1, 2},
      {0, QAccessible::WordBoundary, After, "b", 1, 2},
      {-1, QAccessible::WordBoundary, At, "", -1, -1},
      {-1, QAccessible::WordBoundary, Before, "b", 1, 2},
      {-1, QAccessible::SentenceBoundary, At, "", -1, -1},
      {-1, QAccessible::LineBoundary, At, " b", 0, 2},
      {INT_MIN, QAccessible::CharBoundary, At, " ", 0, 1},
      {INT_MAX, QAccessible::CharBoundary, Before, "b", 1, 2},
      {INT_MAX, QAccessible::CharBoundary, After, "", -1, -1},
      {100000, QAccessible::NoBoundary, At, " b", 0, 2},
  };
  for (const auto& c : cases) {
    int start = -2, end = -2;
    const QString got = c.where == Before ? t->textBeforeOffset(c.offset, c.type, &start, &end)
                        : c.where == At   ? t->textAtOffset(c.offset, c.type, &start, &end)
                                          : t->textAfterOffset(c.offset, c.type, &start, &end);
    EXPECT_EQ(got, c.text) << c.offset << " " << c.type << " " << c.where;
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(c.start, c.end))
        << c.offset << " " << c.type << " " << c.where;
  }
}

// A selection asked for with offsets out of the text selects what lies inside it, in
// either direction.
TEST_F(ProbeForm, LabelSelectionIsBroughtIntoTheText) {
  QAccessibleTextInterface* t =
      QAccessible::queryAccessibleInterface(W(form->Note))->textInterface();
  ASSERT_NE(t, nullptr);
  const struct {
    int start, end;
    std::pair<int, int> selected;
  } cases[] = {{0, 999, {0, 5}},
               {999, INT_MIN, {0, 5}},
               {INT_MAX, -100, {0, 5}},
               {2, INT_MAX, {2, 5}},
               {INT_MIN, 1, {0, 1}}};
  for (const auto& c : cases) {
    t->setSelection(0, c.start, c.end);
    int start = -1, end = -1;
    t->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), c.selected) << c.start << " " << c.end;
  }
  t->addSelection(INT_MAX, -100);
  EXPECT_EQ(t->selectionCount(), 1);
}

TEST_F(ProbeForm, PageSwitchRunsExitAndFocusesTheFirstControlOfTheNewPage) {
  form->Box->SetFocus();
  QApplication::processEvents();
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form->Pages->ActivePage(), form->Second);
  // The second page has no tab stop: its first control in tab order takes the focus.
  EXPECT_EQ(FocusedControl(*form), form->Arrows);
  EXPECT_EQ(form->log, (std::vector<String>{"exit", "enter arrows"}));
  Key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form->Pages->ActivePage(), form->First);
  EXPECT_EQ(FocusedControl(*form), form->Other);
}

// A page that was never shown has no widgets yet, but its controls are there: what a
// handler sets on them shows when the page first does.
TEST_F(ProbeForm, PageNeverShownKeepsWhatIsSetOnItsControlsUntilItShows) {
  EXPECT_EQ(W(form->Second), nullptr);
  EXPECT_EQ(W(form->Count), nullptr);
  Pick(form->Box, 0);
  form->Arrows->SetPosition(2);
  EXPECT_EQ(form->Count->Caption(), "1 changes");
  EXPECT_EQ(W(form->Count), nullptr);

  form->Pages->SetActivePage(form->Second);
  QApplication::processEvents();
  ASSERT_NE(W(form->Count), nullptr);
  EXPECT_TRUE(W(form->Count)->isVisible());
  EXPECT_EQ(Shown(form->Count), "1 changes");
  EXPECT_EQ(W(form->Count)->size(),
            W(form->Count)->fontMetrics().boundingRect(QStringLiteral("1 changes")).size());
  EXPECT_EQ(W(form->Count)->pos(), QPoint(40, 10));
  // The up-down took its position before it had a widget: its top arrow does nothing.
  Up(form->Arrows);
  EXPECT_EQ(form->Arrows->Position(), 2);
  EXPECT_EQ(form->log, (std::vector<String>{"change  a", "enter arrows"}));
}

// The window's own controls get their widgets at its first show, as the pages do: what
// the program sets between loading and showing (its OnCreate) is what they first show,
// and the focus and tab order are in place as soon as the window is.
TEST(FormShow, ControlsShowWhatWasSetBeforeTheWindowFirstShows) {
  SetDecimalSeparator(",");
  TProbeForm form;
  form.Load(kProbe, "probe.form", TProbeForm::FormTable().Bind(form));
  EXPECT_EQ(W(form.Note), nullptr);
  form.Note->SetCaption("set at creation");
  form.Box->SetItemIndex(2);
  form.Show();
  ASSERT_NE(W(form.Note), nullptr);
  EXPECT_TRUE(W(form.Note)->isVisible());
  EXPECT_EQ(Shown(form.Note), "set at creation");
  EXPECT_EQ(static_cast<QComboBox*>(W(form.Box))->lineEdit()->text(), " c");
  EXPECT_EQ(W(form.Second), nullptr);
  W(&form)->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W(&form)));
  EXPECT_EQ(FocusedControl(form), form.Pages);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(form), form.Other);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(FocusedControl(form), form.Box);
  QWidget* note = W(form.Note);
  form.Show();
  EXPECT_EQ(W(form.Note), note);
}

TEST_F(ProbeForm, ErrorInAHandlerIsShownAndTheProgramGoesOn) {
  Application->SetTitle("CALCUL DE COMPOSANTS");
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    answer.stop();
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    box->button(QMessageBox::Ok)->click();
  });
  answer.start(10);
  Pick(form->Other, 1);
  EXPECT_EQ(title, "CALCUL DE COMPOSANTS");
  EXPECT_EQ(text, "Valeur refusee.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::Ok);
  EXPECT_EQ(Shown(form->Note), "before");
  Pick(form->Other, 0);
  EXPECT_EQ(Shown(form->Note), "after");
}

TEST(ErrorText, AppendsAFullStopAfterACharacterThatSortsAfterIt) {
  const std::vector<std::pair<String, String>> cases = {
      {"Boom", "Boom."},  {"Fini.", "Fini."}, {"Quoi ?", "Quoi ?."},         {"Vite!", "Vite!"},
      {"(1,2)", "(1,2)"}, {"", ""},           {"Valeur : 5", "Valeur : 5."},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(TApplication::ErrorText(in), out) << in;
}

}  // namespace
