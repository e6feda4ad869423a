// The browser: the page is the display, which is always there while the program runs.
#include "NativeDisplay.h"

namespace vcl::detail {

bool IsNativeDisplay(const std::string& Platform) { return Platform.rfind("wasm", 0) == 0; }

std::string NoDisplayReason(const std::string&) { return "la page ne répond pas"; }

void QuietenDisplayLibrary() {}

}  // namespace vcl::detail
