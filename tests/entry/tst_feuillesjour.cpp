// The three day sheets driven as a user drives them, checked on the rows they leave.
#include "support/basetest.h"
#include "support/fixturefiches.h"
#include "support/monnaie.h"
#include "entry/fdebours.h"
#include "entry/fsoustra.h"
#include "entry/ftemps.h"
#include "fenetres/dialogues.h"
#include "masterdata/fassoc.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/curseur.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include "commun/etat.h"
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include "support/utilisateur.h"

namespace {

using namespace utilisateur;

// The clock is fixed at this day in init(). A sheet puts it back in its day box after a save or a
// refused date, which is why the tests can expect the literal 21/12/2026 on whatever day they run.
const QDate Aujourdhui(2026, 12, 21);

// The user clicks line `ligne` (0 = first line) of the grid.
void choisirLigne(QWidget *w, int ligne)
{
    auto *g = controle<plat::Grille>(w, "Grid1");
    g->selectionner(ligne + 2, 0, ligne + 2, g->Cols() - 1);
    // The selection above is made by code, so the signal for a selection by the user is emitted by
    // hand. The tests rely on it to put the sheet in its chosen-line state, or to get the message
    // for a matched line.
    emit g->selectionUtilisateur();
}

// The same with the mouse, on the line's first cell.
void cliquerLigne(QWidget *w, int ligne)
{
    utilisateur::cliquerLigne(controle<plat::Grille>(w, "Grid1"), ligne + 2);
}

// Reads the cells across the whole width of the row, including the currency column that is
// narrowed out of sight. An expected list therefore holds both francs and euros, whichever is
// shown.
QStringList ligneGrille(QWidget *w, int ligne)
{
    auto *g = controle<plat::Grille>(w, "Grid1");
    QStringList l;
    for (int c = 0; c < g->Cols(); ++c)
        l << g->texte(ligne + 2, c);
    return l;
}

// Takes the two leading rows off the count, so a day without lines gives 0.
int lignesGrille(QWidget *w)
{
    return controle<plat::Grille>(w, "Grid1")->Rows() - 2;
}

// Works for labels alone. The same control name can be another kind of widget on another sheet:
// texte4 is a label on the time sheet but an edit box on the disbursement sheet, where the tests
// read it through controle<QLineEdit>.
QString libelle(QWidget *w, const char *nom)
{
    return controle<QLabel>(w, nom)->text();
}

} // namespace

// Drives the time, disbursement and subcontracting sheets through their controls, then compares
// the rows written and the messages recorded. A test adjusts the shared etat() and the tables,
// opens a sheet with ouvrir(), reaches the lines with ouvrirJour(), and fills the grid before
// Cde_Maj writes the day. init() gives a new database to each test and each data row, so nothing
// written by one is seen by the next. Settings a sheet reads as it opens have to be set between
// init() and ouvrir().
class tst_feuillesjour : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void temps_enregistreEtRecharge();
    void temps_regleTarif();
    void temps_ligneLettree();
    void temps_grilleVideSupprimeLaJournee();
    void temps_tachesSansReglage();
    void temps_controleLigne_data();
    void temps_controleLigne();
    void temps_totalApresSuppression();
    void jours_data();
    void jours();
    void individusOfferts();
    void debours_monnaieAffichee_data();
    void debours_monnaieAffichee();
    void termesPersonnalises();
    void debours_eurosEtSousTraitant();
    void debours_francsEtControles();
    void debours_ligneChoisieEnEuros();
    void debours_sansTauxEuro();
    void debours_documentColle();
    void soustraitance_enregistre();
    void soustraitance_montantsSaisis();
    void soustraitance_controleLigne_data();
    void soustraitance_controleLigne();
    void echecEnCoursDeSauvegarde();
    void textesVidesEcritsVides_data();
    void textesVidesEcritsVides();
    void associer();
    void associer_dialogueImpose();
    void fermetureApresSaisie();
    void boutonDefaut_data();
    void boutonDefaut();

private:
    // Opens a sheet of type F ready for input; the caller owns it. Declared here and defined
    // further down, which is enough since its uses are in this same source.
    template <class F> std::unique_ptr<F> ouvrir();
    void execSql(const QString &sql, const QVariantList &params = {});
    QList<QVariantList> lignes(const QString &sql, const QVariantList &params = {});
    void ouvrirJour(QWidget *w, const QString &individu, const QString &jour);

    // Holds the folder of the database. Members are destroyed in reverse order, so declaring it
    // before m_base closes the connection before the folder is removed; some platforms refuse to
    // delete a file still open.
    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_chemin;
    // The test's own connection, opened on the path that is also given to the shared state. It
    // prepares rows and reads back what the sheets wrote, so the checks bear on stored data and
    // not on what a window displays.
    plat::Base m_base;
};

// Qt Test runs this before each test function and again before each data row. A failed check here
// makes Qt Test skip the test function, so no sheet is opened on a missing database.
void tst_feuillesjour::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    m_chemin = support::creerBaseTest(m_dossier->path());
    QVERIFY(!m_chemin.isEmpty());
    m_base = plat::Base::ouvrir(m_chemin, QString());
    // The shared state is filled first and the task setting is then put to "NON", so a test that
    // needs tasks must change AutTache after init() and before it opens the sheet.
    FixtureFiches::etatFrancsEuros(m_chemin);
    etat().AutTache = "NON";
    plat::fixerAujourdhui(Aujourdhui);
    // As the program's registry states it.
    dialogues::definirAssociationsIndividu(&Fassoc::ouvrir);

    // The subcontractor flag is -1 for true and 0 for false. The disbursement sheet copies it into
    // its own rows: SOUS is written with -1 and DUPONT with 0.
    execSql("INSERT INTO typind (type_individu, libelle_typind, sous_traitant) VALUES "
            "('SA', 'Salarié', 0), ('ST', 'Sous-traitant', -1)");
    // The four individuals cover the cases of type: a plain one, none at all (MARTIN), a code
    // missing from typind (XAVIER) and a subcontractor (SOUS). MARTIN and XAVIER must still be
    // offered for time, so a missing type counts as not being a subcontractor. Their usual rates
    // serve when a project gives none.
    execSql("INSERT INTO individus (individu, type_individu, nom, tarif_usuel, tarif_Euro) VALUES "
            "('DUPONT', 'SA', 'Dupont', 400, 60.98), ('MARTIN', NULL, 'Martin', 300, 45.73), "
            "('XAVIER', 'ZZ', 'Xavier', 100, 15.24), ('SOUS', 'ST', 'Sous-traitant', 500, 76.22)");
    // A Null status and a blank one both mean an open project; "Clos" takes PCLOS off the lists.
    // P2 has no client, to check what is written in its place, and BOOM is the project that a
    // trigger refuses in the failed save test.
    execSql("INSERT INTO projets (projet, donneur, intitule, statut) VALUES "
            "('P1', 'CLI1', 'Projet un', NULL), ('P2', NULL, 'Projet deux', ' '), "
            "('PCLOS', 'CLI1', 'Projet clos', 'Clos'), ('BOOM', 'CLI1', 'Projet piégé', NULL)");
    // DUPONT is associated with all four projects, so the absence of PCLOS from his list can come
    // from its status alone. MARTIN and SOUS start with P1, and the association tests add P2.
    execSql("INSERT INTO associer (individu, projet) VALUES ('DUPONT', 'P1'), ('DUPONT', 'P2'), "
            "('DUPONT', 'PCLOS'), ('DUPONT', 'BOOM'), ('SOUS', 'P1'), ('MARTIN', 'P1')");
    // P1 has both rates, which replace DUPONT's usual 400 / 60.98. P2 has a euros rate of 70 but
    // no francs rate: the incomplete row is ignored as a whole, and 70 must not be mixed with the
    // usual francs rate.
    execSql("INSERT INTO affecter (individu, projet, tarif, tarif_euro) VALUES "
            "('DUPONT', 'P1', 450, 68.6), ('DUPONT', 'P2', NULL, 70)");
    execSql(
        "INSERT INTO taches (tache, libelle) VALUES ('ETUDE', 'Étude'), ('REUNION', 'Réunion')");
    execSql("INSERT INTO typfrais (type_de_frais, libelle_frais) VALUES ('KM', 'Kilomètres')");
}

// Runs after each test, failed or not. The connection is dropped here because the next init()
// replaces the folder under it, and the real clock returns so that the fixed day does not outlast
// the test.
void tst_feuillesjour::cleanup()
{
    m_base = plat::Base();
    plat::horlogeReelle();
}

// Values for the ? marks are given in order. Rows are normally prepared before the sheet that must
// read them is opened; associer() does it with the sheet open, to prove that its project list is
// read again.
void tst_feuillesjour::execSql(const QString &sql, const QVariantList &params)
{
    m_base.executerModif(sql, params);
}

// Copies the whole result, so the query is finished on return. Values keep the order of the
// SELECT, which the expected lists must follow. When nothing matches the list is empty, and
// value(0) on it gives an empty row: the comparison then fails instead of reading out of range.
QList<QVariantList> tst_feuillesjour::lignes(const QString &sql, const QVariantList &params)
{
    QList<QVariantList> r;
    QSqlQuery q = m_base.executer(sql, params);
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < q.record().count(); ++i)
            l << q.value(i);
        r << l;
    }
    return r;
}

template <class F> std::unique_ptr<F> tst_feuillesjour::ouvrir()
{
    auto f = std::make_unique<F>();
    // The unique_ptr owns the window. Were it also to delete itself on closing, it would be
    // destroyed twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->charger();
    f->show();
    // Qt reports a focus widget only inside the active window. Without this line the checks on
    // QApplication::focusWidget() would have nothing to look at.
    QApplication::setActiveWindow(f.get());
    f->activer();
    return f;
}

// The individual comes first because choosing it fills the list of days already entered. The day
// is given as typed, so "01022001" and "01/02/2001" open the same day; Cde_Val then validates
// both, and a refused day leaves the sheet in its choice state.
void tst_feuillesjour::ouvrirJour(QWidget *w, const QString &individu, const QString &jour)
{
    choisir(w, "Box0", individu);
    taper(w, "texte2", jour);
    cliquer(w, "Cde_Val");
}

// ---------------------------------------------------------------- time sheet

void tst_feuillesjour::temps_enregistreEtRecharge()
{
    // Declared before the window, hence destroyed after it: a message raised while the window goes
    // away still finds the recorder. The other tests keep the same order.
    plat::EnregistreurMessages messages;
    auto f = ouvrir<ftemps>();
    QCOMPARE(f->windowTitle(), QString("Saisie des temps"));
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::Choix);
    ouvrirJour(f.get(), "DUPONT", "25121998");
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::NouvelleLigne);
    QCOMPARE(libelle(f.get(), "Etiquette18"), QString("Dupont"));
    QCOMPARE(f->boutonDefaut(), controle<QPushButton>(f.get(), "Cde_Ajout"));
    // Closed projects and projects not associated are not offered.
    QCOMPARE(controle<plat::ComboSaisie>(f.get(), "Box1")->elements(),
             (QStringList{"BOOM", "P1", "P2"}));

    // The rates proposed are those of the P1 row in affecter, 450 and 68.60, and not DUPONT's
    // usual 400 and 60.98.
    choisir(f.get(), "Box1", "P1");
    QCOMPARE(libelle(f.get(), "Etiquette15"), QString("Projet un"));
    QCOMPARE(libelle(f.get(), "texte4"), QString("450,00"));
    QCOMPARE(libelle(f.get(), "Texte4E"), QString("68,60"));
    taper(f.get(), "texte3", "7,5");
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(lignesGrille(f.get()), 1);
    // Cells are project, task, time, francs rate, euros rate and matching code. The task stays
    // empty in the grid as tasks are off; the default "DIVERS" appears when the line is written,
    // and shows once the day is read again.
    QCOMPARE(ligneGrille(f.get(), 0), (QStringList{"P1", "", "7,5", "450,00", "68,60", ""}));
    QCOMPARE(libelle(f.get(), "total"), QString("7,5"));
    cliquer(f.get(), "Cde_Maj");
    QVERIFY(messages.vide());
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::Choix);
    QCOMPARE(f->boutonDefaut(), controle<QPushButton>(f.get(), "Cde_Val"));
    // Saving closes the day: the sheet is back to the choice of an individual and a day, with
    // today proposed in place of the day just saved.
    QCOMPARE(controle<plat::ComboSaisie>(f.get(), "texte2")->texte(), QString("21/12/2026"));

    const auto rows =
        lignes("SELECT individu, date_travail, projet, donneur, TACHE, temps_travail, "
               "tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage "
               "FROM travailler");
    // The size is compared first because a failed QCOMPARE leaves the function, which keeps
    // first() from being called on an empty list.
    QCOMPARE(rows.size(), 1);
    const QVariantList r = rows.first();
    QCOMPARE(r.at(0).toString(), QString("DUPONT"));
    QCOMPARE(r.at(1).toString(), QString("1998-12-25"));
    QCOMPARE(r.at(2).toString(), QString("P1"));
    QCOMPARE(r.at(3).toString(), QString("CLI1"));
    QCOMPARE(r.at(4).toString(), QString("DIVERS"));
    QCOMPARE(r.at(5).toDouble(), 7.5);
    QCOMPARE(r.at(6).toDouble(), 450.0);
    QCOMPARE(r.at(7).toDouble(), 68.6);
    QCOMPARE(r.at(8).toDouble(), 3375.0);
    QCOMPARE(r.at(9).toDouble(), 514.5);
    QCOMPARE(r.at(10).toString(), QString());

    // The day is offered again, and reopening it shows the line and its total.
    QVERIFY(controle<plat::ComboSaisie>(f.get(), "texte2")->elements().contains("25/12/1998"));
    taper(f.get(), "texte2", "25/12/1998");
    cliquer(f.get(), "Cde_Val");
    QCOMPARE(lignesGrille(f.get()), 1);
    QCOMPARE(ligneGrille(f.get(), 0), (QStringList{"P1", "DIVERS", "7,5", "450,00", "68,60", ""}));
    QCOMPARE(libelle(f.get(), "total"), QString("7,5"));
    // While the day is open Quitter is out of reach.
    QVERIFY(!controle<QPushButton>(f.get(), "Cde_Quit")->isEnabled());

    // A chosen line is modified in place.
    cliquerLigne(f.get(), 0);
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::LigneChoisie);
    QCOMPARE(f->boutonDefaut(), controle<QPushButton>(f.get(), "Cde_Mod"));
    QCOMPARE(controle<QLineEdit>(f.get(), "texte3")->text(), QString("7,5"));
    // A negative time is a valid correction and its sign carries to the amounts: -1.25 x 450 =
    // -562.50 and -1.25 x 68.60 = -85.75. The total is 7.5 - 7.5 - 1.25, so the old time of the
    // line has to be taken off before the new one is added.
    taper(f.get(), "texte3", "-1,25");
    cliquer(f.get(), "Cde_Mod");
    QCOMPARE(ligneGrille(f.get(), 0).at(2), QString("-1,25"));
    QCOMPARE(libelle(f.get(), "total"), QString("-1,25"));
    cliquer(f.get(), "Cde_Maj");
    // One row with the new values also shows that a save replaces the lines of the day; adding to
    // them would leave the first 7.5 in front.
    QCOMPARE(lignes("SELECT temps_travail, montant_travail, Mnt_Euro FROM travailler").value(0),
             (QVariantList{-1.25, -562.5, -85.75}));
}

void tst_feuillesjour::temps_regleTarif()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrir<ftemps>();
    ouvrirJour(f.get(), "DUPONT", "01022001");
    // P2's rate row has no francs rate: the individual's usual rates, both of them.
    choisir(f.get(), "Box1", "P2");
    QCOMPARE(libelle(f.get(), "texte4"), QString("400,00"));
    QCOMPARE(libelle(f.get(), "Texte4E"), QString("60,98"));
    taper(f.get(), "texte3", "2");
    cliquer(f.get(), "Cde_Ajout");
    // With the usual rates the amounts are 2 x 400 = 800 and 2 x 60.98 = 121.96. A euros amount of
    // 140 would mean that the 70 of the incomplete rate row had been used.
    cliquer(f.get(), "Cde_Maj");
    // No client: one blank.
    QCOMPARE(lignes("SELECT donneur, montant_travail, Mnt_Euro FROM travailler").value(0),
             (QVariantList{" ", 800.0, 121.96}));

    // The switch shows the euro rate and is remembered for the next window.
    ouvrirJour(f.get(), "DUPONT", "01022001");
    // The choice goes to the shared state at the click, without waiting for a save.
    controle<QCheckBox>(f.get(), "Voir")->click();
    QCOMPARE(etat().Monnaie, QString("EURO"));
    QVERIFY(!controle<QLabel>(f.get(), "texte4")->isVisible());
    QVERIFY(controle<QLabel>(f.get(), "Texte4E")->isVisible());
    // The column out of use is narrowed to 1, not removed, so the cells keep their numbers in both
    // currencies: 3 stays the francs rate and 4 the euros rate.
    QCOMPARE(controle<plat::Grille>(f.get(), "Grid1")->largeurColonne(4), 1560);
    QCOMPARE(controle<plat::Grille>(f.get(), "Grid1")->largeurColonne(3), 1);
}

void tst_feuillesjour::temps_ligneLettree()
{
    // The row is made to differ from what the sheet would write: a closed project, a former
    // client, no task, rates with extra decimals and amounts of 1. Each difference shows which
    // fields a save keeps and which it works out again.
    execSql(
        "INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, temps_travail, "
        "tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage) VALUES "
        "('DUPONT', '2001-02-01', 'PCLOS', 'ANCIEN', NULL, 2, 100.004, 15.2449, 1, 1, 'A')");
    plat::EnregistreurMessages messages;
    auto f = ouvrir<ftemps>();
    ouvrirJour(f.get(), "DUPONT", "01/02/2001");
    QCOMPARE(ligneGrille(f.get(), 0), (QStringList{"PCLOS", "", "2", "100,00", "15,24", "A"}));
    // A line with a matching code cannot be edited. Choosing it gives the message and leaves the
    // sheet on a new line, with the edit boxes empty and Cde_Mod and Cde_Supp disabled, though the
    // line stays in the grid and is saved with the others.
    choisirLigne(f.get(), 0);
    QCOMPARE(messages.textes(), QStringList{"Ligne de temps lettrée"});
    QCOMPARE(messages.dernier().icone(), int(plat::vbExclamation));
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::NouvelleLigne);
    QVERIFY(!controle<QPushButton>(f.get(), "Cde_Mod")->isEnabled());
    QVERIFY(!controle<QPushButton>(f.get(), "Cde_Supp")->isEnabled());
    QVERIFY(controle<QLineEdit>(f.get(), "texte3")->text().isEmpty());

    // Written back with its code, the project's client as it is now, "DIVERS", amounts
    // computed again from the rounded rates.
    cliquer(f.get(), "Cde_Maj");
    // The rates are those shown in the grid, 100.004 having become 100.00 and 15.2449 having
    // become 15.24. The amounts follow from them: 2 x 100.00 = 200 and 2 x 15.24 = 30.48. The code
    // "A" must survive, or saving the day would undo the matching.
    QCOMPARE(lignes("SELECT projet, donneur, TACHE, tarif_travail, montant_travail, Mnt_Euro, "
                    "lettrage FROM travailler")
                 .value(0),
             (QVariantList{"PCLOS", "CLI1", "DIVERS", 100.0, 200.0, 30.48, "A"}));
}

void tst_feuillesjour::temps_grilleVideSupprimeLaJournee()
{
    // Two rows belong to the day under test; the others differ from it by the day alone or by the
    // individual alone. A delete that forgot either condition would take one of them as well.
    execSql("INSERT INTO travailler (individu, date_travail, projet, TACHE, temps_travail, "
            "tarif_travail, tarif_euro, montant_travail, Mnt_Euro) VALUES "
            "('DUPONT', '2001-02-01', 'P1', 'ETUDE', 1, 450, 68.6, 450, 68.6), "
            "('DUPONT', '2001-02-01', 'P1', 'DIVERS', 3, 10, 1.52, 999, 999), "
            "('DUPONT', '2001-02-02', 'P1', 'ETUDE', 4, 450, 68.6, 1800, 274.4), "
            "('MARTIN', '2001-02-01', 'P1', 'ETUDE', 5, 300, 45.73, 1500, 228.65)");
    plat::EnregistreurMessages messages;
    auto f = ouvrir<ftemps>();
    choisir(f.get(), "Box0", "DUPONT");
    // Days already entered, newest first.
    QCOMPARE(controle<plat::ComboSaisie>(f.get(), "texte2")->elements(),
             (QStringList{"02/02/2001", "01/02/2001"}));
    taper(f.get(), "texte2", "01022001");
    cliquer(f.get(), "Cde_Val");
    QCOMPARE(lignesGrille(f.get()), 2);
    QCOMPARE(libelle(f.get(), "total"), QString("4"));
    for (int i = 0; i < 2; ++i) {
        choisirLigne(f.get(), 0);
        cliquer(f.get(), "Cde_Supp");
    }
    QCOMPARE(lignesGrille(f.get()), 0);
    QCOMPARE(libelle(f.get(), "total"), QString("0"));
    // With an empty grid the save has nothing to insert, but it must still delete the stored rows
    // of that day. Treating an empty grid as nothing to do would bring the removed lines back at
    // the next opening.
    cliquer(f.get(), "Cde_Maj");
    QCOMPARE(
        lignes("SELECT individu, date_travail FROM travailler ORDER BY individu, date_travail"),
        (QList<QVariantList>{{"DUPONT", "2001-02-02"}, {"MARTIN", "2001-02-01"}}));
}

// Any task setting but "NON" requires a task: the list is filled so that one can be chosen.
void tst_feuillesjour::temps_tachesSansReglage()
{
    // An empty setting must behave as a required task. It is set before the sheet is opened
    // because the visibility and the list of Box5 are checked straight after.
    etat().AutTache = "";
    plat::EnregistreurMessages messages;
    auto f = ouvrir<ftemps>();
    QVERIFY(controle<plat::ComboSaisie>(f.get(), "Box5")->isVisible());
    QCOMPARE(controle<plat::ComboSaisie>(f.get(), "Box5")->elements(),
             (QStringList{"ETUDE", "REUNION"}));
    ouvrirJour(f.get(), "DUPONT", "01022001");
    choisir(f.get(), "Box1", "P1");
    taper(f.get(), "texte3", "1");
    cliquer(f.get(), "Cde_Ajout");
    // The refusal leaves the project and the time in their boxes. Choosing a task and clicking
    // again is then enough to add the line, and the task chosen is written in place of the default
    // "DIVERS".
    QCOMPARE(messages.textes(), QStringList{"Vous devez saisir une tâche"});
    QCOMPARE(lignesGrille(f.get()), 0);
    choisir(f.get(), "Box5", "REUNION");
    QCOMPARE(libelle(f.get(), "Etiquette7"), QString("Réunion"));
    cliquer(f.get(), "Cde_Ajout");
    cliquer(f.get(), "Cde_Maj");
    QCOMPARE(lignes("SELECT TACHE FROM travailler").value(0), QVariantList{"REUNION"});
}

// An empty project means that none is chosen, and the focus column names the box the user is sent
// back to. A row changes one thing from a valid line, so the message can come from one check
// alone.
void tst_feuillesjour::temps_controleLigne_data()
{
    QTest::addColumn<QString>("projet");
    QTest::addColumn<QString>("temps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no project") << ""
                                << "1"
                                << "Vous devez saisir un projet"
                                << "Box1";
    QTest::newRow("time not numeric") << "P1"
                                      << "1h"
                                      << "Le temps doit être numérique"
                                      << "texte3";
    QTest::newRow("time empty") << "P1"
                                << ""
                                << "Le temps doit être numérique"
                                << "texte3";
    // "0,00" is a number, so it passes the numeric check and meets the separate one for zero. An
    // empty time does not get that far: it is refused as not numeric.
    QTest::newRow("time zero") << "P1"
                               << "0,00"
                               << "Vous devez saisir un temps"
                               << "texte3";
    // Times whose amounts would not fit are refused before anything is computed or written.
    const QString borne = QStringLiteral("Le temps doit être compris entre -10 000 et 10 000");
    // The exponent form is read as a number, so these texts reach the range check instead of
    // failing as text. -10001 sits one past the limit and shows that the bound also holds on the
    // negative side.
    QTest::newRow("time 9e14") << "P1"
                               << "9e14" << borne << "texte3";
    QTest::newRow("time 1e10") << "P1"
                               << "1e10" << borne << "texte3";
    QTest::newRow("time 9e99") << "P1"
                               << "9e99" << borne << "texte3";
    QTest::newRow("time -10001") << "P1"
                                 << "-10001" << borne << "texte3";
}

void tst_feuillesjour::temps_controleLigne()
{
    QFETCH(QString, projet);
    QFETCH(QString, temps);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    plat::EnregistreurMessages messages;
    auto f = ouvrir<ftemps>();
    ouvrirJour(f.get(), "DUPONT", "01022001");
    if (!projet.isEmpty())
        choisir(f.get(), "Box1", projet);
    taper(f.get(), "texte3", temps);
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(messages.textes(), QStringList{message});
    QCOMPARE(messages.dernier().icone(), int(plat::vbExclamation));
    // -1 in the shared state marks a refused line. The grid must also stay empty, so that a line
    // the user was warned about is not added anyway.
    QCOMPARE(etat().EtatControle, qint16(-1));
    QCOMPARE(lignesGrille(f.get()), 0);
    // When a combo has the focus, the widget that holds it can be the edit field inside the combo.
    // The parent's name is therefore accepted too, as for Box1 when no project is chosen.
    QCOMPARE(QApplication::focusWidget()->objectName() == focus ||
                 QApplication::focusWidget()->parentWidget()->objectName() == focus,
             true);
}

// Removing a line whose time box was changed takes the line's own time off the total.
void tst_feuillesjour::temps_totalApresSuppression()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrir<ftemps>();
    ouvrirJour(f.get(), "DUPONT", "01022001");
    // The total becomes 2 + 3.5 = 5.5. Removing the first line must give 5.5 - 2 = 3.5; taking the
    // 100 typed in the box, which was not applied with Cde_Mod, would give -94.5.
    for (const char *t : {"2", "3,5"}) {
        choisir(f.get(), "Box1", "P1");
        taper(f.get(), "texte3", t);
        cliquer(f.get(), "Cde_Ajout");
    }
    QCOMPARE(libelle(f.get(), "total"), QString("5,5"));
    choisirLigne(f.get(), 0);
    taper(f.get(), "texte3", "100");
    cliquer(f.get(), "Cde_Supp");
    QCOMPARE(libelle(f.get(), "total"), QString("3,5"));
}

// ---------------------------------------------------------------- the day

void tst_feuillesjour::jours_data()
{
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("affiche"); // the day box after Valider
    QTest::addColumn<QString>("message"); // "" when the day opens
    QTest::newRow("eight digits") << "/"
                                  << "25121998"
                                  << "25/12/1998"
                                  << "";
    // A two-digit year is placed in the 1900s: 05 gives 1905 and not 2005.
    QTest::newRow("six digits, 1900s") << "/"
                                       << "251205"
                                       << "25/12/1905"
                                       << "";
    QTest::newRow("typed with separators") << "/"
                                           << "1/2/2001"
                                           << "01/02/2001"
                                           << "";
    QTest::newRow("other separator") << "-"
                                     << "25121998"
                                     << "25-12-1998"
                                     << "";
    // Eight digits are not enough, the day must exist: 31 February is refused and not carried over
    // to March. The box then goes back to today.
    QTest::newRow("impossible date") << "/"
                                     << "31022000"
                                     << "21/12/2026"
                                     << "La date doit être au format jj/mm/aaaa !";
    QTest::newRow("four digits") << "/"
                                 << "2512"
                                 << "21/12/2026"
                                 << "La date doit être au format jj/mm/aaaa !";
    // The separator in force is used in three places, the date put back in the box, the model
    // quoted in the message and the reading of what is typed, so the expected texts change with
    // it.
    QTest::newRow("message with the separator") << "."
                                                << "text"
                                                << "21.12.2026"
                                                << "La date doit être au format jj.mm.aaaa !";
}

void tst_feuillesjour::jours()
{
    QFETCH(QString, sep);
    QFETCH(QString, saisie);
    QFETCH(QString, affiche);
    QFETCH(QString, message);
    // Set before the sheet is opened, since the day box is written with this separator as soon as
    // a date is shown.
    etat().SepDate = sep;
    plat::EnregistreurMessages messages;
    auto f = ouvrir<ftemps>();
    ouvrirJour(f.get(), "DUPONT", saisie);
    QCOMPARE(controle<plat::ComboSaisie>(f.get(), "texte2")->texte(), affiche);
    if (message.isEmpty()) {
        QVERIFY(messages.vide());
        QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::NouvelleLigne);
    } else {
        QCOMPARE(messages.textes(), QStringList{message});
        QCOMPARE(messages.dernier().icone(), int(plat::vbExclamation));
        // A refused day must leave the sheet in its choice state. Opening the lines all the same
        // would enter them on today, the date put back in the box.
        QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::Choix);
    }
}

// Time is for those not flagged as subcontractors, subcontracting for those who are, and
// disbursements for both groups. The three sheets are open together here and share one message
// recorder.
void tst_feuillesjour::individusOfferts()
{
    plat::EnregistreurMessages messages;
    auto t = ouvrir<ftemps>();
    QCOMPARE(controle<plat::ComboSaisie>(t.get(), "Box0")->elements(),
             (QStringList{"DUPONT", "MARTIN", "XAVIER"}));
    auto s = ouvrir<fsoustra>();
    QCOMPARE(controle<plat::ComboSaisie>(s.get(), "Box0")->elements(), QStringList{"SOUS"});
    QCOMPARE(libelle(s.get(), "Etiquette0"), QString("Sous traitant :"));
    auto d = ouvrir<fdebours>();
    QCOMPARE(controle<plat::ComboSaisie>(d.get(), "Box0")->elements(),
             (QStringList{"DUPONT", "MARTIN", "SOUS", "XAVIER"}));

    // Valider without an individual.
    cliquer(t.get(), "Cde_Val");
    cliquer(d.get(), "Cde_Val");
    cliquer(s.get(), "Cde_Val");
    QCOMPARE(messages.textes(),
             (QStringList{"Vous devez choisir un individu", "Vous devez choisir un individu",
                          "Vous devez choisir un individu"}));
    // The three texts are the same, so the icons tell the sheets apart. They follow the order of
    // the clicks: time with an exclamation mark, then disbursements and subcontracting without an
    // icon.
    QCOMPARE(messages.messages().at(0).icone(), int(plat::vbExclamation));
    QCOMPARE(messages.messages().at(1).icone(), 0);
    QCOMPARE(messages.messages().at(2).icone(), 0);
}

// ---------------------------------------------------------------- disbursements

void tst_feuillesjour::debours_monnaieAffichee_data()
{
    support::lignesMonnaieAffichee();
}

void tst_feuillesjour::debours_monnaieAffichee()
{
    // Applied before the sheet is opened, and gives back what to expect: whether the currency
    // switch is offered, and whether francs are the currency shown.
    const auto [voirVisible, francs] = support::appliquerMonnaie();
    auto f = ouvrir<fdebours>();
    QCOMPARE(controle<QCheckBox>(f.get(), "Voir")->isVisible(), voirVisible);
    QCOMPARE(controle<QLineEdit>(f.get(), "texte4")->isVisible(), francs);
    QCOMPARE(controle<QLineEdit>(f.get(), "Texte6")->isVisible(), !francs);
    QCOMPARE(controle<QLabel>(f.get(), "total")->isVisible(), francs);
    QCOMPARE(controle<QLabel>(f.get(), "TotalE")->isVisible(), !francs);
    // Columns 2 and 3 hold the francs and euros amounts. One is 1900 wide while the other is
    // narrowed to 1, in step with the edit boxes and totals above.
    QCOMPARE(controle<plat::Grille>(f.get(), "Grid1")->largeurColonne(2), francs ? 1900 : 1);
    QCOMPARE(controle<plat::Grille>(f.get(), "Grid1")->largeurColonne(3), francs ? 1 : 1900);
    // Loading must have given back the normal cursor. A wait cursor left on would stay over the
    // whole application.
    QVERIFY(!plat::curseurEnAttente());
}

void tst_feuillesjour::termesPersonnalises()
{
    Etat &e = etat();
    // As the checks below show, term 2 stands for the project, 4 for the individual, 6 for the
    // disbursement, 13 for the task and 14 for the day. They are set before the sheets are opened
    // because the labels and titles are compared right after opening.
    e.TermesPerso = true;
    e.Termes[2] = "Dossier";
    e.Termes[4] = " Collaborateur "; // a term is read trimmed
    e.Termes[6] = "Frais";
    e.Termes[13] = "Activité";
    e.Termes[14] = "Jour";
    e.AutTache = "OUI";
    execSql(
        "INSERT INTO debourser (individu, date_debours, projet, type_de_frais, montant_debours, "
        "debours_euro, lettrage) VALUES ('DUPONT', '2001-03-03', 'P1', 'KM', 10, 1.52, 'C')");
    plat::EnregistreurMessages messages;

    auto t = ouvrir<ftemps>();
    QCOMPARE(libelle(t.get(), "Etiquette0"), QString("Collaborateur :"));
    QCOMPARE(libelle(t.get(), "Etiquette2"), QString("Jour :"));
    QCOMPARE(libelle(t.get(), "EtiquetteProjet"), QString("Dossier"));
    QCOMPARE(libelle(t.get(), "EtiquetteTache"), QString("Activité"));
    // Three refusals in a row on this sheet: no individual, no project, then no task. The time is
    // still empty at the third one, which shows that the task is checked before the time.
    cliquer(t.get(), "Cde_Val");
    ouvrirJour(t.get(), "DUPONT", "03032001");
    cliquer(t.get(), "Cde_Ajout");
    choisir(t.get(), "Box1", "P1");
    cliquer(t.get(), "Cde_Ajout");

    auto d = ouvrir<fdebours>();
    QCOMPARE(d->windowTitle(), QString("Saisie Frais"));
    QCOMPARE(libelle(d.get(), "EtiquetteType"), QString("Type Frais"));
    cliquer(d.get(), "Cde_Val");
    ouvrirJour(d.get(), "DUPONT", "03032001");
    // The row inserted above carries a matching code, so choosing it gives the message with the
    // custom term. Cde_Ajout then complains of the missing project, the sheet having stayed on a
    // new line.
    choisirLigne(d.get(), 0);
    cliquer(d.get(), "Cde_Ajout");

    auto s = ouvrir<fsoustra>();
    // The subcontractor label keeps its own wording while the day label takes the custom term. The
    // message about a missing subcontractor does use the custom term, after the word "code".
    QCOMPARE(libelle(s.get(), "Etiquette0"), QString("Sous traitant :"));
    QCOMPARE(libelle(s.get(), "Etiquette2"), QString("Jour :"));
    cliquer(s.get(), "Cde_Val");

    QCOMPARE(messages.textes(),
             (QStringList{"Vous devez choisir un Collaborateur", "Vous devez saisir un Dossier",
                          "Activité obligatoire!", "Vous devez choisir un Collaborateur",
                          "Ligne de Frais lettrée", "Vous devez saisir un code Dossier",
                          "Vous devez choisir un code Collaborateur"}));
    // With custom terms the messages carry the exclamation mark on the three sheets. With the
    // standard wording, a missing individual gives no icon on two of them, as individusOfferts()
    // checks.
    for (const plat::MessageEnregistre &m : messages.messages())
        QCOMPARE(m.icone(), int(plat::vbExclamation));
}

void tst_feuillesjour::debours_eurosEtSousTraitant()
{
    etat().Monnaie = "EURO";
    plat::EnregistreurMessages messages;
    auto f = ouvrir<fdebours>();
    QCOMPARE(f->windowTitle(), QString("Saisie des débours"));
    // Unchecked means that euros are shown. Clicking the switch in this state goes to francs, as
    // debours_sansTauxEuro() does.
    QVERIFY(!controle<QCheckBox>(f.get(), "Voir")->isChecked());
    QVERIFY(controle<QLineEdit>(f.get(), "Texte6")->isVisible());
    QVERIFY(!controle<QLineEdit>(f.get(), "texte4")->isVisible());
    ouvrirJour(f.get(), "SOUS", "03032001");
    choisir(f.get(), "Box1", "P1");
    choisir(f.get(), "Box3", "KM");
    QCOMPARE(libelle(f.get(), "Etiquette3"), QString("Kilomètres"));
    // Typing in the euros box fills the hidden francs box at once. At the fixed rate of 6.55957
    // francs to the euro, 100 gives 655.957, rounded to 655.96. Both amounts are stored, so the
    // hidden one must be up to date before the line is added.
    taper(f.get(), "Texte6", "100");
    QCOMPARE(controle<QLineEdit>(f.get(), "texte4")->text(), QString("655,96"));
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(ligneGrille(f.get(), 0), (QStringList{"P1", "KM", "655,96", "100,00", "", ""}));
    QCOMPARE(libelle(f.get(), "TotalE"), QString("100,00"));
    // The save brings back the choice of individual, so the same window can go straight on to
    // DUPONT below. Nothing of the SOUS day may be carried into that second one.
    cliquer(f.get(), "Cde_Maj");
    QVERIFY(messages.vide());

    ouvrirJour(f.get(), "DUPONT", "03032001");
    choisir(f.get(), "Box1", "P1");
    choisir(f.get(), "Box3", "KM");
    taper(f.get(), "Texte6", "-20");
    taper(f.get(), "Texte5", "F-123");
    cliquer(f.get(), "Cde_Ajout");
    cliquer(f.get(), "Cde_Maj");
    // A credit keeps its sign through the conversion: -20 euros gives -131.19 francs. The
    // subcontractor flag is taken from the type of the individual, and the document number left
    // out is stored as an empty text.
    QCOMPARE(
        lignes("SELECT individu, date_debours, projet, type_de_frais, montant_debours, "
               "debours_euro, no_document, sous_traitant, lettrage FROM debourser "
               "ORDER BY individu"),
        (QList<QVariantList>{{"DUPONT", "2001-03-03", "P1", "KM", -131.19, -20.0, "F-123", 0, ""},
                             {"SOUS", "2001-03-03", "P1", "KM", 655.96, 100.0, "", -1, ""}}));
}

void tst_feuillesjour::debours_francsEtControles()
{
    // The codes "B" and " " separate the two cases: a blank counts as not matched, so the second
    // line can be edited while the first cannot.
    execSql(
        "INSERT INTO debourser (individu, date_debours, projet, type_de_frais, montant_debours, "
        "debours_euro, no_document, sous_traitant, lettrage) VALUES "
        "('MARTIN', '2001-03-03', 'P1', 'KM', 10, 1.52, 'A1', 0, 'B'), "
        "('MARTIN', '2001-03-03', 'P1', 'KM', 20, 3.05, NULL, 0, ' ')");
    plat::EnregistreurMessages messages;
    auto f = ouvrir<fdebours>();
    ouvrirJour(f.get(), "MARTIN", "03032001");
    QCOMPARE(libelle(f.get(), "total"), QString("30,00"));
    choisirLigne(f.get(), 0);
    QCOMPARE(messages.textes(), QStringList{"Ligne de débours lettrée "});
    // The list is emptied so that the next comparison holds the three refusals alone.
    messages.effacer();

    choisirLigne(f.get(), 1);
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::LigneChoisie);
    // Three refusals on the same chosen line: not a number, zero, then out of range. None of them
    // may unselect the line, or the next Cde_Mod would have nothing to act on.
    taper(f.get(), "texte4", "abc");
    cliquer(f.get(), "Cde_Mod");
    taper(f.get(), "texte4", "0");
    cliquer(f.get(), "Cde_Mod");
    taper(f.get(), "texte4", "9e99");
    cliquer(f.get(), "Cde_Mod");
    QCOMPARE(
        messages.textes(),
        (QStringList{
            "Le montant doit être numérique", "Vous devez saisir un montant",
            "Le montant en francs doit être compris entre -10 000 000 000 et 10 000 000 000"}));
    // A space between thousands is accepted on input, as amounts are displayed that way. 1000
    // francs give 152.449 euros, shown as 152,45, and the total becomes 10 + 1000 = 1010.
    taper(f.get(), "texte4", "1 000");
    QCOMPARE(controle<QLineEdit>(f.get(), "Texte6")->text(), QString("152,45"));
    cliquer(f.get(), "Cde_Mod");
    QCOMPARE(ligneGrille(f.get(), 1), (QStringList{"P1", "KM", "1 000,00", "152,45", "", " "}));
    QCOMPARE(libelle(f.get(), "total"), QString("1 010,00"));
    cliquer(f.get(), "Cde_Maj");
    // The matched line goes through the save unchanged. The second keeps its blank code, and its
    // document number, Null before, comes back as an empty text.
    QCOMPARE(lignes("SELECT montant_debours, debours_euro, no_document, lettrage FROM debourser "
                    "ORDER BY montant_debours"),
             (QList<QVariantList>{{10.0, 1.52, "A1", "B"}, {1000.0, 152.45, "", " "}}));
}

// While euros are shown, a chosen line's francs amount follows its euros amount, even when the
// box already showed that euros amount.
void tst_feuillesjour::debours_ligneChoisieEnEuros()
{
    etat().Monnaie = "EURO";
    // Both rows hold 100 euros, but the francs of the second do not agree with them: 600 instead
    // of 655.96.
    execSql(
        "INSERT INTO debourser (individu, date_debours, projet, type_de_frais, montant_debours, "
        "debours_euro, sous_traitant) VALUES "
        "('MARTIN', '2001-03-03', 'P1', 'KM', 655.96, 100, 0), "
        "('MARTIN', '2001-03-03', 'P1', 'KM', 600, 100, 0)");
    plat::EnregistreurMessages messages;
    auto f = ouvrir<fdebours>();
    ouvrirJour(f.get(), "MARTIN", "03032001");
    QCOMPARE(libelle(f.get(), "TotalE"), QString("200,00"));
    choisirLigne(f.get(), 0);
    // Going from one line to the other puts the same text in the euros box, and QLineEdit does not
    // signal a change when the text is equal. The francs must therefore be computed on the choice
    // itself; relying on the signal would leave the 600 of the row.
    choisirLigne(f.get(), 1);
    QCOMPARE(controle<QLineEdit>(f.get(), "texte4")->text(), QString("655,96"));
    cliquer(f.get(), "Cde_Mod");
    cliquer(f.get(), "Cde_Maj");
    QVERIFY(messages.vide());
    QCOMPARE(lignes("SELECT montant_debours, debours_euro FROM debourser"),
             (QList<QVariantList>{{655.96, 100.0}, {655.96, 100.0}}));
}

// Without a euro rate there is no conversion: typed in euros, the line has no francs amount
// and is refused; typed in francs, its euros amount stays empty.
void tst_feuillesjour::debours_sansTauxEuro()
{
    // An empty rate must not be taken as zero or one: the conversion gives an empty text, and a
    // line typed in euros is then stopped by the numeric check on the francs amount.
    etat().TauxEuro = "";
    etat().Monnaie = "EURO";
    plat::EnregistreurMessages messages;
    auto f = ouvrir<fdebours>();
    ouvrirJour(f.get(), "MARTIN", "03032001");
    choisir(f.get(), "Box1", "P1");
    choisir(f.get(), "Box3", "KM");
    taper(f.get(), "Texte6", "100");
    QVERIFY(controle<QLineEdit>(f.get(), "texte4")->text().isEmpty());
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(messages.textes(), QStringList{"Le montant doit être numérique"});
    QCOMPARE(lignesGrille(f.get()), 0);

    // Switches to francs with the project and the type still chosen, since the refused line left
    // them in place. In francs the typed amount is enough, and the euros cell is allowed to stay
    // empty.
    controle<QCheckBox>(f.get(), "Voir")->click();
    taper(f.get(), "texte4", "100");
    QVERIFY(controle<QLineEdit>(f.get(), "Texte6")->text().isEmpty());
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(ligneGrille(f.get(), 0), (QStringList{"P1", "KM", "100,00", "", "", ""}));
}

// A document number pasted with a tab stays in its own cell: the cells after it (the matching
// code) do not move.
void tst_feuillesjour::debours_documentColle()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrir<fdebours>();
    ouvrirJour(f.get(), "MARTIN", "03032001");
    choisir(f.get(), "Box1", "P1");
    choisir(f.get(), "Box3", "KM");
    taper(f.get(), "texte4", "10");
    auto *document = controle<QLineEdit>(f.get(), "Texte5");
    document->setFocus();
    // insert() puts the text in at once, as a paste does; a Tab key would move the focus instead.
    // The tab becomes a space in the cell, since one kept as it is could be read as the start of
    // the next cell.
    document->insert("F\tZ");
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(ligneGrille(f.get(), 0), (QStringList{"P1", "KM", "10,00", "1,52", "F Z", ""}));
    cliquer(f.get(), "Cde_Maj");
    QCOMPARE(lignes("SELECT no_document, lettrage FROM debourser"),
             (QList<QVariantList>{{"F Z", ""}}));
}

// ---------------------------------------------------------------- subcontracting

void tst_feuillesjour::soustraitance_enregistre()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrir<fsoustra>();
    QCOMPARE(f->windowTitle(), QString("Saisie de la sous-traitance"));
    ouvrirJour(f.get(), "SOUS", "04042001");
    choisir(f.get(), "Box1", "P1");
    // Rates proposed (usual ones: no rate row), amounts waiting for the time.
    QCOMPARE(controle<QLineEdit>(f.get(), "Texte4")->text(), QString("500,00"));
    // The rates come from the SOUS row in individus. They are edit boxes on this sheet, where the
    // time sheet shows them as labels, so the user may change them.
    QCOMPARE(controle<QLineEdit>(f.get(), "Texte4E")->text(), QString("76,22"));
    QVERIFY(controle<QLineEdit>(f.get(), "Texte5")->text().isEmpty());
    QCOMPARE(etat().EtatControle, qint16(0));
    // Typing the time fills both amounts from their own rates: 3 x 500 = 1500 francs and 3 x 76.22
    // = 228.66 euros.
    taper(f.get(), "texte3", "3");
    QCOMPARE(controle<QLineEdit>(f.get(), "Texte5")->text(), QString("1 500,00"));
    QCOMPARE(controle<QLineEdit>(f.get(), "Texte5E")->text(), QString("228,66"));
    cliquer(f.get(), "Cde_Ajout");
    // This grid has no task column, so the time is in cell 1 and the matching code in cell 6. The
    // task written is still "DIVERS".
    QCOMPARE(ligneGrille(f.get(), 0),
             (QStringList{"P1", "3", "500,00", "76,22", "1 500,00", "228,66", ""}));
    cliquer(f.get(), "Cde_Maj");
    QCOMPARE(lignes("SELECT individu, projet, donneur, TACHE, temps_travail, tarif_travail, "
                    "tarif_euro, montant_travail, Mnt_Euro, lettrage FROM travailler"),
             (QList<QVariantList>{
                 {"SOUS", "P1", "CLI1", "DIVERS", 3.0, 500.0, 76.22, 1500.0, 228.66, ""}}));

    // Loaded again while euros are shown: the francs follow the euros of the chosen line.
    ouvrirJour(f.get(), "SOUS", "04042001");
    controle<QCheckBox>(f.get(), "Voir")->click();
    // Choosing the line recomputes the francs boxes: 76.22 euros give 499.97 francs, not the 500
    // stored, and 228.66 give 1499.91. Rounding to cents makes the way back inexact, so the
    // currency shown decides which figures are kept exact.
    choisirLigne(f.get(), 0);
    QCOMPARE(controle<QLineEdit>(f.get(), "Texte4")->text(), QString("499,97"));
    QCOMPARE(controle<QLineEdit>(f.get(), "Texte5")->text(), QString("1 499,91"));
}

void tst_feuillesjour::soustraitance_montantsSaisis()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrir<fsoustra>();
    ouvrirJour(f.get(), "SOUS", "04042001");
    // Amounts typed at 0 are refused; a zero rate computes no amount.
    choisir(f.get(), "Box1", "P1");
    // With a rate of 0 the time of 2 gives no amount, so the box stays empty and the first refusal
    // is for a missing number. The 0 typed next is a number, and is refused as a zero amount.
    taper(f.get(), "Texte4", "0");
    taper(f.get(), "texte3", "2");
    cliquer(f.get(), "Cde_Ajout");
    taper(f.get(), "Texte5", "0");
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(messages.textes(),
             (QStringList{"Le montant doit être numérique", "Vous devez saisir un montant"}));
    QCOMPARE(messages.dernier().icone(), 0);
    // No time, no rate, typed amounts: accepted with a time and rates of 0.
    cliquer(f.get(), "Cde_Nouv");
    choisir(f.get(), "Box1", "P1");
    controle<QLineEdit>(f.get(), "Texte4")->clear();
    controle<QLineEdit>(f.get(), "Texte4E")->clear();
    taper(f.get(), "Texte5", "300");
    QCOMPARE(controle<QLineEdit>(f.get(), "Texte5E")->text(), QString("45,73"));
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(lignesGrille(f.get()), 1);
    cliquer(f.get(), "Cde_Maj");
    // The empty time and rates are stored as 0 and not as Null. The typed amount stands although 0
    // x 0 would give 0: it is not computed again at the save.
    QCOMPARE(lignes("SELECT temps_travail, tarif_travail, tarif_euro, montant_travail, Mnt_Euro "
                    "FROM travailler"),
             (QList<QVariantList>{{0.0, 0.0, 0.0, 300.0, 45.73}}));
}

// The line checks of the subcontracting sheet, without an icon, the focus on the box at fault
// in the currency shown. The project's rates (500,00 / 76,22) are proposed first.
void tst_feuillesjour::soustraitance_controleLigne_data()
{
    // An empty rate or amount means that the box is left as the sheet filled it. The euros column
    // chooses which box is typed in, and so which one should get the focus.
    QTest::addColumn<bool>("euros");
    QTest::addColumn<QString>("temps");
    QTest::addColumn<QString>("taux");    // typed in the rate box shown, unless empty
    QTest::addColumn<QString>("montant"); // typed in the amount box shown, unless empty
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("time not numeric") << false << "2h"
                                      << ""
                                      << ""
                                      << "Le temps doit être numérique ou blanc"
                                      << "texte3";
    QTest::newRow("francs rate not numeric") << false << "2"
                                             << "abc"
                                             << ""
                                             << "Le taux doit être numérique ou blanc"
                                             << "Texte4";
    QTest::newRow("euros rate not numeric") << true << "2"
                                            << "abc"
                                            << ""
                                            << "Le taux doit être numérique ou blanc"
                                            << "Texte4E";
    // Without a time nothing is computed from the proposed rates, so the amount box is empty. The
    // time itself may be blank here, so the fault is put on the amount.
    QTest::newRow("no time: no amount") << false << ""
                                        << ""
                                        << ""
                                        << "Le montant doit être numérique"
                                        << "Texte5";
    QTest::newRow("euros amount 0") << true << ""
                                    << ""
                                    << "0"
                                    << "Vous devez saisir un montant"
                                    << "Texte5E";
    QTest::newRow("time 9e14") << false << "9e14"
                               << ""
                               << ""
                               << "Le temps doit être compris entre -10 000 et 10 000"
                               << "texte3";
    QTest::newRow("francs rate 9e99")
        << false << "2"
        << "9e99"
        << ""
        << "Le taux en francs doit être compris entre -10 000 000 et 10 000 000"
        << "Texte4";
    // Both values pass their own limits, 10 000 for the time and 10 000 000 for the rate, but 10
    // 000 x 2 000 000 = 20 000 000 000 is twice what an amount may be. The product needs its own
    // check, and the focus goes to the time.
    QTest::newRow("time x rate beyond")
        << false << "10000"
        << "2000000"
        << ""
        << "Le montant en francs (temps × taux) dépasserait 10 000 000 000 : "
           "la ligne n'est pas enregistrée"
        << "texte3";
    // The limit is checked on the francs amount, here about 656 000 000 000 after conversion, so
    // the message speaks of francs. The focus still goes to the euros box, since the francs one is
    // hidden and could not be corrected.
    QTest::newRow("euros amount 1e11")
        << true << ""
        << ""
        << "1e11"
        << "Le montant en francs doit être compris entre -10 000 000 000 "
           "et 10 000 000 000"
        << "Texte5E";
}

void tst_feuillesjour::soustraitance_controleLigne()
{
    QFETCH(bool, euros);
    QFETCH(QString, temps);
    QFETCH(QString, taux);
    QFETCH(QString, montant);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    etat().Monnaie = euros ? "EURO" : "FRANC";
    plat::EnregistreurMessages messages;
    auto f = ouvrir<fsoustra>();
    ouvrirJour(f.get(), "SOUS", "04042001");
    choisir(f.get(), "Box1", "P1");
    // The time goes in after the project, whose choice proposes the rates, and before the rate or
    // amount of the data row. A typed amount is thus the last word and is not replaced by a
    // computed one.
    taper(f.get(), "texte3", temps);
    if (!taux.isEmpty())
        taper(f.get(), euros ? "Texte4E" : "Texte4", taux);
    if (!montant.isEmpty())
        taper(f.get(), euros ? "Texte5E" : "Texte5", montant);
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(messages.textes(), QStringList{message});
    QCOMPARE(messages.dernier().icone(), 0);
    QCOMPARE(etat().EtatControle, qint16(-1));
    QCOMPARE(lignesGrille(f.get()), 0);
    // The names are compared directly because the boxes at fault are plain edits here, with no
    // inner field as in a combo.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// ---------------------------------------------------------------- save

// A line that the database refuses: nothing of the day changes, the grid is kept.
void tst_feuillesjour::echecEnCoursDeSauvegarde()
{
    execSql("INSERT INTO travailler (individu, date_travail, projet, TACHE, temps_travail, "
            "tarif_travail, tarif_euro, montant_travail, Mnt_Euro) VALUES "
            "('DUPONT', '2001-02-01', 'P1', 'ETUDE', 1, 450, 68.6, 450, 68.6)");
    // The trigger lets P1 through and stops BOOM, so the failure comes halfway through the day. In
    // SQLite, ABORT undoes the failing statement alone and leaves the transaction open: the rows
    // already deleted or inserted come back to their former state only if the save rolls back.
    execSql("CREATE TRIGGER piege BEFORE INSERT ON travailler WHEN NEW.projet = 'BOOM' "
            "BEGIN SELECT RAISE(ABORT, 'ligne refusée'); END");
    plat::EnregistreurMessages messages;
    auto f = ouvrir<ftemps>();
    ouvrirJour(f.get(), "DUPONT", "01022001");
    choisir(f.get(), "Box1", "P1");
    taper(f.get(), "texte3", "2");
    cliquer(f.get(), "Cde_Ajout");
    choisir(f.get(), "Box1", "BOOM");
    taper(f.get(), "texte3", "3");
    cliquer(f.get(), "Cde_Ajout");
    cliquer(f.get(), "Cde_Maj");
    QCOMPARE(messages.nombre(), 1);
    QVERIFY(messages.dernier().texte.startsWith("Erreur N°"));
    QCOMPARE(messages.dernier().icone(), int(plat::vbCritical));
    // The stored line of 1 hour is back although a save replaces the day, and the new line of 2
    // hours, which comes before the refused one, is not there.
    QCOMPARE(lignes("SELECT projet, TACHE, temps_travail FROM travailler"),
             (QList<QVariantList>{{"P1", "ETUDE", 1.0}}));
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::NouvelleLigne);
    // One line read from the database and two typed are still in the grid, and the day is still
    // open, so the user can correct it without typing it again.
    QCOMPARE(lignesGrille(f.get()), 3);

    // Once the refused line is removed the day saves.
    choisirLigne(f.get(), 2);
    cliquer(f.get(), "Cde_Supp");
    cliquer(f.get(), "Cde_Maj");
    QCOMPARE(lignes("SELECT projet, temps_travail FROM travailler ORDER BY temps_travail"),
             (QList<QVariantList>{{"P1", 1.0}, {"P1", 2.0}}));
}

// A new line's matching code, a line read back with an empty one and an empty document number
// are written as empty texts, not Null.
void tst_feuillesjour::textesVidesEcritsVides_data()
{
    QTest::addColumn<QString>("feuille");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("colonnes");
    QTest::newRow("temps") << "ftemps"
                           << "travailler"
                           << "lettrage";
    QTest::newRow("debours") << "fdebours"
                             << "debourser"
                             << "lettrage, no_document";
    QTest::newRow("sous-traitance") << "fsoustra"
                                    << "travailler"
                                    << "lettrage";
}

// The day starts with one stored line whose texts are empty, and one line is added with its code
// left alone. After the save both must hold empty texts: Qt writes a null QString as Null, so a
// value merely left unset would not do.
void tst_feuillesjour::textesVidesEcritsVides()
{
    QFETCH(QString, feuille);
    QFETCH(QString, table);
    QFETCH(QString, colonnes);
    const bool debours = feuille == "fdebours";
    const QString individu = feuille == "fsoustra" ? "SOUS" : "DUPONT";
    if (debours)
        execSql("INSERT INTO debourser (individu, date_debours, projet, type_de_frais, "
                "montant_debours, "
                "debours_euro, no_document, sous_traitant, lettrage) VALUES "
                "(?, '2001-04-04', 'P1', 'KM', 10, 1.52, '', 0, '')",
                {individu});
    else
        execSql("INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
                "temps_travail, "
                "tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage) VALUES "
                "(?, '2001-04-04', 'P1', 'CLI1', 'DIVERS', 1, 450, 68.6, 450, 68.6, '')",
                {individu});
    plat::EnregistreurMessages messages;
    // Held by the common base class so that the steps below are the same for the three sheets; the
    // branches cover what differs, the kind of disbursement and the box to fill.
    std::unique_ptr<FeuilleJour> f;
    if (feuille == "ftemps")
        f = ouvrir<ftemps>();
    else if (debours)
        f = ouvrir<fdebours>();
    else
        f = ouvrir<fsoustra>();
    ouvrirJour(f.get(), individu, "04042001");
    QCOMPARE(lignesGrille(f.get()), 1);
    choisir(f.get(), "Box1", "P1");
    if (debours) {
        choisir(f.get(), "Box3", "KM");
        taper(f.get(), "texte4", "20");
    } else {
        taper(f.get(), "texte3", "2");
    }
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(lignesGrille(f.get()), 2);
    cliquer(f.get(), "Cde_Maj");
    QVERIFY2(messages.vide(), qPrintable(messages.textes().join("|")));
    const auto rangees = lignes(QStringLiteral("SELECT %1 FROM %2").arg(colonnes, table));
    QCOMPARE(rangees.size(), 2);
    for (const QVariantList &r : rangees)
        for (const QVariant &v : r) {
            // Checked apart from the text, because a Null also reads as an empty string and would
            // pass the comparison on its own.
            QVERIFY(!v.isNull());
            QCOMPARE(v.toString(), QString(""));
        }
}

// Associer hands the individual over as a fixed text of 8 and rebuilds the project list.
void tst_feuillesjour::associer()
{
    plat::EnregistreurMessages messages;
    QString cleMontree;
    // Set up before the click because the dialog is modal: cliquer() does not return until it has
    // closed, so what is to be seen inside has to be read from this callback. The key is copied
    // out for the checks made afterwards.
    plat::PiloteModal pilote([&cleMontree](QDialog *d) {
        QLineEdit *cle = d->findChild<QLineEdit *>("texte0");
        if (cle && cle->isVisible())
            cleMontree = cle->text();
    });
    auto f = ouvrir<fsoustra>();
    ouvrirJour(f.get(), "SOUS", "04042001");
    QCOMPARE(controle<plat::ComboSaisie>(f.get(), "Box1")->elements(), QStringList{"P1"});
    // Added directly in the table while the sheet is open and its list already filled. P2 can then
    // appear in Box1 only if the sheet reads the associations again once the dialog has closed.
    execSql("INSERT INTO associer (individu, projet) VALUES ('SOUS', 'P2')");
    cliquer(f.get(), "Cde_Assoc");
    // Four letters and four blanks make the 8 characters handed to the dialog. Code reading this
    // value must allow for the trailing blanks.
    QCOMPARE(etat().CodeImpose, QString("SOUS    "));
    QCOMPARE(pilote.nombreOuverts(), 1);
    QCOMPARE(cleMontree.trimmed(), QString("SOUS"));
    QCOMPARE(controle<plat::ComboSaisie>(f.get(), "Box1")->elements(), (QStringList{"P1", "P2"}));
}

// Opened from a day sheet the dialog is imposed on the individual: Quitter is absent, Abandon
// closes it writing nothing, Mettre à jour writes and closes, and the project list follows.
void tst_feuillesjour::associer_dialogueImpose()
{
    plat::EnregistreurMessages messages;
    // The flags start at the opposite of what is expected, so a dialog that did not open makes the
    // checks fail instead of passing unnoticed.
    bool quitterVisible = true, fermeApresAbandon = false, fermeApresMaj = false;
    auto ajouterP2 = [](QDialog *d) {
        choisir(d, "Box1", "P2");
        cliquer(d, "Cde_Ajout");
    };
    // The first callback serves the first dialog and the one given to puis() serves the second.
    // Both add P2 in the same way, so the button that closes the dialog is the one difference
    // between them.
    plat::PiloteModal pilote([&](QDialog *d) {
        quitterVisible = controle<QPushButton>(d, "Cde_Quit")->isVisible();
        ajouterP2(d);
        cliquer(d, "Cde_Aband");
        // Read inside the callback, right after the click: this shows that the button itself
        // closed the dialog.
        fermeApresAbandon = !d->isVisible();
    });
    pilote.puis([&](QDialog *d) {
        ajouterP2(d);
        cliquer(d, "Cde_Maj");
        fermeApresMaj = !d->isVisible();
    });
    auto f = ouvrir<ftemps>();
    ouvrirJour(f.get(), "MARTIN", "04042001");
    const QString associations(
        "SELECT projet FROM associer WHERE individu = 'MARTIN' ORDER BY projet");
    cliquer(f.get(), "Cde_Assoc");
    QVERIFY(!quitterVisible);
    QVERIFY(fermeApresAbandon);
    // The P2 added before Abandon is neither in the table nor in the project list. The second
    // dialog can then add it again without meeting a duplicate.
    QCOMPARE(lignes(associations), QList<QVariantList>{{"P1"}});
    QCOMPARE(controle<plat::ComboSaisie>(f.get(), "Box1")->elements(), QStringList{"P1"});
    cliquer(f.get(), "Cde_Assoc");
    QVERIFY(fermeApresMaj);
    QCOMPARE(lignes(associations), (QList<QVariantList>{{"P1"}, {"P2"}}));
    QCOMPARE(controle<plat::ComboSaisie>(f.get(), "Box1")->elements(), (QStringList{"P1", "P2"}));
    QVERIFY(messages.vide());
}

// Windows closed while their combos hold typed codes of their lists and a grid line is chosen:
// the focus leaves the controls as the window goes, and none of the sheet's handlers may run.
void tst_feuillesjour::fermetureApresSaisie()
{
    execSql(
        "INSERT INTO debourser (individu, date_debours, projet, type_de_frais, montant_debours, "
        "debours_euro) VALUES ('DUPONT', '2001-02-01', 'P1', 'KM', 10, 1.52)");
    execSql("INSERT INTO travailler (individu, date_travail, projet, temps_travail) VALUES "
            "('SOUS', '2001-02-01', 'P1', 1)");
    plat::EnregistreurMessages messages;
    {
        // The texts are typed and not validated, so the edits still hold them when the unique_ptr
        // destroys the window at the end of the block. Losing the focus at that moment must not
        // start a lookup on a window half destroyed.
        auto f = ouvrir<ftemps>();
        taper(f.get(), "texte2", "01022001");
        taper(f.get(), "Box0", "MARTIN");
    }
    {
        auto f = ouvrir<fdebours>();
        ouvrirJour(f.get(), "DUPONT", "01022001");
        cliquerLigne(f.get(), 0);
        taper(f.get(), "Box1", "P2");
        taper(f.get(), "Box3", "KM");
        // The second way out: the window is closed as a user would, and deletes itself. Ownership
        // is given up with release() after the close and before the deletion runs, otherwise the
        // unique_ptr would delete it again.
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        f->close();
        f.release();
        // A window that deletes itself on closing does so through a posted event. It is run here
        // so that the destruction takes place before the messages are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        auto f = ouvrir<fsoustra>();
        ouvrirJour(f.get(), "SOUS", "01022001");
        cliquerLigne(f.get(), 0);
        taper(f.get(), "Box1", "P1");
    }
    QVERIFY(messages.vide());
    QCOMPARE(lignes("SELECT COUNT(*) FROM debourser").value(0).value(0).toInt(), 1);
}

// The time sheet always moves its default button with the work; the two others only when
// [Params] Retour is "OUI", in any letter case.
void tst_feuillesjour::boutonDefaut_data()
{
    QTest::addColumn<QString>("feuille");
    QTest::addColumn<QString>("retour");
    QTest::addColumn<bool>("deplace");
    QTest::newRow("temps, no setting") << "ftemps"
                                       << "" << true;
    QTest::newRow("débours, no setting") << "fdebours"
                                         << "" << false;
    QTest::newRow("débours, NON") << "fdebours"
                                  << "NON" << false;
    // The leading blank is part of the case: the setting is trimmed before it is compared.
    QTest::newRow("débours, oui") << "fdebours"
                                  << " oui" << true;
    QTest::newRow("sous-traitance, no setting") << "fsoustra"
                                                << "" << false;
    QTest::newRow("sous-traitance, OUI") << "fsoustra"
                                         << "OUI" << true;
}

void tst_feuillesjour::boutonDefaut()
{
    QFETCH(QString, feuille);
    QFETCH(QString, retour);
    QFETCH(bool, deplace);
    // Set before the sheet is opened, because the default button is already compared in the choice
    // state, before the first click.
    etat().ToucheRetour = retour;
    execSql("INSERT INTO travailler (individu, date_travail, projet, temps_travail) VALUES "
            "('DUPONT', '2001-02-01', 'P1', 1), ('SOUS', '2001-02-01', 'P1', 1)");
    execSql(
        "INSERT INTO debourser (individu, date_debours, projet, type_de_frais, montant_debours, "
        "debours_euro) VALUES ('DUPONT', '2001-02-01', 'P1', 'KM', 10, 1.52)");
    plat::EnregistreurMessages messages;
    std::unique_ptr<FeuilleJour> f;
    if (feuille == "ftemps")
        f = ouvrir<ftemps>();
    else if (feuille == "fdebours")
        f = ouvrir<fdebours>();
    else
        f = ouvrir<fsoustra>();
    // When the button is not meant to move, the expected default is none at all, in each state,
    // and not a button that stays the same.
    auto defaut = [&](const char *bouton) -> QPushButton * {
        return deplace ? controle<QPushButton>(f.get(), bouton) : nullptr;
    };
    // The default follows the work through the states: Cde_Val to choose the day, Cde_Ajout on a
    // new line, Cde_Mod on a chosen one, Cde_Ajout after Cde_Nouv, and Cde_Val again after
    // Cde_Aband. Pressing Enter thus runs the action of the current state.
    QCOMPARE(f->boutonDefaut(), defaut("Cde_Val"));
    ouvrirJour(f.get(), feuille == "fsoustra" ? "SOUS" : "DUPONT", "01022001");
    QCOMPARE(f->boutonDefaut(), defaut("Cde_Ajout"));
    cliquerLigne(f.get(), 0);
    QCOMPARE(f->boutonDefaut(), defaut("Cde_Mod"));
    cliquer(f.get(), "Cde_Nouv");
    QCOMPARE(f->boutonDefaut(), defaut("Cde_Ajout"));
    cliquer(f.get(), "Cde_Aband");
    QCOMPARE(f->boutonDefaut(), defaut("Cde_Val"));
    // Abandoning a day without changes must not raise a message.
    QVERIFY(messages.vide());
}

// The sheets are widgets, so the tests need the full application object that this macro creates,
// and a platform able to show windows.
QTEST_MAIN(tst_feuillesjour)
#include "tst_feuillesjour.moc"
