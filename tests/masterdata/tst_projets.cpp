// The projects window, driven as a user drives it: presets, the code lists that hang on the
// client and the product, the dates, reopening a closed project, the deletion with what hangs on
// the project, and the dialogs opened only on a project that is written.
#include "masterdata/fabonne.h"
#include "masterdata/fassoc2.h"
#include "masterdata/fprojets.h"
#include "fixturefiches.h"
#include "support/support.h"
#include "platform/ui/combosaisie.h"
#include "platform/values/horloge.h"
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// Each test starts from one open project, PRJ1, and a small set of clients, individuals, types,
// families and products that init() writes in pairs, so that a list filtered or filled wrongly
// shows up. Settings and extra rows go in before the window opens; after the clicks the tests
// compare the boxes, the messages and the tables. The fixed date and the current folder belong to
// the whole process, so init() and cleanup() must stay matched. The dialog test also follows one
// window through refused, declined and accepted saves, where each step builds on the state left by
// the one before.
class TstProjets : public QObject, FixtureFiches
{
    Q_OBJECT
    QString m_ancienDossier;

    // The qualified call is needed because this member hides the template of the same name in the
    // base class.
    std::unique_ptr<fprojets> ouvrir() { return FixtureFiches::ouvrir<fprojets>(); }
    // Fills a new project that passes the checks, without saving it. The client must be chosen
    // before the signatory, since the list in Box13 holds only the individuals of the client's
    // company. A QVERIFY that fails in here marks the test as failed but returns only from this
    // helper, and the caller goes on.
    void remplirNouveau(fprojets &f, const QString &code)
    {
        f.Cde_Nouv->click();
        taper(f.texte0, code);
        QVERIFY(choisir(f.Box1, "CLI1"));
        QVERIFY(choisir(f.Box2, "TP"));
        taper(f.texte3, "Audit annuel");
        QVERIFY(choisir(f.Box11, "RESP"));
        QVERIFY(choisir(f.Box13, "SIG1"));
        QVERIFY(choisir(f.Box17, "P1"));
    }

private slots:
    void init()
    {
        QVERIFY(preparer());
        // The preset start date, the creation date and the default after a bad date all follow
        // today's date, so it is fixed to let the tests compare them with constants.
        plat::fixerAujourdhui(QDate(2026, 3, 14));
        etat().Unite = QStringLiteral("heure");
        etat().CompteDebours = QStringLiteral("467000");
        etat().Monnaie = QStringLiteral("FRANC");
        etat().AutProduit = QStringLiteral("OUI");
        etat().AutFamille = QStringLiteral("OUI");
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale) VALUES "
                 "('CLI1', 'ALPHA', 'Client un'), ('CLI2', 'BETA', 'Client deux')");
        // SIG2 belongs to BETA, the company of CLI2, so it must be absent from the signatories
        // offered for CLI1, which belongs to ALPHA.
        executer("INSERT INTO individus (individu, societe, nom) VALUES "
                 "('RESP', 'ALPHA', 'Responsable'), ('SIG1', 'ALPHA', 'Signataire un'), ('SIG2', "
                 "'BETA', 'Signataire deux')");
        // TP is written before AA on purpose: a list sorted by code would put AA first, so
        // ouverture() can tell table order from sorted order.
        executer("INSERT INTO typproj (type_de_projet, libelle_typproj, cpt_vente) VALUES ('TP', "
                 "'Travaux', '706000'), "
                 "('AA', 'Assistance', '706100')");
        executer("INSERT INTO famprod (famille_prod, libelle_fam) VALUES ('F1', 'Famille un'), "
                 "('F2', 'Famille deux')");
        // Each product has its own family, so a change from P1 to P2 must also change the family
        // from F1 to F2.
        executer("INSERT INTO produits (produit, libelle_prod, famille_prod) VALUES ('P1', "
                 "'Produit un', 'F1'), "
                 "('P2', 'Produit deux', 'F2')");
        // The end date 2099-12-31 and the closing date 2999-12-31 are the same far dates that the
        // window presets for a new project. The two budgets agree at 6.55957 francs to the euro:
        // 1000 / 6.55957 = 152.449, kept as 152.45.
        executer(
            "INSERT INTO projets (projet, donneur, type_de_projet, intitule, responsable, "
            "individu, produit, "
            "famille_prod, date_debut, date_fin, temps_prevu, budget, budget_Euro, cloture) VALUES "
            "('PRJ1', 'CLI1', 'TP', 'Projet un', 'RESP', 'SIG1', 'P1', 'F1', '2026-01-01', "
            "'2099-12-31', 10, 1000, "
            "152.45, '2999-12-31')");
        // The letter templates of the folder the program starts in.
        m_ancienDossier = QDir::currentPath();
        // The window looks for the templates in the current folder, so it is moved to the folder
        // of the test base. Of the three files, facture.rpt must not be offered as a letter, while
        // LRELANCE.RPT must be, in spite of its capitals.
        QDir::setCurrent(QFileInfo(etat().BaseNom).absolutePath());
        for (const char *f : {"lettre1.rpt", "LRELANCE.RPT", "facture.rpt"})
            support::ecrireFichier(QDir::currentPath(), f, "x");
    }
    void cleanup()
    {
        // Without this, the next init() would record the test base's folder as the one to go back
        // to.
        QDir::setCurrent(m_ancienDossier);
        finir();
        // The date fixed by init() would otherwise stay in force for whatever runs next in this
        // process.
        plat::horlogeReelle();
    }

    void ouverture()
    {
        auto f = ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Projets"));
        QCOMPARE(f->clef0->text(), QStringLiteral("PRJ1"));
        QCOMPARE(f->Soc->text(), QStringLiteral("ALPHA"));
        QCOMPARE(f->findChild<QLabel *>("Box1_libelle")->text(), QStringLiteral("Client un"));
        QCOMPARE(f->cptVente->text(), QStringLiteral("706000"));
        QCOMPARE(f->Box2->elements(), (QStringList{"TP", "AA"}));      // table order
        QCOMPARE(f->Box13->elements(), (QStringList{"RESP", "SIG1"})); // the client's company only
        QCOMPARE(f->Etiquette19->text(), QStringLiteral("Signataire un"));
        QCOMPARE(f->Box18->texte(), QStringLiteral("F1"));
        QCOMPARE(f->libelle_fam->text(), QStringLiteral("Famille un"));
        QCOMPARE(f->Box12->elements(), (QStringList{"lettre1.rpt", "LRELANCE.RPT"}));
        QCOMPARE(f->texte7->text(), QStringLiteral("1 000,00"));
        QCOMPARE(f->unit->text(), QStringLiteral("(En heure)"));
        QVERIFY(!f->pageComptes());
        // isHidden() tells whether this widget itself was hidden, whatever the state of its page
        // or window; a plain visibility test would also fail for a widget whose page is not shown.
        QVERIFY(f->Clos3->isHidden());
        QCOMPARE(f->hauteurTwips(), 6560);
        QCOMPARE(sansNom(f.get()), QStringList());
        // The second page is opened so that the same check on names is made with its controls
        // shown.
        f->Opt2->click();
        QCOMPARE(sansNom(f.get()), QStringList());
        QVERIFY(messages().vide());
    }

    void nouveauProjet()
    {
        auto f = ouvrir();
        f->Cde_Nouv->click();
        QVERIFY(etat().NouvelleFiche);
        QCOMPARE(f->boutonDefaut(), f->Cde_Maj); // whatever the settings say
        QCOMPARE(f->texte14->text(), QStringLiteral("14/03/2026"));
        QCOMPARE(f->texte15->text(), QStringLiteral("31/12/2099"));
        QCOMPARE(f->texte16->text(), QStringLiteral("31/12/2999"));
        QCOMPARE(f->texte9->text(), QStringLiteral("467000"));
        QCOMPARE(f->Texte7E->text(), QStringLiteral(" 0,00")); // not trimmed
        remplirNouveau(*f, "PRJ2");
        // The product brings its family.
        QVERIFY(choisir(f->Box17, "P2"));
        QCOMPARE(f->Box18->texte(), QStringLiteral("F2"));
        QCOMPARE(f->libelle_fam->text(), QStringLiteral("Famille deux"));
        QVERIFY(choisir(f->Box12, "LRELANCE.RPT"));
        f->Cde_Maj->click();
        // On failure the texts of the messages are printed, which tells which check refused the
        // save.
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join('|')));
        QVERIFY(!etat().NouvelleFiche);
        // Once the project is saved, the default button goes back from saving to creating a new
        // one.
        QCOMPARE(f->boutonDefaut(), f->Cde_Nouv);
        // The values are read by position below, so the order of the columns here and the indexes
        // must change together.
        QSqlQuery q = base().executer(
            "SELECT donneur, individu, produit, famille_prod, date_creation, date_debut, "
            "date_fin, cloture, cpt_debours, lettre_type, temps_prevu, budget "
            "FROM projets WHERE projet = 'PRJ2'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("CLI1"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("SIG1"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("P2"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("F2"));
        // No box was filled for the creation date; the save itself sets it to the fixed today.
        QCOMPARE(q.value(4).toString(), QStringLiteral("2026-03-14"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("2026-03-14"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("2099-12-31"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("2999-12-31"));
        QCOMPARE(q.value(8).toString(), QStringLiteral("467000"));
        QCOMPARE(q.value(9).toString(), QStringLiteral("LRELANCE.RPT"));
        QCOMPARE(q.value(10).toDouble(), 0.0);
        QCOMPARE(q.value(11).toDouble(), 0.0);
    }

    // Each row spoils one field of a project that is otherwise good. An empty field name spoils
    // nothing, and an empty message means that the save must succeed.
    void controles_data()
    {
        QTest::addColumn<QString>("produit"); // setting [Autorisations] Produit
        QTest::addColumn<bool>("perso");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("message");
        QTest::newRow("produit inconnu") << "OUI" << false << "Box17"
                                         << "P9"
                                         << "Produit inconnu";
        // P1 exists but p1 is refused, so the code is compared with its case. With custom terms
        // the message takes the user's word for a product, "Article", and ends in "invalide" where
        // the usual text has "inconnu".
        QTest::newRow("produit inconnu, terme") << "OUI" << true << "Box17"
                                                << "p1"
                                                << "Article invalide";
        QTest::newRow("sans réglage produit, listes remplies") << "" << false << ""
                                                               << ""
                                                               << "";
        // With products switched off, the unknown code P9 no longer stops the save.
        QTest::newRow("sans produits") << "NON" << false << "Box17"
                                       << "P9"
                                       << "";
        // SIG2 is a real individual, but of BETA, while the client CLI1 is of ALPHA; it counts as
        // unknown for this project.
        QTest::newRow("signataire d'une autre société") << "OUI" << false << "Box13"
                                                        << "SIG2"
                                                        << "Signataire inconnu";
        QTest::newRow("responsable inconnu") << "OUI" << false << "Box11"
                                             << "PERSONNE"
                                             << "Responsable inconnu";
        QTest::newRow("temps") << "OUI" << false << "texte6"
                               << "beaucoup"
                               << "Le temps prévu doit être numérique";
        QTest::newRow("budget") << "OUI" << false << "texte7"
                                << "cher"
                                << "Le budget prévu doit être numérique";
    }
    void controles()
    {
        QFETCH(QString, produit);
        QFETCH(bool, perso);
        QFETCH(QString, champ);
        QFETCH(QString, valeur);
        QFETCH(QString, message);
        etat().AutProduit = produit;
        etat().AutFamille = QString();
        etat().TermesPerso = perso;
        etat().Termes[11] = QStringLiteral("Article");
        auto f = ouvrir();
        remplirNouveau(*f, "PRJ2");
        // (an empty name would find any control)
        if (auto *c = champ.isEmpty() ? nullptr : f->findChild<plat::ComboSaisie *>(champ))
            c->setTexte(valeur);
        else if (auto *l = champ.isEmpty() ? nullptr : f->findChild<QLineEdit *>(champ))
            taper(l, valeur);
        f->Cde_Maj->click();
        if (message.isEmpty()) {
            QVERIFY2(messages().vide(), qPrintable(messages().textes().join('|')));
            QCOMPARE(compter("projets"), 2);
        } else {
            QCOMPARE(messages().textes(), QStringList{message});
            // A refused save leaves the project marked as new, so it can be corrected and saved
            // again.
            QVERIFY(etat().NouvelleFiche);
            QCOMPARE(compter("projets"), 1);
        }
    }

    // A date that is no date: its message, and the box holds the default for a second try.
    void dates_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("defaut");
        // The default is not the value held before: the end date of PRJ1 is 31/12/2099, yet a bad
        // entry is replaced by today, 14/03/2026. Only the closing date falls back to a far date,
        // 31/12/2999.
        QTest::newRow("début") << "texte14"
                               << "La date de début \ndoit être au format jj/mm/aaaa !"
                               << "14/03/2026";
        QTest::newRow("fin") << "texte15"
                             << "La date de fin \ndoit être au format jj/mm/aaaa !"
                             << "14/03/2026";
        QTest::newRow("clôture") << "texte16"
                                 << "La date  de cloture\ndoit être au format jj/mm/aaaa !"
                                 << "31/12/2999";
    }
    void dates()
    {
        QFETCH(QString, champ);
        QFETCH(QString, message);
        QFETCH(QString, defaut);
        auto f = ouvrir();
        // Needed for the focus check below, which finds no focused widget while no window is
        // active.
        QApplication::setActiveWindow(f.get());
        auto *boite = f->findChild<QLineEdit *>(champ);
        // The closing date is on the second page, which has to be open for the user to type in it.
        if (champ == "texte16")
            f->Opt2->click();
        taper(boite, "32/12/2000");
        f->Opt1->click(); // the closing date's page is hidden again
        f->Cde_Maj->click();
        QCOMPARE(messages().textes(), QStringList{message});
        QCOMPARE(boite->text(), defaut);
        // For the closing date this means that the refused save brought its page back by itself,
        // after the click on Opt1 had hidden it; a hidden box could not take the focus.
        QVERIFY(boite->isVisible());
        QCOMPARE(QApplication::focusWidget(), boite);
        messages().effacer();
        // The default put in the box is itself a good date, so saving again without touching
        // anything succeeds.
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
    }

    void reouverture_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<bool>("rouvert");
        // A closed project without a last invoice can be reopened by a click on its status; one
        // that carries an invoice number stays closed.
        QTest::newRow("solde en bloc") << "" << true;
        QTest::newRow("dernière facture") << "F2603001" << false;
    }
    void reouverture()
    {
        QFETCH(QString, piece);
        QFETCH(bool, rouvert);
        // The empty case is bound as NULL and not as an empty string, so that the column really
        // holds no invoice.
        executer("UPDATE projets SET statut = 'Clos', derniere_piece = ?",
                 {piece.isEmpty() ? QVariant() : piece});
        auto f = ouvrir();
        QCOMPARE(f->Clos1->text(), QStringLiteral("Clos"));
        QVERIFY(!f->Clos3->isHidden());
        QTest::mouseClick(f->Clos1, Qt::LeftButton);
        // One comparison serves both rows: the status must be empty exactly when reopening is
        // allowed.
        QCOMPARE(f->Clos1->text().isEmpty(), rouvert);
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        // Reopening is stored by the save as a NULL status; the refused case keeps "Clos".
        QCOMPARE(valeur("SELECT statut FROM projets").isNull(), rouvert);
    }

    void references_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("raison");
        QTest::newRow("tarifs") << "affecter"
                                << "Des tarifs existent";
        QTest::newRow("temps") << "travailler"
                               << "Des lignes de temps existent";
        QTest::newRow("associations") << "associer"
                                      << "Des associations existent";
        QTest::newRow("débours") << "debourser"
                                 << "Des lignes de débours existent";
    }
    void references()
    {
        QFETCH(QString, table);
        QFETCH(QString, raison);
        // A table name cannot be a bound value in SQL, so it is put into the text. This works for
        // the four tables because they share the columns individu and projet.
        executer(
            QStringLiteral("INSERT INTO %1 (individu, projet) VALUES ('RESP', 'PRJ1')").arg(table));
        auto f = ouvrir();
        // No answer is queued, as the references are checked before any confirmation is asked.
        f->Cde_Supp->click();
        QCOMPARE(messages().textes(),
                 QStringList{QStringLiteral("Suppression impossible\n") + raison});
        QCOMPARE(compter("projets"), 1);
    }

    // What hangs on the project goes with it, schedule included, so that a later project of
    // the same code inherits nothing; another project's rows stay.
    void suppressionAvecCeQuiEnDepend()
    {
        // Several rows hang on PRJ1, so removing only the first one would be noticed. The rows of
        // AUTRE are the ones that must be left: one in each of the three tables.
        executer("INSERT INTO budgets (projet, TACHE, budget) VALUES ('PRJ1', 'T1', 1000), "
                 "('PRJ1', 'T2', 2000), "
                 "('PRJ1', 'T3', 500), ('AUTRE', 'T1', 1)");
        executer(
            "INSERT INTO abonnement (projet, periodicite) VALUES ('PRJ1', 'M'), ('AUTRE', 'A')");
        executer("INSERT INTO echeances (projet, date_echeance, Montant) VALUES ('PRJ1', "
                 "'2026-04-01', 100), "
                 "('AUTRE', '2026-04-01', 1)");
        auto f = ouvrir();
        messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        QCOMPARE(messages().textes(), QStringList{"Confirmez-vous la suppression ?"});
        QCOMPARE(compter("projets"), 0);
        QCOMPARE(compter("budgets"), 1);
        QCOMPARE(compter("abonnement"), 1);
        QCOMPARE(compter("echeances"), 1);
        // With the last project gone, the names looked up for the signatory and the family must be
        // cleared too.
        QCOMPARE(f->Etiquette19->text(), QString());
        QCOMPARE(f->libelle_fam->text(), QString());
        QVERIFY(!etat().NouvelleFiche);
    }

    // A dialog opens only on a project that is written: a refused save opens none.
    void dialogueSurUneLigneEcrite()
    {
        etat().AutAbonnement = QStringLiteral("OUI");
        auto f = ouvrir();
        QStringList ouverts;
        plat::PiloteModal pilote([&](QDialog *d) {
            // Notes each dialog with the project it was given, read while it is open. fabonne
            // takes its project from ProjetCourant and the other dialog from ProjetImpose, which
            // is trimmed here before it is compared.
            ouverts << d->objectName() + ":" +
                           (qobject_cast<fabonne *>(d) ? etat().ProjetCourant
                                                       : etat().ProjetImpose.trimmed());
        });
        remplirNouveau(*f, "PRJ1"); // the code of an existing project
        messages().repondre(plat::vbYes);
        f->Cde_Crit->click();
        // The question comes first, then the base's refusal of a second PRJ1. The save was
        // accepted by the user and still failed, so the answer Yes alone must not open the dialog.
        QCOMPARE(messages().nombre(), 2);
        QCOMPARE(messages().textes().first(), QStringLiteral("Mettre à jour ?"));
        QVERIFY(messages().dernier().texte.startsWith(QStringLiteral("Erreur N°3022")));
        QVERIFY(ouverts.isEmpty());
        // Asked again: the project is still to be saved.
        messages().effacer();
        // Another button is used this time: the question depends on the project still being
        // unsaved, not on which dialog was asked for.
        messages().repondre(plat::vbNo);
        f->Cde_Assoc->click();
        QCOMPARE(messages().textes(), QStringList{"Mettre à jour ?"});
        QVERIFY(ouverts.isEmpty());
        // A new code: saved, then the dialog on it.
        messages().effacer();
        remplirNouveau(*f, "PRJ3");
        messages().repondre(plat::vbYes);
        f->Cde_Crit->click();
        QCOMPARE(messages().textes(), QStringList{"Mettre à jour ?"});
        // The list holds the whole test's dialogs, so a single entry also confirms that the two
        // earlier attempts opened nothing.
        QCOMPARE(ouverts, QStringList{"fabonne:PRJ3"});
        QCOMPARE(compter("projets", "projet = 'PRJ3'"), 1);
        // A saved project: no question.
        messages().effacer();
        f->Cde_Assoc->click();
        QVERIFY(messages().vide());
        QCOMPARE(ouverts.last(), QStringLiteral("Fassoc2:PRJ3"));
    }

    void interrupteurs()
    {
        etat().AutFacturation = QStringLiteral("NON");
        etat().AutProduit = QStringLiteral("NON");
        etat().AutTache = QStringLiteral("NON");
        auto f = ouvrir();
        QVERIFY(f->Cadre3->isHidden());
        QVERIFY(f->Box12->isHidden());
        QVERIFY(f->Opt2->isHidden());
        QVERIFY(f->Cde_Ech->isHidden());
        QVERIFY(f->Cde_Crit->isHidden());
        QVERIFY(f->Cde_Bud->isHidden());
        // With these settings off, the window loses 300 and 720 twips, from 6560 down to 5540.
        QCOMPARE(f->hauteurTwips(), 6560 - 300 - 720);
    }

    void termes()
    {
        etat().TermesPerso = true;
        // One term can appear in several places: number 2 gives the window title, the caption of
        // Data1 and the label "Type Mission :".
        etat().Termes[2] = QStringLiteral("Mission");
        etat().Termes[6] = QStringLiteral("Achats");
        etat().Termes[9] = QStringLiteral("Forfait");
        auto f = ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Mission"));
        QCOMPARE(f->Data1->caption(), QStringLiteral("Mission"));
        QCOMPARE(f->Etiquette_type->text(), QStringLiteral("Type Mission :"));
        // The space after the apostrophe is part of the expected text.
        QCOMPARE(f->Etiquette_debours->text(), QStringLiteral("Compte d' Achats :"));
        // The user's word goes inside the fixed text, so the button keeps its "&" shortcut and its
        // closing dots.
        QCOMPARE(f->Cde_Crit->text(), QStringLiteral("&Critères Forfait..."));
    }
};

QTEST_MAIN(TstProjets)
#include "tst_projets.moc"
