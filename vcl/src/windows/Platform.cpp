// The class library on Windows: a real Windows has neither Liberation Sans nor Qt's French
// translations, so both are built into the program (vcl/CMakeLists.txt) and taken from
// its resources.
#include "Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <cstdlib>

namespace vcl::detail {

char* InvocationName() { return __argv[0]; }

QString InvocationShortName() {
  return QFileInfo(QString::fromLocal8Bit(InvocationName())).completeBaseName();
}

// Qt's Windows platform asks the system for fonts through DirectWrite, which needs no
// preparing.
void StartWithFonts(const std::function<void()>& StartQt) { StartQt(); }

void AddBuiltInFonts() {
  static const bool added = [] {
    for (const QFileInfo& face : QDir(QStringLiteral(":/vcl/fonts")).entryInfoList(QDir::Files))
      QFontDatabase::addApplicationFont(face.filePath());
    return true;
  }();
  (void)added;
}

QString ToolkitTranslationsFolder() { return QStringLiteral(":/vcl/translations"); }

}  // namespace vcl::detail
