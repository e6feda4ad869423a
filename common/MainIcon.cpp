// The program icon, compiled in from its XPM text: the window takes it without looking
// for a file, a file type or an image plug-in.
#include "MAINICON.xpm"

#include "vcl/BuiltInImage.h"

namespace {

const vcl::TBuiltInImage icon("MAINICON", MAINICON);

}  // namespace
