// Printing pieces, covering letters and the sales journal: the rules as tables, the windows
// driven as a user drives them and printed to PDF (no printer here), their text read back.
#include "commun/bornesmois.h"
#include "commun/etat.h"
#include "output/editionpieces.h"
#include "output/fedfact.h"
#include "output/fedfact2.h"
#include "output/fjournal.h"
#include "output/flettre.h"
#include "platform/db/base.h"
#include "platform/report/edition.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include "support/basetest.h"
#include "support/fixturefiches.h"
#include "support/ouvrir.h"
#include "support/support.h"
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Checks the printing windows, from the rules that work without a window to the text of the PDF
// they produce. init gives every test its own temporary folder, message recorder and fresh global
// state. A test then calls preparer, which creates the database and the settings file, adds its
// rows through executer, and only then opens a window, since the windows are opened without
// arguments and find their data through etat(). It drives the window with choisir and imprimer and
// compares controls, selection formulas, printed text or recorded messages. listeEditions and
// bornes need neither database nor window.
class TstEditionPieces : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_temp;
    // Records the message boxes the windows raise, so a test can read their texts and icon. init
    // makes a new one, so the count starts at zero for each test.
    std::unique_ptr<plat::EnregistreurMessages> m_messages;
    // Path of the database made by the last call of preparer; base, executer and empreinteBase
    // work on it, so preparer must come first.
    QString m_base;

    QString dossier() const { return m_temp->path(); }
    plat::Base base() const { return plat::Base::ouvrir(m_base, QString()); }
    void executer(const QString &sql) { base().executerModif(sql); }

    // A fresh database (the demo firm's with `demo`) and settings naming the shipped templates.
    void preparer(bool demo, const QByteArray &editions = {})
    {
        m_base = support::creerBaseTest(dossier(), schema::Type::Principale, demo);
        QVERIFY(!m_base.isEmpty());
        etat().BaseNom = m_base;
        const QByteArray modeles =
            (support::dossierSource() + QStringLiteral("/templates/")).toUtf8();
        // editions is added at the end of the same section, so it must be made of whole
        // "key=value" lines with their line ends, such as the liste= line that plage passes.
        const QByteArray ini = "[Editions]\r\nfacture=" + modeles +
                               "facture.rpt\r\njournal=" + modeles + "journal.rpt\r\n" + editions;
        etat().FichierIni = support::ecrireFichier(dossier(), QStringLiteral("KALVERO.INI"), ini);
    }

    static void choisir(plat::ComboSaisie *c, const QString &texte)
    {
        const int i = c->findText(texte);
        // A text absent from the list gives -1 and stops here, with the text in the failure
        // message, before the index is used.
        QVERIFY2(i >= 0, qPrintable(texte));
        c->setCurrentIndex(i);
        c->setTexte(texte);
        // The signal is emitted by hand once index and text are set, so whatever is connected to
        // it already sees the new choice.
        emit c->choisi(i);
    }

    static QStringList elements(const plat::ComboSaisie *c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }

    // "&Imprimer" where no printer is installed writes a PDF: its text, as pdftotext reads it.
    static QString imprimer(FenetreEdition &f)
    {
        f.Commande2->click();
        const QString pdf = f.edition().fichierProduit();
        // When no file was produced the result is an empty text, on which a caller's check for an
        // expected word fails.
        return pdf.isEmpty() ? QString() : support::textePdf(pdf);
    }

    // SHA-1 of the whole database file, taken before and after printing to show that it was not
    // written to. An empty array means that the file could not be opened.
    QByteArray empreinteBase() const
    {
        QFile f(m_base);
        return f.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                   : QByteArray();
    }

private slots:
    void init()
    {
        m_temp = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<plat::EnregistreurMessages>();
        // The reset comes before the separators, which must hold "/" and "," for expected texts
        // such as "15/03/2001" and "20,6".
        Etat::reinitialiser();
        etat().SepDate = QStringLiteral("/");
        etat().SepDecimal = QStringLiteral(",");
        plat::DemandeEdition::definirDossierPdf(m_temp->filePath(QStringLiteral("pdf")));
        // Tests name templates without a folder, such as lbase.rpt, and write them in the
        // temporary folder; making it the current one lets a bare name lead to them.
        QDir::setCurrent(dossier());
    }

    // Runs even after a failed test. Going back to the real clock keeps the date fixed by journal
    // out of the tests that follow.
    void cleanup()
    {
        m_messages.reset();
        plat::horlogeReelle();
    }

    void listeEditions_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QStringList>("titres");
        QTest::addColumn<QStringList>("fichiers");
        // A line starting with ";" is a comment, a title already listed is skipped so "Standard"
        // stays with std.rpt, a line without a title is dropped, and only the first comma
        // separates, which lets a title contain one.
        QTest::newRow("cinq lignes")
            << QStringList{"std.rpt,Standard", ";old.rpt,Ancien", "other.rpt,Standard", "bare.rpt",
                           "detail.rpt,Avec relevé, détail"}
            << QStringList{"Standard", "Avec relevé, détail"}
            << QStringList{"std.rpt", "detail.rpt"};
        // The ";" marks a comment only in the first column: after a blank it becomes part of the
        // file name, and the line counts. Blanks around file and title are removed, and an empty
        // line is skipped.
        QTest::newRow("blanc avant le point-virgule")
            << QStringList{" ;test.rpt,Essai", "", "  a.rpt  ,  Titre  "}
            << QStringList{"Essai", "Titre"} << QStringList{";test.rpt", "a.rpt"};
    }

    void listeEditions()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QStringList, titres);
        QFETCH(QStringList, fichiers);
        QStringList t, f;
        // The two lists are filled in step, the file of a title standing at the same index.
        ajouterListeEditions(lignes, t, f);
        QCOMPARE(t, titres);
        QCOMPARE(f, fichiers);
    }

    void bornes_data()
    {
        QTest::addColumn<QString>("mois");
        QTest::addColumn<QString>("annee");
        QTest::addColumn<QDate>("dernier"); // invalid: refused
        QTest::addColumn<QString>("message");
        // 2000 is divisible by 400 and has its 29 February, whereas 2100 below is divisible by 100
        // but not by 400 and ends on the 28th.
        QTest::newRow("février bissextile") << "Février"
                                            << "2000" << QDate(2000, 2, 29) << "";
        QTest::newRow("février 1999") << "Février"
                                      << "1999" << QDate(1999, 2, 28) << "";
        QTest::newRow("février 2100") << "Février"
                                      << "2100" << QDate(2100, 2, 28) << "";
        QTest::newRow("avril") << "Avril"
                               << "2001" << QDate(2001, 4, 30) << "";
        QTest::newRow("décembre") << "Décembre"
                                  << "2001" << QDate(2001, 12, 31) << "";
        // "Aout" is the spelling that the month rule knows, so the accented "Août" in the next row
        // is refused. Blanks around month and year are ignored.
        QTest::newRow("aout sans accent, blancs") << "  Aout "
                                                  << " 2001 " << QDate(2001, 8, 31) << "";
        QTest::newRow("août") << "Août"
                              << "2001" << QDate() << "le mois est invalide !";
        QTest::newRow("minuscules") << "mars"
                                    << "2001" << QDate() << "le mois est invalide !";
        // Both values are wrong here; the month is checked first and its message wins.
        QTest::newRow("mois avant année") << "mars"
                                          << "01" << QDate() << "le mois est invalide !";
        QTest::newRow("deux chiffres") << "Mars"
                                       << "01" << QDate() << "l'année est invalide !";
        QTest::newRow("lettre") << "Mars"
                                << "20a1" << QDate() << "l'année est invalide !";
        QTest::newRow("vide") << "Mars"
                              << "" << QDate() << "l'année est invalide !";
        QTest::newRow("an zéro") << "Mars"
                                 << "0000" << QDate() << "l'année est invalide !";
    }

    void bornes()
    {
        QFETCH(QString, mois);
        QFETCH(QString, annee);
        QFETCH(QDate, dernier);
        QFETCH(QString, message);
        const auto b = bornesMois(mois, annee);
        // An invalid date marks the refused rows. On the others the first day is worked out from
        // the last, 29/02/2000 giving 01/02/2000, so the table need not hold it.
        if (dernier.isValid()) {
            QVERIFY(std::holds_alternative<BornesMois>(b));
            QCOMPARE(std::get<BornesMois>(b).premier, QDate(dernier.year(), dernier.month(), 1));
            QCOMPARE(std::get<BornesMois>(b).dernier, dernier);
        } else {
            QVERIFY(std::holds_alternative<ErreurMois>(b));
            QCOMPARE(messageErreurMois(std::get<ErreurMois>(b)), message);
        }
    }

    // The pieces of the company, newest number first; the chosen piece's fields; the VAT rate
    // only for a piece subject to VAT.
    void listeEtFiche()
    {
        preparer(false);
        executer("INSERT INTO societes (societe) VALUES ('D')");
        // The rows are inserted out of order so that the list has to sort them. P0103041 carries
        // -1 in soumis and 1 in interface, and both boxes checked below are expected ticked for
        // it.
        executer(
            "INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece, cpt_client, "
            "soumis, taux_tva, interface) VALUES "
            "('P0103041', 'Facture', 'D', 'DUPONT', '2001-03-15', '411DUP', -1, 20.6, 1), "
            "('P0104001', 'Avoir', 'D', 'DUPONT', '2001-04-02', '411DUP', 0, 0, 0), "
            "('P0102007', 'Facture', 'D', 'MARTIN', '2001-02-01', NULL, -1, 19.6, 0)");
        auto f = support::ouvrir<fedfact>();
        QCOMPARE(f->Box2->texte(), QStringLiteral("D")); // the only company, chosen at once
        QCOMPARE(elements(f->box1), QStringList({"P0104001", "P0103041", "P0102007"}));
        QVERIFY(!f->Commande1->isEnabled());
        choisir(f->box1, "P0103041");
        QCOMPARE(f->choix->texte0->text(), QStringLiteral("P0103041"));
        QCOMPARE(f->choix->Texte7->text(), QStringLiteral("DUPONT"));
        QCOMPARE(f->choix->Texte2->text(), QStringLiteral("15/03/2001"));
        QVERIFY(f->choix->Texte9->isChecked() && f->choix->Texte14->isChecked());
        // isVisibleTo asks whether the label would show if the window did, so the answer does not
        // depend on the window being on the screen.
        QVERIFY(f->choix->Etiquette14->isVisibleTo(f.get()));
        QCOMPARE(f->choix->Etiquette14->text(), QStringLiteral("20,6"));
        QVERIFY(f->Commande1->isEnabled() && f->Commande2->isEnabled() &&
                f->Commande3->isEnabled());
        choisir(f->box1, "P0104001");
        QVERIFY(!f->choix->Etiquette14->isVisibleTo(f.get()));
        QVERIFY(!f->choix->Texte9->isChecked());
    }

    // The demo's credit note printed alone; printing changes no row.
    void factureImprimee()
    {
        preparer(true);
        const QString avoir =
            base().valeur("SELECT no_piece FROM factures WHERE type_piece = 'Avoir'").toString();
        const QString societe =
            base().valeur("SELECT societe FROM factures WHERE no_piece = ?", {avoir}).toString();
        const QString texte =
            base()
                .valeur("SELECT texte_operation FROM operations WHERE no_piece = ?", {avoir})
                .toString();
        const QString client =
            base()
                .valeur("SELECT raison_sociale FROM factures WHERE no_piece = ?", {avoir})
                .toString();
        // contains() is true for an empty string, so without this check a demo database holding no
        // credit note could still pass the check on the number.
        QVERIFY(!avoir.isEmpty());
        const QByteArray avant = empreinteBase();
        auto f = support::ouvrir<fedfact>();
        // The company comes first because it decides which pieces are in the list where the next
        // line looks one up.
        choisir(f->Box2, societe);
        choisir(f->box1, avoir);
        const QString pdf = imprimer(*f);
        QVERIFY(pdf.contains("Avoir"));
        QVERIFY(pdf.contains(avoir));
        QVERIFY(pdf.contains(client));
        QVERIFY(pdf.contains(texte));
        QVERIFY(pdf.contains("1 500,00"));
        QCOMPARE(f->edition().formuleSelection(), "{factures.no_piece} = '" + avoir + "'");
        QCOMPARE(f->edition().titreFenetre(), QStringLiteral("Edition facture"));
        QCOMPARE(empreinteBase(), avant);
    }

    // A range prints each piece of the company in number order; "à" follows "de"; another
    // company's piece whose number lies in the range is left out; a reversed range prints none.
    void plage()
    {
        preparer(true, "liste=" + m_temp->filePath("liste.lst").toUtf8() + "\r\n");
        support::ecrireFichier(dossier(), "liste.lst",
                               "; présentations\r\n" +
                                   (support::dossierSource() + "/templates/facture.rpt").toUtf8() +
                                   ",Standard\r\n");
        const QStringList numeros = [this] {
            QStringList n;
            const plat::Base b = base();
            QSqlQuery q = b.executer(
                "SELECT no_piece FROM factures WHERE societe = 'DURAND' ORDER BY no_piece");
            while (q.next())
                n << q.value(0).toString();
            return n;
        }();
        // With fewer than three numbers no piece would lie strictly between the two ends of the
        // range.
        QVERIFY(numeros.size() >= 3);
        // Another company's piece numbered between the first two.
        const QString intrus = numeros.at(0).left(7) + QStringLiteral("Z");
        executer("INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece, TTC) "
                 "VALUES ('" +
                 intrus + "', 'Facture', 'MERCIER', 'GARNIER', '2001-01-01', 10)");
        auto f = support::ouvrir<fedfact2>();
        QCOMPARE(f->titres(), QStringList({"Standard"}));
        choisir(f->Box2, "DURAND");
        QVERIFY(!elements(f->box1[0]).contains(intrus));
        choisir(f->box1[0], numeros.first());
        QCOMPARE(f->box1[1]->texte(), numeros.first());
        QCOMPARE(f->Texte22[1]->text(), numeros.first());
        QVERIFY(f->texte21[0]->text().endsWith(" :") && f->texte21[0]->text() != "Pièce :");
        choisir(f->box1[1], numeros.last());
        const QString pdf = imprimer(*f);
        qsizetype dernier = -1;
        // indexOf gives -1 for a number that was not printed, which is never greater than dernier,
        // so one test catches both a missing piece and one out of order. Starting at -1 lets the
        // first number stand at position 0.
        for (const QString &n : numeros) {
            const qsizetype i = pdf.indexOf(n);
            QVERIFY2(i > dernier, qPrintable(n));
            dernier = i;
        }
        QVERIFY(!pdf.contains(intrus));
        QCOMPARE(f->edition().derniereEdition().pages.size() >= numeros.size(), true);

        // The order of these two choices matters: choosing "de" copies its number into "à", so the
        // other way round the range would shrink to the last piece.
        choisir(f->box1[0], numeros.last());
        choisir(f->box1[1], numeros.first());
        f->Commande2->click();
        for (const QString &n : numeros)
            QVERIFY(!f->edition().derniereEdition().texte().contains(n));
    }

    void listePresentations()
    {
        const QString liste = m_temp->filePath("liste.lst");
        preparer(false, "liste=" + liste.toUtf8() + "\r\n");
        support::ecrireFichier(
            dossier(), "liste.lst",
            "std.rpt,Standard\r\n;old.rpt,Ancien\r\n"
            "other.rpt,Standard\r\nbare.rpt\r\ndetail.rpt,Avec relevé, détail\r\n");
        auto f = support::ouvrir<fedfact2>();
        QCOMPARE(elements(f->QuelEtat), QStringList({"Standard", "Avec relevé, détail"}));
        QCOMPARE(f->QuelEtat->texte(), QStringLiteral("Standard"));
        QCOMPARE(f->fichierEdition(), QStringLiteral("std.rpt"));
        choisir(f->QuelEtat, "Avec relevé, détail");
        QCOMPARE(f->fichierEdition(), QStringLiteral("detail.rpt"));

        // Edited while open: new titles at the next activation, a listed title keeps its file.
        support::ecrireFichier(dossier(), "liste.lst",
                               "changed.rpt,Standard\r\n ;test.rpt,Essai\r\n");
        f->activer();
        // "Essai" is added although its line has a ";", because a blank comes before it.
        QCOMPARE(elements(f->QuelEtat), QStringList({"Standard", "Avec relevé, détail", "Essai"}));
        // Activation puts the choice back on the first title, detail.rpt having been chosen
        // before; "Standard" keeps std.rpt although the list file now pairs it with changed.rpt.
        QCOMPARE(f->fichierEdition(), QStringLiteral("std.rpt"));
        QVERIFY(m_messages->vide());

        QFile::remove(liste);
        // Without the list file the window warns once and keeps the three titles it already had.
        f->activer();
        QCOMPARE(m_messages->textes(), QStringList({"Paramêtres d'édition introuvables !"}));
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbExclamation));
        QCOMPARE(elements(f->QuelEtat).size(), 3);
    }

    void formulesLettre_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("attention");
        QTest::newRow("titre connu") << "DUPONT"
                                     << "titre = 'Monsieur'"
                                     << "attention = 'Monsieur Jean Dupont'";
        QTest::newRow("sans prénom") << "DUPONT2"
                                     << "titre = 'Monsieur'"
                                     << "attention = 'Monsieur Dupont'";
        // "XX" has no row in titres: the salutation falls back to 'Messieurs' while the addressee
        // line keeps the code itself.
        QTest::newRow("titre inconnu") << "DURAND"
                                       << "titre = 'Messieurs'"
                                       << "attention = 'XX Paul Durand'";
        // The quote is doubled because the value sits between quotes in the formula; lettre checks
        // that it prints as a single one.
        QTest::newRow("apostrophe") << "LHOTE"
                                    << "titre = 'Madame'"
                                    << "attention = 'Madame Anne L''Hôte'";
        // Without a contact both formulas are empty strings, not formulas with an empty value,
        // while the signatory is still worked out.
        QTest::newRow("aucun contact") << ""
                                       << ""
                                       << "";
    }

    void formulesLettre()
    {
        QFETCH(QString, contact);
        QFETCH(QString, titre);
        QFETCH(QString, attention);
        preparer(false);
        executer("INSERT INTO titres (titre, libelle_titre) VALUES ('M', 'Monsieur'), ('MME', "
                 "'Madame')");
        executer("INSERT INTO contacts (contact, titre, prenom_contact, nom_contact) VALUES "
                 "('DUPONT', 'M', 'Jean', 'Dupont'), ('DUPONT2', 'M', NULL, 'Dupont'), "
                 "('DURAND', 'XX', 'Paul', 'Durand'), ('LHOTE', 'MME', 'Anne', 'L''Hôte')");
        executer(
            "INSERT INTO individus (individu, prenom, nom) VALUES ('MMARTIN', 'Marie', 'Martin')");
        const FormulesLettre f = calculerFormulesLettre(base(), contact, "MMARTIN");
        QCOMPARE(f.titre, titre);
        QCOMPARE(f.attention, attention);
        QCOMPARE(f.signataire, QStringLiteral("signataire = 'Marie Martin'"));
    }

    // The letter of a piece whose projects name two templates: the default one among them,
    // shown first in sorted order; a project met twice offers its signatory once; the
    // addressee's name with a quote reaches the printed letter unchanged.
    void lettre()
    {
        preparer(false, "lettre=lbase.rpt\r\n");
        // A small template whose own values are "Messieurs" for titre and nothing for attention
        // and signataire, so the names found in the PDF must have come from the window.
        const QByteArray modele = "[Modele]\r\nTitre=Lettre\r\n[Source]\r\nTable=factures\r\n["
                                  "Formules]\r\ntitre=Messieurs\r\n"
                                  "attention=\r\nsignataire=\r\n[Detail]\r\n{factures.no_piece}"
                                  "\r\n{@titre},\r\nA l'attention de {@attention}\r\n"
                                  "{@signataire}\r\n";
        support::ecrireFichier(dossier(), "lbase.rpt", modele);
        executer("INSERT INTO societes (societe) VALUES ('D'), ('M')");
        executer("INSERT INTO titres (titre, libelle_titre) VALUES ('M', 'Monsieur')");
        executer("INSERT INTO contacts (contact, titre, prenom_contact, nom_contact) VALUES "
                 "('LHOTE', 'M', 'Jean', 'L''Hôte')");
        executer("INSERT INTO repertorier (contact, donneur) VALUES ('LHOTE', 'DUPONT')");
        executer(
            "INSERT INTO individus (individu, prenom, nom) VALUES ('MMARTIN', 'Marie', 'Martin'), "
            "('JDURAND', 'Jean', 'Durand')");
        // P1 and P2 each bring a template and a signatory, given in reverse alphabetical order so
        // that the lists have to sort them; P3 brings neither and serves F0002.
        executer("INSERT INTO projets (projet, donneur, lettre_type, individu) VALUES "
                 "('P1', 'DUPONT', 'lrappel.rpt', 'MMARTIN'), ('P2', 'DUPONT', 'lmerci.rpt', "
                 "'JDURAND'), "
                 "('P3', 'DUPONT', NULL, NULL)");
        executer("INSERT INTO factures (no_piece, type_piece, societe, donneur, date_piece) VALUES "
                 "('F0001', 'Facture', 'D', 'DUPONT', '2001-04-02'), ('F0002', 'Facture', 'D', "
                 "'DUPONT', '2001-04-03')");
        executer(
            "INSERT INTO operations (no_piece, projet, mnt_operation) VALUES ('F0001', 'P1', 10), "
            "('F0001', 'P2', 10), ('F0001', 'P1', 5), ('F0002', 'P3', 10)");
        auto f = support::ouvrir<flettre>();
        QVERIFY(f->Box2->texte().isEmpty()); // two companies: none chosen
        choisir(f->Box2, "D");
        choisir(f->box1, "F0001");
        QCOMPARE(elements(f->lettre), QStringList({"lbase.rpt", "lmerci.rpt", "lrappel.rpt"}));
        QCOMPARE(f->lettre->texte(), QStringLiteral("lbase.rpt"));
        QVERIFY(f->lettre->isEnabled());
        QCOMPARE(elements(f->signataire), QStringList({"JDURAND", "MMARTIN"}));
        QCOMPARE(elements(f->contact), QStringList({"LHOTE"}));
        // With a single contact there is nothing to choose and the list is disabled, as the
        // template list is for F0002 below.
        QVERIFY(!f->contact->isEnabled());
        choisir(f->signataire, "MMARTIN");
        const QString pdf = imprimer(*f);
        QVERIFY(pdf.contains("A l'attention de Monsieur Jean L'Hôte"));
        QVERIFY(pdf.contains("Marie Martin"));
        QCOMPARE(f->edition().titreFenetre(), QStringLiteral("Edition lettre"));

        choisir(f->box1, "F0002"); // no template of its own, no signatory
        QCOMPARE(elements(f->lettre), QStringList({"lbase.rpt"}));
        QVERIFY(!f->lettre->isEnabled());
        QCOMPARE(f->signataire->count(), 0);
        f->Commande2->click();
        // The formulas count from 0 in the order titre, attention, signataire, so index 2 is the
        // signatory.
        QVERIFY(f->edition().formule(2).isEmpty()); // the template's own value prints
    }

    void journal()
    {
        // The clock is fixed before the window opens, because the month and year it first shows
        // come from today's date.
        plat::fixerAujourdhui(QDate(2000, 1, 12));
        preparer(false);
        executer("INSERT INTO societes (societe) VALUES ('D')");
        // The dates sit on the edges of February 2000: the 1st and the 29th are inside, 1 March is
        // the first day outside.
        executer("INSERT INTO factures (no_piece, type_piece, societe, donneur, raison_sociale, "
                 "date_piece, TTC) VALUES "
                 "('F1', 'Facture', 'D', 'DUPONT', 'Dupont SA', '2000-02-29', 120), "
                 "('F2', 'Avoir', 'D', 'DUPONT', 'Dupont SA', '2000-02-01', 30), "
                 "('F3', 'Facture', 'D', 'DUPONT', 'Dupont SA', '2000-03-01', 99)");
        auto f = support::ouvrir<fjournal>();
        QCOMPARE(f->Mois->texte(), QStringLiteral("Janvier"));
        QCOMPARE(f->Annee->text(), QStringLiteral("2000"));
        QVERIFY(f->Commande2->isEnabled()); // the only company is chosen
        choisir(f->Mois, "Février");
        const QString pdf = imprimer(*f);
        QCOMPARE(f->edition().formuleSelection(),
                 QStringLiteral(
                     "{factures.societe} = 'D' and {factures.date_piece} in Date (2000, 02, 01) "
                     "to Date (2000, 02, 29)"));
        QCOMPARE(f->edition().formules(),
                 QStringList({"DateMois = 'Février 2000'", "Societe = 'D'"}));
        QVERIFY(pdf.contains("Février 2000"));
        QVERIFY(pdf.contains("F1") && pdf.contains("F2") && !pdf.contains("F3"));
        QCOMPARE(f->edition().titreFenetre(), QStringLiteral("Edition journal des ventes"));

        // The text is set directly, as if typed, because choisir would stop at a text that is not
        // in the list. Both spellings are among those refused in bornes_data.
        for (const char *mauvais : {"Août", "mars"}) {
            // Emptied at each turn so that the list compared below holds the message of this click
            // alone.
            m_messages->effacer();
            f->Mois->setTexte(QString::fromUtf8(mauvais));
            f->Commande2->click();
            QCOMPARE(m_messages->textes(), QStringList({"le mois est invalide !"}));
            QCOMPARE(etat().EtatControle, qint16(-1));
        }
        m_messages->effacer();
        f->Mois->setTexte("Mars");
        f->Annee->setText("20");
        f->Commande2->click();
        QCOMPARE(m_messages->textes(), QStringList({"l'année est invalide !"}));
        // Nothing reached the engine after the first run.
        QCOMPARE(f->edition().formules().first(), QStringLiteral("DateMois = 'Février 2000'"));
    }

    // Every box and list named by its label, every button with its access key.
    void accessibilite()
    {
        preparer(false);
        // The windows are added one by one because a unique_ptr cannot be copied out of an
        // initializer list.
        const std::vector<std::unique_ptr<FenetreEdition>> fenetres = [] {
            std::vector<std::unique_ptr<FenetreEdition>> f;
            f.push_back(support::ouvrir<fedfact>());
            f.push_back(support::ouvrir<fedfact2>());
            f.push_back(support::ouvrir<flettre>());
            f.push_back(support::ouvrir<fjournal>());
            return f;
        }();
        for (const auto &f : fenetres) {
            QCOMPARE(FixtureFiches::sansNom(f.get()), QStringList());
            for (const QPushButton *b : f->findChildren<QPushButton *>())
                QVERIFY2(b->text().contains(QLatin1Char('&')), qPrintable(b->objectName()));
        }
    }

    // A missing template: one error box, and the window stays usable.
    void modeleAbsent()
    {
        preparer(false);
        // Replaces the settings written by preparer with a single entry naming a template that was
        // not created.
        etat().FichierIni = support::ecrireFichier(dossier(), "KALVERO.INI",
                                                   "[Editions]\r\njournal=absent.rpt\r\n");
        executer("INSERT INTO societes (societe) VALUES ('D')");
        auto f = support::ouvrir<fjournal>();
        // With the only company chosen at once and the month and year filled on opening, the
        // button can be clicked without any choice.
        f->Commande2->click();
        QCOMPARE(m_messages->nombre(), 1);
        QVERIFY(m_messages->dernier().texte.startsWith("Erreur N°"));
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbCritical));
        QVERIFY(f->Commande2->isEnabled());
        QVERIFY(f->isVisible());
    }
};

QTEST_MAIN(TstEditionPieces)
#include "tst_editionpieces.moc"
