// What the class library does differently on each platform it runs on. Each platform's
// answers are in a file of its own that the build picks (linux/Platform.cpp on Linux,
// windows/Platform.cpp on Windows); nothing here opens a window.
#pragma once

#include <QFont>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

namespace vcl::detail {

// The path the program was started by (argv[0]), as the C run time holds it before main
// has looked at its arguments. It lives as long as the process.
char* InvocationName();

// The name the program was started by, without its folder (nor, on Windows, ".exe").
QString InvocationShortName();

// Runs StartQt, which makes Qt's application object, together with what the platform's
// font machinery does best while Qt starts.
void StartWithFonts(const std::function<void()>& StartQt);

// Makes the fonts that the program carries in itself known to Qt's font database, once;
// Qt's application object must exist. Nothing where the system provides the fonts.
void AddBuiltInFonts();

// Gives Font the hinting that lays texts out as the windows were drawn: glyphs fitted to
// the pixel grid vertically only, at fractional horizontal positions, which fontconfig
// gives on Linux by default.
void SetTextHinting(QFont& Font);

// The folder holding Qt's own translations (qtbase_fr.qm).
QString ToolkitTranslationsFolder();

// Makes the calling thread compute Extended as the calculations need it: on Windows the
// x87 unit rounds to 53-bit significands in every thread the system starts, and is set
// here to 64. Called before every handler, whatever thread runs it.
void UseExtendedPrecision();

// The window flags that the windows take on this platform beside their own: none on the
// desktop, where the window manager frames them; in the browser the page is the frame,
// and the window has none of Qt's.
Qt::WindowFlags WindowFrameFlags();

// Shows Box over its parent and returns when the user has closed it, where the platform
// runs a message loop inside another (the desktop). The browser cannot: there the box is
// shown, window-modal, and this returns at once; the box deletes itself when closed.
void ShowModal(std::unique_ptr<QMessageBox> Box);

// Whether the platform's screen readers say a digit row's new value at a step from the
// up-down's own text, which holds the row's value: Orca does, through AT-SPI. Windows' UI
// Automation and the browser's accessibility tree give a spinner's value as its position
// alone, one digit, and a screen reader there says that digit: the row's value is told to
// it at each step instead.
bool ScreenReadersReadStepText();

}  // namespace vcl::detail
