// The class library on Windows. A real Windows has neither Liberation Sans nor Qt's French
// translations: both are built in (BuiltInFonts.cpp).
#include "Platform.h"

#include <QFileInfo>
#include <cstdlib>
#include <limits>

namespace vcl::detail {

char* InvocationName() { return __argv[0]; }

QString InvocationShortName() {
  return QFileInfo(QString::fromLocal8Bit(InvocationName())).completeBaseName();
}

// Texts are drawn through FreeType, as on Linux, rather than DirectWrite: the windows are
// laid out to the pixel in Liberation Sans as FreeType draws it, and so look as their
// pictures show. A platform asked for (-platform, QT_QPA_PLATFORM) is left as it is.
void StartWithFonts(const std::function<void()>& StartQt) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
  StartQt();
}

void UseExtendedPrecision() {
  static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 format");
  // The precision control field of the x87 control word: 11 is 64-bit significands. The
  // C run time's _controlfp leaves it alone on x86-64, so the word is set directly.
  constexpr unsigned short kPrecisionControl = 0x0300;
  unsigned short word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  if ((word & kPrecisionControl) == kPrecisionControl) return;
  word = static_cast<unsigned short>(word | kPrecisionControl);
  asm volatile("fldcw %0" : : "m"(word));
}

Qt::WindowFlags WindowFrameFlags() { return {}; }

void ShowModal(std::unique_ptr<QMessageBox> Box) { Box->exec(); }

bool ScreenReadersReadStepText() { return false; }

}  // namespace vcl::detail
