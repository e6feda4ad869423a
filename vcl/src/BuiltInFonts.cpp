// Where the system has neither Liberation Sans nor Qt's French translations (Windows, the
// browser), both are built into the program (vcl/CMakeLists.txt) and taken from its
// resources, and the fonts are hinted as fontconfig hints them on Linux.
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

#include "Platform.h"

namespace vcl::detail {

void AddBuiltInFonts() {
  static const bool added = [] {
    for (const QFileInfo& face : QDir(QStringLiteral(":/vcl/fonts")).entryInfoList(QDir::Files))
      QFontDatabase::addApplicationFont(face.filePath());
    return true;
  }();
  (void)added;
}

void SetTextHinting(QFont& Font) { Font.setHintingPreference(QFont::PreferVerticalHinting); }

QString ToolkitTranslationsFolder() { return QStringLiteral(":/vcl/translations"); }

}  // namespace vcl::detail
