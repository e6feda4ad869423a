// The programs' command line: --help and --version, answered before any display is
// needed, and the rejection of anything else once Qt has taken its own options out. It
// opens no window and knows nothing of forms.
#pragma once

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

// Prints the help or the version when the arguments ask for one, and returns the exit
// status (0); nothing otherwise. Options it does not know are left for later: Qt's own
// are among them at this point.
std::optional<int> AnswerInformationOptions(const QStringList& Arguments);

// For the arguments left after Qt took its own: prints a one-line error and the usage
// and returns the exit status (2) when anything is left; nothing otherwise.
std::optional<int> RejectOtherArguments(const QStringList& Arguments);

}  // namespace vcl::detail
