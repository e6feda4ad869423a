// What the window system is told of a window beside what Qt tells it: hints that allow
// moving and closing only, the icon name where older panels read it, and the end of a
// window that another program destroys. Each platform's files say what of it applies
// there (on X11 all three; elsewhere the system or the page does it by itself).
#pragma once

#include <QWidget>

namespace vcl::detail {

// Asks the window manager to offer moving and closing the window only (on X11, the Motif
// hints).
void SetMoveCloseOnlyHints(QWidget& Window);

// Tells the window's icon text where panels and pagers that read only the older property
// look for it (on X11, WM_ICON_NAME in Latin-1; Qt itself writes only _NET_WM_ICON_NAME).
void SetIconNameProperty(QWidget& Window);

// Closes Window, as its close button does, when another client destroys it (on X11,
// xdotool windowclose, what some session managers do). Qt takes no notice of that by
// itself, and the program would go on running with no window.
void CloseWhenDestroyedByOthers(QWidget& Window);

}  // namespace vcl::detail
