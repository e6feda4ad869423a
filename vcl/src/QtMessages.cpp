#include "QtMessages.h"

#include <QString>
#include <cstdlib>

namespace vcl::detail {

namespace {

// Qt's variables that ask for its messages, or for something to be done with them.
constexpr const char* kDebuggingVariables[] = {
    "QT_DEBUG_PLUGINS",  "QT_LOGGING_RULES",   "QT_LOGGING_CONF",         "QT_MESSAGE_PATTERN",
    "QT_FATAL_WARNINGS", "QT_FATAL_CRITICALS", "QT_FORCE_STDERR_LOGGING", "QT_LOGGING_TO_CONSOLE",
};

// Qt's own handler, taken once, before the class library installs any of its own.
QtMessageHandler QtOwnHandler() {
  static const QtMessageHandler own = [] {
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    return current;
  }();
  return own;
}

}  // namespace

bool QtMessagesWanted() {
  static const bool wanted = [] {
    for (const char* name : kDebuggingVariables)
      if (std::getenv(name) != nullptr) return true;
    return false;
  }();
  return wanted;
}

void RouteQtMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (QtMessagesWanted() || Type == QtFatalMsg) QtOwnHandler()(Type, Context, Text);
}

void RouteQtMessages() {
  (void)QtOwnHandler();
  qInstallMessageHandler(RouteQtMessage);
}

}  // namespace vcl::detail
