// The other operations window driven as a user drives it, checked on the rows it leaves.
#include "entry/foperati.h"
#include "support/fixturefiches.h"
#include "commun/etat.h"
#include "fenetres/aide.h"
#include "fenetres/fexpr.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include "support/utilisateur.h"

namespace {

using utilisateur::taper;

using utilisateur::choisir;

} // namespace

// Drives the window through its real buttons, lists and text boxes, then compares what it shows
// and what the operations table holds with fixed expectations. Each test starts from the three
// operations that init inserts, opens its own window, goes to a line or starts a new one, acts,
// and reads back the widgets, the recorded messages or the rows. The fixture, the settings in
// etat() and the clock are shared by the tests, so init sets them up and cleanup closes the
// fixture and restores the clock. Settings that differ for one test are changed before its window
// is opened.
class tst_foperati : public QObject
{
    Q_OBJECT
    FixtureFiches m_f;

    plat::Base base() const { return m_f.base(); }
    void executer(const QString &sql) { m_f.executer(sql); }
    QVariant valeur(const QString &sql) const { return m_f.valeur(sql); }
    // Every row of operations as one text, to show that nothing changed.
    QString table() const
    {
        // The rowid and the explicit order make two snapshots comparable as plain text: a row
        // added, removed or altered changes the string. NULL and an empty text both come out as an
        // empty field, so a test that must tell them apart reads the column itself.
        QStringList l;
        QSqlQuery q = base().executer("SELECT rowid, * FROM operations ORDER BY rowid");
        while (q.next()) {
            QStringList c;
            // The column count comes from the record, so a column added to the table is covered
            // without a change here.
            for (int i = 0; i < q.record().count(); ++i)
                c << q.value(i).toString();
            l << c.join('|');
        }
        return l.join('\n');
    }
    // The caller owns the window. Being a local of the test, it is destroyed when the test
    // function returns, before cleanup closes the fixture.
    static std::unique_ptr<foperati> ouvrir() { return FixtureFiches::ouvrir<foperati>(); }
    // Goes to the row whose label is texte.
    void allerA(foperati &f, const QString &texte)
    {
        // Starts from the first row so that the result does not depend on the current one, then
        // steps forward until the label matches. Ten steps are ample for the three rows of init
        // and stop the loop when the label does not exist.
        f.Data1->boutonPremier()->click();
        for (int i = 0; i < 10 && f.texte7->text() != texte; ++i)
            f.Data1->boutonSuivant()->click();
        // A mismatch marks the test as failed but returns only from this helper, so the caller
        // carries on with its next statement.
        QCOMPARE(f.texte7->text(), texte);
    }
    // Fills in a new line but leaves it unsaved. The amount is deliberately not typed: it has to
    // come from time and rate, 2 x 150 = 300.
    void saisirNouvelle(foperati &f)
    {
        f.Cde_Nouv->click();
        choisir(f.Box1, "P1");
        choisir(f.Box3, "HON");
        taper(f.texte5, "2");
        taper(f.Texte9, "150");
        taper(f.texte7, "Conseil");
    }

private slots:
    void init()
    {
        // When this fails, Qt skips the test function, so no test runs on a half-prepared base.
        QVERIFY(m_f.preparer());
        // Francs are the starting currency of each test; eurosAffiches overrides this before it
        // opens its window.
        etat().AutEuros = QStringLiteral("OUI");
        etat().Monnaie = QStringLiteral("FRANC");
        // A fixed day makes the default date of a new line predictable: nouvelleOperation expects
        // 26/12/2026 on screen and 2026-12-26 in the table.
        plat::fixerAujourdhui(QDate(2026, 12, 26));
        executer("INSERT INTO societes (societe, raison_soc) VALUES ('ALPHA', 'Alpha SA'), "
                 "('BETA', 'Beta SARL')");
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES ('CLI', 'ALPHA', "
                 "'Client un'), "
                 "('CLB', 'BETA', 'Client deux')");
        // P2 and P3 differ only in the case of their status, P2 being the closed one, and P4
        // points to a client that has no row in donneurs. The lists and the company lookup are
        // tested on these differences.
        executer("INSERT INTO projets (projet, donneur, intitule, statut) VALUES "
                 "('P1', 'CLI', 'Projet un', NULL), ('P2', 'CLI', 'Projet clos', 'Clos'), "
                 "('P3', 'CLB', 'Projet trois', 'clos'), ('P4', 'ZZZ', 'Sans client', '')");
        // FAC is the piece type and stays out of the list. PROV has NULL instead of 0 in the piece
        // column and must still be offered.
        executer("INSERT INTO typop (type_operation, libelle_typop, \"code_pièce\", ajoute) VALUES "
                 "('HON', 'Honoraires', 0, -1), ('FAC', 'Facture', -1, 0), ('PROV', 'Provision', "
                 "NULL, 0)");
        // One row per situation: Facture carries a piece number, Lettree has a matching code, and
        // Libre has a single space as its code, which must count as unmatched, since suppression
        // deletes that row. Tests find the rows by these labels, so the labels must stay distinct.
        executer(
            "INSERT INTO operations (no_piece, societe, projet, type_operation, date_operation, "
            "temps_operation, "
            "tarif_operation, tarif_euro, mnt_operation, Mnt_Euro, texte_operation, lettrage) "
            "VALUES "
            "('F001', 'ALPHA', 'P1', 'FAC', '2026-11-30', 0, 0, 0, 500, 76.22, 'Facture', NULL), "
            "(NULL, 'ALPHA', 'P1', 'HON', '2026-11-02', 0, 0, 0, 120, 18.29, 'Lettree', 'A'), "
            "(NULL, 'BETA', 'P3', 'PROV', '2026-11-03', 0, 0, 0, 80, 12.2, 'Libre', ' ')");
    }
    void cleanup()
    {
        // Qt calls this after a failed test too, so a failure does not leave the clock fixed for
        // the next one.
        m_f.finir();
        plat::horlogeReelle();
    }

    // The lists, and the client and company of the project shown beside it.
    void ouverture()
    {
        auto f = ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Saisie autres opérations"));
        QCOMPARE(f->Data1->caption(), QStringLiteral("Saisie autres opérations"));
        QVERIFY(pageAide("kalvero", topicAide(f->Box1)).endsWith("/60.html"));
        QCOMPARE(FixtureFiches::sansNom(f.get()), QStringList());
        // Open projects (a status in another case counts as open), types that are no piece types.
        QCOMPARE(f->Box1->elements(), (QStringList{"P1", "P3", "P4"}));
        QCOMPARE(f->Box3->elements(), (QStringList{"HON", "PROV"}));
        // Libre belongs to P3, whose client is CLB of company BETA, so the checks below follow the
        // whole chain from project to client to company.
        allerA(*f, "Libre");
        QCOMPARE(f->projet().libelle->text(), QStringLiteral("Projet trois"));
        QCOMPARE(f->Donneur->text(), QStringLiteral("CLB"));
        QCOMPARE(f->Raison_sociale->text(), QStringLiteral("Client deux"));
        QCOMPARE(f->Societe->text(), QStringLiteral("BETA"));
        QCOMPARE(f->Raison_soc->text(), QStringLiteral("Beta SARL"));
        QCOMPARE(f->type().libelle->text(), QStringLiteral("Provision"));
        QCOMPARE(f->texte6->text(), QStringLiteral("80,00"));
        QVERIFY(f->Cde_Maj->isEnabled());
        // The piece number box is hidden because this line has no piece.
        QVERIFY(!f->Texte8->isVisible());
        QVERIFY(m_f.messages().vide());
    }

    // Time x rate in both currencies; the company of the project's client; no matching code.
    void nouvelleOperation()
    {
        // With this setting the default button follows the state of the entry: save while a new
        // line is being typed, then new once it has been saved.
        etat().ToucheRetour = QStringLiteral("OUI");
        auto f = ouvrir();
        saisirNouvelle(*f);
        QCOMPARE(f->texte4->text(), QStringLiteral("26/12/2026"));
        QCOMPARE(f->Texte9E->text(), QStringLiteral("22,87"));
        QCOMPARE(f->texte6->text(), QStringLiteral("300,00"));
        // The euro amount is the time multiplied by the euro rate already rounded: 150 / 6.55957
        // gives 22.87, and 2 x 22.87 = 45.74. Converting the 300 francs directly would give 45.73.
        QCOMPARE(f->Texte6E->text(), QStringLiteral("45,74"));
        QCOMPARE(f->Societe->text(), QStringLiteral("ALPHA"));
        QCOMPARE(f->boutonDefaut(), f->Cde_Maj);
        f->Cde_Maj->click();
        QVERIFY2(m_f.messages().vide(), qPrintable(m_f.messages().textes().join(" / ")));
        QCOMPARE(f->boutonDefaut(), f->Cde_Nouv);
        QSqlQuery q = base().executer("SELECT * FROM operations WHERE texte_operation = 'Conseil'");
        QVERIFY(q.next());
        QCOMPARE(q.value("mnt_operation").toDouble(), 300.0);
        QCOMPARE(q.value("Mnt_Euro").toDouble(), 45.74);
        QCOMPARE(q.value("tarif_operation").toDouble(), 150.0);
        QCOMPARE(q.value("tarif_euro").toDouble(), 22.87);
        QCOMPARE(q.value("temps_operation").toDouble(), 2.0);
        QCOMPARE(q.value("societe").toString(), QStringLiteral("ALPHA"));
        QCOMPARE(q.value("projet").toString(), QStringLiteral("P1"));
        QCOMPARE(q.value("type_operation").toString(), QStringLiteral("HON"));
        QCOMPARE(q.value("date_operation").toString(), QStringLiteral("2026-12-26"));
        // Both columns must be NULL and not an empty text, hence isNull rather than a comparison
        // of strings.
        QVERIFY(q.value("lettrage").isNull());
        QVERIFY(q.value("no_piece").isNull());
        // Exactly one row was written by the single save.
        QVERIFY(!q.next());
    }

    // A project typed rather than chosen still brings its client's company; a project without
    // a client row leaves none (not the company of the line shown before).
    void societeDuProjetTape_data()
    {
        QTest::addColumn<QString>("projet");
        QTest::addColumn<QVariant>("societe");
        QTest::newRow("typed project") << "P3" << QVariant("BETA");
        QTest::newRow("project whose client is missing") << "P4" << QVariant();
    }
    void societeDuProjetTape()
    {
        QFETCH(QString, projet);
        QFETCH(QVariant, societe);
        auto f = ouvrir();
        // Puts BETA on screen first, and choosing P1 below then puts ALPHA. A company left over
        // from either step would therefore show up in the P4 case, which expects none.
        allerA(*f, "Libre");
        f->Cde_Nouv->click();
        choisir(f->Box1, "P1");
        QCOMPARE(f->Societe->text(), QStringLiteral("ALPHA"));
        // Typing into the inner line edit bypasses the choice from the list, so the company has to
        // be worked out from the text itself.
        taper(f->Box1->lineEdit(), projet);
        choisir(f->Box3, "HON");
        taper(f->texte6, "10");
        taper(f->texte7, "Tape");
        f->Cde_Maj->click();
        QVERIFY(m_f.messages().vide());
        const QVariant v = valeur("SELECT societe FROM operations WHERE texte_operation = 'Tape'");
        // The null state is compared separately because toString gives the same empty text for
        // NULL and for an empty string.
        QCOMPARE(v.isNull(), societe.isNull());
        QCOMPARE(v.toString(), societe.toString());
        QCOMPARE(valeur("SELECT projet FROM operations WHERE texte_operation = 'Tape'").toString(),
                 projet);
    }

    // A piece line is read-only and refused on save and on delete; a matched line shows
    // editable but is refused on save and delete as well; nothing is written.
    void lignesProtegees_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("piece");
        QTest::addColumn<QString>("refusMaj");
        QTest::addColumn<QString>("refusSupp");
        QTest::newRow("piece line")
            << "Facture" << true
            << "Impossible de modifier une pièce\nUtilisez la saisie de facture"
            << "Impossible de supprimer une pièce\nUtilisez la saisie de facture";
        QTest::newRow("matched line") << "Lettree" << false << "Opération lettrée"
                                      << "Opération lettrée";
    }
    void lignesProtegees()
    {
        QFETCH(QString, ligne);
        QFETCH(bool, piece);
        QFETCH(QString, refusMaj);
        QFETCH(QString, refusSupp);
        auto f = ouvrir();
        // Taken before any move or typing, so the last comparison also covers what moving between
        // rows might write.
        const QString avant = table();
        allerA(*f, ligne);
        QCOMPARE(f->lignePiece(), piece);
        QCOMPARE(f->Texte8->isVisible(), piece);
        QCOMPARE(f->Cadre1->isEnabled(), !piece);
        QCOMPARE(f->Cde_Maj->isEnabled(), !piece);
        QCOMPARE(f->Cde_Supp->isEnabled(), !piece);
        QVERIFY(f->Cde_Nouv->isEnabled());
        if (piece) {
            QCOMPARE(f->Texte8->text(), QStringLiteral("F001"));
            QCOMPARE(FixtureFiches::sansNom(f.get()), QStringList());
            // With the entry frame disabled, the focus has to land on a control outside it, here
            // the currency toggle.
            QCOMPARE(f->focusWidget(), f->Voir);
        } else {
            // Makes a real pending change, so the refusal is tested on a line that has something
            // to save.
            taper(f->texte7, "Change");
        }
        // The handlers are called directly because click() does nothing on a disabled button, and
        // both buttons are disabled on a piece line. This checks the refusal inside the handler
        // and not just the state of the button.
        f->Cde_Maj_Click();
        QCOMPARE(m_f.messages().textes(), QStringList{refusMaj});
        QCOMPARE(m_f.messages().dernier().icone(), int(plat::vbExclamation));
        // Clears the recorded messages so that the next comparison sees only those of the delete.
        m_f.messages().effacer();
        f->Cde_Supp_Click();
        // Refused before the question.
        QCOMPARE(m_f.messages().textes(), QStringList{refusSupp});
        QCOMPARE(table(), avant);
    }

    void lettreeTermesPerso()
    {
        // The custom term must be in place before the window opens, as its title and labels are
        // checked right after.
        etat().TermesPerso = true;
        etat().Termes[8] = QStringLiteral("Mouvement");
        auto f = ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Saisie Mouvement"));
        QCOMPARE(f->Data1->caption(), QStringLiteral("Fichier Mouvement"));
        QCOMPARE(f->Etiquette_type->text(), QStringLiteral("Type Mouvement :"));
        QCOMPARE(f->Etiquette_tarif->text(), QStringLiteral("Tarif Mouvement :"));
        // Switching currency must keep the custom word in the rate label and move the label's
        // buddy to the euro rate box, so that its shortcut reaches the visible field.
        f->Voir->click();
        QCOMPARE(f->Etiquette_tarif->text(), QStringLiteral("Tarif Mouvement :"));
        QCOMPARE(f->Etiquette_tarif->buddy(), f->Texte9E);
        allerA(*f, "Lettree");
        f->Cde_Supp->click();
        // The refusal uses the custom term as well, instead of the standard wording expected in
        // lignesProtegees.
        QCOMPARE(m_f.messages().textes(), QStringList{"Mouvement lettré"});
    }

    // Each check in its order, with the field that gets the focus; nothing is written.
    void controles_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // P2 exists in the table but is closed, so it is refused just like a code that does not
        // exist. FAC in the next row is the same case for types.
        QTest::newRow("closed project") << "Box1"
                                        << "P2"
                                        << "Projet inconnu"
                                        << "Box1";
        QTest::newRow("piece type typed") << "Box3"
                                          << "FAC"
                                          << "Type d'opération inconnu"
                                          << "Box3";
        QTest::newRow("time") << "texte5"
                              << "deux"
                              << "Le temps doit être numérique ou blanc"
                              << "texte5";
        QTest::newRow("rate") << "Texte9"
                              << "x"
                              << "Le tarif doit être numérique ou blanc"
                              << "Texte9";
        QTest::newRow("amount not numeric") << "texte6"
                                            << "abc"
                                            << "Le montant doit être numérique"
                                            << "texte6";
        // Zero is numeric, so it passes the previous check and gets its own message.
        QTest::newRow("amount zero") << "texte6"
                                     << "0"
                                     << "Le montant doit être saisi"
                                     << "texte6";
        // Blanks alone count as no label.
        QTest::newRow("label blank") << "texte7"
                                     << "   "
                                     << "Vous devez saisir un libellé"
                                     << "texte7";
    }
    void controles()
    {
        QFETCH(QString, champ);
        QFETCH(QString, texte);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto f = ouvrir();
        const QString avant = table();
        // Builds a line that would be accepted, then spoils a single field, so that only the check
        // under test can refuse it.
        f->Cde_Nouv->click();
        choisir(f->Box1, "P1");
        choisir(f->Box3, "HON");
        taper(f->texte6, "10");
        taper(f->texte7, "Essai");
        // Fields are looked up by object name, so the names in the data rows must match those of
        // the widgets; a wrong one stops the test here.
        QWidget *w = f->findChild<QWidget *>(champ);
        QVERIFY(w);
        if (auto *c = qobject_cast<plat::ComboSaisie *>(w))
            taper(c->lineEdit(), texte);
        else
            taper(qobject_cast<QLineEdit *>(w), texte);
        f->Cde_Maj->click();
        // Comparing the whole list also proves that one message is shown, with no further one
        // after the first refusal.
        QCOMPARE(m_f.messages().textes(), QStringList{message});
        QCOMPARE(m_f.messages().dernier().icone(), int(plat::vbExclamation));
        QWidget *attendu = f->findChild<QWidget *>(focus);
        // For an editable combo the focus may sit on its inner line edit, whose parent is the
        // combo, so both are accepted.
        QVERIFY(f->focusWidget() == attendu || f->focusWidget()->parentWidget() == attendu);
        QCOMPARE(table(), avant);
    }

    // Euros shown: the euro amount typed gives the francs; a line without an amount is
    // refused with the focus on the euro box.
    void eurosAffiches()
    {
        etat().Monnaie = QStringLiteral("EURO");
        auto f = ouvrir();
        QVERIFY(!f->Voir->isChecked());
        QCOMPARE(f->Voir->text(), QStringLiteral("&Euros"));
        QVERIFY(f->Texte6E->isVisible());
        QVERIFY(!f->texte6->isVisible());
        QCOMPARE(FixtureFiches::sansNom(f.get()), QStringList());
        f->Cde_Nouv->click();
        choisir(f->Box1, "P1");
        choisir(f->Box3, "HON");
        taper(f->texte7, "Sans montant");
        f->Cde_Maj->click();
        QCOMPARE(m_f.messages().textes(), QStringList{"Le montant doit être numérique"});
        QCOMPARE(f->focusWidget(), f->Texte6E);
        m_f.messages().effacer();
        // The refused line is still being entered, so supplying the amount is enough to complete
        // it: 100 x 6.55957 = 655.957, shown and stored as 655.96.
        taper(f->Texte6E, "100");
        QCOMPARE(f->texte6->text(), QStringLiteral("655,96"));
        f->Cde_Maj->click();
        QVERIFY(m_f.messages().vide());
        QCOMPARE(
            valeur("SELECT mnt_operation FROM operations WHERE texte_operation = 'Sans montant'")
                .toDouble(),
            655.96);
        QCOMPARE(valeur("SELECT Mnt_Euro FROM operations WHERE texte_operation = 'Sans montant'")
                     .toDouble(),
                 100.0);
        QCOMPARE(etat().Monnaie, QStringLiteral("EURO"));
        // The toggle changes the shared setting and not just this window's display.
        f->Voir->click();
        QCOMPARE(etat().Monnaie, QStringLiteral("FRANC"));
        QVERIFY(f->texte6->isVisible());
    }

    // Showing a line recomputes its euro twin on screen; leaving it writes nothing, and time 0
    // leaves a typed amount untouched.
    void affichageSansEcriture()
    {
        // Stores a euro amount that does not match the 80 francs. The window must show 80 /
        // 6.55957 = 12.20, while the table keeps 99.
        executer("UPDATE operations SET Mnt_Euro = 99 WHERE texte_operation = 'Libre'");
        auto f = ouvrir();
        const QString avant = table();
        allerA(*f, "Libre");
        QCOMPARE(f->Texte6E->text(), QStringLiteral("12,20"));
        f->Data1->boutonPremier()->click();
        QCOMPARE(table(), avant);
        f->Cde_Nouv->click();
        taper(f->texte6, "75");
        // With time 0 the product 0 x 150 would replace the typed 75 by zero, so the calculation
        // must not touch the amount.
        taper(f->texte5, "0");
        taper(f->Texte9, "150");
        QCOMPARE(f->texte6->text(), QStringLiteral("75"));
    }

    void suppression()
    {
        auto f = ouvrir();
        allerA(*f, "Libre");
        // The answer is queued before the click, because the question is asked and answered while
        // the click is being handled.
        m_f.messages().repondre(plat::vbNo);
        f->Cde_Supp->click();
        QCOMPARE(m_f.messages().textes(), QStringList{"Confirmez-vous la suppression ?"});
        QCOMPARE(m_f.messages().dernier().titre, QStringLiteral("Saisie autres opérations"));
        QCOMPARE(valeur("SELECT COUNT(*) FROM operations").toInt(), 3);
        m_f.messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        QCOMPARE(valeur("SELECT COUNT(*) FROM operations WHERE texte_operation = 'Libre'").toInt(),
                 0);
        // The second count shows that only the chosen row went: three rows less Libre leaves two.
        QCOMPARE(valeur("SELECT COUNT(*) FROM operations").toInt(), 2);
    }

    // Rechercher: the condition returned selects the rows; an empty one changes nothing.
    void recherche()
    {
        auto f = ouvrir();
        allerA(*f, "Lettree");
        {
            // The pilot must exist before the click, since the click returns only once the modal
            // dialog is closed. The block ends its life before the next one is created.
            plat::PiloteModal pilote(
                [](QDialog *d) { qobject_cast<Fexpr *>(d)->Commande2->click(); });
            f->Cde_Rech->click();
        }
        // Leaving the dialog by this button keeps the three rows and the current line.
        QCOMPARE(f->donnees->recordset().recordCount(), 3);
        QCOMPARE(f->texte7->text(), QStringLiteral("Lettree"));
        // The condition is preset in the shared state, and Commande1 confirms it. Only Libre
        // belongs to P3, so one row remains and becomes the current one.
        etat().ExprSelection = QStringLiteral("projet = 'P3'");
        {
            plat::PiloteModal pilote(
                [](QDialog *d) { qobject_cast<Fexpr *>(d)->Commande1->click(); });
            f->Cde_Rech->click();
        }
        QCOMPARE(etat().NomTable, QStringLiteral("operations"));
        QCOMPARE(f->donnees->recordset().recordCount(), 1);
        QCOMPARE(f->texte7->text(), QStringLiteral("Libre"));
        QCOMPARE(f->focusWidget(), f->Box1);
        // Refreshing drops the selection and brings back the full set.
        f->Cde_Actu->click();
        QCOMPARE(f->donnees->recordset().recordCount(), 3);
    }
};

// Creates the application object that widgets need and runs the private slots, with init and
// cleanup around each test and each data row. The moc include after it is required because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_foperati)
#include "tst_foperati.moc"
