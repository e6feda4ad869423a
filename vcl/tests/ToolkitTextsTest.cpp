// The texts that the toolkit draws itself are French, whatever the user's language.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <memory>

#include "Translations.h"

namespace {

// The entries of a menu as shown, without mnemonics and shortcuts.
QStringList Entries(const QMenu& Menu) {
  QStringList texts;
  for (const QAction* a : Menu.actions()) {
    if (a->isSeparator()) continue;
    texts << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
  }
  return texts;
}

TEST(ToolkitTexts, TheFieldMenuIsFrench) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ASSERT_TRUE(vcl::detail::LoadToolkitTranslations()) << "Qt's French catalogue is missing";
  QLineEdit field(QStringLiteral(" 100nF"));
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  EXPECT_EQ(Entries(*menu), (QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller",
                                         "Supprimer", "Tout sélectionner"}));
  QLocale::setDefault(QLocale::system());
}

}  // namespace
