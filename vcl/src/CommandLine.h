// The programs' command line, read whole before Qt is made and so before any display is
// opened: --help and --version, Qt's own options (left in place for Qt to take), and the
// rejection of anything else. It opens no window and knows nothing of forms.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace vcl::detail {

// The program's name, from the first line of its built-in About text (or the name it was
// started by, for a program that has none).
std::string ProgramName();

// The id of the program's launcher (io.example.program, without ".desktop"), from its
// built-in DesktopId text; empty for a program that has none.
QString DesktopId();

// The arguments as Qt reads them, argv[0] first.
QStringList ArgumentsOf(int Argc, char** Argv);

// Answers the command line when it is all the program has to do: prints the help or the
// version (status 0, or 1 when it could not be written), or a one-line error and the
// usage for anything that is neither the programs' option nor Qt's (status 2). Nothing
// when the program is to go on, Qt's options left for Qt.
std::optional<int> AnswerCommandLine(const QStringList& Arguments);

// The value given to Qt's option Name ("display", "platform") on the command line, the
// last one when given more than once.
std::optional<QString> QtOptionValue(const QStringList& Arguments, const char* Name);

}  // namespace vcl::detail
