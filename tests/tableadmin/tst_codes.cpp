// The twelve code-table windows and the calendar, driven as a user drives them.
#include "commun/etat.h"
#include "commun/references.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include "tableadmin/fcalendr.h"
#include "tableadmin/fenetrescodes.h"
#include "fixturefiches.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include "support/utilisateur.h"

// Each test opens real windows over the fixture's database, acts through their widgets, then
// checks the screen, the recorded messages or the rows read back in SQL. Qt Test calls init before
// and cleanup after each test row, and the row counts checked rely on tables holding just what
// init and the test have put there. QObject has to stay the first base class, as moc requires.
class TstCodes : public QObject, public FixtureFiches
{
    Q_OBJECT

    template <class F, class... A> std::unique_ptr<F> ouvrirAvec(A &&...a)
    {
        // The unique_ptr owns the window, so deletion on close is switched off: otherwise a window
        // closed by a test would be deleted a second time when the pointer goes out of scope.
        auto f = std::make_unique<F>(std::forward<A>(a)...);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->charger();
        f->show();
        f->activer();
        return f;
    }
    std::unique_ptr<FenetreCode> fenetre(const char *nom)
    {
        // The descriptor is dereferenced without a check, so nom must be one of the names
        // descripteurCode knows, spelled with the same capitals: "ftypsoc" but "Ftaches".
        return ouvrirAvec<FenetreCode>(*descripteurCode(nom));
    }
    static void taper(QLineEdit *champ, const QString &texte) { utilisateur::taper(champ, texte); }
    static void choisir(plat::ComboSaisie *c, const QString &texte)
    {
        utilisateur::choisir(c, texte);
    }
    // Puts custom terms in slots 1 to 11 of the shared state and leaves slot 0 and the last three
    // empty. Call it before opening the window whose captions are to be checked, as the tests
    // below do.
    void termesPerso()
    {
        etat().TermesPerso = true;
        etat().Termes = {QString(),       "Entité",  "Affaire", "Client",    "Collaborateur",
                         "Interlocuteur", "Frais",   "Statut",  "Opération", "Article",
                         "gamme",         "Mission", "",        "",          ""};
    }

private slots:
    void init()
    {
        QVERIFY(preparer());
        termesOnze(); // sedrilo's own eleven terms
        // The natures are padded with spaces to ten characters. typeOperation depends on it: the
        // list offers "Débours" while the table receives "Débours" followed by three spaces.
        etat().Natures = {"Honoraires", "Débours   ", "Provisions", "Ajustement", "Autres    "};
        etat().Unite = "heures";
        // These two families are counted on further down: fenetres chooses F2, familleDeProduit
        // expects exactly F1 and F2 in the list, and suppressionRefusee refers to F1.
        executer("INSERT INTO famprod (famille_prod, libelle_fam) VALUES ('F1', 'Conseil'), ('F2', "
                 "'Audit')");
    }
    void cleanup()
    {
        finir();
        // anneeProposee fixes the date; without this the tests run after it would still see that
        // day.
        plat::horlogeReelle();
    }

    // Each window, its captions with and without the terms; a code typed, saved, deleted.
    void fenetres_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("perso");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("libelleCle");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("hauteur");
        // One window's expectations: t, c and l are the title, the key's label and the caption of
        // Data1 with the standard terms, tp, cp and lp the same three after termesPerso. h is the
        // height in twips.
        struct L
        {
            const char *nom, *table;
            int h;
            const char *t, *c, *l, *tp, *cp, *lp;
        };
        // A custom term is set in the caption after "de", or after "d'" and a space before a
        // vowel: "Types de Client" but "Types d' Affaire". ftitres uses no term, so its two sets
        // of captions are equal.
        const L lignes[] = {
            {"ftypsoc", "formes", 3500, "Types de sociétés", "Type de société :",
             "Types de sociétés", "Types de Statut", "Code Statut:", "Table Statut"},
            {"ftypdonn", "typdonn", 2550, "Types de donneurs d'ordres", "Type de donneur :",
             "Types de donneurs d'ordre", "Types de Client", "Code Client:", "Table Client"},
            {"ftypproj", "typproj", 3500, "Types de projets", "Type de projet :",
             "Types de projets", "Types d' Affaire", "Code Affaire:", "Table Affaire"},
            {"ftypind", "typind", 3000, "Types d'individus",
             "Type d'individu :", "Types d'individus", "Types de Collaborateur",
             "Code Collaborateur:", "Table Collaborateur"},
            {"ftypcont", "typcontact", 3000, "Types de contacts",
             "Type de contact :", "Types de contacts", "Types d' Interlocuteur",
             "Code Interlocuteur:", "Table Interlocuteur"},
            {"ftypfrai", "typfrais", 3000, "Types de frais", "Type de frais :", "Types de frais",
             "Types de Frais", "Code Frais:", "Table Frais"},
            {"ftypop", "typop", 3900, "Types d'opérations", "Type d'opération :",
             "Types d'opérations", "Types d' Opération", "Code Opération:", "Table Opération"},
            {"fregroup", "regroupements", 3000, "Regroupements donneurs d'ordre",
             "Code regroupement :", "Regroupements", "Regroupements de Client",
             "Code regroupement :", "Regroupements"},
            {"ftitres", "titres", 3000, "Titres de personnes", "Titre :", "Titres de personnes",
             "Titres de personnes", "Titre :", "Titres de personnes"},
            {"Ftaches", "taches", 2550, "Tâches", "Tâche :", "Tâches", "Mission",
             "Mission :", "Fichier Mission"},
            {"Ffamprod", "famprod", 2550, "Famille de produits",
             "Famille de produit:", "Famille de produits", "Famille de gamme",
             "Famille de gamme :", "Fichier Famille de gamme"},
            {"fproduit", "produits", 3070, "Produits", "Produit :", "Produits", "Article",
             "Article :", "Fichier Article"},
        };
        // Two test rows come from each entry, "ftypsoc" and "ftypsoc termes" for the first, so the
        // twelve windows give 24 rows.
        for (const L &l : lignes) {
            QTest::addRow("%s", l.nom) << l.nom << false << l.t << l.c << l.l << l.table << l.h;
            QTest::addRow("%s termes", l.nom)
                << l.nom << true << l.tp << l.cp << l.lp << l.table << l.h;
        }
    }
    void fenetres()
    {
        QFETCH(QString, nom);
        QFETCH(bool, perso);
        QFETCH(QString, titre);
        QFETCH(QString, libelleCle);
        QFETCH(QString, legende);
        QFETCH(QString, table);
        QFETCH(int, hauteur);
        // The terms must be in the shared state before the window is opened on the next line.
        if (perso)
            termesPerso();
        auto f = fenetre(qPrintable(nom));
        QCOMPARE(f->objectName(), nom);
        QCOMPARE(f->windowTitle(), titre);
        QCOMPARE(f->Etiquette0->text(), libelleCle);
        QCOMPARE(f->Data1->caption(), legende);
        QCOMPARE(f->hauteurTwips(), hauteur);
        QCOMPARE(f->Etiquette0->buddy(), f->texte0);
        // The key has two controls: clef0 shows that of a stored row, and texte0 takes its place
        // while a new one is typed. After the save below, clef0 is expected back.
        QVERIFY(f->clef0->isVisible() && !f->texte0->isVisible());

        f->Cde_Nouv->click();
        QVERIFY(f->texte0->isVisible());
        // Three characters are typed and two kept: the leading space is dropped and the letters
        // become capitals. The cursor must then stand at 2, after the B, so that typing can go on
        // at the end.
        taper(f->texte0, " ab");
        QCOMPARE(f->texte0->text(), QString("AB"));
        QCOMPARE(f->texte0->cursorPosition(), 2);
        taper(f->libelle, "Libellé é");
        // Box1 is null in the windows that have no such list, hence the test. F2 is one of the
        // families inserted by init.
        if (f->Box1)
            choisir(f->Box1, "F2");
        f->Cde_Maj->click();
        // The recorded texts are given as the failure message, so a refused save shows its reason
        // in the test log.
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join(" | ")));
        const plat::Base b = base();
        const QString cle = QString::fromLatin1(f->descripteur().cle);
        QCOMPARE(b.valeur(QString("SELECT %1 FROM %2 WHERE %3 = 'AB'")
                              .arg(plat::Base::citer(f->descripteur().colonneLibelle), table, cle))
                     .toString(),
                 QString("Libellé é"));
        QVERIFY(f->clef0->isVisible());
        // The window need not stand on the new row after the save, so the test steps forward to
        // it. Stopping at eof keeps a missing row from looping for ever; the comparison that
        // follows then fails.
        while (f->clef0->text() != "AB" && !f->donnees->eof())
            f->Data1->boutonSuivant()->click();
        QCOMPARE(f->clef0->text(), QString("AB"));

        // The answer is given before the click, because the question is asked and answered while
        // the click is being handled.
        messages().repondre(plat::vbYes);
        f->Cde_Supp->click();
        QCOMPARE(messages().dernier().texte, QString("Confirmez-vous la suppression ?"));
        QCOMPARE(messages().dernier().titre, legende);
        // famprod goes back to the F1 and F2 of init; the other tables held nothing but the row AB
        // and end up empty.
        QCOMPARE(b.valeur(QString("SELECT count(*) FROM %1").arg(table)).toInt(),
                 table == "famprod" ? 2 : 0);
    }

    // A code named by another table is not deleted, whichever window keeps it.
    void suppressionRefusee_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("code");
        // lignes are SQL statements run in order, the row of the code first and then the row that
        // refers to it. table is the referring table in capitals, as the refusal names it.
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("table");
        QTest::newRow("produit d'un projet")
            << "fproduit"
            << "P1"
            << QStringList{"INSERT INTO produits (produit, libelle_prod, famille_prod) VALUES "
                           "('P1', 'Produit', 'F1')",
                           "INSERT INTO projets (projet, produit) VALUES ('PR', 'P1')"}
            << "PROJETS";
        QTest::newRow("type d'opération")
            << "ftypop"
            << "HON"
            << QStringList{"INSERT INTO typop (type_operation) VALUES ('HON')",
                           "INSERT INTO operations (projet, type_operation) VALUES ('PR', 'HON')"}
            << "OPERATIONS";
        QTest::newRow("tâche de temps")
            << "Ftaches"
            << "REV"
            << QStringList{"INSERT INTO taches (tache) VALUES ('REV')",
                           "INSERT INTO travailler (individu, TACHE) VALUES ('A', 'REV')"}
            << "TRAVAILLER";
        // F1 already exists thanks to init, so the one statement needed is the project that refers
        // to it.
        QTest::newRow("famille de produit")
            << "Ffamprod"
            << "F1" << QStringList{"INSERT INTO projets (projet, famille_prod) VALUES ('PR', 'F1')"}
            << "PROJETS";
        QTest::newRow("forme d'un donneur")
            << "ftypsoc"
            << "SA"
            << QStringList{"INSERT INTO formes (forme) VALUES ('SA')",
                           "INSERT INTO donneurs (donneur, forme) VALUES ('D', 'SA')"}
            << "DONNEURS";
        QTest::newRow("type de contact d'un répertoire")
            << "ftypcont"
            << "RESP"
            << QStringList{"INSERT INTO typcontact (type_contact) VALUES ('RESP')",
                           "INSERT INTO repertorier (contact, type_contact) VALUES ('C', 'RESP')"}
            << "REPERTORIER";
        QTest::newRow("titre")
            << "ftitres"
            << "M"
            << QStringList{"INSERT INTO titres (titre) VALUES ('M')",
                           "INSERT INTO contacts (contact, titre) VALUES ('C', 'M')"}
            << "CONTACTS";
    }
    void suppressionRefusee()
    {
        QFETCH(QString, nom);
        QFETCH(QString, code);
        QFETCH(QStringList, lignes);
        QFETCH(QString, table);
        // The rows go in before the window is opened, so that the code is among those it can step
        // through.
        for (const QString &l : lignes)
            executer(l);
        auto f = fenetre(qPrintable(nom));
        const DescripteurCode &d = f->descripteur();
        while (f->clef0->text() != code && !f->donnees->eof())
            f->Data1->boutonSuivant()->click();
        QCOMPARE(f->clef0->text(), code);
        f->Cde_Supp->click();
        // A single message means that the refusal came in place of the confirmation question seen
        // in fenetres, not after it.
        QCOMPARE(messages().nombre(), 1);
        QCOMPARE(messages().dernier().texte,
                 "Suppression impossible\nDes références sur " + table + " existent");
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        // The code's own row must still be there: a message alone would not prove that the
        // deletion was stopped.
        QCOMPARE(
            valeur(QString("SELECT count(*) FROM %1 WHERE %2 = '%3'").arg(d.table, d.cle, code))
                .toInt(),
            1);
    }

    // Each check of the map finds its rows through an index.
    void referencesIndexees()
    {
        const plat::Base b = base();
        for (const ReferenceCle &r : carteReferences()) {
            // A key of several columns gives one condition per column, joined by AND. The value
            // 'A' does not matter, since the query is explained and not run.
            QStringList cond;
            for (const QString &c : r.colonnes)
                cond << plat::Base::citer(c) + " = 'A'";
            QSqlQuery q = b.executer("EXPLAIN QUERY PLAN SELECT 1 FROM " + r.tableReferente +
                                     " WHERE " + cond.join(" AND "));
            // Column 3 of SQLite's plan is its description of a step: "SEARCH ..." for a lookup,
            // "SCAN ..." for a walk through the whole table. One step of the second kind fails the
            // test and names the table and columns.
            while (q.next())
                QVERIFY2(q.value(3).toString().startsWith("SEARCH "),
                         qPrintable(r.tableReferente + "." + r.colonnes.join(",")));
            // Checks the other end of the reference as well: the first column of the key must be
            // found in the table referred to.
            QVERIFY2(b.nomColonne(r.table, r.cle.first()).size(), qPrintable(r.table));
        }
    }

    void nouvelleFormeCochee()
    {
        auto f = fenetre("ftypsoc");
        f->Cde_Nouv->click();
        auto *c1 = qobject_cast<QCheckBox *>(f->champ("Coche1"));
        auto *c2 = qobject_cast<QCheckBox *>(f->champ("Coche2"));
        // Both boxes are ticked on a new row before the test has touched them.
        QVERIFY(c1->isChecked() && c2->isChecked());
        taper(f->texte0, "sa");
        f->Cde_Maj->click();
        // A ticked box is stored as -1. Joining the two columns lets one comparison check both,
        // and finding the row under 'SA' shows that the typed "sa" was put in capitals.
        QCOMPARE(valeur("SELECT pour_societe || ',' || pour_donneur FROM formes WHERE forme = 'SA'")
                     .toString(),
                 QString("-1,-1"));
    }

    void codeVide_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("perso");
        QTest::addColumn<QString>("message");
        // The same window is tried with both sets of terms: the word after "code" is fixed text in
        // the first case and the custom term, "Mission", in the second.
        QTest::newRow("tâche") << "Ftaches" << false << "Vous devez saisir un code tache";
        QTest::newRow("tâche, termes") << "Ftaches" << true << "Vous devez saisir un code Mission";
        QTest::newRow("famille") << "Ffamprod" << false << "Vous devez saisir un code famille";
        QTest::newRow("produit") << "fproduit" << false << "Vous devez saisir un code produit";
        QTest::newRow("produit, termes")
            << "fproduit" << true << "Vous devez saisir un code Article";
        // Without a check of its own, the database refuses it.
        QTest::newRow("type de contact")
            << "ftypcont" << false << "Un champ obligatoire n'a pas de valeur.";
    }
    void codeVide()
    {
        QFETCH(QString, nom);
        QFETCH(bool, perso);
        QFETCH(QString, message);
        if (perso)
            termesPerso();
        auto f = fenetre(qPrintable(nom));
        f->Cde_Nouv->click();
        // The label is filled in so that the code is the one thing missing. The same text is
        // searched for at the end to show that no row was written.
        taper(f->libelle, "Sans code");
        f->Cde_Maj->click();
        QCOMPARE(messages().nombre(), 1);
        // The start of the text is compared, so a message may carry further details after it.
        QVERIFY2(messages().dernier().texte.startsWith(message),
                 qPrintable(messages().dernier().texte));
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        const DescripteurCode &d = f->descripteur();
        QCOMPARE(valeur(QString("SELECT count(*) FROM %1 WHERE %2 = 'Sans code'")
                            .arg(d.table, d.colonneLibelle))
                     .toInt(),
                 0);
    }

    // A duplicate: the database's message, nothing written, the typed row kept for another try.
    void doublon()
    {
        // The existing key is in capitals and the test types "resp": the two collide because the
        // key box turns its text into capitals.
        executer(
            "INSERT INTO typcontact (type_contact, libelle_typcon) VALUES ('RESP', 'Responsable')");
        auto f = fenetre("ftypcont");
        f->Cde_Nouv->click();
        taper(f->texte0, "resp");
        taper(f->libelle, "Autre");
        f->Cde_Maj->click();
        QCOMPARE(messages().nombre(), 1);
        QVERIFY(
            messages().dernier().texte.startsWith("Les modifications n'ont pas été effectuées"));
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        // The stored label must still be "Responsable", which shows that the refused entry did not
        // overwrite the row it collided with.
        QCOMPARE(valeur("SELECT libelle_typcon FROM typcontact").toString(),
                 QString("Responsable"));
        QCOMPARE(valeur("SELECT count(*) FROM typcontact").toInt(), 1);
        QCOMPARE(f->libelle->text(), QString("Autre"));
    }

    void typeOperation()
    {
        auto f = fenetre("ftypop");
        auto *piece = qobject_cast<QCheckBox *>(f->champ("Texte2"));
        auto *sens = qobject_cast<QCheckBox *>(f->champ("Texte3"));
        auto *box4 = qobject_cast<plat::ComboSaisie *>(f->champ("box4"));
        auto *box5 = qobject_cast<plat::ComboSaisie *>(f->champ("box5"));
        // box4 offers two fixed kinds of piece, while box5 takes the five natures set in init,
        // shown without their padding.
        QCOMPARE(box4->elements(), (QStringList{"Facture", "Avoir"}));
        QCOMPARE(box5->elements(),
                 (QStringList{"Honoraires", "Débours", "Provisions", "Ajustement", "Autres"}));
        f->Cde_Nouv->click();
        // The kind of piece depends on the Texte2 box: the list is hidden on a new row and appears
        // once that box is ticked.
        QVERIFY(!box4->isVisible());
        taper(f->texte0, "HON");
        taper(f->libelle, "Honoraires");
        // The click aims at the tick mark, 4 pixels from the left edge and at half height, because
        // the middle of a check box wider than its caption may not respond.
        QTest::mouseClick(piece, Qt::LeftButton, {}, QPoint(4, piece->height() / 2));
        QVERIFY(piece->isChecked());
        QVERIFY(box4->isVisible());
        choisir(box4, "Facture");
        QTest::mouseClick(sens, Qt::LeftButton, {}, QPoint(4, sens->height() / 2));
        choisir(box5, "Débours");
        f->Cde_Maj->click();
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join(" | ")));
        // The columns are read by position, in the table's order: code, label, the Texte2 tick,
        // the kind of piece, the Texte3 tick, the nature. A change in that order would break the
        // checks below.
        QSqlQuery q = base().executer("SELECT * FROM typop");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("HON"));
        QCOMPARE(q.value(1).toString(), QString("Honoraires"));
        QCOMPARE(q.value(2).toInt(), -1);
        QCOMPARE(q.value(3).toString(), QString("Facture"));
        QCOMPARE(q.value(4).toInt(), -1);
        // The nature is stored as the shared state holds it, padded to ten characters, although
        // "Débours" was chosen in the list.
        QCOMPARE(q.value(5).toString(), QString("Débours   "));

        // Shown again, the row puts its values back; Pièce unchecked hides the piece type and
        // keeps it stored.
        f->Cde_Actu->click();
        QCOMPARE(box4->texte(), QString("Facture"));
        QCOMPARE(box5->texte(), QString("Débours"));
        QVERIFY(box4->isVisible());
        QTest::mouseClick(piece, Qt::LeftButton, {}, QPoint(4, piece->height() / 2));
        QVERIFY(!box4->isVisible());
        f->Cde_Maj->click();
        QCOMPARE(valeur("SELECT \"code_pièce\" || ',' || type_piece FROM typop").toString(),
                 QString("0,Facture"));
    }

    void familleDeProduit()
    {
        auto f = fenetre("fproduit");
        QCOMPARE(f->Box1->elements(), (QStringList{"F1", "F2"}));
        f->Cde_Nouv->click();
        taper(f->texte0, "P1");
        taper(f->libelle, "Produit un");
        f->Box1->setFocus();
        // The code is put straight into the edit box without choosing an item, as when a user
        // types one that the list lacks. F9 does not exist yet, so the save must be refused.
        f->Box1->setEditText("F9");
        f->Cde_Maj->click();
        QCOMPARE(messages().dernier().texte, QString("famille de produit invalide"));
        QCOMPARE(valeur("SELECT count(*) FROM produits").toInt(), 0);
        // A family added meanwhile is offered from the next activation.
        executer("INSERT INTO famprod (famille_prod, libelle_fam) VALUES ('F9', 'Neuve')");
        // The entry in progress has to survive the activation: P1 and its label are not typed
        // again before the second save.
        f->activer();
        QVERIFY(f->Box1->elements().contains("F9"));
        choisir(f->Box1, "F9");
        // choisir emits activated as a real choice does, and the label beside the list must then
        // show the name of the family just added.
        QCOMPARE(f->findChild<QLabel *>("libelle_fam1")->text(), QString("Neuve"));
        f->Cde_Maj->click();
        QCOMPARE(valeur("SELECT famille_prod FROM produits WHERE produit = 'P1'").toString(),
                 QString("F9"));
        // The terms change while the first window is still open, so the captions are read from a
        // second window opened afterwards.
        termesPerso();
        auto g = fenetre("fproduit");
        QCOMPARE(g->Etiquette1->text(), QString("Famille de gamme :"));
        QCOMPARE(g->Etiquette2->text(), QString("Libellé Article :"));
    }

    // ------------------------------------------------------------------ calendar

    void anneeProposee_data()
    {
        QTest::addColumn<QStringList>("annees");
        QTest::addColumn<QString>("attendue");
        // The year proposed is the highest one stored plus one, or the current year when the table
        // is empty. The last row inserts 2003 after 2005 and expects 2006, so the order of
        // insertion must not count.
        QTest::newRow("vide") << QStringList{} << "2026";
        QTest::newRow("deux années") << QStringList{"1999", "2000"} << "2001";
        QTest::newRow("désordre") << QStringList{"2005", "1999", "2003"} << "2006";
    }
    void anneeProposee()
    {
        QFETCH(QStringList, annees);
        QFETCH(QString, attendue);
        // The date is fixed so that the "2026" expected for an empty table does not depend on the
        // day the test runs.
        plat::fixerAujourdhui(QDate(2026, 3, 15));
        for (const QString &a : annees)
            executer("INSERT INTO calendrier (annee) VALUES ('" + a + "')");
        auto f = ouvrirAvec<fcalendr>();
        f->Cde_Nouv->click();
        QCOMPARE(f->texte0->text(), attendue);
    }

    void copieDesMois()
    {
        // With 2025 as the latest year, the new row is proposed as 2026, the year looked up at the
        // end without having been typed.
        executer("INSERT INTO calendrier (annee, capacite1, capacite2) VALUES ('2024', 100, 90), "
                 "('2025', 80, 70)");
        auto f = ouvrirAvec<fcalendr>();
        f->activateWindow();
        // Keyboard focus takes effect in an active window, and the month index checked below
        // follows the focus, so the test waits for the activation.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QCOMPARE(f->findChild<QLabel *>("unit")->text(), QString("(Capacités en heures)"));
        // Moving between rows copies nothing.
        f->mois[0]->setFocus();
        // The step from 2024 to 2025 changes January from 100 to 80 while that box has the focus.
        // A copy would put 80 in the next months; February must show its own 70 and March stay
        // empty.
        f->Data1->boutonSuivant()->click();
        QCOMPARE(f->mois[0]->text(), QString("80"));
        QCOMPARE(f->mois[1]->text(), QString("70"));
        QCOMPARE(f->mois[2]->text(), QString());

        f->Cde_Nouv->click();
        f->mois[0]->setFocus();
        QCOMPARE(f->indexMois(), 0);
        // What is typed in a month is carried to the months after it, so 140 entered in January
        // fills the year.
        QTest::keyClicks(f->mois[0], "140");
        for (int k = 1; k < 12; ++k)
            QCOMPARE(f->mois[size_t(k)]->text(), QString("140"));
        // Index 6 is July. The copy runs forward from there: indexes 0 to 5 keep 140 and 6 to 11
        // become 120.
        taper(f->mois[6], "120");
        for (int k = 0; k < 12; ++k)
            QCOMPARE(f->mois[size_t(k)]->text(), QString(k < 6 ? "140" : "120"));
        f->Cde_Maj->click();
        QVERIFY2(messages().vide(), qPrintable(messages().textes().join(" | ")));
        // Columns are numbered from 1 and the boxes from 0, so capacite7 is mois[6]. The four
        // columns lie at both ends and on either side of the change; the casts make 140.0 read as
        // 140.
        QCOMPARE(
            valeur(
                "SELECT CAST(capacite1 AS INTEGER) || ',' || CAST(capacite6 AS INTEGER) || ',' || "
                "CAST(capacite7 AS INTEGER) || ',' || CAST(capacite12 AS INTEGER) "
                "FROM calendrier WHERE annee = '2026'")
                .toString(),
            QString("140,140,120,120"));
    }

    // A year already there, a capacity that is not a number: the database's message, nothing saved.
    void saisieRefusee_data()
    {
        QTest::addColumn<QString>("annee");
        QTest::addColumn<QString>("janvier");
        QTest::addColumn<QString>("message");
        // Each row has one fault: here the year is taken and the capacity valid, in the next the
        // year is free and the capacity is not a number.
        QTest::newRow("année existante") << "2024"
                                         << "100"
                                         << "Les modifications n'ont pas été effectuées";
        QTest::newRow("capacité non numérique") << "2030"
                                                << "abc"
                                                << "Type de données incompatible";
    }
    void saisieRefusee()
    {
        QFETCH(QString, annee);
        QFETCH(QString, janvier);
        QFETCH(QString, message);
        // The existing year has a capacity of 150, different from the 100 typed later, so that an
        // overwritten row would show.
        executer("INSERT INTO calendrier (annee, capacite1) VALUES ('2024', 150)");
        auto f = ouvrirAvec<fcalendr>();
        f->Cde_Nouv->click();
        taper(f->texte0, annee);
        taper(f->mois[0], janvier);
        f->Cde_Maj->click();
        QCOMPARE(messages().nombre(), 1);
        QVERIFY2(messages().dernier().texte.startsWith(message),
                 qPrintable(messages().dernier().texte));
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        // One row, still at 150: neither a second year was added nor the first one altered.
        QCOMPARE(valeur("SELECT count(*) FROM calendrier").toInt(), 1);
        QCOMPARE(valeur("SELECT capacite1 FROM calendrier").toInt(), 150);
    }
};

// Supplies main with the QApplication that the windows need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstCodes)
#include "tst_codes.moc"
