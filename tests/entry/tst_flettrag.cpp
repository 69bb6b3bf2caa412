// The matching window driven as a user drives it: the lines offered, the marks and the
// balance, Equilibrer, and what the save leaves in the three tables.
#include "entry/flettrag.h"
#include "support/fixturefiches.h"
#include "commun/etat.h"
#include "fenetres/aide.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include "support/utilisateur.h"

using lettrage::Sorte;
Q_DECLARE_METATYPE(Sorte)

namespace {

// The user clicks line i (0 = first) of a grid.
void cliquer(plat::Grille *g, int i)
{
    utilisateur::cliquerLigne(g, i + 2);
}

} // namespace

// Qt Test runs init before and cleanup after each test, and again for each data row, so a test can
// rewrite the tables and the shared settings without preparing them for the next. The window is
// not part of the fixture: a test opens its own, after it has put in place the settings and
// triggers it needs.
class tst_flettrag : public QObject
{
    Q_OBJECT
    FixtureFiches m_f;

    plat::Base base() const { return m_f.base(); }
    void executer(const QString &sql) { m_f.executer(sql); }
    QVariant valeur(const QString &sql) const { return m_f.valeur(sql); }
    // Every row of a table, rowid first, to show what changed.
    QStringList table(const QString &t) const
    {
        // Rowids are included so that a row deleted and inserted again shows up as a difference
        // even when its values match. Null is spelled out because the tests must tell a code never
        // written from one written back as an empty string, and both would otherwise read as "".
        QStringList l;
        QSqlQuery q = base().executer("SELECT rowid, * FROM " + t + " ORDER BY rowid");
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.value(i).isNull() ? QStringLiteral("<Null>") : q.value(i).toString());
            l << c.join('|');
        }
        return l;
    }
    static std::unique_ptr<flettrag> ouvrir() { return FixtureFiches::ouvrir<flettrag>(); }
    static void choisir(plat::ComboSaisie *c, const QString &element)
    {
        utilisateur::choisir(c, element);
    }
    // Project, code and filter chosen, then Valider.
    void valider(flettrag &f, const QString &code, QRadioButton *option = nullptr,
                 const QString &projet = "P1")
    {
        choisir(f.Box1, projet);
        // The previous code may still be in the box when a test validates a second time. Selecting
        // it all first makes the typed code replace it instead of being appended to it.
        f.Texte2->selectAll();
        QTest::keyClicks(f.Texte2, code);
        (option ? option : f.Option1)->click();
        // A failed check here returns from this helper alone: Valider is then not clicked, the
        // test is recorded as failed, and the calling test still goes on with its next statement.
        QVERIFY(f.Cde_Val->isEnabled());
        f.Cde_Val->click();
    }
    // Line of a grid whose cell `colonne` holds `texte`.
    static int trouver(const flettrag &f, Sorte s, int colonne, const QString &texte)
    {
        // Columns and lines count from 0, and the first match wins, so the result can be given
        // straight to ligne or cliquer. A result of -1 means no line matches and must be ruled out
        // before it is used as an index.
        for (int i = 0; i < f.nbLignes(s); ++i)
            if (f.ligne(s, i).value(colonne) == texte)
                return i;
        return -1;
    }

private slots:
    void init()
    {
        QVERIFY(m_f.preparer());
        // These settings live in shared state that the tests change: marques leaves the currency
        // on EURO, and equilibrer replaces the generated type. They are set again here so that the
        // order of the tests does not matter.
        etat().AutEuros = QStringLiteral("OUI");
        etat().Monnaie = QStringLiteral("FRANC");
        // The setting is held padded to four characters, while the types in typop and in the grid
        // are unpadded. Tests that change it keep the same width.
        etat().TypeGenere = QStringLiteral("REP ");
        // The day is pinned because Equilibrer puts it both in the date and in the text of the
        // lines it generates, which equilibrer compares literally as 26/12/2026.
        plat::fixerAujourdhui(QDate(2026, 12, 26));
        executer("INSERT INTO societes (societe, raison_soc) VALUES ('ALPHA', 'Alpha SA')");
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES ('CLI', 'ALPHA', "
                 "'Client un')");
        // One project per case of the project list: P1 has a null status, P2 is closed and must
        // not be offered, and P3 is open but has no lines at all, which makes the "nothing found"
        // messages reachable.
        executer("INSERT INTO projets (projet, donneur, intitule, statut) VALUES "
                 "('P1', 'CLI', 'Projet un', NULL), ('P2', 'CLI', 'Projet clos', 'Clos'), "
                 "('P3', 'CLI', 'Projet vide', 'En cours')");
        // The flag ajoute, stored as -1 or 0, decides the sign an operation has in the balance.
        // PROV and REP add their amount; FAC and REPN count against it, so a 100 F invoice takes
        // 100 F off.
        executer(
            "INSERT INTO typop (type_operation, libelle_typop, \"code_pièce\", ajoute) VALUES "
            "('FAC', 'Facture', -1, 0), ('PROV', 'Provision', 0, -1), ('REP', 'Report', 0, -1), "
            "('REPN', 'Report contre', 0, 0)");
        executer("INSERT INTO typfrais (type_de_frais, libelle_frais) VALUES ('KM', 'Kilomètres')");
        executer("INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
                 "temps_travail, "
                 "tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage) VALUES "
                 "('DUP', '2026-12-01', 'P1', 'CLI', 'DIVERS', 1, 100, 15.24, 100, 15.24, NULL), "
                 "('DUP', '2026-12-02', 'P1', 'CLI', 'DIVERS', 2.5, 100, 15.24, 250, 38.11, ' '), "
                 "('MAR', '2026-12-03', 'P1', 'CLI', 'DIVERS', 1, 80, 12.2, 80, 12.2, 'B'), "
                 "('DUP', '2026-12-04', 'P9', 'CLI', 'DIVERS', 1, 100, 15.24, 100, 15.24, NULL)");
        // No test marks this line. It is there so that a save can be shown to leave debourser
        // alone.
        executer("INSERT INTO debourser (individu, date_debours, projet, type_de_frais, "
                 "montant_debours, "
                 "debours_euro, no_document, sous_traitant, lettrage) VALUES "
                 "('DUP', '2026-12-05', 'P1', 'KM', 12.5, 1.91, 'N12', 0, NULL)");
        // F001 cancels the first time line exactly, 100 F and 15.24 euros on both sides. The
        // second row is worth 0.01 F but 0 euro, so marking it alone unbalances the francs and not
        // the euros, which equilibreAuCentime uses.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, temps_operation, "
                 "tarif_operation, tarif_euro, mnt_operation, Mnt_Euro, texte_operation, lettrage) "
                 "VALUES "
                 "('F001', 'ALPHA', 'P1', 'FAC', '2026-12-10', NULL, NULL, NULL, 100, 15.24, "
                 "'Honoraires', NULL), "
                 "(NULL, 'ALPHA', 'P1', 'PROV', '2026-12-11', 0, 0, 0, 0.01, 0, 'Arrondi', NULL)");
    }
    void cleanup()
    {
        // Qt Test calls cleanup even when a check has failed and returned early from the test, so
        // the pinned date does not carry over.
        m_f.finir();
        plat::horlogeReelle();
    }

    // The lines of the project that the filter offers, each in its grid; the others wait.
    void chargement()
    {
        auto f = ouvrir();
        // P2 is left out because it is closed. P1 must stay although its status is null: in SQL a
        // bare statut <> 'Clos' is not true for null and would drop it.
        QCOMPARE(f->Box1->elements(), (QStringList{"P1", "P3"}));
        QVERIFY(pageAide("kalvero", topicAide(f->Grid1)).endsWith("/61.html"));
        QCOMPARE(FixtureFiches::sansNom(f.get()), QStringList());
        QVERIFY(!f->Cde_Maj->isEnabled());
        QVERIFY(!f->Cde_Equi->isEnabled());
        QVERIFY(f->Cadre2->isEnabled());
        // Typed in lower case on purpose: the box turns the code into a capital, as the next check
        // shows.
        valider(*f, "a");
        QCOMPARE(f->Texte2->text(), QStringLiteral("A"));
        QVERIFY(m_f.messages().vide());
        QCOMPARE(f->etatLettrage(), flettrag::EtatLettrage::Lettrage);
        QCOMPARE(f->Intitule->text(), QStringLiteral("Projet un"));
        QCOMPARE(f->nbLignes(Sorte::Temps), 2); // Null and blank codes; not 'B', not P9
        QCOMPARE(f->ligne(Sorte::Temps, 0),
                 (QStringList{"DUP", "01/12/2026", "1", "100,00", "15,24", "100,00", "15,24", "",
                              "DIVERS", "CLI"}));
        // Kilomètres comes from typfrais, not from the expense row, and the 0 in sous_traitant is
        // shown as the word "Faux".
        QCOMPARE(f->ligne(Sorte::Debours, 0), (QStringList{"DUP", "05/12/2026", "KM", "Kilomètres",
                                                           "12,50", "1,91", "N12", "Faux", ""}));
        QCOMPARE(f->nbLignes(Sorte::Operations), 2);
        QCOMPARE(f->ligne(Sorte::Operations, 0).mid(0, 5),
                 (QStringList{"F001", "ALPHA", "10/12/2026", "FAC", "Facture"}));
        // While a matching is open the choice is locked: its frame, Valider and Quitter are off,
        // and the only ways on are the save and Abandon. Equilibrer stays off as well, because the
        // balance is still zero.
        QVERIFY(!f->Cadre1->isEnabled());
        QVERIFY(!f->Cde_Val->isEnabled());
        QVERIFY(!f->Cde_Quit->isEnabled());
        QVERIFY(f->Cde_Maj->isEnabled());
        QVERIFY(f->Cde_Aband->isEnabled());
        QVERIFY(!f->Cde_Equi->isEnabled());
        QCOMPARE(f->sld->text(), QStringLiteral("0,00"));
        // The francs columns shown, the euros ones hidden.
        QCOMPARE(f->Grid1->largeurColonne(5), 1500);
        // A hidden column is narrowed to a width of 1, not 0. Columns 5 and 6 hold the same amount
        // in francs and in euros, and exactly one of them is wide at a time.
        QCOMPARE(f->Grid1->largeurColonne(6), 1);
        QVERIFY(f->sld->isVisible());
        QVERIFY(!f->SldEur->isVisible());
    }

    void validerRefuse_data()
    {
        // The option column holds 1, 2 or 3 for Option1, Option2 or Option3, and an empty project
        // means that none is chosen from the list. An icon of 0 is a message box without an icon.
        QTest::addColumn<QString>("projet");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icone");
        QTest::newRow("no project") << ""
                                    << "A" << 1 << "Vous devez choisir un projet" << 0;
        // The code is a single space, which must be refused just like an empty box: a blank code
        // in the tables means unmatched.
        QTest::newRow("no code") << "P1"
                                 << " " << 1 << "Vous devez indiquer un lettrage"
                                 << int(plat::vbExclamation);
        // P3 has no rows, so the filter alone decides the wording: "Toutes" gives the general
        // message, while "Non lettrées" in the next row gives the one about unmatched lines.
        QTest::newRow("nothing at all")
            << "P3"
            << "A" << 3 << "Aucunes opérations pour ce projet" << int(plat::vbExclamation);
        QTest::newRow("nothing unmatched")
            << "P3"
            << "A" << 1 << "Aucunes opérations non lettrées pour ce projet"
            << int(plat::vbExclamation);
        // P1 does have rows, but none under Z, so the refusal depends on the code and not on an
        // empty project. The message quotes the code that was searched.
        QTest::newRow("nothing under the code")
            << "P1"
            << "Z" << 2 << "Aucunes opérations lettrées 'Z' pour ce projet"
            << int(plat::vbExclamation);
    }
    void validerRefuse()
    {
        QFETCH(QString, projet);
        QFETCH(QString, code);
        QFETCH(int, option);
        QFETCH(QString, message);
        QFETCH(int, icone);
        auto f = ouvrir();
        if (!projet.isEmpty())
            choisir(f->Box1, projet);
        else
            QTest::keyClicks(f->Box1->lineEdit(), "P1"); // typed, not chosen: not taken
        QTest::keyClicks(f->Texte2, code);
        (option == 1 ? f->Option1 : option == 2 ? f->Option2 : f->Option3)->click();
        f->Cde_Val->click();
        QCOMPARE(m_f.messages().textes(), QStringList{message});
        QCOMPARE(m_f.messages().dernier().icone(), icone);
        // A refusal leaves the window at the choice, with the frame and Valider still usable, so
        // the user can correct the entry and try again.
        QCOMPARE(f->etatLettrage(), flettrag::EtatLettrage::Choix);
        QVERIFY(f->Cde_Val->isEnabled());
        QVERIFY(f->Cadre1->isEnabled());
    }

    // A 100 F time line against a 100 F invoice line that does not add: balanced; the save
    // marks both, "Non lettrées" no longer offers them, "Lettrées" does, marked; unmarked and
    // saved again they are written back blank.
    void lettrageEtDelettrage()
    {
        auto f = ouvrir();
        valider(*f, "A");
        // Taken before any mark, to be compared after the save: the expense grid is not touched,
        // so its table must come out identical, rowids included.
        const QStringList autres = table("debourser");
        cliquer(f->Grid1, 0);
        QCOMPARE(f->sld->text(), QStringLiteral("100,00"));
        QVERIFY(f->Cde_Equi->isEnabled());
        QCOMPARE(f->ligne(Sorte::Temps, 0).at(7), QStringLiteral("A"));
        cliquer(f->Grid3, 0);
        // The invoice type does not add, so its 100 F is subtracted: 100 - 100 = 0. At zero there
        // is nothing left to carry forward and Equilibrer goes off again.
        QCOMPARE(f->sld->text(), QStringLiteral("0,00"));
        QVERIFY(!f->Cde_Equi->isEnabled());
        f->Cde_Maj->click();
        QVERIFY2(m_f.messages().vide(), qPrintable(m_f.messages().textes().join(" / ")));
        QCOMPARE(f->etatLettrage(), flettrag::EtatLettrage::Choix);
        QCOMPARE(f->nbLignes(Sorte::Temps), 0);
        QVERIFY(!f->Cadre2->isEnabled());
        // After the save the balance is blank, not "0,00": zero is shown only while a matching is
        // open.
        QCOMPARE(f->sld->text(), QString());
        QCOMPARE(valeur("SELECT lettrage FROM travailler WHERE date_travail = '2026-12-01' AND "
                        "projet = 'P1'")
                     .toString(),
                 QStringLiteral("A"));
        QCOMPARE(valeur("SELECT lettrage FROM operations WHERE no_piece = 'F001'").toString(),
                 QStringLiteral("A"));
        // The row counts are the same as in init, so marking neither adds nor drops rows.
        QCOMPARE(valeur("SELECT COUNT(*) FROM travailler").toInt(), 4);
        QCOMPARE(valeur("SELECT COUNT(*) FROM operations").toInt(), 2);
        QCOMPARE(table("debourser"), autres);

        valider(*f, "A");
        // Only the 250 F line of 2 December is left: the 'B' line is matched already and the 100 F
        // line has just been marked.
        QCOMPARE(f->nbLignes(Sorte::Temps), 1);
        QCOMPARE(trouver(*f, Sorte::Temps, 1, "01/12/2026"), -1);
        QCOMPARE(trouver(*f, Sorte::Operations, 0, "F001"), -1);
        // Valider is disabled while a matching is open, so this one has to be abandoned before the
        // next call of valider.
        f->Cde_Aband->click();

        valider(*f, "A", f->Option2);
        QCOMPARE(f->nbLignes(Sorte::Temps), 1);
        QCOMPARE(f->nbLignes(Sorte::Debours), 0);
        QCOMPARE(f->nbLignes(Sorte::Operations), 1);
        QCOMPARE(f->ligne(Sorte::Temps, 0).at(7), QStringLiteral("A"));
        QCOMPARE(f->sld->text(), QStringLiteral("0,00"));
        cliquer(f->Grid1, 0);
        // Unmarking the time line takes its 100 F out and leaves the invoice alone, hence a
        // negative balance. Negative amounts are shown with a space after the sign.
        QCOMPARE(f->sld->text(), QStringLiteral("- 100,00"));
        cliquer(f->Grid3, 0);
        QCOMPARE(f->sld->text(), QStringLiteral("0,00"));
        f->Cde_Maj->click();
        QVERIFY(m_f.messages().vide());
        const QVariant t = valeur(
            "SELECT lettrage FROM travailler WHERE date_travail = '2026-12-01' AND projet = 'P1'");
        // A line that is unmarked and saved gets an empty string, not the null it had at the
        // start. The null test is needed because toString gives "" for both.
        QVERIFY(!t.isNull());
        QCOMPARE(t.toString(), QString());
        QCOMPARE(valeur("SELECT lettrage FROM operations WHERE no_piece = 'F001'").toString(),
                 QString());
    }

    // Marking by mouse and keyboard: a second choice of the same line takes it back; a block
    // chosen with Shift and the space bar marks each of its lines once; under "Toutes" a line
    // of another code is unmarked.
    void marques()
    {
        auto f = ouvrir();
        valider(*f, "A", f->Option3);
        QCOMPARE(f->nbLignes(Sorte::Temps), 3);
        cliquer(f->Grid1, 0);
        cliquer(f->Grid1, 0);
        // The 'B' line is loaded with its mark, yet its 80 F is not in the balance. The balance
        // starts at zero and moves only with the marks set or removed since Valider.
        QCOMPARE(f->sld->text(), QStringLiteral("0,00"));
        QCOMPARE(f->ligne(Sorte::Temps, 0).at(7), QString());
        // The flag says that a grid has been touched, not that it differs from what was loaded:
        // two clicks bring the line back to its first state and it still counts as changed.
        QVERIFY(f->modifiee(Sorte::Temps));
        QVERIFY(!f->modifiee(Sorte::Debours));

        // Key events and the highlight depend on the keyboard focus, which a window has only while
        // it is active, so the test waits for activation before it gives the grid the focus.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->Grid1->setFocus();
        QVERIFY(f->Grid1->surbrillance());
        f->Grid1->selectionner(2, 0, 2, 9);
        QTest::keyClick(f->Grid1, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(f->sld->text(), QStringLiteral("0,00")); // moving marks nothing
        QTest::keyClick(f->Grid1, Qt::Key_Space);
        QCOMPARE(f->ligne(Sorte::Temps, 0).at(7), QStringLiteral("A"));
        QCOMPARE(f->ligne(Sorte::Temps, 1).at(7), QStringLiteral("A"));
        // Both lines of the block are counted once: 100 + 250 = 350.
        QCOMPARE(f->sld->text(), QStringLiteral("350,00"));

        const int b = trouver(*f, Sorte::Temps, 7, "B");
        QVERIFY(b >= 0);
        cliquer(f->Grid1, b);
        QCOMPARE(f->ligne(Sorte::Temps, b).at(7), QString());
        // Removing the mark 'B' takes its 80 F off: 350 - 80 = 270.
        QCOMPARE(f->sld->text(), QStringLiteral("270,00"));
        // The button switches the shared currency setting itself, and the balance and column
        // widths follow. The euro balance has moved with the same marks: 15.24 + 38.11 - 12.20 =
        // 41.15.
        f->Voir->click();
        QCOMPARE(etat().Monnaie, QStringLiteral("EURO"));
        QVERIFY(f->SldEur->isVisible());
        QCOMPARE(f->SldEur->text(), QStringLiteral("41,15"));
        QCOMPARE(f->Grid1->largeurColonne(6), 1500);
        QCOMPARE(f->Grid1->largeurColonne(5), 1);
        f->Grid2->setFocus();
        QVERIFY(!f->Grid1->surbrillance());
    }

    // Equilibrer on a balance of 250 F: a marked line that brings the marked set to zero and
    // an unmarked one that carries 250 F forward, signed by the type of the generated lines.
    void equilibrer_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("lettree");
        QTest::addColumn<QString>("reportee");
        // The marked time line leaves +250 F. A type that adds needs a marked line of -250 to
        // reach zero; a type that counts against needs +250. The carried line has the opposite
        // sign in both cases, so the two together change nothing in the project's total.
        QTest::newRow("type that adds") << "REP"
                                        << "- 250,00"
                                        << "250,00";
        QTest::newRow("type that counts against") << "REPN"
                                                  << "250,00"
                                                  << "- 250,00";
    }
    void equilibrer()
    {
        QFETCH(QString, type);
        QFETCH(QString, lettree);
        QFETCH(QString, reportee);
        etat().TypeGenere = type.leftJustified(4);
        auto f = ouvrir();
        valider(*f, "A");
        cliquer(f->Grid1, 1);
        QCOMPARE(f->sld->text(), QStringLiteral("250,00"));
        f->Cde_Equi->click();
        QVERIFY(m_f.messages().vide());
        // The two generated lines are appended after the two loaded ones, the marked one at index
        // 2 and the carried one at index 3. They exist only in the grid until the save.
        QCOMPARE(f->nbLignes(Sorte::Operations), 4);
        const QStringList l = f->ligne(Sorte::Operations, 2);
        const QStringList r = f->ligne(Sorte::Operations, 3);
        QCOMPARE(
            l, (QStringList{"", "ALPHA", "26/12/2026", type,
                            type == "REP" ? "Report" : "Report contre", "", "Report au 26/12/2026",
                            lettree, lettree.startsWith('-') ? "- 38,11" : "38,11", "", "", "A"}));
        QCOMPARE(r.at(7), reportee);
        // The carried line has no code, so it stays out of the balance and can be matched later.
        QCOMPARE(r.at(11), QString());
        QCOMPARE(f->sld->text(), QStringLiteral("0,00"));
        QVERIFY(!f->Cde_Equi->isEnabled());
        f->Cde_Maj->click();
        QVERIFY2(m_f.messages().vide(), qPrintable(m_f.messages().textes().join(" / ")));
        // Sorting by rowid relies on the save inserting the generated lines in grid order, marked
        // first and carried second. The final check, that there is no further row, rules out a
        // double insertion.
        QSqlQuery q = base().executer("SELECT * FROM operations WHERE type_operation = '" + type +
                                      "' ORDER BY rowid");
        QVERIFY(q.next());
        QCOMPARE(q.value("lettrage").toString(), QStringLiteral("A"));
        QCOMPARE(q.value("societe").toString(), QStringLiteral("ALPHA"));
        QCOMPARE(q.value("projet").toString(), QStringLiteral("P1"));
        QCOMPARE(q.value("date_operation").toString(), QStringLiteral("2026-12-26"));
        QCOMPARE(q.value("texte_operation").toString(), QStringLiteral("Report au 26/12/2026"));
        QCOMPARE(q.value("temps_operation").toDouble(), 0.0);
        QCOMPARE(q.value("mnt_operation").toDouble(), type == "REP" ? -250.0 : 250.0);
        QCOMPARE(q.value("Mnt_Euro").toDouble(), type == "REP" ? -38.11 : 38.11);
        QVERIFY(q.next());
        QCOMPARE(q.value("lettrage").toString(), QString());
        QCOMPARE(q.value("mnt_operation").toDouble(), type == "REP" ? 250.0 : -250.0);
        QVERIFY(!q.next());
        QCOMPARE(
            valeur("SELECT lettrage FROM travailler WHERE date_travail = '2026-12-02'").toString(),
            QStringLiteral("A"));

        // Another code is used to show that the carried line is offered again as unmatched. Three
        // operations are expected, the two from init and the carried one; the marked generated
        // line is gone, as is the 250 F time line.
        valider(*f, "B");
        const int i = trouver(*f, Sorte::Operations, 3, type);
        QVERIFY(i >= 0);
        QCOMPARE(f->ligne(Sorte::Operations, i).at(7), reportee);
        QCOMPARE(f->nbLignes(Sorte::Operations), 3);
        QCOMPARE(f->nbLignes(Sorte::Temps), 1);
    }

    // Abandon after Equilibrer writes nothing and leaves no generated line.
    void abandonApresEquilibrer()
    {
        auto f = ouvrir();
        // The snapshot precedes Equilibrer, so an equal table after Abandon proves that the
        // generated lines never reached the database.
        const QStringList avant = table("operations");
        valider(*f, "A");
        cliquer(f->Grid1, 1);
        f->Cde_Equi->click();
        QCOMPARE(f->nbLignes(Sorte::Operations), 4);
        f->Cde_Aband->click();
        QCOMPARE(f->nbLignes(Sorte::Operations), 0);
        QCOMPARE(table("operations"), avant);
        QVERIFY(!f->Cde_Equi->isEnabled());
        QVERIFY(f->Cde_Val->isEnabled());
        valider(*f, "A");
        QCOMPARE(f->nbLignes(Sorte::Operations), 2);
    }

    // Without a known generated type nothing is added.
    void equilibrerSansType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        // An empty setting gives the message without a type, while an unknown one is quoted in it
        // without its padding spaces.
        QTest::newRow("setting missing")
            << "    "
            << "Type d'opération de report inconnu\n"
               "Vérifiez Généré dans la section [Opérations] des paramètres";
        QTest::newRow("type unknown")
            << "XX  "
            << "Type d'opération de report inconnu : XX\n"
               "Vérifiez Généré dans la section [Opérations] des paramètres";
    }
    void equilibrerSansType()
    {
        QFETCH(QString, type);
        QFETCH(QString, message);
        etat().TypeGenere = type;
        auto f = ouvrir();
        valider(*f, "A");
        cliquer(f->Grid1, 1);
        f->Cde_Equi->click();
        QCOMPARE(m_f.messages().textes(), QStringList{message});
        // The refusal leaves the matching as it was: two operations and a balance of 250 F that
        // still has to be settled.
        QCOMPARE(f->nbLignes(Sorte::Operations), 2);
        QCOMPARE(f->sld->text(), QStringLiteral("250,00"));
    }

    // The balance of the currency shown must be zero: a cent refuses the save, nothing is
    // written and the matching stays open; the other currency is not looked at.
    void equilibreAuCentime_data()
    {
        QTest::addColumn<bool>("francs");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("francs shown, a cent left") << true << false;
        QTest::newRow("euros shown, euros balanced") << false << true;
    }
    void equilibreAuCentime()
    {
        QFETCH(bool, francs);
        QFETCH(bool, accepte);
        etat().Monnaie = francs ? QStringLiteral("FRANC") : QStringLiteral("EURO");
        auto f = ouvrir();
        const QStringList avant = table("operations");
        valider(*f, "A");
        // PROV adds, so this single mark leaves 0.01 F and exactly 0 euro. The same data must then
        // be refused with francs shown and accepted with euros shown.
        cliquer(f->Grid3, 1); // 0,01 F, 0 euro
        QCOMPARE(f->solde().francs.toString(), QStringLiteral("0,01"));
        QVERIFY(f->solde().euros.isZero());
        f->Cde_Maj->click();
        if (accepte) {
            QVERIFY(m_f.messages().vide());
            QCOMPARE(valeur("SELECT lettrage FROM operations WHERE texte_operation = 'Arrondi'")
                         .toString(),
                     QStringLiteral("A"));
            return;
        }
        QCOMPARE(m_f.messages().textes(),
                 QStringList{"Lettrage non équilibré !\nCorrigez ou Abandonnez"});
        QCOMPARE(m_f.messages().dernier().icone(), int(plat::vbExclamation));
        QCOMPARE(table("operations"), avant);
        QCOMPARE(f->etatLettrage(), flettrag::EtatLettrage::Lettrage);
        // The mark survives the refusal, so the user goes on from where the matching stood.
        QCOMPARE(f->ligne(Sorte::Operations, 1).at(11), QStringLiteral("A"));
    }

    // Only the tables whose grid changed are written; the others keep their rows, rowids
    // and values. A line added by another window after Valider survives the save.
    void seulesLesLignesMontrees()
    {
        auto f = ouvrir();
        const QStringList debours = table("debourser");
        const QStringList operations = table("operations");
        valider(*f, "A");
        // These two rows are inserted after Valider, so the open window has not loaded them. The
        // save must neither remove them nor give them a code.
        executer("INSERT INTO travailler (individu, date_travail, projet, temps_travail, "
                 "montant_travail, lettrage) "
                 "VALUES ('NEW', '2026-12-20', 'P1', 1, 40, NULL)");
        executer("INSERT INTO operations (projet, type_operation, mnt_operation, texte_operation) "
                 "VALUES ('P1', 'PROV', 5, 'Ajoutee')");
        // Each line is marked and then unmarked. The balance ends at zero, which the save
        // requires, yet the time grid counts as changed and its table is written, while the other
        // two grids stay untouched.
        cliquer(f->Grid1, 0);
        cliquer(f->Grid1, 1);
        cliquer(f->Grid1, 0);
        cliquer(f->Grid1, 1);
        QCOMPARE(f->sld->text(), QStringLiteral("0,00"));
        f->Cde_Maj->click();
        QVERIFY(m_f.messages().vide());
        QCOMPARE(table("debourser"), debours);
        QStringList ops = table("operations");
        // The new operation gets the highest rowid and so comes last; comparing only the first
        // rows leaves it out and checks the ones that were there before.
        QCOMPARE(ops.mid(0, operations.size()), operations);
        QCOMPARE(valeur("SELECT COUNT(*) FROM travailler").toInt(), 5);
        QCOMPARE(
            valeur("SELECT COUNT(*) FROM travailler WHERE individu = 'NEW' AND lettrage IS NULL")
                .toInt(),
            1);
        // The loaded lines keep their rowids; the time line keeps its values.
        QCOMPARE(valeur("SELECT rowid FROM travailler WHERE date_travail = '2026-12-01'").toInt(),
                 1);
        QCOMPARE(valeur("SELECT montant_travail FROM travailler WHERE date_travail = '2026-12-02'")
                     .toDouble(),
                 250.0);
        QCOMPARE(valeur("SELECT temps_travail FROM travailler WHERE date_travail = '2026-12-02'")
                     .toDouble(),
                 2.5);
    }

    // A row changed or removed by another window since Valider stops the save: nothing is
    // written and the matching stays open.
    void ligneChangeeAilleurs_data()
    {
        QTest::addColumn<QString>("ailleurs");
        QTest::newRow("amount changed")
            << "UPDATE travailler SET montant_travail = 110 WHERE date_travail = '2026-12-01'";
        QTest::newRow("row removed") << "DELETE FROM operations WHERE no_piece = 'F001'";
    }
    void ligneChangeeAilleurs()
    {
        QFETCH(QString, ailleurs);
        auto f = ouvrir();
        valider(*f, "A");
        executer(ailleurs);
        // Taken after the change made elsewhere, so the later comparison shows only what the save
        // itself did.
        const QStringList temps = table("travailler"), operations = table("operations");
        cliquer(f->Grid1, 0);
        cliquer(f->Grid3, 0);
        // The grids still hold the amounts read by Valider, so the marks balance at 100 - 100 = 0.
        // The refusal therefore comes from the comparison with the database and not from the
        // balance.
        f->Cde_Maj->click();
        QCOMPARE(
            m_f.messages().textes(),
            QStringList{
                "Des opérations du projet ont été modifiées ou supprimées depuis leur chargement\n"
                "Abandonnez puis validez à nouveau"});
        QCOMPARE(table("travailler"), temps);
        QCOMPARE(table("operations"), operations);
        QCOMPARE(f->etatLettrage(), flettrag::EtatLettrage::Lettrage);
    }

    // The database refusing a row midway: the standard error box, every table as it was, the
    // matching still open.
    void echecEnCours()
    {
        // In SQLite, RAISE(ABORT) undoes only the statement that fails and leaves the transaction
        // open. Any time line already written stays until the save rolls back, which is why
        // travailler is compared as well as operations.
        executer("CREATE TRIGGER refus BEFORE UPDATE ON operations WHEN NEW.lettrage = 'A' "
                 "BEGIN SELECT RAISE(ABORT, 'refus'); END");
        auto f = ouvrir();
        const QStringList temps = table("travailler"), operations = table("operations");
        valider(*f, "A");
        cliquer(f->Grid1, 0);
        cliquer(f->Grid3, 0);
        f->Cde_Maj->click();
        QCOMPARE(m_f.messages().nombre(), 1);
        QVERIFY(m_f.messages().dernier().texte.startsWith(QStringLiteral("Erreur N°")));
        QCOMPARE(m_f.messages().dernier().icone(), int(plat::vbCritical));
        QCOMPARE(table("travailler"), temps);
        QCOMPARE(table("operations"), operations);
        QCOMPARE(f->etatLettrage(), flettrag::EtatLettrage::Lettrage);
        QVERIFY(f->Cde_Maj->isEnabled());
        // The window must accept input again after the error box, so that the user can retry or
        // abandon.
        QVERIFY(f->isEnabled());
    }

    void termesPersonnalises()
    {
        // Personal terms replace the standard words in labels and titles: entry 2 for the project,
        // 6 for the expenses and 8 for the operations. They are set before the window opens, and
        // the captions are checked right after.
        etat().TermesPerso = true;
        etat().Termes[2] = QStringLiteral("Dossier");
        etat().Termes[6] = QStringLiteral("Frais");
        etat().Termes[8] = QStringLiteral("Mouvements");
        auto f = ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Lettrage"));
        QCOMPARE(f->Etiquette_projet->text(), QStringLiteral("Dossier :"));
        QCOMPARE(f->Titre_debours->text(), QStringLiteral("Frais"));
        QCOMPARE(f->Titre_operations->text(), QStringLiteral("Mouvements"));
        QCOMPARE(f->Panneau_operations->title(), QStringLiteral("Mouvements :"));
        // The filter captions become masculine and general, since the gender of a personal term is
        // not known.
        QCOMPARE(f->Option1->text(), QStringLiteral("Non lettré"));
        QCOMPARE(f->Option3->text(), QStringLiteral("Tout"));
        f->Cde_Val->click();
        // With personal terms the refusal has another wording, which includes the term, and an
        // exclamation icon; the standard message in validerRefuse has no icon.
        QCOMPARE(m_f.messages().textes(), QStringList{"Vous devez choisir un code Dossier"});
        QCOMPARE(m_f.messages().dernier().icone(), int(plat::vbExclamation));
    }

    // Quitter only from the choice; the default button goes back to Valider after Abandon
    // when the settings ask for it.
    void quitterEtAbandon()
    {
        etat().ToucheRetour = QStringLiteral("OUI");
        auto f = ouvrir();
        valider(*f, "A");
        // The handler is called directly because Quitter is disabled during a matching and a click
        // on it would do nothing. The window must stay open even so.
        f->Cde_Quit_Click();
        QVERIFY(f->isVisible());
        f->Cde_Aband->click();
        // With ToucheRetour at OUI, Abandon makes Valider the default button again and puts the
        // focus on the project box, ready for another choice. Quitter works from here.
        QCOMPARE(f->boutonDefaut(), f->Cde_Val);
        QCOMPARE(f->focusWidget(), f->Box1);
        f->Cde_Quit->click();
        QVERIFY(!f->isVisible());
    }
};

// The macro supplies main with an application object, which the widgets need. The class is
// declared in a source file, so its generated meta-object code has to be included below it.
QTEST_MAIN(tst_flettrag)
#include "tst_flettrag.moc"
