// initbase: creates one of the suite's databases in a new file.
#include "schema/creation.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

namespace {

const char kUsage[] = "Usage : initbase main|analyse|rapport FICHIER [--demo]\n"
                      "  Crée une base neuve dans FICHIER, qui ne doit pas exister :\n"
                      "    main     la base principale (kalvero, sedrilo)\n"
                      "    analyse  la base des analyses\n"
                      "    rapport  la base des feuilles de temps (vestrane)\n"
                      "  --demo     remplit la base avec le cabinet de démonstration.\n";

// Returns 2 so that a caller can end main with `return usage(...)`: status 2 means a bad command
// line, 1 a creation that failed. An empty message prints the usage text alone.
int usage(QTextStream &err, const QString &message = {})
{
    if (!message.isEmpty())
        err << "initbase : " << message << '\n';
    err << QString::fromUtf8(kUsage);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QTextStream out(stdout);

    QStringList positions;
    bool demo = false;
    const QStringList args = app.arguments().mid(1);
    for (const QString &a : args) {
        // Arguments are judged from left to right and the first decisive one wins: `--help -x`
        // prints the help with status 0, `-x --help` fails with 2. A lone "-" is taken as a
        // positional argument.
        if (a == u"--demo")
            demo = true;
        else if (a == u"-h" || a == u"--help" || a == u"--aide") {
            out << QString::fromUtf8(kUsage);
            return 0;
        } else if (a.startsWith(u'-') && a.size() > 1)
            return usage(err, QStringLiteral("option inconnue : %1").arg(a));
        else
            positions << a;
    }
    if (positions.size() != 2)
        return usage(err);

    // Both positions exist from here on, since the count was checked just above; the type is
    // resolved before creerBase is called, so an unknown name never reaches it.
    const auto type = schema::typeDepuisNom(positions.at(0));
    if (!type)
        return usage(
            err, QStringLiteral("type de base inconnu : « %1 » (main, analyse ou rapport attendu)")
                     .arg(positions.at(0)));

    QString erreur;
    if (!schema::creerBase(*type, positions.at(1), demo, &erreur)) {
        err << "initbase : " << erreur << '\n';
        return 1;
    }
    // The three values go through a single arg() call, which substitutes in one pass, so a file
    // name containing "%3" is printed unchanged.
    out << QStringLiteral("Base %1 créée : %2%3\n")
               .arg(schema::nomDuType(*type), positions.at(1),
                    demo ? QStringLiteral(" (démonstration)") : QString());
    return 0;
}
