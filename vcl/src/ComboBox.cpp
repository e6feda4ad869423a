#include "vcl/ComboBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "ControlPeer.h"
#include "Dispatch.h"
#include "PropertyTable.h"
#include "Style.h"
#include "accessibility/Accessibility.h"
#include "accessibility/Interfaces.h"
#include "widgets/ComboWidget.h"

namespace vcl {

namespace {

detail::ComboWidget* Combo(const TComboBox& C) {
  return static_cast<detail::ComboWidget*>(detail::WidgetOf(C));
}

}  // namespace

String TStrings::Strings(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return items_[static_cast<std::size_t>(Index)];
}

struct ComboAccess {
  // The item a typed text stands for: equal once outer spaces are ignored.
  static int MatchTyped(const TComboBox& C, const QString& Typed) {
    const QString wanted = Typed.trimmed();
    for (int i = 0; i < C.items_.Count(); ++i) {
      if (QString::fromStdString(C.items_.Strings(i)).trimmed() == wanted) return i;
    }
    return -1;
  }

  // Keeps Qt's own current item (used by the arrow keys and the list) on the selected
  // item without touching what the user is typing.
  static void SyncCurrent(TComboBox& C, int Index) {
    detail::ComboWidget* w = Combo(C);
    QLineEdit* edit = w->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker block(w);
    w->setCurrentIndex(Index);
    edit->setText(text);
    edit->setCursorPosition(cursor);
  }

  static void Picked(TComboBox& C, int Index) {
    // A screen reader that does not follow the field's text hears the item a key stepped
    // to, before the results it changes.
    if (detail::ComboWidget* w = Combo(C);
        w != nullptr && w->steppingByKey && Index != C.itemIndex_)
      detail::Announce(w, w->lineEdit()->text(), detail::WithoutAnnouncements::Skip);
    const detail::UserInput input;
    C.itemIndex_ = Index;
    if (C.OnChange) detail::Dispatch([&C] { C.OnChange(&C); });
  }

  static void Edited(TComboBox& C, const QString& Typed) {
    const detail::UserInput input;
    C.itemIndex_ = MatchTyped(C, Typed);
    SyncCurrent(C, C.itemIndex_);
    if (C.OnChange) detail::Dispatch([&C] { C.OnChange(&C); });
  }
};

TComboBox::TComboBox() : TControl(std::make_unique<detail::ControlPeer>()) {
  detail::InstallComboBoxAccessibility();
  detail::ControlPeer::Of(*this).tabStop = true;
}

// The selector as it stands: its items, the selected one and the field's text (at the
// first show, its stored text with no item selected, unless a handler has set one).
void TComboBox::CreateWidget() {
  auto* w = new detail::ComboWidget(*this, detail::ParentWidgetOf(*this));
  detail::ApplyCommon(*this, *w);
  w->Setup();
  w->ApplyColours();
  {
    const QSignalBlocker block(w);
    for (const String& item : items_.items_) w->addItem(QString::fromStdString(item));
    w->setCurrentIndex(itemIndex_);
    w->lineEdit()->setText(QString::fromStdString(text_));
    w->lineEdit()->setCursorPosition(0);
  }
  detail::ControlPeer::Of(*this).widget = w;
  QObject::connect(w, &QComboBox::activated, w, [this](int i) { ComboAccess::Picked(*this, i); });
  QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w,
                   [this, w](const QString& t) { ComboAccess::Edited(*this, w->Whole(t)); });
  w->show();
}

int TComboBox::ItemIndex() const { return itemIndex_; }

void TComboBox::SetItemIndex(int Index) {
  if (Index < -1 || Index >= items_.Count()) Index = -1;
  itemIndex_ = Index;
  text_ = items_.Strings(Index);
  detail::ComboWidget* w = Combo(*this);
  if (w == nullptr) return;
  const QSignalBlocker block(w);
  w->setCurrentIndex(Index);
  w->lineEdit()->setText(QString::fromStdString(items_.Strings(Index)));
}

const TStrings& TComboBox::Items() const { return items_; }

String TComboBox::Text() const {
  const detail::ComboWidget* w = Combo(*this);
  return w ? w->lineEdit()->text().toStdString() : text_;
}

const detail::PropertyTable& TComboBox::Properties() const {
  namespace kind = detail::kind;
  static const detail::PropertiesOf<TComboBox> table{
      TControl::Properties(),
      {
          {"Items", kind::Strings,
           [](TComboBox& C, const std::vector<String>& Items) { C.items_.items_ = Items; }},
          // A selector starts with its stored text in the field and no item selected.
          {"Text", kind::Text, &TComboBox::text_},
          {"OnChange", kind::Notify, &TComboBox::OnChange},
      }};
  return table;
}

}  // namespace vcl
