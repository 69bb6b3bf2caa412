// The grid editors driven as a user drives them: codes chosen in the lists, rates typed, buttons
// clicked; what is checked is what the table holds afterwards and the messages shown.
#include <QtTest>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include "fenetres/editeurgrille.h"
#include "masterdata/fassoc.h"
#include "masterdata/fassoc2.h"
#include "masterdata/frepert.h"
#include "masterdata/frepert2.h"
#include "masterdata/ftarifs.h"
#include "masterdata/ftarproj.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/values/texte.h"
#include "commun/etat.h"
#include "basetest.h"
#include "support/utilisateur.h"

namespace {

// Run in this order by init(). The odd rows serve particular tests: MAR has no usual rates, LEG's
// assignment has Null rates, P2's blank status counts as open while AB is closed, and DUP is
// associated with ZZ, a project that does not exist. Changing a row here shifts the grid rows and
// counts expected by many tests.
const char *const Fixture[] = {
    "INSERT INTO individus (individu, nom, prenom, tarif_usuel, tarif_Euro) VALUES "
    "('DUP', 'Dupont', NULL, 100, 15.24), ('MAR', 'Martin', 'Anne', NULL, NULL), "
    "('LEG', 'Legrand', 'Paul', 200, 30.49)",
    "INSERT INTO projets (projet, intitule, statut) VALUES ('P1', 'Audit', NULL), "
    "('P2', 'Conseil', ' '), ('AB', 'Ancien', 'Clos'), ('P3', 'Paie', NULL)",
    "INSERT INTO affecter (individu, projet, tarif, tarif_euro) VALUES "
    "('DUP', 'P1', 100, 15.24), ('DUP', 'P2', 120, 18.29), ('MAR', 'P1', 90, 13.72), "
    "('LEG', 'P2', NULL, NULL)",
    "INSERT INTO associer (individu, projet) VALUES ('DUP', 'P1'), ('DUP', 'AB'), "
    "('MAR', 'P2'), ('LEG', 'AB'), ('DUP', 'ZZ')",
    "INSERT INTO contacts (contact, nom_contact) VALUES ('C1', 'Durand'), ('C2', 'Petit')",
    "INSERT INTO donneurs (donneur, raison_sociale) VALUES ('D1', 'Alpha'), ('D2', 'Beta')",
    "INSERT INTO typcontact (type_contact, libelle_typcon) VALUES ('RESP', 'Responsable'), "
    "('COMPTA', 'Comptable')",
    "INSERT INTO repertorier (contact, donneur, type_contact) VALUES ('C1', 'D1', 'RESP')",
};

using utilisateur::choisir;
using utilisateur::cliquer;

using utilisateur::controle;

// Rows are counted as the grid counts them, the first data line being row 2. So row 2 here is
// lignes(w).at(0).
void choisirRangee(QWidget *w, int ligne)
{
    utilisateur::cliquerLigne(controle<plat::Grille>(w, "grille"), ligne);
}

// Typed without the box taking the focus first: these cases fill the boxes as they stand,
// before the focus handling trims them.
void taper(QWidget *w, const char *nom, const QString &texte)
{
    // The name may be that of a plain text box or of a combo; for a combo the keys go to its inner
    // line edit.
    QWidget *c = controle<QWidget>(w, nom);
    QLineEdit *e = qobject_cast<QLineEdit *>(c);
    if (auto *cb = qobject_cast<QComboBox *>(c))
        e = cb->lineEdit();
    // Still null when the control is neither a text box nor an editable combo. The return leaves
    // taper() alone, not the calling test.
    QVERIFY(e);
    // Selecting first makes the typed text replace what the box holds. With an empty texte no key
    // is sent and the old content would stay.
    e->selectAll();
    QTest::keyClicks(e, texte);
}

// One string per data line, its cells joined by tabs, so that a whole grid can be compared with a
// list at once; an empty list means a grid without lines.
QStringList lignes(QWidget *w)
{
    return utilisateur::lignes(controle<plat::Grille>(w, "grille"));
}

// The test editors' model: a dialog on an imposed key, its lists in table order.
EditeurGrille::Modele modeleEssai()
{
    EditeurGrille::Modele m;
    m.imposable = true;
    m.listesTriees = false;
    return m;
}

// An editor of the pattern as the budgets and schedule dialogs use it: always on its imposed key
// (a blank one works on "0"), a text box as its line field, lists in table order, and the
// default button left where it is when a row is chosen.
class EditeurEssai : public DialogueEditeur, public EditeurGrille
{
public:
    // construireEditeur() is called from this constructor's body, where virtual calls already
    // reach the overrides below. texte1 then takes the place of Box1, in agreement with
    // champLigne().
    EditeurEssai() : EditeurGrille(this)
    {
        construireEditeur(modeleEssai());
        Box1->hide();
        texte1->show();
    }
    QList<bool> fermetures; // the save wrote (true) or Abandon (false)

protected:
    // The key is ignored, so a blank one counts as imposed too and the key combo stays hidden.
    bool estImposee(const QString &) const override { return true; }
    // Deliberately not in alphabetical order: sorting the list would put A1 first and the test
    // would see it.
    void remplirListes() override { Box0->remplir({QStringLiteral("Z9"), QStringLiteral("A1")}); }
    void lireCle() override {}
    void lireLigne() override {}
    // A line of blanks is refused without any message. ligneEditee() trims in the same way, so
    // what is checked is what is entered in the grid.
    bool controlerLigne() override { return !plat::Trim(texte1->text()).isEmpty(); }
    // One cell, to match the single column declared in colonnes(); the two have to keep the same
    // number and order.
    QStringList ligneEditee() const override { return {plat::Trim(texte1->text())}; }
    void dimensionnerGrille() override {}
    QList<Colonne> colonnes() const override
    {
        // The column is given the address of codeLigne, not a copy of its present content.
        return {{.champ = QStringLiteral("individu"),
                 .entete = QStringLiteral("Individu"),
                 .code = &codeLigne}};
    }
    QString tableEcrite() const override { return QStringLiteral("associer"); }
    QString colonneCle() const override { return QStringLiteral("projet"); }
    QWidget *champLigne() const override { return texte1; }
    QPushButton *boutonApresChoixRangee() const override { return nullptr; }
    void focusApresChoixRangee() override {}
    // Noted in a list rather than a flag, so that a second closing call would show up as a second
    // entry.
    void avantFermetureImposee(bool ecrit) override { fermetures << ecrit; }
};

// The pattern's hooks, each noted as the editor calls it: the individuals of a project (table
// associer), on an imposed key, with a name column that is shown and not stored.
class EditeurTemoin : public DialogueEditeur, public EditeurGrille
{
public:
    // No hook call is expected from the construction: the first entry the test looks for is
    // "chargerFenetre".
    EditeurTemoin() : EditeurGrille(this) { construireEditeur(modeleEssai()); }
    // Mutable because many of the hooks are const and still have to be noted. The test compares
    // the whole list, so one call more, one less or a changed order makes it fail.
    mutable QStringList appels;
    bool refuser = false;  // controlerLigne refuses
    QString nonChargeable; // ligneChargeable refuses this code's line

protected:
    void noter(const QString &a) const { appels << a; }
    // The name is noted before the base class is called, so an outer hook stands ahead of those it
    // calls itself. That is why "chargerFenetre" comes before "ouvrirBase". The other overrides
    // that pass the call on follow the same order, except ligneEditee().
    void chargerFenetre() override
    {
        noter(QStringLiteral("chargerFenetre"));
        EditeurGrille::chargerFenetre();
    }
    void activerFenetre() override
    {
        noter(QStringLiteral("activerFenetre"));
        EditeurGrille::activerFenetre();
    }
    plat::Base ouvrirBase() const override
    {
        noter(QStringLiteral("ouvrirBase"));
        return EditeurGrille::ouvrirBase();
    }
    QList<Colonne> colonnes() const override
    {
        noter(QStringLiteral("colonnes"));
        // The first column is stored in the field individu. The second has no field, so it is
        // shown and left out of the save; its text for an edited line comes from panneauLigne.
        return {
            {.champ = QStringLiteral("individu"),
             .largeur = 1400,
             .entete = QStringLiteral("Individu"),
             .code = &codeLigne},
            {.champ = {}, .largeur = 2000, .entete = QStringLiteral("Nom"), .boite = panneauLigne}};
    }
    QString afficherCellule(int colonne, const QVariantList &ligne) const override
    {
        // Rows read from the table show "nom de DUP" in the second column, whereas an edited line
        // shows the "lu DUP" written by lireLigne(). The two wordings tell which path filled a
        // cell. This override is not noted in appels.
        return colonne == 1 ? QStringLiteral("nom de ") + ligne.value(0).toString()
                            : EditeurGrille::afficherCellule(colonne, ligne);
    }
    void dimensionnerGrille() override
    {
        noter(QStringLiteral("dimensionnerGrille"));
        EditeurGrille::dimensionnerGrille();
    }
    QString tableEcrite() const override { return QStringLiteral("associer"); }
    QString colonneCle() const override { return QStringLiteral("projet"); }
    QString cleImposee() const override
    {
        noter(QStringLiteral("cleImposee"));
        // AB has two rows in the fixture, DUP and LEG, which become rows 2 and 3 of the grid.
        return QStringLiteral("AB");
    }
    bool estImposee(const QString &k) const override
    {
        noter(QStringLiteral("estImposee:") + k);
        return EditeurGrille::estImposee(k);
    }
    void remplirListes() override
    {
        noter(QStringLiteral("remplirListes"));
        // MAR has no row for AB yet, so it can be chosen and added as a new line.
        Box1->remplir({QStringLiteral("MAR"), QStringLiteral("P9")});
    }
    // cle() is noted as well, which shows that the key is already set when this hook runs.
    void lireCle() override { noter(QStringLiteral("lireCle:") + cle()); }
    QList<QVariantList> lignesDeLaCle(const QString &k) override
    {
        noter(QStringLiteral("lignesDeLaCle:") + k);
        return EditeurGrille::lignesDeLaCle(k);
    }
    void apresCleChoisie() override { noter(QStringLiteral("apresCleChoisie")); }
    QWidget *champLigne() const override
    {
        noter(QStringLiteral("champLigne"));
        return EditeurGrille::champLigne();
    }
    void avantLectureLigne() override { noter(QStringLiteral("avantLectureLigne")); }
    void lireLigne() override
    {
        noter(QStringLiteral("lireLigne:") + texte1->text());
        // Writes to the box that feeds the second column, so the content of a later line shows
        // that lireLigne() ran before it was built.
        panneauLigne->setText(QStringLiteral("lu ") + texte1->text());
    }
    void apresChoixValeur() override { noter(QStringLiteral("apresChoixValeur")); }
    bool controlerLigne() override
    {
        noter(QStringLiteral("controlerLigne"));
        // Shows no message of its own, so that the test can ask for an empty message list even
        // after a refusal.
        return !refuser;
    }
    QStringList ligneEditee() const override
    {
        // Noted after the call to the base class, because the note carries the result: the cells
        // joined by a bar, such as "MAR|lu MAR".
        const QStringList l = EditeurGrille::ligneEditee();
        noter(QStringLiteral("ligneEditee:") + l.join(QLatin1Char('|')));
        return l;
    }
    void apresAjout(int ligne) override { noter(QStringLiteral("apresAjout:%1").arg(ligne)); }
    void viderLigne() override
    {
        noter(QStringLiteral("viderLigne"));
        EditeurGrille::viderLigne();
    }
    bool choixRangeesPermis() const override
    {
        noter(QStringLiteral("choixRangeesPermis"));
        // Answers for itself without asking the base class, so row choice is allowed whatever the
        // model says.
        return true;
    }
    bool ligneChargeable(int ligne) const override
    {
        noter(QStringLiteral("ligneChargeable:%1").arg(ligne));
        // Compares the code in column 0 of the chosen row. With nonChargeable set to LEG, row 3 of
        // the initial grid is refused and row 2 accepted.
        return valeur(ligne, 0).toString() != nonChargeable;
    }
    // A refused line may still be removed.
    void ligneRefusee(int ligne) override
    {
        noter(QStringLiteral("ligneRefusee:%1").arg(ligne));
        Cde_Supp->setEnabled(true);
    }
    void chargerLigne(int ligne) override
    {
        noter(QStringLiteral("chargerLigne:%1").arg(ligne));
        // The base class reads the line again as it loads it, hence "lireLigne:DUP" right after
        // "chargerLigne:2" in the expected calls.
        EditeurGrille::chargerLigne(ligne);
    }
    QPushButton *boutonApresChoixRangee() const override
    {
        noter(QStringLiteral("boutonApresChoixRangee"));
        return EditeurGrille::boutonApresChoixRangee();
    }
    void focusApresChoixRangee() override
    {
        noter(QStringLiteral("focusApresChoixRangee"));
        EditeurGrille::focusApresChoixRangee();
    }
    void apresModification(int ligne) override
    {
        noter(QStringLiteral("apresModification:%1").arg(ligne));
    }
    void avantSuppression(int ligne) override
    {
        noter(QStringLiteral("avantSuppression:%1").arg(ligne));
    }
    void remplacerLignes(const QString &k) override
    {
        noter(QStringLiteral("remplacerLignes:") + k);
        EditeurGrille::remplacerLignes(k);
    }
    void avantFermetureImposee(bool ecrit) override
    {
        // The boolean is written as a number: 1 after a save, 0 after an abandon.
        noter(QStringLiteral("avantFermetureImposee:%1").arg(ecrit));
    }
};

} // namespace

// Tests the grid editors for rates, associations and directories through their widgets, looked up
// by object name. Fixture gives each test the same starting rows; a window is opened with
// ouvrir(), while a modal dialog is driven by a PiloteModal function that runs during
// montrerModal(). An edit stays in the grid until Cde_Maj, which replaces the key's rows in the
// table, so the tests check the grid after each step and the table after the save. Settings travel
// through the global etat(), and those that shape a window have to be set before it is opened.
class TstGrilles : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    plat::Base m_base;
    // QPointer turns null when a window is deleted by other means, so cleanup() cannot delete it a
    // second time.
    QList<QPointer<QWidget>> m_fenetres;

    QStringList rangees(const QString &sql)
    {
        // Values are joined by a bar and a Null is written as "NULL", which keeps it apart from an
        // empty text.
        return support::rangees(m_base, sql, {}, QStringLiteral("NULL"));
    }
    // Who is associated with which project, in the order written.
    QStringList associations()
    {
        return rangees(QStringLiteral("SELECT individu, projet FROM associer ORDER BY rowid"));
    }

    template <class W> W *ouvrir()
    {
        auto *w = new W;
        // Registered before anything can go wrong, so that cleanup() destroys the window even when
        // a check ends the test early.
        m_fenetres << w;
        // Loaded, shown, then activated: several tests ask isVisible() or focusWidget(), which
        // mean something only for a window that has been shown and activated.
        w->charger();
        w->show();
        w->activer();
        // A window that is not exposed in time gives a warning and no failure; the checks that
        // follow decide.
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("window not exposed");
        return w;
    }

private slots:
    void init();
    void cleanup();

    void libellesSelonTermes_data();
    void libellesSelonTermes();
    void tarifsSauverRemplaceLesRangeesDeLaCle();
    void tarifsDoublonEtRangeeChoisie();
    void tarifsPreRemplissage();
    void tarifsConversion_data();
    void tarifsConversion();
    void tarifsJumeauApresLigneRefusee();
    void tarifsEurosSansSaisieRienConverti();
    void tarifsSansEurosPasDInterrupteur();
    void tarifsEchecAuTroisiemeRangLaisseLaTable();
    void tarifsToucheRetour();
    void tarprojLectureDeLigneRemplaceLesTarifs();
    void assocImposeeMarqueEtEcriture();
    void assocImposeeAbandonFerme();
    void assocLibreEtListeDesLignes();
    void assocSauveLaCleChargee();
    void assocGrilleIlliseNeSeSauvePas();
    void assoc2ImposeeSurProjetClos();
    void repertoiresDesDeuxCotes();
    void editeurToujoursImpose();
    void repertoireControles();
    void editeurAppelleSesCrochets();
};

void TstGrilles::init()
{
    // The directory belongs to the test object and is shared by the whole run, whereas the base is
    // asked for again before each test.
    QVERIFY(m_dir.isValid());
    const QString chemin = support::creerBaseTest(m_dir.path());
    QVERIFY(!chemin.isEmpty());
    // The settings are global and several tests change them, so they are put back before this
    // test's values go in.
    Etat::reinitialiser();
    etat().BaseNom = chemin;
    etat().BaseConnect = QString();
    // The rate is given with a comma, in agreement with SepDecimal. It drives the conversions
    // expected below: 100 / 6,55957 = 15,2449, shown as 15,24.
    etat().TauxEuro = QStringLiteral("6,55957");
    etat().SepDecimal = QStringLiteral(",");
    etat().Monnaie = QStringLiteral("FRANC");
    etat().AutEuros = QStringLiteral("OUI");
    // The tests' own connection, on the path also given to etat().BaseNom. Triggers and rows added
    // through it are therefore met by the editors.
    m_base = plat::Base::ouvrir(chemin, QString());
    // The statements contain no accents today, but they are read as UTF-8, so accented text can be
    // added.
    for (const char *sql : Fixture)
        m_base.executerModif(QString::fromUtf8(sql));
}

void TstGrilles::cleanup()
{
    // The windows go first, while the base is still open. Modal dialogs are local variables of
    // their tests and do not appear in this list.
    for (const QPointer<QWidget> &w : std::as_const(m_fenetres))
        delete w.data();
    m_fenetres.clear();
    // Assigning an empty Base lets go of the test's connection before the next init() opens
    // another.
    m_base = plat::Base();
}

// Each of the four windows comes twice, with its built-in words and with customised terms. The
// built-in labels are padded with blanks on the left ("       Individu :"); a label made from a
// term is not ("Salarié :").
void TstGrilles::libellesSelonTermes_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<bool>("perso");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("etiquette");
    QTest::addColumn<QString>("entete");
    QTest::newRow("individus") << "Ftarifs" << false << "Tarif par individus"
                               << "       Individu :"
                               << "Projet";
    QTest::newRow("individus, termes") << "Ftarifs" << true << "Tarif par Salarié"
                                       << "Salarié :"
                                       << "Mission";
    QTest::newRow("projets") << "Ftarproj" << false << "Tarif par projets"
                             << "        Projet :"
                             << "Individu";
    QTest::newRow("projets, termes") << "Ftarproj" << true << "Tarif par Mission"
                                     << "Mission :"
                                     << "Salarié";
    QTest::newRow("contacts") << "Frepert" << false << "Contacts / Donneurs d'ordres"
                              << "      Contact :"
                              << "Donneur";
    QTest::newRow("contacts, termes") << "Frepert" << true << "Interlocuteur / Client"
                                      << "Interlocuteur :"
                                      << "Client";
    QTest::newRow("donneurs") << "Frepert2" << false << "Donneurs d'ordres / Contacts"
                              << "Donneur d'ordres :"
                              << "Contact";
    QTest::newRow("donneurs, termes") << "Frepert2" << true << "Client / Interlocuteur"
                                      << "Client :"
                                      << "Interlocuteur";
}

void TstGrilles::libellesSelonTermes()
{
    QFETCH(QString, fenetre);
    QFETCH(bool, perso);
    QFETCH(QString, titre);
    QFETCH(QString, etiquette);
    QFETCH(QString, entete);
    // The terms are filled in for both cases, so the rows with perso false also show that they are
    // ignored while TermesPerso is off. Index 2 stands for the project, 3 for the client, 4 for
    // the individual and 5 for the contact.
    etat().TermesPerso = perso;
    etat().Termes[2] = QStringLiteral("Mission");
    etat().Termes[3] = QStringLiteral("Client");
    etat().Termes[4] = QStringLiteral("Salarié");
    etat().Termes[5] = QStringLiteral("Interlocuteur");
    // The casts give the branches one common type, without which the conditional operator cannot
    // combine pointers to different windows. A name that matches none of the first three opens
    // Frepert2.
    plat::FenetreFille *w = fenetre == QLatin1String("Ftarifs")
                                ? static_cast<plat::FenetreFille *>(ouvrir<Ftarifs>())
                            : fenetre == QLatin1String("Ftarproj")
                                ? static_cast<plat::FenetreFille *>(ouvrir<Ftarproj>())
                            : fenetre == QLatin1String("Frepert")
                                ? static_cast<plat::FenetreFille *>(ouvrir<Frepert>())
                                : static_cast<plat::FenetreFille *>(ouvrir<Frepert2>());
    QCOMPARE(w->windowTitle(), titre);
    QCOMPARE(controle<QLabel>(w, "Etiquette0")->text(), etiquette);
    QCOMPARE(controle<plat::Grille>(w, "grille")->texte(0, 0), entete);
}

void TstGrilles::tarifsSauverRemplaceLesRangeesDeLaCle()
{
    plat::EnregistreurMessages messages;
    auto *w = ouvrir<Ftarifs>();
    choisir(w, "Box0", QStringLiteral("DUP"));
    QCOMPARE(controle<QLabel>(w, "nom")->text(), QStringLiteral("Dupont"));
    QVERIFY(!controle<QWidget>(w, "Cadre3")->isEnabled());
    // Amounts in the grid carry a leading blank, which has to be part of the expected text.
    QCOMPARE(lignes(w), (QStringList{QStringLiteral("P1\t 100,00\t 15,24"),
                                     QStringLiteral("P2\t 120,00\t 18,29")}));
    choisirRangee(w, 3); // P2
    // Choosing a row copies the cell as it stands, leading blank included; the box is trimmed only
    // when it takes the focus.
    QCOMPARE(controle<QLineEdit>(w, "Texte2")->text(), QStringLiteral(" 120,00"));
    cliquer(w, "Cde_Supp");
    choisir(w, "Box1", QStringLiteral("P3"));
    taper(w, "Texte2", QStringLiteral("50"));
    // 50 / 6,55957 = 7,6224, hence 7,62. The 50 replaces the usual rate that choosing P3 had put
    // in the box.
    QCOMPARE(controle<QLineEdit>(w, "Texte2E")->text(), QStringLiteral("7,62"));
    cliquer(w, "Cde_Ajout");
    cliquer(w, "Cde_Maj");
    QVERIFY(messages.vide());
    // The removed P2 is gone and P3 is there, while the rows of LEG and MAR are as before: the
    // save touches the rows of the loaded key and no others.
    QCOMPARE(
        rangees(QStringLiteral(
            "SELECT individu, projet, tarif, tarif_euro FROM affecter ORDER BY individu, projet")),
        (QStringList{QStringLiteral("DUP|P1|100|15.24"), QStringLiteral("DUP|P3|50|7.62"),
                     QStringLiteral("LEG|P2|NULL|NULL"), QStringLiteral("MAR|P1|90|13.72")}));
    // Back to the key choice, grid empty.
    QVERIFY(lignes(w).isEmpty());
    QVERIFY(controle<QWidget>(w, "Cadre3")->isEnabled());
    QVERIFY(!controle<QWidget>(w, "Cadre2")->isVisible());
    QVERIFY(controle<plat::ComboSaisie>(w, "Box0")->texte().isEmpty());

    // Null rates show as empty cells and are written back as Null.
    choisir(w, "Box0", QStringLiteral("LEG"));
    // Two tabs with nothing after them: the line has a project and two empty rates.
    QCOMPARE(lignes(w), QStringList{QStringLiteral("P2\t\t")});
    cliquer(w, "Cde_Maj");
    QCOMPARE(
        rangees(QStringLiteral("SELECT tarif, tarif_euro FROM affecter WHERE individu = 'LEG'")),
        QStringList{QStringLiteral("NULL|NULL")});
}

void TstGrilles::tarifsDoublonEtRangeeChoisie()
{
    plat::EnregistreurMessages messages;
    auto *w = ouvrir<Ftarifs>();
    choisir(w, "Box0", QStringLiteral("DUP"));
    // DUP already has P1 in the grid, and no row is selected, so adding it again is a duplicate.
    choisir(w, "Box1", QStringLiteral("P1"));
    cliquer(w, "Cde_Ajout");
    QCOMPARE(messages.textes(), QStringList{QStringLiteral("projet existe déjà")});
    QCOMPARE(messages.dernier().icone(), int(plat::vbExclamation));
    QCOMPARE(lignes(w).size(), 2);
    // A refused check leaves -1 in the global EtatControle.
    QCOMPARE(etat().EtatControle, qint16(-1));

    // The selected row's own project is no duplicate.
    messages.effacer();
    choisirRangee(w, 2);
    // With a row selected the line can be modified but not added; the two buttons exclude each
    // other.
    QVERIFY(controle<QPushButton>(w, "Cde_Mod")->isEnabled());
    QVERIFY(!controle<QPushButton>(w, "Cde_Ajout")->isEnabled());
    taper(w, "Texte2", QStringLiteral("110"));
    cliquer(w, "Cde_Mod");
    QVERIFY(messages.vide());
    // 110 / 6,55957 = 16,7694, hence 16,77. The line is changed in place, so it remains the first.
    QCOMPARE(lignes(w).at(0), QStringLiteral("P1\t 110,00\t 16,77"));

    // With customised terms the message is built from the term.
    etat().TermesPerso = true;
    // Changed while the window is open, which shows that the message is built at the moment of the
    // check. The trailing blank of the term has to be dropped, otherwise two blanks would stand
    // before "existe".
    etat().Termes[2] = QStringLiteral("Dossier ");
    choisir(w, "Box1", QStringLiteral("P2"));
    cliquer(w, "Cde_Ajout");
    QCOMPARE(messages.dernier().texte, QStringLiteral("Dossier existe déjà"));
}

void TstGrilles::tarifsPreRemplissage()
{
    plat::EnregistreurMessages messages;
    auto *w = ouvrir<Ftarifs>();
    auto *francs = controle<QLineEdit>(w, "Texte2");
    auto *euros = controle<QLineEdit>(w, "Texte2E");
    choisir(w, "Box0", QStringLiteral("DUP"));
    choisir(w, "Box1", QStringLiteral("P3"));
    // The focus goes to the francs box, which is trimmed; code trimming a box converts nothing,
    // so the euro box keeps the usual euro rate as it was filled.
    QVERIFY(w->focusWidget() == francs);
    QCOMPARE(francs->text(), QStringLiteral("100,00"));
    QCOMPARE(euros->text(), QStringLiteral(" 15,24"));
    // Only a blank box takes the usual rate.
    cliquer(w, "Cde_Nouv");
    taper(w, "Texte2", QStringLiteral("abc")); // not a number: no twin
    QVERIFY(euros->text().isEmpty());
    // The boxes are judged one by one: the francs box holds "abc" and keeps it, the euro box is
    // empty and takes the usual rate.
    choisir(w, "Box1", QStringLiteral("P3"));
    QCOMPARE(francs->text(), QStringLiteral("abc"));
    QCOMPARE(euros->text(), QStringLiteral(" 15,24"));
    cliquer(w, "Cde_Ajout");
    // P3 is no duplicate for DUP, so the line gets as far as the check of the rate, which refuses
    // it.
    QCOMPARE(messages.dernier().texte, QStringLiteral("le tarif doit être numérique"));
    QCOMPARE(lignes(w).size(), 2);

    // An individual without usual rates leaves both boxes blank.
    cliquer(w, "Cde_Aband");
    choisir(w, "Box0", QStringLiteral("MAR"));
    choisir(w, "Box1", QStringLiteral("P3"));
    QVERIFY(francs->text().isEmpty());
    QVERIFY(euros->text().isEmpty());
}

void TstGrilles::tarifsConversion_data()
{
    QTest::addColumn<bool>("enFrancs");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("jumeau");
    // Worked with the rate 6,55957 and rounded to two decimals: 100 F gives 15,2449, so 15,24; 100
    // EUR gives 655,957, so 655,96; 15.24 EUR gives 99,9678, so 99,97; 1000 F gives 152,449, so
    // 152,45. The third row also types a point where SepDecimal is a comma.
    QTest::newRow("100 francs") << true << "100"
                                << "15,24";
    QTest::newRow("100 euros") << false << "100"
                               << "655,96";
    QTest::newRow("15.24 euros") << false << "15.24"
                                 << "99,97";
    QTest::newRow("1 000 francs") << true << "1000"
                                  << "152,45";
}

void TstGrilles::tarifsConversion()
{
    QFETCH(bool, enFrancs);
    QFETCH(QString, saisie);
    QFETCH(QString, jumeau);
    plat::EnregistreurMessages messages;
    auto *w = ouvrir<Ftarifs>();
    auto *voir = controle<QCheckBox>(w, "Voir");
    QVERIFY(voir->isVisible());
    QVERIFY(voir->isChecked());
    // The switch starts on francs. One click changes the global currency, the caption of the
    // switch and the columns shown.
    if (!enFrancs) {
        QTest::mouseClick(voir, Qt::LeftButton);
        QCOMPARE(etat().Monnaie, QStringLiteral("EURO"));
        QCOMPARE(voir->text(), QStringLiteral("&Euros"));
        QVERIFY(!controle<QLineEdit>(w, "Texte2")->isVisible());
        // A column put out of sight keeps a width of 1, not 0. Column 1 holds the francs and
        // column 2 the euros.
        QCOMPARE(controle<plat::Grille>(w, "grille")->largeurColonne(1), 1);
    }
    choisir(w, "Box0", QStringLiteral("LEG"));
    // Choosing P3 first fills both boxes with LEG's usual 200 and 30,49, so the twin checked below
    // has to come from the typing and not from an empty box.
    choisir(w, "Box1", QStringLiteral("P3"));
    taper(w, enFrancs ? "Texte2" : "Texte2E", saisie);
    QCOMPARE(controle<QLineEdit>(w, enFrancs ? "Texte2E" : "Texte2")->text(), jumeau);
    cliquer(w, "Cde_Ajout");
    QVERIFY(messages.vide());
    cliquer(w, "Cde_Maj");
    // The twin is shown with a comma and read back from the table with a point, so "99,97" has to
    // be turned into "99.97" before the comparison.
    const QString attendu = plat::Currency::fromText(jumeau)->toString(QStringLiteral("."));
    // The column read is the one that was not typed: the euros when francs were entered, the
    // francs when euros were.
    const QString colonne = enFrancs ? QStringLiteral("tarif_euro") : QStringLiteral("tarif");
    QCOMPARE(m_base
                 .valeur(QStringLiteral(
                             "SELECT %1 FROM affecter WHERE individu = 'LEG' AND projet = 'P3'")
                             .arg(colonne))
                 .toString(),
             attendu);
}

// Euros shown, a project chosen: the usual rates fill both boxes and the focus trims the euro
// box; nothing typed, so nothing is converted and the line keeps the stored pair (converting
// 15,24 EUR back would give 99,97 F).
void TstGrilles::tarifsEurosSansSaisieRienConverti()
{
    plat::EnregistreurMessages messages;
    // Set before the window is opened, so that it starts in euros without a click on the switch.
    etat().Monnaie = QStringLiteral("EURO");
    auto *w = ouvrir<Ftarifs>();
    choisir(w, "Box0", QStringLiteral("DUP"));
    choisir(w, "Box1", QStringLiteral("P3"));
    QVERIFY(w->focusWidget() == controle<QLineEdit>(w, "Texte2E"));
    QCOMPARE(controle<QLineEdit>(w, "Texte2E")->text(), QStringLiteral("15,24"));
    // The francs box is not the one given the focus, so it keeps its leading blank. That contrast
    // shows that the trimming comes from the focus alone.
    QCOMPARE(controle<QLineEdit>(w, "Texte2")->text(), QStringLiteral(" 100,00"));
    cliquer(w, "Cde_Ajout");
    cliquer(w, "Cde_Maj");
    QVERIFY(messages.vide());
    QCOMPARE(
        rangees(QStringLiteral(
            "SELECT tarif, tarif_euro FROM affecter WHERE individu = 'DUP' AND projet = 'P3'")),
        QStringList{QStringLiteral("100|15.24")});
}

// Without AutEuros the grid editor shows no switch, only the francs box and column.
void TstGrilles::tarifsSansEurosPasDInterrupteur()
{
    // Has to be set before the window is opened, since it decides which boxes and columns are
    // shown.
    etat().AutEuros = QStringLiteral("NON");
    auto *w = ouvrir<Ftarifs>();
    QVERIFY(!controle<QCheckBox>(w, "Voir")->isVisible());
    choisir(w, "Box0", QStringLiteral("DUP"));
    QVERIFY(controle<QLineEdit>(w, "Texte2")->isVisible());
    QVERIFY(!controle<QLineEdit>(w, "Texte2E")->isVisible());
    QCOMPARE(controle<plat::Grille>(w, "grille")->largeurColonne(2), 1);
}

void TstGrilles::tarifsJumeauApresLigneRefusee()
{
    plat::EnregistreurMessages messages;
    auto *w = ouvrir<Ftarifs>();
    choisir(w, "Box0", QStringLiteral("DUP"));
    // XX is typed, not chosen, because the list has no such project; the check at the time of
    // adding has to catch it.
    taper(w, "Box1", QStringLiteral("XX"));
    cliquer(w, "Cde_Ajout");
    QCOMPARE(messages.textes(), QStringList{QStringLiteral("projet invalide")});
    QCOMPARE(etat().EtatControle, qint16(-1));
    // The next rate typed still gets its twin, and that twin is what is saved.
    taper(w, "Texte2", QStringLiteral("200"));
    // 200 / 6,55957 = 30,4898, hence 30,49.
    QCOMPARE(controle<QLineEdit>(w, "Texte2E")->text(), QStringLiteral("30,49"));
    taper(w, "Box1", QStringLiteral(" P3  ")); // written as the bare code
    cliquer(w, "Cde_Ajout");
    // Still the one message from XX: the code with blanks around it passed.
    QCOMPARE(messages.nombre(), 1);
    cliquer(w, "Cde_Maj");
    QCOMPARE(m_base
                 .valeur(QStringLiteral(
                     "SELECT tarif_euro FROM affecter WHERE individu = 'DUP' AND projet = 'P3'"))
                 .toDouble(),
             30.49);
}

void TstGrilles::tarifsEchecAuTroisiemeRangLaisseLaTable()
{
    plat::EnregistreurMessages messages;
    // Read in rowid order, so that the comparison after the failed save covers the order of the
    // rows as well as their content.
    const QStringList avant = rangees(
        QStringLiteral("SELECT individu, projet, tarif, tarif_euro FROM affecter ORDER BY rowid"));
    // Refuses the insertion of P3 alone. The grid will hold P1, P2 and P3 in that order, so the
    // save has already removed DUP's rows and written two lines when it fails, and all of that has
    // to be undone.
    m_base.executerModif(
        QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON affecter WHEN NEW.projet = 'P3' "
                       "BEGIN SELECT RAISE(ABORT, 'refus'); END"));
    auto *w = ouvrir<Ftarifs>();
    choisir(w, "Box0", QStringLiteral("DUP"));
    choisirRangee(w, 2);
    taper(w, "Texte2", QStringLiteral("111"));
    cliquer(w, "Cde_Mod");
    choisir(w, "Box1", QStringLiteral("P3"));
    cliquer(w, "Cde_Ajout");
    QCOMPARE(lignes(w).size(), 3);
    cliquer(w, "Cde_Maj");
    QCOMPARE(messages.nombre(), 1);
    QVERIFY(messages.dernier().texte.startsWith(QStringLiteral("Erreur N°")));
    QCOMPARE(messages.dernier().icone(), int(plat::vbCritical));
    QCOMPARE(rangees(QStringLiteral(
                 "SELECT individu, projet, tarif, tarif_euro FROM affecter ORDER BY rowid")),
             avant);
    // Nothing typed is lost: the lines stay for another try.
    QCOMPARE(lignes(w).size(), 3);
    QVERIFY(controle<QWidget>(w, "Cadre2")->isVisible());
    m_base.executerModif(QStringLiteral("DROP TRIGGER refus"));
    cliquer(w, "Cde_Maj");
    // The second attempt writes what the grid kept: 111 as modified, 120 untouched, and 100 for
    // P3, the usual rate filled in when the project was chosen.
    QCOMPARE(rangees(QStringLiteral(
                 "SELECT projet, tarif FROM affecter WHERE individu = 'DUP' ORDER BY rowid")),
             (QStringList{QStringLiteral("P1|111"), QStringLiteral("P2|120"),
                          QStringLiteral("P3|100")}));
}

void TstGrilles::tarifsToucheRetour()
{
    // Turns on the use of a default button, which follows the state of the line; it is set before
    // the window opens.
    etat().ToucheRetour = QStringLiteral("OUI");
    plat::EnregistreurMessages messages;
    auto *w = ouvrir<Ftarifs>();
    choisir(w, "Box0", QStringLiteral("DUP"));
    choisirRangee(w, 2);
    // Enter has to do what fits the line: modify while a row is selected, add once Cde_Nouv has
    // cleared it.
    QCOMPARE(w->boutonDefaut(), controle<QPushButton>(w, "Cde_Mod"));
    cliquer(w, "Cde_Nouv");
    QCOMPARE(w->boutonDefaut(), controle<QPushButton>(w, "Cde_Ajout"));
    // Enter in the rate box adds the line.
    choisir(w, "Box1", QStringLiteral("P3"));
    // The rate was filled in from the usual one when P3 was chosen, so the line is complete and
    // Enter alone adds it.
    QTest::keyClick(controle<QLineEdit>(w, "Texte2"), Qt::Key_Return);
    QCOMPARE(lignes(w).size(), 3);
}

void TstGrilles::tarprojLectureDeLigneRemplaceLesTarifs()
{
    plat::EnregistreurMessages messages;
    auto *w = ouvrir<Ftarproj>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Tarif par projets"));
    QVERIFY(!controle<plat::ComboSaisie>(w, "Box0")->elements().contains(
        QStringLiteral("AB"))); // open projects
    choisir(w, "Box0", QStringLiteral("P1"));
    QCOMPARE(controle<QLabel>(w, "nom")->text(), QStringLiteral("Audit"));
    QCOMPARE(lignes(w), (QStringList{QStringLiteral("DUP\t 100,00\t 15,24"),
                                     QStringLiteral("MAR\t 90,00\t 13,72")}));
    auto *francs = controle<QLineEdit>(w, "Texte2");
    auto *euros = controle<QLineEdit>(w, "Texte2E");
    // Typed ahead of the choice on purpose. In this window choosing an individual replaces both
    // rates, whereas the window by individual keeps a rate that is already there.
    taper(w, "Texte2", QStringLiteral("999"));
    choisir(w, "Box1", QStringLiteral("LEG"));
    QCOMPARE(francs->text(), QStringLiteral("200,00")); // trimmed by the focus
    QCOMPARE(euros->text(), QStringLiteral(" 30,49"));  // as read, not converted again
    QCOMPARE(controle<QLabel>(w, "intitule")->text(), QStringLiteral("Legrand"));
    // MAR has no usual rates, so LEG's are wiped and not left for the wrong person.
    choisir(w, "Box1", QStringLiteral("MAR"));
    QVERIFY(francs->text().isEmpty());
    QVERIFY(euros->text().isEmpty());
    cliquer(w, "Cde_Ajout");
    // One click gives both messages: after the duplicate the check goes on to the empty rate.
    QCOMPARE(messages.textes(), (QStringList{QStringLiteral("individu existe déjà"),
                                             QStringLiteral("le tarif doit être numérique")}));
    // A chosen row ends with its own rates.
    choisirRangee(w, 2);
    QCOMPARE(francs->text(), QStringLiteral(" 100,00"));
    QCOMPARE(euros->text(), QStringLiteral(" 15,24"));
    // The row of DUP is still selected, so Cde_Mod turns it into a line for LEG with LEG's own
    // usual rates, 200 and 30.49.
    choisir(w, "Box1", QStringLiteral("LEG"));
    cliquer(w, "Cde_Mod");
    cliquer(w, "Cde_Maj");
    QCOMPARE(rangees(QStringLiteral("SELECT projet, individu, tarif, tarif_euro FROM affecter "
                                    "WHERE projet = 'P1' ORDER BY rowid")),
             (QStringList{QStringLiteral("P1|LEG|200|30.49"), QStringLiteral("P1|MAR|90|13.72")}));
    // DUP loses the row for P1 and keeps the one for P2, because the rows replaced are those of
    // the project.
    QCOMPARE(rangees(QStringLiteral("SELECT projet FROM affecter WHERE individu = 'DUP'")),
             QStringList{QStringLiteral("P2")});
}

void TstGrilles::assocImposeeMarqueEtEcriture()
{
    plat::EnregistreurMessages messages;
    // The blanks that fill up the code have to be dropped: texte0 shows the bare "DUP".
    etat().CodeImpose = QStringLiteral("DUP     ");
    Fassoc dlg;
    // A failed check inside the function returns from that function and not from the test. The
    // count reaches 1 only if the steps ran to their end.
    int etapes = 0;
    plat::PiloteModal pilote([&](QDialog *d) {
        auto *texte0 = controle<QLineEdit>(d, "texte0");
        QVERIFY(texte0->isVisible());
        QVERIFY(!texte0->isEnabled());
        QCOMPARE(texte0->text(), QStringLiteral("DUP"));
        QVERIFY(!controle<QWidget>(d, "Box0")->isVisible());
        QVERIFY(!controle<QWidget>(d, "Cde_Quit")->isVisible());
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("Cde_Mod")));
        QCOMPARE(controle<QLabel>(d, "nom1")->text(), QStringLiteral("Dupont"));
        // ZZ has no project: left out. The closed project carries the mark.
        QCOMPARE(lignes(d),
                 (QStringList{QStringLiteral("AB *\tAncien"), QStringLiteral("P1\tAudit")}));
        auto *box1 = controle<plat::ComboSaisie>(d, "Box1");
        // P1 is already in the grid and AB is closed, so neither is offered. P2 is offered because
        // its blank status counts as open.
        QCOMPARE(box1->elements(), (QStringList{QStringLiteral("P2"), QStringLiteral("P3")}));
        // The marked line is not loaded.
        choisirRangee(d, 2);
        QVERIFY(controle<QLineEdit>(d, "texte1")->text().isEmpty());
        QVERIFY(!controle<QPushButton>(d, "Cde_Supp")->isEnabled());
        choisir(d, "Box1", QStringLiteral("P2"));
        QCOMPARE(controle<QLabel>(d, "intitule")->text(), QStringLiteral("Conseil"));
        cliquer(d, "Cde_Ajout");
        // An added project leaves the list at once, so it cannot be chosen twice.
        QCOMPARE(box1->elements(), QStringList{QStringLiteral("P3")});
        QCOMPARE(lignes(d).last(), QStringLiteral("P2\tConseil"));
        cliquer(d, "Cde_Maj");
        QVERIFY(!d->isVisible()); // imposed: closes after the save
        ++etapes;
    });
    plat::montrerModal(&dlg);
    QCOMPARE(etapes, 1);
    QVERIFY(messages.vide());
    // The closed project is written as "AB", without the mark shown in the grid. ZZ, which was not
    // listed, is no longer among DUP's rows after the replacement.
    QCOMPARE(rangees(QStringLiteral(
                 "SELECT projet FROM associer WHERE individu = 'DUP' ORDER BY projet")),
             (QStringList{QStringLiteral("AB"), QStringLiteral("P1"), QStringLiteral("P2")}));
    // Three rows for DUP, one for MAR and one for LEG make five, so no other individual has lost
    // or gained a row.
    QCOMPARE(rangees(QStringLiteral("SELECT count(*) FROM associer")),
             QStringList{QStringLiteral("5")});
}

void TstGrilles::assocImposeeAbandonFerme()
{
    plat::EnregistreurMessages messages;
    etat().CodeImpose = QStringLiteral("MAR");
    const QStringList avant = associations();
    Fassoc dlg;
    // Noted inside the function, straight after the click, because after montrerModal() the dialog
    // would be closed in any case.
    bool ferme = false;
    plat::PiloteModal pilote([&](QDialog *d) {
        QCOMPARE(lignes(d), QStringList{QStringLiteral("P2\tConseil")});
        choisirRangee(d, 2);
        QCOMPARE(controle<QLineEdit>(d, "texte1")->text(), QStringLiteral("P2"));
        // The line leaves the grid only; the table is not touched before a save, which the last
        // comparison confirms.
        cliquer(d, "Cde_Supp");
        QVERIFY(lignes(d).isEmpty());
        QVERIFY(controle<plat::ComboSaisie>(d, "Box1")->elements().contains(
            QStringLiteral("P2"))); // offered again
        cliquer(d, "Cde_Aband");
        ferme = !d->isVisible();
    });
    plat::montrerModal(&dlg);
    QVERIFY(ferme);
    QCOMPARE(associations(), avant);
}

void TstGrilles::assocLibreEtListeDesLignes()
{
    plat::EnregistreurMessages messages;
    // A code made of blanks counts as no code, so the dialog opens in free mode, with its key
    // combo and its Quit button.
    etat().CodeImpose = QStringLiteral("        ");
    Fassoc dlg;
    plat::PiloteModal pilote([&](QDialog *d) {
        QVERIFY(controle<QWidget>(d, "Box0")->isVisible());
        QVERIFY(!controle<QWidget>(d, "texte0")->isVisible());
        QVERIFY(controle<QWidget>(d, "Cde_Quit")->isVisible());
        QVERIFY(!controle<QWidget>(d, "Cde_Maj")->isEnabled()); // no key's rows yet
        // Without an individual the addition is refused with a message, although the button can be
        // clicked.
        cliquer(d, "Cde_Ajout");
        QCOMPARE(messages.dernier().texte, QStringLiteral("Vous devez saisir un individu"));
        choisir(d, "Box0", QStringLiteral("DUP"));
        // A closed project's line is removed after another selection, and never offered.
        choisirRangee(d, 3);
        QCOMPARE(controle<QLineEdit>(d, "texte1")->text(), QStringLiteral("P1"));
        choisirRangee(d, 2);
        cliquer(d, "Cde_Supp");
        // AB was row 2 and P1 row 3. The closed project is not loaded into texte1 but can be
        // removed.
        QCOMPARE(lignes(d), QStringList{QStringLiteral("P1\tAudit")});
        QCOMPARE(controle<plat::ComboSaisie>(d, "Box1")->elements(),
                 (QStringList{QStringLiteral("P2"), QStringLiteral("P3")}));
        // Nothing has been saved for DUP at this point; loading another key replaces the grid and
        // its pending removal.
        choisir(d, "Box0", QStringLiteral("MAR")); // only the second key's lines
        QCOMPARE(lignes(d), QStringList{QStringLiteral("P2\tConseil")});
        QVERIFY(!controle<plat::ComboSaisie>(d, "Box1")->elements().contains(QStringLiteral("P2")));
        taper(d, "Box1", QStringLiteral("AB")); // closed: not in the list
        cliquer(d, "Cde_Ajout");
        QCOMPARE(messages.dernier().texte, QStringLiteral("Vous devez saisir un projet"));
        // Removing the last line and saving deletes the key's rows; the dialog stays (free mode).
        choisirRangee(d, 2);
        cliquer(d, "Cde_Supp");
        // An empty grid is a valid state to save here, since the rows of MAR were read before
        // their line was removed.
        cliquer(d, "Cde_Maj");
        QVERIFY(d->isVisible());
        QVERIFY(!controle<QWidget>(d, "Cadre1")->isEnabled());
        cliquer(d, "Cde_Quit");
    });
    plat::montrerModal(&dlg);
    // One message for the missing individual and one for the closed project; removing and saving
    // add none.
    QCOMPARE(messages.nombre(), 2);
    QCOMPARE(rangees(QStringLiteral("SELECT count(*) FROM associer WHERE individu = 'MAR'")),
             QStringList{QStringLiteral("0")});
}

void TstGrilles::assocSauveLaCleChargee()
{
    // Free mode keeps the key combo open: a code typed there after loading DUP does not turn
    // DUP's lines into the typed individual's rows.
    plat::EnregistreurMessages messages;
    etat().CodeImpose.clear();
    Fassoc dlg;
    plat::PiloteModal pilote([&](QDialog *d) {
        choisir(d, "Box0", QStringLiteral("DUP"));
        // The code is typed and not chosen, so the lines of DUP stay loaded while the combo shows
        // MAR.
        taper(d, "Box0", QStringLiteral("MAR"));
        choisir(d, "Box1", QStringLiteral("P3"));
        cliquer(d, "Cde_Ajout");
        cliquer(d, "Cde_Maj");
        cliquer(d, "Cde_Quit");
    });
    plat::montrerModal(&dlg);
    QVERIFY(messages.vide());
    // P3 went to DUP, the key that was loaded, and MAR still has just P2. ZZ is gone from DUP's
    // rows, as it has no project to be listed with.
    QCOMPARE(
        rangees(QStringLiteral("SELECT individu, projet FROM associer ORDER BY individu, projet")),
        (QStringList{QStringLiteral("DUP|AB"), QStringLiteral("DUP|P1"), QStringLiteral("DUP|P3"),
                     QStringLiteral("LEG|AB"), QStringLiteral("MAR|P2")}));
}

void TstGrilles::assocGrilleIlliseNeSeSauvePas()
{
    // The key's rows cannot be read (their projects' table is missing): the empty grid is no
    // picture of them, and Mettre à jour must not replace them by nothing.
    plat::EnregistreurMessages messages;
    m_base.executerModif(QStringLiteral("ALTER TABLE projets RENAME TO projets_ailleurs"));
    // Reads associer alone, so it still works once projets has been renamed.
    const QStringList avant = associations();
    etat().CodeImpose = QStringLiteral("DUP");
    Fassoc dlg;
    // Starts as true, so that the check after the dialog fails if the function did not get as far
    // as reading the button.
    bool majPossible = true;
    plat::PiloteModal pilote([&](QDialog *d) {
        QVERIFY(lignes(d).isEmpty());
        majPossible = controle<QPushButton>(d, "Cde_Maj")->isEnabled();
        // Clicked whatever its state: a disabled button ignores the click, and an enabled one
        // would show its damage in the table.
        controle<QPushButton>(d, "Cde_Maj")->click();
        // The dialog has to be closed one way or another, otherwise montrerModal() would not
        // return.
        if (d->isVisible())
            cliquer(d, "Cde_Aband");
    });
    plat::montrerModal(&dlg);
    QVERIFY(!majPossible);
    QVERIFY(!messages.vide());
    QVERIFY(messages.dernier().texte.startsWith(QStringLiteral("Erreur N°")));
    QCOMPARE(associations(), avant);
}

void TstGrilles::assoc2ImposeeSurProjetClos()
{
    plat::EnregistreurMessages messages;
    // AB is closed, so the dialog becomes a display: lines shown, editing buttons hidden, and
    // Cde_Aband renamed to leave.
    etat().ProjetImpose = QStringLiteral("AB");
    const QStringList avant = associations();
    Fassoc2 dlg;
    bool ferme = false;
    plat::PiloteModal pilote([&](QDialog *d) {
        // The first name goes before the surname. Dupont has none, and no stray blank is left in
        // front.
        QCOMPARE(lignes(d),
                 (QStringList{QStringLiteral("DUP\tDupont"), QStringLiteral("LEG\tPaul Legrand")}));
        for (const char *nom :
             {"Cde_Ajout", "Cde_Supp", "Cde_Nouv", "Cde_Maj", "Box1", "intitule", "Cde_Quit"})
            QVERIFY2(!controle<QWidget>(d, nom)->isVisible(), nom);
        QVERIFY(controle<QWidget>(d, "Cde_Dim")->isVisible());
        QCOMPARE(controle<QPushButton>(d, "Cde_Aband")->text(), QStringLiteral("Quitter"));
        choisirRangee(d, 3); // lines cannot be chosen
        QVERIFY(controle<QLineEdit>(d, "texte1")->text().isEmpty());
        cliquer(d, "Cde_Aband");
        ferme = !d->isVisible();
    });
    plat::montrerModal(&dlg);
    QVERIFY(ferme);
    QCOMPARE(associations(), avant);

    // An open project imposed: the line list leaves out the individuals already in the grid,
    // lines can be added and the dialog closes after the save.
    etat().ProjetImpose = QStringLiteral("P1");
    // A new dialog, because the imposed project is taken from etat() for each one; it needs a
    // pilot of its own.
    Fassoc2 dlg2;
    plat::PiloteModal pilote2([&](QDialog *d) {
        QVERIFY(controle<QWidget>(d, "Cde_Maj")->isVisible());
        QCOMPARE(lignes(d), QStringList{QStringLiteral("DUP\tDupont")});
        auto *box1 = controle<plat::ComboSaisie>(d, "Box1");
        // DUP is already associated with P1, so LEG and MAR remain.
        QCOMPARE(box1->elements(), (QStringList{QStringLiteral("LEG"), QStringLiteral("MAR")}));
        choisir(d, "Box1", QStringLiteral("MAR"));
        QCOMPARE(controle<QLabel>(d, "intitule")->text(), QStringLiteral("Anne Martin"));
        cliquer(d, "Cde_Ajout");
        QCOMPARE(box1->elements(), QStringList{QStringLiteral("LEG")});
        cliquer(d, "Cde_Maj");
    });
    // Saving on an imposed key closes the dialog as accepted, and the caller can rely on that
    // result.
    QCOMPARE(plat::montrerModal(&dlg2), int(QDialog::Accepted));
    QCOMPARE(rangees(QStringLiteral(
                 "SELECT individu FROM associer WHERE projet = 'P1' ORDER BY individu")),
             (QStringList{QStringLiteral("DUP"), QStringLiteral("MAR")}));
}

void TstGrilles::repertoiresDesDeuxCotes()
{
    plat::EnregistreurMessages messages;
    // Both windows are open at once on the same table, one keyed by contact and the other by
    // client. Each works on the copy of the rows it read when its key was chosen.
    auto *contacts = ouvrir<Frepert>();
    auto *donneurs = ouvrir<Frepert2>();
    QCOMPARE(contacts->windowTitle(), QStringLiteral("Contacts / Donneurs d'ordres"));
    QCOMPARE(donneurs->windowTitle(), QStringLiteral("Donneurs d'ordres / Contacts"));
    QVERIFY(!controle<QWidget>(contacts, "Cadre1")->isEnabled());

    choisir(contacts, "Box0", QStringLiteral("C1"));
    QCOMPARE(controle<QLabel>(contacts, "nom_contact")->text(), QStringLiteral("Durand"));
    QCOMPARE(lignes(contacts), QStringList{QStringLiteral("D1\tRESP")});

    // The client side sees the same row; it changes the role and saves first.
    choisir(donneurs, "Box0", QStringLiteral("D1"));
    QCOMPARE(controle<QLabel>(donneurs, "ref0")->text(), QStringLiteral("Alpha"));
    QCOMPARE(lignes(donneurs), QStringList{QStringLiteral("C1\tRESP")});
    choisirRangee(donneurs, 2);
    QCOMPARE(controle<QLabel>(donneurs, "ref1")->text(), QStringLiteral("Durand"));
    QCOMPARE(controle<QLabel>(donneurs, "libelle_typcon")->text(), QStringLiteral("Responsable"));
    choisir(donneurs, "Box2", QStringLiteral("COMPTA"));
    cliquer(donneurs, "Cde_Mod");
    cliquer(donneurs, "Cde_Maj");
    // The role is changed in the table, but the contact window still holds the line D1 with RESP
    // that it read earlier.
    QCOMPARE(rangees(QStringLiteral("SELECT contact, donneur, type_contact FROM repertorier")),
             QStringList{QStringLiteral("C1|D1|COMPTA")});

    // The contact side saves later with the grid it loaded: the later save wins.
    choisir(contacts, "Box1", QStringLiteral("D2"));
    QCOMPARE(controle<QLabel>(contacts, "raison_sociale")->text(), QStringLiteral("Beta"));
    choisir(contacts, "Box2", QStringLiteral("RESP"));
    cliquer(contacts, "Cde_Ajout");
    cliquer(contacts, "Cde_Maj");
    QVERIFY(messages.vide());
    // Saving the contact replaces all the rows of C1 by its own grid, so D1 goes back from COMPTA
    // to RESP and D2 is added.
    QCOMPARE(rangees(QStringLiteral(
                 "SELECT contact, donneur, type_contact FROM repertorier ORDER BY donneur")),
             (QStringList{QStringLiteral("C1|D1|RESP"), QStringLiteral("C1|D2|RESP")}));
    // Choosing the key reads the table again, and the row written from the other side appears.
    choisir(donneurs, "Box0", QStringLiteral("D2"));
    QCOMPARE(lignes(donneurs), QStringList{QStringLiteral("C1\tRESP")});
}

void TstGrilles::repertoireControles()
{
    plat::EnregistreurMessages messages;
    auto *w = ouvrir<Frepert2>();
    choisir(w, "Box0", QStringLiteral("D2"));
    QVERIFY(lignes(w).isEmpty());
    taper(w, "Box1", QStringLiteral("c1")); // another case than the list's
    choisir(w, "Box2", QStringLiteral("RESP"));
    cliquer(w, "Cde_Ajout");
    // Codes are compared with their case: "c1" is not "C1". The focus goes back to the box at
    // fault.
    QCOMPARE(messages.dernier().texte, QStringLiteral("contact invalide"));
    QVERIFY(w->focusWidget() == controle<QWidget>(w, "Box1"));
    taper(w, "Box1", QStringLiteral("C1"));
    // The contact is valid this time, so the check moves on to the role, where a blank is refused.
    taper(w, "Box2", QStringLiteral(" "));
    cliquer(w, "Cde_Ajout");
    QCOMPARE(messages.dernier().texte, QStringLiteral("type de contact invalide"));
    QCOMPARE(etat().EtatControle, qint16(-1));
    taper(w, "Box2", QStringLiteral("RESP  ")); // blanks around pass, and are dropped
    cliquer(w, "Cde_Ajout");
    // The third attempt adds no message to the two refusals.
    QCOMPARE(messages.nombre(), 2);
    QCOMPARE(lignes(w), QStringList{QStringLiteral("C1\tRESP")});
    // Quitter writes nothing.
    cliquer(w, "Cde_Quit");
    QCOMPARE(rangees(QStringLiteral("SELECT count(*) FROM repertorier WHERE donneur = 'D2'")),
             QStringList{QStringLiteral("0")});
}

void TstGrilles::editeurToujoursImpose()
{
    plat::EnregistreurMessages messages;
    // Needed for the checks on the default button further down.
    etat().ToucheRetour = QStringLiteral("OUI");
    // No key is imposed on this dialog, and a blank key works on "0", so a row is stored under
    // that key for it to load.
    m_base.executerModif(
        QStringLiteral("INSERT INTO associer (individu, projet) VALUES ('X0', '0')"));
    EditeurEssai dlg;
    plat::PiloteModal pilote([&](QDialog *d) {
        QVERIFY(controle<QLineEdit>(d, "texte0")->isVisible());
        QVERIFY(!controle<QWidget>(d, "Box0")->isVisible());
        QVERIFY(!controle<QWidget>(d, "Cde_Quit")->isVisible());
        QCOMPARE(controle<plat::ComboSaisie>(d, "Box0")->elements(),
                 (QStringList{QStringLiteral("Z9"), QStringLiteral("A1")})); // table order
        QCOMPARE(lignes(d), QStringList{QStringLiteral("X0")});              // the rows of "0"
        cliquer(d, "Cde_Nouv");
        // Cde_Nouv puts the focus on the line field given by champLigne(), here texte1 and not the
        // hidden Box1.
        QCOMPARE(d->focusWidget(), controle<QWidget>(d, "texte1"));
        taper(d, "texte1", QStringLiteral("NEW"));
        cliquer(d, "Cde_Ajout");
        auto *ajout = controle<QPushButton>(d, "Cde_Ajout");
        QVERIFY(ajout->isDefault());
        // Row 2 is X0, loaded and then left as it is; the save writes it back unchanged.
        choisirRangee(d, 2);
        QVERIFY(controle<QPushButton>(d, "Cde_Mod")->isEnabled());
        QVERIFY(ajout->isDefault()); // left where it was
        cliquer(d, "Cde_Maj");
    });
    QCOMPARE(plat::montrerModal(&dlg), int(QDialog::Accepted));
    // One entry, true: the hook was called once, after a save.
    QCOMPARE(dlg.fermetures, QList<bool>{true});
    QVERIFY(messages.vide());
    // In rowid order the rows follow the grid, X0 read first and NEW added after it.
    QCOMPARE(
        rangees(QStringLiteral("SELECT individu FROM associer WHERE projet = '0' ORDER BY rowid")),
        (QStringList{QStringLiteral("X0"), QStringLiteral("NEW")}));

    // A second dialog for the other way out, where the same hook has to receive false.
    EditeurEssai dlg2;
    plat::PiloteModal pilote2([&](QDialog *d) { cliquer(d, "Cde_Aband"); });
    plat::montrerModal(&dlg2);
    QCOMPARE(dlg2.fermetures, QList<bool>{false});
}

// Every hook of the pattern, in the order the editor calls it, through a load, a line chosen in
// the list and added, a refused check, a row loaded and modified, a row refused, a row removed
// and the save; the grid shows what the window draws, the table gets the values.
void TstGrilles::editeurAppelleSesCrochets()
{
    plat::EnregistreurMessages messages;
    EditeurTemoin dlg;
    // Set before the dialog opens. LEG will be row 3, between DUP and the line added later.
    dlg.nonChargeable = QStringLiteral("LEG");
    plat::PiloteModal pilote([&](QDialog *d) {
        // The key is settled before anything is read with it, and the rows are read before the
        // window is activated. remplirListes comes last, when the lines already in the grid are
        // known.
        QCOMPARE(dlg.appels,
                 (QStringList{"chargerFenetre", "ouvrirBase", "colonnes", "dimensionnerGrille",
                              "cleImposee", "estImposee:AB", "lireCle:AB", "lignesDeLaCle:AB",
                              "apresCleChoisie", "champLigne", "activerFenetre", "remplirListes"}));
        QCOMPARE(lignes(d), (QStringList{"DUP\tnom de DUP", "LEG\tnom de LEG"}));
        // Cleared before each step, so that every comparison covers the calls of that step alone.
        dlg.appels.clear();
        QVERIFY(choisir(d, "Box1", QStringLiteral("MAR")));
        cliquer(d, "Cde_Ajout");
        // The first three calls come from choosing the value, the rest from Cde_Ajout. The new
        // line gets row 4, since DUP and LEG hold rows 2 and 3, and the fields are cleared only
        // after it is in the grid.
        QCOMPARE(dlg.appels, (QStringList{"avantLectureLigne", "lireLigne:MAR", "apresChoixValeur",
                                          "controlerLigne", "ligneEditee:MAR|lu MAR",
                                          "apresAjout:4", "viderLigne", "champLigne"}));
        QCOMPARE(lignes(d).value(2), QStringLiteral("MAR\tlu MAR"));
        dlg.appels.clear();
        dlg.refuser = true;
        cliquer(d, "Cde_Ajout");
        // A refusal stops straight after the check: no line is built, and the fields are not
        // cleared, so the entry can be corrected.
        QCOMPARE(dlg.appels, QStringList{"controlerLigne"});
        QCOMPARE(lignes(d).size(), 3);
        dlg.refuser = false;
        dlg.appels.clear();
        choisirRangee(d, 2);
        // Permission to choose rows is asked first, then the row itself, and only then is it
        // loaded. The default button and the focus come after the loading.
        QCOMPARE(dlg.appels,
                 (QStringList{"choixRangeesPermis", "ligneChargeable:2", "chargerLigne:2",
                              "lireLigne:DUP", "boutonApresChoixRangee", "focusApresChoixRangee",
                              "champLigne"}));
        dlg.appels.clear();
        cliquer(d, "Cde_Mod");
        // Same path as an addition, with apresModification in place of apresAjout and the number
        // of the row that was selected.
        QCOMPARE(dlg.appels, (QStringList{"controlerLigne", "ligneEditee:DUP|lu DUP",
                                          "apresModification:2", "viderLigne", "champLigne"}));
        QCOMPARE(lignes(d).value(0), QStringLiteral("DUP\tlu DUP"));
        dlg.appels.clear();
        choisirRangee(d, 3);
        // The refused row ends with ligneRefusee: it is not loaded, and neither the default button
        // nor the focus moves.
        QCOMPARE(dlg.appels,
                 (QStringList{"choixRangeesPermis", "ligneChargeable:3", "ligneRefusee:3"}));
        dlg.appels.clear();
        cliquer(d, "Cde_Supp");
        // The hook runs before the row goes, so the number it gets, 3, is still that of LEG. It
        // works because ligneRefusee() enabled Cde_Supp.
        QCOMPARE(dlg.appels, (QStringList{"avantSuppression:3", "viderLigne", "champLigne"}));
        QCOMPARE(lignes(d), (QStringList{"DUP\tlu DUP", "MAR\tlu MAR"}));
        dlg.appels.clear();
        cliquer(d, "Cde_Maj");
        // The lines are written first, then the fields are cleared, and the closing hook gets 1
        // because the save wrote.
        QCOMPARE(dlg.appels,
                 (QStringList{"remplacerLignes:AB", "viderLigne", "avantFermetureImposee:1"}));
    });
    QCOMPARE(plat::montrerModal(&dlg), int(QDialog::Accepted));
    QVERIFY(messages.vide());
    // LEG is gone and MAR has been added. The second column, which has no field, left no trace in
    // the table.
    QCOMPARE(rangees(QStringLiteral(
                 "SELECT individu, projet FROM associer WHERE projet = 'AB' ORDER BY rowid")),
             (QStringList{QStringLiteral("DUP|AB"), QStringLiteral("MAR|AB")}));
}

// As the test class is declared in this file, its moc output has to be included below it.
QTEST_MAIN(TstGrilles)
#include "tst_grilles.moc"
