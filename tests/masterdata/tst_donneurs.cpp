// The clients window and the subscription criteria dialog, driven as a user drives them: the
// payment clause, the code lists, and in the mode without projects the client's own project,
// its subscription and the deletion of the three together.
#include "masterdata/fabonne.h"
#include "masterdata/fdonneur.h"
#include "fixturefiches.h"
#include "platform/ui/combosaisie.h"
#include "platform/values/horloge.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

// Checks what the two windows write to the database and what they refuse, on a base refilled
// before each test with one client, MARTIN, and the codes it uses. Settings in etat() and extra
// rows are put in place before a window opens, since they decide what it shows. Most client tests
// go through remplirNouveau, then save and compare messages and tables. The subscription dialog is
// modal: a PiloteModal callback plays the user while montrerModal or a click on Cde_Crit waits,
// and the project is passed through etat().ProjetCourant. Messages pile up until effacer is
// called, so tests in several stages clear them in between.
class TstDonneurs : public QObject, FixtureFiches
{
    Q_OBJECT
    std::unique_ptr<fdonneur> ouvrir() { return FixtureFiches::ouvrir<fdonneur>(); }

    // A new client filled in as the user does, up to the save.
    void remplirNouveau(fdonneur &f, const QString &code, const QString &nom)
    {
        // Cde_Nouv has to come first, as it sets the defaults. The company and the payment mode
        // are not filled in here and keep those defaults.
        f.Cde_Nouv->click();
        taper(f.texte0, code);
        // The account is built from the first five characters of the code: DURAND gives 411DURAN,
        // and an empty code gives 411.
        taper(f.texte14, "411" + code.left(5));
        // SA, PME and NORD are the codes inserted by init, so a record filled this way passes the
        // list checks unless a test removes one of them.
        f.Box2->setTexte(QStringLiteral("SA"));
        taper(f.texte5, nom);
        f.Box4->setTexte(QStringLiteral("PME"));
        f.box1->setTexte(QStringLiteral("NORD"));
    }
    void sansProjets()
    {
        etat().AutProjet = QStringLiteral("NON");
        etat().Termes[2] = QStringLiteral("Dossier");
    }

private slots:
    void init()
    {
        QVERIFY(preparer());
        // The date is fixed so that the dates written in a client's own project can be compared
        // with constants.
        plat::fixerAujourdhui(QDate(2026, 3, 14));
        // SA is open to clients and SARL is not (pour_donneur is 0), which lets ouverture check
        // that the list is filtered.
        executer("INSERT INTO formes (forme, libelle_forme, pour_societe, pour_donneur) VALUES "
                 "('SA', 'Société anonyme', -1, -1), ('SARL', 'Responsabilité limitée', -1, 0)");
        // BETA is inserted before ALPHA so that a list in insertion order would fail the sorting
        // check.
        executer("INSERT INTO societes (societe, raison_soc) VALUES ('BETA', 'Beta SARL'), "
                 "('ALPHA', 'Alpha SA')");
        executer("INSERT INTO typdonn (type_donneur, libelle_typdon) VALUES ('PME', 'Petite "
                 "entreprise')");
        executer("INSERT INTO regroupements (code_regroup, libelle_regroup) VALUES ('NORD', "
                 "'Région nord')");
        // The stored clause is not the one the window would compose for Traite and 60 days, so
        // recomputing it on display would be noticed.
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale, forme, cpt_client, "
                 "mode_paiement, "
                 "jours_paiement, clause_paiement, type_donneur, code_regroup) VALUES "
                 "('MARTIN', 'ALPHA', 'Martin et fils', 'SA', '411MAR', 'Traite', 60, 'Clause "
                 "gardée', 'PME', 'NORD')");
    }
    // The real clock is put back after each test, so that the fixed date does not outlive it.
    void cleanup()
    {
        finir();
        plat::horlogeReelle();
    }

    // A row shown keeps its stored clause; the company list is sorted and labelled.
    void ouverture()
    {
        auto f = ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Donneurs d'ordres"));
        QCOMPARE(f->Data1->caption(), QStringLiteral("Donneurs"));
        QCOMPARE(f->clef0->text(), QStringLiteral("MARTIN"));
        QCOMPARE(f->Box3->elements(), (QStringList{"ALPHA", "BETA"}));
        QCOMPARE(f->Box2->elements(), QStringList{"SA"}); // forms for clients only
        QCOMPARE(f->Box5->elements(), (QStringList{"Chèque", "Traite", "Virement"}));
        QCOMPARE(f->findChild<QLabel *>("Box3_libelle")->text(), QStringLiteral("Alpha SA"));
        QCOMPARE(f->Box5->texte(), QStringLiteral("Traite"));
        QCOMPARE(f->Texte18->text(), QStringLiteral("Clause gardée"));
        // The full height, with the legal frame shown. cadreJuridiqueCache expects 930 less.
        QCOMPARE(f->hauteurTwips(), 6550);
        QCOMPARE(f->property("HelpContextID").toInt(), 50);
        QCOMPARE(sansNom(f.get()).join(","), QString());
        // The first click shows the payment panel, so that its controls are covered by the sansNom
        // check too. The second click hides it again.
        f->Cde_Paie->click();
        QCOMPARE(sansNom(f.get()).join(","), QString());
        f->Cde_Paie->click();
        QVERIFY(f->Cde_Crit->isHidden());
        QVERIFY(!f->panneauPaiementVisible());
        QVERIFY(messages().vide());
    }

    // A new client starts with the first company and payment by cheque at 0 days, and its clause
    // is composed at once from these. Only what remplirNouveau types is added before the save, so
    // the stored clause is the default one.
    void nouveauClient()
    {
        auto f = ouvrir();
        f->Cde_Nouv->click();
        QCOMPARE(f->Box3->texte(), QStringLiteral("ALPHA")); // first of the sorted list
        QCOMPARE(f->findChild<QLabel *>("Box3_libelle")->text(), QStringLiteral("Alpha SA"));
        QCOMPARE(f->Box5->texte(), QStringLiteral("Chèque"));
        // Zero days is worded "à réception facture" and not "à 0 jours".
        QCOMPARE(f->Texte17->text(), QStringLiteral("0"));
        QCOMPARE(f->Texte18->text(), QStringLiteral("Règlement par Chèque à réception facture"));
        remplirNouveau(*f, "DURAND", "Durand SA");
        f->Box3->setTexte(QStringLiteral(" BETA ")); // a code typed with blanks is written bare
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT societe FROM donneurs WHERE donneur = 'DURAND'").toString(),
                 QStringLiteral("BETA"));
        QCOMPARE(valeur("SELECT clause_paiement FROM donneurs WHERE donneur = 'DURAND'").toString(),
                 QStringLiteral("Règlement par Chèque à réception facture"));
        QCOMPARE(valeur("SELECT jours_paiement FROM donneurs WHERE donneur = 'DURAND'").toInt(), 0);
        QCOMPARE(compter("projets"), 0); // with projects, a client has none of its own
    }

    // The clause has three endings: a positive number of days is spelt out, zero means on receipt
    // of the invoice, and days that are not a number leave the clause at the mode alone.
    void clause_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("jours");
        QTest::addColumn<QString>("clause");
        QTest::newRow("traite") << "Traite"
                                << "30"
                                << "Règlement par Traite à 30 jours";
        QTest::newRow("chèque") << "Chèque"
                                << "0"
                                << "Règlement par Chèque à réception facture";
        QTest::newRow("virement, jours en lettres") << "Virement"
                                                    << "abc"
                                                    << "Règlement par Virement";
    }
    // The clause follows the mode and the days as they are typed or chosen; days in letters
    // stop the save with the payment panel shown.
    void clause()
    {
        QFETCH(QString, mode);
        QFETCH(QString, jours);
        QFETCH(QString, clause);
        auto f = ouvrir();
        remplirNouveau(*f, "DURAND", "Durand SA");
        f->Cde_Paie->click();
        QVERIFY(f->panneauPaiementVisible());
        // texte10 is disabled while the payment panel is up and enabled again when it is hidden.
        QVERIFY(!f->texte10->isEnabled());
        QCOMPARE(f->SSPanel1->text(), QStringLiteral("&Tél. / Fax"));
        QVERIFY(choisir(f->Box5, mode));
        // The days are typed after the mode is chosen, so the clause compared next has to reflect
        // both changes.
        taper(f->Texte17, jours);
        QCOMPARE(f->Texte18->text(), clause);
        f->Cde_Paie->click(); // hidden again; the failed check shows it
        QVERIFY(!f->panneauPaiementVisible());
        QVERIFY(f->texte10->isEnabled());
        f->Cde_Maj->click();
        // Only the save refuses the letters; typing them raised no message. The refusal brings
        // back the payment panel, where the field to correct is, and no client row is written.
        if (jours == "abc") {
            QCOMPARE(messages().textes(), QStringList{"Le nombre de jour doit être numérique"});
            QVERIFY(f->panneauPaiementVisible());
            QCOMPARE(f->SSPanel1->text(), QStringLiteral("&Tél. / Fax"));
            QCOMPARE(compter("donneurs", "donneur = 'DURAND'"), 0);
        } else {
            QVERIFY(messages().vide());
            QCOMPARE(
                valeur("SELECT clause_paiement FROM donneurs WHERE donneur = 'DURAND'").toString(),
                clause);
            QCOMPARE(
                valeur("SELECT mode_paiement FROM donneurs WHERE donneur = 'DURAND'").toString(),
                mode);
        }
    }

    // vider is a statement that empties a code table before the window opens. When it is empty the
    // account field is cleared instead. The last two rows differ only in the invoicing setting,
    // which decides whether the account is required.
    void controles_data()
    {
        QTest::addColumn<QString>("vider");
        QTest::addColumn<QString>("facturation");
        QTest::addColumn<QString>("message");
        QTest::newRow("sans regroupements") << "DELETE FROM regroupements"
                                            << ""
                                            << "Code regroupement inconnu";
        QTest::newRow("sans types") << "DELETE FROM typdonn"
                                    << ""
                                    << "Type de donneur d'ordres inconnu";
        QTest::newRow("sans compte") << ""
                                     << ""
                                     << "Vous devez saisir un compte général";
        QTest::newRow("sans compte ni facturation") << ""
                                                    << "NON"
                                                    << "";
    }
    // One mistake is made at a time in a record that is otherwise valid, so the single message
    // expected can only come from that mistake.
    void controles()
    {
        QFETCH(QString, vider);
        QFETCH(QString, facturation);
        QFETCH(QString, message);
        if (!vider.isEmpty())
            executer(vider);
        // Set before the window opens, because the setting also hides the account field and the
        // payment button.
        etat().AutFacturation = facturation;
        auto f = ouvrir();
        remplirNouveau(*f, "DURAND", "Durand SA");
        if (vider.isEmpty())
            f->texte14->clear();
        f->Cde_Maj->click();
        if (message.isEmpty()) {
            QVERIFY(messages().vide());
            QVERIFY(f->texte14->isHidden());
            QVERIFY(f->Cde_Paie->isHidden());
            // An account left empty is stored as NULL, not as an empty string.
            QCOMPARE(compter("donneurs", "donneur = 'DURAND' AND cpt_client IS NULL"), 1);
        } else {
            QCOMPARE(messages().textes(), QStringList{message});
            // The count stays at 1: only MARTIN, inserted by init, is there.
            QCOMPARE(compter("donneurs"), 1);
        }
    }

    // The mode without projects customises the terms: captions and messages follow them.
    void termesPersonnalises()
    {
        sansProjets();
        // The terms are replaced before the window opens, since its title, captions and button
        // texts are made from them.
        etat().TermesPerso = true;
        etat().AutAbonnement = QStringLiteral("OUI");
        etat().Termes[1] = QStringLiteral("Entité");
        etat().Termes[3] = QStringLiteral("Client");
        etat().Termes[9] = QStringLiteral("Forfait");
        auto f = ouvrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Client"));
        QCOMPARE(f->etiquetteCle->text(), QStringLiteral("Client :"));
        QCOMPARE(f->Etiquette_societe->text(), QStringLiteral("Entité :"));
        QCOMPARE(f->Etiquette_type->text(), QStringLiteral("Type Client :"));
        QCOMPARE(f->Data1->caption(), QStringLiteral("Fichier Client"));
        QCOMPARE(f->Cde_Crit->text(), QStringLiteral("&Critères Forfait..."));
        // The code is left empty so that the first save fails on it. The rest of the record is
        // valid and serves again for the second attempt.
        remplirNouveau(*f, "", "Sans code");
        f->Cde_Maj->click();
        QCOMPARE(messages().textes(), QStringList{"Vous devez saisir un code Client"});
        // Without this the first refusal would still be in the list compared below.
        messages().effacer();
        taper(f->texte0, "DUPONT");
        // XX is not in typdonn. The code typed just before has removed the first error, so the
        // type is what stops this save.
        f->Box4->setTexte(QStringLiteral("XX"));
        f->Cde_Maj->click();
        QCOMPARE(messages().textes(), QStringList{"Type de Client invalide"});
    }

    // The setting is given in lower case here, and must still count as a no. Hiding the frame also
    // shortens the window by its share, from 6550 to 5620.
    void cadreJuridiqueCache()
    {
        etat().AutJuridique = QStringLiteral("non");
        auto f = ouvrir();
        QVERIFY(f->Cadre2->isHidden());
        QCOMPARE(f->hauteurTwips(), 6550 - 930);
    }

    // Each row adds one record that must block the deletion of MARTIN, with the reason the user is
    // told. In the mode without projects the client's project bears the client's code, so time,
    // rates and expenses are tied to the client through their projet column.
    void references_data()
    {
        QTest::addColumn<bool>("sansProjets");
        QTest::addColumn<QString>("insertion");
        QTest::addColumn<QString>("raison");
        QTest::newRow("facture")
            << false << "INSERT INTO factures (no_piece, donneur) VALUES ('F1', 'MARTIN')"
            << "Des factures existent";
        QTest::newRow("facture, sans projets")
            << true << "INSERT INTO factures (no_piece, donneur) VALUES ('F1', 'MARTIN')"
            << "Des factures existent";
        QTest::newRow("projet") << false
                                << "INSERT INTO projets (projet, donneur) VALUES ('P1', 'MARTIN')"
                                << "Des références existent";
        QTest::newRow("répertoire")
            << false << "INSERT INTO repertorier (contact, donneur) VALUES ('C', 'MARTIN')"
            << "Des références existent";
        QTest::newRow("temps, sans projets")
            << true << "INSERT INTO travailler (individu, projet) VALUES ('I', 'MARTIN')"
            << "Des lignes de temps existent";
        QTest::newRow("tarif, sans projets")
            << true << "INSERT INTO affecter (individu, projet) VALUES ('I', 'MARTIN')"
            << "Des tarifs existent";
        QTest::newRow("débours, sans projets")
            << true << "INSERT INTO debourser (individu, projet) VALUES ('I', 'MARTIN')"
            << "Des lignes de débours existent";
    }
    void references()
    {
        QFETCH(bool, sansProjets);
        QFETCH(QString, insertion);
        QFETCH(QString, raison);
        // The this-> is needed: the local flag of the same name hides the method.
        if (sansProjets)
            this->sansProjets();
        // The client's own project and its subscription are there before the attempt, so that the
        // counts at the end can show that neither went.
        executer("INSERT INTO projets (projet, donneur, intitule) VALUES ('MARTIN', 'MARTIN', "
                 "'Martin et fils')");
        executer("INSERT INTO abonnement (projet, periodicite) VALUES ('MARTIN', 'M')");
        executer(insertion);
        auto f = ouvrir();
        // A yes stands ready, but the refusal is the only message expected: the references are
        // checked before any confirmation is asked.
        messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        QCOMPARE(messages().textes(),
                 QStringList{QStringLiteral("Suppression impossible\n") + raison});
        QCOMPARE(compter("donneurs"), 1);
        QCOMPARE(compter("projets", "projet = 'MARTIN'"), 1);
        QCOMPARE(compter("abonnement"), 1);
    }

    // --- the mode without projects ---

    void projetDuClient()
    {
        // Saving a client in this mode also creates a project with the same code, titled with the
        // client's name. A later save must update that project and leave alone what was changed in
        // it elsewhere.
        sansProjets();
        auto f = ouvrir();
        remplirNouveau(*f, "DUPONT", "Dupont et associés");
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QCOMPARE(compter("donneurs", "donneur = 'DUPONT'"), 1);
        QSqlQuery q = base().executer(
            "SELECT donneur, intitule, date_creation, date_debut, date_fin, cloture, "
            "budget, temps_prevu, statut, budget_Euro FROM projets WHERE projet = 'DUPONT'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("DUPONT"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Dupont et associés"));
        // Creation and start take the fixed date, 14 March 2026. The end is far off, in 2099, and
        // cloture is the last day of the fixed date's year.
        QCOMPARE(q.value(2).toString(), QStringLiteral("2026-03-14"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("2026-03-14"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("2099-12-31"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("2026-12-31"));
        QCOMPARE(q.value(6).toDouble(), 0.0);
        QCOMPARE(q.value(7).toDouble(), 0.0);
        // Both columns are left NULL at creation, not filled with a blank or a zero.
        QVERIFY(q.value(8).isNull());
        QVERIFY(q.value(9).isNull());

        // Saved again: only the client and the title are rewritten.
        executer("UPDATE projets SET date_debut = '2026-04-01', budget = 1500, donneur = 'X' WHERE "
                 "projet = 'DUPONT'");
        // The new client is brought up again as an existing row, so the next save follows the
        // update path and not the insert one.
        f->Data1->boutonDernier()->click();
        QCOMPARE(f->clef0->text(), QStringLiteral("DUPONT"));
        taper(f->texte5, "Dupont frères");
        f->Cde_Maj->click();
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join('|')));
        QCOMPARE(valeur("SELECT intitule FROM projets WHERE projet = 'DUPONT'").toString(),
                 QStringLiteral("Dupont frères"));
        // The 'X' put in by hand is replaced by the client's code, while the start date and the
        // budget of 1500 set by the same statement survive.
        QCOMPARE(valeur("SELECT donneur FROM projets WHERE projet = 'DUPONT'").toString(),
                 QStringLiteral("DUPONT"));
        QCOMPARE(valeur("SELECT date_debut FROM projets WHERE projet = 'DUPONT'").toString(),
                 QStringLiteral("2026-04-01"));
        QCOMPARE(valeur("SELECT budget FROM projets WHERE projet = 'DUPONT'").toDouble(), 1500.0);
        // Still one project: the second save found the first one's row and added none.
        QCOMPARE(compter("projets"), 1);
    }

    // Another client's project is not taken over; a project left by a client of the same
    // code is.
    void projetDUnAutreClient_data()
    {
        // client is the owner recorded in a project DUPONT that exists before the client does.
        // repris tells whether the new client DUPONT may take that project over.
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("repris");
        QTest::newRow("autre client") << "MARTIN" << false;
        QTest::newRow("même code") << "DUPONT" << true;
    }
    void projetDUnAutreClient()
    {
        QFETCH(QString, client);
        QFETCH(bool, repris);
        sansProjets();
        // The project is there without any client row named DUPONT, as a deleted client could have
        // left it.
        executer("INSERT INTO projets (projet, donneur, intitule) VALUES ('DUPONT', ?, 'Ancien')",
                 {client});
        auto f = ouvrir();
        remplirNouveau(*f, "DUPONT", "Dupont");
        f->Cde_Maj->click();
        if (repris) {
            QVERIFY(messages().vide());
            QCOMPARE(valeur("SELECT intitule FROM projets WHERE projet = 'DUPONT'").toString(),
                     QStringLiteral("Dupont"));
            QCOMPARE(compter("donneurs", "donneur = 'DUPONT'"), 1);
        } else {
            QCOMPARE(messages().textes(),
                     QStringList{"Le dossier DUPONT appartient à un autre donneur d'ordres"});
            // The window stays on the new record after the refusal, so the code can be changed and
            // the save tried again.
            QVERIFY(f->enNouveau());
            QCOMPARE(valeur("SELECT donneur FROM projets WHERE projet = 'DUPONT'").toString(),
                     client);
            QCOMPARE(valeur("SELECT intitule FROM projets WHERE projet = 'DUPONT'").toString(),
                     QStringLiteral("Ancien"));
            // The client row must not be written either, although nothing is wrong with it in
            // itself.
            QCOMPARE(compter("donneurs", "donneur = 'DUPONT'"), 0);
        }
    }

    // A refused client row leaves its project as it was, and a refused project leaves no
    // client: the two are written together or not at all.
    void clientEtProjetEnsemble()
    {
        // Each half of the save is made to fail in turn: first the client, by a duplicate code,
        // then the project, by a trigger. After each failure the tables must be as they were
        // before.
        sansProjets();
        executer("INSERT INTO projets (projet, donneur, intitule) VALUES ('MARTIN', 'MARTIN', "
                 "'Martin et fils')");
        auto f = ouvrir();
        // MARTIN is already a client, and its project would pass the owner check. The name
        // "Usurpateur" would therefore show in the title if the project were written and kept.
        remplirNouveau(*f, "MARTIN", "Usurpateur");
        f->Cde_Maj->click();
        QCOMPARE(messages().nombre(), 1);
        // 3022 is the number reported here for the duplicate client code.
        QVERIFY(messages().dernier().texte.startsWith(QStringLiteral("Erreur N°3022\n")));
        QCOMPARE(valeur("SELECT intitule FROM projets WHERE projet = 'MARTIN'").toString(),
                 QStringLiteral("Martin et fils"));

        messages().effacer();
        // From here on the database refuses every new project, so the project half of the next
        // save has to fail.
        executer("CREATE TRIGGER refus BEFORE INSERT ON projets BEGIN SELECT RAISE(ABORT, "
                 "'refusé'); END");
        // The same window is used again after a failure, which also checks that a refused save
        // leaves it able to start a new record.
        remplirNouveau(*f, "DUPONT", "Dupont");
        f->Cde_Maj->click();
        QCOMPARE(messages().nombre(), 1);
        QCOMPARE(messages().dernier().icone(), int(plat::vbCritical));
        QCOMPARE(compter("donneurs", "donneur = 'DUPONT'"), 0);
        QCOMPARE(compter("projets", "projet = 'DUPONT'"), 0);
        // The window shows only rows that are there.
        f->Data1->boutonDernier()->click();
        QCOMPARE(f->clef0->text(), QStringLiteral("MARTIN"));
        // The refused DUPONT must not linger in the window's recordset: one row, as in the table.
        QCOMPARE(f->donnees->recordset().recordCount(), 1);
    }

    // Deleting a client here takes its project with it, and the subscription, budget lines and due
    // dates attached to that project. The deletion is tried twice in the same window, first
    // blocked by the database, then free to go through.
    void suppressionSansProjets()
    {
        sansProjets();
        executer("INSERT INTO projets (projet, donneur, intitule) VALUES ('MARTIN', 'MARTIN', "
                 "'Martin et fils')");
        executer("INSERT INTO abonnement (projet, periodicite) VALUES ('MARTIN', 'M')");
        executer("INSERT INTO budgets (projet, TACHE, budget) VALUES ('MARTIN', 'T', 10)");
        executer("INSERT INTO echeances (projet, date_echeance, Montant) VALUES ('MARTIN', "
                 "'2026-06-01', 10)");
        // This project belongs to another client and has to survive the deletion, hence the count
        // of 1 at the end.
        executer("INSERT INTO projets (projet, donneur) VALUES ('AUTRE', 'X')");
        // A deletion the database refuses is said and takes nothing with it.
        executer("CREATE TRIGGER refus BEFORE DELETE ON donneurs BEGIN SELECT RAISE(ABORT, "
                 "'verrouillé'); END");
        auto f = ouvrir();
        messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        // Two messages: the confirmation, answered yes, then the database error.
        QCOMPARE(messages().nombre(), 2);
        QVERIFY(messages().dernier().texte.startsWith(QStringLiteral("Erreur N°")));
        QCOMPARE(compter("donneurs"), 1);
        // Whatever was removed before the client row was refused has to be back, so both projects
        // are still counted.
        QCOMPARE(compter("projets"), 2);
        QCOMPARE(compter("abonnement"), 1);

        executer("DROP TRIGGER refus");
        messages().effacer();
        // A new yes is queued for the second confirmation.
        messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        QCOMPARE(messages().textes(), QStringList{"Confirmez-vous la suppression ?"});
        QCOMPARE(compter("donneurs"), 0);
        QCOMPARE(compter("projets"), 1);
        QCOMPARE(compter("abonnement"), 0);
        QCOMPARE(compter("budgets"), 0);
        QCOMPARE(compter("echeances"), 0);
    }

    // The button needs an existing client: it is disabled on a new record and enabled again once
    // Cde_Actu returns to the stored one. The dialog it opens must already show that client's
    // criteria.
    void boutonAbonnement()
    {
        sansProjets();
        // Lower case is used here and upper case in termesPersonnalises; both must turn
        // subscriptions on.
        etat().AutAbonnement = QStringLiteral("oui");
        // The letter T is the quarterly one, so Option2 must be checked when the dialog opens.
        executer("INSERT INTO abonnement (projet, periodicite, terme, montant, mnt_Euro, ligne1) "
                 "VALUES ('MARTIN', 'T', 0, 300, 45.73, 'Honoraires')");
        auto f = ouvrir();
        QVERIFY(f->Cde_Crit->isVisible());
        QVERIFY(f->Cde_Crit->isEnabled());
        f->Cde_Nouv->click();
        QVERIFY(!f->Cde_Crit->isEnabled());
        f->Cde_Actu->click();
        QVERIFY(f->Cde_Crit->isEnabled());
        QString code;
        bool trimestre = false;
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *a = qobject_cast<fabonne *>(d);
            QVERIFY(a);
            code = a->Etiquette3->text();
            trimestre = a->Option2->isChecked();
            a->Cde_Quit->click();
        });
        f->Cde_Crit->click();
        // Proves that the dialog did open; without it, checks inside a callback that never ran
        // would go unnoticed.
        QCOMPARE(pilote.nombreOuverts(), 1);
        QCOMPARE(code, QStringLiteral("MARTIN"));
        QVERIFY(trimestre);
    }

    // --- subscription criteria ---

    void abonnement_data()
    {
        // option is the rank, from 0, of the radio button in Option1 to Option4, and lettre is
        // what that choice stores. The two terms alternate, so both are covered without trying all
        // eight combinations.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("lettre");
        QTest::addColumn<bool>("aEchoir");
        QTest::newRow("mensuel à échoir") << 0 << "M" << true;
        QTest::newRow("trimestriel échu") << 1 << "T" << false;
        QTest::newRow("semestriel à échoir") << 2 << "S" << true;
        QTest::newRow("annuel échu") << 3 << "A" << false;
    }
    // Each periodicity and term is stored, and shown again at the next opening.
    void abonnement()
    {
        QFETCH(int, option);
        QFETCH(QString, lettre);
        QFETCH(bool, aEchoir);
        etat().Monnaie = QStringLiteral("FRANC");
        // The dialog takes no project as a parameter. It reads this shared code, which must be set
        // before the dialog is built.
        etat().ProjetCourant = QStringLiteral("MARTIN");
        auto options = [](fabonne *a) {
            return QList<QRadioButton *>{a->Option1, a->Option2, a->Option3, a->Option4};
        };
        {
            // Each opening has its own block, so the first pilot and dialog are destroyed before
            // the second pair is created.
            plat::PiloteModal pilote([&](QDialog *d) {
                auto *a = static_cast<fabonne *>(d);
                // With no stored row there is nothing to delete, and the dialog proposes monthly,
                // payable in advance.
                QVERIFY(!a->existe());
                QVERIFY(!a->Cde_Supp->isEnabled());
                QVERIFY(a->Option1->isChecked());
                QVERIFY(a->Coche1->isChecked());
                QCOMPARE(a->Coche1->text(), QStringLiteral("à é&choir"));
                QCOMPARE(sansNom(a), QStringList());
                options(a).at(option)->click();
                // The box starts checked, so it is clicked only for a term in arrears. Its caption
                // follows its state.
                if (!aEchoir) {
                    a->Coche1->click();
                    QCOMPARE(a->Coche1->text(), QStringLiteral("é&chu"));
                }
                taper(a->montant, "1000");
                // 1000 francs divided by 6.55957 make 152.449, shown and then stored as 152.45.
                QCOMPARE(a->mnteuro->text(), QStringLiteral("152,45"));
                taper(a->texte4, "Abonnement annuel");
                a->Cde_Val->click();
                QVERIFY(!a->isVisible());
            });
            fabonne a;
            plat::montrerModal(&a);
        }
        QVERIFY(messages().vide());
        QCOMPARE(compter("abonnement"), 1);
        QSqlQuery q = base().executer(
            "SELECT projet, periodicite, terme, montant, mnt_Euro, ligne1 FROM abonnement");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("MARTIN"));
        QCOMPARE(q.value(1).toString(), lettre);
        // The term is compared with zero only, because a true value may be stored as -1, as the
        // rows inserted in these tests do.
        QCOMPARE(q.value(2).toInt() != 0, aEchoir);
        QCOMPARE(q.value(3).toDouble(), 1000.0);
        QCOMPARE(q.value(4).toDouble(), 152.45);
        QCOMPARE(q.value(5).toString(), QStringLiteral("Abonnement annuel"));
        {
            plat::PiloteModal pilote([&](QDialog *d) {
                auto *a = static_cast<fabonne *>(d);
                QVERIFY(a->existe());
                QVERIFY(a->Cde_Supp->isEnabled());
                QVERIFY(options(a).at(option)->isChecked());
                QCOMPARE(a->Coche1->isChecked(), aEchoir);
                QCOMPARE(a->Coche1->text(),
                         aEchoir ? QStringLiteral("à é&choir") : QStringLiteral("é&chu"));
                QCOMPARE(a->texte4->text(), QStringLiteral("Abonnement annuel"));
                // Validated again without a change: this must rewrite the existing row, so the
                // count below stays at 1 and the letter is the same.
                a->Cde_Val->click();
            });
            fabonne a;
            plat::montrerModal(&a);
        }
        QCOMPARE(compter("abonnement"), 1);
        QCOMPARE(valeur("SELECT periodicite FROM abonnement").toString(), lettre);
    }

    // Typed in euros: both currencies stored. A periodicity of another letter is kept.
    void abonnementEnEuros()
    {
        // Both settings are needed before the dialog is built for it to open on the euro amount
        // with the franc one hidden.
        etat().AutEuros = QStringLiteral("OUI");
        etat().Monnaie = QStringLiteral("EURO");
        etat().ProjetCourant = QStringLiteral("MARTIN");
        // X matches none of the four buttons. None is then checked, and validating must keep the
        // letter and not fall back on the monthly default.
        executer("INSERT INTO abonnement (projet, periodicite, terme) VALUES ('MARTIN', 'X', -1)");
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *a = static_cast<fabonne *>(d);
            QVERIFY(a->Voir->isVisible());
            QVERIFY(!a->Voir->isChecked());
            QVERIFY(a->mnteuro->isVisible());
            QVERIFY(!a->montant->isVisible());
            QCOMPARE(a->Etiquette2->text(), QStringLiteral("     M&ontant Euros :"));
            for (QRadioButton *o : {a->Option1, a->Option2, a->Option3, a->Option4})
                QVERIFY(!o->isChecked());
            taper(a->mnteuro, "100");
            // The hidden franc field still follows: 100 × 6.55957 = 655.957, rounded to 655,96.
            // This is the value stored in montant.
            QCOMPARE(a->montant->text(), QStringLiteral("655,96"));
            a->Cde_Val->click();
        });
        fabonne a;
        plat::montrerModal(&a);
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT montant FROM abonnement").toDouble(), 655.96);
        QCOMPARE(valeur("SELECT mnt_Euro FROM abonnement").toDouble(), 100.0);
        QCOMPARE(valeur("SELECT periodicite FROM abonnement").toString(), QStringLiteral("X"));
        // Entering amounts in the dialog must not change the currency chosen for the session.
        QCOMPARE(etat().Monnaie, QStringLiteral("EURO"));
    }

    // francs and euros are what is typed, and taux is the conversion rate in force. With the rate
    // missing or zero, 100 francs give no euro amount, and the empty euro field is what gets
    // reported; a zero rate must not end in a division.
    void montantRefuse_data()
    {
        QTest::addColumn<QString>("taux");
        QTest::addColumn<QString>("francs");
        QTest::addColumn<QString>("euros");
        QTest::addColumn<QString>("message");
        QTest::newRow("vide") << "6.55957"
                              << ""
                              << ""
                              << "Le montant doit être renseigné";
        QTest::newRow("lettres") << "6.55957"
                                 << "abc"
                                 << ""
                                 << "Le montant doit être numérique";
        QTest::newRow("euros en lettres") << "6.55957"
                                          << "100"
                                          << "abc"
                                          << "Le montant en euros doit être numérique";
        QTest::newRow("sans taux, pas de conversion") << ""
                                                      << "100"
                                                      << ""
                                                      << "Le montant en euros doit être renseigné";
        QTest::newRow("taux nul") << "0"
                                  << "100"
                                  << ""
                                  << "Le montant en euros doit être renseigné";
    }
    // A refused amount keeps the dialog open, writes nothing and moves the focus to the field at
    // fault.
    void montantRefuse()
    {
        QFETCH(QString, taux);
        QFETCH(QString, francs);
        QFETCH(QString, euros);
        QFETCH(QString, message);
        // Set before the dialog opens, so that the rate is already in force when the francs are
        // typed.
        etat().TauxEuro = taux;
        etat().Monnaie = QStringLiteral("FRANC");
        etat().ProjetCourant = QStringLiteral("MARTIN");
        bool resteOuvert = false;
        QString focus;
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *a = static_cast<fabonne *>(d);
            // Qt reports a focus widget only for an active window, and a window opened by a test
            // may not be active by itself.
            QApplication::setActiveWindow(a);
            taper(a->montant, francs);
            // The euros are written after the francs, since typing francs fills the euro field and
            // would replace "abc" by the converted 15,24.
            if (!euros.isEmpty())
                a->mnteuro->setText(euros);
            a->Cde_Val->click();
            resteOuvert = a->isVisible();
            // The focus is read while the dialog is still there. No focus at all gives an empty
            // name, which fails the comparison and does not crash.
            focus =
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        });
        fabonne a;
        plat::montrerModal(&a);
        QCOMPARE(messages().textes(), QStringList{message});
        QVERIFY(resteOuvert);
        // Only the messages about the euro amount contain "euros", so the wording is enough to
        // tell which field must have the focus.
        QCOMPARE(focus,
                 message.contains("euros") ? QStringLiteral("mnteuro") : QStringLiteral("montant"));
        QCOMPARE(compter("abonnement"), 0);
    }

    // The deletion is asked twice, in two openings of the dialog. No answer is queued for the
    // first question, and it counts as a no.
    void abonnementSupprime()
    {
        etat().ProjetCourant = QStringLiteral("MARTIN");
        executer("INSERT INTO abonnement (projet, periodicite, montant, mnt_Euro) VALUES "
                 "('MARTIN', 'M', 10, 1.52)");
        // No: the row and the dialog stay.
        bool ouvert = false;
        {
            plat::PiloteModal pilote([&](QDialog *d) {
                auto *a = static_cast<fabonne *>(d);
                a->Cde_Supp->click();
                ouvert = a->isVisible();
                // The dialog is still open after the refusal and has to be left explicitly for
                // montrerModal to return.
                a->Cde_Quit->click();
            });
            fabonne a;
            plat::montrerModal(&a);
        }
        QVERIFY(ouvert);
        QCOMPARE(messages().textes(), QStringList{"Confirmez-vous la suppression ?"});
        QCOMPARE(messages().dernier().titre, QStringLiteral("Critères d'abonnement"));
        QCOMPARE(compter("abonnement"), 1);
        messages().repondre(plat::vbYes);
        {
            plat::PiloteModal pilote(
                [&](QDialog *d) { static_cast<fabonne *>(d)->Cde_Supp->click(); });
            fabonne a;
            // A confirmed deletion closes the dialog by itself, with Accepted as its result; the
            // callback clicks nothing else.
            QCOMPARE(plat::montrerModal(&a), int(QDialog::Accepted));
        }
        QCOMPARE(compter("abonnement"), 0);
    }

    // Quitter writes nothing, new criteria or changed ones.
    void abonnementQuitte()
    {
        etat().ProjetCourant = QStringLiteral("MARTIN");
        etat().Monnaie = QStringLiteral("FRANC");
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *a = static_cast<fabonne *>(d);
            // A valid amount is typed first, so that there is something to lose: the empty table
            // then shows that quitting did not save it.
            taper(a->montant, "100");
            a->Cde_Quit->click();
        });
        fabonne a;
        plat::montrerModal(&a);
        QCOMPARE(compter("abonnement"), 0);
    }
};

// Supplies main, with the application object the windows need. The moc output follows because the
// class is declared in this source file.
QTEST_MAIN(TstDonneurs)
#include "tst_donneurs.moc"
