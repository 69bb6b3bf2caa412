// The generation windows driven as a user drives them: a schedule line, a subscription and a
// project's balance made into their invoice, the two situation windows, and the monthly run.
#include "invoicing/FacVis.h"
#include "invoicing/Factabo.h"
#include "invoicing/Factech.h"
#include "invoicing/Factsold.h"
#include "invoicing/facauto.h"
#include "invoicing/fsitu.h"
#include "platform/ui/grille.h"
#include "platform/values/horloge.h"
#include "support/fixturepieces.h"
#include "support/support.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include "support/utilisateur.h"

namespace {
using utilisateur::cliquer;
using utilisateur::lignes;
} // namespace

// Tests that open the real windows and act through clicks, typing and list choices, then read the
// widgets, the recorded messages and the database. The windows share etat(), which holds the type
// codes, the current project and the currency shown, so a test sets what it depends on there.
// Today's date is fixed through plat::fixerAujourdhui(), since proposed dates and numbers derive
// from it.
class TstGeneration : public QObject, public FixturePieces
{
    Q_OBJECT
    QString ligne(const QString &sql) const { return valeur(sql).toString(); }

private slots:
    void init()
    {
        QVERIFY(preparerPieces());
        // The type codes carry a trailing blank, as padded columns would give them, yet the
        // operations must be stored under 'ECH', 'ABO' and 'SOL' without it.
        Etat &e = etat();
        e.TypeEcheance = "ECH ";
        e.TypeAbonnement = "ABO ";
        e.TypeSolde = "SOL ";
        // DUPONT has neither payment days nor a clause, so his invoices show the defaults. DURAND
        // has both and serves as another addressee, and BLANC belongs to the other company.
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale, adresse_1, ville, "
                 "cpt_client, jours_paiement, "
                 "clause_paiement) VALUES ('DUPONT', 'ALPHA', 'Dupont SA', '1 rue Haute', 'Paris', "
                 "'C001', NULL, NULL), "
                 "('DURAND', 'ALPHA', 'Durand SARL', '2 rue Basse', 'Lyon', 'D002', '30', 'Clause "
                 "Durand'), "
                 "('BLANC', 'BETA', 'Blanc', NULL, NULL, NULL, NULL, NULL)");
        // PB is closed and PZ belongs to BETA's client. Whether each window offers them differs,
        // and the tests below rely on that.
        executer("INSERT INTO projets (projet, donneur, intitule, descriptif_1, statut) VALUES "
                 "('PA', 'DUPONT', 'Audit', 'Exercice 1999', NULL), ('PB', 'DUPONT', 'Bilan', "
                 "NULL, 'Clos'), "
                 "('PZ', 'BLANC', 'Autre', NULL, NULL)");
        // The nature of DEB is padded with blanks. HON, ECH, ABO and SOL add to the fees, AVH
        // subtracts, and DEB, DIV and unknown types stay out of a balance.
        executer(
            "INSERT INTO typop (type_operation, libelle_typop, type_piece, nature) VALUES "
            "('HON', 'Honoraires', 'Facture', 'Honoraires'), ('AVH', 'Avoir honoraires', 'Avoir', "
            "'Honoraires'), "
            "('DEB', 'Débours', 'Facture', 'Débours   '), ('DIV', 'Divers', NULL, 'Honoraires'), "
            "('ECH', 'Echéance', 'Facture', 'Honoraires'), ('ABO', 'Abonnement', 'Facture', "
            "'Honoraires'), "
            "('SOL', 'Solde', 'Facture', 'Honoraires')");
    }
    // QTest calls this after each test function even when it has failed, so a broken test does not
    // leave its fixture open for the next.
    void cleanup() { finir(); }

    void factech()
    {
        // With today on 15 February, the line of the 29th is offered although it is still to come,
        // and that of 1 March is not: the list stops at the end of the current month.
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro, ligne4) VALUES "
                 "('PA', '2000-02-29', 123.45, 18.82, 'Tranche 2'), ('PA', '2000-03-01', 1, 0.15, "
                 "NULL), "
                 "('PB', '2000-03-15', 500, 76.22, NULL), ('PZ', '2000-03-20', 700, 106.71, NULL)");
        plat::fixerAujourdhui(QDate(2000, 2, 15));
        auto w = ouvrir<Factech>();
        QCOMPARE(w->Box1->elements(), QStringList{"PA       29/02/2000"});
        QVERIFY(!w->Cde_Val->isEnabled());
        // Choosing a line fills in the whole proposal, from the next number to the texts, and
        // enables validation. P0002001 is the company letter, year 00, month 02 and sequence 001.
        QVERIFY(choisir(w->Box1, "PA       29/02/2000"));
        QCOMPARE(w->Texte2->text(), QString("P0002001"));
        QCOMPARE(w->texte3->text(), QString("29/02/2000"));
        QCOMPARE(w->texte4->text(), QString("Audit"));
        QCOMPARE(w->texte7->text(), QString("Tranche 2"));
        QCOMPARE(w->Etiquette5->text(), QString("20,6"));
        QCOMPARE(w->montant->text(), QString("123,45"));
        QCOMPARE(w->Texte10->text(), QString("échéance du 29/02/2000"));
        QCOMPARE(w->Etiquette11->text(), QString("Echéance"));
        cliquer(w->Cde_Val);
        QVERIFY(messages().vide());
        // VAT on 123.45 at 20,6 % is 25.4307, rounded to 25.43, for a total of 148.88. The euro
        // side is worked out from 18.82 in the same way: 3.88 and 22.70. The clause is the default
        // one, DUPONT having none.
        QCOMPARE(
            ligne("SELECT no_piece || ' ' || HT_honoraires || ' ' || TVA || ' ' || TTC || ' ' || "
                  "HT_Euro_Hono || ' ' "
                  "|| TVA_Euro || ' ' || TTC_Euro || ' ' || taux_tva || ' ' || soumis || ' ' || "
                  "type_piece || ' ' "
                  "|| ifnull(derniere, 'unset') || ' ' || ligne5 FROM factures"),
            QString("P0002001 123.45 25.43 148.88 18.82 3.88 22.7 20.6 -1 Facture 0 A réception"));
        // The operation repeats the header's net amounts in both currencies. Its lettering is an
        // empty string and not NULL, which would make the whole concatenated text empty.
        QCOMPARE(ligne("SELECT type_operation || ' ' || date_operation || ' ' || mnt_operation || "
                       "' ' || Mnt_Euro || ' ' "
                       "|| texte_operation || ' [' || lettrage || ']' FROM operations"),
                 QString("ECH 2000-02-29 123.45 18.82 échéance du 29/02/2000 []"));
        // After a successful validation the button is disabled until another line is chosen, so a
        // second click cannot write the invoice twice.
        QVERIFY(!w->Cde_Val->isEnabled());

        // Again: refused, nothing written.
        QVERIFY(choisir(w->Box1, "PA       29/02/2000"));
        // The invoiced line can still be chosen from the list; the duplicate is caught at
        // validation, by project, type and date.
        cliquer(w->Cde_Val);
        QCOMPARE(messages().textes(), QStringList{"Echéance déjà facturée à cette date"});
        QCOMPARE(compter("factures"), 1);

        // VAT off, euros shown and typed, an addressee of 30 days.
        messages().effacer();
        // Drops the proposal left by the refusal. The VAT box is disabled again until a line is
        // chosen.
        cliquer(w->Cde_Autre);
        QVERIFY(!w->Texte9->isEnabled());
        QVERIFY(choisir(w->Box1, "PA       29/02/2000"));
        // A new piece date takes this invoice out of the duplicate check, which goes by the date
        // typed and not by the schedule line's own.
        taper(w->texte3, "15/03/2000");
        cliquer(w->Texte9);
        QVERIFY(!w->Etiquette5->isVisible());
        cliquer(w->Voir);
        QCOMPARE(etat().Monnaie, QString("EURO"));
        QVERIFY(w->mnteuro->isVisible() && !w->montant->isVisible());
        // The franc amount follows the euro amount typed: 100 × 6,55957 = 655,957, rounded to
        // 655,96. It is updated even though its field is hidden.
        taper(w->mnteuro, "100");
        QCOMPARE(w->montant->text(), QString("655,96"));
        // Choosing another addressee changes the name on the invoice and the days to pay, but the
        // client stays DUPONT and the clause stays the default one.
        QVERIFY(choisir(w->box3, "DURAND"));
        QCOMPARE(w->texte15->text(), QString("Durand SARL"));
        cliquer(w->Cde_Val);
        QVERIFY(messages().vide());
        // Without VAT the total equals the net amount and the rate is stored as zero. The due date
        // is 15 March plus DURAND's 30 days, 14 April. printf('%g') prints the rate as "0" whether
        // it is stored as an integer or a real.
        QCOMPARE(ligne("SELECT TVA || ' ' || TTC || ' ' || printf('%g', taux_tva) || ' ' || soumis "
                       "|| ' ' || date_echeance || ' ' || "
                       "donneur || ' ' || raison_sociale || ' ' || ligne5 FROM factures WHERE "
                       "date_piece = '2000-03-15'"),
                 QString("0 655.96 0 0 2000-04-14 DUPONT Durand SARL A réception"));
        QCOMPARE(ligne("SELECT mnt_operation || ' ' || Mnt_Euro FROM operations WHERE "
                       "date_operation = '2000-03-15'"),
                 QString("655.96 100"));

        // A typed duplicate: the database's refusal, nothing written.
        QVERIFY(choisir(w->Box1, "PA       29/02/2000"));
        cliquer(w->Voir);
        // The date has not been used yet, so the check on project, type and date lets it through
        // and the number typed, already taken, is what causes the refusal.
        taper(w->texte3, "16/03/2000");
        taper(w->Texte2, "P0002001");
        cliquer(w->Cde_Val);
        QCOMPARE(messages().dernier().icone(), int(plat::vbCritical));
        QVERIFY(messages().dernier().texte.startsWith("Erreur N°3022\n"));
        // Both counts are checked because header and operation must stand or fall together: a
        // refused header may not leave an operation behind.
        QCOMPARE(compter("factures"), 2);
        QCOMPARE(compter("operations"), 2);
    }

    // A company's first number takes the piece date's month, the next ones today's.
    void factechPremierNumero()
    {
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro) VALUES "
                 "('PA', '2000-03-15', 100, 15.24), ('PA', '2000-03-20', 200, 30.49)");
        plat::fixerAujourdhui(QDate(2000, 3, 15));
        auto w = ouvrir<Factech>();
        // The clock moves to April after the window has opened on its March list. That separates
        // the piece date's month from today's in the numbers proposed.
        plat::fixerAujourdhui(QDate(2000, 4, 3));
        QVERIFY(choisir(w->Box1, "PA       15/03/2000"));
        // ALPHA has no invoice yet, so the piece date of 15 March gives month 03. The next
        // proposal takes month 04 from today although its piece is dated 20 March, and the
        // sequence goes on from 001 to 002.
        QCOMPARE(w->Texte2->text(), QString("P0003001"));
        cliquer(w->Cde_Val);
        QVERIFY(choisir(w->Box1, "PA       20/03/2000"));
        QCOMPARE(w->Texte2->text(), QString("P0004002"));
        cliquer(w->Cde_Val);
        QVERIFY(messages().vide());
        QCOMPARE(ligne("SELECT group_concat(no_piece, ' ') FROM factures"),
                 QString("P0003001 P0004002"));
    }

    void factabo()
    {
        // PA is quarterly in advance. PB's periodicity is a lower-case 'm', which is not
        // recognised, so it has a term but no computable date.
        executer("INSERT INTO abonnement (projet, periodicite, terme, montant, mnt_Euro, ligne1, "
                 "ligne4) VALUES "
                 "('PA', 'T', -1, 3000, 457.35, 'Tenue', 'Trimestre'), ('PB', 'm', 0, 100, 15.24, "
                 "NULL, NULL)");
        plat::fixerAujourdhui(QDate(2000, 8, 10));
        auto w = ouvrir<Factabo>();
        QCOMPARE(w->Box1->elements(), (QStringList{"PA", "PB"}));
        // An unknown periodicity leaves the date empty instead of guessing one. The term's label
        // is still shown, and validation stops at the empty date.
        QVERIFY(choisir(w->Box1, "PB"));
        QCOMPARE(w->texte3->text(), QString());
        QCOMPARE(w->Terme->text(), QString("Terme échu"));
        cliquer(w->Cde_Val);
        QCOMPARE(messages().textes(),
                 QStringList{"La date de facture\ndoit être au format jj/mm/aaaa !"});
        messages().effacer();
        // The refused proposal stays open, so it has to be given up before another project can be
        // chosen.
        cliquer(w->Cde_Autre);
        // On 10 August the current quarter began on 1 July, which becomes the proposed date. The
        // periodicity also supplies the wording of the label and of the operation's text.
        QVERIFY(choisir(w->Box1, "PA"));
        QCOMPARE(w->texte3->text(), QString("01/07/2000"));
        QCOMPARE(w->Periodicite->text(), QString("Périodicité : Trimestrielle"));
        QCOMPARE(w->Texte10->text(), QString("Abonnement trimestriel"));
        QCOMPARE(w->texte4->text(), QString("Tenue"));
        QCOMPARE(w->montant->text(), QString("3 000,00"));
        cliquer(w->Cde_Val);
        QVERIFY(messages().vide());
        QCOMPARE(ligne("SELECT type_operation || ' ' || date_operation || ' ' || mnt_operation "
                       "FROM operations"),
                 QString("ABO 2000-07-01 3000"));
        // The same project on the same day leads to the same period date, 1 July, so the second
        // validation is refused as already invoiced.
        QVERIFY(choisir(w->Box1, "PA"));
        cliquer(w->Cde_Val);
        QCOMPARE(messages().textes(), QStringList{"Abonnement déjà facturé pour cette période"});
        QCOMPARE(compter("factures"), 1);
    }

    // "Situation projet" is opened on the project chosen and the currency shown, whatever an
    // earlier window left in the hand-over; clicked again on another project or currency, the
    // window shows those, not the last ones.
    void situationSurLeProjetChoisi()
    {
        // Two projects with different numbers of invoice lines, two for PB and one for PA, so the
        // grid tells which project the situation window was opened on.
        executer("INSERT INTO abonnement (projet, periodicite, terme, montant, mnt_Euro) VALUES "
                 "('PA', 'T', -1, 3000, 457.35), ('PB', 'm', 0, 100, 15.24)");
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation, Mnt_Euro) VALUES "
                 "('P0001001', 'ALPHA', 'PA', 'HON', '2000-01-31', 4000, 609.80), "
                 "('P0001002', 'ALPHA', 'PB', 'HON', '2000-02-10', 100, 15.24), "
                 "('P0001003', 'ALPHA', 'PB', 'AVH', '2000-02-11', 50, 7.62)");
        plat::fixerAujourdhui(QDate(2000, 8, 10));
        auto w = ouvrir<Factabo>();
        // Puts a wrong project and the franc in the shared state just before the click. The window
        // opened can then be right only if the caller writes its own project and currency there
        // first. The cast gives null if another kind of window, or none, was opened.
        auto situation = [&] {
            etat().ProjetCourant = "PZ"; // as the schedule or subscription dialog leaves it
            etat().Monnaie = "FRANC";
            cliquer(w->Cde_Situ);
            return qobject_cast<fsitu *>(w->situation());
        };
        QVERIFY(choisir(w->Box1, "PB"));
        fsitu *s = situation();
        QVERIFY(s && s->isVisible());
        QCOMPARE(lignes(s->Grille1, 1).size(), 2);
        QVERIFY(lignes(s->Grille1, 1).at(0).startsWith("10/02/2000\tP0001002"));
        // A ticked box means francs, matching what the subscription window shows at this point.
        QVERIFY(s->Voir->isChecked());
        QCOMPARE(etat().ProjetCourant, QString("PB"));
        QCOMPARE(situation(), s); // the same inputs: the same window

        QVERIFY(choisir(w->Box1, "PA"));
        // A QPointer becomes null when its object is destroyed, so this proves that the old window
        // is really gone and not just hidden. A plain pointer could not be tested after deletion.
        QPointer<fsitu> precedente(s);
        s = situation();
        QVERIFY(s && precedente.isNull());
        QCOMPARE(lignes(s->Grille1, 1).size(), 1);
        QVERIFY(lignes(s->Grille1, 1).at(0).startsWith("31/01/2000\tP0001001"));
        QCOMPARE(etat().ProjetCourant, QString("PA"));

        cliquer(w->Voir); // euros shown
        s = situation();
        QVERIFY(s && !s->Voir->isChecked());
        // The franc column is reduced to a width of 1 and not removed, so the column numbers stay
        // the same in both currencies.
        QCOMPARE(s->Grille1->largeurColonne(3), 1);
        QCOMPARE(etat().Monnaie, QString("EURO"));
        QVERIFY(messages().vide());
    }

    // The balance's situation (FacVis) likewise: the chosen project's time and fees.
    void situationDuSoldeSurLeProjetChoisi()
    {
        // PZ has 9000 of time as a decoy: had the window followed the project left in the shared
        // state, that figure would appear in place of PA's 6000.
        executer("INSERT INTO travailler (individu, projet, date_travail, montant_travail, "
                 "Mnt_Euro) VALUES ('I1', 'PA', '2000-01-10', 6000, 914.69), "
                 "('I1', 'PZ', '2000-01-11', 9000, 1372.04)");
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation, Mnt_Euro) VALUES "
                 "('P0001001', 'ALPHA', 'PA', 'HON', '2000-01-31', 4000, 609.80)");
        plat::fixerAujourdhui(QDate(2000, 2, 15));
        auto w = ouvrir<Factsold>();
        QVERIFY(choisir(w->Box1, "PA"));
        etat().ProjetCourant = "PZ";
        cliquer(w->Cde_Situ);
        auto *s = qobject_cast<FacVis *>(w->situation());
        QVERIFY(s && s->isVisible());
        // The first total is the time and the second the fees. The trailing blanks belong to the
        // displayed text and must be kept in the comparison.
        QCOMPARE(s->Total[0]->text(), QString("6 000,00   "));
        QCOMPARE(s->Total[1]->text(), QString("4 000,00   "));
        QCOMPARE(etat().ProjetCourant, QString("PA"));
        QVERIFY(messages().vide());
    }

    // Each row gives a piece of SQL, the VALUES to insert into operations, and the balance
    // expected against 10000 of time. With 4000 invoiced, 6000 is proposed.
    void factsold_data()
    {
        QTest::addColumn<QString>("operations");
        QTest::addColumn<QString>("propose"); // empty: refused
        const QString facture = "('P0001001', 'ALPHA', 'PA', 'HON', '2000-01-31', 4000, 609.80)";
        QTest::newRow("invoiced") << facture << "6 000,00";
        // A credit note reopens the balance: 10000 - (4000 - 1000) = 7000.
        QTest::newRow("with a credit note")
            << facture + ", ('P0001002', 'ALPHA', 'PA', 'AVH', '2000-02-01', 1000, 152.45)"
            << "7 000,00";
        // Four rows that must change nothing: another nature, no number, no piece type, and a type
        // absent from typop. The proposal stays at 6000.
        QTest::newRow("what does not count")
            << facture + ", ('P0001003', 'ALPHA', 'PA', 'DEB', '2000-02-01', 500, 76.22), "
                         "(NULL, 'ALPHA', 'PA', 'HON', '2000-02-01', 500, 76.22), "
                         "('P0001004', 'ALPHA', 'PA', 'DIV', '2000-02-01', 500, 76.22), "
                         "('P0001005', 'ALPHA', 'PA', 'ZZZ', '2000-02-01', 500, 76.22)"
            << "6 000,00";
        // Fees of 10000 equal the time, so no proposal is made.
        QTest::newRow("nothing left")
            << "('P0001001', 'ALPHA', 'PA', 'HON', '2000-01-31', 10000, 1524.49)"
            << "";
    }
    void factsold()
    {
        QFETCH(QString, operations);
        QFETCH(QString, propose);
        // The two rows make 10000 francs of time. One is lettered and the other is not, and both
        // count towards the balance.
        executer("INSERT INTO travailler (individu, projet, date_travail, montant_travail, "
                 "Mnt_Euro, lettrage) VALUES "
                 "('I1', 'PA', '2000-01-10', 6000, 914.69, 'A'), ('I1', 'PA', '2000-01-11', 4000, "
                 "609.80, NULL)");
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation, "
                 "Mnt_Euro) VALUES " +
                 operations);
        plat::fixerAujourdhui(QDate(2000, 2, 15));
        auto w = ouvrir<Factsold>();
        // PB is missing because it is closed. PZ is offered although it belongs to the other
        // company and has no time; the check on the balance comes only once a project is chosen.
        QCOMPARE(w->Box1->elements(), (QStringList{"PA", "PZ"}));
        QVERIFY(choisir(w->Box1, "PA"));
        // The refused case ends here. The project list must be enabled and empty again, so that
        // the user can go straight on to another project.
        if (propose.isEmpty()) {
            QCOMPARE(messages().textes(), QStringList{"Projet PA déjà soldé !"});
            QCOMPARE(messages().dernier().icone(), int(plat::vbInformation));
            QVERIFY(w->Box1->isEnabled() && w->Box1->texte().isEmpty());
            QVERIFY(!w->situation()); // shown behind the message, unloaded with the proposal
            return;
        }
        QVERIFY(messages().vide());
        // While a proposal is open the project choice is locked, so the amount shown cannot end up
        // beside another project.
        QVERIFY(!w->Cadre0->isEnabled());
        QCOMPARE(w->montant->text(), propose);
        QCOMPARE(w->texte7->text(), QString("Solde au 15/02/2000"));
        QCOMPARE(w->Texte10->text(), QString("Solde Projet"));
        cliquer(w->Cde_Val);
        QCOMPARE(ligne("SELECT type_operation || ' ' || texte_operation FROM operations WHERE "
                       "type_operation = 'SOL'"),
                 QString("SOL Solde Projet"));
        // The balance invoice just made counts as fees, SOL being a 'Facture' of nature
        // Honoraires. It brings the balance to zero, so the project is refused straight away.
        QVERIFY(choisir(w->Box1, "PA"));
        QCOMPARE(messages().textes(), QStringList{"Projet PA déjà soldé !"});
    }

    // No time at all: refused, even with nothing invoiced; the situation shows behind.
    void factsoldSansTemps()
    {
        auto w = ouvrir<Factsold>();
        // Zero time less zero fees is zero, and a zero balance is treated as settled. The message
        // is the same as for a project fully invoiced.
        QVERIFY(choisir(w->Box1, "PZ"));
        QCOMPARE(messages().textes(), QStringList{"Projet PZ déjà soldé !"});
        QCOMPARE(compter("factures"), 0);
    }

    void facvis()
    {
        // Time of 2000 + 3000 = 5000, which the first total must show.
        executer("INSERT INTO travailler (individu, projet, date_travail, temps_travail, "
                 "tarif_travail, tarif_euro, "
                 "montant_travail, Mnt_Euro) VALUES ('I1', 'PA', '2000-01-10', 4, 500, 76.22, "
                 "2000, 304.90), "
                 "('I2', 'PA', '2000-01-12', 6, 500, 76.22, 3000, 457.35)");
        // Fees are 4000 less the 1000 credited, so 3000. The DEB row must be absent from this
        // window but present in fsitu, opened further down on the same project.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation, "
                 "Mnt_Euro) VALUES ('P0001001', 'ALPHA', 'PA', 'HON', '2000-01-31', 4000, 609.80), "
                 "('P0002001', 'ALPHA', 'PA', 'AVH', '2000-02-15', 1000, 152.45), "
                 "('P0002002', 'ALPHA', 'PA', 'DEB', '2000-02-15', 300, 45.73)");
        etat().ProjetCourant = "PA";
        auto w = ouvrir<FacVis>();
        QCOMPARE(w->Total[0]->text(), QString("5 000,00   "));
        QCOMPARE(w->Total[1]->text(), QString("3 000,00   "));
        QVERIFY(w->Total[0]->isVisible() && !w->Total[2]->isVisible());
        // Time and fees are merged into one list by date: two days of work, the invoice, and the
        // credit note last, shown as a negative amount.
        const QStringList l = lignes(w->Grille1, 1);
        QCOMPARE(l.size(), 4);
        QVERIFY(l.last().contains("\t-1 000,00\t"));
        QVERIFY(l.first().startsWith("10/01/2000"));
        // Switching the currency swaps the visible totals, shrinks the franc column and writes the
        // choice to the shared state, which the next window then reads.
        cliquer(w->Voir);
        QVERIFY(w->Total[2]->isVisible() && !w->Total[0]->isVisible());
        QCOMPARE(etat().Monnaie, QString("EURO"));
        QCOMPARE(w->Grille1->largeurColonne(4), 1);

        // fsitu: every piece line, by date; amounts as stored.
        auto s = ouvrir<fsitu>();
        const QStringList ls = lignes(s->Grille1, 1);
        QCOMPARE(ls.size(), 3);
        QVERIFY(ls.at(0).startsWith("31/01/2000\tP0001001\tHON"));
        // The credit note appears here as a positive amount, unlike the signed figure in FacVis.
        QVERIFY(ls.at(1).startsWith("15/02/2000\tP0002001\tAVH\t1 000,00"));
        QCOMPARE(s->Grille1->largeurColonne(3), 1); // euros shown, as Monnaie says
    }

    void fsituOrdre()
    {
        // The rows go in with the latest first, so the order of insertion cannot pass for the
        // order by date. The row without a number is the earliest and must not appear.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "date_operation, mnt_operation) "
                 "VALUES ('P0003001', 'ALPHA', 'PA', 'HON', '2000-03-01', 100), "
                 "('P0002009', 'ALPHA', 'PA', 'AVH', '2000-02-15', 50), (NULL, 'ALPHA', 'PA', "
                 "'HON', '2000-01-01', 1)");
        etat().ProjetCourant = "PA";
        auto s = ouvrir<fsitu>();
        const QStringList ls = lignes(s->Grille1, 1);
        QCOMPARE(ls.size(), 2);
        QVERIFY(ls.at(0).startsWith("15/02/2000\tP0002009"));
        QVERIFY(ls.at(1).startsWith("01/03/2000\tP0003001"));
    }

    void facautoRefus()
    {
        // Without managed numbering a monthly run has no way to number its invoices, so the window
        // gives its message on opening and is never shown.
        chrono("NON");
        auto w = ouvrir<facauto>();
        QCOMPARE(messages().textes(),
                 QStringList{"Facturation mensuelle impossible!\nChronologie non gérée !"});
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        QVERIFY(!w->isVisible());

        messages().effacer();
        chrono("OUI");
        // The month and year fields start from today's date, here April 1999.
        plat::fixerAujourdhui(QDate(1999, 4, 10));
        auto f = ouvrir<facauto>();
        QCOMPARE(f->Mois->texte(), QString("Avril"));
        QCOMPARE(f->Annee->text(), QString("1999"));
        QCOMPARE(f->Mois->elements().at(7), QString("Aout"));
        QVERIFY(choisir(f->Box2, "ALPHA"));
        cliquer(f->Commande1);
        QCOMPARE(messages().textes(),
                 QStringList{"Vous devez chosir au moins un type de facturation !"});
        // Balances exclude the two other types in both directions: ticking Choix[2] clears
        // Choix[1], and ticking Choix[0] clears Choix[2]. The first type stays ticked, so the
        // checks on month and year below are reached.
        cliquer(f->Choix[1]);
        cliquer(f->Choix[2]);
        QVERIFY(!f->Choix[1]->isChecked());
        cliquer(f->Choix[0]);
        QVERIFY(!f->Choix[2]->isChecked());
        messages().effacer();
        // The month can be typed freely, so a text that is not in the list has to be refused
        // before it is turned into a month number.
        f->Mois->setTexte("Avrill");
        cliquer(f->Commande1);
        QCOMPARE(messages().textes(), QStringList{"Le mois doit être choisi dans la liste"});
        messages().effacer();
        f->Mois->setTexte("Avril");
        // Two digits are refused instead of being completed to a century. After all these refusals
        // the frame with the candidates is still hidden.
        taper(f->Annee, "99");
        cliquer(f->Commande1);
        QCOMPARE(messages().textes(), QStringList{"L'année doit être saisie sur quatre chiffres"});
        QVERIFY(!f->Cadre3->isVisible());
    }

    // Three rows marked by one range selection, numbered in grid order; a balance's figures.
    void facautoRun()
    {
        // The last number used is 041, so this run must begin at 042, with April's digits and not
        // March's.
        executer("INSERT INTO factures (no_piece, societe, type_piece, date_piece) VALUES "
                 "('P9903041', 'ALPHA', 'Facture', '1999-03-31')");
        // PZ's subscription falls due in April too, but its client belongs to BETA, so choosing
        // ALPHA must leave it out.
        executer("INSERT INTO abonnement (projet, periodicite, terme, montant, mnt_Euro) VALUES "
                 "('PA', 'T', -1, 3000, 457.35), ('PZ', 'M', -1, 9, 1.37)");
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro) VALUES "
                 "('PA', '1999-04-15', 1000, 152.45), ('PB', '1999-04-20', 400, 60.98)");
        plat::fixerAujourdhui(QDate(1999, 4, 10));
        auto f = ouvrir<facauto>();
        QVERIFY(choisir(f->Box2, "ALPHA"));
        cliquer(f->Choix[0]);
        cliquer(f->Choix[1]);
        cliquer(f->Commande1);
        // Listing shows the candidates and locks the selection criteria, so that the rows and the
        // month they were listed for cannot drift apart before the run.
        QVERIFY(f->Cadre3->isVisible() && !f->Cadre1->isEnabled());
        QCOMPARE(lignes(f->Grid1, 2), (QStringList{"ABO\t01/04/1999\tPA\t3 000,00\t457,35\t",
                                                   "ECH\t15/04/1999\tPA\t1 000,00\t152,45\t",
                                                   "ECH\t20/04/1999\tPB\t400,00\t60,98\t"}));
        QVERIFY(!f->marque(2));
        // The mark is also exposed as words through Qt's accessible text, and these have to change
        // together with the mark.
        QCOMPARE(f->Grid1->item(1, 5)->data(Qt::AccessibleTextRole).toString(),
                 QString("à ne pas facturer"));
        f->Grid1->setFocus();
        // The three candidates stand in grid rows 2 to 4. One press of the space bar must mark the
        // whole selected range and not just the current row.
        f->Grid1->selectionner(2, 0, 4, 4);
        QTest::keyClick(f->Grid1, Qt::Key_Space);
        QVERIFY(f->marque(2) && f->marque(3) && f->marque(4));
        QCOMPARE(f->Grid1->item(1, 5)->data(Qt::AccessibleTextRole).toString(),
                 QString("à facturer"));
        cliquer(f->Cde_Maj);
        QVERIFY(messages().vide());
        QVERIFY(!f->Cadre3->isVisible() && f->Cadre1->isEnabled());
        // The numbers follow the grid from top to bottom. The join also proves that each header
        // has its operation, with the type and project of its row.
        QCOMPARE(ligne("SELECT group_concat(f.no_piece || ':' || o.type_operation || ':' || "
                       "o.projet, ' ') FROM factures f "
                       "JOIN operations o ON o.no_piece = f.no_piece ORDER BY f.no_piece"),
                 QString("P9904042:ABO:PA P9904043:ECH:PA P9904044:ECH:PB"));

        // Listed again: nothing left of the sources; the month's balance alone.
        executer("INSERT INTO travailler (individu, projet, date_travail, montant_travail) VALUES "
                 "('I1', 'PB', '1999-04-02', 1400)");
        cliquer(f->Choix[2]);
        cliquer(f->Commande1);
        QCOMPARE(lignes(f->Grid1, 2), QStringList{"SOL\t30/04/1999\tPB\t1 000,00\t152,45\t"});
        f->Grid1->setFocus();
        f->Grid1->selectionner(2, 0, 2, 4);
        QTest::keyClick(f->Grid1, Qt::Key_Space);
        cliquer(f->Cde_Maj);
        // VAT is 206 on 1000 francs and 31.40 on 152.45 euros, each side rounded by itself. The
        // text bears the month's last day and not today's, 10 April.
        QCOMPARE(ligne("SELECT no_piece || ' ' || TVA || ' ' || TTC || ' ' || HT_Euro_Hono || ' ' "
                       "|| TVA_Euro || ' ' || "
                       "TTC_Euro || ' ' || ligne4 FROM factures WHERE no_piece = 'P9904045'"),
                 QString("P9904045 206 1206 152.45 31.4 183.85 Solde au 30/04/1999"));
    }

    // A header refused on the way: the others made, the refused one reported with its reason.
    void facautoRefusEnCours()
    {
        executer("INSERT INTO echeances (projet, date_echeance, Montant, Mnt_Euro) VALUES "
                 "('PA', '1999-04-01', 100, 15.24), ('PA', '1999-04-02', 200, 30.49), ('PA', "
                 "'1999-04-03', 300, 45.73)");
        // The trigger refuses the header of the second line alone, so the run has to go on past a
        // failure in the middle.
        executer("CREATE TRIGGER refus BEFORE INSERT ON factures WHEN NEW.HT_honoraires = 200 "
                 "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
        plat::fixerAujourdhui(QDate(1999, 4, 10));
        auto f = ouvrir<facauto>();
        QVERIFY(choisir(f->Box2, "ALPHA"));
        cliquer(f->Choix[1]);
        cliquer(f->Commande1);
        f->Grid1->setFocus();
        f->Grid1->selectionner(2, 0, 4, 4);
        QTest::keyClick(f->Grid1, Qt::Key_Space);
        cliquer(f->Cde_Maj);
        // There is one message for the whole run, at its end, with the type, date and project of
        // each failure before the reason.
        QCOMPARE(messages().nombre(), 1);
        QVERIFY(messages().dernier().texte.startsWith(
            "Factures non générées :\nECH 02/04/1999 PA : Erreur N°"));
        // Two headers and two operations: the refused line has left neither behind.
        QCOMPARE(compter("factures"), 2);
        QCOMPARE(compter("operations"), 2);
        // The source is still ticked after the run, so listing again at once brings back just the
        // refused line, ready for another try.
        cliquer(f->Commande1);
        QCOMPARE(lignes(f->Grid1, 2), QStringList{"ECH\t02/04/1999\tPA\t200,00\t30,49\t"});
    }
};

QTEST_MAIN(TstGeneration)
#include "tst_generation.moc"
