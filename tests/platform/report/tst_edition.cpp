// The report engine: a request run on a small database gives exactly the records its
// selection formula chooses, laid out as the template says.
#include "support/basetest.h"
#include "support/support.h"
#include "platform/db/base.h"
#include "platform/report/composition.h"
#include "platform/report/edition.h"
#include "platform/report/erreuredition.h"
#include "platform/report/formule.h"
#include "platform/report/modele.h"
#include "platform/report/sortie.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using namespace plat;

namespace {

// Projects of two clients, one title with a quote, amounts that test the format and sums.
const char *const kProjets[][6] = {
    // projet, donneur, intitule, date_debut, budget, budget_Euro
    {"P1", "C1", "Audit annuel", "2024-01-15", "1234.5", "188.2"},
    {"P2", "C1", "L'atelier", "2024-02-01", "0.1", "0.0152"},
    {"P3", "C2", "Conseil", "2024-03-31", "0.2", "0.0305"},
    {"P4", "C2", "Formation", "2024-04-01", "-50", "-7.62"},
    {"P5", "C1", "Atelier bis", "2024-03-10", "1000000", "152449.02"},
};

// The inner join to donneurs lets a selection formula name columns of that table, as the "and" row
// of selection_data does with donneurs.societe. The descending sort makes the full list P5, P4,
// P3, P2, P1, so a result in insertion order shows that the sort was not applied.
const char *const kModeleListe = "; projects, newest code first\n"
                                 "[Modele]\n"
                                 "Titre=Liste des projets\n"
                                 "[Source]\n"
                                 "Table=projets\n"
                                 "Jointure=donneurs: donneurs.donneur = projets.donneur\n"
                                 "[Tri]\n"
                                 "Champ=projets.projet Decroissant\n"
                                 "[Detail]\n"
                                 "{projets.projet}\n";

// Groups by donneur although the sort names projet alone: the output puts P5 of client C1 before
// P3 of C2, so the group field orders the rows first and the sort works inside it. In [Formules]
// the text after the equal sign is the default, printed while no setFormule entry replaces it. The
// line {} prints as an empty line.
const char *const kModeleGroupes =
    "[Modele]\n"
    "Orientation=Portrait\n"
    "[Source]\n"
    "Table=projets\n"
    "JointureExterne=donneurs: donneurs.donneur = projets.donneur\n"
    "[Tri]\n"
    "Champ=projets.projet\n"
    "[Groupe1]\n"
    "Champ=projets.donneur\n"
    "[Formules]\n"
    "Societe=(aucune)\n"
    "DateMois=\n"
    "[EnTete]\n"
    "{titre} - {@Societe} - {@DateMois}\n"
    "[EnTetePage]\n"
    "Le {date} page {page}/{pages}\n"
    "[EnTeteGroupe1]\n"
    "Client {projets.donneur} {donneurs.raison_sociale}\n"
    "[Detail]\n"
    "{projets.projet:4}|{projets.intitule:12}|{projets.date_debut}|{projets.budget:14}|{projets."
    "budget_Euro:12}\n"
    "[PiedGroupe1]\n"
    "{compte():>3} projet(s)                     {somme(projets.budget):14}\n"
    "{}\n"
    "[Pied]\n"
    "Total {compte()} projets                    "
    "{somme(projets.budget):14}|{somme(projets.budget_Euro):12}\n";

} // namespace

// Shared ground for the slots: initTestCase builds three small databases in one temporary folder
// and the slots then read them in declaration order. The five projects are common to many tests
// and must stay as inserted, while tests that need the table taches fill and empty it themselves.
// A typical test writes a template with modele, fills a DemandeEdition through demande, runs it,
// and compares the laid-out lines.
class TestEdition : public QObject
{
    Q_OBJECT

private:
    // Holds the databases, templates and PDFs, and is removed with its content when the test
    // object is destroyed. The databases and templates sit side by side here, which lets a
    // template name its database by bare file name.
    QTemporaryDir m_dir;
    // Main database with the projets, donneurs and taches rows. Its path is set once in
    // initTestCase, and demande gives it to the engine as data file 0.
    QString m_base;
    QString m_analyse; // analysis database
    QString m_rapport; // timesheet database

    // Writes the template and returns its path for setFichierEdition. Names such as refuse.rpt are
    // written again for each data row, so the call has to come before the run that reads the file.
    QString modele(const QString &nom, const QByteArray &texte)
    {
        return support::ecrireFichier(m_dir.path(), nom, texte);
    }

    // Runs to text only and returns the printed lines (or fails the test).
    QStringList lignes(DemandeEdition &d)
    {
        // Replaces a destination chosen earlier, and the request keeps it afterwards: a test that
        // wants the preview or a PDF after calling this must set its own destination again.
        d.setDestination(DemandeEdition::VersTexte);
        const ResultatEdition r = d.lancer();
        if (!r.ok()) {
            qWarning().noquote() << r.numero << r.texte;
            // An error becomes a single line with its number, which the caller's comparison then
            // shows. It also keeps a refused formula apart from one that selects nothing, since
            // the latter returns an empty list.
            return {QStringLiteral("ERREUR %1").arg(r.numero)};
        }
        return d.derniereEdition().lignes();
    }

    // Sets what most runs share: the template, data file 0, an empty connection text and the
    // selection formula. With the formula left out, the rows are not filtered and the five
    // projects come out.
    void demande(DemandeEdition &d, const QString &fichierModele,
                 const QString &formule = QString())
    {
        d.setFichierEdition(fichierModele);
        d.setFichierDonnees(0, m_base);
        d.setConnect(QString());
        d.setFormuleSelection(formule);
    }

private slots:
    void initTestCase()
    {
        // Makes QStandardPaths answer with its test locations, so that a run does not write into
        // the user's own folders. It comes first because later calls may ask for those paths.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        m_base = support::creerBaseTest(m_dir.path());
        QVERIFY(!m_base.isEmpty());
        const Base b = Base::ouvrir(m_base, QString());
        // The clients belong to different companies, C1 to S1 and C2 to S2, so a condition on
        // donneurs.societe can tell them apart. The second name holds a quote, doubled here
        // because it stands in an SQL literal, and prints as Client d'O.
        b.executerModif(QStringLiteral("INSERT INTO donneurs (donneur, societe, raison_sociale) "
                                       "VALUES ('C1', 'S1', 'Client un')"));
        b.executerModif(QStringLiteral("INSERT INTO donneurs (donneur, societe, raison_sociale) "
                                       "VALUES ('C2', 'S2', 'Client d''O')"));
        // The values are bound as parameters, so L'atelier needs no doubled quote here. Amounts
        // are turned into doubles before binding, so that sums and number formats work on numbers,
        // and dates go in as ISO text.
        for (const auto &p : kProjets)
            b.executerModif(QStringLiteral("INSERT INTO projets (projet, donneur, intitule, "
                                           "date_debut, budget, budget_Euro) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {QString::fromUtf8(p[0]), QString::fromUtf8(p[1]),
                             QString::fromUtf8(p[2]), QString::fromUtf8(p[3]),
                             QString::fromUtf8(p[4]).toDouble(),
                             QString::fromUtf8(p[5]).toDouble()});
        // Fixes the day so that {date} prints 06/05/2024 in the page headers the tests compare.
        // cleanupTestCase gives the real clock back.
        fixerAujourdhui(QDate(2024, 5, 6));
        // PDFs made without a named output file then go below the temporary folder;
        // imprimanteAbsente and the print button in apercu rely on this.
        DemandeEdition::definirDossierPdf(m_dir.filePath(QStringLiteral("pdf")));

        m_analyse = support::creerBaseTest(m_dir.path(), schema::Type::Analyse);
        m_rapport = support::creerBaseTest(m_dir.path(), schema::Type::Rapport);
        QVERIFY(!m_analyse.isEmpty() && !m_rapport.isEmpty());
        const Base a = Base::ouvrir(m_analyse, QString());
        // Beside the rows a request must find stand neighbours that differ in one key: W3 has
        // another month, W4 another company, and the annproj row of 2025-01-01 lies just past the
        // year. A condition that was dropped would let one of them into the output. The company
        // code S'1 holds a quote, so the formulas must carry it doubled.
        for (const char *o :
             {"INSERT INTO WIP (societe, date_wip, projet, encours) VALUES ('S''1', '2024-03-01', "
              "'W1', 1234.564)",
              "INSERT INTO WIP (societe, date_wip, projet, encours) VALUES ('S''1', '2024-03-01', "
              "'W2', -10)",
              "INSERT INTO WIP (societe, date_wip, projet, encours) VALUES ('S''1', '2024-02-01', "
              "'W3', 1)",
              "INSERT INTO WIP (societe, date_wip, projet, encours) VALUES ('S2', '2024-03-01', "
              "'W4', 1)",
              "INSERT INTO cumproj (societe, annee_mois, individu, cumul1) VALUES ('S''1', "
              "'2024-03-01', 'I1', 12.5)",
              "INSERT INTO cumproj (societe, annee_mois, individu, cumul1) VALUES ('S''1', "
              "'2024-04-01', 'I2', 3)",
              "INSERT INTO annproj (societe, annee_mois, cumul1) VALUES ('S''1', '2024-01-01', 7)",
              "INSERT INTO annproj (societe, annee_mois, cumul1) VALUES ('S''1', '2024-12-01', 8)",
              "INSERT INTO annproj (societe, annee_mois, cumul1) VALUES ('S''1', '2025-01-01', 9)"})
            a.executerModif(QString::fromUtf8(o));
        const Base r = Base::ouvrir(m_rapport, QString());
        // PA is the one row for person I'1 in March 2024. PB differs by the month and PC by the
        // person, so both halves of the AND in the timesheet request are needed to leave PA alone.
        for (const char *o : {"INSERT INTO rapports (individu, mois_rapport, projet, jour1) VALUES "
                              "('I''1', '2024-03-01', 'PA', 7.5)",
                              "INSERT INTO rapports (individu, mois_rapport, projet, jour1) VALUES "
                              "('I''1', '2024-04-01', 'PB', 1)",
                              "INSERT INTO rapports (individu, mois_rapport, projet, jour1) VALUES "
                              "('I2', '2024-03-01', 'PC', 1)"})
            r.executerModif(QString::fromUtf8(o));
    }

    void cleanupTestCase() { horlogeReelle(); }

    // A quote inside the text is doubled and the whole is put between quotes, so L'O' ends in
    // three: two for its own last quote and one that closes. Dates get two digits for month and
    // day, though the formula reader also takes Date(2024,4,1), as selection_data shows.
    void litteraux()
    {
        QCOMPARE(texteFormule(QStringLiteral("L'O'")), QStringLiteral("'L''O'''"));
        QCOMPARE(dateFormule(QDate(1999, 3, 1)), QStringLiteral("Date (1999, 03, 01)"));
    }

    // Expected codes are listed in the template's descending order, not in the order the formula
    // names them. An empty list means a formula that is accepted but matches no row, which differs
    // from the refusals of refus_data.
    void selection_data()
    {
        QTest::addColumn<QString>("formule");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("vide: tout, dans l'ordre du modèle")
            << QString() << QStringList{"P5", "P4", "P3", "P2", "P1"};
        QTest::newRow("texte avec apostrophe")
            << QStringLiteral("{projets.intitule} = 'L''atelier'") << QStringList{"P2"};
        // Goes through texteFormule and must find the same project as the hand-written literal
        // above, which ties the function that writes literals to the reader that parses them.
        QTest::newRow("texte construit par texteFormule")
            << (QStringLiteral("{projets.intitule} = ") + texteFormule(QStringLiteral("L'atelier")))
            << QStringList{"P2"};
        QTest::newRow("plage de textes, bornes comprises")
            << QStringLiteral("{projets.projet} in 'P2' to 'P4'") << QStringList{"P4", "P3", "P2"};
        // Both bounds are themselves project dates: P2 starts on 1 February and P3 on 31 March,
        // and both are kept with P5 of 10 March between them. P1 in January and P4 on 1 April fall
        // outside. The second date has no blanks after its commas, a spacing the reader must
        // accept too.
        QTest::newRow("plage de dates")
            << QStringLiteral("{projets.date_debut} in Date (2024, 02, 01) to Date (2024,03,31)")
            << QStringList{"P5", "P3", "P2"};
        QTest::newRow("date égale")
            << QStringLiteral("{projets.date_debut} = Date(2024,4,1)") << QStringList{"P4"};
        // Company S1 alone gives P1, P2 and P5, and the range alone gives P1, P2 and P3. What they
        // share is P2 and P1. The first condition is on the joined table, so the join has to take
        // part in the selection.
        QTest::newRow("and")
            << QStringLiteral("{donneurs.societe} = 'S1' and {projets.projet} in 'P1' to 'P3'")
            << QStringList{"P2", "P1"};
        QTest::newRow("AND")
            << QStringLiteral(
                   "{projets.donneur} = 'C2' AND {projets.date_debut} = Date (2024, 03, 31)")
            << QStringList{"P3"};
        // The bounds are not swapped: no code is at once at least P4 and at most P2, so the run
        // succeeds with no line.
        QTest::newRow("bornes inversées: rien")
            << QStringLiteral("{projets.projet} in 'P4' to 'P2'") << QStringList{};
        // Comparing with an empty text is a real condition that no project meets, whereas an empty
        // formula, in the first row, selects everything.
        QTest::newRow("valeur absente: rien")
            << QStringLiteral("{projets.projet} = ''") << QStringList{};
        // The doubled quote belongs to the literal, so the value compared is the whole text x' OR
        // 1=1 --, which is no project's code. Were the literal to end at that quote, the rest
        // would act as a condition and the five projects would come back.
        QTest::newRow("injection restée un texte")
            << QStringLiteral("{projets.projet} = 'x'' OR 1=1 --'") << QStringList{};
    }

    void selection()
    {
        QFETCH(QString, formule);
        QFETCH(QStringList, attendu);
        DemandeEdition d;
        demande(d, modele(QStringLiteral("liste.rpt"), kModeleListe), formule);
        QCOMPARE(lignes(d), attendu);
    }

    // Four error numbers tell apart a table the template does not read, a column the table lacks,
    // a text outside the formula language, and a value whose type does not fit the column.
    void refus_data()
    {
        QTest::addColumn<QString>("formule");
        QTest::addColumn<int>("numero");
        QTest::newRow("table inconnue")
            << QStringLiteral("{clients.code} = 'A'") << erreursEdition::FormuleTable;
        // The number is the same as for an unknown table: what counts is whether the template
        // reads the table, and the list template reads projets and donneurs.
        QTest::newRow("table non lue par le modèle")
            << QStringLiteral("{societes.societe} = 'A'") << erreursEdition::FormuleTable;
        QTest::newRow("colonne inconnue")
            << QStringLiteral("{projets.code} = 'A'") << erreursEdition::FormuleChamp;
        QTest::newRow("texte non terminé")
            << QStringLiteral("{projets.projet} = 'P1") << erreursEdition::FormuleSyntaxe;
        QTest::newRow("champ non terminé")
            << QStringLiteral("{projets.projet = 'P1'") << erreursEdition::FormuleSyntaxe;
        QTest::newRow("opérateur hors langage")
            << QStringLiteral("{projets.projet} > 'P1'") << erreursEdition::FormuleSyntaxe;
        QTest::newRow("or hors langage")
            << QStringLiteral("{projets.projet} = 'P1' or {projets.projet} = 'P2'")
            << erreursEdition::FormuleSyntaxe;
        QTest::newRow("to manquant")
            << QStringLiteral("{projets.projet} in 'P1' 'P2'") << erreursEdition::FormuleSyntaxe;
        // The form is right but the day does not exist, since February 2024 ends on the 29th. It
        // counts as a syntax error, not as a date that matches nothing.
        QTest::newRow("date impossible")
            << QStringLiteral("{projets.date_debut} = Date (2024, 02, 30)")
            << erreursEdition::FormuleSyntaxe;
        QTest::newRow("nombre nu")
            << QStringLiteral("{projets.projet} = 12") << erreursEdition::FormuleSyntaxe;
        QTest::newRow("date contre texte") << QStringLiteral("{projets.projet} = Date (2024, 1, 1)")
                                           << erreursEdition::FormuleType;
        // The literal is exactly the text inserted as the start date of P1, so the refusal comes
        // from its type and not from a missing row. A date column must be compared with Date
        // (...).
        QTest::newRow("texte contre date")
            << QStringLiteral("{projets.date_debut} = '2024-01-15'") << erreursEdition::FormuleType;
        // A complete condition followed by more text is refused as a whole. The count at the end
        // of refus then checks that projets still has its five rows.
        QTest::newRow("second ordre")
            << QStringLiteral("{projets.projet} = 'P1'; DROP TABLE projets")
            << erreursEdition::FormuleSyntaxe;
    }

    void refus()
    {
        QFETCH(QString, formule);
        QFETCH(int, numero);
        DemandeEdition d;
        demande(d, modele(QStringLiteral("liste.rpt"), kModeleListe), formule);
        d.setDestination(DemandeEdition::VersTexte);
        // Records the message boxes shown while it is in scope, so it must be created before the
        // run that may show one. lancerEtSignaler returns false and shows the box itself, where
        // lancer only returns the result.
        EnregistreurMessages messages;
        QVERIFY(!d.lancerEtSignaler());
        QCOMPARE(messages.nombre(), 1);
        const MessageEnregistre m = messages.dernier();
        QVERIFY2(m.texte.startsWith(QStringLiteral("Erreur N°%1\n").arg(numero)),
                 qPrintable(m.texte));
        // The heading line alone is not enough: a description must follow the line break, or the
        // user would see a bare number.
        QVERIFY(m.texte.size() > QStringLiteral("Erreur N°%1\n").arg(numero).size());
        QCOMPARE(m.icone(), int(vbCritical));
        // Opens the database anew and counts, so that the answer comes from what is stored and not
        // from the state of the refused request.
        QCOMPARE(Base::ouvrir(m_base, QString())
                     .valeur(QStringLiteral("SELECT count(*) FROM projets"))
                     .toInt(),
                 5);
    }

    // The hourglass during a run is given back as the caller had it; after a failure the box
    // and the window have the normal pointer.
    void curseur_data()
    {
        QTest::addColumn<bool>("attenteAvant");
        QTest::addColumn<bool>("reussite");
        QTest::addColumn<bool>("attenteApres");
        QTest::newRow("réussite") << false << true << false;
        // If the caller had the hourglass on before a successful run, it is still on afterwards,
        // because the caller may have more work to do. A run that simply set the normal pointer
        // would fail this row.
        QTest::newRow("réussite, sablier de la fenêtre") << true << true << true;
        QTest::newRow("échec") << false << false << false;
        QTest::newRow("échec, sablier de la fenêtre") << true << false << false;
    }

    void curseur()
    {
        QFETCH(bool, attenteAvant);
        QFETCH(bool, reussite);
        QFETCH(bool, attenteApres);
        DemandeEdition d;
        // No test writes aucun.rpt, so the failing rows fail on a template that cannot be found.
        demande(d, reussite ? modele(QStringLiteral("liste.rpt"), kModeleListe)
                            : m_dir.filePath(QStringLiteral("aucun.rpt")));
        d.setDestination(DemandeEdition::VersTexte);
        if (attenteAvant)
            curseurAttente();
        EnregistreurMessages messages;
        QCOMPARE(d.lancerEtSignaler(), reussite);
        QCOMPARE(messages.nombre(), reussite ? 0 : 1);
        QCOMPARE(curseurEnAttente(), attenteApres);
        // The row with the caller's own hourglass ends with it still on, so it is taken off here
        // before the next row starts from its expected state.
        curseurNormal();
    }

    // Groups, totals, formats, named formulas and special fields, line for line.
    void miseEnPage()
    {
        DemandeEdition d(QStringLiteral("Titre de conception"));
        demande(d, modele(QStringLiteral("groupes.rpt"), kModeleGroupes));
        // Entries are matched by the name they contain, not by their index: slot 0 sets DateMois
        // although the template declares Societe first. The index only says which entry a later
        // setFormule replaces.
        d.setFormule(0, QStringLiteral("DateMois = 'Mars 2024'"));
        d.setFormule(1, QStringLiteral("Societe = 'L''Etoile'"));
        // The page header prints before the report header. Amounts have two decimals, a comma, a
        // blank before the last three digits only (1000 000,00) and a minus set apart (- 50,00).
        // Client C1 adds 1234.5 + 0.1 + 1000000 = 1001234.6, client C2 adds 0.2 - 50 = -49.8, and
        // together they make 1001184.8. The width after a colon pads texts on the right and
        // amounts on the left, while :>3 aligns the count to the right.
        const QStringList attendu{
            "Le 06/05/2024 page 1/1",
            "Titre de conception - L'Etoile - Mars 2024",
            "Client C1 Client un",
            "P1  |Audit annuel|15/01/2024|      1 234,50|      188,20",
            "P2  |L'atelier   |01/02/2024|          0,10|        0,02",
            "P5  |Atelier bis |10/03/2024|   1000 000,00|  152 449,02",
            "  3 projet(s)                        1001 234,60",
            "",
            "Client C2 Client d'O",
            "P3  |Conseil     |31/03/2024|          0,20|        0,03",
            "P4  |Formation   |01/04/2024|       - 50,00|      - 7,62",
            "  2 projet(s)                            - 49,80",
            "",
            "Total 5 projets                       1001 184,80|  152 629,65",
        };
        QCOMPARE(lignes(d), attendu);
        // Kept from one run to the next: the second run sets nothing and prints the same.
        QCOMPARE(lignes(d), attendu);
        // A blank entry gives the template's own value back.
        d.setFormule(1, QString());
        QCOMPARE(lignes(d).at(1), QStringLiteral("Titre de conception - (aucune) - Mars 2024"));
        QCOMPARE(d.formule(0), QStringLiteral("DateMois = 'Mars 2024'"));
    }

    void formulesNommees_data()
    {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("valeur");
        // A value without quotes is taken as it is written, comma included, and is not reformatted
        // as an amount.
        QTest::newRow("nombre sans apostrophes")
            << QStringLiteral("DateMois = 151,5") << 0 << QStringLiteral("151,5");
        QTest::newRow("nom sans égard à la casse")
            << QStringLiteral("datemois='x'") << 0 << QStringLiteral("x");
        // An empty quoted text is a value like another, accepted with number 0, unlike an empty
        // entry, which means that the template's default stays.
        QTest::newRow("texte vide") << QStringLiteral("DateMois = ''") << 0 << QString();
        // The carriage return and line feed together become one blank. A line break left in the
        // value would split the template line and shift the lines after it.
        QTest::newRow("saut de ligne: sur la ligne du modèle")
            << QStringLiteral("DateMois = 'M. Jean\r\nDupont'") << 0
            << QStringLiteral("M. Jean Dupont");
        // The entry is well formed, but this template declares no Cal, hence a number of its own,
        // different from that of an entry that cannot be read.
        QTest::newRow("inconnue du modèle")
            << QStringLiteral("Cal = 1") << int(erreursEdition::FormuleInconnue) << QString();
        QTest::newRow("apostrophe non fermée") << QStringLiteral("DateMois = 'Mars")
                                               << int(erreursEdition::FormuleNommee) << QString();
        QTest::newRow("sans signe égal")
            << QStringLiteral("DateMois 'Mars'") << int(erreursEdition::FormuleNommee) << QString();
        // A named formula is one value, not an expression: whatever follows the closing quote is
        // refused rather than joined or dropped.
        QTest::newRow("texte après la valeur") << QStringLiteral("DateMois = 'a' + 'b'")
                                               << int(erreursEdition::FormuleNommee) << QString();
    }

    void formulesNommees()
    {
        QFETCH(QString, entree);
        QFETCH(int, numero);
        QFETCH(QString, valeur);
        DemandeEdition d(QStringLiteral("T"));
        demande(d, modele(QStringLiteral("groupes.rpt"), kModeleGroupes));
        d.setFormule(0, entree);
        d.setDestination(DemandeEdition::VersTexte);
        const ResultatEdition r = d.lancer();
        QCOMPARE(r.numero, numero);
        if (numero == 0)
            QCOMPARE(d.derniereEdition().lignes().at(1),
                     (QStringLiteral("T - (aucune) - ") + valeur).trimmed());
    }

    void modelesRefuses_data()
    {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("numero");
        // The rows add one defect at a time to this minimal source, so that the refusal can be
        // traced to it. It ends inside [Source], which is why a key appended directly to it, such
        // as Filtre=1, is read as a key of that section.
        const QByteArray source = "[Source]\nTable=projets\n";
        QTest::newRow("sans table")
            << QByteArray("[Detail]\nx\n") << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("section inconnue")
            << (source + "[Corps]\nx\n") << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("clé inconnue")
            << (source + "Filtre=1\n") << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("formule non déclarée")
            << (source + "[Detail]\n{@Inconnue}\n") << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("accolade non fermée")
            << (source + "[Detail]\n{projets.projet\n") << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("colonne inconnue")
            << (source + "[Detail]\n{projets.code}\n") << int(erreursEdition::ModeleIncorrect);
        // donneurs exists in the database and has this column, but the template does not join it:
        // a field must belong to a table listed under [Source].
        QTest::newRow("table hors [Source]")
            << (source + "[Detail]\n{donneurs.donneur}\n") << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("table absente de la base")
            << QByteArray("[Source]\nTable=clients\n") << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("somme d'un texte") << (source + "[Pied]\n{somme(projets.intitule)}\n")
                                          << int(erreursEdition::ModeleIncorrect);
        // A count needs a set of rows, so it has a place in headers and footers but not on the
        // line of a single row.
        QTest::newRow("total dans le détail")
            << (source + "[Detail]\n{compte()}\n") << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("total d'un texte")
            << (source + "[Detail]\n{total(projets.budget, projets.intitule)}\n")
            << int(erreursEdition::ModeleIncorrect);
        // A range of columns follows their order in the table and must run forward; here its first
        // end comes after its last. The second end may leave out the table name, as totalLigne
        // does with jour1..jour31.
        QTest::newRow("total à rebours")
            << (source + "[Detail]\n{total(projets.budget_Euro..budget)}\n")
            << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("total d'une colonne inconnue")
            << (source + "[Detail]\n{total(projets.budget..budget_francs)}\n")
            << int(erreursEdition::ModeleIncorrect);
        QTest::newRow("orientation inconnue")
            << ("[Modele]\nOrientation=Carré\n" + source) << int(erreursEdition::ModeleIncorrect);
        // Refused when the template is read, not by the database when it runs.
        QTest::newRow("deux tables")
            << (source + "Table=donneurs\n") << int(erreursEdition::ModeleIncorrect);
        // The condition of the outer join uses societes, which is joined only on the next line.
        // Joins are taken in the order written, so a condition may refer only to tables already
        // read.
        QTest::newRow("jointure externe vers une table jointe après")
            << (source + "JointureExterne=donneurs: donneurs.donneur = societes.societe\n"
                         "Jointure=societes: societes.societe = projets.donneur\n")
            << int(erreursEdition::ModeleIncorrect);
    }

    void modelesRefuses()
    {
        QFETCH(QByteArray, texte);
        QFETCH(int, numero);
        DemandeEdition d;
        demande(d, modele(QStringLiteral("refuse.rpt"), texte));
        d.setDestination(DemandeEdition::VersTexte);
        const ResultatEdition r = d.lancer();
        QCOMPARE(r.numero, numero);
        // The message must name the template file, since the fault lies in that file and not in
        // the request.
        QVERIFY2(r.texte.contains(QStringLiteral("refuse.rpt")), qPrintable(r.texte));
    }

    // A row total adds the row's columns, a Null counting 0; summed, the totals of the group's
    // or the report's rows.
    void totalLigne()
    {
        // P1 adds 7.5 + Null + 0.1 = 7.6 and P2 adds 0.2 + 3 + 0 = 3.2, so March gives 10.8; April
        // has P3 alone with 3, and the report gives 13.8. Two dots take the columns from one to
        // the other, while a comma lists single ones: the second figure of P2 is 3 because jour1
        // is not in its list. TOTAL in capitals is the same function.
        const QString chemin = support::creerBaseTest(m_dir.path(), schema::Type::Rapport);
        const Base b = Base::ouvrir(chemin, QString());
        b.executerModif(QStringLiteral(
            "INSERT INTO rapports (individu, mois_rapport, projet, jour1, jour2, jour31) VALUES "
            "('A', '2024-03-01', 'P1', 7.5, NULL, 0.1), ('A', '2024-03-01', 'P2', 0.2, 3, 0), "
            "('A', '2024-04-01', 'P3', 1, 1, 1)"));
        DemandeEdition d;
        d.setFichierEdition(
            modele(QStringLiteral("total.rpt"),
                   "[Source]\nTable=rapports\n[Tri]\nChamp=rapports.projet\n"
                   "[Groupe1]\nChamp=rapports.mois_rapport\n"
                   "[Detail]\n{rapports.projet:3}|{total(rapports.jour1..jour31):5}|"
                   "{TOTAL(rapports.jour2, rapports.jour31):4}\n"
                   "[PiedGroupe1]\n{somme(total(rapports.jour1..rapports.jour31)):9}\n"
                   "[Pied]\n{somme(total(rapports.jour1..jour31))}\n"));
        d.setFichierDonnees(0, chemin);
        QCOMPARE(lignes(d), (QStringList{"P1 |  7,6| 0,1", "P2 |  3,2|   3", "     10,8",
                                         "P3 |    3|   2", "        3", "13,8"}));
    }

    // A missing template: one error box; the same object then runs once the file exists.
    void modeleIntrouvable()
    {
        const QString chemin = m_dir.filePath(QStringLiteral("absent.rpt"));
        DemandeEdition d;
        demande(d, chemin);
        d.setDestination(DemandeEdition::VersTexte);
        {
            // The inner block ends the recording before the runs below, which use lancer and check
            // the returned number instead.
            EnregistreurMessages messages;
            QVERIFY(!d.lancerEtSignaler());
            QCOMPARE(messages.nombre(), 1);
            QVERIFY(messages.dernier().texte.startsWith(QStringLiteral("Erreur N°9001\n")));
            QVERIFY(messages.dernier().texte.contains(chemin));
        }
        // An empty template name gives the same number as a file that does not exist.
        d.setFichierEdition(QString());
        QCOMPARE(d.lancer().numero, int(erreursEdition::ModeleIntrouvable));
        support::ecrireFichier(m_dir.path(), QStringLiteral("absent.rpt"), kModeleListe);
        d.setFichierEdition(chemin);
        // The earlier failures leave nothing behind in the request: data file and destination are
        // still set, and only the template had to appear.
        QVERIFY(d.lancer().ok());
        QCOMPARE(d.derniereEdition().lignes().size(), 5);
    }

    // The database: data file 0, else the template's own; a database that does not open.
    void bases()
    {
        // The base is named relative to the template, through a folder sous that the test does not
        // create, so the path has to be simplified before it is opened. The inserted text also
        // opens a second [Modele] section after the one the list template has, and both must be
        // read.
        const QString propre = modele(
            QStringLiteral("propre.rpt"),
            QByteArray(kModeleListe)
                .replace("[Source]", "[Modele]\nBase=sous/../" +
                                         QFileInfo(m_base).fileName().toUtf8() + "\n[Source]"));
        DemandeEdition d;
        d.setFichierEdition(propre);
        d.setFormuleSelection(QStringLiteral("{projets.projet} = 'P3'"));
        QCOMPARE(lignes(d), QStringList{"P3"});

        DemandeEdition sans;
        sans.setFichierEdition(modele(QStringLiteral("liste.rpt"), kModeleListe));
        sans.setDestination(DemandeEdition::VersTexte);
        // With no data file and no Base in the template there is nothing to open, which has its
        // own number. A base that is named but missing gives a number from the general erreurs
        // list instead.
        QCOMPARE(sans.lancer().numero, int(erreursEdition::AucuneBase));
        sans.setFichierDonnees(0, m_dir.filePath(QStringLiteral("inexistante.db")));
        const ResultatEdition r = sans.lancer();
        QCOMPARE(r.numero, int(erreurs::FichierIntrouvable));
        sans.setFichierDonnees(0, m_base);
        // A second data file is accepted when it is the same database as data file 0. Another one
        // is refused with BasesMultiples, even though autre.db does not exist, so the refusal does
        // not depend on opening it.
        sans.setFichierDonnees(1, m_base);
        QVERIFY(sans.lancer().ok());
        sans.setFichierDonnees(1, m_dir.filePath(QStringLiteral("autre.db")));
        QCOMPARE(sans.lancer().numero, int(erreursEdition::BasesMultiples));
    }

    // The requests of the printing windows: data file 0 naming another database than the
    // template's, a template reading its own database, numbers and emptied named formulas.
    void requetesFenetres_data()
    {
        QTest::addColumn<QByteArray>("texte"); // %ANALYSE%, %PRINCIPALE%: file names
        QTest::addColumn<QString>("fichier0"); // "analyse", "rapport" or "" (none)
        QTest::addColumn<QString>("formule");
        QTest::addColumn<QStringList>("formules");
        QTest::addColumn<QStringList>("attendu");
        // The template names the main database but data file 0 names the analysis one, and data
        // file 0 wins. The formula writes wip in small letters for the table WIP. Two rows pass:
        // 1234.564 prints as 1 234,56 and -10 as - 10,00, each padded to ten places.
        QTest::newRow("WIP: base d'analyse en fichier 0, pas celle du modèle")
            << QByteArray(
                   "[Modele]\nBase=%PRINCIPALE%\n[Source]\nTable=WIP\n[Tri]\nChamp=WIP.projet\n"
                   "[Formules]\nDateMois=\nSociete=\n[EnTete]\n{@DateMois} {@Societe}\n"
                   "[Detail]\n{WIP.projet} {WIP.encours:10}\n")
            << "analyse"
            << "{wip.societe} = 'S''1' and {wip.date_wip} = Date (2024, 03, 01)"
            << QStringList{"DateMois = 'Mars 2024'", "Societe = 'S''1'"}
            << QStringList{"Mars 2024 S'1", "W1   1 234,56", "W2    - 10,00"};
        // With no data file, the template's Base is used. Both ends of the range are 1 March,
        // which keeps that single month and leaves out I2 of April. The value 151.5 replaces the
        // default 1 and keeps its point, being text, while the column value 12.5 is formatted as
        // 12,50.
        QTest::newRow("temps mensuel: base du modèle, capacité en nombre")
            << QByteArray(
                   "[Modele]\nBase=%ANALYSE%\n[Source]\nTable=cumproj\n[Formules]\nCal=1\n"
                   "[EnTete]\nCapacité {@Cal}\n[Detail]\n{cumproj.individu} {cumproj.cumul1}\n")
            << ""
            << "{cumproj.societe} = 'S''1' and {cumproj.annee_mois} in Date (2024, 03, 01) to Date "
               "(2024, 03, 01)"
            << QStringList{"Cal = 151.5"} << QStringList{"Capacité 151.5", "I1  12,50"};
        // An empty entry in slot 0 is no error and leaves the default (sans). The range ends on 31
        // December, so the row of 1 December 2024 is in and that of 1 January 2025 is out.
        QTest::newRow("temps annuel: formule 0 vidée, valeur du modèle")
            << QByteArray("[Modele]\nBase=%ANALYSE%\n[Source]\nTable=annproj\n[Tri]\nChamp=annproj."
                          "annee_mois\n"
                          "[Formules]\nCal=(sans)\n[EnTete]\n{@Cal}\n[Detail]\n{annproj.annee_mois}"
                          " {annproj.cumul1}\n")
            << ""
            << "{annproj.societe} = 'S''1' and {annproj.annee_mois} in Date (2024, 01, 01) to Date "
               "(2024, 12, 31)"
            << QStringList{""} << QStringList{"(sans)", "01/01/2024  7,00", "01/12/2024  8,00"};
        // The template names no database, so data file 0 must supply it. Four entries fill four
        // formulas on one line, and the doubled quotes in S''1 and d''Arc print as single ones.
        QTest::newRow("feuilles mensuelles: base locale, AND")
            << QByteArray("[Source]\nTable=rapports\n[Formules]\nSoc=\nInd=\nProj=\nNom=\n"
                          "[EnTete]\n{@Soc}|{@Ind}|{@Proj}|{@Nom}\n[Detail]\n{rapports.individu} "
                          "{rapports.projet}\n")
            << "rapport"
            << "{rapports.individu} = 'I''1' AND {rapports.mois_rapport} = Date (2024,03,01)"
            << QStringList{"Soc = 'Société : S''1'", "Ind = 'Individu :'", "Proj = 'Projet'",
                           "Nom = 'Jean d''Arc'"}
            << QStringList{"Société : S'1|Individu :|Projet|Jean d'Arc", "I'1 PA"};
    }

    void requetesFenetres()
    {
        QFETCH(QByteArray, texte);
        QFETCH(QString, fichier0);
        QFETCH(QString, formule);
        QFETCH(QStringList, formules);
        QFETCH(QStringList, attendu);
        // The names put in are bare file names, found because the template is written to the same
        // folder as the databases.
        texte.replace("%ANALYSE%", QFileInfo(m_analyse).fileName().toUtf8())
            .replace("%PRINCIPALE%", QFileInfo(m_base).fileName().toUtf8());
        DemandeEdition d;
        d.setFichierEdition(modele(QStringLiteral("fenetre.rpt"), texte));
        // When the row gives no data file the call is left out altogether, so that the template's
        // own Base is what the run depends on.
        if (!fichier0.isEmpty())
            d.setFichierDonnees(0, fichier0 == QLatin1String("analyse") ? m_analyse : m_rapport);
        d.setFormuleSelection(formule);
        for (int i = 0; i < formules.size(); ++i)
            d.setFormule(i, formules.at(i));
        QCOMPARE(lignes(d), attendu);
    }

    // A template named as Windows settings write it, from the current folder, in the Windows
    // code page.
    void cheminEtCodage()
    {
        // The single byte E9 is the letter é in Windows-1252 but is not valid UTF-8 before a
        // blank, so the reader must recognise the code page, while the other templates here are
        // UTF-8. The lines end in carriage return and line feed, and no carriage return may remain
        // in the output.
        const QByteArray texte =
            QByteArray("[Source]\r\nTable=projets\r\n[Tri]\r\nChamp=projets.projet\r\n"
                       "[EnTete]\r\nIntitul\xe9 des projets\r\n[Detail]\r\n{projets.projet}\r\n");
        support::ecrireFichier(m_dir.filePath(QStringLiteral("modeles")),
                               QStringLiteral("cp1252.rpt"), texte);
        const QString avant = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        DemandeEdition d;
        // The backslash has to be taken as a folder separator on this platform too, and the
        // relative path starts from the current folder set just above.
        demande(d, QStringLiteral("modeles\\cp1252.rpt"),
                QStringLiteral("{projets.projet} = 'P1'"));
        const QStringList l = lignes(d);
        // The folder is put back before the comparison because a failing QCOMPARE leaves the
        // function at once, and later tests would then run from the temporary folder.
        QDir::setCurrent(avant);
        QCOMPARE(l, (QStringList{QStringLiteral("Intitulé des projets"), QStringLiteral("P1")}));
    }

    // Page headers on every page, page numbers, a group that starts a new page.
    void pages()
    {
        const Base b = Base::ouvrir(m_base, QString());
        {
            // One transaction groups the 130 insertions, which is much faster than committing each
            // of them. The codes are padded to three digits, T000 to T129, so that sorting them as
            // text is also sorting them by number.
            Transaction t(b);
            for (int i = 0; i < 130; ++i)
                b.executerModif(QStringLiteral("INSERT INTO taches (tache, libelle) VALUES (?, ?)"),
                                {QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("Tâche %1").arg(i)});
            t.valider();
        }
        const QString m = modele(
            QStringLiteral("taches.rpt"),
            "[Source]\nTable=taches\n[Tri]\nChamp=taches.tache\n"
            "[EnTetePage]\nPage {page} / {pages}\n[Detail]\n{taches.tache} {taches.libelle}\n"
            "[PiedPage]\n-- fin de page --\n");
        DemandeEdition d;
        demande(d, m);
        lignes(d);
        const EditionMiseEnPage &e = d.derniereEdition();
        QCOMPARE(e.lignesParPage, LignesPortrait);
        // The page header and footer take one line each, leaving 64 for the body. 130 rows fill
        // two pages with 128 and put 2 on the third, and the second page starts at T064 because
        // the codes count from 0.
        QCOMPARE(e.pages.size(), 3); // 64 body lines a page
        QCOMPARE(e.pages.at(0).entete, QStringList{"Page 1 / 3"});
        QCOMPARE(e.pages.at(2).entete, QStringList{"Page 3 / 3"});
        QCOMPARE(e.pages.at(1).corps.first(), QStringLiteral("T064 Tâche 64"));
        QCOMPARE(e.pages.at(2).corps.size(), 2);
        QCOMPARE(e.pages.at(2).pied, QStringList{"-- fin de page --"});
        // The preview tells the page shown.
        d.preparerBouton(DemandeEdition::VersEcran);
        QVERIFY(d.lancer().ok());
        // The guarded pointer turns null when the preview is destroyed, so it can be tested where
        // a plain pointer would dangle.
        QPointer<QWidget> apercu = d.dernierApercu();
        QVERIFY(apercu);
        const QLabel *numero = apercu->findChild<QLabel *>(QStringLiteral("Pages"));
        QVERIFY(numero);
        QCOMPARE(numero->text(), QStringLiteral("Page 1 sur 3"));
        auto *suivante = apercu->findChild<QPushButton *>(QStringLiteral("Cde_Suivante"));
        auto *precedente = apercu->findChild<QPushButton *>(QStringLiteral("Cde_Precedente"));
        suivante->click();
        QCOMPARE(numero->text(), QStringLiteral("Page 2 sur 3"));
        // Once the preview has drawn what it shows, each click still moves the label with it.
        QCoreApplication::processEvents();
        suivante->click();
        QCOMPARE(numero->text(), QStringLiteral("Page 3 sur 3"));
        // On the last page the button has no further effect: the label stays at 3 instead of going
        // past the end or back to 1.
        suivante->click();
        QCOMPARE(numero->text(), QStringLiteral("Page 3 sur 3"));
        precedente->click();
        QCOMPARE(numero->text(), QStringLiteral("Page 2 sur 3"));
        delete apercu.data();
        // Empties the table so that the rows do not mix with those of later tests.
        b.executerModif(QStringLiteral("DELETE FROM taches"));

        // Adds the page break key to the group section. The second client then opens page 2
        // although the whole report would fit on one page, and {pages} must count that extra page.
        const QString saut = modele(
            QStringLiteral("saut.rpt"),
            QByteArray(kModeleGroupes)
                .replace("Champ=projets.donneur\n", "Champ=projets.donneur\nSautDePage=Oui\n"));
        DemandeEdition g;
        demande(g, saut);
        lignes(g);
        QCOMPARE(g.derniereEdition().pages.size(), 2);
        QCOMPARE(g.derniereEdition().pages.at(1).corps.first(),
                 QStringLiteral("Client C2 Client d'O"));
        QCOMPARE(g.derniereEdition().pages.at(1).entete.first(),
                 QStringLiteral("Le 06/05/2024 page 2/2"));
    }

    // Any page laid out on its own is the page the whole run lays out in order: groups cut by
    // pages, groups that start a page, a section longer than a page, totals in a group's header.
    void pagesSeules_data()
    {
        // pagesSeules fills taches with 300 rows in groups of 45, that is six full groups and a
        // seventh of 30. The count in a group's header must be known before the group's rows are
        // printed.
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("pages");
        const QByteArray base =
            "[Source]\nTable=taches\n[Tri]\nChamp=taches.tache\n[Groupe1]\nChamp=taches.libelle\n"
            "[EnTetePage]\nPage {page}/{pages}\n[EnTeteGroupe1]\n{taches.libelle} : {compte()} "
            "tâches\n"
            "[Detail]\n  {taches.tache}\n[PiedGroupe1]\nfin de {taches.libelle} "
            "({compte(taches.tache)})\n";
        // 300 rows plus a header and a footer for 7 groups make 314 body lines. With one line for
        // the page header and no page footer, 65 remain on a page, and 314 / 65 rounds up to 5.
        QTest::newRow("groupes à cheval") << base << 5;
        // A full group takes 45 + 2 = 47 lines and fits on one page, so the seven groups give
        // exactly seven pages.
        QTest::newRow("un groupe par page")
            << QByteArray(base).replace("Champ=taches.libelle\n",
                                        "Champ=taches.libelle\nSautDePage=Oui\n")
            << 7;
        QByteArray long_ = base + "[Pied]\n";
        for (int i = 0; i < 100; ++i)
            long_ += "ligne " + QByteArray::number(i) + " du pied\n";
        // The footer adds 100 lines to the 314, and 414 / 65 rounds up to 7. The footer is longer
        // than a page, so it has to be cut and continued.
        QTest::newRow("pied de cent lignes") << long_ << 7;
        // A group's header prints the page it stands on.
        QTest::newRow("page dans un en-tête")
            << QByteArray(base).replace(" tâches\n", " tâches, page {page}\n") << 5;
    }

    void pagesSeules()
    {
        QFETCH(QByteArray, texte);
        QFETCH(int, pages);
        const Base b = Base::ouvrir(m_base, QString());
        // The table is emptied before each data row, so a row that stopped early on a failure does
        // not leave its tasks to the next one.
        b.executerModif(QStringLiteral("DELETE FROM taches"));
        {
            Transaction t(b);
            for (int i = 0; i < 300; ++i)
                b.executerModif(QStringLiteral("INSERT INTO taches (tache, libelle) VALUES (?, ?)"),
                                {QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("Groupe %1").arg(i / 45)});
            t.valider();
        }
        const QString m = modele(QStringLiteral("seules.rpt"), texte);
        DemandeEdition d;
        demande(d, m);
        const QStringList tout = lignes(d);
        const EditionMiseEnPage &e = d.derniereEdition();
        QCOMPARE(e.pages.size(), pages);
        // Matches detail lines alone, by their two leading blanks and the three-digit code.
        // Finding 300 shows that no row was lost or printed twice where a page ends.
        QCOMPARE(tout.filter(QRegularExpression(QStringLiteral("^  T\\d{3}$"))).size(), 300);
        for (int i = 0; i < e.pages.size(); ++i)
            for (const QString &l : e.pages.at(i).corps)
                if (l.contains(QStringLiteral(", page ")))
                    QVERIFY2(l.endsWith(QStringLiteral(", page %1").arg(i + 1)), qPrintable(l));
        // A second layout made from the same template and rows, asked page by page. Going from the
        // last page to the first means that a page cannot lean on the previous one having just
        // been laid out.
        const Composition c(lireModele(m), b, QString(), {}, QString());
        QCOMPARE(c.nombrePages(), pages);
        for (int i = pages - 1; i >= 0; --i) {
            const PageEditee p = c.page(i);
            QCOMPARE(p.entete, e.pages.at(i).entete);
            QCOMPARE(p.corps, e.pages.at(i).corps);
            QCOMPARE(p.pied, e.pages.at(i).pied);
        }
        b.executerModif(QStringLiteral("DELETE FROM taches"));
    }

    // The preview lays out the page it shows; closed, it leaves no file behind.
    void apercuSansTrace()
    {
        const QString temporaire = m_dir.filePath(QStringLiteral("tmp-apercu"));
        QVERIFY(QDir().mkpath(temporaire));
        const QByteArray avant = qgetenv("TMPDIR");
        // Sends temporary files to a folder of their own, where they can be counted without
        // meeting those of other programs. It is set before the run because the file is created
        // during it.
        qputenv("TMPDIR", QFile::encodeName(temporaire));
        {
            DemandeEdition d(QStringLiteral("Edition projets"));
            demande(d, modele(QStringLiteral("liste.rpt"), kModeleListe));
            d.setDestination(DemandeEdition::VersEcran);
            QVERIFY(d.lancer().ok());
            QPointer<QWidget> w = d.dernierApercu();
            QVERIFY(w);
            // Grabbing the window makes it draw, so the page on show has really been laid out when
            // the file is counted.
            const QImage image = w->grab().toImage();
            QVERIFY(!image.isNull());
            QCOMPARE(QDir(temporaire).entryList(QDir::Files).size(), 1); // the rows read for it
            w->close();
            // Closing destroys the window only once the event loop has run, so the check waits for
            // the pointer to become null. The block then ends and destroys the request too, before
            // the folder is checked for leftovers.
            QTRY_VERIFY(w.isNull());
        }
        qputenv("TMPDIR", avant);
        QCOMPARE(QDir(temporaire).entryList(QDir::Files), QStringList());
    }

    // The PDF's text holds exactly the selected rows in the template's order, amounts and dates
    // in the system's formats, the named formulas where the template places them; a second
    // identical run gives the same text.
    void pdf()
    {
        // Empty when the tool is not installed. The skip stands inside the loop, after the first
        // PDF has been made and its size checked, so that part runs without the tool.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        DemandeEdition d(QStringLiteral("Projets"));
        demande(
            d, modele(QStringLiteral("groupes.rpt"), kModeleGroupes),
            QStringLiteral("{projets.date_debut} in Date (2024, 02, 01) to Date (2024, 03, 31)"));
        d.setFormule(0, QStringLiteral("DateMois = 'Mars 2024'"));
        d.setFormule(1, QStringLiteral("Societe = ") + texteFormule(QStringLiteral("L'Etoile")));
        d.setDestination(DemandeEdition::VersFichierPdf);
        QStringList textes;
        // The same request runs twice with only the file name changed. The test does not create
        // the folder sortie, so producing the file includes making its folder.
        for (const QString nom :
             {QStringLiteral("sortie/projets.pdf"), QStringLiteral("sortie/encore.pdf")}) {
            const QString sortie = m_dir.filePath(nom);
            d.setFichierSortie(sortie);
            QVERIFY(d.lancer().ok());
            QCOMPARE(d.fichierProduit(), sortie);
            QVERIFY(QFileInfo(sortie).size() > 0);
            if (pdftotext.isEmpty())
                QSKIP("pdftotext absent");
            QProcess p;
            p.start(pdftotext, {QStringLiteral("-layout"), sortie, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            textes << QString::fromUtf8(p.readAllStandardOutput());
        }
        QCOMPARE(textes.at(1), textes.at(0));
        // Text extraction keeps the words and their order, not the exact spacing.
        QStringList lues;
        for (const QString &l : textes.at(0).split(QLatin1Char('\n')))
            if (!l.simplified().isEmpty())
                lues << l.simplified();
        // The formula keeps P2, P5 and P3, and totals cover the selected rows only: 0.1 + 1000000
        // for C1, 0.2 for C2, 1000000.3 in all. In the last column 0.0152 + 152449.02 + 0.0305 =
        // 152449.0657, printed as 152 449,07.
        const QStringList attendu{
            "Le 06/05/2024 page 1/1",
            "Projets - L'Etoile - Mars 2024",
            "Client C1 Client un",
            "P2 |L'atelier |01/02/2024| 0,10| 0,02",
            "P5 |Atelier bis |10/03/2024| 1000 000,00| 152 449,02",
            "2 projet(s) 1000 000,10",
            "Client C2 Client d'O",
            "P3 |Conseil |31/03/2024| 0,20| 0,03",
            "1 projet(s) 0,20",
            "Total 3 projets 1000 000,30| 152 449,07",
        };
        QCOMPARE(lues, attendu);
    }

    // A PDF page is A4 in the template's orientation, and holds the lines of the list.
    void pdfOrientation_data()
    {
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QString>("taille");
        // A4 is 210 by 297 mm, which at 72 points to the inch gives about 595 by 842; landscape
        // swaps the two.
        QTest::newRow("portrait") << QStringLiteral("Portrait") << QStringLiteral("595 x 842 pts");
        QTest::newRow("paysage") << QStringLiteral("Paysage") << QStringLiteral("842 x 595 pts");
    }

    void pdfOrientation()
    {
        QFETCH(QString, orientation);
        QFETCH(QString, taille);
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdfinfo.isEmpty())
            QSKIP("pdfinfo absent");
        DemandeEdition d(QStringLiteral("Projets"));
        demande(d, modele(QStringLiteral("orientation.rpt"),
                          QByteArray(kModeleListe)
                              .replace("[Modele]\n", "[Modele]\nOrientation=" +
                                                         orientation.toUtf8() + '\n')));
        const QString sortie = m_dir.filePath(QStringLiteral("orientation.pdf"));
        d.setDestination(DemandeEdition::VersFichierPdf);
        d.setFichierSortie(sortie);
        QVERIFY(d.lancer().ok());
        QProcess p;
        p.start(pdfinfo, {sortie});
        QVERIFY(p.waitForFinished(30000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        // The blanks are part of what is sought: pdfinfo lines up its values in a column, so the
        // text must match that layout exactly.
        QVERIFY2(info.contains(QStringLiteral("Page size:       ") + taille), qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("Pages:           1\n")));
        QCOMPARE(support::textePdf(sortie).simplified(), QStringLiteral("P5 P4 P3 P2 P1"));
    }

    // A PDF that cannot be written whole (the disk full) is a failure, and a file of that name
    // already there is left as it was.
    void pdfInachevable()
    {
        DemandeEdition d(QStringLiteral("Projets"));
        demande(d, modele(QStringLiteral("groupes.rpt"), kModeleGroupes));
        const QString sortie = m_dir.filePath(QStringLiteral("plein/projets.pdf"));
        // The earlier file has known content, so the end of the test can tell whether a failed run
        // touched it.
        support::ecrireFichier(m_dir.filePath(QStringLiteral("plein")),
                               QStringLiteral("projets.pdf"), "ancien");
        d.setFichierSortie(sortie);
        d.setDestination(DemandeEdition::VersFichierPdf);
        // The size limit of the process stands in for a full disk.
        rlimit avant{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &avant), 0);
        // By default this signal ends the process when a write passes the size limit. Ignored, it
        // lets the write fail with an error that the engine can report.
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = avant;
        // Lowers the soft limit alone to 2048 bytes, less than the PDF needs. The hard limit stays
        // as it was, which is what allows the former value to be set again.
        limite.rlim_cur = 2048;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        const ResultatEdition r = d.lancer();
        // Limit and signal are put back before the first check: a failing QCOMPARE returns at once
        // and would leave the limit on for the rest of the process, its log files included.
        setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signal);
        QCOMPARE(r.numero, int(erreursEdition::FichierSortie));
        QFile f(sortie);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ancien"));
        // The folder must hold the old file and nothing else, so a partly written file under
        // another name would count as a failure too.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("plein"))).entryList(QDir::Files),
                 QStringList{"projets.pdf"});
    }

    // The printer where none is installed: a PDF in the documented folder, and the user is told.
    void imprimanteAbsente()
    {
        // With a printer installed the run would really print, so the test applies only where
        // there is none.
        if (imprimanteInstallee())
            QSKIP("une imprimante est installée");
        DemandeEdition d(QStringLiteral("Edition tâches"));
        demande(d, modele(QStringLiteral("liste.rpt"), kModeleListe));
        d.setDestination(DemandeEdition::VersImprimante);
        EnregistreurMessages messages;
        QVERIFY(d.lancer().ok());
        const QString pdf = d.fichierProduit();
        QVERIFY(pdf.startsWith(DemandeEdition::dossierPdf()));
        // The name is built from the title: the blank becomes an underscore, the accent stays, and
        // a dash separates it from what follows.
        QVERIFY(pdf.contains(QStringLiteral("Edition_tâches-")));
        QVERIFY(QFileInfo(pdf).size() > 0);
        // The notice comes from a successful run through lancer, not from the error path, and it
        // gives the path of the file so that the user can find it.
        QCOMPARE(messages.nombre(), 1);
        QVERIFY(messages.dernier().texte.contains(QDir::toNativeSeparators(pdf)));
    }

    // The preview is a window of its own, placed as asked, that the test closes.
    void apercu()
    {
        DemandeEdition d(QStringLiteral("Edition projets"));
        demande(d, modele(QStringLiteral("liste.rpt"), kModeleListe));
        // Left, top, width and height of the preview. The request is not shown anywhere itself; it
        // passes these on to the window, whose geometry is compared below.
        d.setPlace(0, 38, 641, 443);
        d.setDestination(DemandeEdition::VersEcran);
        QVERIFY(d.lancer().ok());
        QPointer<QWidget> w = d.dernierApercu();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Edition projets"));
        QCOMPARE(w->geometry(), QRect(0, 38, 641, 443));
        auto *a = qobject_cast<ApercuEdition *>(w.data());
        QVERIFY(a);
        QCOMPARE(a->edition().lignes().size(), 5);
        const QLabel *pages = a->findChild<QLabel *>(QStringLiteral("Pages"));
        QVERIFY(pages);
        QCOMPARE(pages->text(), QStringLiteral("Page 1 sur 1"));
        // Every button of the preview has its own access key.
        QStringList touches;
        for (const QPushButton *b : a->findChildren<QPushButton *>()) {
            // The access key is the letter after the ampersand. The position is -1 without one,
            // and an ampersand at the very end has no letter, so both cases are refused before the
            // letter is read. Letters are compared in lower case, as &P and &p would answer to the
            // same key.
            const int i = int(b->text().indexOf(QLatin1Char('&')));
            QVERIFY2(i >= 0 && i + 1 < b->text().size(), qPrintable(b->text()));
            const QString t = b->text().mid(i + 1, 1).toLower();
            QVERIFY2(!touches.contains(t), qPrintable(b->text()));
            touches << t;
        }
        QCOMPARE(touches.size(), 5);

        // Save as PDF from the preview, in the file the user names.
        const QString choisi = m_dir.filePath(QStringLiteral("apercu.pdf"));
        {
            // Must exist before the click: the file dialog is modal and the click does not return
            // until it is closed, so the function given here has to act on it meanwhile. A QVERIFY
            // that fails inside leaves this function only, not the test.
            PiloteModal pilote([&](QDialog *dlg) {
                auto *f = qobject_cast<QFileDialog *>(dlg);
                QVERIFY(f);
                f->selectFile(choisi);
                dlg->accept(); // the file dialog checks and takes the name
            });
            a->Cde_Pdf->click();
            QCOMPARE(pilote.nombreOuverts(), 1);
        }
        QVERIFY(QFileInfo(choisi).size() > 0);
        // Clicked only where no printer is installed, since it would otherwise print. The preview
        // then falls back on a PDF in the default folder, as a direct run to the printer does.
        if (!imprimanteInstallee()) {
            EnregistreurMessages messages;
            a->Cde_Imprimer->click();
            QCOMPARE(messages.nombre(), 1);
            QVERIFY(messages.dernier().texte.contains(
                QDir::toNativeSeparators(DemandeEdition::dossierPdf())));
        }
        a->Cde_Fermer->click();
        QTRY_VERIFY(w.isNull());
    }
};

// Supplies a main function with a QApplication, which the preview widgets need. The class is
// declared in a source file and not in a header, so its generated meta-object code has to be
// included below it.
QTEST_MAIN(TestEdition)
#include "tst_edition.moc"
