/*
 * Silences Xlib's message about a broken display connection.
 */
#include "XlibErrors.h"

#include <X11/Xlib.h>

namespace vcl::detail {

namespace {

// By default, Xlib ends the process once this returns.
int Quietly(Display*) { return 0; }

}  // namespace

void SilenceXlibConnectionErrors() { XSetIOErrorHandler(Quietly); }

}  // namespace vcl::detail
