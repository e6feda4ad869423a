// The platform's own display, as the start of the program and the loss of the display tell
// of it: which Qt platform reaches it, why it could not be reached, and the display
// library's own report of a lost connection, which the program's exit replaces.
#pragma once

#include <string>

namespace vcl::detail {

// Whether Platform, the Qt platform asked for (-platform, QT_QPA_PLATFORM), is the one
// that reaches the platform's own display (xcb on Linux).
bool IsNativeDisplay(const std::string& Platform);

// Why the platform's own display could not be reached, in French, naming the display
// tried: DisplayOption (-display's) if given, else the environment's.
std::string NoDisplayReason(const std::string& DisplayOption);

// Keeps the display's own library from reporting a lost connection in its own words (on
// Linux, Xlib's two English lines before it ends the process). It still ends the
// process, with status 1; the program's exit says, in French, that the display was lost.
void QuietenDisplayLibrary();

}  // namespace vcl::detail
