// Windows has no Xlib, and a program whose display goes away is ended by the system.
#include "XlibErrors.h"

namespace vcl::detail {

void SilenceXlibConnectionErrors() {}

}  // namespace vcl::detail
