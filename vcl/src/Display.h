// The programs' link to the display: Qt's application object started on it, one clear
// line and a failure status instead of Qt's abort when there is no display, and one clear
// line when the display goes away under a running program. It shows no window.
#pragma once

class QApplication;
class QWidget;

namespace vcl::detail {

// Creates Qt's application object with the real command line, so that Qt takes its own
// options out of Argc and Argv, and keeps Qt's English messages from the terminal from
// then on (see QtMessages.h). With no display to open, prints one line saying so, naming
// the display tried (on X11, -display's, else DISPLAY's), and ends the process with status 1.
QApplication* StartQtApplication(int& Argc, char** Argv);

// Ends the process with one line saying so, and status 1, when Window cannot be shown at
// the scale of its screen: a scale that is no positive number (QT_SCALE_FACTOR=0, nan,
// inf), or at which the window would be smaller than a pixel or larger than Qt makes a
// window. Qt then shows nothing and goes on waiting for a window that never comes.
void RequireShowableScale(const QWidget& Window);

// Whether the message loop runs. When the display goes away, Qt ends the process from
// inside the loop (exit status 1); the line saying why is printed on the way out.
void SetMessageLoopRunning(bool Running);

}  // namespace vcl::detail
