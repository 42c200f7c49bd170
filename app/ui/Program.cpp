/*
 * Decides from the command line whether the program starts or prints a text and ends, and gives
 * the application its name, version, icon and translations. The parser only splits the arguments;
 * the texts and the exit code go into the returned structure, and printing and ending are left to
 * the caller.
 */
#include "app/ui/Program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "app/ui/Tlumaczenia.h"

namespace lumo {

namespace {

// Options the Qt libraries take for themselves (window system, style, geometry): the program
// lets them through to QApplication and does not list them.
struct TOpcjaQt {
  const char* nazwa;
  // Whether the option takes a value; with false, the `xcb` of `-platform xcb` would be left as a
  // positional argument and refused.
  bool zWartoscia;
};
constexpr TOpcjaQt OpcjeQt[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},    {"qmljsdebugger", true},      {"qwindowgeometry", true},
    {"qwindowicon", true}, {"qwindowtitle", true},     {"reverse", false},
    {"session", true},   {"display", true},            {"geometry", true},
    {"title", true},     {"icon", true},               {"name", true},
    {"style", true},     {"stylesheet", true},         {"widgetcount", false},
    {"nograb", false},   {"dograb", false},            {"sync", false},
    {"visual", true},    {"ncols", true},              {"cmap", false},
    {"im", true},        {"fontengine", true},
};

QString Pomoc() {
  return QStringLiteral(
             "Użycie: lumo [opcje]\n"
             "lumo %1: symulator posterunku dyżurnego ruchu na stacji Davorov Evuzadove.\n"
             "\n"
             "Opcje:\n"
             "  -h, --help     Wyświetla tę pomoc i kończy.\n"
             "  -v, --version  Wyświetla wersję programu i kończy.\n"
             "\n"
             "Przyjmuje też opcje biblioteki Qt (np. -platform, -style).\n")
      .arg(WersjaProgramu());
}

}  // namespace

// LUMO_WERSJA must be a string literal, since QStringLiteral joins a prefix to it at compile time.
QString WersjaProgramu() { return QStringLiteral(LUMO_WERSJA); }

void UstawProgram() {
  QApplication::setApplicationName(QStringLiteral("lumo"));
  QApplication::setApplicationVersion(WersjaProgramu());
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/lumo.png")));
  ZaladujTlumaczeniaQt();
}

TWierszPolecen CzytajWierszPolecen(const QStringList& argumenty) {
  QCommandLineParser parser;
  // Qt's options are written with one dash; so may ours be.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // The descriptions stay empty because `Pomoc` writes the help text, not the parser.
  const QCommandLineOption pomoc({QStringLiteral("h"), QStringLiteral("help")}, QString());
  const QCommandLineOption wersja({QStringLiteral("v"), QStringLiteral("version")}, QString());
  parser.addOption(pomoc);
  parser.addOption(wersja);
  for (const TOpcjaQt& o : OpcjeQt) {
    // A value name that is not empty is what makes the parser expect a value.
    QCommandLineOption opcja(QString::fromLatin1(o.nazwa), QString(),
                             o.zWartoscia ? QStringLiteral("wartość") : QString());
    parser.addOption(opcja);
  }
  TWierszPolecen w;
  auto blad = [&w](const QString& opis) {
    w.Uruchom = false;
    w.Kod = 2;
    w.Bledy = QStringLiteral("lumo: %1\nPomoc: lumo --help\n").arg(opis);
  };
  // parse() tells of a failure by its result, where process() would print the error and end the
  // program itself.
  if (!parser.parse(argumenty)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      const QString n = parser.unknownOptionNames().first();
      // A longer name gets two dashes however it was typed: `-x` is reported as "-x", but `-foo`
      // as "--foo".
      blad(QStringLiteral("nieznana opcja „%1%2”.").arg(n.size() == 1 ? "-" : "--", n));
    } else {
      // An option that needs a value came last without one.
      blad(QStringLiteral("opcja „%1” wymaga wartości.").arg(argumenty.isEmpty() ? QString() : argumenty.last()));
    }
    // An error comes before help: `lumo --help --foo` ends with code 2.
    return w;
  }
  // Help wins over version, and both over a stray argument: `lumo --version plik` prints the
  // version with code 0.
  if (parser.isSet(pomoc)) {
    w.Uruchom = false;
    w.Wyjscie = Pomoc();
  } else if (parser.isSet(wersja)) {
    w.Uruchom = false;
    w.Wyjscie = QStringLiteral("lumo %1\n").arg(WersjaProgramu());
  } else if (!parser.positionalArguments().isEmpty()) {
    blad(QStringLiteral("nieoczekiwany argument „%1”.").arg(parser.positionalArguments().first()));
  }
  return w;
}

TFoldery FolderyProgramu() {
  return UstalFoldery(QCoreApplication::applicationDirPath().toStdString(), LUMO_KATALOG_BUDOWY);
}

}  // namespace lumo
