// Invoice entry driven as a user drives it: the header window (numbers, client and addressee,
// VAT switch, date carried into the lines, exported pieces, copied text lines, deletion) and
// its lines window (amounts and twins, totals and VAT, types, projects closed, a failed save).
#include "invoicing/ffacture.h"
#include "invoicing/flignes.h"
#include "invoicing/GenAvoir.h"
#include "fenetres/aide.h"
#include "fenetres/choixpiece.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include "support/fixturepieces.h"
#include "support/support.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include "support/utilisateur.h"

namespace {

using utilisateur::choisir;
using utilisateur::cliquer;

} // namespace

// Drives the header window, the lines window and the generation window through their own widgets,
// then checks both what they show and what the database holds. Qt Test runs `init` before each
// test and `cleanup` after it, so every test starts from the same clients, projects, types and
// March piece on a fixed day. A test usually adds rows first, opens a window next, and plays the
// modal lines window through `lignes`. Message boxes are collected in `messages()`, whose whole
// list is compared, so it is cleared before a second round of checks. `QObject` has to stay the
// first base class for moc.
class TstFacture : public QObject, public FixturePieces
{
    Q_OBJECT
    // A piece without lines, its totals at 0, VAT at 20,6.
    void piece(const QString &numero, const QString &type = "Facture", int interface = 0)
    {
        // Dated 10 April 2001, the day `init` sets on the clock. Call it before `ouvrir`: the
        // header window opens on P0104001 rather than P0103041, so tests that add this piece work
        // on it without having to look for it.
        executer("INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece, "
                 "soumis, taux_tva, "
                 "HT_honoraires, HT_debours, TVA, TTC, HT_Euro_Hono, HT_Euro_Debours, TVA_Euro, "
                 "TTC_Euro, "
                 "acompte, acompte_Euro, interface, derniere) VALUES (?, ?, 'ALPHA', 'DUPONT', "
                 "'2001-04-10', -1, "
                 "20.6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, 0)",
                 {numero, type, interface});
    }
    // Opens the lines of the piece shown and lets `pilote` play the user in them.
    void lignes(ffacture *f, const std::function<void(flignes *)> &pilote)
    {
        // Records that the lines window really appeared. Without it a click that opened nothing
        // would skip every check in `pilote` and the test would still pass.
        bool vu = false;
        // The pilot has to be in place before the click, since a modal window keeps the caller
        // waiting until it is closed. `pilote` must therefore end by closing the window, with
        // Cde_Maj or Cde_Aband. A failed check inside it returns from the lambda alone, and the
        // test goes on after `lignes`.
        plat::PiloteModal p([&](QDialog *d) {
            auto *l = qobject_cast<flignes *>(d);
            QVERIFY(l);
            vu = true;
            pilote(l);
        });
        cliquer(f->Cde_Ligne);
        QVERIFY(vu);
    }
    // Fills the editor in the order its values depend on each other, then adds the line. The time
    // is typed even when empty; an empty rate, amount or text leaves its field alone.
    void ajouter(flignes *l, const QString &projet, const QString &type, const QString &temps,
                 const QString &tarif, const QString &montant, const QString &texte = QString())
    {
        QVERIFY(choisir(l->Box1, projet));
        QVERIFY(choisir(l->Box2, type));
        taper(l->texte3, temps);
        if (!tarif.isEmpty())
            taper(l->tarif.francs, tarif);
        // With time 1 and rate 100 the editor has already worked out 100,00, and typing an empty
        // amount over it would wipe that out. An amount is passed for lines that have no rate,
        // such as the 50 of a disbursement.
        if (!montant.isEmpty())
            taper(l->texte6, montant);
        if (!texte.isEmpty())
            taper(l->texte8, texte);
        cliquer(l->Cde_Ajout);
    }
    // Eight labels, francs first and then euros, each group in the order fees before tax,
    // disbursements before tax, VAT, total with VAT. Index 2 is thus the VAT in francs and index 7
    // the total in euros.
    static QStringList totaux(flignes *l)
    {
        QStringList r;
        for (QLabel *t : l->totaux)
            r << t->text();
        return r;
    }

private slots:
    void init()
    {
        QVERIFY(preparerPieces());
        // Proposed numbers, piece dates and due dates all come from the current day, so the
        // expected texts below hold only with this date.
        plat::fixerAujourdhui(QDate(2001, 4, 10));
        // DUPONT has 30 payment days and no clause, DURAND has 10 days and a clause, so due dates
        // and clauses tell the two apart. DIVERS has neither address nor days. BLANC belongs to
        // BETA and must stay out of ALPHA's client lists.
        executer("INSERT INTO donneurs (donneur, societe, raison_sociale, adresse_1, adresse_2, "
                 "code_postal, ville, "
                 "cpt_client, jours_paiement, clause_paiement) VALUES "
                 "('DUPONT', 'ALPHA', 'Dupont SA', '1 rue Haute', NULL, '75001', 'Paris', 'C001', "
                 "30, NULL), "
                 "('DURAND', 'ALPHA', 'Durand SARL', '2 rue Basse', 'Bat C', '69000', 'Lyon', "
                 "'D002', 10, 'Clause Durand'), "
                 "('DIVERS', 'ALPHA', 'Divers', NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                 "('BLANC', 'BETA', 'Blanc', NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
        // A closing date of 2999-12-31 goes with an open project. PA and PB are both open, one
        // with NULL and the other with blanks, as both forms have to be accepted. PX was closed by
        // another piece and PY by none, so neither may be offered for a new line.
        executer("INSERT INTO projets (projet, donneur, intitule, statut, derniere_piece, cloture) "
                 "VALUES "
                 "('PA', 'DUPONT', 'Audit', NULL, NULL, '2999-12-31'), "
                 "('PB', 'DUPONT', 'Bilan', ' ', ' ', '2999-12-31'), "
                 "('PD', 'DIVERS', 'Divers', NULL, NULL, '2999-12-31'), "
                 "('PX', 'DUPONT', 'Clos ailleurs', 'Clos', 'P0001001', '2000-01-31'), "
                 "('PY', 'DUPONT', 'Clos en bloc', 'Clos', NULL, '2000-06-30')");
        // Only types whose "code_pièce" is -1 are offered in a piece, which keeps out FRA and AVX.
        // Some natures carry trailing blanks, and DEB must still be found as the default for
        // disbursements. There is no credit-note type of that nature, which
        // ligneTireeSansTypeParDefaut relies on.
        executer("INSERT INTO typop (type_operation, libelle_typop, \"code_pièce\", type_piece, "
                 "ajoute, nature) VALUES "
                 "('HON', 'Honoraires', -1, 'Facture', -1, 'Honoraires'), "
                 "('DEB', 'Débours', -1, 'Facture', -1, 'Débours   '), "
                 "('FRA', 'Frais', 0, 'Facture', -1, 'Débours   '), "
                 "('AVH', 'Avoir honoraires', -1, 'Avoir', 0, 'Honoraires'), "
                 "('AVX', 'Avoir hors pièce', 0, 'Avoir', 0, 'Honoraires')");
        // The piece of March: HT 1 000,00 + 200,00 F (152,45 + 30,49 EUR) at 20,6.
        executer("INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece, "
                 "date_echeance, "
                 "raison_sociale, cpt_client, ligne5, soumis, taux_tva, HT_honoraires, HT_debours, "
                 "TVA, TTC, "
                 "HT_Euro_Hono, HT_Euro_Debours, TVA_Euro, TTC_Euro, acompte, acompte_Euro, "
                 "interface, derniere) "
                 "VALUES ('P0103041', 'Facture', 'ALPHA', 'DUPONT', '2001-03-15', '2001-04-14', "
                 "'Dupont SA', "
                 "'C001', 'Clause mars', -1, 20.6, 1000, 200, 247.2, 1447.2, 152.45, 30.49, 37.69, "
                 "220.63, 0, 0, 0, 0)");
        // The lines are dated 1999 although the piece is of March 2001, so a date carried over
        // from the header shows at once. One matching code is empty and the other NULL: both mean
        // unmatched.
        executer(
            "INSERT INTO operations (no_piece, societe, projet, type_operation, date_operation, "
            "temps_operation, "
            "tarif_operation, tarif_euro, mnt_operation, Mnt_Euro, texte_operation, lettrage) "
            "VALUES "
            "('P0103041', 'ALPHA', 'PA', 'HON', '1999-01-01', 2, 500, 76.22, 1000, 152.45, "
            "'Audit', ''), "
            "('P0103041', 'ALPHA', 'PA', 'DEB', '1999-01-01', 0, 0, 0, 200, 30.49, 'Frais', NULL)");
    }
    void cleanup()
    {
        finir();
        // Undoes the fixed day set in `init`, so that it does not outlast the test.
        plat::horlogeReelle();
    }

    // Nouveau proposes the number; the save writes a whole new header.
    void nouvellePiece()
    {
        auto f = ouvrir<ffacture>();
        QCOMPARE(f->clef0->text(), QString("P0103041"));
        QCOMPARE(f->Cde_Ligne->text(), QString("        Saisie &lignes..."));
        QCOMPARE(f->etiquettesTotaux[0]->text(), QString("HT Honoraires Francs :"));
        QCOMPARE(f->etiquettesTotaux[5]->text(), QString("HT Débours Euros :"));
        cliquer(f->Cde_Nouv);
        QVERIFY(f->Box2->isVisible() && f->texte0->isVisible() && f->box21->isVisible());
        // The digits after P are year and month, 0104 for April 2001, then a counter that does not
        // restart with the month: 041 in March is followed by 042.
        QCOMPARE(f->texte0->text(), QString("P0104042"));
        QCOMPARE(f->Box2->texte(), QString("ALPHA"));
        QCOMPARE(f->Box1->elements(), (QStringList{"DIVERS", "DUPONT", "DURAND"}));
        QCOMPARE(f->texte3->text(), QString("10/04/2001"));
        QVERIFY(f->Texte9->isChecked());
        QCOMPARE(f->Texte10->text(), QString("20,6"));
        QCOMPARE(f->box21->texte(), QString("Facture"));
        QVERIFY(choisir(f->Box1, "DUPONT"));
        QCOMPARE(f->texte11->text(), QString("Dupont SA"));
        // DUPONT has no payment clause, so the default wording is used. The due date is 10 April
        // plus 30 days, 10 May.
        QCOMPARE(f->Texte23->text(), QString("A réception"));
        QCOMPARE(f->texte17->text(), QString("10/05/2001"));
        cliquer(f->Cde_Maj);
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join("|")));
        QVERIFY(f->clef0->isVisible() && f->clef2->isVisible());
        // The values are joined without separators: `-120.60` is the VAT switch -1 followed by the
        // rate 20.60. In SQL, joining with NULL gives NULL, so the comparison also proves that
        // none of these columns was left empty.
        QCOMPARE(
            valeur("SELECT type_piece || societe || donneur || date_piece || date_echeance || "
                   "soumis || "
                   "printf('%.2f|%.2f|%.2f|%.2f', taux_tva, TTC, TTC_Euro, acompte) || cpt_client "
                   "|| ligne5 "
                   "FROM factures WHERE no_piece = 'P0104042'")
                .toString(),
            QString("FactureALPHADUPONT2001-04-102001-05-10-120.60|0.00|0.00|0.00C001A réception"));
    }

    // The lines of a new piece: its header is written first, then its lines.
    void lignesDUneNouvellePiece()
    {
        auto f = ouvrir<ffacture>();
        cliquer(f->Cde_Nouv);
        QVERIFY(choisir(f->Box1, "DUPONT"));
        // Cde_Ligne is clicked while the piece is still being entered and has no row yet. The
        // lines window already shows the number under which the header was saved.
        lignes(f.get(), [this](flignes *l) {
            QCOMPARE(l->texte0->text(), QString("P0104042"));
            QCOMPARE(l->donneur->text(), QString("DUPONT"));
            ajouter(l, "PB", "HON", "1", "100", "");
            cliquer(l->Cde_Maj);
        });
        QVERIFY(messages().vide());
        QCOMPARE(f->clef0->text(), QString("P0104042"));
        QCOMPARE(
            colonne("SELECT no_piece || societe || projet FROM operations WHERE projet = 'PB'"),
            QStringList{"P0104042ALPHAPB"});
        // One unit of time at 100 gives 100,00 before tax; with VAT at 20,6 the total is 120,60.
        QCOMPARE(valeur("SELECT TTC FROM factures WHERE no_piece = 'P0104042'").toDouble(), 120.6);
    }

    // Another user saves the proposed number meanwhile: the piece takes the next one.
    void numeroPrisEntreTemps()
    {
        auto f = ouvrir<ffacture>();
        cliquer(f->Cde_Nouv);
        QCOMPARE(f->texte0->text(), QString("P0104042"));
        QVERIFY(choisir(f->Box1, "DUPONT"));
        // A second `Base` on the same database plays the other user. Its row goes in after the
        // number was shown and before the save, which is the only moment when the proposed number
        // can be taken.
        plat::Base autre = plat::Base::ouvrir(etat().BaseNom, ";autre=1");
        autre.executerModif("INSERT INTO factures (no_piece, societe, donneur) VALUES ('P0104042', "
                            "'ALPHA', 'DURAND')");
        cliquer(f->Cde_Maj);
        QVERIFY(messages().vide());
        // A proposed number gives way silently: DURAND keeps 042 and this piece becomes 043. A
        // number typed by hand is treated otherwise, as the next test shows.
        QCOMPARE(colonne("SELECT no_piece || donneur FROM factures ORDER BY no_piece"),
                 (QStringList{"P0103041DUPONT", "P0104042DURAND", "P0104043DUPONT"}));
    }

    // A typed duplicate is refused and stays in entry; without numbering nothing is proposed.
    void numeroTapeOuSansNumerotation()
    {
        auto f = ouvrir<ffacture>();
        cliquer(f->Cde_Nouv);
        // Typed in lower case, the number still counts as a duplicate of P0103041.
        taper(f->texte0, "p0103041");
        QVERIFY(choisir(f->Box1, "DUPONT"));
        cliquer(f->Cde_Maj);
        QCOMPARE(messages().textes(), QStringList{"Numéro de facture déjà existant"});
        QCOMPARE(messages().dernier().icone(), int(plat::vbCritical));
        QVERIFY(f->texte0->isVisible());
        // The same entry goes on after the refusal, with the client still chosen. A typed number
        // may leave a gap in the sequence, here from 041 to 100.
        taper(f->texte0, "P0104100");
        cliquer(f->Cde_Maj);
        QCOMPARE(valeur("SELECT count(*) FROM factures WHERE no_piece = 'P0104100'").toInt(), 1);

        messages().effacer();
        // Numbering is switched off while the window is open. Nouveau then leaves the number
        // empty, and the save asks for one rather than making one up.
        chrono("NON");
        f->activer();
        cliquer(f->Cde_Nouv);
        QCOMPARE(f->texte0->text(), QString());
        QVERIFY(choisir(f->Box1, "DUPONT"));
        cliquer(f->Cde_Maj);
        QCOMPARE(messages().textes(), QStringList{"Vous devez saisir un numéro de pièce"});
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
    }

    // The due date from the client's payment days; an addressee changes the block and the
    // account, not the client nor the clause.
    void clientEtDestinataire()
    {
        auto f = ouvrir<ffacture>();
        cliquer(f->Cde_Nouv);
        // The date is typed before the client is chosen, so the due date must start from the typed
        // date and not from today: 15 March plus 30 days is 14 April 2000.
        taper(f->texte3, "15/03/2000");
        QVERIFY(choisir(f->Box1, "DUPONT"));
        QCOMPARE(f->texte17->text(), QString("14/04/2000"));
        // DURAND has a clause and 10 payment days of his own. Choosing him as addressee brings his
        // name, address and account, but the clause stays that of DUPONT.
        QVERIFY(choisir(f->box3, "DURAND"));
        QCOMPARE(f->texte11->text(), QString("Durand SARL"));
        QCOMPARE(f->texte13->text(), QString("Bat C"));
        QCOMPARE(f->texte8->text(), QString("D002"));
        QCOMPARE(f->Box1->texte(), QString("DUPONT"));
        QCOMPARE(f->Texte23->text(), QString("A réception"));
        cliquer(f->Cde_Maj);
        QVERIFY(messages().vide());
        // The stored row mixes the two on purpose: client and clause from DUPONT, name, town and
        // account from DURAND.
        QCOMPARE(valeur("SELECT donneur || '|' || raison_sociale || '|' || ville || '|' || "
                        "cpt_client || '|' || ligne5 "
                        "FROM factures WHERE no_piece = 'P0104042'")
                     .toString(),
                 QString("DUPONT|Durand SARL|Lyon|D002|A réception"));
    }

    // A changed date moves every line of the piece; a save without it touches none.
    void dateReporteeSurLesLignes()
    {
        auto f = ouvrir<ffacture>();
        // Changes something other than the date, so that the save has work to do. The lines must
        // keep 1999 even though that differs from the date of the piece.
        taper(f->lignes[0], "Texte change");
        cliquer(f->Cde_Maj);
        QVERIFY(messages().vide());
        QCOMPARE(colonne("SELECT date_operation FROM operations"),
                 (QStringList{"1999-01-01", "1999-01-01"}));
        taper(f->texte3, "20/03/2001");
        cliquer(f->Cde_Maj);
        QVERIFY(messages().vide());
        QCOMPARE(colonne("SELECT date_operation FROM operations"),
                 (QStringList{"2001-03-20", "2001-03-20"}));
        QCOMPARE(valeur("SELECT date_piece || ligne1 FROM factures").toString(),
                 QString("2001-03-20Texte change"));
    }

    // An exported piece can be neither changed nor deleted; its lines are only shown.
    void pieceInterfacee()
    {
        // Flags are stored as -1 for true, and the window has to open with the piece already
        // exported for its fields to be locked.
        executer("UPDATE factures SET interface = -1");
        auto f = ouvrir<ffacture>();
        QCOMPARE(f->Cde_Ligne->text(), QString("        &Voir lignes..."));
        // `CopCol[1]` is the paste button, locked along with the fields because it would overwrite
        // the text lines.
        QVERIFY(!f->texte11->isEnabled() && !f->CopCol[1]->isEnabled() && !f->Texte9->isEnabled());
        cliquer(f->Cde_Maj);
        cliquer(f->Cde_Supp);
        // Two identical messages, one for each click. The deletion is refused before its
        // confirmation is asked, otherwise the question would be in the list.
        QCOMPARE(messages().textes(),
                 (QStringList{"Pièce déja interfacée", "Pièce déja interfacée"}));
        QCOMPARE(valeur("SELECT count(*) FROM factures").toInt(), 1);
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 2);
        // The lines window opens view-only and writes nothing.
        messages().effacer();
        lignes(f.get(), [](flignes *l) {
            QCOMPARE(utilisateur::lignes(l->grille).size(), 2);
            QVERIFY(!l->Cde_Ajout->isEnabled() && !l->Cde_Maj->isEnabled() &&
                    !l->Box1->isEnabled());
            cliquer(l->Cde_Aband);
        });
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 2);
    }

    // An empty down payment is refused once and comes back as 0.
    void acompteVide()
    {
        // Both currencies are emptied, since each has its own field and both must come back as 0.
        executer("UPDATE factures SET acompte = NULL, acompte_Euro = NULL");
        auto f = ouvrir<ffacture>();
        QCOMPARE(f->Texte18->text(), QString());
        cliquer(f->Cde_Maj);
        QCOMPARE(messages().textes(), QStringList{"L'acompte\ndoit être numérique !"});
        QCOMPARE(f->Texte18->text(), QString("0"));
        QCOMPARE(f->Texte19->text(), QString("0"));
        // The refusal has already put 0 in the fields, so the same click now goes through, and the
        // message count stays at 1.
        cliquer(f->Cde_Maj);
        QCOMPARE(messages().nombre(), 1);
        // `typeof` tells a stored number 0 from the text '0', which would look the same once
        // joined.
        QCOMPARE(valeur("SELECT typeof(acompte) || acompte || '|' || acompte_Euro FROM factures")
                     .toString(),
                 QString("integer0|0"));
    }

    // VAT off and on again, each currency from its own HT.
    void interrupteurTva()
    {
        auto f = ouvrir<ffacture>();
        // With VAT off the total equals the amount before tax: 1 000 + 200 = 1 200,00 francs and
        // 152,45 + 30,49 = 182,94 euros. The rate field is hidden as well.
        cliquer(f->Texte9);
        QCOMPARE(f->totaux[2]->text(), QString("0,00"));
        QCOMPARE(f->totaux[3]->text(), QString("1 200,00"));
        QCOMPARE(f->totaux[7]->text(), QString("182,94"));
        QVERIFY(!f->Texte10->isVisible());
        cliquer(f->Cde_Maj);
        // The rate is stored as 0 along with the switch, so no row claims 20,6 without VAT.
        QCOMPARE(valeur("SELECT soumis || printf('|%.2f|%.2f|%.2f|%.2f|%.2f', taux_tva, TVA, TTC, "
                        "TVA_Euro, TTC_Euro) "
                        "FROM factures")
                     .toString(),
                 QString("0|0.00|0.00|1200.00|0.00|182.94"));
        cliquer(f->Texte9);
        // The euro VAT is 182,94 × 20,6 % = 37,69, which makes a total of 220,63. Converting the
        // franc total of 1 447,20 would give 220,62, so the cent shows which way the figure was
        // worked out.
        QCOMPARE((QStringList{f->totaux[2]->text(), f->totaux[3]->text(), f->totaux[6]->text(),
                              f->totaux[7]->text()}),
                 (QStringList{"247,20", "1 447,20", "37,69", "220,63"}));
        cliquer(f->Cde_Maj);
        QVERIFY(messages().vide());
        QCOMPARE(valeur("SELECT soumis || printf('|%.2f|%.2f|%.2f|%.2f|%.2f', taux_tva, TVA, TTC, "
                        "TVA_Euro, TTC_Euro) "
                        "FROM factures")
                     .toString(),
                 QString("-1|20.60|247.20|1447.20|37.69|220.63"));
    }

    // The four text lines through the file, in the Windows code page with CR LF.
    void copieDesLignesDeTexte()
    {
        QTemporaryDir temp;
        // The path of the exchange file is built from TEMP. Pointing it at a folder of the test
        // keeps the real temporary folder out of play, and the comparison below confirms it before
        // anything is written.
        qputenv("TEMP", temp.path().toUtf8());
        auto f = ouvrir<ffacture>();
        QCOMPARE(ffacture::FichierLignesFacture(), temp.filePath("~libfact.tmp"));
        // A link planted under the name is replaced, its target left alone.
        const QString cible = temp.filePath("cible");
        support::ecrireFichier(temp.path(), "cible", "intact");
        QVERIFY(QFile::link(cible, ffacture::FichierLignesFacture()));
        taper(f->lignes[0], "Réglé");
        taper(f->lignes[1], "");
        // The empty second line must be written as an empty line. If it were skipped, pasting
        // would move the third and fourth texts up by one field.
        taper(f->lignes[2], "Deux");
        taper(f->lignes[3], "Trois");
        cliquer(f->CopCol[0]);
        QVERIFY(messages().vide());
        QFile fichier(ffacture::FichierLignesFacture());
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        // In Windows-1252 é is the single byte E9, where UTF-8 would use two. Take care when
        // changing the text: a hexadecimal escape swallows any digit or letter from a to f that
        // follows it, and here the next characters are g and a carriage return.
        QCOMPARE(fichier.readAll(), QByteArray("R\xe9gl\xe9\r\n\r\nDeux\r\nTrois\r\n"));
        fichier.close();
        QFile c(cible);
        QVERIFY(c.open(QIODevice::ReadOnly));
        // Had the copy been written through the link, this file would now hold the four text
        // lines.
        QCOMPARE(c.readAll(), QByteArray("intact"));
        // Paste into another piece; without the file nothing changes.
        for (QLineEdit *l : f->lignes)
            taper(l, "x");
        cliquer(f->CopCol[1]);
        QCOMPARE(f->lignes[0]->text(), QString("Réglé"));
        QCOMPARE(f->lignes[3]->text(), QString("Trois"));
        // With the file gone, a paste must neither empty the fields nor show a message.
        QVERIFY(QFile::remove(ffacture::FichierLignesFacture()));
        taper(f->lignes[0], "garde");
        cliquer(f->CopCol[1]);
        QCOMPARE(f->lignes[0]->text(), QString("garde"));
        QVERIFY(messages().vide());
        // The folder disappears with `temp` at the end of the test, so TEMP must not go on
        // pointing to it.
        qunsetenv("TEMP");
    }

    // Deleting: refused with a matched line, nothing deleted on failure, else lines, projects
    // and header go.
    void suppression()
    {
        // Both projects name this piece as their last one, though only PA has lines in it.
        // Reopening must therefore go by the piece recorded in the project and not by the lines.
        executer("UPDATE projets SET statut = 'Clos', derniere_piece = 'P0103041', cloture = "
                 "'2001-03-15' "
                 "WHERE projet IN ('PA', 'PB')");
        executer("UPDATE operations SET lettrage = 'A' WHERE texte_operation = 'Frais'");
        auto f = ouvrir<ffacture>();
        cliquer(f->Cde_Supp);
        QCOMPARE(messages().textes(),
                 QStringList{"Suppression impossible\nDes lignes lettrées existent"});
        // A blank matching code counts as unmatched, like the empty and NULL codes set in `init`.
        executer("UPDATE operations SET lettrage = ' '");
        // Makes the deletion of the header fail inside the database, so the removal of the lines
        // and the reopening of the projects have to be undone with it.
        executer("CREATE TRIGGER refus BEFORE DELETE ON factures BEGIN SELECT RAISE(ABORT, "
                 "'refus'); END");
        messages().effacer();
        // The answer is set before the click because the question is asked and answered while the
        // click is still being handled.
        messages().repondre(plat::vbYes);
        cliquer(f->Cde_Supp);
        QCOMPARE(messages().nombre(), 2); // the question, then the error
        QVERIFY(messages().dernier().texte.startsWith("Erreur N°"));
        // Two lines and two closed projects show that the deletion is all or nothing.
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 2);
        QCOMPARE(colonne("SELECT statut FROM projets WHERE projet IN ('PA', 'PB')"),
                 (QStringList{"Clos", "Clos"}));
        executer("DROP TRIGGER refus");
        messages().effacer();
        messages().repondre(plat::vbYes);
        cliquer(f->Cde_Supp);
        QCOMPARE(messages().textes(), QStringList{"Confirmez-vous la suppression ?"});
        QCOMPARE(messages().dernier().titre, QString("Factures"));
        QCOMPARE(valeur("SELECT count(*) FROM factures").toInt(), 0);
        QCOMPARE(valeur("SELECT count(*) FROM operations").toInt(), 0);
        // The status and last piece of a reopened project become one blank each, not NULL, hence
        // the two spaces before the date. The closing date goes back to 2999-12-31.
        QCOMPARE(colonne("SELECT statut || derniere_piece || cloture FROM projets WHERE projet IN "
                         "('PA', 'PB')"),
                 (QStringList{"  2999-12-31", "  2999-12-31"}));
    }

    // The line editor: twins and amounts, totals and VAT, a type moving its amount; the save.
    void lignesMontantsEtTotaux()
    {
        piece("P0104001");
        auto f = ouvrir<ffacture>();
        QCOMPARE(f->clef0->text(), QString("P0104001"));
        lignes(f.get(), [this](flignes *l) {
            QCOMPARE(l->windowTitle(), QString("Saisie des lignes de factures"));
            QVERIFY(l->Cde_Gen->isEnabled() && l->Cde_Gen->isVisible());
            // The closed projects PX and PY are left out. PD is offered although it belongs to
            // DIVERS and not to the client of the piece.
            QCOMPARE(l->Box1->elements(), (QStringList{"PA", "PB", "PD"}));
            QCOMPARE(l->Box2->elements(), (QStringList{"DEB", "HON"}));
            QCOMPARE(l->typeHonorairesParDefaut(), QString("HON"));
            QCOMPARE(l->typeDeboursParDefaut(), QString("DEB"));
            taper(l->texte3, "2");
            taper(l->tarif.francs, "350");
            // The euro amount is the time multiplied by the rounded euro rate: 350 francs make
            // 53,36 and twice that is 106,72. Converting 700 francs directly would give 106,71.
            QCOMPARE((QStringList{l->tarif.euros->text(), l->texte6->text(), l->texte7->text()}),
                     (QStringList{"53,36", "700,00", "106,72"}));
            cliquer(l->Cde_Nouv);
            // Without time or rate the amount is typed directly, and its euro twin is then a plain
            // conversion: 100 francs make 15,24.
            taper(l->texte3, "0");
            taper(l->texte6, "100");
            QCOMPARE(l->texte7->text(), QString("15,24"));
            cliquer(l->Cde_Nouv);
            ajouter(l, "PA", "HON", "0", "", "1234,56", "Audit");
            QVERIFY(messages().vide());
            QCOMPARE(utilisateur::lignes(l->grille),
                     QStringList{"PA\tHON\t0\t0,00\t0,00\t1 234,56\t188,21\tAudit\t"});
            // VAT is 1 234,56 × 20,6 % = 254,32, total 1 488,88. In euros 188,21 gives 38,77 and
            // 226,98.
            QCOMPARE(totaux(l), (QStringList{"1 234,56", "0,00", "254,32", "1 488,88", "188,21",
                                             "0,00", "38,77", "226,98"}));
            // Grid rows are counted from the top of the grid: row 0 holds the headings and the
            // first line is at row 2.
            utilisateur::cliquerLigne(l->grille, 2);
            QVERIFY(l->Cde_Mod->isEnabled());
            QCOMPARE(l->Box2->texte(), QString("HON"));
            // Only the nature of the type changes, so the amount passes from fees to disbursements
            // while VAT and total stay as they were. If the old type were not deducted first, the
            // amount would be counted twice.
            QVERIFY(choisir(l->Box2, "DEB"));
            cliquer(l->Cde_Mod);
            QCOMPARE(totaux(l), (QStringList{"0,00", "1 234,56", "254,32", "1 488,88", "0,00",
                                             "188,21", "38,77", "226,98"}));
            // A line without a project is refused.
            cliquer(l->Cde_Ajout);
            QCOMPARE(messages().textes(), QStringList{"Vous devez saisir un projet"});
            cliquer(l->Cde_Maj);
        });
        // The line takes the date of the piece. Its matching code is stored as empty text: with
        // NULL the whole joined value would be NULL.
        QCOMPARE(colonne("SELECT projet || type_operation || date_operation || mnt_operation || "
                         "'|' || Mnt_Euro || lettrage "
                         "FROM operations WHERE no_piece = 'P0104001'"),
                 QStringList{"PADEB2001-04-101234.56|188.21"});
        QCOMPARE(valeur("SELECT HT_honoraires || '|' || HT_debours || '|' || TVA || '|' || TTC || "
                        "'|' || TTC_Euro "
                        "FROM factures WHERE no_piece = 'P0104001'")
                     .toString(),
                 QString("0|1234.56|254.32|1488.88|226.98"));
        // The header window is still open behind and must show the new totals without being
        // reopened.
        QCOMPARE(f->totaux[3]->text(), QString("1 488,88"));
        QVERIFY(f->isVisible());
    }

    // A credit note offers only the credit-note types of pieces; a matched line cannot be changed.
    void avoirEtLigneLettree()
    {
        piece("P0104001", "Avoir");
        // A matched line is put straight into the table, since the window itself gives no way to
        // enter a matching code.
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "mnt_operation, Mnt_Euro, lettrage) "
                 "VALUES ('P0104001', 'ALPHA', 'PA', 'AVH', -100, -15.24, 'B')");
        auto f = ouvrir<ffacture>();
        lignes(f.get(), [this](flignes *l) {
            QCOMPARE(l->Box2->elements(), QStringList{"AVH"});
            // The click on a matched line is answered by a message and loads nothing: the project
            // stays empty and the two buttons stay disabled.
            utilisateur::cliquerLigne(l->grille, 2);
            QCOMPARE(messages().textes(), QStringList{"Ligne de facture lettrée "});
            QVERIFY(!l->Cde_Mod->isEnabled() && !l->Cde_Supp->isEnabled());
            QCOMPARE(l->Box1->texte(), QString());
            cliquer(l->Cde_Maj);
        });
        // The save must carry the matching code along for a line that nobody touched; losing it
        // would make the line look unmatched.
        QCOMPARE(valeur("SELECT lettrage FROM operations WHERE no_piece = 'P0104001'").toString(),
                 QString("B"));
    }

    // "Dernière facture" closes the lines' projects, unticked it reopens them; DIVERS never moves.
    void derniereFacture()
    {
        piece("P0104001");
        auto f = ouvrir<ffacture>();
        lignes(f.get(), [this](flignes *l) {
            ajouter(l, "PA", "HON", "1", "100", "");
            // PD belongs to DIVERS. It shares the piece with PA so that one save shows both a
            // project that closes and one that does not.
            ajouter(l, "PD", "DEB", "", "", "50");
            cliquer(l->Check1);
            cliquer(l->Cde_Maj);
        });
        QVERIFY(f->Etiquette_derniere->isVisible());
        // `ifnull` is needed because PD keeps NULL in two columns, and one NULL would turn the
        // whole joined text into NULL.
        QCOMPARE(colonne("SELECT projet || ':' || ifnull(statut, 'null') || ':' || "
                         "ifnull(derniere_piece, 'null') || ':' "
                         "|| cloture FROM projets WHERE projet IN ('PA', 'PD') ORDER BY projet"),
                 (QStringList{"PA:Clos:P0104001:2001-04-10", "PD:null:null:2999-12-31"}));
        lignes(f.get(), [](flignes *l) {
            QVERIFY(l->Check1->isChecked());
            // PA is now closed, yet must stay in the list, or the lines of this piece could no
            // longer be edited with their own project.
            QVERIFY(l->Box1->elements().contains("PA")); // closed by this very piece
            cliquer(l->Check1);
            cliquer(l->Cde_Maj);
        });
        // PA comes back with blanks where it had NULL at the start, while PD still has its NULLs,
        // which shows that its row was not written at all.
        QCOMPARE(colonne("SELECT projet || ':' || ifnull(statut, 'null') || ':' || "
                         "ifnull(derniere_piece, 'null') || ':' "
                         "|| cloture FROM projets WHERE projet IN ('PA', 'PD') ORDER BY projet"),
                 (QStringList{"PA: : :2999-12-31", "PD:null:null:2999-12-31"}));
        QVERIFY(!f->Etiquette_derniere->isVisible());
    }

    // A save refused on its third line leaves lines, header and projects as they were and the
    // grid whole, so the next save writes every line.
    void enregistrementEchoue()
    {
        piece("P0104001");
        executer("INSERT INTO operations (no_piece, societe, projet, type_operation, "
                 "mnt_operation, Mnt_Euro, lettrage) "
                 "VALUES ('P0104001', 'ALPHA', 'PB', 'HON', 10, 1.52, '')");
        // The trigger reacts to the text of the last line. The two lines before it have then
        // already been inserted, so there is real work to undo.
        executer(
            "CREATE TRIGGER refus BEFORE INSERT ON operations WHEN NEW.texte_operation = 'trois' "
            "BEGIN SELECT RAISE(ABORT, 'refus'); END");
        auto f = ouvrir<ffacture>();
        lignes(f.get(), [this](flignes *l) {
            ajouter(l, "PA", "HON", "1", "100", "", "deux");
            ajouter(l, "PA", "HON", "1", "100", "", "trois");
            cliquer(l->Check1);
            cliquer(l->Cde_Maj);
            QCOMPARE(messages().nombre(), 1);
            QVERIFY(messages().dernier().texte.startsWith("Erreur N°"));
            QVERIFY(l->isVisible());
            QCOMPARE(utilisateur::lignes(l->grille).size(), 3);
            // The one line left is the line of 10 that was there before; the line 'deux', accepted
            // by the database, was undone too.
            QCOMPARE(valeur("SELECT count(*) FROM operations WHERE no_piece = 'P0104001'").toInt(),
                     1);
            QCOMPARE(
                valeur("SELECT HT_honoraires FROM factures WHERE no_piece = 'P0104001'").toDouble(),
                0.0);
            QVERIFY(valeur("SELECT statut FROM projets WHERE projet = 'PA'").isNull());
            executer("DROP TRIGGER refus");
            // Same window, same grid: the second save must work from what the failed one left in
            // memory.
            cliquer(l->Cde_Maj);
        });
        QCOMPARE(colonne("SELECT projet || mnt_operation FROM operations WHERE no_piece = "
                         "'P0104001' ORDER BY rowid"),
                 (QStringList{"PB10", "PA100", "PA100"}));
        // The total starts from the 0 of the header and takes the two added lines, 100 + 100 =
        // 200. The line of 10 was put into the table without touching the header, so it is not
        // part of it: the window adjusts totals and does not sum the grid again.
        QCOMPARE(
            valeur("SELECT HT_honoraires FROM factures WHERE no_piece = 'P0104001'").toDouble(),
            200.0);
        QCOMPARE(valeur("SELECT statut FROM projets WHERE projet = 'PA'").toString(),
                 QString("Clos"));
    }

    // Drawing the client's unmatched time and disbursements into lines.
    void lignesTirees()
    {
        piece("P0104001");
        executer("INSERT INTO individus (individu, societe, Nom, prenom) VALUES ('JD', 'ALPHA', "
                 "'Dupont', 'Jean'), "
                 "('PM', 'ALPHA', 'Martin', NULL)");
        // Only the first two rows may be offered. The third is already matched and the fourth
        // belongs to another client. The second is on a closed project and is offered all the
        // same, as time already spent can still be invoiced.
        executer("INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
                 "temps_travail, tarif_travail, "
                 "tarif_euro, montant_travail, Mnt_Euro, lettrage) VALUES "
                 "('JD', '2001-03-01', 'PA', 'DUPONT', 'T', 2, 350, 53.36, 700, 106.72, ''), "
                 "('PM', '2001-03-02', 'PX', 'DUPONT', 'T', 1, 100, 15.24, 100, 15.24, NULL), "
                 "('JD', '2001-03-03', 'PA', 'DUPONT', 'T', 1, 350, 53.36, 350, 53.36, 'A'), "
                 "('JD', '2001-03-04', 'PD', 'DIVERS', 'T', 1, 350, 53.36, 350, 53.36, NULL)");
        executer("INSERT INTO debourser (individu, projet, type_de_frais, date_debours, "
                 "montant_debours, debours_euro, "
                 "lettrage) VALUES ('JD', 'PB', 'KM', '2001-03-01', 120, 18.29, NULL)");
        auto f = ouvrir<ffacture>();
        lignes(f.get(), [this](flignes *l) {
            cliquer(l->Cde_Gen);
            // While the panel is open, the save button and the last-invoice box are hidden, so the
            // piece cannot be saved halfway through a choice.
            QVERIFY(l->CadreGeneration->isVisible() && !l->Cde_Maj->isVisible() &&
                    !l->Check1->isVisible());
            QVERIFY(!l->Cde_Val->isEnabled());
            QCOMPARE(utilisateur::lignes(l->grilleTemps),
                     (QStringList{"PA\t01/03/2001\t2\t350,00\t53,36\t700,00\t106,72\tJD",
                                  "PX\t02/03/2001\t1\t100,00\t15,24\t100,00\t15,24\tPM"}));
            utilisateur::cliquerLigne(l->grilleTemps, 2);
            cliquer(l->Cde_Val);
            QVERIFY(!l->CadreGeneration->isVisible() && l->Cde_Maj->isVisible());
            // The drawn row gets HON, the default type for fees, and a text made from the person's
            // first and last name. Time, rates and amounts are taken as recorded.
            QCOMPARE(
                utilisateur::lignes(l->grille),
                QStringList{"PA\tHON\t2\t350,00\t53,36\t700,00\t106,72\tHonoraires Jean Dupont\t"});
            QCOMPARE(l->totaux[0]->text(), QString("700,00"));
            QCOMPARE(l->totaux[2]->text(), QString("144,20"));
            // The row left its list; the next opening of the panel shows what is left.
            cliquer(l->Cde_Gen);
            QCOMPARE(utilisateur::lignes(l->grilleTemps).size(), 1);
            // The list has closed up, so row 2 is now the PX row. PM has no first name, and the
            // text must read "Honoraires Martin" without a double space.
            utilisateur::cliquerLigne(l->grilleTemps, 2);
            cliquer(l->Cde_Val);
            QCOMPARE(l->grille->texte(3, flignes::ColTexte), QString("Honoraires Martin"));
            cliquer(l->Cde_Gen);
            cliquer(l->Option2);
            QVERIFY(l->grilleDebours->isVisible() && !l->grilleTemps->isVisible());
            // Changing from time to disbursements must drop the earlier choice, so the button
            // waits for a row of the list now shown.
            QVERIFY(!l->Cde_Val->isEnabled());
            utilisateur::cliquerLigne(l->grilleDebours, 2);
            cliquer(l->Cde_Val);
            // A disbursement has no time or rate: these become 0, and only the two amounts are
            // taken over.
            QCOMPARE(l->grille->texteLigne(4),
                     QString("PB\tDEB\t0\t0,00\t0,00\t120,00\t18,29\tDébours Jean Dupont\t"));
            QCOMPARE(l->totaux[1]->text(), QString("120,00"));
            QVERIFY(messages().vide());
            cliquer(l->Cde_Aband);
        });
        // Abandoned: nothing written, the rows come back; saved: still offered, still unmatched.
        QCOMPARE(valeur("SELECT count(*) FROM operations WHERE no_piece = 'P0104001'").toInt(), 0);
        lignes(f.get(), [this](flignes *l) {
            cliquer(l->Cde_Gen);
            QCOMPARE(utilisateur::lignes(l->grilleTemps).size(), 2);
            utilisateur::cliquerLigne(l->grilleTemps, 2);
            cliquer(l->Cde_Val);
            cliquer(l->Cde_Maj);
        });
        lignes(f.get(), [](flignes *l) {
            cliquer(l->Cde_Gen);
            // The piece was saved with the first row in it, yet both rows are still listed:
            // drawing copies the values and does not mark their source.
            QCOMPARE(utilisateur::lignes(l->grilleTemps).size(), 2);
            // Euros shown: the grids show the euro columns only.
            cliquer(l->Voir2);
            QVERIFY(!l->tarif.Voir->isChecked());
            // In the time grid columns 3 and 5 are the franc rate and amount, 4 and 6 their euro
            // twins. The disbursements grid has its amounts in 4 and 5. A new column would shift
            // these numbers.
            QVERIFY(l->grilleTemps->isColumnHidden(3) && !l->grilleTemps->isColumnHidden(4));
            QVERIFY(l->grilleTemps->isColumnHidden(5) && !l->grilleTemps->isColumnHidden(6));
            QVERIFY(l->grilleDebours->isColumnHidden(4) && !l->grilleDebours->isColumnHidden(5));
            cliquer(l->Cde_Abandonner);
            cliquer(l->Cde_Aband);
        });
        // The chosen currency is kept in the shared state, so it outlives the window that changed
        // it.
        QCOMPARE(etat().Monnaie, QString("EURO"));
        QCOMPARE(colonne("SELECT ifnull(lettrage, 'null') FROM travailler ORDER BY rowid"),
                 (QStringList{"", "null", "A", "null"}));
        QCOMPARE(valeur("SELECT count(*) FROM operations WHERE no_piece = 'P0104001'").toInt(), 1);
    }

    // Without a default type for the piece's type the line check refuses; the editor keeps
    // what was drawn.
    void ligneTireeSansTypeParDefaut()
    {
        piece("P0104001", "Avoir");
        // This test adds no row for JD in `individus`, so the text of the line falls back on the
        // person's code. The piece is a credit note, for which no type of the disbursement nature
        // exists.
        executer("INSERT INTO debourser (individu, projet, type_de_frais, date_debours, "
                 "montant_debours, debours_euro, "
                 "lettrage) VALUES ('JD', 'PB', 'KM', '2001-03-01', 120, 18.29, NULL)");
        auto f = ouvrir<ffacture>();
        lignes(f.get(), [this](flignes *l) {
            cliquer(l->Cde_Gen);
            cliquer(l->Option2);
            utilisateur::cliquerLigne(l->grilleDebours, 2);
            cliquer(l->Cde_Val);
            QCOMPARE(messages().textes(), QStringList{"Vous devez saisir un type d'opération"});
            // The refused line stays in the editor with its amount, project and text, so the user
            // has only the type left to choose.
            QCOMPARE(l->texte6->text(), QString("120,00"));
            QCOMPARE(l->Box1->texte(), QString("PB"));
            QCOMPARE(l->texte8->text(), QString("Débours    JD"));
            QCOMPARE(utilisateur::lignes(l->grille).size(), 0);
            cliquer(l->Cde_Aband);
        });
    }

    // Credit note and copy from the generation window; nothing without numbering.
    void generationDePieces()
    {
        // The two settings end with a blank, yet the lines written below must hold AVH without it.
        etat().TypeAvoir = "AVH ";
        etat().TypeSolde = "HON ";
        // Its counter, 050, is above that of P0103041, so the next pieces are 051 and 052. The
        // lower-case letter must not keep it from being counted.
        executer("INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece) VALUES "
                 "('p0103050', 'Facture', 'ALPHA', 'DURAND', '2001-03-20')");
        auto w = std::make_unique<GenAvoir>();
        // The window closes itself once the piece is made. The `unique_ptr` owns it, so Qt must
        // not delete it on closing, or it would be destroyed twice and the checks after the close
        // would read freed memory.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->charger();
        w->show();
        w->activer();
        QCOMPARE(w->Bandeau->text(),
                 QString("Vous voulez générer une pièce à partir d'une autre pièce..."));
        QVERIFY(!w->Cde_Val->isEnabled());
        QVERIFY(choisir(w->choix->Box2, "ALPHA"));
        QCOMPARE(w->choix->box1->elements(), (QStringList{"p0103050", "P0103041"}));
        // DIVERS comes after the others here, whereas the header window lists it in alphabetical
        // order. BLANC, a client of BETA, is absent.
        QCOMPARE(w->Combo1->elements(), (QStringList{"DUPONT", "DURAND", "DIVERS"}));
        QVERIFY(choisir(w->choix->box1, "P0103041"));
        QCOMPARE(w->choix->Texte7->text(), QString("DUPONT"));
        QCOMPARE(w->choix->Etiquette14->text(), QString("20,6"));
        QCOMPARE(w->Combo1->texte(), QString("DUPONT"));
        // The second choice, a copy, lets another client be picked. Going back to the first, a
        // credit note, must restore the client of the source piece and lock the field again.
        cliquer(w->gen[1]);
        QVERIFY(choisir(w->Combo1, "DURAND"));
        cliquer(w->gen[0]);
        QCOMPARE(w->Combo1->texte(), QString("DUPONT"));
        QVERIFY(!w->Saisie->isEnabled());
        cliquer(w->Cde_Val);
        QVERIFY(messages().vide());
        QVERIFY(!w->isVisible());
        // A credit note is due on its own date, whatever the client's 30 days, and its clause
        // names the invoice it refunds.
        QCOMPARE(valeur("SELECT type_piece || donneur || date_piece || date_echeance || ligne5 "
                        "FROM factures "
                        "WHERE no_piece = 'P0104051'")
                     .toString(),
                 QString("AvoirDUPONT2001-04-102001-04-10Remboursement de la facture P0103041 du "
                         "15/03/2001"));
        // The source has a fee line and a disbursement line; both become AVH and take the day of
        // the new piece.
        QCOMPARE(colonne("SELECT type_operation || date_operation FROM operations WHERE no_piece = "
                         "'P0104051'"),
                 (QStringList{"AVH2001-04-10", "AVH2001-04-10"}));

        // A copy for another client of the company: its block, its days.
        auto c = std::make_unique<GenAvoir>();
        c->setAttribute(Qt::WA_DeleteOnClose, false);
        c->charger();
        c->show();
        c->activer();
        QVERIFY(choisir(c->choix->Box2, "ALPHA"));
        QVERIFY(choisir(c->choix->box1, "P0103041"));
        cliquer(c->gen[1]);
        QVERIFY(choisir(c->Combo1, "DURAND"));
        cliquer(c->Cde_Val);
        // The block, account and clause are those of DURAND, and the due date is 10 April plus his
        // 10 days. In the joined text `D0022001-04-20` is the account D002 followed by that date.
        QCOMPARE(valeur("SELECT type_piece || donneur || raison_sociale || cpt_client || "
                        "date_echeance || ligne5 "
                        "FROM factures WHERE no_piece = 'P0104052'")
                     .toString(),
                 QString("FactureDURANDDurand SARLD0022001-04-20Clause Durand"));

        // Numbering off: refused, the window closes.
        chrono("NON");
        // Leaves ALPHA as the sole company, so that `charger` can choose it without any user
        // action.
        executer("DELETE FROM societes WHERE societe = 'BETA'");
        auto n = std::make_unique<GenAvoir>();
        n->setAttribute(Qt::WA_DeleteOnClose, false);
        n->charger();
        QCOMPARE(n->choix->Box2->texte(), QString("ALPHA")); // the only company, chosen at once
        QVERIFY(n->choix->box1->isEnabled());
        n->show();
        // The refusal comes on activation, after the window is shown, and closes it at once.
        n->activer();
        QCOMPARE(messages().textes(),
                 QStringList{"Génération pièce impossible!\nChronologie non gérée !"});
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        QVERIFY(!n->isVisible());
    }

    // The header check: its first failure names the field.
    void controleFacture_data()
    {
        // The first column holds the object name of a widget, which the test looks up at run time.
        // Renaming a widget in the window breaks its row here without any compile error.
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("message");
        QTest::newRow("company") << "Box2"
                                 << "ZZZ"
                                 << "Société inconnue";
        QTest::newRow("type") << "box21"
                              << "Devis"
                              << "Type de pièce inconnu";
        QTest::newRow("client") << "Box1"
                                << "ZZZ"
                                << "Donneur d'ordres inconnu";
        QTest::newRow("date") << "texte3"
                              << "31/02/2001"
                              << "La date de facture\ndoit être au format jj/mm/aaaa !";
    }
    void controleFacture()
    {
        QFETCH(QString, champ);
        QFETCH(QString, texte);
        QFETCH(QString, message);
        auto f = ouvrir<ffacture>();
        cliquer(f->Cde_Nouv);
        // A valid client is chosen first, so that the field under test is the one wrong value and
        // its message the first to appear.
        QVERIFY(choisir(f->Box1, "DUPONT"));
        QWidget *w = f->findChild<QWidget *>(champ);
        QVERIFY(w);
        // A combo box is typed into through its inner line edit; other fields are line edits
        // themselves.
        auto *c = qobject_cast<QComboBox *>(w);
        taper(c ? c->lineEdit() : qobject_cast<QLineEdit *>(w), texte);
        cliquer(f->Cde_Maj);
        QCOMPARE(messages().textes(), QStringList{message});
        QCOMPARE(valeur("SELECT count(*) FROM factures").toInt(), 1);
        // A wrong date is replaced by the current day, whereas the other rows only check the
        // message.
        if (champ == "texte3")
            QCOMPARE(f->texte3->text(), QString("10/04/2001"));
        // The down payment's twin follows the amount typed.
        taper(f->Texte18, "100");
        QCOMPARE(f->Texte19->text(), QString("15,24"));
    }

    // The line check: its first failure names the field; the grid does not change.
    void controleLigne_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("temps");
        QTest::addColumn<QString>("tarif");
        QTest::addColumn<QString>("montant");
        QTest::addColumn<QString>("message");
        QTest::newRow("type") << ""
                              << "1"
                              << "10"
                              << ""
                              << "Vous devez saisir un type d'opération";
        QTest::newRow("time") << "HON"
                              << "deux"
                              << "10"
                              << ""
                              << "Le temps doit être numérique ou blanc";
        QTest::newRow("rate") << "HON"
                              << "1"
                              << "dix"
                              << ""
                              << "Le taux doit être numérique ou blanc";
        // Time and rate are empty here, which the checks accept, so the amount is the first value
        // to fail.
        QTest::newRow("amount") << "HON"
                                << ""
                                << ""
                                << "cent"
                                << "Le montant doit être numérique";
    }
    void controleLigne()
    {
        QFETCH(QString, type);
        QFETCH(QString, temps);
        QFETCH(QString, tarif);
        QFETCH(QString, montant);
        QFETCH(QString, message);
        piece("P0104001");
        auto f = ouvrir<ffacture>();
        lignes(f.get(), [&](flignes *l) {
            // The project is checked before the other fields, so it must be valid for their
            // messages to be reached.
            QVERIFY(choisir(l->Box1, "PA"));
            if (!type.isEmpty())
                QVERIFY(choisir(l->Box2, type));
            // All three fields are typed, even with empty text, unlike in `ajouter`. The amount
            // comes last because typing a time or a rate works it out again.
            taper(l->texte3, temps);
            taper(l->tarif.francs, tarif);
            taper(l->texte6, montant);
            cliquer(l->Cde_Ajout);
            QCOMPARE(messages().textes(), QStringList{message});
            QCOMPARE(utilisateur::lignes(l->grille).size(), 0);
            // A refused line must leave the totals alone as well as the grid.
            QCOMPARE(l->totaux[3]->text(), QString("0,00"));
            cliquer(l->Cde_Aband);
        });
    }

    // F1 in each window opens its own page.
    void pagesDAide()
    {
        ffacture f;
        flignes l;
        GenAvoir g;
        // The numbers are help topics. Each must be attached to its window and have a page on
        // disk, so a new window needs both.
        const std::pair<QWidget *, int> fenetres[] = {{&f, 70}, {&l, 71}, {&g, 72}};
        for (const auto &[w, topic] : fenetres) {
            QCOMPARE(topicAide(w), topic);
            QVERIFY(pageAide("kalvero", topic).endsWith(QString("/%1.html").arg(topic)));
            QVERIFY(QFile::exists(pageAide("kalvero", topic)));
        }
    }

    // The firm's own words in the captions and messages; the grid's columns by currency.
    void termesEtColonnes()
    {
        Etat &e = etat();
        // The terms have to be set before the windows are opened, as the captions are checked
        // right after opening. Index 1 replaces the company, 2 the project, 3 the client, 6 the
        // disbursements and 8 the operation.
        e.TermesPerso = true;
        e.Termes[1] = "Cabinet";
        e.Termes[2] = "Dossier";
        e.Termes[3] = "Client";
        e.Termes[6] = "Frais";
        e.Termes[8] = "Acte";
        piece("P0104001");
        auto f = ouvrir<ffacture>();
        QCOMPARE(f->Etiquette_donneur->text(), QString("Client :"));
        QCOMPARE(f->Etiquette_societe->text(), QString("Cabinet :"));
        lignes(f.get(), [this](flignes *l) {
            QCOMPARE(l->EtiquetteProjet->text(), QString("Dossier :"));
            QCOMPARE(l->EtiquetteType->text(), QString("Type Acte :"));
            QCOMPARE(l->Option2->text(), QString("&Frais"));
            QCOMPARE(l->grille->texte(0, flignes::ColProjet), QString("Dossier"));
            cliquer(l->Cde_Ajout);
            // The wording changes with the term: without one the message asks for "un projet",
            // here for "un code Dossier".
            QCOMPARE(messages().textes(), QStringList{"Vous devez saisir un code Dossier"});
            // Francs shown: the franc rate and amount, widths as designed; the matching code
            // hidden.
            QCOMPARE(l->grille->largeurColonne(flignes::ColProjet), 1550);
            QCOMPARE(l->grille->largeurColonne(flignes::ColTexte), 3127);
            QCOMPARE(l->grille->largeurColonne(flignes::ColTarif), 1160);
            QVERIFY(l->grille->isColumnHidden(flignes::ColTarifEuro) &&
                    l->grille->isColumnHidden(flignes::ColLettrage));
            QCOMPARE(l->EtiquetteTarif->text(), QString("Taux en Francs :"));
            // One click has to change the grid columns, the captions and the frames together, and
            // the second switch, `Voir2`, must follow the first.
            cliquer(l->tarif.Voir);
            QVERIFY(l->grille->isColumnHidden(flignes::ColMontant) &&
                    !l->grille->isColumnHidden(flignes::ColMontantEuro));
            QCOMPARE(l->EtiquetteMontant->text(), QString("Montant en Euros :"));
            QVERIFY(l->CadreEuros->isVisible() && !l->CadreFrancs->isVisible());
            QVERIFY(!l->Voir2->isChecked());
            cliquer(l->Cde_Aband);
        });
        // Back in the header window, the currency the lines window left.
        QVERIFY(!f->Voir->isChecked());
        QVERIFY(f->CadreEuros->isVisible());
        QCOMPARE(f->Etiquette_acompte->text(), QString("Acompte Euros :"));
    }
};

// Supplies `main` with a QApplication, which the widgets need, and runs the private slots as
// tests. The moc include after it is needed because the class is declared in a source file.
QTEST_MAIN(TstFacture)
#include "tst_facture.moc"
