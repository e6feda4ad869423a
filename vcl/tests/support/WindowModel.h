// A model of a window as a person works it: the page shown, the focus, each selector's
// field, selected item, cursor and selection and whether its list is open, each up-down's
// position and each watched label's text, with what every key, click, wheel turn, typed
// and pasted text does to them by the rules of the controls and the program's handlers.
// Long random sequences of real input are run against the window and the model side by
// side, and everything shown is compared after every action. It knows the controls by
// their names; the program's part (its handlers' rules, from its calculation core) comes
// in through a WindowRules.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/FormDriver.h"
#include "vcl/ValueTable.h"

namespace vcl::testing::model {

// A selector's field and list as the model has them. The cursor and the anchor of the
// selection are in UTF-16 units, as the field counts them; where a click put the cursor
// depends on the text's layout, not on a rule, so after a click the model takes it from
// the field (known is false until then).
struct Field {
  QString text;
  int index = -1;
  bool known = true;
  int cursor = 0;
  int anchor = 0;
};

struct State {
  int page = 0;
  String focus;  // the focused control; the page control's name for the tab row
  std::map<String, Field> fields;
  std::map<String, int> positions;
  std::map<String, String> labels;
  String open;           // the selector whose list is shown, or empty
  int highlighted = -1;  // the current row of that list
};

// What the program's handlers do, by its own rules: each changes the model's state as the
// handler changes the window.
struct WindowRules {
  // The pages in order, each with its selectors and up-downs in tab order.
  std::vector<std::pair<String, std::vector<String>>> pages;
  // The labels whose texts the handlers write.
  std::vector<String> labels;
  std::function<void(State&, const String&)> changed;  // a selector's OnChange
  std::function<void(State&, const String&)> clicked;  // an up-down's OnClick
  std::function<void(State&, const String&)> entered;  // OnEnter of any control
  std::function<void(State&, const String&)> exited;   // OnExit of any control
};

// The longest text a selector's field takes.
constexpr int kFieldLimit = 1000;

enum class Kind {
  ClickTab,
  ClickField,
  OpenList,
  ClickItem,
  ClickArrow,
  Wheel,
  Key,
  Type,
  Paste,
  MenuPaste
};

struct Action {
  Kind kind = Kind::Key;
  String target;  // the control a mouse action aims at
  int arg = 0;    // the tab, the item, the arrow (+1 up, -1 down) or the wheel's direction
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers mods;
  QString text;  // typed or pasted
};

inline std::string Describe(const Action& A) {
  std::ostringstream out;
  const auto quoted = [](const QString& T) {
    QString shown = T.size() > 40 ? T.left(20) + QStringLiteral("…(%1)").arg(T.size()) : T;
    return "'" + shown.toStdString() + "'";
  };
  switch (A.kind) {
    case Kind::ClickTab:
      out << "click tab " << A.arg;
      break;
    case Kind::ClickField:
      out << "click into " << A.target;
      break;
    case Kind::OpenList:
      out << "click the button of " << A.target;
      break;
    case Kind::ClickItem:
      out << "click item " << A.arg;
      break;
    case Kind::ClickArrow:
      out << "click " << (A.arg > 0 ? "up" : "down") << " on " << A.target;
      break;
    case Kind::Wheel:
      out << "wheel " << (A.arg > 0 ? "up" : "down") << " over " << A.target;
      break;
    case Kind::Key:
      out << "key " << QKeySequence(A.key | A.mods).toString().toStdString();
      break;
    case Kind::Type:
      out << "type " << quoted(A.text);
      break;
    case Kind::Paste:
      out << "paste " << quoted(A.text);
      break;
    case Kind::MenuPaste:
      out << "paste from the field's menu " << quoted(A.text);
      break;
  }
  return out.str();
}

// The window and its model, driven together.
class ModelledWindow {
 public:
  ModelledWindow(TForm& Form, const WindowRules& Rules) : form_(Form), rules_(Rules) {
    auto* pages = dynamic_cast<TPageControl*>(Form.FindControl("PageControl1"));
    pageControl_ = pages;
    for (std::size_t p = 0; p < rules_.pages.size(); ++p) {
      if (pages->Pages(static_cast<int>(p)) == pages->ActivePage())
        state_.page = static_cast<int>(p);
      for (const String& name : rules_.pages[p].second) {
        TControl* c = Form.FindControl(name);
        pageOf_[name] = static_cast<int>(p);
        if (auto* box = dynamic_cast<TComboBox*>(c)) {
          state_.fields[name] = Field{QString::fromStdString(box->Text()), box->ItemIndex()};
        } else if (auto* arrows = dynamic_cast<TUpDown*>(c)) {
          state_.positions[name] = arrows->Position();
        }
      }
    }
    for (const String& name : rules_.labels)
      state_.labels[name] = dynamic_cast<TLabel*>(Form.FindControl(name))->Caption();
    state_.focus = "PageControl1";
  }

  const State& Model() const { return state_; }

  // The differences between what the window shows and what the model says, one a line.
  std::string Differences() const {
    std::ostringstream out;
    const auto differ = [&out](const String& What, const auto& Shown, const auto& Expected) {
      if (Shown != Expected)
        out << What << ": shows " << Shown << ", expected " << Expected << "\n";
    };
    differ("page", pageControl_->ActivePage()->Name(), pageControl_->Pages(state_.page)->Name());
    const TControl* focus = FocusedControl(form_);
    differ("focus", focus ? focus->Name() : String("(none)"), state_.focus);
    for (const auto& [name, f] : state_.fields) {
      auto* box = Box(name);
      differ(name + " text", "'" + box->Text() + "'", "'" + f.text.toStdString() + "'");
      differ(name + " item", box->ItemIndex(), f.index);
      auto* w = static_cast<QComboBox*>(W(box));
      if (w == nullptr) continue;
      differ(name + " list's current item", w->currentIndex(), f.index);
      differ(name + " list shown", w->view()->isVisible(), state_.open == name);
      if (state_.open == name) {
        const QModelIndexList rows = w->view()->selectionModel()->selectedRows();
        differ(name + " list's selected row", rows.isEmpty() ? -1 : rows.front().row(),
               state_.highlighted);
      }
      if (state_.focus == name && state_.open.empty() && f.known) {
        QLineEdit* e = w->lineEdit();
        differ(name + " cursor", e->cursorPosition(), f.cursor);
        const int start = std::min(f.cursor, f.anchor);
        const int length = std::abs(f.cursor - f.anchor);
        differ(name + " selection",
               std::to_string(e->selectionStart()) + "+" + std::to_string(e->selectedText().size()),
               std::to_string(length ? start : -1) + "+" + std::to_string(length));
      }
    }
    for (const auto& [name, position] : state_.positions)
      differ(name + " position", static_cast<int>(Arrows(name)->Position()), position);
    for (const auto& [name, text] : state_.labels) {
      const TLabel* label = dynamic_cast<TLabel*>(form_.FindControl(name));
      differ(name, "'" + (W(label) ? Shown(label) : label->Caption()) + "'", "'" + text + "'");
    }
    return out.str();
  }

  // Whether the action can be taken now: mouse actions aim at the page shown, and while a
  // list is open only its keys and items reach it.
  bool Applies(const Action& A) const {
    if (!state_.open.empty())
      return (A.kind == Kind::ClickItem && A.arg < Box(state_.open)->Items().Count()) ||
             (A.kind == Kind::Key && A.mods == Qt::NoModifier &&
              (A.key == Qt::Key_Up || A.key == Qt::Key_Down || A.key == Qt::Key_Home ||
               A.key == Qt::Key_End || A.key == Qt::Key_Return || A.key == Qt::Key_Escape));
    switch (A.kind) {
      case Kind::ClickItem:
        return false;
      case Kind::MenuPaste:
        return IsField(state_.focus) && W(Box(state_.focus)) != nullptr;
      case Kind::ClickField:
      case Kind::OpenList:
      case Kind::ClickArrow:
      case Kind::Wheel:
        return pageOf_.at(A.target) == state_.page;
      default:
        return true;
    }
  }

  // Takes the action on the window and on the model.
  void Take(const Action& A) {
    // Where a click puts the cursor, where Left and Right leave a selection and what the
    // field keeps selected when its list closes are the toolkit's business: the model
    // takes the cursor and the selection from the field after them.
    const auto f = state_.fields.find(state_.focus);
    const bool adopt = A.kind == Kind::ClickField || A.kind == Kind::OpenList ||
                       !state_.open.empty() || (A.kind == Kind::Key && A.key == Qt::Key_Return) ||
                       (A.kind == Kind::Key && (A.key == Qt::Key_Left || A.key == Qt::Key_Right) &&
                        f != state_.fields.end() && f->second.cursor != f->second.anchor);
    Perform(A);
    Predict(A);
    if (adopt && IsField(state_.focus) && state_.open.empty()) Adopt(state_.focus);
  }

  // A random action that fits the state, from Random.
  Action Next(std::mt19937& Random) const {
    const auto pick = [&Random](int N) {
      return std::uniform_int_distribution<int>(0, N - 1)(Random);
    };
    const auto key = [](Qt::Key K, Qt::KeyboardModifiers M = {}) {
      Action a;
      a.key = K;
      a.mods = M;
      return a;
    };
    if (!state_.open.empty()) {
      static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,     Qt::Key_Up,
                                     Qt::Key_Home, Qt::Key_End,  Qt::Key_Return, Qt::Key_Escape};
      if (pick(5) == 0) {
        Action a;
        a.kind = Kind::ClickItem;
        a.arg = pick(Box(state_.open)->Items().Count());
        return a;
      }
      return key(keys[pick(8)]);
    }
    const auto& onPage = rules_.pages[static_cast<std::size_t>(state_.page)].second;
    std::vector<String> boxes, arrows;
    for (const String& n : onPage) (state_.fields.count(n) ? boxes : arrows).push_back(n);
    const int roll = pick(100);
    if (roll < 22) {  // the mouse
      const int what = pick(5);
      Action a;
      if (what == 0 || (boxes.empty() && arrows.empty())) {
        a.kind = Kind::ClickTab;
        a.arg = pick(static_cast<int>(rules_.pages.size()));
      } else if (what <= 2 && !arrows.empty()) {
        a.kind = Kind::ClickArrow;
        a.target = arrows[static_cast<std::size_t>(pick(static_cast<int>(arrows.size())))];
        a.arg = pick(2) ? 1 : -1;
      } else if (!boxes.empty()) {
        static const Kind kinds[] = {Kind::ClickField, Kind::OpenList, Kind::Wheel};
        a.kind = kinds[pick(3)];
        a.target = boxes[static_cast<std::size_t>(pick(static_cast<int>(boxes.size())))];
        a.arg = pick(2) ? 1 : -1;
      } else {
        a.kind = Kind::ClickTab;
        a.arg = pick(static_cast<int>(rules_.pages.size()));
      }
      return a;
    }
    if (roll < 32) {  // moving about
      static const std::pair<Qt::Key, Qt::KeyboardModifiers> moves[] = {
          {Qt::Key_Tab, {}},
          {Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Tab, Qt::ControlModifier},
          {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
          {Qt::Key_Escape, {}}};
      const auto& [k, m] = moves[pick(5)];
      return key(k, m);
    }
    if (state_.fields.count(state_.focus) && roll < 80) {  // in a field
      static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
          {Qt::Key_Down, {}},
          {Qt::Key_Up, {}},
          {Qt::Key_PageDown, {}},
          {Qt::Key_PageUp, {}},
          {Qt::Key_Home, {}},
          {Qt::Key_End, {}},
          {Qt::Key_Left, {}},
          {Qt::Key_Right, {}},
          {Qt::Key_Backspace, {}},
          {Qt::Key_Delete, {}},
          {Qt::Key_Return, {}},
          {Qt::Key_A, Qt::ControlModifier},
          {Qt::Key_A, Qt::ControlModifier},
          {Qt::Key_Home, Qt::ShiftModifier},
          {Qt::Key_End, Qt::ShiftModifier},
          {Qt::Key_Down, Qt::AltModifier},
          {Qt::Key_F4, {}},
          {Qt::Key_Down, Qt::KeypadModifier},
          {Qt::Key_Up, Qt::KeypadModifier}};
      const int what = pick(20);
      if (what < 8) {
        static const Kind kinds[] = {Kind::Paste, Kind::MenuPaste};
        Action a;
        a.kind = what < 2 ? kinds[what] : Kind::Type;
        a.text = SomeText(Random, what < 2);
        return a;
      }
      const auto& [k, m] = keys[pick(static_cast<int>(std::size(keys)))];
      return key(k, m);
    }
    static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Down, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Home, {}},
        {Qt::Key_PageDown, {}},
        {Qt::Key_Up, Qt::KeypadModifier},
        {Qt::Key_Down, Qt::KeypadModifier}};
    if (pick(12) == 0) {
      Action a;
      a.kind = Kind::Type;
      a.text = SomeText(Random, false);
      return a;
    }
    const auto& [k, m] = keys[pick(static_cast<int>(std::size(keys)))];
    return key(k, m);
  }

 private:
  // Texts a person might type or paste: items as they read, without their space, half
  // of one, numbers, stray letters, and now and then one too long for the field, ending
  // in a character of two UTF-16 units.
  static QString SomeText(std::mt19937& Random, bool Paste) {
    static const char* const texts[] = {
        "4,7",    " 4,7", "47",     "4", ",7", "3,3nF0", "10nF", " 10nF", " x 1000",
        "x 10",   "µF",   " 2,2µF", "1", " 1", "9,1",    "91",   " 91",   "100",
        " x 100", "nF",   "abc",    "é", "0",  "  ",     "1,1 ", " 1,2",  "68nF"};
    std::uniform_int_distribution<int> which(0, static_cast<int>(std::size(texts)) - 1);
    if (Paste && which(Random) % 6 == 0)
      return QString(kFieldLimit - 1 - which(Random) % 3, QLatin1Char('7')) +
             QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("9");
    QString text = QString::fromUtf8(texts[which(Random)]);
    if (which(Random) % 4 == 0) text += QString::fromUtf8(texts[which(Random)]);
    return text;
  }

  TComboBox* Box(const String& Name) const {
    return dynamic_cast<TComboBox*>(form_.FindControl(Name));
  }
  TUpDown* Arrows(const String& Name) const {
    return dynamic_cast<TUpDown*>(form_.FindControl(Name));
  }
  QTabBar* Bar() const { return static_cast<QTabBar*>(W(pageControl_)->focusProxy()); }

  static void Settle() { QApplication::processEvents(); }

  void Perform(const Action& A) {
    switch (A.kind) {
      case Kind::ClickTab: {
        const QPoint at = Bar()->tabRect(A.arg).center();
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, at);
        break;
      }
      case Kind::ClickField: {
        QLineEdit* e = static_cast<QComboBox*>(W(Box(A.target)))->lineEdit();
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(3, e->height() / 2));
        break;
      }
      case Kind::OpenList: {
        QWidget* w = W(Box(A.target));
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 6, w->height() / 2));
        break;
      }
      case Kind::ClickItem: {
        QAbstractItemView* view = static_cast<QComboBox*>(W(Box(state_.open)))->view();
        const QModelIndex item = view->model()->index(A.arg, 0);
        view->scrollTo(item);
        const QPoint at = view->visualRect(item).center();
        // The pointer comes from elsewhere, as a hand's does: the list takes a release
        // near the click that opened it, soon after, as the end of that click.
        QTest::mouseMove(view->viewport(), QPoint(1, at.y()));
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        break;
      }
      case Kind::ClickArrow:
        ClickArrow(Arrows(A.target), A.arg > 0 ? TUDBtnType::btNext : TUDBtnType::btPrev);
        break;
      case Kind::Wheel: {
        QWidget* w = W(Box(A.target));
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, A.arg * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        break;
      }
      case Kind::Key:
        QTest::keyClick(KeyTarget(), A.key, A.mods);
        break;
      case Kind::Type:
        for (QChar c : A.text) {
          // Each character as the keyboard gives it: its key and its text.
          if (c.unicode() < 128)
            QTest::keyClick(KeyTarget(), c.toLatin1());
          else
            QTest::sendKeyEvent(QTest::Click, KeyTarget(), Qt::Key(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
        }
        break;
      case Kind::Paste:
        QApplication::clipboard()->setText(A.text);
        QTest::keyClick(KeyTarget(), Qt::Key_V, Qt::ControlModifier);
        break;
      case Kind::MenuPaste:
        QApplication::clipboard()->setText(A.text);
        ChooseFromContextMenu(static_cast<QComboBox*>(W(Box(state_.focus)))->lineEdit(),
                              QStringLiteral("Coller"));
        break;
    }
    Settle();
  }

  static QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
      return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* target = QApplication::focusWidget();
    return target ? target : QApplication::activeWindow();
  }

  void Adopt(const String& Name) {
    Field& f = state_.fields[Name];
    QLineEdit* e = static_cast<QComboBox*>(W(Box(Name)))->lineEdit();
    f.known = true;
    f.cursor = e->cursorPosition();
    f.anchor = e->hasSelectedText()
                   ? (e->selectionStart() == f.cursor
                          ? e->selectionStart() + static_cast<int>(e->selectedText().size())
                          : e->selectionStart())
                   : f.cursor;
  }

  // ---- The model.

  bool IsField(const String& Name) const { return state_.fields.count(Name) != 0; }
  bool IsArrows(const String& Name) const { return state_.positions.count(Name) != 0; }
  const std::vector<String>& PageControls() const {
    return rules_.pages[static_cast<std::size_t>(state_.page)].second;
  }
  std::vector<String> Dial() const {
    std::vector<String> dial;
    for (const String& n : PageControls())
      if (IsArrows(n)) dial.push_back(n);
    std::stable_sort(dial.begin(), dial.end(), [this](const String& a, const String& b) {
      return Arrows(a)->Left() < Arrows(b)->Left();
    });
    return dial;
  }

  // The focus moves to another control: the one it leaves is told, then the one it
  // reaches. A field reached by the keyboard has its whole text selected; one reached by
  // the mouse has the cursor where the click put it.
  void Focus(const String& To, bool ByKeyboard) {
    if (To == state_.focus) return;
    const String from = state_.focus;
    state_.focus = To;
    rules_.exited(state_, from);
    rules_.entered(state_, To);
    if (IsField(To)) {
      Field& f = state_.fields[To];
      f.known = ByKeyboard;
      if (ByKeyboard) SelectAll(f);
    }
  }

  // The cursor positions next to I: a character of two UTF-16 units is passed whole.
  static int Before(const QString& T, int I) {
    if (I <= 0) return 0;
    return I >= 2 && T.at(I - 1).isLowSurrogate() && T.at(I - 2).isHighSurrogate() ? I - 2 : I - 1;
  }
  static int After(const QString& T, int I) {
    const int n = static_cast<int>(T.size());
    if (I >= n) return n;
    return I + 1 < n && T.at(I).isHighSurrogate() && T.at(I + 1).isLowSurrogate() ? I + 2 : I + 1;
  }

  static void SelectAll(Field& F) {
    F.anchor = 0;
    F.cursor = static_cast<int>(F.text.size());
  }

  // Shown by a program or a pick: the item's text, the cursor after it.
  void ShowItem(const String& Name, int Index) {
    Field& f = state_.fields[Name];
    f.index = Index;
    f.text = QString::fromStdString(Box(Name)->Items().Strings(Index));
    f.cursor = f.anchor = static_cast<int>(f.text.size());
  }

  void SwitchPage(int To, bool FocusToPage) {
    if (To == state_.page) return;
    const bool inPage = state_.focus != "PageControl1";
    state_.page = To;
    if (!inPage) return;
    String target;
    for (const String& n : PageControls())
      if (IsField(n)) {
        target = n;
        break;
      }
    if (target.empty() && !PageControls().empty()) target = PageControls().front();
    Focus(FocusToPage && !target.empty() ? target : "PageControl1", true);
  }

  // Tab and Shift+Tab: the tab row, then the page's selectors in tab order, round; from
  // an up-down, on from its place in that order.
  void TabFrom(int Step) {
    std::vector<String> chain{"PageControl1"};
    for (const String& n : PageControls()) chain.push_back(n);
    auto at = std::find(chain.begin(), chain.end(), state_.focus);
    int i = static_cast<int>(at - chain.begin());
    const int n = static_cast<int>(chain.size());
    for (int k = 0; k < n; ++k) {
      i = ((i + Step) % n + n) % n;
      if (i == 0 || IsField(chain[static_cast<std::size_t>(i)])) break;
    }
    Focus(chain[static_cast<std::size_t>(i)], true);
  }

  // A key that steps a selector to the next or previous item; from no item, to the first.
  void StepItem(const String& Name, int Step) {
    Field& f = state_.fields[Name];
    const int count = Box(Name)->Items().Count();
    const int to = f.index < 0 ? 0 : std::clamp(f.index + Step, 0, count - 1);
    if (to == f.index) return;
    ShowItem(Name, to);
    SelectAll(state_.fields[Name]);
    rules_.changed(state_, Name);
  }

  void Pick(const String& Name, int Index) {
    state_.open.clear();
    ShowItem(Name, Index);
    rules_.changed(state_, Name);
  }

  // An edit of the field: Insert replaces the selection or goes in at the cursor, cut to
  // what fits on a character boundary; the selector then selects the item it equals, if
  // any, and its handler runs.
  void Edit(const String& Name, const QString& Insert, int Erase) {
    Field& f = state_.fields[Name];
    int start = std::min(f.cursor, f.anchor);
    int end = std::max(f.cursor, f.anchor);
    if (start == end && Erase < 0) start = Before(f.text, start);
    if (start == end && Erase > 0) end = After(f.text, end);
    QString inserted = Insert;
    const int room = kFieldLimit - (static_cast<int>(f.text.size()) - (end - start));
    if (inserted.size() > room) {
      inserted = inserted.left(room);
      if (!inserted.isEmpty() && inserted.back().isHighSurrogate()) inserted.chop(1);
    }
    if (inserted.isEmpty() && start == end) return;
    f.text = f.text.left(start) + inserted + f.text.mid(end);
    f.cursor = f.anchor = start + static_cast<int>(inserted.size());
    f.index = -1;
    const TStrings& items = Box(Name)->Items();
    for (int i = 0; i < items.Count(); ++i)
      if (QString::fromStdString(items.Strings(i)).trimmed() == f.text.trimmed()) {
        f.index = i;
        break;
      }
    rules_.changed(state_, Name);
  }

  void Step(const String& Name, int Step) {
    TUpDown* arrows = Arrows(Name);
    int& position = state_.positions[Name];
    if (position + Step < arrows->Min() || position + Step > arrows->Max()) return;
    position += Step;
    rules_.clicked(state_, Name);
  }

  void InList(const Action& A) {
    const String name = state_.open;
    const int count = Box(name)->Items().Count();
    int& row = state_.highlighted;
    if (A.kind == Kind::ClickItem) return Pick(name, A.arg);
    switch (A.key) {
      case Qt::Key_Down:
        row = row < 0 ? 0 : std::min(row + 1, count - 1);
        break;
      case Qt::Key_Up:
        row = row < 0 ? 0 : std::max(row - 1, 0);
        break;
      case Qt::Key_Home:
        row = 0;
        break;
      case Qt::Key_End:
        row = count - 1;
        break;
      case Qt::Key_Return:
        if (row >= 0) return Pick(name, row);
        state_.open.clear();
        break;
      default:
        state_.open.clear();
        break;
    }
  }

  void Predict(const Action& A) {
    if (!state_.open.empty()) return InList(A);
    const String focus = state_.focus;
    switch (A.kind) {
      case Kind::ClickTab:
        return SwitchPage(A.arg, true);
      case Kind::ClickField:
        return Focus(A.target, false);
      case Kind::OpenList:
        Focus(A.target, false);
        state_.open = A.target;
        state_.highlighted = state_.fields[A.target].index;
        return;
      case Kind::ClickArrow:
        Focus(A.target, false);
        return Step(A.target, A.arg);
      case Kind::Wheel:
        if (A.target == focus) StepItem(focus, -A.arg);
        return;
      case Kind::ClickItem:
        return;
      case Kind::Type:
        if (IsField(focus))
          for (QChar c : A.text) Edit(focus, QString(c), 0);
        return;
      case Kind::Paste:
      case Kind::MenuPaste:
        if (IsField(focus)) Edit(focus, A.text, 0);
        return;
      case Kind::Key:
        break;
    }
    // The keypad's arrows are the arrows.
    const Qt::KeyboardModifiers mods = A.mods & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (mods & Qt::ControlModifier && (A.key == Qt::Key_Tab || A.key == Qt::Key_Backtab)) {
      const int n = static_cast<int>(rules_.pages.size());
      return SwitchPage((state_.page + (A.key == Qt::Key_Tab ? 1 : n - 1)) % n, true);
    }
    if (A.key == Qt::Key_Tab) return TabFrom(+1);
    if (A.key == Qt::Key_Backtab) return TabFrom(-1);
    if (focus == "PageControl1") {
      if (mods != Qt::NoModifier) return;
      const int n = static_cast<int>(rules_.pages.size());
      if (A.key == Qt::Key_Left && state_.page > 0) SwitchPage(state_.page - 1, false);
      if (A.key == Qt::Key_Right && state_.page < n - 1) SwitchPage(state_.page + 1, false);
      if (A.key == Qt::Key_Down && !Dial().empty()) Focus(Dial().front(), true);
      return;
    }
    if (IsArrows(focus)) {
      if (mods != Qt::NoModifier) return;
      const std::vector<String> dial = Dial();
      const auto at = std::find(dial.begin(), dial.end(), focus);
      if (A.key == Qt::Key_Up) Step(focus, +1);
      if (A.key == Qt::Key_Down) Step(focus, -1);
      if (A.key == Qt::Key_Escape) Focus("PageControl1", true);
      if (A.key == Qt::Key_Left && at != dial.begin()) Focus(*(at - 1), true);
      if (A.key == Qt::Key_Right && at + 1 != dial.end()) Focus(*(at + 1), true);
      return;
    }
    Field& f = state_.fields[focus];
    const int length = static_cast<int>(f.text.size());
    const bool shift = mods == Qt::ShiftModifier;
    if (mods == Qt::AltModifier && A.key == Qt::Key_Down) {
      state_.open = focus;
      state_.highlighted = f.index;
      return;
    }
    if (mods == Qt::ControlModifier && A.key == Qt::Key_A) return SelectAll(f);
    if (mods != Qt::NoModifier && !shift) return;
    switch (A.key) {
      case Qt::Key_F4:
        state_.open = focus;
        state_.highlighted = f.index;
        return;
      case Qt::Key_Down:
      case Qt::Key_PageDown:
        return StepItem(focus, +1);
      case Qt::Key_Up:
      case Qt::Key_PageUp:
        return StepItem(focus, -1);
      case Qt::Key_Home:
        f.cursor = 0;
        if (!shift) f.anchor = 0;
        return;
      case Qt::Key_End:
        f.cursor = length;
        if (!shift) f.anchor = length;
        return;
      case Qt::Key_Left:
        f.cursor = f.anchor = Before(f.text, f.cursor);
        return;
      case Qt::Key_Right:
        f.cursor = f.anchor = After(f.text, f.cursor);
        return;
      case Qt::Key_Backspace:
        return Edit(focus, {}, -1);
      case Qt::Key_Delete:
        return Edit(focus, {}, +1);
      default:
        return;
    }
  }

  TForm& form_;
  const WindowRules& rules_;
  TPageControl* pageControl_ = nullptr;
  std::map<String, int> pageOf_;
  State state_;
};

// The seeds a run uses: CALC_MODEL_SEEDS names them ("7,19") or asks for fresh ones
// ("fresh:20"); without it, Fixed, the same every run.
inline std::vector<unsigned> Seeds(std::vector<unsigned> Fixed) {
  const QByteArray wanted = qgetenv("CALC_MODEL_SEEDS");
  if (wanted.isEmpty()) return Fixed;
  std::vector<unsigned> seeds;
  if (wanted.startsWith("fresh:")) {
    std::random_device fresh;
    for (int i = wanted.mid(6).toInt(); i > 0; --i) seeds.push_back(fresh());
    return seeds;
  }
  for (const QByteArray& s : wanted.split(',')) seeds.push_back(s.toUInt());
  return seeds;
}

// Actions per seed: CALC_MODEL_STEPS, else Default.
inline int Steps(int Default) {
  const int steps = qEnvironmentVariableIntValue("CALC_MODEL_STEPS");
  return steps > 0 ? steps : Default;
}

// Runs Actions on a fresh window from Fresh, comparing after each; returns the index of
// the first action after which the window differs from the model, with the differences,
// or nothing when none does. Actions that do not apply when their turn comes are skipped.
template <class MakeWindow>
std::optional<std::pair<std::size_t, std::string>> Replay(MakeWindow Fresh,
                                                          const WindowRules& Rules,
                                                          const std::vector<Action>& Actions) {
  TForm& form = Fresh();
  ModelledWindow window(form, Rules);
  for (std::size_t i = 0; i < Actions.size(); ++i) {
    if (!window.Applies(Actions[i])) continue;
    window.Take(Actions[i]);
    if (std::string d = window.Differences(); !d.empty()) return std::pair{i, d};
  }
  return std::nullopt;
}

// Runs Count random actions from Seed on a fresh window from Fresh. At the first
// difference the sequence is cut to its shortest failing form (the actions up to the
// failing one, then without each action or run of actions that the failure does not
// need) and reported with the seed that replays it.
template <class MakeWindow>
void RunSeed(MakeWindow Fresh, const WindowRules& Rules, unsigned Seed, int Count) {
  std::mt19937 random(Seed);
  std::vector<Action> actions;
  std::optional<std::pair<std::size_t, std::string>> failure;
  {
    TForm& form = Fresh();
    ModelledWindow window(form, Rules);
    for (int i = 0; i < Count && !failure; ++i) {
      actions.push_back(window.Next(random));
      window.Take(actions.back());
      if (std::string d = window.Differences(); !d.empty())
        failure = std::pair{actions.size() - 1, d};
    }
  }
  if (!failure) return;
  std::vector<Action> shortest = actions;
  std::string differences = failure->second;
  for (std::size_t chunk = shortest.size() / 2; chunk >= 1; chunk /= 2) {
    for (std::size_t start = 0; start < shortest.size();) {
      std::vector<Action> fewer(shortest.begin(), shortest.begin() + static_cast<long>(start));
      fewer.insert(fewer.end(),
                   shortest.begin() + static_cast<long>(std::min(start + chunk, shortest.size())),
                   shortest.end());
      if (auto again = Replay(Fresh, Rules, fewer)) {
        fewer.resize(again->first + 1);
        shortest = fewer;
        differences = again->second;
      } else {
        start += chunk;
      }
    }
    if (chunk == 1) break;
  }
  std::ostringstream out;
  out << "seed " << Seed << " (CALC_MODEL_SEEDS=" << Seed
      << "): the window differs from its model after action " << failure->first + 1
      << " of the run; the shortest sequence found that shows it:\n";
  for (const Action& a : shortest) out << "  " << Describe(a) << "\n";
  out << differences;
  ADD_FAILURE() << out.str();
}

// Leaving a selector that has no item selected shows the item of the value in force
// (the row of Table whose value is Value), as the programs' exit handlers do.
template <class V, std::size_t N>
void ShowInForce(State& S, const String& Box, const std::array<TValueRow<V>, N>& Table, V Value) {
  Field& f = S.fields[Box];
  if (f.index != -1) return;
  for (std::size_t i = 0; i < N; ++i) {
    if (Table[i].Value != Value) continue;
    f.index = static_cast<int>(i);
    f.text = QString::fromUtf8(Table[i].Text);
    f.cursor = f.anchor = static_cast<int>(f.text.size());
  }
}

// The model test of a program's window, one case a seed: each run, and each replay of a
// shortened sequence, starts from a fresh window and a fresh Model, the model's own
// calculation state, which MakeRules ties the rules to.
template <class F, F*& Global, const TUnitState& State, class Model>
class WindowModelTest : public ShownForm<F, Global, State>,
                        public ::testing::WithParamInterface<unsigned> {
 protected:
  void Run(WindowRules (*MakeRules)(Model&)) {
    Model model;
    const WindowRules rules = MakeRules(model);
    const auto fresh = [this, &model]() -> TForm& {
      this->Renew();
      model = Model{};
      return *this->form;
    };
    RunSeed(fresh, rules, this->GetParam(), Steps(3000));
  }
};

}  // namespace vcl::testing::model
