// A selector: an editable drop-down list of fixed items. OnChange runs after each pick
// made by the user and after each edit of the field; setting ItemIndex from code selects
// silently. It never inserts typed texts or completes them. Its field holds at most a
// thousand characters, far more than any item text.
#pragma once

#include <vector>

#include "vcl/Control.h"

namespace vcl {

// The item texts of a selector; Strings(-1) is the empty text.
class TStrings {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // The text of item Index; an empty text for any index outside the list.
  String Strings(int Index) const;

 private:
  friend class TComboBox;
  std::vector<String> items_;
};

class TComboBox : public TControl {
 public:
  TComboBox();

  // The selected item, or -1 when none is: a typed text selects the item whose text it
  // equals once leading and trailing spaces are ignored, and no item otherwise.
  int ItemIndex() const;
  // Selects Index (-1 for none) and shows its text; raises no event.
  void SetItemIndex(int Index);
  const TStrings& Items() const;
  // The text the field shows.
  String Text() const;

  TNotifyEvent OnChange;

 protected:
  const detail::PropertyTable& Properties() const override;
  void CreateWidget() override;

 private:
  TStrings items_;
  int itemIndex_ = -1;
  // The field's text until the widget is made; from then on the field holds it.
  String text_;
  friend struct ComboAccess;
};

}  // namespace vcl
