#include "Display.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace vcl::detail {

namespace {

// A message that Qt gave while it was starting, held back until it is known whether the
// platform came up.
struct HeldMessage {
  QtMsgType type;
  std::string file, function, category;
  int line;
  QString text;
};

std::vector<HeldMessage>* heldMessages = nullptr;
// The platform asked for with -platform or QT_QPA_PLATFORM, when not the X11 default.
std::string otherPlatform;

// The platform asked for on the command line or in the environment, if any.
std::string RequestedPlatform(int Argc, char** Argv) {
  for (int i = 1; i + 1 < Argc; ++i)
    if (std::strcmp(Argv[i], "-platform") == 0 || std::strcmp(Argv[i], "--platform") == 0)
      return Argv[i + 1];
  const char* variable = std::getenv("QT_QPA_PLATFORM");
  return variable != nullptr ? variable : "";
}

// Qt says that it found no display as a few warnings and then a fatal error, which
// aborts (a core dump). Here the fatal error ends the process instead, with one line
// that a user understands.
void HoldBack(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    std::string why;
    if (!otherPlatform.empty())
      why = "la plateforme « " + otherPlatform + " » n'a pas pu démarrer";
    else if (display != nullptr && *display != '\0')
      why = std::string("l'affichage « ") + display + " » ne répond pas";
    else
      why = "la variable DISPLAY n'est pas définie";
    std::fprintf(stderr, "%s : aucun affichage graphique n'a été trouvé (%s).\n",
                 ProgramName().c_str(), why.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  heldMessages->push_back({Type, Context.file ? Context.file : "",
                           Context.function ? Context.function : "",
                           Context.category ? Context.category : "", Context.line, Text});
}

bool loopRunning = false;

void SayDisplayLost() {
  if (!loopRunning) return;
  std::fprintf(stderr,
               "%s : la connexion à l'affichage graphique a été perdue ; fin du programme.\n",
               ProgramName().c_str());
  std::fflush(stderr);
}

}  // namespace

QApplication* StartQtApplication(int& Argc, char** Argv) {
  std::vector<HeldMessage> held;
  heldMessages = &held;
  otherPlatform = RequestedPlatform(Argc, Argv);
  if (otherPlatform.rfind("xcb", 0) == 0) otherPlatform.clear();
  const QtMessageHandler previous = qInstallMessageHandler(HoldBack);
  auto* application = new QApplication(Argc, Argv);
  qInstallMessageHandler(previous);
  heldMessages = nullptr;
  // The platform came up: what Qt said meanwhile goes out as it would have.
  for (const HeldMessage& m : held) {
    const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                     m.category.c_str());
    previous(m.type, context, m.text);
  }
  // The exit handler only prints, with what is never destroyed (the name is read now), so
  // its place among the exit handlers does not matter.
  (void)ProgramName();
  static const bool registered = std::atexit(SayDisplayLost) == 0;
  (void)registered;
  return application;
}

void SetMessageLoopRunning(bool Running) { loopRunning = Running; }

}  // namespace vcl::detail
