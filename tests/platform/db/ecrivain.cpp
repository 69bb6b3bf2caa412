// A second program writing the test's database, started by tst_ecrivains.
//   ecrivain tour <base> <individu> <saves>   says "pret", waits for a line, then saves its day
//                                             that many times, each save noted in `tour`
//   ecrivain journee <base> <lines>           says "pret", then saves a large day again and
//                                             again, each time with the next generation, until
//                                             it is killed
#include "platform/db/base.h"
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

using namespace plat;

namespace {

// The day of `individu` replaced whole: its rows deleted, `lignes` rows of generation `gen`.
void remplacerJournee(const Base &b, const QString &individu, int lignes, int gen)
{
    b.executerModif(QStringLiteral("DELETE FROM lignes WHERE individu = ?"), {individu});
    QSqlQuery q(b.sql());
    q.prepare(QStringLiteral(
        "INSERT INTO lignes (individu, rang, generation, texte) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < lignes; ++i) {
        q.addBindValue(individu);
        q.addBindValue(i);
        q.addBindValue(gen);
        q.addBindValue(QStringLiteral("ligne %1 de la génération %2").arg(i).arg(gen));
        if (!q.exec())
            throw ErreurBase(erreurs::Generique, QStringLiteral("insertion refusée"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() == 5 && a.at(1) == QLatin1String("tour")) {
            const Base b = Base::ouvrir(a.at(2), QString());
            const QString individu = a.at(3);
            std::printf("pret\n");
            std::fflush(stdout);
            std::string go;
            std::getline(std::cin, go);
            for (int n = 1; n <= a.at(4).toInt(); ++n) {
                Transaction t(b);
                remplacerJournee(b, individu, 6, n);
                b.executerModif(QStringLiteral("INSERT INTO tour (individu) VALUES (?)"),
                                {individu});
                t.valider();
            }
            return 0;
        }
        if (a.size() == 4 && a.at(1) == QLatin1String("journee")) {
            const Base b = Base::ouvrir(a.at(2), QString());
            const int lignes = a.at(3).toInt();
            int gen = b.valeur(QStringLiteral("SELECT max(generation) FROM lignes")).toInt();
            std::printf("pret\n");
            std::fflush(stdout);
            for (;;) {
                Transaction t(b);
                remplacerJournee(b, QStringLiteral("KILL"), lignes, ++gen);
                t.valider();
            }
        }
    } catch (const ErreurBase &e) {
        std::fprintf(stderr, "Erreur N°%d %s\n", e.numero(), qPrintable(e.texte()));
        return 1;
    }
    std::fprintf(stderr,
                 "usage: ecrivain tour <base> <individu> <saves> | journee <base> <lines>\n");
    return 2;
}
