// X11: Qt's xcb platform, the DISPLAY variable, and Xlib, through which Qt's X11 platform
// also opens its display and whose default handler of a broken connection prints two
// English lines.
#include "NativeDisplay.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace vcl::detail {

namespace {

int Quietly(Display*) { return 0; }

}  // namespace

bool IsNativeDisplay(const std::string& Platform) { return Platform.rfind("xcb", 0) == 0; }

std::string NoDisplayReason(const std::string& DisplayOption) {
  const char* variable = std::getenv("DISPLAY");
  const std::string display = !DisplayOption.empty() ? DisplayOption
                              : variable != nullptr  ? variable
                                                     : "";
  if (display.empty()) return "la variable DISPLAY n'est pas définie";
  return "l'affichage « " + display + " » ne répond pas";
}

void QuietenDisplayLibrary() { XSetIOErrorHandler(Quietly); }

}  // namespace vcl::detail
