// The steps that the user makes on an up-down, through its arrows, its keys or assistive
// technology: the class library's widgets make them, and no program can.
#pragma once

#include "vcl/UpDown.h"

namespace vcl::detail {

struct UpDownAccess {
  static bool UserStep(TUpDown& U, TUDBtnType Button) { return U.UserStep(Button); }
};

}  // namespace vcl::detail
