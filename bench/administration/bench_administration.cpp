// The administrator's runs at the scale of years: a time file of 500 000 lines imported, beside
// inserting its rows by one prepared statement in one transaction (each in a process of its own,
// so the peak memory printed is its own); then the purges of the time lines, of the projects
// (all named by time) and of every table, each on a fresh copy of the firm, beside one SQL pass
// counting and summing the time lines.
//   bench_administration [lines] [folder]   (default 500000 lines, a temporary folder)
//   bench_administration --phase <import|insertion> <database> <time file>
#include "platform/db/base.h"
#include "platform/ui/msgbox.h"
#include "tableadmin/echangesadmin.h"
#include "tableadmin/purges.h"
#include "bench/basebench.h"
#include "bench/memoire.h"
#include "bench/mesure.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int kIndividus = 40;
constexpr int kProjets = 60;

QString code(const char *prefixe, int n)
{
    return codeFirme(prefixe, n);
}

// The time line n: who, which Monday, which project, which task, its two days.
struct Ligne
{
    QString individu, projet, tache;
    QDate date;
    double jour1, jour2;
};
Ligne ligne(int n)
{
    const int i = n % kIndividus;
    const int p = (n / kIndividus + i * 7) % kProjets;
    return {code("I", i),
            code("P", p),
            (n % 3) ? QStringLiteral("REVUE") : QString(),
            QDate(2010, 1, 4).addDays(7 * ((n / (kIndividus * 3)) % 800)),
            7.5,
            (n % 4) * 0.25};
}

void maitres(const plat::Base &b)
{
    plat::Transaction t(b);
    QSqlQuery q(b.sql());
    q.prepare(QStringLiteral("INSERT INTO donneurs (donneur, raison_sociale) VALUES (?, ?)"));
    for (int d = 0; d < 15; ++d) {
        q.addBindValue(code("D", d));
        q.addBindValue(QStringLiteral("Client %1").arg(d));
        q.exec();
    }
    insererIndividusProjets(q, kIndividus, kProjets, "450", "68.6");
    b.executerModif(QStringLiteral(
        "INSERT INTO taches (tache, libelle) VALUES ('REVUE', 'Revue'), ('DIVERS', 'Divers')"));
    t.valider();
}

// The rows of the lines inserted as a developer would: one prepared statement, one transaction.
void inserer(const plat::Base &b, int lignes)
{
    plat::Transaction t(b);
    QSqlQuery q(b.sql());
    q.prepare(QStringLiteral(
        "INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, temps_travail, "
        "tarif_travail, tarif_euro, montant_travail, Mnt_Euro) VALUES (?, ?, ?, ?, ?, ?, 450, "
        "68.6, ?, ?)"));
    for (int n = 0; n < lignes; ++n) {
        const Ligne l = ligne(n);
        const double total = l.jour1 + l.jour2;
        q.addBindValue(l.individu);
        q.addBindValue(l.date.toString(Qt::ISODate));
        q.addBindValue(l.projet);
        q.addBindValue(code("D", l.projet.mid(1).toInt() % 15));
        q.addBindValue(l.tache.isEmpty() ? QStringLiteral("DIVERS") : l.tache);
        q.addBindValue(total);
        q.addBindValue(total * 450);
        q.addBindValue(total * 68.6);
        q.exec();
    }
    t.valider();
}

void ecrireTps(const QString &fichier, int lignes)
{
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray zeros;
    for (int k = 0; k < 29; ++k)
        zeros += "0\t";
    for (int n = 0; n < lignes; ++n) {
        const Ligne l = ligne(n);
        QByteArray s = l.individu.toLatin1() + '\t' +
                       l.date.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + '\t' +
                       l.projet.toLatin1() + '\t' +
                       (l.tache.isEmpty() ? QByteArray(" ") : l.tache.toLatin1()) + '\t' +
                       QByteArray::number(l.jour1).replace('.', ',') + '\t' +
                       QByteArray::number(l.jour2).replace('.', ',') + '\t' + zeros + "\r\n";
        f.write(s);
    }
}

// One measure in this process: prints "<ms> <peak KB> <rows>".
int phase(const QString &quoi, const QString &base, const QString &tps)
{
    const plat::Base b = plat::Base::ouvrir(base, QString());
    plat::EnregistreurMessages messages; // a refusal would otherwise wait for a click
    QElapsedTimer c;
    c.start();
    qint64 n = 0;
    if (quoi == QLatin1String("import")) {
        n = importerFichierTemps(nullptr, b, tps);
        if (!messages.vide())
            std::fprintf(stderr, "%s\n", qPrintable(messages.textes().join(QStringLiteral(" | "))));
    } else {
        QFile f(tps);
        f.open(QIODevice::ReadOnly);
        const int lignes = int(f.readAll().count('\n'));
        c.restart();
        inserer(b, lignes);
        n = lignes;
    }
    const double ms = c.nsecsElapsed() / 1e6;
    std::printf("%.1f %ld %lld\n", ms, picMemoireKo(), qlonglong(n));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--phase") && app.arguments().size() == 5) {
        try {
            return phase(app.arguments().at(2), app.arguments().at(3), app.arguments().at(4));
        } catch (const plat::ErreurBase &e) {
            std::fprintf(stderr, "Erreur N°%d %s\n", e.numero(), qPrintable(e.texte()));
            return 1;
        }
    }
    QTextStream out(stdout);
    const int lignes = argumentEntier(argc, argv, 1, 500000);
    const DossierBench lieu(argc, argv, 2);
    const QString &dossier = lieu.chemin();
    try {
        // The import: into the firm's master data, no time yet.
        const QString tps = dossier + QStringLiteral("/TEMPS.tps");
        ecrireTps(tps, lignes);
        const QString vide = nouvelleBase(dossier, QStringLiteral("maitres.mdb"), out);
        if (vide.isEmpty())
            return 1;
        maitres(plat::Base::ouvrir(vide, QString()));
        const QString copieImport = dossier + QStringLiteral("/import.mdb");
        const QString copieInsertion = dossier + QStringLiteral("/insertion.mdb");
        for (const QString &c : {copieImport, copieInsertion}) {
            QFile::remove(c);
            QFile::copy(vide, c);
        }
        const Mesure ins = enProcessus(
            {QStringLiteral("--phase"), QStringLiteral("insertion"), copieInsertion, tps});
        const Mesure imp =
            enProcessus({QStringLiteral("--phase"), QStringLiteral("import"), copieImport, tps});
        out << "Importer Temps : " << imp.lignes << " lignes, " << imp.ms << " ms, "
            << imp.ko / 1024 << " Mo"
            << " ; insertion préparée, une transaction : " << ins.ms << " ms, " << ins.ko / 1024
            << " Mo"
            << " ; rapport " << QString::number(imp.ms / std::max(ins.ms, 0.001), 'f', 2)
            << Qt::endl;

        // The purges, each on a fresh copy of the firm with its time.
        const QString firme = copieInsertion;
        const QString copie = dossier + QStringLiteral("/purge.mdb");
        // The copy goes to disk before the run: otherwise the purge's commit, which syncs the
        // file, would also pay for writing out the 80 MB just copied, which a firm's file never
        // has waiting.
        auto recopier = [&] {
            QFile::remove(copie);
            QFile::copy(firme, copie);
            QFile f(copie);
            if (f.open(QIODevice::ReadWrite))
                ::fdatasync(f.handle());
        };
        recopier();
        const double passe = mesurer(5, [&] {
            const plat::Base b = plat::Base::ouvrir(copie, QString());
            QSqlQuery q = b.executer(
                QStringLiteral("SELECT COUNT(*), total(montant_travail) FROM travailler"));
            q.next();
        });
        // The engine's own floor for emptying the time lines: a count and one DELETE, one
        // transaction, with the pages freed overwritten (the engine's default here) and without.
        auto vider = [&](const QString &effacement) {
            return mesurer(
                3,
                [&] {
                    const plat::Base b = plat::Base::ouvrir(copie, QString());
                    b.valeur(QStringLiteral("PRAGMA secure_delete = ") + effacement);
                    plat::Transaction t(b);
                    b.valeur(QStringLiteral("SELECT COUNT(*) FROM travailler"));
                    b.executerModif(QStringLiteral("DELETE FROM travailler"));
                    t.valider();
                },
                recopier);
        };
        const double ecrasement = vider(QStringLiteral("ON"));
        const double suppression = vider(QStringLiteral("FAST"));
        out << "Une passe SQL (compte et somme des temps) : " << passe
            << " ms ; compte et DELETE en une transaction : " << ecrasement
            << " ms en écrasant les pages libérées, " << suppression << " ms sans" << Qt::endl;
        const QStringList toutes = plat::Base::ouvrir(firme, QString()).tables();
        const std::pair<const char *, QStringList> cas[] = {
            {"travailler", {QStringLiteral("travailler")}},
            {"projets (tous référencés)", {QStringLiteral("projets")}},
            {"Toutes les tables", toutes},
        };
        for (const auto &[nom, tables] : cas) {
            qint64 supprimees = 0, conservees = 0;
            const double ms = mesurer(
                3,
                [&] {
                    const plat::Base b = plat::Base::ouvrir(copie, QString());
                    planPurge(b, tables);
                    supprimees = conservees = 0;
                    for (const TablePurgee &p : purger(b, tables)) {
                        supprimees += p.supprimees();
                        conservees += p.conservees;
                    }
                },
                recopier);
            out << "Purge " << nom << " : " << ms << " ms (" << supprimees << " supprimées, "
                << conservees << " conservées) ; rapport "
                << QString::number(ms / std::max(passe, 0.001), 'f', 2) << " (au DELETE seul "
                << QString::number(ms / std::max(suppression, 0.001), 'f', 2) << ")" << Qt::endl;
        }
    } catch (const plat::ErreurBase &e) {
        out << "Erreur N°" << e.numero() << ' ' << e.texte() << Qt::endl;
        return 1;
    }
    return 0;
}
