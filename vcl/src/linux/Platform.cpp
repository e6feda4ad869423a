#include "Platform.h"

#include <fontconfig/fontconfig.h>

#include <QLibraryInfo>
#include <cerrno>
#include <thread>

namespace vcl::detail {

char* InvocationName() { return program_invocation_name; }

QString InvocationShortName() { return QString::fromLocal8Bit(program_invocation_short_name); }

void StartWithFonts(const std::function<void()>& StartQt) {
  // fontconfig reads its configuration and the system's font lists once, at the first
  // font a window asks for, which costs about as much as making the whole window. It needs
  // nothing of Qt, so a second thread reads them while Qt connects to the display.
  std::thread fonts([] { FcInit(); });
  StartQt();
  fonts.join();
}

// fontconfig's settings, Debian's or the user's, decide.
void SetTextHinting(QFont&) {}

// The system's fonts (fonts-liberation2, through fontconfig) serve.
void AddBuiltInFonts() {}

// Debian's qt6-translations-l10n, where Qt itself looks.
QString ToolkitTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

// Linux starts every thread with the x87 unit at 64-bit significands, and nothing of the
// programs changes that; elsewhere Extended is a software type.
void UseExtendedPrecision() {}

Qt::WindowFlags WindowFrameFlags() { return {}; }

void ShowModal(std::unique_ptr<QMessageBox> Box) { Box->exec(); }

bool ScreenReadersReadStepText() { return true; }

}  // namespace vcl::detail
