#include "Translations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

#include "Platform.h"

namespace vcl::detail {

bool LoadToolkitTranslations() {
  // Owned by the application object, so it goes when the application does.
  static QPointer<QTranslator> installed;
  if (!installed.isNull()) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_fr"), ToolkitTranslationsFolder())) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  return true;
}

}  // namespace vcl::detail
