// The browser has neither X11 nor Xlib: the page holds the window, which is never moved,
// resized or closed by another program.
#include "X11Window.h"

#include "XlibErrors.h"

namespace vcl::detail {

void SetMoveCloseOnlyHints(QWidget&) {}

void SetIconNameProperty(QWidget&) {}

void CloseWhenDestroyedByOthers(QWidget&) {}

void SilenceXlibConnectionErrors() {}

}  // namespace vcl::detail
