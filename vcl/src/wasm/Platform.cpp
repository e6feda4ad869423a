// The class library in the browser. The page has no command line, no system fonts and no
// Qt translations of its own: the fonts and Qt's French texts are built in
// (BuiltInFonts.cpp), and texts are drawn by FreeType, as on Linux and Windows.
#include "Platform.h"

namespace vcl::detail {

// The C run time's argv[0] in the browser is a placeholder; the page's program has the
// name Qt shows nowhere, so a fixed one does.
char* InvocationName() {
  static char name[] = "calcul-composants";
  return name;
}

QString InvocationShortName() { return QString::fromLocal8Bit(InvocationName()); }

void StartWithFonts(const std::function<void()>& StartQt) { StartQt(); }

// Extended is a software type here: nothing to set.
void UseExtendedPrecision() {}

Qt::WindowFlags WindowFrameFlags() { return Qt::FramelessWindowHint; }

void ShowModal(std::unique_ptr<QMessageBox> Box) {
  Box->setAttribute(Qt::WA_DeleteOnClose);
  Box.release()->open();
}

// The browser's accessibility tree gives an up-down as a number field holding its
// position alone, one digit, as Windows does.
bool ScreenReadersReadStepText() { return false; }

}  // namespace vcl::detail
