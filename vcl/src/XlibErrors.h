// Xlib's part in losing the display: Qt's X11 platform also opens its display through
// Xlib, whose default handler of a broken connection prints two English lines before it
// ends the program. This keeps Xlib quiet; the program's own exit still says, in French,
// that the display was lost.
#pragma once

namespace vcl::detail {

// Replaces Xlib's handler of a broken connection by one that prints nothing. Xlib still
// ends the process when the handler returns, with status 1, as before.
void SilenceXlibConnectionErrors();

}  // namespace vcl::detail
