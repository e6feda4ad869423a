#include "Display.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CommandLine.h"
#include "NativeDisplay.h"
#include "QtMessages.h"
#include "StandardStreams.h"

namespace vcl::detail {

namespace {

// The platform asked for with -platform or QT_QPA_PLATFORM, when not the native display.
std::string otherPlatform;
// The display asked for with -display, if any.
std::string displayOption;

// The platform asked for on the command line or in the environment, if any.
std::string RequestedPlatform(const QStringList& Arguments) {
  if (const auto platform = QtOptionValue(Arguments, "platform")) return platform->toStdString();
  const char* variable = std::getenv("QT_QPA_PLATFORM");
  return variable != nullptr ? variable : "";
}

// Qt says that it found no display as a few warnings and then a fatal error, which
// aborts (a core dump). Here the fatal error ends the process instead, with one line
// that a user understands, naming the display that was tried.
void WhileStarting(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type != QtFatalMsg) return RouteQtMessage(Type, Context, Text);
  // Whoever asked for Qt's messages gets its words too.
  if (QtMessagesWanted()) RouteQtMessage(Type, Context, Text);
  const std::string why = !otherPlatform.empty()
                              ? "la plateforme « " + otherPlatform + " » n'a pas pu démarrer"
                              : NoDisplayReason(displayOption);
  WriteText(stderr, ProgramName() + " : aucun affichage graphique n'a été trouvé (" + why + ").\n");
  std::_Exit(EXIT_FAILURE);
}

bool loopRunning = false;

void SayDisplayLost() {
  if (!loopRunning) return;
  WriteText(
      stderr,
      ProgramName() + " : la connexion à l'affichage graphique a été perdue ; fin du programme.\n");
}

}  // namespace

QApplication* StartQtApplication(int& Argc, char** Argv) {
  const QStringList arguments = ArgumentsOf(Argc, Argv);
  otherPlatform = RequestedPlatform(arguments);
  if (IsNativeDisplay(otherPlatform)) otherPlatform.clear();
  displayOption = QtOptionValue(arguments, "display").value_or(QString()).toStdString();
  RouteQtMessages();
  const QtMessageHandler route = qInstallMessageHandler(WhileStarting);
  auto* application = new QApplication(Argc, Argv);
  qInstallMessageHandler(route);
  if (otherPlatform.empty()) QuietenDisplayLibrary();
  // The exit handler only prints, with what is never destroyed (the name is read now), so
  // its place among the exit handlers does not matter.
  (void)ProgramName();
  static const bool registered = std::atexit(SayDisplayLost) == 0;
  (void)registered;
  return application;
}

void RequireShowableScale(const QWidget& Window) {
  const QScreen* screen = Window.screen();
  const qreal scale = screen != nullptr ? screen->devicePixelRatio() : 1;
  const auto fits = [scale](int Logical) {
    const qreal pixels = Logical * scale;
    return pixels >= 1 && pixels <= QWIDGETSIZE_MAX;
  };
  if (std::isfinite(scale) && scale > 0 && fits(Window.width()) && fits(Window.height())) return;
  // The scale as the user gave it, where it comes from the variable that sets it.
  const bool fromVariable = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
  const QString given =
      fromVariable ? qEnvironmentVariable("QT_SCALE_FACTOR").trimmed() : QString::number(scale);
  WriteText(stderr, ProgramName() + " : la fenêtre ne peut pas être affichée à l'échelle « " +
                        given.toStdString() + " »" + (fromVariable ? " (QT_SCALE_FACTOR)" : "") +
                        ".\n");
  std::exit(EXIT_FAILURE);
}

void SetMessageLoopRunning(bool Running) { loopRunning = Running; }

}  // namespace vcl::detail
