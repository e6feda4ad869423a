// Runs the widget tests inside one QApplication on Qt's offscreen platform, set up as the
// programs set theirs up (style, palette, toolkit texts, icon), so that the windows under
// test look and speak as the programs' own.
#include <gtest/gtest.h>

#include <QApplication>

#include "vcl/Application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vcl::Application->Initialize();
  return RUN_ALL_TESTS();
}
