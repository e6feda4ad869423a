#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFile>
#include <cerrno>
#include <cstdio>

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
    auto* a = new About{QString::fromLocal8Bit(program_invocation_short_name), QString()};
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

// The options the programs have. Qt's own (-platform, -display, -style, ...) are Qt's to
// parse; single-dash words are read as long options so that none of them is mistaken for
// a row of one-letter options.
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

void Print(std::FILE* To, const QString& Text) {
  std::fputs(Text.toLocal8Bit().constData(), To);
  std::fflush(To);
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

std::optional<int> AnswerInformationOptions(const QStringList& Arguments) {
  const Options options;
  QCommandLineParser parser;
  options.AddTo(parser);
  // What it does not know is not an error yet: Qt's own options are still there.
  parser.parse(Arguments);
  if (parser.isSet(options.help)) {
    Print(stdout, HelpText(options));
    return 0;
  }
  if (parser.isSet(options.version)) {
    Print(stdout, QStringLiteral("%1 %2\n").arg(TheAbout().name, QStringLiteral(CALC_VERSION)));
    return 0;
  }
  return std::nullopt;
}

std::optional<int> RejectOtherArguments(const QStringList& Arguments) {
  const Options options;
  QCommandLineParser parser;
  options.AddTo(parser);
  QString error;
  if (!parser.parse(Arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    error = unknown.isEmpty()
                ? parser.errorText()
                : QStringLiteral("option inconnue « %1 »").arg(AsTyped(Arguments, unknown.front()));
  } else if (!parser.positionalArguments().isEmpty()) {
    error = QStringLiteral("argument inattendu « %1 »").arg(parser.positionalArguments().front());
  } else {
    return std::nullopt;
  }
  Print(stderr, QStringLiteral("%1 : %2\n").arg(TheAbout().name, error) + Usage());
  return 2;
}

}  // namespace vcl::detail
