#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "vcl/Label.h"

namespace vcl::detail {

AccessibleRelations PromptRelations(const TControl& C, QAccessible::Relation Match) {
  AccessibleRelations found;
  const ControlPeer& peer = ControlPeer::Of(C);
  auto add = [&found](const std::vector<TControl*>& Controls, QAccessible::Relation R) {
    for (TControl* c : Controls) {
      if (QWidget* w = WidgetOf(*c))
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
          found.append({i, R});
    }
  };
  if (Match & QAccessible::Label) add(peer.labelledBy, QAccessible::Label);
  if (Match & QAccessible::Labelled) add(peer.labelFor, QAccessible::Labelled);
  return found;
}

void NotifyTextChanged(QWidget* W, const QString& Old, const QString& New) {
  if (!QAccessible::isActive() || W == nullptr || Old == New) return;
  // An object named by its text (a frame that reads a row) is renamed with it; a label
  // tells that itself, and an object with a name of its own (an up-down) keeps it.
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(W);
  if (qobject_cast<QLabel*>(W) == nullptr && i != nullptr && i->text(QAccessible::Name) == New) {
    QAccessibleEvent named(W, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
  }
  QAccessibleTextUpdateEvent updated(W, 0, Old, New);
  QAccessible::updateAccessibility(&updated);
}

namespace {
int inputDepth = 0;
// Each result that the input changed, with the text it showed before the input.
struct ChangedResult {
  const TLabel* result;
  QString before;
};
std::vector<ChangedResult> changedResults;
}  // namespace

UserInput::UserInput() { ++inputDepth; }

// A result is told when it shows another text than before the input: a handler that
// writes the number and then the message that replaces it changes the label twice, and
// where the message was there before, nothing has changed for the user.
UserInput::~UserInput() {
  if (--inputDepth > 0) return;
  std::vector<ChangedResult> results;
  results.swap(changedResults);
  for (const auto& [label, before] : results) {
    const ControlPeer& peer = ControlPeer::Of(*label);
    if (peer.widget == nullptr || !peer.widget->isVisible()) continue;
    if (static_cast<const QLabel*>(peer.widget.data())->text() == before) continue;
    Announce(peer.widget,
             QString::fromStdString(peer.accessibleAnnounce + " : " + label->Caption()));
  }
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {
// Where Qt has no announcement to give screen readers, a control tells a message as a
// notification: an object of its own, never drawn, whose showing a screen reader
// presents with its name. Each message has its own, which keeps its text until a screen
// reader has read it, however fast the next one comes, and goes away a while after.
class Announcer : public QWidget {
 public:
  Announcer(QWidget* Source, const QString& Message) : QWidget(Source), message(Message) {
    QTimer::singleShot(kLifetimeMs, this, [this] { deleteLater(); });
  }
  static constexpr int kLifetimeMs = 10000;
  const QString message;
};

class AccessibleAnnouncer : public QAccessibleWidget {
 public:
  explicit AccessibleAnnouncer(Announcer* W) : QAccessibleWidget(W, QAccessible::Notification) {}
  static bool Wanted(const Announcer&) { return true; }
  QString text(QAccessible::Text T) const override {
    return T == QAccessible::Name ? static_cast<Announcer*>(widget())->message : QString();
  }
};
}  // namespace
#endif

// Told once Qt has sent its own events of the input (a list's new item, a digit's new
// value), so that a screen reader says those first. With Qt's announcements the message
// comes from the control that has the focus: a screen reader may drop a quick series of
// events from elsewhere, where two results change at once.
void Announce(QWidget* Source, const QString& Message, WithoutAnnouncements Otherwise) {
  if (!QAccessible::isActive() || Source == nullptr) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  (void)Otherwise;
#else
  if (Otherwise == WithoutAnnouncements::Skip) return;
#endif
  QTimer::singleShot(0, Source, [Source, Message] {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QWidget* focus = QApplication::focusWidget();
    QAccessibleAnnouncementEvent event(
        focus != nullptr && focus->window() == Source->window() ? focus : Source, Message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
#else
    InstallAccessible<Announcer, AccessibleAnnouncer>();
    QAccessibleEvent event(new Announcer(Source, Message), QAccessible::ObjectShow);
#endif
    QAccessible::updateAccessibility(&event);
  });
}

void UserInput::Changed(const TLabel& Result, const QString& Before) {
  if (inputDepth == 0 || ControlPeer::Of(Result).accessibleAnnounce.empty()) return;
  if (std::none_of(changedResults.begin(), changedResults.end(),
                   [&Result](const ChangedResult& C) { return C.result == &Result; }))
    changedResults.push_back({&Result, Before});
}

QString ReadLabels(const TControl& Frame) {
  QString text;
  for (const TLabel* label : ControlPeer::Of(Frame).reads) {
    const QString caption = QString::fromStdString(label->Caption());
    if (caption.size() > 1 && !text.isEmpty()) text += QLatin1Char(' ');
    text += caption;
  }
  return text;
}

const TControl* ReadingFrameAround(const TControl& C) {
  const ControlPeer& peer = ControlPeer::Of(C);
  if (peer.parent == nullptr) return nullptr;
  const QRect inner(peer.left, peer.top, peer.width, peer.height);
  for (const TControl* c : ControlPeer::Of(*peer.parent).children) {
    const ControlPeer& frame = ControlPeer::Of(*c);
    if (!frame.reads.empty() &&
        QRect(frame.left, frame.top, frame.width, frame.height).contains(inner))
      return c;
  }
  return nullptr;
}

QList<QWidget*> AccessibleChildWidgets(const TControl& Parent) {
  QList<QWidget*> kids;
  QWidget* parent = WidgetOf(Parent);
  if (parent == nullptr) return kids;
  QList<const QWidget*> read;
  for (const TControl* c : ControlPeer::Of(Parent).children)
    if (ControlPeer::Of(*c).readBy != nullptr) read.append(WidgetOf(*c));
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w != nullptr && !w->isWindow() && !read.contains(w)) kids.append(w);
  }
  return kids;
}

}  // namespace vcl::detail
