// The time query on a firm's years of time lines: one year exported with every box and both
// currencies, against writing the same lines again through the same writer.
//   bench_requetes [lines] [folder]   (default 500000 lines over 5 years, 200 staff, 3000 projects;
//   a firm of that size left in the folder by an earlier run is used again)
// Run with QT_QPA_PLATFORM=offscreen.
#include "analysis/rtemps.h"
#include "commun/etat.h"
#include "fenetres/tableur.h"
#include "platform/db/base.h"
#include "platform/db/condition.h"
#include "platform/db/lecture.h"
#include "platform/files/fichiers.h"
#include "platform/ui/msgbox.h"
#include "schema/creation.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

namespace {

constexpr int kIndividus = 200;
constexpr int kProjets = 3000;
const char *const kTaches[] = {"REVUE", "BILAN", "CONSEIL", "AUDIT", "DIVERS"};

QString code(const char *prefixe, int n)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefixe)).arg(n, 4, 10, QLatin1Char('0'));
}

void remplir(const plat::Base &b, int lignes)
{
    plat::Transaction t(b);
    QSqlQuery q(b.sql());
    q.prepare("INSERT INTO individus (individu, nom) VALUES (?, ?)");
    for (int i = 0; i < kIndividus; ++i) {
        q.addBindValue(code("I", i));
        q.addBindValue(QStringLiteral("Nom de l'individu %1").arg(i));
        q.exec();
    }
    q.prepare("INSERT INTO projets (projet, donneur, intitule, produit, famille_prod, budget, "
              "budget_Euro, temps_prevu) "
              "VALUES (?, ?, ?, 'CAC', 'AUD', 50000, 7622.45, 100)");
    QSqlQuery bu(b.sql());
    bu.prepare("INSERT INTO budgets (projet, TACHE, budget, budget_euro, temps_prevu) VALUES (?, "
               "?, 20000, 3048.98, 40)");
    for (int p = 0; p < kProjets; ++p) {
        q.addBindValue(code("P", p));
        q.addBindValue(code("D", p % 600));
        q.addBindValue(QStringLiteral("Intitulé du projet %1").arg(p));
        q.exec();
        for (int k = 0; k < 3; ++k) {
            bu.addBindValue(code("P", p));
            bu.addBindValue(QString::fromLatin1(kTaches[k]));
            bu.exec();
        }
    }
    q.prepare("INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
              "temps_travail, tarif_travail, "
              "tarif_euro, montant_travail, Mnt_Euro, lettrage) VALUES (?, ?, ?, ?, ?, 7.5, 450, "
              "68.6, 3375, 514.5, ?)");
    const QDate debut(2020, 1, 1);
    for (int n = 0; n < lignes; ++n) {
        const int p = (n * 7) % kProjets;
        q.addBindValue(code("I", n % kIndividus));
        q.addBindValue(debut.addDays(n * 1826LL / lignes).toString(Qt::ISODate));
        q.addBindValue(code("P", p));
        q.addBindValue(code("D", p % 600));
        q.addBindValue(QString::fromLatin1(kTaches[n % 5]));
        q.addBindValue(n % 3 ? QVariant() : QVariant(QStringLiteral("A")));
        q.exec();
    }
    t.valider();
}

long memoireMaxKo()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int lignes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    QTemporaryDir temp;
    const QString dossier = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
    const QString fichier = dossier + QStringLiteral("/requetes.db");
    // A firm kept in the folder from an earlier run, of the same size, is measured again as it is.
    bool garder = false;
    if (QFile::exists(fichier)) {
        const plat::Base b = plat::Base::ouvrir(fichier, QString());
        garder = b.valeur(QStringLiteral("SELECT count(*) FROM travailler")).toLongLong() == lignes;
    }
    if (!garder) {
        QFile::remove(fichier);
        QString erreur;
        if (!schema::creerBase(schema::Type::Principale, fichier, false, &erreur)) {
            QTextStream(stderr) << erreur << '\n';
            return 1;
        }
        remplir(plat::Base::ouvrir(fichier, QString()), lignes);
    }
    QTextStream out(stdout);
    out << "firm: " << lignes << " time lines, " << kIndividus << " staff, " << kProjets
        << " projects; peak " << memoireMaxKo() / 1024 << " MB after filling\n";

    Etat &e = etat();
    e.BaseNom = fichier;
    e.SepDecimal = QStringLiteral(",");
    e.SepDate = QStringLiteral("/");
    e.AutEuros = QStringLiteral("OUI");
    e.ExtensionExport = QStringLiteral("*.txt");
    // One year, through a query file as the users keep it.
    const QString req = dossier + QStringLiteral("/annee.req");
    plat::ecrireLignes(req,
                       {QStringLiteral("travailler"), QStringLiteral("11111111111111111"),
                        QStringLiteral("ANNEE"),
                        QStringLiteral("(date_travail Between #01/01/2022# And #12/31/2022#)")});
    plat::EnregistreurMessages messages;
    plat::PiloteModal pilote([&req](QDialog *d) {
        auto *f = static_cast<QFileDialog *>(d);
        f->selectFile(req);
        static_cast<QDialog *>(f)->accept();
    });
    Rtemps w;
    w.charger();
    w.cadre->setDossier(dossier);
    w.cadre->Coche1->setChecked(false);
    w.M11->click();
    w.Voir[2]->click();
    w.cadre->NomFic->setText(QStringLiteral("ANNEE"));
    QElapsedTimer t;
    t.start();
    {
        // The rows alone: one forward pass reading every value as the export reads them.
        const plat::Base b = plat::Base::ouvrir(fichier, QString());
        const plat::ConditionSql r = plat::requeteSelection(
            b, QStringLiteral("travailler"),
            QStringLiteral("(date_travail Between #01/01/2022# And #12/31/2022#)"));
        plat::Lecture q(b, r.sql, r.params);
        qint64 n = 0;
        while (q.suivante())
            for (int c = 0; c < q.colonnes(); ++c)
                n += q.brut(c).octets.size();
    }
    const double passe_ms = t.nsecsElapsed() / 1e6;
    t.restart();
    w.cadre->Commande1->click();
    const double export_ms = t.nsecsElapsed() / 1e6;
    const QString sortie = dossier + QStringLiteral("/ANNEE.txt");
    const long pic = memoireMaxKo();

    // The same bytes through the same writer: the lines read back, then written and timed alone,
    // field by field into the same line buffer and file as the export's values.
    const auto relues = plat::lireLignes(sortie);
    if (!relues) {
        out << "export failed: " << messages.textes().join(QStringLiteral(" | ")) << '\n';
        return 1;
    }
    QVector<QStringList> champs;
    champs.reserve(relues->size());
    for (const QString &l : *relues) {
        QStringList c = l.split(QLatin1Char('\t'));
        c.removeLast(); // the TAB that ends every line
        champs << c;
    }
    t.restart();
    tableur::FichierTableur f;
    f.ouvrir(dossier + QStringLiteral("/copie.txt"));
    for (const QStringList &c : champs)
        f.ligne(c);
    f.terminer();
    const double ecriture_ms = t.nsecsElapsed() / 1e6;
    QFile a(sortie), b(dossier + QStringLiteral("/copie.txt"));
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    const bool memes = a.readAll() == b.readAll();

    out << "Rtemps, one year (" << relues->size() - 1
        << " rows), every box, Les deux: " << export_ms << " ms\n"
        << "same bytes through the same writer: " << ecriture_ms << " ms"
        << (memes ? "" : " (BYTES DIFFER)") << '\n'
        << "rows alone (one pass, every value): " << passe_ms << " ms\n"
        << "ratio: " << export_ms / ecriture_ms << "x; peak memory " << pic / 1024 << " MB\n";
    return 0;
}
