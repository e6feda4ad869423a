// A selector read against a value table, and shown again at the row of the value in
// force: the two things a form unit does with a selector and its table. It holds no
// state and raises no event.
#pragma once

#include <array>
#include <cstddef>

#include "vcl/ComboBox.h"
#include "vcl/ValueTable.h"

namespace vcl {

// Reading a selector, its first two steps: the text of the selected item, empty when
// none is selected. The text is then read against the table (ValueOf).
inline String SelectedText(const TComboBox* Box) { return Box->Items().Strings(Box->ItemIndex()); }

// Leaving a selector that shows a typed text: it shows again the item of the value in
// force, so that what it shows is what the results were computed from. Nothing is
// recomputed, and setting the item from code raises no event.
template <class V, std::size_t N>
void ShowValueInForce(TComboBox* Box, const std::array<TValueRow<V>, N>& Table, V Value) {
  if (Box->ItemIndex() != -1) return;
  for (std::size_t i = 0; i < N; ++i) {
    if (Table[i].Value == Value) Box->SetItemIndex(static_cast<int>(i));
  }
}

}  // namespace vcl
