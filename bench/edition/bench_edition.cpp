// Lays out and writes as PDF the time rows of years of work, at two sizes, so that the cost per
// row shows whether the engine's work grows with the rows (it must) or faster (it must not).
//   bench_edition [rows]      (default 50000; the second run takes half as many)
#include "platform/db/base.h"
#include "platform/report/edition.h"
#include "schema/creation.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace plat;

namespace {

const char *const kModele =
    "[Modele]\n"
    "Titre=Temps passés\n"
    "[Source]\n"
    "Table=travailler\n"
    "JointureExterne=individus: individus.individu = travailler.individu\n"
    "[Tri]\n"
    "Champ=travailler.date_travail\n"
    "[Groupe1]\n"
    "Champ=travailler.individu\n"
    "[Groupe2]\n"
    "Champ=travailler.projet\n"
    "[Formules]\n"
    "Periode=\n"
    "[EnTete]\n"
    "{titre} {@Periode} : {compte()} ligne(s), {somme(travailler.montant_travail):16}\n"
    "[EnTetePage]\n"
    "{titre:60}Page {page:>4}/{pages}\n"
    "[EnTeteGroupe1]\n"
    "Individu {travailler.individu} {individus.nom}\n"
    "[EnTeteGroupe2]\n"
    "  Projet {travailler.projet}\n"
    "[Detail]\n"
    "    {travailler.date_travail} {travailler.TACHE:8} {travailler.temps_travail:10} "
    "{travailler.tarif_travail:12} {travailler.montant_travail:14} {travailler.Mnt_Euro:12}\n"
    "[PiedGroupe2]\n"
    "  {compte():>6} ligne(s) {somme(travailler.temps_travail):10} {somme(travailler.montant_travail):27}\n"
    "[PiedGroupe1]\n"
    "Total {travailler.individu} {somme(travailler.montant_travail):40}\n"
    "[Pied]\n"
    "Total général {somme(travailler.montant_travail):40} {somme(travailler.Mnt_Euro):12}\n";

QString remplir(const QString &dossier, int lignes)
{
    const QString fichier = dossier + QStringLiteral("/temps-%1.db").arg(lignes);
    QString erreur;
    if (!schema::creerBase(schema::Type::Principale, fichier, false, &erreur)) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return {};
    }
    const Base b = Base::ouvrir(fichier, QString());
    Transaction t(b);
    for (int i = 0; i < 20; ++i)
        b.executerModif(QStringLiteral("INSERT INTO individus (individu, societe, nom) VALUES (?, 'S1', ?)"),
                        {QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Nom %1").arg(i)});
    const QDate debut(2015, 1, 1);
    for (int i = 0; i < lignes; ++i) {
        const double temps = 0.25 * (1 + i % 16);
        const double tarif = 300 + (i % 7) * 25;
        b.executerModif(QStringLiteral("INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
                                       "temps_travail, tarif_travail, tarif_euro, montant_travail, Mnt_Euro) "
                                       "VALUES (?, ?, ?, 'C1', 'T1', ?, ?, ?, ?, ?)"),
                        {QStringLiteral("I%1").arg(i % 20, 2, 10, QLatin1Char('0')),
                         debut.addDays(i / 20).toString(Qt::ISODate),
                         QStringLiteral("P%1").arg(i % 37, 3, 10, QLatin1Char('0')), temps, tarif,
                         qRound64(tarif / 6.55957 * 100) / 100.0, temps * tarif,
                         qRound64(temps * tarif / 6.55957 * 100) / 100.0});
    }
    t.valider();
    return fichier;
}

bool mesurer(const QString &dossier, const QString &modele, int lignes)
{
    const QString base = remplir(dossier, lignes);
    if (base.isEmpty())
        return false;
    DemandeEdition d(QStringLiteral("Temps passés"));
    d.setFichierEdition(modele);
    d.setFichierDonnees(0, base);
    d.setFormule(0, QStringLiteral("Periode = '2015 - 2021'"));

    QElapsedTimer chrono;
    d.setDestination(DemandeEdition::VersTexte);
    chrono.start();
    ResultatEdition r = d.lancer();
    const qint64 texte = chrono.elapsed();
    if (!r.ok()) {
        std::fprintf(stderr, "Erreur N°%d %s\n", r.numero, qPrintable(r.texte));
        return false;
    }
    const qsizetype pages = d.derniereEdition().pages.size();

    d.setDestination(DemandeEdition::VersFichierPdf);
    d.setFichierSortie(dossier + QStringLiteral("/temps-%1.pdf").arg(lignes));
    chrono.restart();
    r = d.lancer();
    const qint64 pdf = chrono.elapsed();
    if (!r.ok()) {
        std::fprintf(stderr, "Erreur N°%d %s\n", r.numero, qPrintable(r.texte));
        return false;
    }
    const qlonglong taille = QFile(d.fichierProduit()).size() / 1024;

    // The preview draws every page when it is shown.
    d.preparerBouton(DemandeEdition::VersEcran);
    chrono.restart();
    r = d.lancer();
    const qint64 apercu = chrono.elapsed();
    if (!r.ok() || !d.dernierApercu())
        return false;
    delete d.dernierApercu();
    std::printf("%7d lignes, %5lld pages : mise en page %6lld ms (%.1f µs/ligne), "
                "PDF %6lld ms (%.1f µs/ligne, %lld Ko), aperçu %6lld ms (%.1f µs/ligne)\n",
                lignes, qlonglong(pages), qlonglong(texte), 1000.0 * texte / lignes, qlonglong(pdf),
                1000.0 * pdf / lignes, taille, qlonglong(apercu), 1000.0 * apercu / lignes);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lignes = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    if (lignes < 2) {
        std::fprintf(stderr, "usage: bench_edition [lignes]\n");
        return 2;
    }
    QTemporaryDir dossier;
    const QString modele = dossier.filePath(QStringLiteral("temps.rpt"));
    QFile f(modele);
    if (!f.open(QIODevice::WriteOnly) || f.write(kModele) < 0)
        return 1;
    f.close();
    return mesurer(dossier.path(), modele, lignes / 2) && mesurer(dossier.path(), modele, lignes) ? 0 : 1;
}
