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

void NotifyTextChanged(QWidget* W, const QString& Old, const QString& New) {
  if (!QAccessible::isActive() || W == nullptr || Old == New) return;
  if (qobject_cast<QLabel*>(W) == nullptr) {
    QAccessibleEvent named(W, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
  }
  QAccessibleTextUpdateEvent updated(W, 0, Old, New);
  QAccessible::updateAccessibility(&updated);
}

QString ReadLabels(const TControl& Frame) {
  QString text;
  for (const TControl* c : ControlPeer::Of(Frame).reads) {
    const QString caption = QString::fromStdString(static_cast<const TLabel*>(c)->Caption());
    if (caption.size() > 1 && !text.isEmpty()) text += QLatin1Char(' ');
    text += caption;
  }
  return text;
}

}  // namespace vcl::detail
