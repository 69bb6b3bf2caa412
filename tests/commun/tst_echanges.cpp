// The files between sedrilo and the timesheet program: the exchange files written byte for
// byte against the golden files, read back, and the time files imported.
#include "commun/echanges.h"
#include "commun/etat.h"
#include "platform/files/fichiers.h"
#include "platform/profile/profile.h"
#include "platform/ui/msgbox.h"
#include "tableadmin/echangesadmin.h"
#include "fixturefiches.h"
#include "support.h"
#include "basetest.h"
#include <QFileDialog>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Compares on raw bytes, so line ends and code page count as well as the text. A file that cannot
// be opened gives "<absent>" and not an empty array, which keeps a missing export distinct from an
// empty one.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}
// The golden files are read from the source tree, so the result does not depend on the folder the
// test is started from.
QString dore(const QString &nom)
{
    return support::dossierSource() + QStringLiteral("/tests/golden/echanges/") + nom;
}
} // namespace

// Exports tables and imports time files on a small firm's data, then checks the bytes, the rows of
// travailler and the recorded messages. Qt Test calls init() and cleanup() around each data row,
// so the base is prepared anew for each one, whereas m_sortie lives as long as the object and
// keeps its files from row to row. Tests that need people and projects call firme() before
// anything else touches the base.
class TstEchanges : public QObject, public FixtureFiches
{
    Q_OBJECT
    QTemporaryDir m_sortie;

    // Person AB and project P1 carry the figures the other tests calculate with: AB's usual rates
    // are 450 and 68.6, and P1 belongs to CLI1, the client expected in the imported rows.
    void firme()
    {
        // CD is the awkward person: several NULL columns and a real TAB inside the name. The TAB
        // has to leave as a blank, or the exported line would gain a field.
        executer("INSERT INTO individus (individu, societe, titre, type_individu, nom, prenom, "
                 "tarif_usuel, tarif_Euro, "
                 "taux_presence, statut, sortie) VALUES ('AB', 'SOC1', 'M', 'CO', 'Dupré', 'Jean', "
                 "450, 68.6, 100, NULL, "
                 "'9999-12-31'), ('CD', NULL, NULL, NULL, 'Le\tGall', 'Léa', 300.5, 45.8125, NULL, "
                 "'A', NULL)");
        executer("INSERT INTO projets (projet, donneur, type_de_projet, intitule, descriptif_1, "
                 "responsable, individu, "
                 "date_creation, date_debut, temps_prevu, budget, budget_Euro, cpt_debours, "
                 "analytique, cloture) VALUES "
                 "('P1', 'CLI1', 'AU', 'Audit annuel', 'Revue légale', 'AB', 'AB', '2024-01-15', "
                 "'2024-02-01', 120.5, "
                 "15000, 2286.74, '467000', 'AN01', '2999-12-31')");
        // The person here is 'ABC', not 'AB': relecture() splits the same pair of values.
        executer("INSERT INTO associer (individu, projet) VALUES ('ABC', 'P1')");
    }
    // The rows of travailler, one text each.
    QStringList temps() const { return support::lignesTravailler(base()); }
    // Lines are encoded in Latin-1 and each one, the last included, ends with CR LF. The name
    // t.tps is the same on each call, so a test works with one such file at a time.
    QString fichierTemps(const QStringList &lignes)
    {
        QByteArray o;
        for (const QString &l : lignes)
            o += l.toLatin1() + "\r\n";
        return support::ecrireFichier(m_sortie.path(), "t.tps", o);
    }
    // Builds one month line: person, date, project, a blank task, then the day values, with a TAB
    // after each field, the last included. Given {"7,5", "1,25"}, it writes those two and 29
    // zeros, 35 fields in all.
    static QString ligneMois(const QString &ind, const QString &date, const QString &projet,
                             const QStringList &jours)
    {
        QStringList v = jours;
        // A line short of day values is refused on import, so the list is filled up to 31 days
        // whatever the month's real length. A longer list is not cut.
        while (v.size() < 31)
            v << "0";
        return QStringList{ind, date, projet, " "}.join('\t') + '\t' + v.join('\t') + '\t';
    }

private slots:
    void init()
    {
        // A failed preparation stops the row here, before the test function runs against a base
        // that is not ready.
        QVERIFY(preparer());
        termesOnze();
    }
    void cleanup() { finir(); }

    // The field type travels as an int and is cast back in valeurs(), so the enum itself needs no
    // registration as a column type.
    void valeurs_data()
    {
        QTest::addColumn<QVariant>("valeur");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("texte");
        using T = plat::TypeChamp;
        // A null is written as one blank, not as an empty field.
        QTest::newRow("null") << QVariant() << int(T::Texte) << " ";
        QTest::newRow("texte") << QVariant("Dupré") << int(T::Texte) << "Dupré";
        // TAB, CR and LF each become one blank, so the text keeps its length: CR LF gives the two
        // blanks before "c". Left as they are, they would break the fields and lines of the file.
        QTest::newRow("tabulation") << QVariant("a\tb\r\nc") << int(T::Texte) << "a b  c";
        // Numbers take a decimal comma and lose useless zeros: 68.6 gives "68,6" and 450.0 gives
        // "450".
        QTest::newRow("monnaie") << QVariant(68.6) << int(T::Monnaie) << "68,6";
        QTest::newRow("monnaie entière") << QVariant(450.0) << int(T::Monnaie) << "450";
        QTest::newRow("nombre") << QVariant(120.5) << int(T::Nombre) << "120,5";
        QTest::newRow("entier") << QVariant(qlonglong(100)) << int(T::Nombre) << "100";
        // Dates are held in the base as year-month-day text and leave as day/month/year.
        QTest::newRow("date") << QVariant("9999-12-31") << int(T::Date) << "31/12/9999";
        // True is stored as -1, as Visual Basic does, and the words written are the French ones.
        QTest::newRow("oui") << QVariant(-1) << int(T::OuiNon) << "Vrai";
        QTest::newRow("non") << QVariant(0) << int(T::OuiNon) << "Faux";
    }
    void valeurs()
    {
        QFETCH(QVariant, valeur);
        QFETCH(int, type);
        QFETCH(QString, texte);
        QCOMPARE(valeurEchange(valeur, plat::TypeChamp(type)), texte);
    }

    // Each table against its golden file, and read back as the timesheet program reads it.
    void fichiers_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("golden");
        QTest::newRow("individus") << "individus"
                                   << "individus.ind";
        QTest::newRow("projets") << "projets"
                                 << "projets.prj";
        QTest::newRow("associations") << "associer"
                                      << "associer.ass";
        // firme() adds nothing to taches, so this row covers the export of a table without rows.
        QTest::newRow("tâches vides") << "taches"
                                      << "taches_vide.tac";
    }
    void fichiers()
    {
        QFETCH(QString, table);
        QFETCH(QString, golden);
        // The rows must be in the base before the export reads them.
        firme();
        const QString chemin = m_sortie.filePath(golden);
        QString erreur;
        // On failure the export fills erreur, which is shown as the reason in the test log.
        QVERIFY2(ecrireFichierEchange(base(), table, chemin, {}, &erreur), qPrintable(erreur));
        QCOMPARE(lire(chemin), lire(dore(golden)));
    }

    // Reads the golden file, not one just exported, so a mistake shared by writing and reading
    // cannot hide itself.
    void relecture()
    {
        const auto lignes = plat::lireLignes(dore("individus.ind"));
        QVERIFY(lignes);
        QCOMPARE(lignes->size(), 2);
        // The line is split for the 11 columns of individus. Below, v[7] is the euro rate, v[9]
        // the empty status and v[10] the leaving date.
        const QStringList v = valeursLigneEchange(lignes->at(0), 11);
        // AB's NULL status, written as one blank, comes back as an empty text.
        QCOMPARE(v, (QStringList{"AB", "SOC1", "M", "CO", "Dupré", "Jean", "450", "68,6", "100", "",
                                 "31/12/9999"}));
        QCOMPARE(valeurColonne(v[7], plat::TypeChamp::Monnaie)->toDouble(), 68.6);
        QCOMPARE(valeurColonne(v[10], plat::TypeChamp::Date)->toString(), QString("9999-12-31"));
        // Two outcomes must stay apart: a blank field is a valid value that happens to be null,
        // while a text that is no number, such as "7h", gives no value at all. A caller has to
        // test the result before using what it holds.
        QVERIFY(valeurColonne(v[9], plat::TypeChamp::Texte)->isNull());
        QVERIFY(!valeurColonne("7h", plat::TypeChamp::Nombre));
        // A missing last TAB and values beyond the columns read the same.
        QCOMPARE(valeursLigneEchange("ABC\tP1", 2), (QStringList{"ABC", "P1"}));
        QCOMPARE(valeursLigneEchange("ABC\tP1\tX\t", 2), (QStringList{"ABC", "P1"}));
    }

    // A time file line is written by the timesheet program exactly as the golden file holds it.
    void ligneTemps()
    {
        LigneTemps l{"AB", "29/02/2024", "P1", " ", {}};
        // Each day is set to "0" first, since a day without time is written as 0 and not left
        // empty. The first two days are then overwritten.
        l.valeurs.fill("0");
        l.valeurs[0] = "7,5";
        l.valeurs[1] = "1,25";
        const auto lignes = plat::lireLignes(dore("temps.tps"));
        QVERIFY(lignes);
        QCOMPARE(ecrireLigneTemps(l), lignes->at(0));
    }

    void lectureTemps_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("total"); // empty: refused
        QTest::addColumn<QString>("tache");
        // The day values of a line are added into one total: 7,5 + 1,25 = 8,75. The blank task
        // becomes DIVERS.
        QTest::newRow("mois") << ligneMois("AB", "29/02/2024", "P1", {"7,5", "1,25"}) << "8,75"
                              << "DIVERS";
        // A decimal point is read like a comma, and the total is shown with a comma.
        QTest::newRow("point décimal") << ligneMois("AB", "29/02/2024", "P1", {"7.5"}) << "7,5"
                                       << "DIVERS";
        // A blank day counts as nothing: blank + 2 = 2.
        QTest::newRow("valeur blanche") << ligneMois("AB", "29/02/2024", "P1", {" ", "2"}) << "2"
                                        << "DIVERS";
        // Cutting the last character removes the final TAB and leaves the 31st value in place, so
        // the line is still complete.
        QTest::newRow("sans dernière tabulation")
            << ligneMois("AB", "29/02/2024", "P1", {"1"}).chopped(1) << "1"
            << "DIVERS";
        // One unreadable day refuses the whole line, although the other 30 are valid zeros.
        QTest::newRow("7h") << ligneMois("AB", "29/02/2024", "P1", {"7h"}) << ""
                            << "";
        // The date is well formed but does not exist, and it is not moved on to March.
        QTest::newRow("31 février") << ligneMois("AB", "31/02/2024", "P1", {"1"}) << ""
                                    << "";
        // Four leading fields and seven day values make eleven. Missing days are not taken as
        // zero.
        QTest::newRow("onze champs") << "AB\t29/02/2024\tP1\t \t1\t0\t0\t0\t0\t0\t0\t"
                                     << ""
                                     << "";
        QTest::newRow("individu vide") << ligneMois(" ", "29/02/2024", "P1", {"1"}) << ""
                                       << "";
    }
    void lectureTemps()
    {
        QFETCH(QString, ligne);
        QFETCH(QString, total);
        QFETCH(QString, tache);
        const LectureTemps l = lireLigneTemps(ligne);
        // The reading holds either a time or a reason. An empty expected total means the line must
        // be refused, and a refusal must come with its reason.
        QCOMPARE(bool(l.temps), !total.isEmpty());
        if (l.temps) {
            QCOMPARE(l.temps->total.toString(), total);
            QCOMPARE(l.temps->tache, tache);
        } else {
            QVERIFY(!l.raison.isEmpty());
        }
    }

    // The expected text joins rate, euro rate, amount and euro amount in that order.
    void valorisation_data()
    {
        QTest::addColumn<QVariant>("affecte");
        QTest::addColumn<QVariant>("affecteEuro");
        QTest::addColumn<QString>("attendu");
        // Without a project rate the person's own rates apply: 8,75 x 450 = 3937,5 and 8,75 x 68,6
        // = 600,25.
        QTest::newRow("tarif usuel") << QVariant() << QVariant() << "450|68,6|3937,5|600,25";
        // The project's rates replace both usual ones: 8,75 x 500 = 4375 and 8,75 x 76,22 =
        // 666,925. The third decimal shows that amounts are not rounded to cents.
        QTest::newRow("tarif du projet")
            << QVariant("500") << QVariant("76,22") << "500|76,22|4375|666,925";
    }
    void valorisation()
    {
        QFETCH(QVariant, affecte);
        QFETCH(QVariant, affecteEuro);
        QFETCH(QString, attendu);
        // A null stands for "no project rate" and becomes an empty optional, which is different
        // from a rate of zero.
        auto c = [](const QVariant &v) -> std::optional<plat::Currency> {
            if (v.isNull())
                return std::nullopt;
            return plat::Currency::fromText(v.toString());
        };
        const Valorisation v =
            valoriser(*plat::Currency::fromText("8,75"), *plat::Currency::fromText("450"),
                      *plat::Currency::fromText("68,6"), c(affecte), c(affecteEuro));
        QCOMPARE(QStringList({v.tarif.toString(), v.tarifEuro.toString(), v.montant.toString(),
                              v.montantEuro.toString()})
                     .join('|'),
                 attendu);
    }

    // The golden time file into travailler, with each rate rule.
    void import_data()
    {
        QTest::addColumn<QString>("affecter");
        QTest::addColumn<QString>("premiere");
        QTest::newRow("sans affecter")
            << ""
            << "AB|2024-02-29|P1|CLI1|DIVERS|8.75|450|68.6|3937.5|600.25|Null";
        // A row in affecter ties its own rates to a person and a project, here 500 and 76.22 for
        // AB on P1.
        QTest::newRow("affecter")
            << "INSERT INTO affecter VALUES ('AB', 'P1', 500, 76.22)"
            << "AB|2024-02-29|P1|CLI1|DIVERS|8.75|500|76.22|4375|666.925|Null";
        // An affecter row with NULL rates counts as no rate: the result is the same as without the
        // row, 450 and 68.6, not an amount of zero.
        QTest::newRow("affecter sans tarif")
            << "INSERT INTO affecter VALUES ('AB', 'P1', NULL, NULL)"
            << "AB|2024-02-29|P1|CLI1|DIVERS|8.75|450|68.6|3937.5|600.25|Null";
    }
    void import()
    {
        QFETCH(QString, affecter);
        QFETCH(QString, premiere);
        firme();
        // The affecter row must be there before the import, which works out the amounts as it
        // writes.
        if (!affecter.isEmpty())
            executer(affecter);
        // The import returns the number of rows it added, here one for each of the two golden
        // lines.
        QCOMPARE(importerFichierTemps(nullptr, base(), dore("temps.tps")), 2);
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join(" | ")));
        const QStringList t = temps();
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0], premiere);
        // The check stops after the time because rate and amounts change with the data row. This
        // line names its own task, REVUE, so DIVERS does not replace it.
        QVERIFY2(t[1].startsWith("AB|2024-03-04|P1|CLI1|REVUE|12.5|"), qPrintable(t[1]));

        // Again: the first line's day is already there; nothing is added.
        QCOMPARE(importerFichierTemps(nullptr, base(), dore("temps.tps")), -1);
        QCOMPARE(messages().dernier().texte, QString("Temps déjà existants au 29/02/2024 pour AB"));
        QCOMPARE(messages().dernier().titre, QString("Importation temps"));
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        QCOMPARE(temps().size(), 2);
    }

    // Only the first line's day is looked for: a later line of a day holding time is imported.
    // Whatever ends the lines, each line is one line.
    void finsDeLigne_data()
    {
        QTest::addColumn<QByteArray>("fin");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    void finsDeLigne()
    {
        QFETCH(QByteArray, fin);
        firme();
        // This day already holds time, and it is the day of the file's second line, not of its
        // first.
        executer("INSERT INTO travailler (individu, date_travail, projet, temps_travail) VALUES "
                 "('AB', '2024-02-28', 'P1', 1)");
        // The doubled ending puts an empty line between the two, and the last line has no ending.
        // The count of 2 requires the empty line to be skipped and the last one to be read, and CR
        // LF not to be taken for two ends.
        const QByteArray o = ligneMois("AB", "31/01/2024", "P1", {"1"}).toLatin1() + fin + fin +
                             ligneMois("AB", "28/02/2024", "P1", {"2"}).toLatin1();
        QCOMPARE(importerFichierTemps(nullptr, base(),
                                      support::ecrireFichier(m_sortie.path(), "f.tps", o)),
                 2);
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join(" | ")));
        // One row from the INSERT above and one imported make two for the day. The January line
        // brings the table to three.
        QCOMPARE(compter("travailler", "individu = 'AB' AND date_travail = '2024-02-28'"), 2);
        QCOMPARE(compter("travailler"), 3);
    }

    void projetInconnu_data()
    {
        QTest::addColumn<QString>("terme");
        QTest::addColumn<QString>("message");
        // The word for a project in the message comes from Termes[2], so it follows the
        // terminology in use.
        QTest::newRow("projet") << "Projet"
                                << "ATTENTION !\nProjet P9 inconnu !";
        QTest::newRow("sans projets") << "Dossier"
                                      << "ATTENTION !\nDossier P9 inconnu !";
    }
    void projetInconnu()
    {
        QFETCH(QString, terme);
        QFETCH(QString, message);
        firme();
        etat().Termes[2] = terme;
        // Both lines name P9, yet one message is expected: an unknown project is told once, not
        // once a line.
        const QString f = fichierTemps({ligneMois("AB", "31/01/2024", "P9", {"2"}),
                                        ligneMois("AB", "31/01/2024", "P9", {"1"})});
        // An unknown project is a warning, not a refusal. Both rows are written, the client being
        // left empty between P9 and DIVERS.
        QCOMPARE(importerFichierTemps(nullptr, base(), f), 2);
        QCOMPARE(messages().textes(), QStringList{message});
        QVERIFY(temps().at(0).startsWith("AB|2024-01-31|P9||DIVERS|2|"));
    }

    // Lines refused: one message naming them by number, nothing written.
    void lignesRefusees_data()
    {
        QTest::addColumn<QString>("ligne2");
        QTest::addColumn<QString>("ligne4");
        QTest::addColumn<QString>("raison");
        QTest::newRow("7h") << ligneMois("AB", "01/02/2024", "P1", {"7h"})
                            << ligneMois("AB", "03/02/2024", "P1", {"x"}) << "temps invalide";
        QTest::newRow("31 février")
            << ligneMois("AB", "31/02/2024", "P1", {"1"})
            << ligneMois("AB", "30/02/2024", "P1", {"1"}) << "date invalide";
        // The two lines are short in different ways, one lacking days and the other ending after
        // the person, and both are refused for their fields.
        QTest::newRow("onze champs") << "AB\t01/02/2024\tP1\t \t1\t0\t0\t0\t0\t0\t0\t"
                                     << "AB\t\t"
                                     << "champs";
        // Unlike an unknown project, an unknown person refuses the file, since there is no usual
        // rate to value the time with.
        QTest::newRow("individu inconnu")
            << ligneMois("ZZ", "01/02/2024", "P1", {"1"})
            << ligneMois("ZY", "01/02/2024", "P1", {"1"}) << "inconnu";
        // NT exists, added by the test itself, but has no usual rate and no affecter row to
        // replace it.
        QTest::newRow("tarif usuel vide")
            << ligneMois("NT", "01/02/2024", "P1", {"1"})
            << ligneMois("NT", "02/02/2024", "P1", {"1"}) << "tarif usuel";
    }
    void lignesRefusees()
    {
        QFETCH(QString, ligne2);
        QFETCH(QString, ligne4);
        QFETCH(QString, raison);
        firme();
        executer(
            "INSERT INTO individus (individu, tarif_usuel, tarif_Euro) VALUES ('NT', NULL, NULL)");
        const QString bonne = ligneMois("AB", "31/01/2024", "P1", {"1"});
        // Valid lines stand at 1 and 3 around the bad ones. The message must not name them, and
        // they must not be written either: one bad line holds back the whole file.
        const QString f = fichierTemps({bonne, ligne2, bonne, ligne4});
        QCOMPARE(importerFichierTemps(nullptr, base(), f), -1);
        QCOMPARE(messages().nombre(), 1);
        const QString m = messages().dernier().texte;
        QVERIFY2(m.contains("Ligne 2 : ") && m.contains("Ligne 4 : ") && !m.contains("Ligne 1 ") &&
                     !m.contains("Ligne 3 "),
                 qPrintable(m));
        QVERIFY2(m.contains(raison), qPrintable(m));
        QCOMPARE(messages().dernier().titre, QString("Importation temps"));
        QVERIFY(temps().isEmpty());
    }

    // The database refusing the last row: nothing stays of the others.
    void echecDerniereLigne()
    {
        firme();
        // PZ must exist, otherwise the unknown project warning would come as well and the count of
        // one message would fail.
        executer("INSERT INTO projets (projet, donneur) VALUES ('PZ', 'CLI1')");
        // In SQLite, RAISE(ABORT) undoes just the failing INSERT and leaves the transaction open
        // with the earlier rows in it. The P1 row therefore disappears only if the import itself
        // rolls back.
        executer("CREATE TRIGGER refus BEFORE INSERT ON travailler WHEN NEW.projet = 'PZ' BEGIN "
                 "SELECT RAISE(ABORT, 'refusé'); END");
        const QString f = fichierTemps({ligneMois("AB", "31/01/2024", "P1", {"1"}),
                                        ligneMois("AB", "31/01/2024", "PZ", {"1"})});
        QCOMPARE(importerFichierTemps(nullptr, base(), f), -1);
        QCOMPARE(messages().nombre(), 1);
        QVERIFY(messages().dernier().texte.startsWith("Aucun temps n'a été importé."));
        QVERIFY(temps().isEmpty());
    }

    // The commands as the menu runs them: the file chosen in the dialog.
    void exportParLeDialogue_data()
    {
        QTest::addColumn<int>("fichier");
        QTest::addColumn<bool>("perso");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("filtre");
        QTest::newRow("individus")
            << int(FichierEchange::Individus) << false << "Exporter Individus"
            << "Export individus (*.ind)|*.ind";
        // With customised terms the title and the filter take the firm's word for a person, while
        // the extension stays ind.
        QTest::newRow("individus, termes")
            << int(FichierEchange::Individus) << true << "Exporter Collaborateur"
            << "Export Collaborateur (*.ind)|*.ind";
        // Associations keep their wording even when the terms are customised.
        QTest::newRow("associations, termes")
            << int(FichierEchange::Associations) << true << "Exporter Associations"
            << "Export associations (*.ass)|*.ass";
        QTest::newRow("tâches") << int(FichierEchange::Taches) << false << "Exporter Tâches"
                                << "Export tâches (*.tac)|*.tac";
    }
    void exportParLeDialogue()
    {
        QFETCH(int, fichier);
        QFETCH(bool, perso);
        QFETCH(QString, titre);
        QFETCH(QString, filtre);
        firme();
        if (perso) {
            // Both settings are needed: a term put in the list is ignored while TermesPerso is
            // false.
            etat().TermesPerso = true;
            etat().Termes[4] = "Collaborateur";
        }
        // Asked for after the terms are set, because the title and the filter are built from them.
        const DescriptionEchange d = descriptionEchange(FichierEchange(fichier));
        QCOMPARE(d.titre, titre);
        QCOMPARE(d.filtre, filtre);
        QString titreVu;
        const QString chemin = m_sortie.filePath("sortie"); // the extension is added
        // The pilot must exist before the export starts: the dialog is modal, so exporterEchange()
        // does not return until this function has chosen the file and accepted.
        plat::PiloteModal pilote([&](QDialog *dlg) {
            titreVu = dlg->windowTitle();
            auto *fd = qobject_cast<QFileDialog *>(dlg);
            QVERIFY(fd);
            fd->selectFile(chemin);
            dlg->accept();
        });
        exporterEchange(nullptr, FichierEchange(fichier));
        QCOMPARE(titreVu, titre);
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join(" | ")));
        // The description gives the extension without its dot.
        const QString ecrit = chemin + "." + d.extension;
        QVERIFY(QFile::exists(ecrit));
        if (fichier == int(FichierEchange::Individus))
            QCOMPARE(lire(ecrit), lire(dore("individus.ind")));
        // m_sortie outlives the data row. A file left here would make the next row's export ask
        // whether to replace it, and the check for no messages would fail.
        QFile::remove(ecrit);
    }

    // A target that cannot be replaced: told in French, the former file kept.
    void cibleProtegee()
    {
        firme();
        const QString chemin = support::ecrireFichier(m_sortie.path(), "ancien.ind", "ancien\r\n");
        QFile::setPermissions(chemin, QFile::ReadOwner);
        // The answer has to be waiting before the export, which puts the question while it runs.
        messages().repondre(plat::vbYes); // replace it
        plat::PiloteModal pilote([&](QDialog *dlg) {
            auto *fd = qobject_cast<QFileDialog *>(dlg);
            fd->selectFile(chemin);
            dlg->accept();
        });
        exporterEchange(nullptr, FichierEchange::Individus);
        // Two messages in order: the question about replacing the file, then the failure.
        QCOMPARE(messages().nombre(), 2);
        QVERIFY(messages().textes().at(0).contains("existe déjà"));
        QVERIFY2(messages().dernier().texte.startsWith("Le fichier n'a pas été écrit."),
                 qPrintable(messages().dernier().texte));
        QCOMPARE(messages().dernier().icone(), int(plat::vbCritical));
        QCOMPARE(lire(chemin), QByteArray("ancien\r\n"));
        // Write access is given back so that the temporary folder can be removed; Windows does not
        // delete a read-only file.
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// QTEST_MAIN supplies main() and the application object. The moc file is included below it because
// a class with Q_OBJECT defined in a .cpp needs its generated code in the same unit.
QTEST_MAIN(TstEchanges)
#include "tst_echanges.moc"
