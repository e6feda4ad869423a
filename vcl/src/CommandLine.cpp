#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "Platform.h"
#include "StandardStreams.h"

namespace vcl::detail {

namespace {

// Each program builds in its name and what it does under this name: the name on the
// first line, the description, already wrapped for a terminal, after it.
const char* const kAboutResource = ":/program/About.txt";

struct About {
  QString name;
  QString description;
};

const About& TheAbout() {
  // Kept for the whole run and never destroyed, so that exit handlers may still use it.
  static const About* about = [] {
    auto* a = new About{InvocationShortName(), QString()};
    QFile file(QString::fromLatin1(kAboutResource));
    if (file.open(QIODevice::ReadOnly)) {
      const QString text = QString::fromUtf8(file.readAll());
      const qsizetype end = text.indexOf(QLatin1Char('\n'));
      a->name = text.left(end).trimmed();
      a->description = end < 0 ? QString() : text.mid(end + 1).trimmed();
    }
    return a;
  }();
  return *about;
}

// How one of Qt's options takes its value: none, the next argument, or after '=' in the
// same argument ("-style=windows").
enum class QtValue { None, Next, Joined, NextOrJoined };

struct QtOption {
  const char* name;
  QtValue value;
};

// Qt's own options, as QGuiApplication, QApplication and the X11 platform document them;
// each may be written with one dash or two. The command line is read against this table
// before Qt is made, so that an error is told before a display is opened, and the same
// arguments pass on every Qt version, whether that version still acts on each option or
// ignores it (the older X11 options -fn, -bg, -ncols... are documented, and ignored by
// Qt 6).
constexpr QtOption kQtOptions[] = {
    // QGuiApplication
    {"platform", QtValue::Next},
    {"platformpluginpath", QtValue::Next},
    {"platformtheme", QtValue::Next},
    {"plugin", QtValue::Next},
    {"qmljsdebugger", QtValue::Joined},
    {"qwindowgeometry", QtValue::Next},
    {"qwindowicon", QtValue::Next},
    {"qwindowtitle", QtValue::Next},
    {"reverse", QtValue::None},
    {"session", QtValue::Next},
    {"testability", QtValue::None},
    // QApplication
    {"style", QtValue::NextOrJoined},
    {"stylesheet", QtValue::NextOrJoined},
    {"widgetcount", QtValue::None},
    // The X11 platform
    {"display", QtValue::Next},
    {"geometry", QtValue::Next},
    {"title", QtValue::Next},
    {"icon", QtValue::Next},
    {"name", QtValue::Next},
    {"visual", QtValue::Next},
    {"nograb", QtValue::None},
    {"dograb", QtValue::None},
    {"sync", QtValue::None},
    {"ncols", QtValue::Next},
    {"cmap", QtValue::None},
    {"fn", QtValue::Next},
    {"font", QtValue::Next},
    {"bg", QtValue::Next},
    {"background", QtValue::Next},
    {"fg", QtValue::Next},
    {"foreground", QtValue::Next},
    {"btn", QtValue::Next},
    {"button", QtValue::Next},
    {"im", QtValue::Next},
    {"inputstyle", QtValue::Next},
};

const QtOption* FindQtOption(const QString& Name) {
  for (const QtOption& option : kQtOptions)
    if (Name == QLatin1String(option.name)) return &option;
  return nullptr;
}

// The command line split into Qt's options and the rest, which is the programs' to read.
struct Split {
  QStringList own;        // argv[0] and what is not Qt's
  QList<QStringList> qt;  // each of Qt's options: its name, and its value if any
  QString missingValue;   // an option of Qt's given last without its value
};

Split SplitArguments(const QStringList& Arguments) {
  Split split;
  if (!Arguments.isEmpty()) split.own << Arguments.front();
  for (qsizetype i = 1; i < Arguments.size(); ++i) {
    const QString& argument = Arguments[i];
    const QtOption* option = nullptr;
    QString name;
    if (argument.size() > 1 && argument.front() == QLatin1Char('-')) {
      name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
      const qsizetype equals = name.indexOf(QLatin1Char('='));
      if (equals >= 0) {
        option = FindQtOption(name.left(equals));
        if (option != nullptr &&
            (option->value == QtValue::Joined || option->value == QtValue::NextOrJoined)) {
          split.qt << QStringList{name.left(equals), name.mid(equals + 1)};
          continue;
        }
        option = nullptr;
      } else {
        option = FindQtOption(name);
        if (option != nullptr && option->value == QtValue::Joined) option = nullptr;
      }
    }
    if (option == nullptr) {
      split.own << argument;
    } else if (option->value == QtValue::None) {
      split.qt << QStringList{name};
    } else if (i + 1 < Arguments.size()) {
      split.qt << QStringList{name, Arguments[++i]};
    } else {
      split.missingValue = argument;
    }
  }
  return split;
}

// The programs' own options. Single-dash words are read as long options so that none of
// them is mistaken for a row of one-letter options.
struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("affiche cette aide et quitte")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("affiche le nom et la version du programme et quitte")};

  void AddTo(QCommandLineParser& Parser) const {
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Parser.addOptions({help, version});
  }
};

// Why a write failed, in the words of the programs' language: the errors a write of the
// help or version text can meet; any other by its number.
struct WriteError {
  int error;
  const char* text;
};
constexpr WriteError kWriteErrors[] = {
    {ENOSPC, "plus de place sur le périphérique"},
#ifdef EDQUOT  // POSIX's; the C library of Windows has no disk quotas
    {EDQUOT, "quota de disque dépassé"},
#endif
    {EFBIG, "fichier trop grand"},
    {EBADF, "mauvais descripteur de fichier"},
    {EIO, "erreur d'entrée-sortie"},
    {EPIPE, "tube fermé"},
    {0, "erreur d'écriture"},
};

QString WriteErrorText(int Error) {
  for (const WriteError& known : kWriteErrors)
    if (known.error == Error) return QString::fromUtf8(known.text);
  return QStringLiteral("erreur système %1").arg(Error);
}

bool Write(std::FILE* Stream, const QString& Text) {
  const QByteArray bytes = Text.toUtf8();
  return WriteText(Stream, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void PrintError(const QString& Text) {
  Write(stderr, TheAbout().name + QStringLiteral(" : ") + Text);
}

// Writes the text that is all the program's output and closes the standard output, so
// that a text not written whole (a full disk, a closed pipe) is the error it is and not a
// success. Returns the exit status.
int WriteOutput(const QString& Text, const QString& What) {
  errno = 0;
  bool failed = !Write(stdout, Text);
  int error = failed ? errno : 0;
  if (std::fclose(stdout) != 0 && !failed) {
    failed = true;
    error = errno;
  }
  if (!failed) return 0;
  PrintError(QStringLiteral("impossible d'écrire %1 (%2).\n").arg(What, WriteErrorText(error)));
  return 1;
}

QString Usage() {
  return QStringLiteral("Utilisation : %1 [-h|--help] [-v|--version] [options de Qt]\n")
      .arg(TheAbout().name);
}

// The help, written here rather than by QCommandLineParser::helpText(), whose headings
// are English unless Qt's translations are loaded.
QString HelpText(const Options& O) {
  QString text = QStringLiteral("Utilisation : %1 [OPTION]...\n").arg(TheAbout().name);
  if (!TheAbout().description.isEmpty()) text += QLatin1Char('\n') + TheAbout().description + '\n';
  text += QStringLiteral("\nOptions :\n");
  for (const QCommandLineOption* option : {&O.help, &O.version}) {
    QStringList names;
    for (const QString& name : option->names())
      names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    text += QStringLiteral("  %1  %2\n")
                .arg(names.join(QStringLiteral(", ")), -15)
                .arg(option->description());
  }
  text += QStringLiteral(
      "\nLes options standard de Qt sont acceptées aussi, par exemple -platform NOM,\n"
      "-display AFFICHAGE, -style STYLE, -reverse.\n");
  return text;
}

// The argument as it was typed for an option name that the parser did not know.
QString AsTyped(const QStringList& Arguments, const QString& Name) {
  for (const QString& argument : Arguments.mid(1)) {
    QString bare = argument.section(QLatin1Char('='), 0, 0);
    while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
    if (bare == Name) return argument;
  }
  return Name;
}

}  // namespace

std::string ProgramName() { return TheAbout().name.toStdString(); }

QString DesktopId() {
  QFile file(QStringLiteral(":/program/DesktopId.txt"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll()).trimmed();
}

QStringList ArgumentsOf(int Argc, char** Argv) {
  QStringList arguments;
  for (int i = 0; i < Argc; ++i) arguments << QString::fromLocal8Bit(Argv[i]);
  return arguments;
}

std::optional<int> AnswerCommandLine(const QStringList& Arguments) {
  const Split split = SplitArguments(Arguments);
  const Options options;
  QCommandLineParser parser;
  options.AddTo(parser);
  // Help and version are the answer whatever else is given.
  const bool parsed = parser.parse(split.own);
  if (parser.isSet(options.help)) return WriteOutput(HelpText(options), QStringLiteral("l'aide"));
  if (parser.isSet(options.version))
    return WriteOutput(QStringLiteral("%1 %2\n").arg(TheAbout().name, QStringLiteral(CALC_VERSION)),
                       QStringLiteral("la version"));
  QString error;
  if (!parsed) {
    const QStringList unknown = parser.unknownOptionNames();
    error = unknown.isEmpty()
                ? parser.errorText()
                : QStringLiteral("option inconnue « %1 »").arg(AsTyped(split.own, unknown.front()));
  } else if (!parser.positionalArguments().isEmpty()) {
    error = QStringLiteral("argument inattendu « %1 »").arg(parser.positionalArguments().front());
  } else if (!split.missingValue.isEmpty()) {
    error = QStringLiteral("l'option « %1 » attend une valeur").arg(split.missingValue);
  } else {
    return std::nullopt;
  }
  PrintError(error + QLatin1Char('\n') + Usage());
  return 2;
}

std::optional<QString> QtOptionValue(const QStringList& Arguments, const char* Name) {
  std::optional<QString> value;
  for (const QStringList& option : SplitArguments(Arguments).qt)
    if (option.size() == 2 && option.front() == QLatin1String(Name)) value = option.back();
  return value;
}

}  // namespace vcl::detail
