// Where Qt's own messages go. Qt writes its warnings in English on the standard error
// ("XDG_RUNTIME_DIR not set", "The X11 connection broke"...); a user of these French
// programs meets only the class library's own French lines, which it writes itself and
// which never pass through here. A debugging variable of Qt's (QT_LOGGING_RULES,
// QT_DEBUG_PLUGINS, QT_MESSAGE_PATTERN...) lets Qt's messages through as Qt writes them.
#pragma once

#include <QtGlobal>

namespace vcl::detail {

// Whether the environment asks for Qt's messages.
bool QtMessagesWanted();

// Passes one message to Qt's own handler when Qt's messages are wanted, or when it is
// fatal (it ends the process in any case, and is kept as Qt words it); drops it otherwise.
void RouteQtMessage(QtMsgType Type, const QMessageLogContext& Context, const QString& Text);

// Routes every message of Qt's so from now on.
void RouteQtMessages();

}  // namespace vcl::detail
