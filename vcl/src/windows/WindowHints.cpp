// Windows: the frame of a fixed-size window offers
// moving and closing only as it is, its icon text is the title bar's, and a window that
// another program destroys ends the message loop through Qt itself.
#include "WindowHints.h"

namespace vcl::detail {

void SetMoveCloseOnlyHints(QWidget&) {}

void SetIconNameProperty(QWidget&) {}

void CloseWhenDestroyedByOthers(QWidget&) {}

}  // namespace vcl::detail
