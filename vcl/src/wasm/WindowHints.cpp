// The browser: the page holds the window, which is never moved, resized or closed by
// another program.
#include "WindowHints.h"

namespace vcl::detail {

void SetMoveCloseOnlyHints(QWidget&) {}

void SetIconNameProperty(QWidget&) {}

void CloseWhenDestroyedByOthers(QWidget&) {}

}  // namespace vcl::detail
