// Windows: Qt's windows platform draws on the desktop the system always has, and a
// program whose desktop goes away is ended by the system, which says nothing.
#include "NativeDisplay.h"

namespace vcl::detail {

bool IsNativeDisplay(const std::string& Platform) { return Platform.rfind("windows", 0) == 0; }

std::string NoDisplayReason(const std::string&) { return "le bureau ne répond pas"; }

void QuietenDisplayLibrary() {}

}  // namespace vcl::detail
