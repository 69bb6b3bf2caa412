// The record windows, driven as a user drives them: companies (the plainest member of the
// pattern) and contacts.
#include "masterdata/fcontact.h"
#include "masterdata/fsociete.h"
#include "commun/etat.h"
#include "fenetres/fexpr.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include "fixturefiches.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace {
// The companies window with the pattern's save-before-dialog step, as the individuals and
// projects windows use it.
class SocieteAvecDialogue : public fsociete
{
public:
    using fsociete::enregistrerAvantDialogue;
};
} // namespace

// Drives fsociete and fcontact through their own buttons and boxes, then checks three things: what
// the window shows, which messages were raised, and what the tables hold. Each test starts from a
// fresh fixture with two companies and two contacts, so a count of 2 means that nothing was added
// or removed. Settings in etat() are made before the window is opened, since titles, visible boxes
// and amounts are checked against them right after opening. Message answers are queued with
// repondre before the click that asks.
class TstFiches : public QObject, FixtureFiches
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(preparer());
        // The flags are not all the same non-zero value: SA has -1 and SARL has 1, and both must
        // count as forms for companies. ASSO has 0 there, so it exists in the table but must be
        // neither offered nor accepted.
        executer("INSERT INTO formes (forme, libelle_forme, pour_societe, pour_donneur) VALUES "
                 "('SA', 'Société anonyme', -1, -1), ('SARL', 'Responsabilité limitée', 1, 0), "
                 "('ASSO', 'Association', 0, -1)");
        // 999 is deliberately not the euro value of 1000 francs, which would be 152,45. Any
        // conversion made by merely showing or saving the row would therefore be visible.
        executer("INSERT INTO societes (societe, raison_soc, forme, capital, capital_Euro, "
                 "lettre_chrono, clause) "
                 "VALUES ('ALPHA', 'Alpha SA', 'SA', 1000, 999, 'A', 'Clause alpha'), "
                 "('BETA', 'Beta SARL', 'SARL', NULL, NULL, 'B', NULL)");
        executer("INSERT INTO titres (titre, libelle_titre) VALUES ('M', 'Monsieur'), ('MME', "
                 "'Madame')");
        // RESP goes in before COMPTA, so a list in insertion order would differ from the sorted
        // one expected at the end.
        executer(
            "INSERT INTO typcontact (type_contact, libelle_typcon) VALUES ('RESP', 'Responsable'), "
            "('COMPTA', 'Comptable')");
        executer("INSERT INTO contacts (contact, titre, type_contact, nom_contact) VALUES "
                 "('DURAND', 'M', 'RESP', 'Durand'), ('MARTIN', 'MME', 'COMPTA', 'Martin')");
    }
    void cleanup() { finir(); }

    // The window opens on the first row, key panel shown, label of the form looked up.
    void ouvertureSurLaPremiereLigne()
    {
        // The wait cursor is set here and must be released by the opening of the window.
        plat::curseurAttente(); // as the menu command does
        auto f = ouvrir<fsociete>();
        QVERIFY(!plat::curseurEnAttente());
        QCOMPARE(f->objectName(), QStringLiteral("fsociete"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Sociétés"));
        QCOMPARE(f->clef0->text(), QStringLiteral("ALPHA"));
        // The key has two widgets: clef0 shows the code of an existing row, and texte0 takes its
        // place while a new row is typed.
        QVERIFY(f->clef0->isVisible());
        QVERIFY(!f->texte0->isVisible());
        QCOMPARE(f->Box1->texte(), QStringLiteral("SA"));
        QCOMPARE(f->forme().libelle->text(), QStringLiteral("Société anonyme"));
        // Only the forms for companies are offered.
        QCOMPARE(f->Box1->elements(), (QStringList{"SA", "SARL"}));
        QCOMPARE(f->hauteurTwips(), 6595);
        QVERIFY(messages().vide());
    }

    // A field changed then a move writes nothing; the same change then Mettre à jour does.
    void regleDeSauvegarde()
    {
        auto f = ouvrir<fsociete>();
        taper(f->texte2, "Alpha modifiee");
        // Moving reloads the boxes from the row reached and drops the edit. Going back must then
        // show the stored name, not the typed one.
        f->Data1->boutonSuivant()->click();
        QCOMPARE(f->clef0->text(), QStringLiteral("BETA"));
        QCOMPARE(valeur("SELECT raison_soc FROM societes WHERE societe = 'ALPHA'").toString(),
                 QStringLiteral("Alpha SA"));
        f->Data1->boutonPrecedent()->click();
        QCOMPARE(f->texte2->text(), QStringLiteral("Alpha SA"));
        taper(f->texte2, "Alpha modifiee");
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT raison_soc FROM societes WHERE societe = 'ALPHA'").toString(),
                 QStringLiteral("Alpha modifiee"));
        // Saving one changed field must leave the others as stored: capital_Euro stays at 999 and
        // is not recomputed from the capital.
        QCOMPARE(valeur("SELECT capital FROM societes WHERE societe = 'ALPHA'").toDouble(), 1000.0);
        QCOMPARE(valeur("SELECT capital_Euro FROM societes WHERE societe = 'ALPHA'").toDouble(),
                 999.0);
    }

    // A code typed in a combo and not saved goes with the move, even back to a row holding
    // the same code as before; a later save keeps the stored code.
    void comboTapeePerdueAuDeplacement()
    {
        auto f = ouvrir<fsociete>();
        QTest::keyClicks(f->Box1->lineEdit(), "RL"); // "SA" becomes "SARL"
        QCOMPARE(f->Box1->texte(), QStringLiteral("SARL"));
        // ALPHA is already the first row, so the move lands on the row shown and loads the same
        // stored code, SA. A refresh that compared the new row's code with the previous row's
        // would see no difference and leave SARL in the box.
        f->Data1->boutonPremier()->click();
        QCOMPARE(f->clef0->text(), QStringLiteral("ALPHA"));
        QCOMPARE(f->Box1->texte(), QStringLiteral("SA"));
        QCOMPARE(f->forme().libelle->text(), QStringLiteral("Société anonyme"));
        taper(f->texte2, "Alpha bis");
        // This save would write SARL if the window still remembered the typed code behind the
        // displayed one.
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT forme FROM societes WHERE societe = 'ALPHA'").toString(),
                 QStringLiteral("SA"));
        QCOMPARE(valeur("SELECT raison_soc FROM societes WHERE societe = 'ALPHA'").toString(),
                 QStringLiteral("Alpha bis"));
    }

    // A list chosen by a rule on the code table's rows (as open projects or the types that
    // are not piece types): only those rows are offered, and a code left out is refused.
    void listeSelonUneRegle()
    {
        auto f = ouvrir<fsociete>();
        // garder is called with the query placed on a row of the code table and tells whether to
        // keep it. "Société anonyme" starts with "Soc" and stays; "Responsabilité limitée" does
        // not.
        f->forme().garder = [](const QSqlQuery &q) {
            return q.value("libelle_forme").toString().startsWith("Soc");
        };
        // The list was filled when the window opened, so the rule takes effect at the next
        // activation, which fills it again.
        f->activer();
        QCOMPARE(f->Box1->elements(), QStringList{"SA"});
        f->Cde_Nouv->click();
        taper(f->texte0, "GAMMA");
        // SARL is in the table and allowed for companies, so its refusal shows that the check
        // follows the list offered, not the table.
        f->Box1->setTexte(QStringLiteral("SARL"));
        taper(f->texte2, "Gamma");
        f->Cde_Maj->click();
        QCOMPARE(messages().textes(), QStringList{"Forme juridique inconnue"});
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes").toInt(), 2);
    }

    // A code typed with blanks around it passes the list check and is written bare.
    void codeTapeAvecBlancs()
    {
        auto f = ouvrir<fsociete>();
        f->Cde_Nouv->click();
        taper(f->texte0, "GAMMA");
        // Blanks around a code are forgiven, but its case is not: controleSaisie has "sa" refused.
        f->Box1->setTexte(QStringLiteral("  SA "));
        taper(f->texte2, "Gamma");
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT forme FROM societes WHERE societe = 'GAMMA'").toString(),
                 QStringLiteral("SA"));
    }

    // Quitter drops what was typed, without a question.
    void quitterSansEnregistrer()
    {
        auto f = ouvrir<fsociete>();
        taper(f->texte2, "Perdu");
        f->Cde_Quit->click();
        QVERIFY(!f->isVisible());
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT raison_soc FROM societes WHERE societe = 'ALPHA'").toString(),
                 QStringLiteral("Alpha SA"));
    }

    void nouvelleSociete()
    {
        // The setting is in place before the window opens. The default button then follows the
        // mode: Cde_Maj while a new row is typed, Cde_Nouv again once it is saved.
        etat().ToucheRetour = QStringLiteral("oui");
        auto f = ouvrir<fsociete>();
        f->Cde_Nouv->click();
        QVERIFY(f->enNouveau());
        QVERIFY(f->texte0->isVisible());
        QCOMPARE(f->boutonDefaut(), f->Cde_Maj);
        // The key is normalised in the box itself, before any save: the leading blank goes and the
        // letters become capitals.
        taper(f->texte0, " gamma");
        QCOMPARE(f->texte0->text(), QStringLiteral("GAMMA"));
        f->Box1->setTexte(QStringLiteral("SARL"));
        taper(f->texte2, "Gamma");
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QVERIFY(!f->enNouveau());
        QCOMPARE(f->boutonDefaut(), f->Cde_Nouv);
        QCOMPARE(valeur("SELECT forme FROM societes WHERE societe = 'GAMMA'").toString(),
                 QStringLiteral("SARL"));
        QCOMPARE(valeur("SELECT raison_soc FROM societes WHERE societe = 'GAMMA'").toString(),
                 QStringLiteral("Gamma"));
    }

    void codeExistant()
    {
        auto f = ouvrir<fsociete>();
        // BETA is shown so that the clashing code is not the current row. Should the failed insert
        // turn into an update, either ALPHA or BETA would end up with the name "Doublon".
        f->Data1->boutonSuivant()->click(); // BETA shown
        f->Cde_Nouv->click();
        taper(f->texte0, "ALPHA");
        f->Box1->setTexte(QStringLiteral("SARL"));
        taper(f->texte2, "Doublon");
        f->Cde_Maj->click();
        QCOMPARE(messages().nombre(), 1);
        // The duplicate is reported by the standard error box and not by a check of the window.
        // Only the start of the text is compared, up to the line break after the number.
        QVERIFY(messages().dernier().texte.startsWith(QStringLiteral("Erreur N°3022\n")));
        QCOMPARE(messages().dernier().icone(), int(plat::vbCritical));
        // Unlike a failed check, which keeps the window in new mode, a failed write ends that mode
        // and brings the key label back, with the typed values still in the boxes.
        QVERIFY(!f->enNouveau());
        QVERIFY(f->clef0->isVisible());
        QCOMPARE(f->texte2->text(), QStringLiteral("Doublon")); // typed values still shown
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes").toInt(), 2);
        QCOMPARE(valeur("SELECT raison_soc FROM societes WHERE societe = 'ALPHA'").toString(),
                 QStringLiteral("Alpha SA"));
        // The next move drops them.
        f->Data1->boutonPremier()->click();
        QCOMPARE(f->clef0->text(), QStringLiteral("ALPHA"));
        QCOMPARE(f->texte2->text(), QStringLiteral("Alpha SA"));
        // Reading BETA again shows that the move saved nothing over the row that was current
        // before Nouveau.
        f->Data1->boutonDernier()->click();
        QCOMPARE(f->texte2->text(), QStringLiteral("Beta SARL"));
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes").toInt(), 2);
        QCOMPARE(messages().nombre(), 1);
    }

    void controleSaisie_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("forme");
        QTest::addColumn<QString>("raison");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row breaks one rule and leaves the others satisfied, so the message and the focus
        // can be tied to that rule. Focus is expected on the widget holding the refused value.
        QTest::newRow("code vide") << ""
                                   << "SA"
                                   << "X"
                                   << "Vous devez saisir un code société"
                                   << "texte0";
        QTest::newRow("forme en minuscules") << "G"
                                             << "sa"
                                             << "X"
                                             << "Forme juridique inconnue"
                                             << "Box1";
        // ASSO is a real form with its company flag at 0, whereas XX is in no row; both give the
        // same message.
        QTest::newRow("forme pas pour les sociétés") << "G"
                                                     << "ASSO"
                                                     << "X"
                                                     << "Forme juridique inconnue"
                                                     << "Box1";
        QTest::newRow("forme inconnue") << "G"
                                        << "XX"
                                        << "X"
                                        << "Forme juridique inconnue"
                                        << "Box1";
        // A name made of blanks counts as empty.
        QTest::newRow("raison sociale blanche") << "G"
                                                << "SA"
                                                << "   "
                                                << "Vous devez saisir une raison sociale"
                                                << "texte2";
    }
    void controleSaisie()
    {
        QFETCH(QString, code);
        QFETCH(QString, forme);
        QFETCH(QString, raison);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto f = ouvrir<fsociete>();
        // QApplication::focusWidget() gives a widget only when one of the application's windows is
        // active, so the window is activated by hand before the focus is checked.
        QApplication::setActiveWindow(f.get());
        f->Cde_Nouv->click();
        taper(f->texte0, code);
        f->Box1->setTexte(forme);
        f->texte2->setText(raison);
        f->Cde_Maj->click();
        QCOMPARE(messages().textes(), QStringList{message});
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        // A refused entry leaves -1 in the shared state. The cast is needed because QCOMPARE wants
        // the same type on both sides.
        QCOMPARE(etat().EtatControle, qint16(-1));
        QVERIFY(f->enNouveau()); // a failed check leaves the window as it was
        // With no focus widget the name compared is empty, so the test fails with a readable
        // message and does not follow a null pointer.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                             : QString(),
                 focus);
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes").toInt(), 2);
    }

    void references_data()
    {
        QTest::addColumn<QString>("insertion");
        QTest::addColumn<QString>("raison");
        // Each row creates one reference to ALPHA in one table, so every table is shown to block
        // the deletion by itself. Clients and individuals share a reason; invoices and operations
        // each have their own.
        QTest::newRow("un client")
            << "INSERT INTO donneurs (donneur, societe) VALUES ('CLI', 'ALPHA')"
            << "Des références existent";
        QTest::newRow("une facture seulement")
            << "INSERT INTO factures (no_piece, societe) VALUES ('F1', 'ALPHA')"
            << "Des factures existent";
        QTest::newRow("un individu")
            << "INSERT INTO individus (individu, societe) VALUES ('IND', 'ALPHA')"
            << "Des références existent";
        QTest::newRow("une opération") << "INSERT INTO operations (societe) VALUES ('ALPHA')"
                                       << "Des opérations existent";
    }
    void references()
    {
        QFETCH(QString, insertion);
        QFETCH(QString, raison);
        executer(insertion);
        auto f = ouvrir<fsociete>();
        f->Cde_Supp->click();
        // The list holds the refusal alone: the reference check comes before the confirmation,
        // which is never asked.
        QCOMPARE(messages().textes(),
                 QStringList{QStringLiteral("Suppression impossible\n") + raison});
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes WHERE societe = 'ALPHA'").toInt(), 1);
    }

    void suppression()
    {
        auto f = ouvrir<fsociete>();
        // No is the default answer: nothing goes.
        f->Cde_Supp->click();
        QCOMPARE(messages().nombre(), 1);
        const auto question = messages().dernier();
        QCOMPARE(question.texte, QStringLiteral("Confirmez-vous la suppression ?"));
        QCOMPARE(question.style, int(plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2));
        QCOMPARE(question.titre, QStringLiteral("Sociétés"));
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes").toInt(), 2);
        messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes WHERE societe = 'ALPHA'").toInt(), 0);
        // After the deletion the window stands on the remaining row and not on an empty form.
        QCOMPARE(f->clef0->text(), QStringLiteral("BETA"));
    }

    void rechercheAnnuleeToutLaTable()
    {
        auto f = ouvrir<fsociete>();
        {
            // A search that keeps BETA only.
            plat::PiloteModal pilote([](QDialog *d) {
                auto *fx = qobject_cast<Fexpr *>(d);
                QVERIFY(fx);
                // The position comes from the column names, so the test does not depend on the
                // order of the table's columns.
                const int i = int(fx->nomsColonnes().indexOf("societe"));
                fx->LibChamp->setCurrentIndex(i);
                // setCurrentIndex does not send activated, which Qt keeps for a choice made by the
                // user, so the signal is sent by hand for the dialog to react to the column
                // chosen.
                emit fx->LibChamp->activated(i);
                fx->Choix->setTexte(QStringLiteral("BETA"));
                fx->Choix_Click();
                fx->Commande1->click();
            });
            f->Cde_Rech->click();
            QCOMPARE(pilote.nombreOuverts(), 1);
        }
        QCOMPARE(etat().NomTable, QStringLiteral("societes"));
        QCOMPARE(f->donnees->recordset().recordCount(), 1);
        QCOMPARE(f->clef0->text(), QStringLiteral("BETA"));
        {
            // Commande2 cancels. The earlier condition is not kept: the window goes back to both
            // rows and to the first of them.
            plat::PiloteModal pilote(
                [](QDialog *d) { qobject_cast<Fexpr *>(d)->Commande2->click(); });
            f->Cde_Rech->click();
        }
        QCOMPARE(f->donnees->recordset().recordCount(), 2);
        QCOMPARE(f->clef0->text(), QStringLiteral("ALPHA"));
        QVERIFY(messages().vide());
    }

    // A deletion re-opens the search result, not the whole table.
    void suppressionDansUneRecherche()
    {
        executer("INSERT INTO societes (societe, raison_soc, forme) VALUES ('BETA2', 'Beta deux', "
                 "'SA')");
        auto f = ouvrir<fsociete>();
        // The condition is placed in the shared state before the search, and the dialog is
        // accepted at once with it. The star matches any ending, so BETA and BETA2 are both found.
        etat().ExprSelection = QStringLiteral("societe Like 'BETA*'");
        {
            plat::PiloteModal pilote(
                [](QDialog *d) { qobject_cast<Fexpr *>(d)->Commande1->click(); });
            f->Cde_Rech->click();
        }
        QCOMPARE(f->donnees->recordset().recordCount(), 2);
        QCOMPARE(f->clef0->text(), QStringLiteral("BETA"));
        messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes").toInt(), 2);
        // Of three companies two remain in the table, ALPHA and BETA2, but one in the recordset. A
        // count of 2 here would mean that the whole table had been opened again.
        QCOMPARE(f->donnees->recordset().recordCount(), 1);
        QCOMPARE(f->clef0->text(), QStringLiteral("BETA2"));
    }

    // A condition the translator refuses never reaches the database: the standard error box.
    void conditionRefusee()
    {
        auto f = ouvrir<fsociete>();
        // The text holds a second statement after the semicolon. The row count below shows that it
        // was not run.
        etat().ExprSelection = QStringLiteral("societe = 'A'; DELETE FROM societes");
        plat::PiloteModal pilote([](QDialog *d) { qobject_cast<Fexpr *>(d)->Commande1->click(); });
        f->Cde_Rech->click();
        QCOMPARE(messages().nombre(), 1);
        QVERIFY(messages().dernier().texte.startsWith(QStringLiteral("Erreur N°3075\n")));
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes").toInt(), 2);
        // The refused search must leave the window usable: Actualiser opens both rows again.
        f->Cde_Actu->click();
        QCOMPARE(f->donnees->recordset().recordCount(), 2);
    }

    void sansFacturation()
    {
        etat().AutFacturation = QStringLiteral("NON");
        auto f = ouvrir<fsociete>();
        QVERIFY(f->Cadre3->isHidden());
        // The window is 1095 twips shorter than with billing, 5500 against 6595, as the billing
        // frame is hidden.
        QCOMPARE(f->hauteurTwips(), 5500);
        taper(f->texte2, "Alpha bis");
        // The hidden boxes still belong to the row, so saving must not blank the letter and the
        // clause that the user cannot see.
        f->Cde_Maj->click();
        QCOMPARE(valeur("SELECT lettre_chrono FROM societes WHERE societe = 'ALPHA'").toString(),
                 QStringLiteral("A"));
        QCOMPARE(valeur("SELECT clause FROM societes WHERE societe = 'ALPHA'").toString(),
                 QStringLiteral("Clause alpha"));
    }

    void francsEuros()
    {
        etat().AutEuros = QStringLiteral("OUI");
        etat().Monnaie = QStringLiteral("FRANC");
        auto f = ouvrir<fsociete>();
        QVERIFY(f->Voir->isVisible());
        QVERIFY(f->Voir->isChecked());
        QVERIFY(f->Texte12->isVisible());
        QVERIFY(!f->Texte15->isVisible());
        // Showing a row reformats its amounts but converts nothing: the stored euros stay.
        QCOMPARE(f->Texte12->text(), QStringLiteral("1 000,00"));
        // 999,00 is the stored amount; a conversion at load would have given 152,45.
        QCOMPARE(f->Texte15->text(), QStringLiteral("999,00"));
        // Typing in one box recomputes the other: 100 / 6.55957 = 15.245, shown as 15,24.
        taper(f->Texte12, "100");
        QCOMPARE(f->Texte15->text(), QStringLiteral("15,24"));
        f->Voir->click();
        QVERIFY(!f->Voir->isChecked());
        QVERIFY(f->Texte15->isVisible());
        QVERIFY(!f->Texte12->isVisible());
        QCOMPARE(f->Voir->text(), QStringLiteral("&Euros"));
        // The switch also changes the currency in the shared state, not just the box shown in this
        // window.
        QCOMPARE(etat().Monnaie, QStringLiteral("EURO"));
        // The way back is not exact: 15,24 x 6.55957 = 99.968, shown as 99,97 and not 100. This is
        // why converting a row merely because it is shown would make amounts drift.
        taper(f->Texte15, "15,24");
        QCOMPARE(f->Texte12->text(), QStringLiteral("99,97"));
    }

    void sansEurosLeSwitchEstCache()
    {
        etat().AutEuros = QStringLiteral("");
        etat().Monnaie = QStringLiteral("FRANC");
        auto f = ouvrir<fsociete>();
        QVERIFY(!f->Voir->isVisible());
        // With the switch hidden the user cannot change currency, so the box that matches Monnaie
        // has to be the visible one.
        QVERIFY(f->Texte12->isVisible());
    }

    void termePersonnalise()
    {
        etat().TermesPerso = true;
        // Entry 1 replaces the word for a company in the title, key label, caption and message,
        // and entry 7 replaces the one for its legal form.
        etat().Termes[1] = QStringLiteral("Entité");
        etat().Termes[7] = QStringLiteral("Statut");
        auto f = ouvrir<fsociete>();
        QCOMPARE(f->windowTitle(), QStringLiteral("Entité"));
        QCOMPARE(f->etiquetteCle->text(), QStringLiteral("Entité :"));
        QCOMPARE(f->Etiquette_forme->text(), QStringLiteral("Statut :"));
        QCOMPARE(f->Data1->caption(), QStringLiteral("Fichier Entité"));
        f->Cde_Nouv->click();
        f->Cde_Maj->click();
        QCOMPARE(messages().textes(), QStringList{"Vous devez saisir un code Entité"});
        // The recorder keeps every message, and textes() is compared as a whole list, so the first
        // one is removed before the second check.
        messages().effacer();
        taper(f->texte0, "G");
        f->Box1->setTexte(QStringLiteral("XX"));
        f->Cde_Maj->click();
        QCOMPARE(messages().textes(), QStringList{"Statut invalide"});
    }

    // A code added to the code table is offered from the next activation on.
    void listeRechargeeALActivation()
    {
        auto f = ouvrir<fsociete>();
        // The row is added behind the open window, whose list is a copy made earlier; the check
        // before activer shows that it is not yet there.
        executer("INSERT INTO formes (forme, libelle_forme, pour_societe) VALUES ('SAS', "
                 "'Simplifiée', -1)");
        QVERIFY(!f->Box1->contientElement("SAS"));
        f->activer();
        QVERIFY(f->Box1->contientElement("SAS"));
        QCOMPARE(f->Box1->texte(), QStringLiteral("SA")); // the text held is kept
    }

    void miseAJourAvantDialogue()
    {
        auto f = ouvrir<SocieteAvecDialogue>();
        // On an existing row the step answers true at once, so the caller may open its dialog
        // without saving anything.
        QVERIFY(f->enregistrerAvantDialogue()); // not a new row: no question
        QVERIFY(messages().vide());
        f->Cde_Nouv->click();
        etat().NouvelleFiche = true;
        // The company name is left empty on purpose: the second pass needs a row that fails its
        // check.
        taper(f->texte0, "GAMMA");
        f->Box1->setTexte(QStringLiteral("SA"));
        // No: nothing saved, no dialog.
        messages().repondre(plat::vbNo);
        // False tells the caller not to open its dialog. The row stays in new mode with its typed
        // values, which the next two passes use again.
        QVERIFY(!f->enregistrerAvantDialogue());
        QCOMPARE(messages().textes(), QStringList{"Mettre à jour ?"});
        QCOMPARE(messages().dernier().style, int(plat::vbYesNo | plat::vbQuestion));
        QCOMPARE(valeur("SELECT COUNT(*) FROM societes").toInt(), 2);
        // Yes with a failing check: the check's message, no dialog.
        messages().effacer();
        messages().repondre(plat::vbYes);
        // Answering Yes does not bypass the entry checks: the question comes first, then the
        // check's own message, and the result is false as for No.
        QVERIFY(!f->enregistrerAvantDialogue());
        QCOMPARE(messages().textes(),
                 (QStringList{"Mettre à jour ?", "Vous devez saisir une raison sociale"}));
        // Yes with a good row: saved, and the window stands on it.
        messages().effacer();
        taper(f->texte2, "Gamma");
        messages().repondre(plat::vbYes);
        QVERIFY(f->enregistrerAvantDialogue());
        QCOMPARE(valeur("SELECT raison_soc FROM societes WHERE societe = 'GAMMA'").toString(),
                 QStringLiteral("Gamma"));
        // The key label shows the new code, so a dialog opened next would work on a row that
        // exists in the table.
        QCOMPARE(f->clef0->text(), QStringLiteral("GAMMA"));
    }

    // --- contacts ---

    void contactReferenceDansUnRepertoire()
    {
        // The window opens on DURAND, so the reference is put on the contact that the first
        // Supprimer will target.
        executer("INSERT INTO repertorier (contact, donneur, type_contact) VALUES ('DURAND', "
                 "'CLI', 'RESP')");
        auto f = ouvrir<fcontact>();
        QCOMPARE(f->clef0->text(), QStringLiteral("DURAND"));
        QCOMPARE(f->Box1->texte(), QStringLiteral("M"));
        f->Cde_Supp->click();
        QCOMPARE(messages().textes(),
                 QStringList{"Suppression impossible\ndes références existent"});
        QCOMPARE(valeur("SELECT COUNT(*) FROM contacts WHERE contact = 'DURAND'").toInt(), 1);
        // MARTIN is in no directory: the question, then the row goes.
        f->Data1->boutonSuivant()->click();
        messages().effacer();
        messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        QCOMPARE(messages().dernier().texte, QStringLiteral("Confirmez-vous la suppression ?"));
        QCOMPARE(messages().dernier().titre, QStringLiteral("Contacts"));
        QCOMPARE(valeur("SELECT COUNT(*) FROM contacts WHERE contact = 'MARTIN'").toInt(), 0);
    }

    void contactControles_data()
    {
        QTest::addColumn<bool>("perso");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("message");
        QTest::newRow("titre inconnu") << false << "DR"
                                       << "RESP"
                                       << "N"
                                       << "Titre inconnu";
        // "resp" differs from the stored code by case alone and is refused, as for the forms of
        // companies.
        QTest::newRow("type inconnu") << false << "M"
                                      << "resp"
                                      << "N"
                                      << "Type de contact inconnu";
        // With custom terms on, the wording changes as well as the noun: "inconnu" becomes
        // "invalide".
        QTest::newRow("type inconnu, terme") << true << "M"
                                             << "X"
                                             << "N"
                                             << "Type de Interlocuteur invalide";
        QTest::newRow("nom vide") << false << "M"
                                  << "RESP"
                                  << ""
                                  << "Vous devez saisir un nom de contact";
        QTest::newRow("nom vide, terme") << true << "M"
                                         << "RESP"
                                         << " "
                                         << "Vous devez saisir un nom de Interlocuteur";
    }
    void contactControles()
    {
        QFETCH(bool, perso);
        QFETCH(QString, titre);
        QFETCH(QString, type);
        QFETCH(QString, nom);
        QFETCH(QString, message);
        // The term is filled in for every row, but the rows with perso false still expect the
        // standard wording: the flag decides, not the presence of a term.
        etat().TermesPerso = perso;
        etat().Termes[5] = QStringLiteral("Interlocuteur");
        auto f = ouvrir<fcontact>();
        f->Cde_Nouv->click();
        taper(f->texte0, "NOUVEAU");
        f->Box1->setTexte(titre);
        f->Box2->setTexte(type);
        f->texte3->setText(nom);
        f->Cde_Maj->click();
        QCOMPARE(messages().textes(), QStringList{message});
        QCOMPARE(valeur("SELECT COUNT(*) FROM contacts").toInt(), 2);
    }

    void nouveauContactDeDixCaracteres()
    {
        auto f = ouvrir<fcontact>();
        f->Cde_Nouv->click();
        // Eleven characters are typed and the box keeps ten, dropping the K. The row is then
        // looked up under the shortened code, which shows that the same text was written.
        taper(f->texte0, "ABCDEFGHIJK");
        QCOMPARE(f->texte0->text(), QStringLiteral("ABCDEFGHIJ"));
        f->Box1->setTexte(QStringLiteral("MME"));
        f->Box2->setTexte(QStringLiteral("COMPTA"));
        taper(f->texte3, "Leroy");
        f->Cde_Maj->click();
        QVERIFY(messages().vide());
        QCOMPARE(
            valeur("SELECT type_contact FROM contacts WHERE contact = 'ABCDEFGHIJ'").toString(),
            QStringLiteral("COMPTA"));
        // Contact types are listed sorted, as every code list of the pattern.
        QCOMPARE(f->Box2->elements(), (QStringList{"COMPTA", "RESP"}));
    }
};

// Supplies main(), which runs the private slots as tests, with init and cleanup around each one
// and around each data row. The class is declared in a .cpp, so its generated moc code has to be
// included after it.
QTEST_MAIN(TstFiches)
#include "tst_fiches.moc"
