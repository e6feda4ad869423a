// What Qt does not set by itself on an X11 window: Motif hints that allow moving and
// closing only, and the icon name in the older property beside the extended one. Does
// nothing on other platforms.
#pragma once

#include <QWidget>

namespace vcl::detail {

void SetMoveCloseOnlyHints(QWidget& Window);

// Writes the window's icon text as WM_ICON_NAME (Latin-1), for the panels and pagers that
// read only that property; Qt itself writes only _NET_WM_ICON_NAME.
void SetIconNameProperty(QWidget& Window);

}  // namespace vcl::detail
