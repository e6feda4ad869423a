// Drives a form as a person does, through synthesised mouse and keyboard input on the
// real widgets, for the widget tests of the class library and of both programs.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ControlPeer.h"
#include "vcl/Vcl.h"

namespace vcl::testing {

inline QWidget* W(const TControl* C) { return detail::WidgetOf(*C); }

// Builds a form of class F from its built-in description and shows it, active, with the
// decimal comma that every stored text uses.
template <class F>
std::unique_ptr<F> ShowForm(F*& Global) {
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

// A test with the program's form built and shown before each case and destroyed after
// it; Global is the program's form variable, which the handlers use.
template <class F, F*& Global>
class ShownForm : public ::testing::Test {
 protected:
  void SetUp() override { form = ShowForm(Global); }
  void TearDown() override {
    form.reset();
    Global = nullptr;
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

// The control that has the keyboard focus, or nullptr.
inline TControl* FocusedControl(const TForm& Form) {
  QWidget* focus = QApplication::focusWidget();
  for (QWidget* w = focus; w != nullptr; w = w->parentWidget()) {
    if (TControl* c = Form.FindControl(w->objectName().toStdString()); c && W(c) == w) return c;
  }
  return nullptr;
}

}  // namespace vcl::testing
