// What Qt does not do by itself for an X11 window: Motif hints that allow moving and
// closing only, the icon name in the older property beside the extended one, and the end
// of a window that another client destroys. Does nothing on other platforms.
#pragma once

#include <QWidget>

namespace vcl::detail {

void SetMoveCloseOnlyHints(QWidget& Window);

// Writes the window's icon text as WM_ICON_NAME (Latin-1), for the panels and pagers that
// read only that property; Qt itself writes only _NET_WM_ICON_NAME.
void SetIconNameProperty(QWidget& Window);

// Closes Window, as its close button does, when another client destroys its X window
// (xdotool windowclose, what some session managers do). Qt takes no notice of that by
// itself, and the program would go on running with no window.
void CloseWhenDestroyedByOthers(QWidget& Window);

}  // namespace vcl::detail
