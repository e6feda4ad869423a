// Drives a form as a person does, through synthesised mouse and keyboard input on the
// real widgets, for the widget tests of the class library and of both programs.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ControlPeer.h"
#include "vcl/UnitState.h"
#include "vcl/Vcl.h"

namespace vcl::testing {

inline QWidget* W(const TControl* C) { return detail::WidgetOf(*C); }

// The test name of a case of a table of window tests: the case's What.
struct CaseName {
  template <class Case>
  String operator()(const ::testing::TestParamInfo<Case>& Info) const {
    return Info.param.What;
  }
};

// Builds a form of class F from its built-in description and shows it, active, with the
// decimal comma that every stored text uses. The unit's variables are first put back to
// what a program start gives them, so the form's OnCreate finds a fresh program's state.
template <class F>
std::unique_ptr<F> ShowForm(F*& Global, const TUnitState& State) {
  State.RestoreProgramStart();
  SetDecimalSeparator(",");
  auto form = std::make_unique<F>();
  Global = form.get();
  form->LoadResource(F::FormTable().Bind(*form));
  form->Show();
  QWidget* window = W(form.get());
  window->activateWindow();
  [[maybe_unused]] bool active = QTest::qWaitForWindowActive(window);
  QApplication::processEvents();
  return form;
}

// The one way a window test gets its window: the program's form built and shown, in the
// state of a fresh program, before each test and destroyed after it, so that tests pass
// in any order. Global is the program's form variable, which the handlers use; State
// lists the unit's variables.
template <class F, F*& Global, const TUnitState& State>
class ShownForm : public ::testing::Test {
 protected:
  void SetUp() override { form = ShowForm(Global, State); }
  void TearDown() override {
    form.reset();
    Global = nullptr;
  }
  // A fresh form and state within one test, for a table of cases that each start anew.
  void Renew() {
    form.reset();
    form = ShowForm(Global, State);
  }
  std::unique_ptr<F> form;
};

// Opens the drop-down list and clicks item Index, as a pick with the mouse.
inline void Pick(TComboBox* Box, int Index) {
  auto* combo = static_cast<QComboBox*>(W(Box));
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  const QModelIndex item = view->model()->index(Index, 0);
  view->scrollTo(item);
  const QPoint at = view->visualRect(item).center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
}

// Picks the item whose text is Text.
inline void Pick(TComboBox* Box, const String& Text) {
  for (int i = 0; i < Box->Items().Count(); ++i) {
    if (Box->Items().Strings(i) == Text) return Pick(Box, i);
  }
  ADD_FAILURE() << "no item '" << Text << "' in " << Box->Name();
}

// Clicks into the field, replaces its text by typing Text key by key.
inline void Type(TComboBox* Box, const QString& Text) {
  auto* edit = static_cast<QComboBox*>(W(Box))->lineEdit();
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  QTest::keyClicks(edit, Text);
  QApplication::processEvents();
}

// One click on an arrow of an up-down.
inline void ClickArrow(TUpDown* Arrows, TUDBtnType Which) {
  QWidget* w = W(Arrows);
  const QPoint at(w->width() / 2,
                  Which == TUDBtnType::btNext ? w->height() / 4 : w->height() * 3 / 4);
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  QApplication::processEvents();
}

inline void Up(TUpDown* Arrows, int Times = 1) {
  for (int i = 0; i < Times; ++i) ClickArrow(Arrows, TUDBtnType::btNext);
}
inline void Down(TUpDown* Arrows, int Times = 1) {
  for (int i = 0; i < Times; ++i) ClickArrow(Arrows, TUDBtnType::btPrev);
}

// Sets a digit row to Digits ("000125,00": one character per up-down, the comma
// skipped) by clicking arrows, raising digits before lowering any so that no floor
// intervenes on the way unless the target itself is below it.
inline void Dial(const std::vector<TUpDown*>& Row, std::string Digits) {
  std::erase(Digits, ',');
  ASSERT_EQ(Digits.size(), Row.size());
  for (bool raising : {true, false}) {
    for (std::size_t i = 0; i < Row.size(); ++i) {
      const int target = Digits[i] - '0';
      while (raising ? Row[i]->Position() < target : Row[i]->Position() > target) {
        const int before = Row[i]->Position();
        ClickArrow(Row[i], raising ? TUDBtnType::btNext : TUDBtnType::btPrev);
        if (Row[i]->Position() == before) break;
      }
    }
  }
}

// The digits a row shows, with the comma before the last Decimals digits.
inline String RowText(const std::vector<const TLabel*>& Digits, std::size_t Decimals) {
  String text;
  for (std::size_t i = 0; i < Digits.size(); ++i) {
    if (i == Digits.size() - Decimals) text += ',';
    text += static_cast<QLabel*>(W(Digits[i]))->text().toStdString();
  }
  return text;
}

// What a label shows on screen.
inline String Shown(const TLabel* Label) {
  return static_cast<QLabel*>(W(Label))->text().toStdString();
}

// What a selector's field shows.
inline String Shown(const TComboBox* Box) {
  return static_cast<QComboBox*>(W(Box))->lineEdit()->text().toStdString();
}

// A key pressed on whatever has the focus.
inline void Key(Qt::Key K, Qt::KeyboardModifiers Mods = {}) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = QApplication::activeWindow();
  QTest::keyClick(target, K, Mods);
  QApplication::processEvents();
}

// Drags the mouse across a label from FromX to ToX, as a person selects its text.
inline void DragAcross(const TLabel* Label, int FromX, int ToX) {
  QWidget* w = W(Label);
  const int y = w->height() / 2;
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(FromX, y));
  QTest::mouseMove(w, QPoint(ToX, y));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(ToX, y));
  QApplication::processEvents();
}

// What a label has selected.
inline QString Selected(const TLabel* Label) {
  return static_cast<QLabel*>(W(Label))->selectedText();
}

// Opens the context menu of a widget, as a right click does, and chooses the entry whose
// object name, or else whose shown text, is Entry. Returns the entries shown, without mnemonics and
// shortcuts.
inline QStringList ChooseFromContextMenu(QWidget* Widget, const QString& Entry) {
  QStringList shown;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      shown << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
      if (a->objectName() == Entry || shown.back() == Entry) chosen = a;
    }
    menu->close();
    if (chosen != nullptr) chosen->trigger();
  });
  const QPoint at(2, Widget->height() / 2);
  QContextMenuEvent e(QContextMenuEvent::Mouse, at, Widget->mapToGlobal(at));
  QApplication::sendEvent(Widget, &e);
  // The offscreen platform leaves no window active after a popup; a real one gives the
  // activation back to the window under the menu.
  Widget->window()->activateWindow();
  [[maybe_unused]] bool active = QTest::qWaitForWindowActive(Widget->window());
  QApplication::processEvents();
  return shown;
}

// The control that has the keyboard focus, or nullptr.
inline TControl* FocusedControl(const TForm& Form) {
  QWidget* focus = QApplication::focusWidget();
  for (QWidget* w = focus; w != nullptr; w = w->parentWidget()) {
    if (TControl* c = Form.FindControl(w->objectName().toStdString()); c && W(c) == w) return c;
  }
  return nullptr;
}

// A shown value (on the page shown) can be selected with the mouse and copied: by its
// context menu, which copies the whole text when nothing is selected, and by Ctrl+C with
// the focus on the tab row, or in Field (a selector of the same page, if given) holding a
// typed text. The last selection made is the one copied, and selecting moves no focus, so
// the field keeps its typed text: its exit handler has not run.
inline void ExpectCopyable(TLabel* Label, TControl* TabRow, TComboBox* Field) {
  SCOPED_TRACE(Label->Name());
  QClipboard* clipboard = QApplication::clipboard();
  QString text = QString::fromStdString(Shown(Label));
  TabRow->SetFocus();
  clipboard->clear();
  EXPECT_EQ(ChooseFromContextMenu(W(Label), QStringLiteral("copy")),
            (QStringList{"Copier", "Tout sélectionner"}));
  EXPECT_EQ(clipboard->text(), text);

  DragAcross(Label, 0, W(Label)->width() / 2);
  const QString part = Selected(Label);
  EXPECT_FALSE(part.isEmpty());
  EXPECT_LT(part.size(), text.size());
  EXPECT_TRUE(text.startsWith(part)) << part.toStdString();
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), part);
  EXPECT_EQ(FocusedControl(*Label->Form()), TabRow);

  if (Field != nullptr) {
    Type(Field, "zz");
    text = QString::fromStdString(Shown(Label));  // its change handler may rewrite it
    static_cast<QComboBox*>(W(Field))->lineEdit()->selectAll();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "zz");
    // From the end back to the start: a press inside a selection would drag it away.
    DragAcross(Label, W(Label)->width() - 1, 0);
    EXPECT_EQ(Selected(Label), text);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), text);
    EXPECT_EQ(FocusedControl(*Label->Form()), Field);
    EXPECT_EQ(Shown(Field), "zz");
  }

  ChooseFromContextMenu(W(Label), QStringLiteral("selectAll"));
  EXPECT_EQ(Selected(Label), text);
}

}  // namespace vcl::testing
