// The system colours on Windows: the system's own, as the user has set them (or the
// theme has), read when a window is drawn.
#include <windows.h>
// windows.h's RGB macro would stand for vcl::RGB.
#undef RGB

#include "vcl/Colors.h"

namespace vcl {

TColor ColorToRGB(TColor Color) {
  if ((Color & kSystemColor) != kSystemColor) return Color & 0xFFFFFF;
  // GetSysColor answers 0x00BBGGRR.
  const DWORD bgr = GetSysColor(static_cast<int>(Color & 0xFF));
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

}  // namespace vcl
