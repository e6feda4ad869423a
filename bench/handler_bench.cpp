// Measures what one user action costs on a program's real window, from the input event to
// the result label holding its new text: a pick in a selector, and one step of a digit
// up-down by a click on its arrow. The window is built as the program builds it, under
// Qt's offscreen platform. The program's names (the selector, the up-down and the labels
// they update) come from the build as definitions, so one source serves both programs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ControlPeer.h"
#include "Unit1.h"

#ifndef BENCH_PROGRAM
#error "build with the program's control names defined, as bench/CMakeLists.txt does"
#endif

namespace {

using vcl::TControl;

// Stops the run; it may be called from inside the event loop with the window up, so it
// leaves without running static destructors after the Qt objects they depend on.
[[noreturn]] void Fail(const std::string& What) {
  std::fprintf(stderr, "handler bench (%s): %s\n", BENCH_PROGRAM, What.c_str());
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

// Looks a control up by name once, before any measurement, and stops when it is missing
// or of another class than expected.
template <class C>
C* Find(const char* Name) {
  auto* c = dynamic_cast<C*>(Form1->FindControl(Name));
  if (c == nullptr) Fail(std::string("no control ") + Name + " of the expected class");
  return c;
}

QWidget* W(const TControl* C) { return vcl::detail::WidgetOf(*C); }

QString Shown(const vcl::TLabel* Label) { return static_cast<QLabel*>(W(Label))->text(); }

// Brings the page holding C to the front, as the user does before using it.
void ShowPageOf(TControl* C) {
  for (TControl* p = C->Parent(); p != nullptr; p = p->Parent()) {
    auto* page = dynamic_cast<vcl::TTabSheet*>(p);
    if (page == nullptr) continue;
    auto* pages = dynamic_cast<vcl::TPageControl*>(page->Parent());
    if (pages != nullptr) pages->SetActivePage(page);
    QApplication::processEvents();
    return;
  }
}

// How many of each action ran, so that an instruction count taken over the two functions
// below (valgrind --toggle-collect, as scripts/bench does) can be divided per action.
unsigned long long picks = 0;
unsigned long long steps = 0;

// What the user's pick does once the list has closed on item Index: Qt makes the item
// current, which puts its text in the field, then reports the pick as activated.
[[gnu::noinline]] void PickItem(QComboBox* Combo, int Index) {
  ++picks;
  Combo->setCurrentIndex(Index);
  emit Combo->activated(Index);
}

// One press and release on the upper (raising) or lower (lowering) half of an up-down.
[[gnu::noinline]] void ClickArrow(QWidget* Arrows, bool Raise) {
  ++steps;
  const QPoint at(Arrows->width() / 2, Raise ? Arrows->height() / 4 : Arrows->height() * 3 / 4);
  QTest::mousePress(Arrows, Qt::LeftButton, {}, at);
  QTest::mouseRelease(Arrows, Qt::LeftButton, {}, at);
}

struct Target {
  vcl::TComboBox* selector = nullptr;
  vcl::TLabel* selectorResult = nullptr;
  vcl::TUpDown* upDown = nullptr;
  vcl::TLabel* upDownResult = nullptr;
  // Two items whose picks give different results, and the arrow that moves the up-down
  // away from its limit first.
  int itemA = 0;
  int itemB = 1;
  bool raiseFirst = true;
  int startPosition = 0;
};

Target target;

// The choice of the next action follows the window's state rather than a count of
// iterations, so that a benchmark run ending after an odd number of them leaves nothing
// that the next run would step further from.
int OtherItem(const QComboBox* Combo) {
  return Combo->currentIndex() == target.itemA ? target.itemB : target.itemA;
}

bool RaiseNext() {
  return (target.upDown->Position() == target.startPosition) == target.raiseFirst;
}

// Checks, before timing, that alternating the two actions really changes what the result
// label shows, so that every measured iteration computes a new result.
void Prepare() {
  target.selector = Find<vcl::TComboBox>(BENCH_SELECTOR);
  target.selectorResult = Find<vcl::TLabel>(BENCH_SELECTOR_RESULT);
  target.upDown = Find<vcl::TUpDown>(BENCH_UPDOWN);
  target.upDownResult = Find<vcl::TLabel>(BENCH_UPDOWN_RESULT);

  // A page's widgets are made when it is first shown.
  ShowPageOf(target.selector);
  auto* combo = static_cast<QComboBox*>(W(target.selector));
  if (combo->count() < 2) Fail("the selector has fewer than two items");
  target.selector->SetFocus();
  // The first item and the next one whose pick shows another result.
  PickItem(combo, target.itemA);
  const QString a = Shown(target.selectorResult);
  QString b = a;
  for (target.itemB = 1; target.itemB < combo->count(); ++target.itemB) {
    PickItem(combo, target.itemB);
    b = Shown(target.selectorResult);
    if (b != a) break;
    PickItem(combo, target.itemA);
  }
  if (a == b) Fail("no two items of the selector give different results");
  std::printf("pick   %s: %s item %d -> %s \"%s\", item %d -> \"%s\"\n", BENCH_PROGRAM,
              BENCH_SELECTOR, target.itemA, BENCH_SELECTOR_RESULT, qPrintable(a), target.itemB,
              qPrintable(b));

  vcl::TUpDown* ud = target.upDown;
  if (ud->Min() == ud->Max()) Fail("the up-down cannot move");
  target.raiseFirst = ud->Position() < ud->Max();
  target.startPosition = ud->Position();
  ShowPageOf(ud);
  const QString before = Shown(target.upDownResult);
  const int from = ud->Position();
  ClickArrow(W(ud), target.raiseFirst);
  if (ud->Position() == from) Fail("a click on the up-down's arrow does not step it");
  const QString after = Shown(target.upDownResult);
  ClickArrow(W(ud), !target.raiseFirst);
  if (before == after)
    std::printf("note: one step of %s leaves %s at \"%s\"\n", BENCH_UPDOWN, BENCH_UPDOWN_RESULT,
                qPrintable(after));
  std::printf("step   %s: %s %s -> %s \"%s\", back -> \"%s\"\n", BENCH_PROGRAM, BENCH_UPDOWN,
              target.raiseFirst ? "up" : "down", BENCH_UPDOWN_RESULT, qPrintable(after),
              qPrintable(Shown(target.upDownResult)));
  QApplication::processEvents();
  std::fflush(stdout);
}

// One pick per iteration, alternating between the two items.
void BM_SelectorPick(benchmark::State& State) {
  ShowPageOf(target.selector);
  target.selector->SetFocus();
  auto* combo = static_cast<QComboBox*>(W(target.selector));
  for (auto _ : State) PickItem(combo, OtherItem(combo));
  QApplication::processEvents();
}

// The same, followed by the repaint that the event loop then makes of the changed
// controls, into the offscreen backing store.
void BM_SelectorPickAndRepaint(benchmark::State& State) {
  ShowPageOf(target.selector);
  target.selector->SetFocus();
  auto* combo = static_cast<QComboBox*>(W(target.selector));
  for (auto _ : State) {
    PickItem(combo, OtherItem(combo));
    QApplication::processEvents();
  }
}

// One click per iteration, alternating up and down so that no limit is ever reached.
void BM_UpDownStep(benchmark::State& State) {
  ShowPageOf(target.upDown);
  QWidget* arrows = W(target.upDown);
  for (auto _ : State) ClickArrow(arrows, RaiseNext());
  QApplication::processEvents();
}

void BM_UpDownStepAndRepaint(benchmark::State& State) {
  ShowPageOf(target.upDown);
  QWidget* arrows = W(target.upDown);
  for (auto _ : State) {
    ClickArrow(arrows, RaiseNext());
    QApplication::processEvents();
  }
}

BENCHMARK(BM_SelectorPick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectorPickAndRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpDownStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpDownStepAndRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);

  // The window is built and shown as the program's start-up does it; the measurements run
  // from inside the event loop, and closing the window then ends the program cleanly.
  vcl::Application->Initialize();
  vcl::SetDecimalSeparator(",");
  vcl::Application->SetTitle("CALCUL DE COMPOSANTS");
  vcl::Application->CreateForm(Form1);
  QTimer::singleShot(0, [] {
    [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(W(Form1));
    Prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("actions: %llu picks, %llu steps\n", picks, steps);
    Form1->Close();
  });
  return vcl::Application->Run();
}
