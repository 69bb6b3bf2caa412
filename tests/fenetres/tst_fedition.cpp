// List printing: a user chooses a company and a range of codes, previews or prints, and the
// report holds exactly the rows those choices select, with the shipped templates.
#include "support/basetest.h"
#include "support/support.h"
#include "commun/etat.h"
#include "fenetres/fedition.h"
#include "platform/db/base.h"
#include "platform/report/sortie.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlRecord>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace plat;

namespace {

// Each name serves twice in preparer(): as the key under [Editions] and as the template's file
// name, so "projets" gives projets=.../templates/projets.rpt.
const char *const kTables[] = {"societes", "individus", "donneurs",
                               "projets",  "contacts",  "taches"};

// Two companies (or one), three clients, individuals, projects, contacts through the
// directory, tasks. A company name and a client name hold a quote.
void remplir(const Base &b, bool uneSociete)
{
    // The rows are chosen for the tests below. T2 goes in before T1, so a list that reads T1, T2
    // is not in insertion order. I4 has no rates and no leaving date. Contacts carry no company of
    // their own: K1 reaches S1 through client C1, and K3 through C2.
    const QStringList ordres{
        "INSERT INTO societes (societe, raison_soc, capital, capital_Euro) VALUES ('S1', 'Société "
        "un', 100000, 15244.9)",
        "INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES ('C1', 'S1', 'Client un')",
        "INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES ('C2', 'S1', 'Client d''en "
        "face')",
        "INSERT INTO individus (individu, societe, nom, tarif_usuel, tarif_Euro, sortie) VALUES "
        "('I1', 'S1', 'Un', 900, 137.2, '9999-12-31')",
        "INSERT INTO individus (individu, societe, nom, tarif_usuel, tarif_Euro, sortie) VALUES "
        "('I2', 'S1', 'Deux', 450, 68.6, '2024-06-30')",
        "INSERT INTO individus (individu, societe, nom) VALUES ('I4', 'S1', 'Quatre')",
        "INSERT INTO projets (projet, donneur, intitule, budget, budget_Euro, date_debut) VALUES "
        "('PA', 'C1', 'Projet A', 1500, 228.67, '2024-01-15')",
        "INSERT INTO projets (projet, donneur, intitule, budget, budget_Euro) VALUES ('PB', 'C2', "
        "'Projet B', 250.5, 38.19)",
        "INSERT INTO contacts (contact, nom_contact) VALUES ('K1', 'Premier')",
        "INSERT INTO contacts (contact, nom_contact) VALUES ('K2', 'Second')",
        "INSERT INTO contacts (contact, nom_contact) VALUES ('K3', 'Troisième')",
        "INSERT INTO repertorier (contact, donneur, type_contact) VALUES ('K1', 'C1', 'DIR')",
        "INSERT INTO repertorier (contact, donneur, type_contact) VALUES ('K3', 'C2', 'DIR')",
        "INSERT INTO taches (tache, libelle) VALUES ('T2', 'Rédaction')",
        "INSERT INTO taches (tache, libelle) VALUES ('T1', 'Analyse')",
    };
    // The second company owns one row of each kind, which a choice of S1 must leave out. K2 is
    // linked to C3 here, so with a single company it exists but has no directory entry.
    const QStringList autreSociete{
        "INSERT INTO societes (societe, raison_soc) VALUES ('S2', 'L''Autre')",
        "INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES ('C3', 'S2', 'Client "
        "trois')",
        "INSERT INTO individus (individu, societe, nom) VALUES ('I3', 'S2', 'Trois')",
        "INSERT INTO projets (projet, donneur, intitule) VALUES ('PC', 'C3', 'Projet C')",
        "INSERT INTO repertorier (contact, donneur, type_contact) VALUES ('K2', 'C3', 'DIR')",
    };
    // One transaction spans both lists of inserts.
    Transaction t(b);
    for (const QString &o : ordres)
        b.executerModif(o);
    // S2 and its rows are what make the window wait for a choice of company, so this flag decides
    // which start a test sees.
    if (!uneSociete)
        for (const QString &o : autreSociete)
            b.executerModif(o);
    t.valider();
}

// Every row of every table, for the check that printing writes nothing.
QStringList contenu(const Base &b)
{
    QStringList t;
    // The names are sorted so that two snapshots can be compared whatever order the driver lists
    // the tables in.
    QStringList noms = b.sql().tables();
    noms.sort();
    for (const QString &n : std::as_const(noms)) {
        QSqlQuery q = b.executer(QStringLiteral("SELECT * FROM ") + Base::citer(n));
        while (q.next()) {
            // The table name leads each line, so equal rows of two tables stay distinct. A NULL
            // and an empty text both come out as an empty part.
            QStringList ligne{n};
            for (int i = 0; i < q.record().count(); ++i)
                ligne << q.value(i).toString();
            t << ligne.join(QLatin1Char('|'));
        }
    }
    return t;
}

// Codes of `candidats` that begin a printed line, in the order printed.
QStringList codesImprimes(const QStringList &lignes, const QStringList &candidats)
{
    QStringList codes;
    for (const QString &l : lignes) {
        // SectionSkipEmpty passes over leading blanks, so an indented line also yields a first
        // word; the test on the first character below is what drops it. "T1 Analyse" gives T1, "
        // T1 Analyse" gives nothing.
        const QString premier = l.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (candidats.contains(premier) && !l.startsWith(QLatin1Char(' ')))
            codes << premier;
    }
    // A code printed twice is listed twice, so a repeated row makes the comparison fail.
    return codes;
}

// The codes of all the tables together: a row of the wrong table or company then shows up in the
// result instead of being passed over.
const QStringList kCodes{"S1", "S2", "I1", "I2", "I3", "I4", "C1", "C2", "C3",
                         "PA", "PB", "PC", "K1", "K2", "K3", "T1", "T2"};

QStringList elements(const ComboSaisie *c)
{
    return c->elements();
}

} // namespace

// Runs the list printing window against a real database file and reads back the laid out report. A
// test calls preparer() for the data, settings and state, then ouvrir() for the window, makes its
// choices in the lists, and calls apercu() for the printed lines. preparer() must come first
// because it resets the shared state, and changes to that state go between it and ouvrir(), which
// loads the window from it.
class TestFedition : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of the class: the database, the settings file and the PDF files go here,
    // and the directory goes away with the object.
    QTemporaryDir m_dir;
    // Path of the settings file last written by preparer(), the one the state points to.
    QString m_ini;

    // A fresh database and the settings naming the shipped templates.
    void preparer(bool uneSociete, const QByteArray &editions = QByteArray())
    {
        const QString base = support::creerBaseTest(m_dir.path());
        QVERIFY(!base.isEmpty());
        remplir(Base::ouvrir(base, QString()), uneSociete);
        QByteArray ini = "[DataBase]\r\nDBName=" + base.toUtf8() + "\r\n[Editions]\r\n";
        // Null, not merely empty, means the shipped templates. A test that passes its own lines
        // replaces the whole section, so tables it does not name have no template.
        if (editions.isNull()) {
            for (const char *t : kTables)
                ini += QByteArray(t) + "=" + support::dossierSource().toUtf8() + "/templates/" + t +
                       ".rpt\r\n";
        } else {
            ini += editions;
        }
        m_ini = support::ecrireFichier(m_dir.path(), QStringLiteral("KALVERO.INI"), ini);
        // The reset must come before the assignments below, or it would wipe them.
        Etat::reinitialiser();
        etat().FichierIni = m_ini;
        etat().BaseNom = base;
        etat().BaseConnect = QString();
    }

    Fedition *ouvrir(const QString &table)
    {
        // The window takes its table from the state, so the name must be there before charger().
        etat().NomTable = table;
        auto *w = new Fedition;
        w->charger();
        w->show();
        // Called by hand after show(), so the activation step runs whether or not the window
        // system activates the window. The caller owns the window returned.
        w->activer();
        return w;
    }

    // "Aperçu": the lines of the preview window it opened, which the test then closes.
    QStringList apercu(Fedition *w)
    {
        // The recorder lives for this one call, so messages met here do not count in a recorder
        // that the test creates afterwards.
        EnregistreurMessages messages;
        w->Commande1->click();
        // A message during a preview means that it failed. Its text goes to the log, and the
        // marker returned takes the place of the printed lines.
        if (!messages.vide()) {
            qWarning().noquote() << messages.textes();
            return {QStringLiteral("ERREUR")};
        }
        QWidget *a = w->edition().dernierApercu();
        if (!a)
            return {QStringLiteral("PAS D'APERCU")};
        // The lines come from the laid out report, not from the preview widget, and are copied
        // before that widget is closed.
        const QStringList l = w->edition().derniereEdition().lignes();
        a->close();
        return l;
    }

private slots:
    void initTestCase()
    {
        // Standard paths then lead to test locations, away from the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // The day is fixed so that results do not depend on when the tests run; cleanupTestCase()
        // gives the real clock back.
        fixerAujourdhui(QDate(2024, 5, 6));
        // Keeps the file that imprimer() produces inside the temporary directory.
        DemandeEdition::definirDossierPdf(m_dir.filePath(QStringLiteral("pdf")));
    }

    void cleanupTestCase() { horlogeReelle(); }

    void conception_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("cadre");
        QTest::addColumn<bool>("societeVisible");
        QTest::addColumn<int>("aide");
        QTest::newRow("societes") << "societes"
                                  << "Edition sociétés"
                                  << "Société :" << false << 37;
        QTest::newRow("individus") << "individus"
                                   << "Edition individus"
                                   << "Individu :" << true << 38;
        QTest::newRow("donneurs") << "donneurs"
                                  << "Edition donneurs d'ordres"
                                  << "Donneur d'ordres :" << true << 39;
        QTest::newRow("projets") << "projets"
                                 << "Edition projets"
                                 << "Projet :" << true << 40;
        QTest::newRow("contacts") << "contacts"
                                  << "Edition contacts"
                                  << "Contact :" << true << 41;
        // The blanks around the name must not matter: the window is set up as for "taches".
        QTest::newRow("taches, nom avec blancs") << "  taches "
                                                 << "Edition tâches"
                                                 << "Tâche :" << false << 40;
        // An unknown name changes nothing: the captions stay as drawn, the company list stays
        // visible and the help number is 0. conception() uses that 0 to tell this row apart.
        QTest::newRow("autre table: comme dessinée") << "travailler"
                                                     << "Edition de ..."
                                                     << "Critère" << true << 0;
    }

    // Several companies and none chosen: the company tables keep their buttons disabled.
    void conception()
    {
        QFETCH(QString, table);
        QFETCH(QString, titre);
        QFETCH(QString, cadre);
        QFETCH(bool, societeVisible);
        QFETCH(int, aide);
        preparer(false);
        std::unique_ptr<Fedition> w(ouvrir(table));
        QCOMPARE(w->objectName(), QStringLiteral("Fedition"));
        QCOMPARE(w->windowTitle(), titre);
        QCOMPARE(w->critere->title(), cadre);
        // isVisible() is true only when the parents are shown as well, which is why ouvrir() shows
        // the window first.
        QCOMPARE(w->Box2->isVisible(), societeVisible);
        QCOMPARE(w->Etiquette3->isVisible(), societeVisible);
        QCOMPARE(w->property("HelpContextID").toInt(), aide);
        // The label's shortcut letter moves the focus to its buddy, here the company list.
        QCOMPARE(w->Etiquette3->buddy(), w->Box2);
        // A visible company list is not enough. For "individus", true and 38 give true, so the
        // buttons wait for a choice; for "travailler", true and 0 give false, and they are
        // enabled.
        const bool parSociete = societeVisible && aide != 0;
        QCOMPARE(w->Commande1->isEnabled(), !parSociete);
        QCOMPARE(w->Commande2->isEnabled(), !parSociete);
        if (parSociete) {
            QCOMPARE(elements(w->Box2), (QStringList{"S1", "S2"}));
            // The two companies are offered but neither is chosen for the user.
            QCOMPARE(w->Box2->texte(), QString());
        }
    }

    void uneSociete_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("individus") << "individus" << QStringList{"I1", "I2", "I4"};
        QTest::newRow("donneurs") << "donneurs" << QStringList{"C1", "C2"};
        QTest::newRow("projets") << "projets" << QStringList{"PA", "PB"};
        // K2 is offered although this database links it to no client: the codes offered are not
        // narrowed by the directory.
        QTest::newRow("contacts") << "contacts" << QStringList{"K1", "K2", "K3"};
    }

    // One single company: chosen at load, its codes offered, both buttons enabled at once.
    void uneSociete()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, codes);
        preparer(true);
        std::unique_ptr<Fedition> w(ouvrir(table));
        QCOMPARE(w->Box2->texte(), QStringLiteral("S1"));
        QVERIFY(w->Commande1->isEnabled());
        QVERIFY(w->Commande2->isEnabled());
        QCOMPARE(elements(w->Texte1), codes);
        // Both ends of the range offer the same codes.
        QCOMPARE(elements(w->Texte2), codes);
    }

    void impression_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("societe");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("formule");
        QTest::addColumn<QStringList>("imprimes");
        // Blanks in "De" count as empty, and an empty "De" drops the range whatever "à" holds: S2
        // is printed although "à" says S1. An empty formula selects all rows.
        QTest::newRow("sociétés, De vide: toutes") << "societes"
                                                   << ""
                                                   << "  "
                                                   << "S1"
                                                   << "" << QStringList{"S1", "S2"};
        QTest::newRow("sociétés, une plage")
            << "societes"
            << ""
            << "S2"
            << "S2"
            << "{societes.societe} in 'S2' to 'S2'" << QStringList{"S2"};
        // Without a range the company condition remains: "à" holds I1, yet I2 and I4 are printed
        // too.
        QTest::newRow("individus, De vide: toute la société")
            << "individus"
            << "S1"
            << ""
            << "I1"
            << "{individus.societe} = 'S1'" << QStringList{"I1", "I2", "I4"};
        // The window trims the codes; the blanks round S1 are removed by the test's own lookup. I9
        // need not exist, since the range compares text: I2 and I4 fall inside, I1 comes before,
        // and I3 is inside but belongs to S2.
        QTest::newRow("individus, plage")
            << "individus"
            << " S1 "
            << " I2"
            << "I9 "
            << "{individus.societe} = 'S1' and {individus.individu} in 'I2' to 'I9'"
            << QStringList{"I2", "I4"};
        QTest::newRow("donneurs") << "donneurs"
                                  << "S2"
                                  << ""
                                  << ""
                                  << "{donneurs.societe} = 'S2'" << QStringList{"C3"};
        // The company is tested on the client, through donneurs. PC lies between PB and PZ, but
        // its client C3 belongs to S2, so PB is left alone.
        QTest::newRow("projets: société du donneur")
            << "projets"
            << "S1"
            << "PB"
            << "PZ"
            << "{donneurs.societe} = 'S1' and {projets.projet} in 'PB' to 'PZ'"
            << QStringList{"PB"};
        // K1 and K3 reach S1 through C1 and C2. K2 is linked to C3, a client of S2, and stays out.
        QTest::newRow("contacts: par le répertoire")
            << "contacts"
            << "S1"
            << ""
            << ""
            << "{donneurs.societe} = 'S1'" << QStringList{"K1", "K3"};
        QTest::newRow("tâches, De vide: toutes") << "taches"
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "" << QStringList{"T1", "T2"};
        QTest::newRow("tâches, plage") << "taches"
                                       << ""
                                       << "T2"
                                       << "T2"
                                       << "{taches.tache} in 'T2' to 'T2'" << QStringList{"T2"};
        // A quote typed by the user is doubled inside the literal, so I'1 becomes 'I''1' and
        // remains one value. No code matches it, and the report is empty without an error.
        QTest::newRow("apostrophe tapée: un texte")
            << "individus"
            << "S1"
            << "I'1"
            << "I'1"
            << "{individus.societe} = 'S1' and {individus.individu} in 'I''1' to 'I''1'"
            << QStringList{};
        // This is close to the name of S2, not its code. The list does not hold it, so the test
        // takes the typed text path, and no client matches.
        QTest::newRow("société tapée hors liste")
            << "donneurs"
            << "L'AUTRE"
            << ""
            << ""
            << "{donneurs.societe} = 'L''AUTRE'" << QStringList{};
    }

    // The user's choices give the formula, and the preview holds exactly those rows; nothing
    // of the database changes.
    void impression()
    {
        QFETCH(QString, table);
        QFETCH(QString, societe);
        QFETCH(QString, de);
        QFETCH(QString, a);
        QFETCH(QString, formule);
        QFETCH(QStringList, imprimes);
        preparer(false);
        // Taken before the window opens, so a write made while loading would be seen as well as
        // one made by the preview.
        const QStringList avant = contenu(Base::ouvrir(etat().BaseNom, QString()));
        std::unique_ptr<Fedition> w(ouvrir(table));
        if (!societe.isEmpty()) {
            const int i = w->Box2->findText(societe.trimmed());
            if (i >= 0) {
                // Setting the index and emitting choisi together stand for a pick in the list.
                w->Box2->setCurrentIndex(i);
                emit w->Box2->choisi(i);
            } else {
                // Text that the list does not hold has no index to select, so the handler is
                // called directly.
                w->Box2->setTexte(societe);
                w->Box2_Click();
            }
        }
        // "De" is set before "à" because a change of "De" copies itself into "à" and would
        // overwrite it.
        w->Texte1->setTexte(de);
        w->Texte2->setTexte(a);
        QCOMPARE(w->FormuleSelection(), formule);
        const QStringList lignes = apercu(w.get());
        QCOMPARE(codesImprimes(lignes, kCodes), imprimes);
        const DemandeEdition &d = w->edition();
        // The formula computed before the click must be the one the report request received.
        QCOMPARE(d.formuleSelection(), formule);
        QCOMPARE(d.titreFenetre(), w->windowTitle());
        QCOMPARE(d.derniereEdition().titre, w->windowTitle());
        QCOMPARE(d.place(), QRect(0, 38, 641, 443));
        QCOMPARE(d.destination(), int(DemandeEdition::VersEcran));
        QCOMPARE(d.fichierDonnees(0), etat().BaseNom);
        // The projects report reads two data files and the other tables here one;
        // projetsDesClients() checks the second.
        QCOMPARE(d.fichiersDonnees().size(), table == QLatin1String("projets") ? 2 : 1);
        QCOMPARE(contenu(Base::ouvrir(etat().BaseNom, QString())), avant);
    }

    // A list of a hundred pages and more: its page header prints the page count whole.
    void longueListe()
    {
        preparer(false);
        {
            // The block ends the connection object and the transaction before the window opens the
            // same database.
            const Base b = Base::ouvrir(etat().BaseNom, QString());
            Transaction t(b);
            // Codes are padded to four digits, from U0000 to U6499, which the pattern below relies
            // on.
            for (int i = 0; i < 6500; ++i)
                b.executerModif(
                    QStringLiteral("INSERT INTO taches (tache, libelle) VALUES (?, 'Tâche')"),
                    {QStringLiteral("U%1").arg(i, 4, 10, QLatin1Char('0'))});
            t.valider();
        }
        std::unique_ptr<Fedition> w(ouvrir(QStringLiteral("taches")));
        const QStringList lignes = apercu(w.get());
        // The pattern leaves out T1 and T2, which remplir() put in the same table, as well as
        // headers.
        QCOMPARE(lignes.filter(QRegularExpression(QStringLiteral("^U\\d{4} +Tâche$"))).size(),
                 6500);
        const EditionMiseEnPage &e = w->edition().derniereEdition();
        // Guards the point of the test: with fewer than 100 pages, the count would not have three
        // digits.
        QVERIFY(e.pages.size() >= 100);
        // On the last page, number and total are equal, so one string checks both: a report of 120
        // pages would have to end in "Page 120/120".
        const QString n = QString::number(e.pages.size());
        QVERIFY2(e.pages.last().entete.first().endsWith(QStringLiteral("Page ") + n +
                                                        QLatin1Char('/') + n),
                 qPrintable(e.pages.last().entete.first()));
    }

    // The projects offered are those of every client of the company.
    void projetsDesClients()
    {
        preparer(false);
        std::unique_ptr<Fedition> w(ouvrir(QStringLiteral("projets")));
        w->Box2->setCurrentIndex(w->Box2->findText(QStringLiteral("S2")));
        emit w->Box2->choisi(w->Box2->currentIndex());
        // One project only, reached through C3, the single client of S2.
        QCOMPARE(elements(w->Texte1), QStringList{"PC"});
        w->Box2->setCurrentIndex(w->Box2->findText(QStringLiteral("S1")));
        emit w->Box2->choisi(w->Box2->currentIndex());
        // The second choice must replace the codes of the first: PC is gone, and PA and PB come
        // from two different clients, C1 and C2.
        QCOMPARE(elements(w->Texte1), (QStringList{"PA", "PB"}));
        QCOMPARE(elements(w->Texte2), (QStringList{"PA", "PB"}));
        QVERIFY(w->Commande1->isEnabled());
        const QStringList lignes = apercu(w.get());
        // Both data files of the report point to the same database.
        QCOMPARE(w->edition().fichierDonnees(1), etat().BaseNom);
        // Amounts and dates as the system prints them, totals of the client.
        QVERIFY2(lignes.filter(QRegularExpression(QStringLiteral(
                                   "^PA +Projet A .*15/01/2024 .* 1 500,00 +228,67")))
                         .size() == 1,
                 qPrintable(lignes.join(QLatin1Char('\n'))));
        // The sums of PA and PB: 1500 + 250.5 gives 1 750,50 and 228.67 + 38.19 gives 266,86.
        // Exactly one line may carry them.
        QVERIFY(lignes.filter(QRegularExpression(QStringLiteral("Total : .* 1 750,50 +266,86$")))
                    .size() == 1);
    }

    // "De" copies into "à"; "à" then changes on its own; entering a list selects its text.
    void deCopieDansA()
    {
        preparer(false);
        std::unique_ptr<Fedition> w(ouvrir(QStringLiteral("taches")));
        QCOMPARE(elements(w->Texte1), (QStringList{"T1", "T2"}));
        w->Texte1->setFocus();
        // Typing goes through the edit field, while the next step picks from the list: both ways
        // of changing "De" must reach "à".
        QTest::keyClicks(w->Texte1, QStringLiteral("T1"));
        QCOMPARE(w->Texte2->texte(), QStringLiteral("T1"));
        // Indexes start at 0, so 1 is T2.
        w->Texte1->setCurrentIndex(1);
        emit w->Texte1->choisi(1);
        QCOMPARE(w->Texte2->texte(), QStringLiteral("T2"));
        QCOMPARE(codesImprimes(apercu(w.get()), kCodes), QStringList{"T2"});
        w->Texte1->setTexte(QStringLiteral("T1"));
        // This must follow the change of "De", which has just put T1 into "à". The check below
        // shows that nothing flows back the other way.
        w->Texte2->setTexte(QStringLiteral("T2"));
        QCOMPARE(w->Texte1->texte(), QStringLiteral("T1"));
        QCOMPARE(codesImprimes(apercu(w.get()), kCodes), (QStringList{"T1", "T2"}));

        // The trailing blanks are expected to be gone once the field is entered: the selection is
        // T2 alone.
        w->Texte2->setTexte(QStringLiteral("T2  "));
        w->activateWindow();
        w->Texte2->setFocus();
        // Activation and focus arrive through the event loop, hence a comparison that is tried
        // again until it holds.
        QTRY_COMPARE(w->Texte2->lineEdit()->selectedText(), QStringLiteral("T2"));
    }

    // A customised term 4 names the individuals' list; the company label takes term 1.
    void termesPerso()
    {
        preparer(true);
        // Set after preparer(), whose reset would clear it, and before ouvrir(), which builds the
        // captions from it.
        etat().TermesPerso = true;
        etat().Termes[1] = QStringLiteral("Cabinet");
        etat().Termes[4] = QStringLiteral("Collaborateur");
        std::unique_ptr<Fedition> w(ouvrir(QStringLiteral("individus")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Edition Collaborateur"));
        QCOMPARE(w->critere->title(), QStringLiteral("Collaborateur :"));
        QCOMPARE(w->Etiquette3->text(), QStringLiteral("Cabinet :"));
        const QStringList lignes = apercu(w.get());
        // The customised term reaches the printed page header too, not just the window caption.
        QVERIFY(lignes.first().startsWith(QStringLiteral("Edition Collaborateur ")));
        QCOMPARE(w->edition().titreFenetre(), QStringLiteral("Edition Collaborateur"));
    }

    // A missing template: one error box, the window stays usable and takes a corrected
    // setting at its next activation.
    void modeleAbsent()
    {
        // A non-null argument, so the [Editions] section holds this one line and names a file that
        // was never written.
        preparer(true, "taches=" + m_dir.filePath(QStringLiteral("absent.rpt")).toUtf8() + "\r\n");
        std::unique_ptr<Fedition> w(ouvrir(QStringLiteral("taches")));
        {
            // The click is made directly because apercu() has its own recorder, and here the
            // message is the expected result.
            EnregistreurMessages messages;
            w->Commande1->click();
            QCOMPARE(messages.nombre(), 1);
            QVERIFY(messages.dernier().texte.startsWith(QStringLiteral("Erreur N°9001\n")));
            QCOMPARE(messages.dernier().icone(), int(vbCritical));
            // The wait cursor must be ended on the failing path too.
            QVERIFY(!curseurEnAttente());
            // Printing fails in the same way as the preview and adds one message of its own.
            w->Commande2->click();
            QCOMPARE(messages.nombre(), 2);
            QVERIFY(!curseurEnAttente());
        }
        QVERIFY(!w->edition().dernierApercu());
        QVERIFY(w->Commande1->isEnabled());
        QCOMPARE(elements(w->Texte1), (QStringList{"T1", "T2"}));
        // Written over the same path, the one the state already holds. DBName is left out, yet the
        // next preview still finds its rows, so it does not depend on that line.
        support::ecrireFichier(m_dir.path(), QStringLiteral("KALVERO.INI"),
                               "[DataBase]\r\n[Editions]\r\ntaches=" +
                                   support::dossierSource().toUtf8() + "/templates/taches.rpt\r\n");
        // Activation is what picks up the new template path; the window is not loaded again.
        w->activer();
        QCOMPARE(codesImprimes(apercu(w.get()), kCodes), (QStringList{"T1", "T2"}));
    }

    // The menu sets the open window up again for another table.
    void reprise()
    {
        preparer(false);
        std::unique_ptr<Fedition> w(ouvrir(QStringLiteral("societes")));
        QCOMPARE(codesImprimes(apercu(w.get()), kCodes), (QStringList{"S1", "S2"}));
        // As the main window does it: the window is already active, only set up again.
        etat().NomTable = QStringLiteral("taches");
        curseurAttente(); // the menu's hourglass
        // ChargerTable() reads NomTable again and also ends the wait cursor set by its caller.
        w->ChargerTable();
        QVERIFY(!curseurEnAttente());
        QCOMPARE(w->windowTitle(), QStringLiteral("Edition tâches"));
        QCOMPARE(elements(w->Texte1), (QStringList{"T1", "T2"}));
        QCOMPARE(codesImprimes(apercu(w.get()), kCodes), (QStringList{"T1", "T2"}));
        // A table handed over in NomTable by another window does not change this one.
        etat().NomTable = QStringLiteral("travailler");
        // Activation must not read NomTable again, since other windows share that field; the
        // preview still lists tasks.
        w->activer();
        QCOMPARE(codesImprimes(apercu(w.get()), kCodes), (QStringList{"T1", "T2"}));
        etat().NomTable = QStringLiteral("individus");
        w->ChargerTable();
        QVERIFY(w->Box2->isVisible());
        QVERIFY(!w->Commande1->isEnabled());
        // The task codes of the previous table must not linger: until a company is chosen, there
        // is nothing to offer and the buttons are disabled.
        QCOMPARE(w->Texte1->count(), 0);
    }

    // "Imprimer" where no printer is installed: a PDF file and the user told where.
    void imprimer()
    {
        // With a printer installed, the click would print for real and there would be no PDF to
        // look for.
        if (imprimanteInstallee())
            QSKIP("une imprimante est installée");
        preparer(false);
        std::unique_ptr<Fedition> w(ouvrir(QStringLiteral("societes")));
        // "à" is not set here: the copy from "De" fills it, which gives the range 'S2' to 'S2'
        // checked below.
        w->Texte1->setTexte(QStringLiteral("S2"));
        // The preview's lines are kept to be compared with what the print lays out from the same
        // window.
        const QStringList vus = apercu(w.get());
        // Created after the preview, so the count of 1 belongs to the print alone.
        EnregistreurMessages messages;
        w->Commande2->click();
        QCOMPARE(messages.nombre(), 1);
        // Preview then print: the same formula, destination 1, the place left as it was.
        QCOMPARE(w->edition().destination(), int(DemandeEdition::VersImprimante));
        QCOMPARE(w->edition().formuleSelection(),
                 QStringLiteral("{societes.societe} in 'S2' to 'S2'"));
        QCOMPARE(w->edition().place(), QRect(0, 38, 641, 443));
        QCOMPARE(w->edition().derniereEdition().lignes(), vus);
        const QString pdf = w->edition().fichierProduit();
        QVERIFY(QFileInfo(pdf).size() > 0);
        // The message shows the path with the platform's separators, so the expected text is
        // converted first.
        QVERIFY(messages.dernier().texte.contains(QDir::toNativeSeparators(pdf)));
    }

    // In the main window: placed in its client area, fixed border, no maximise button.
    void fenetreFille()
    {
        preparer(false);
        QMdiArea zone;
        zone.resize(900, 600);
        zone.show();
        // ouvrir() is not used because it would show the window on its own, before it has a place
        // in the area.
        etat().NomTable = QStringLiteral("societes");
        auto *w = new Fedition;
        w->charger();
        // The area takes ownership of the subwindow and its content, so nothing is deleted here.
        QMdiSubWindow *sw = zone.addSubWindow(w);
        // A position set beforehand does not last: showing the subwindow moves it to its own
        // place, checked below.
        sw->move(0, 0);
        sw->show();
        QCOMPARE(sw->pos(), QPoint(116, 75));
        QVERIFY(!(sw->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The size is that of the inner window, without the subwindow's frame.
        QCOMPARE(w->size(), QSize(419, 193));
        QVERIFY(w->isVisible());
    }

    void configurerQuitter()
    {
        preparer(false);
        // A plain pointer: Commande4 makes the window delete itself, so a smart pointer would
        // delete it a second time.
        auto *w = ouvrir(QStringLiteral("societes"));
        // QPointer becomes null when the object is destroyed, which is how the deletion is seen.
        QPointer<Fedition> garde(w);
        {
            // Must be in place before the click, since a modal dialog holds the call until it is
            // closed; the pilot rejects it.
            PiloteModal pilote([](QDialog *d) { d->reject(); });
            w->Commande3->click();
            QCOMPARE(pilote.nombreOuverts(), 1);
        }
        QVERIFY(!w->edition().dernierApercu());
        w->Commande4->click();
        // Deletion may wait for the event loop, so the check is repeated until it holds.
        QTRY_VERIFY(garde.isNull());
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestFedition)
#include "tst_fedition.moc"
