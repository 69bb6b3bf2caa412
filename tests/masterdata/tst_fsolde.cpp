// Bulk closing of projects: the open projects of a company's clients listed, ticks turned one
// by one and over a dragged range, the ticked ones closed in one transaction.
#include "commun/etat.h"
#include "masterdata/fprojets.h"
#include "masterdata/fsolde.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "support/fixturefiches.h"
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Drives Fsolde against a small database: a company is chosen in Box2, Commande1 lists its
// clients' open projects in Grid1, rows are ticked with the mouse, and Cde_Maj closes the ticked
// ones. The outcome is read back with SQL, from the recorded messages and from the state of the
// frames. Listing locks the company choice until Cde_Maj or Cde_Aband returns to it, so a test has
// to go through one of these before it lists again. init() lays down the same six projects before
// each test, and cleanup() ends the fixture after it.
class TstFsolde : public QObject, public FixtureFiches
{
    Q_OBJECT

    QVariant statut(const QString &projet)
    {
        // Returned as a QVariant so that callers can tell a Null status from a blank one: P1
        // starts as Null and P2 as ' ', and both count as open.
        return base().valeur("SELECT statut FROM projets WHERE projet = ?", {projet});
    }
    static QStringList projetsListes(const Fsolde &f)
    {
        // Row 0 holds the headings and the projects start at row 2, so four listed projects occupy
        // rows 2 to 5; an empty listing gives an empty list.
        QStringList r;
        for (int l = 2; l < f.Grid1->Rows(); ++l)
            r << f.Grid1->texte(l, 0);
        return r;
    }
    static void lister(Fsolde &f, const QString &societe)
    {
        // A failed check here returns from lister() alone and leaves Commande1 unclicked. The
        // click also does nothing while the button is disabled, which is its state once a list is
        // showing.
        QVERIFY(utilisateur::choisir(f.Box2, societe));
        f.Commande1->click();
    }
    // A press on the first row, the mouse dragged to the last, released there.
    static void glisser(Fsolde &f, int premiere, int derniere)
    {
        // The events go to the viewport, because an item view receives its mouse input there and
        // visualRect() gives coordinates in it. Model rows are one less than grid rows: grid row 2
        // is model row 1.
        QWidget *vue = f.Grid1->viewport();
        const QPoint a = f.Grid1->visualRect(f.Grid1->model()->index(premiere - 1, 1)).center();
        const QPoint b = f.Grid1->visualRect(f.Grid1->model()->index(derniere - 1, 1)).center();
        QTest::mousePress(vue, Qt::LeftButton, {}, a);
        QTest::mouseMove(vue, b);
        QTest::mouseRelease(vue, Qt::LeftButton, {}, b);
    }

private slots:
    void init()
    {
        QVERIFY(demarrer());
        const plat::Base b = base();
        // Two companies, so that a listing for S1 can be seen to take in both D1 and D2 and to
        // leave out D3, the client of S2.
        b.executerModif("INSERT INTO societes (societe, raison_soc) VALUES ('S1', 'Première'), "
                        "('S2', 'Seconde')");
        b.executerModif("INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES "
                        "('D1', 'S1', 'Un'), ('D2', 'S1', 'Deux'), ('D3', 'S2', 'Trois')");
        // Inserted out of order, so that a sorted listing proves something. For S1 the open ones
        // are P5, P1 and P0 (Null) and P2 (a blank); P3 is already "Clos" and P4 belongs to S2
        // through D3. All six carry the same cloture date, which the closing must leave alone.
        b.executerModif(
            "INSERT INTO projets (projet, donneur, type_de_projet, intitule, date_debut, date_fin, "
            "statut, cloture) VALUES "
            "('P5', 'D1', 'AU', 'Audit', '2024-01-15', '2024-12-31', NULL, '2999-12-31'), "
            "('P1', 'D1', 'CO', 'Conseil', NULL, NULL, NULL, '2999-12-31'), "
            "('P2', 'D2', NULL, 'Rouvert', '2023-03-01', NULL, ' ', '2999-12-31'), "
            "('P3', 'D1', NULL, 'Fermé', NULL, NULL, 'Clos', '2999-12-31'), "
            "('P0', 'D2', NULL, 'Autre', NULL, NULL, NULL, '2999-12-31'), "
            "('P4', 'D3', NULL, 'Ailleurs', NULL, NULL, NULL, '2999-12-31')");
    }
    void cleanup() { finir(); }

    void listeEtSolde()
    {
        Fsolde f;
        f.charger();
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Solde projet"));
        // isVisibleTo() asks whether the frame would show inside f, so the answer does not depend
        // on the window really being on screen.
        QVERIFY(!f.cadre3->isVisibleTo(&f));
        QCOMPARE(f.Box2->elements(), (QStringList{"S1", "S2"}));
        QCOMPARE(f.Grid1->texte(0, 3), QStringLiteral("Intitulé"));

        lister(f, "S1");
        QCOMPARE(f.spec->text(), QStringLiteral("Première"));
        QVERIFY(f.cadre3->isVisibleTo(&f));
        QVERIFY(!f.cadre1->isEnabled());
        QVERIFY(!f.Commande1->isEnabled());
        // Every client of the company, in project order; "Clos" left out, blank and Null open.
        QCOMPARE(projetsListes(f), (QStringList{"P0", "P1", "P2", "P5"}));
        // Cells are joined by tabs. Row 5 is the fourth project, P5: its dates are turned from
        // 2024-01-15 into 15/01/2024, and the trailing tab stands for an empty last cell. Null
        // dates give empty cells, as for P1 below.
        QCOMPARE(f.Grid1->texteLigne(5),
                 QStringLiteral("P5\tD1\tAU\tAudit\t15/01/2024\t31/12/2024\t"));
        QCOMPARE(f.Grid1->texteLigne(3), QStringLiteral("P1\tD1\tCO\tConseil\t\t\t"));
        for (int l = 2; l < 6; ++l)
            QVERIFY(!f.coche(l));

        // A drag over three rows turns three marks; one row dragged again turns it back.
        glisser(f, 2, 4);
        QVERIFY(f.coche(2) && f.coche(3) && f.coche(4) && !f.coche(5));
        // The drag ran down a single column, yet the selection covers columns 0 to 3.
        QCOMPARE(f.Grid1->SelStartCol(), 0);
        QCOMPARE(f.Grid1->SelEndCol(), 3);
        glisser(f, 3, 3);
        QVERIFY(f.coche(2) && !f.coche(3) && f.coche(4));

        // Ticked at this point are rows 2 and 4, that is P0 and P2. P1 was ticked by the first
        // drag and unticked by the second, P5 was not touched.
        f.Cde_Maj->click();
        QCOMPARE(messages().dernier().texte, QStringLiteral("Mise à jour terminée !"));
        QCOMPARE(messages().dernier().icone(), int(plat::vbInformation));
        QCOMPARE(statut("P0").toString(), QStringLiteral("Clos"));
        QCOMPARE(statut("P2").toString(), QStringLiteral("Clos"));
        QVERIFY(statut("P1").isNull());
        QVERIFY(statut("P5").isNull());
        QVERIFY(statut("P4").isNull());
        // Only the status is written: a project closed here can be reopened from its window.
        QCOMPARE(base()
                     .valeur("SELECT count(*) FROM projets WHERE cloture = '2999-12-31' AND "
                             "derniere_piece IS NULL")
                     .toInt(),
                 6);
        // After the save the window is back at the choice of a company, with nothing chosen, which
        // is what lets lister() work again below.
        QVERIFY(!f.cadre3->isVisibleTo(&f));
        QVERIFY(f.Box2->texte().isEmpty());
        QVERIFY(f.spec->text().isEmpty());

        // The next listing omits them, and listing again adds no row twice.
        lister(f, "S1");
        QCOMPARE(projetsListes(f), (QStringList{"P1", "P5"}));
        // Abandoning unlocks Commande1; without it the second listing would be a click on a
        // disabled button and would prove nothing.
        f.Cde_Aband->click();
        lister(f, "S1");
        QCOMPARE(projetsListes(f), (QStringList{"P1", "P5"}));
    }

    // A project closed here reopens from its own window, by a click on "Clos".
    void rouvertDansSaFiche()
    {
        const plat::Base b = base();
        // P1 is left as the one project, so it is row 2 of the listing, and fprojets, in which no
        // project is chosen below, can show no other.
        b.executerModif("DELETE FROM projets WHERE projet <> 'P1'");
        // A project the projects window can save as it stands.
        b.executerModif("INSERT INTO typproj (type_de_projet, libelle_typproj, cpt_vente) VALUES "
                        "('CO', 'Conseil', '706000')");
        b.executerModif(
            "INSERT INTO individus (individu, societe, nom) VALUES ('RESP', 'S1', 'Responsable')");
        b.executerModif("INSERT INTO famprod (famille_prod, libelle_fam) VALUES ('FA', 'Famille')");
        b.executerModif("INSERT INTO produits (produit, libelle_prod, famille_prod) VALUES ('PR', "
                        "'Produit', 'FA')");
        b.executerModif(
            "UPDATE projets SET produit = 'PR', famille_prod = 'FA', responsable = 'RESP', "
            "individu = 'RESP', date_debut = '2024-01-01', "
            "date_fin = '2024-12-31', temps_prevu = 10, budget = 1000, budget_Euro = 152.45");
        etat().Monnaie = QStringLiteral("FRANC");
        {
            // The block destroys the closing window before the projects window opens on the same
            // project.
            Fsolde f;
            f.charger();
            f.show();
            lister(f, "S1");
            glisser(f, 2, 2);
            f.Cde_Maj->click();
        }
        QCOMPARE(statut("P1").toString(), QStringLiteral("Clos"));
        messages().effacer();
        fprojets p;
        // The window lives on the stack, so Qt must not delete it when it closes.
        p.setAttribute(Qt::WA_DeleteOnClose, false);
        p.charger();
        p.show();
        p.activer();
        QCOMPARE(p.Clos1->text(), QStringLiteral("Clos"));
        QTest::mouseClick(p.Clos1, Qt::LeftButton);
        QVERIFY(p.Clos1->text().isEmpty());
        p.Cde_Maj->click();
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join(" | ")));
        // Null and blank both mean open, so either is accepted after the reopening.
        QVERIFY(statut("P1").toString().trimmed().isEmpty());
    }

    // Nothing ticked: nothing written, the message all the same.
    void rienCoche()
    {
        Fsolde f;
        f.charger();
        f.show();
        lister(f, "S2");
        QCOMPARE(projetsListes(f), QStringList{"P4"});
        f.Cde_Maj->click();
        QVERIFY(statut("P4").isNull());
        QCOMPARE(messages().dernier().texte, QStringLiteral("Mise à jour terminée !"));
    }

    // A project the database refuses to close: the error box, and none of them closed.
    void refusToutOuRien()
    {
        // The trigger aborts the update of P5, the last of the four rows ticked. A status already
        // written for P0, P1 or P2 has to be rolled back with it.
        base().executerModif("CREATE TRIGGER refus BEFORE UPDATE ON projets WHEN NEW.projet = 'P5' "
                             "BEGIN SELECT RAISE(ABORT, 'projet verrouillé'); END");
        Fsolde f;
        f.charger();
        f.show();
        lister(f, "S1");
        glisser(f, 2, 5);
        f.Cde_Maj->click();
        QCOMPARE(messages().dernier().icone(), int(plat::vbCritical));
        QVERIFY(messages().dernier().texte.startsWith(QStringLiteral("Erreur N°")));
        QVERIFY(!messages().textes().contains(QStringLiteral("Mise à jour terminée !")));
        for (const char *p : {"P0", "P1", "P5"})
            QVERIFY(statut(QString::fromLatin1(p)).isNull());
        // P2 gets its original blank back, not Null, which is why it is checked apart from the
        // others.
        QCOMPARE(statut("P2").toString(), QStringLiteral(" "));
        QVERIFY(f.cadre3->isVisibleTo(&f)); // still listed, to abandon or try again
    }

    void termes()
    {
        // Set before charger(), which fills the captions. Termes[1] replaces the word for the
        // company, [2] the project and [3] the client; inside the title the project's term is put
        // in lower case, "Dossier" giving "Solde dossier".
        etat().TermesPerso = true;
        etat().Termes[1] = QStringLiteral("Cabinet");
        etat().Termes[2] = QStringLiteral("Dossier");
        etat().Termes[3] = QStringLiteral("Client");
        Fsolde f;
        f.charger();
        QCOMPARE(f.windowTitle(), QStringLiteral("Solde dossier"));
        QCOMPARE(f.Etiquette1->text(), QStringLiteral("Cabinet :"));
        QCOMPARE(f.Grid1->texte(0, 0), QStringLiteral("Dossier"));
        QCOMPARE(f.Grid1->texte(0, 1), QStringLiteral("Client"));
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(TstFsolde)
#include "tst_fsolde.moc"
