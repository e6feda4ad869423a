/*
 * Answers questions about controls for assistive technology from the lists kept in each
 * ControlPeer, and turns the controls found there into Qt widgets or interfaces. Labels that a
 * frame reads are joined into one text by ReadLabels and left out of their parent's children by
 * AccessibleChildWidgets. Nothing is stored here.
 */
#include "Accessibility.h"

#include <QLabel>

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

// Any widget but a QLabel also reports a changed name, ahead of the text update, which gives the
// whole text as replaced from position 0.
void NotifyTextChanged(QWidget* W, const QString& Old, const QString& New) {
  if (!QAccessible::isActive() || W == nullptr || Old == New) return;
  if (qobject_cast<QLabel*>(W) == nullptr) {
    QAccessibleEvent named(W, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
  }
  QAccessibleTextUpdateEvent updated(W, 0, Old, New);
  QAccessible::updateAccessibility(&updated);
}

// A caption of one character joins on without a space, so "4", "7", "kHz" reads "47 kHz". The cast
// is unchecked: reads may hold only TLabel objects.
QString ReadLabels(const TControl& Frame) {
  QString text;
  for (const TControl* c : ControlPeer::Of(Frame).reads) {
    const QString caption = QString::fromStdString(static_cast<const TLabel*>(c)->Caption());
    if (caption.size() > 1 && !text.isEmpty()) text += QLatin1Char(' ');
    text += caption;
  }
  return text;
}

// Both rectangles are relative to the same parent, and touching edges count as inside. The first
// matching sibling wins.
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
  // May hold null for a label without a widget, which is harmless since w is tested first.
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
