// What Qt does not set by itself on an X11 window: Motif hints that allow moving and
// closing only. Does nothing on other platforms.
#pragma once

#include <QWidget>

namespace vcl::detail {

void SetMoveCloseOnlyHints(QWidget& Window);

}  // namespace vcl::detail
