// The timesheet program driven as a user drives it: identification, the monthly and the weekly
// sheet, checked on what is shown and on the rows left in the timesheet database.
#include "support/basetest.h"
#include "support/support.h"
#include "timesheet/editeurcellule.h"
#include "timesheet/eintro.h"
#include "timesheet/fmois.h"
#include "timesheet/hebdo.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/rapport.h"
#include "timesheet/registrerapport.h"
#include "vestrane/registre.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "platform/db/base.h"
#include "platform/profile/profile.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/profile/secret.h"
#include "platform/values/horloge.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include "support/utilisateur.h"

namespace {

using utilisateur::cliquer;
using utilisateur::controle;
using utilisateur::taper;

// Types a value into cell (ligne, colonne) of a grid as a user does: the first digit on the
// grid starts the edit, the rest goes into the edit box, Enter validates.
void saisir(QWidget *feuille, plat::Grille *g, int ligne, int colonne, const QString &texte,
            bool entree = true)
{
    g->setFocus();
    g->selectionner(ligne, colonne, ligne, colonne);
    auto *cellule = controle<QLineEdit>(feuille, "Cellule");
    // With "7,5" the grid receives "7", which opens the edit box, and the box receives ",5". An
    // empty text cannot start an edit this way and takes the other branch.
    if (!texte.isEmpty() && texte.at(0).isDigit()) {
        QTest::keyClicks(g, texte.left(1));
        QTest::keyClicks(cellule, texte.mid(1));
    } else {
        // Enter opens the box on the cell's present content, which is selected and deleted before
        // typing; an empty texte therefore empties the cell.
        QTest::keyClick(g, Qt::Key_Return);
        // A failure here leaves saisir but not the calling test, which goes on to its next line
        // although it is already marked as failed.
        QVERIFY(cellule->isEnabled());
        cellule->selectAll();
        QTest::keyClick(cellule, Qt::Key_Delete);
        QTest::keyClicks(cellule, texte);
    }
    // With entree false the edit stays open, so that the caller can type more, paste or press
    // Escape.
    if (entree)
        QTest::keyClick(cellule, Qt::Key_Return);
}

void cliquerCellule(plat::Grille *g, int ligne, int colonne, Qt::MouseButton bouton)
{
    // The model does not count the heading row, hence ligne - 1, while columns match: cell (1, 2)
    // of the grid is index (0, 2). visualRect answers in viewport coordinates, so the click goes
    // to the viewport and not to the grid.
    const QModelIndex i = g->model()->index(ligne - 1, colonne);
    QTest::mouseClick(g->viewport(), bouton, {}, g->visualRect(i).center());
}

} // namespace

// init() runs before each test and each data row, so every test starts from a new folder, new
// databases and default settings. A test then changes settings with ecrireIni, opens a sheet
// through Eintro or directly with ouvrirFeuille, types with saisir, saves with Cde_Val_Click and
// reads the rows back through m_bl or m_bp. Settings changed later reach a sheet when they are
// read again, by ouvrirFeuille or Eintro::activer.
class tst_vestrane : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void parametres_data();
    void parametres();
    void identification();
    void codeMaitre_data();
    void codeMaitre();
    void baseInaccessible();
    void mois_entetesEtAssocies();
    void mois_saisieEtTotal();
    void mois_controlesCellule();
    void mois_capacite();
    void mois_valeurParDefaut();
    void mois_enregistrement();
    void mois_enregistrementSousCapacite();
    void mois_echecEnregistrement();
    void mois_ajouterProjet();
    void fmois_data();
    void fmois();
    void semaine_ouverture();
    void semaine_autreMois_data();
    void semaine_autreMois();
    void semaine_videEtSansTaches();
    void semaine_enregistrement();
    void semaine_projets();
    void quitterDemande();

private:
    void ecrireIni(const QMap<QString, QString> &cles = {});
    void execSql(const plat::Base &b, const QString &sql, const QVariantList &params = {});
    int compter(const QString &sql, const QVariantList &params = {});
    // The caller owns the sheet. The result is null when charger() refuses, so a test that needs
    // the sheet must have it open before using it.
    template <class F> std::unique_ptr<F> ouvrirFeuille(const QString &date = QString());

    // Held by pointer so that init() can replace the folder; the previous one is removed with its
    // files at that moment.
    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_principale, m_locale, m_ini;
    // The tests' own access to the main database (m_bp) and to the timesheet database (m_bl), used
    // to prepare rows and to check what the sheets wrote.
    plat::Base m_bp, m_bl;
    QString m_dossierAvant;
};

void tst_vestrane::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    m_dossierAvant = QDir::currentPath();
    QDir::setCurrent(m_dossier->path());
    plat::definirDossierWindows(m_dossier->path());
    m_principale = support::creerBaseTest(m_dossier->path(), schema::Type::Principale);
    m_locale = support::creerBaseTest(m_dossier->path(), schema::Type::Rapport);
    QVERIFY(!m_principale.isEmpty() && !m_locale.isEmpty());
    m_bp = plat::Base::ouvrir(m_principale, QString());
    m_bl = plat::Base::ouvrir(m_locale, QString());
    // The doubled quote is SQL's way of writing one quote: the last code stored is O'B, the one
    // typed in identification().
    execSql(m_bp,
            "INSERT INTO individus (individu, societe, nom, prenom) VALUES "
            "('PMARTIN', 'DURAND', 'Martin', 'Pierre'), ('JDURAND', 'DURAND', 'Durand', 'Jean'), "
            "('CPETIT', 'DURAND', 'Petit', 'Claire'), ('O''B', 'DURAND', 'Obrien', 'Sean')");
    execSql(m_bp,
            "INSERT INTO projets (projet, donneur, intitule) VALUES ('LUMCPT', 'LUMIERE', 'Comptes "
            "Lumière'), "
            "('DUPCAC', 'DUPONT', 'Commissariat Dupont'), ('GARCONS', 'GARAGE', 'Conseil garage'), "
            "('BOISCPT', 'BOIS', 'Comptes Bois')");
    // PMARTIN's two associations give an empty monthly sheet its two rows, and CPETIT's gives the
    // weekly sheet its single one. BOISCPT is associated with nobody, so that it can be offered as
    // a project to add.
    execSql(m_bp, "INSERT INTO associer (individu, projet) VALUES ('PMARTIN', 'LUMCPT'), "
                  "('PMARTIN', 'DUPCAC'), "
                  "('CPETIT', 'GARCONS')");
    execSql(m_bp,
            "INSERT INTO taches (tache, libelle) VALUES ('REUN', 'Réunion'), ('BILAN', 'Bilan')");
    // Leaves no current individual from the preceding test, which lets ouvrirFeuille fall back on
    // PMARTIN.
    Etat::reinitialiser();
    registre::vider();
    enregistrerFenetresVestrane();
    // Must come before specialw.ini is written: ecrireIni sets m_ini, the path that file has to
    // contain.
    ecrireIni();
    support::ecrireFichier(m_dossier->path(), "specialw.ini", m_ini.toUtf8() + "\r\n");
    support::ecrireFichier(m_dossier->path(), "WIN.INI", "[intl]\r\nsDecimal=,\r\nsDate=/\r\n");
    plat::fixerAujourdhui(QDate(2024, 2, 14));
}

void tst_vestrane::cleanup()
{
    // The sheets made by ouvrirFeuille are already destroyed with their unique_ptr when the test
    // returns. This catches the ones the identification opened, and the identifications
    // themselves.
    QList<QPointer<QWidget>> fenetres;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<FeuilleTemps *>(w) || qobject_cast<Eintro *>(w))
            fenetres << w;
    }
    for (const QPointer<QWidget> &w : fenetres)
        delete w.data();
    // The connections are let go here, before the next init() removes the folder that holds their
    // files.
    m_bp = plat::Base();
    m_bl = plat::Base();
    plat::horlogeReelle();
    plat::definirDossierWindows(QString());
    QDir::setCurrent(m_dossierAvant);
}

void tst_vestrane::ecrireIni(const QMap<QString, QString> &cles)
{
    // Default settings, each keyed "Section/Key". CodeMaitre holds what empreinteSecret makes of
    // MAITRE, not the word itself. Maxmois is left out, so a test that needs a month capacity adds
    // it.
    QMap<QString, QString> v{
        {"DataBase/DBName", m_locale}, {"kalvero/DBName", m_principale},
        {"Params/Unité", "heures"},    {"Params/Rapport", "MENSUEL"},
        {"Params/Spécial", "OUI"},     {"Params/CodeMaitre", plat::empreinteSecret("MAITRE", 1000)},
        {"Params/Coefficient", "3,5"}, {"Euros/Change", "6.55957"},
        {"Autorisations/Tache", "OUI"}};
    // insert() replaces a default of the same key and adds an unknown one: {"Params/Maxmois",
    // "10"} gains a line, {"Params/Rapport", "HEBDO"} changes one.
    for (auto it = cles.cbegin(); it != cles.cend(); ++it)
        v.insert(it.key(), it.value());
    QMap<QString, QStringList> sections;
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        // "Params/Maxmois" with "10" becomes the line "Maxmois=10" under [Params]. A key without a
        // slash has no second part, and p.at(1) would be out of range.
        const QStringList p = it.key().split('/');
        // A null value removes the key from the file, whereas an empty one writes "Rapport=" with
        // nothing after it; codeMaitre_data uses the first, parametres_data the second.
        if (!it.value().isNull())
            sections[p.at(0)] << p.at(1) + "=" + it.value();
    }
    QByteArray texte;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        texte += ("[" + it.key() + "]\r\n" + it.value().join("\r\n") + "\r\n").toUtf8();
    m_ini = support::ecrireFichier(m_dossier->path(), "RAPPORT.INI", texte);
}

void tst_vestrane::execSql(const plat::Base &b, const QString &sql, const QVariantList &params)
{
    b.executerModif(sql, params);
}

int tst_vestrane::compter(const QString &sql, const QVariantList &params)
{
    // toInt gives 0 for a NULL result too, such as a sum over no rows, so a test expecting 0 from
    // a sum should also count the rows.
    return m_bl.valeur(sql, params).toInt();
}

template <class F> std::unique_ptr<F> tst_vestrane::ouvrirFeuille(const QString &date)
{
    // Opens a sheet without the identification. The settings file is chosen and then read, and the
    // individual and date are placed in the global state before charger(), which takes no
    // arguments.
    ChoisirFichierIni(QStringLiteral("specialw.ini"), QStringLiteral("RAPPORT.INI"));
    LireParametresRapport();
    // A code set by the test beforehand is kept, as the weekly tests do with CPETIT.
    etat().IndividuCourant =
        etat().IndividuCourant.isEmpty() ? QStringLiteral("PMARTIN") : etat().IndividuCourant;
    // Without a date the state is left alone, and the period opened then follows the fixed clock:
    // semaine_ouverture gets the week of 7 January 2024 this way.
    if (!date.isEmpty())
        etat().DateCourante = date;
    auto f = std::make_unique<F>();
    // The unique_ptr owns the sheet. If close() deleted it as well, the pointer would be left
    // dangling; quitterDemande closes its sheet while still holding it.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!f->charger())
        return nullptr;
    f->show();
    // Keyboard focus belongs to the active window, and saisir depends on it.
    QApplication::setActiveWindow(f.get());
    return f;
}

// ---------------------------------------------------------------- settings and identification

void tst_vestrane::parametres_data()
{
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("hebdo");
    QTest::addColumn<QString>("sDecimal");
    QTest::addColumn<QString>("tauxEuro");
    QTest::newRow("hebdo en minuscules") << "Params/Rapport"
                                         << "hebdo" << true << ","
                                         << "6,55957";
    // A word other than hebdo selects the monthly sheet and raises no error; the empty value of
    // the next row does the same.
    QTest::newRow("semaine") << "Params/Rapport"
                             << "semaine" << false << ","
                             << "6,55957";
    QTest::newRow("vide") << "Params/Rapport"
                          << "" << false << ","
                          << "6,55957";
    // The rate takes the decimal separator of WIN.INI whichever one the settings use: 6.55957
    // becomes 6,55957 in the rows with a comma, and here 6,55957 becomes 6.55957.
    QTest::newRow("taux avec virgule, séparateur point") << "Euros/Change"
                                                         << "6,55957" << false << "."
                                                         << "6.55957";
    QTest::newRow("taux non numérique gardé tel quel") << "Euros/Change"
                                                       << "abc" << false << ","
                                                       << "abc";
}

void tst_vestrane::parametres()
{
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    QFETCH(bool, hebdo);
    QFETCH(QString, sDecimal);
    QFETCH(QString, tauxEuro);
    ecrireIni({{cle, valeur}});
    // Replaces the WIN.INI of init() and must be in place before the settings are read, because
    // the rate is converted with its separator.
    support::ecrireFichier(m_dossier->path(), "WIN.INI",
                           ("[intl]\r\nsDecimal=" + sDecimal + "\r\n").toUtf8());
    ChoisirFichierIni(QStringLiteral("specialw.ini"), QStringLiteral("RAPPORT.INI"));
    LireParametresRapport();
    QCOMPARE(feuilleHebdo(), hebdo);
    QCOMPARE(etat().TauxEuro, tauxEuro);
    QCOMPARE(etat().BasePrincipale, m_principale);
    QVERIFY(basesDifferentes());
}

void tst_vestrane::identification()
{
    plat::EnregistreurMessages messages;
    Eintro *e = Eintro::montrer();
    QCOMPARE(e->windowTitle(), QString("Vestrane 2000"));
    QCOMPARE(controle<QLabel>(e, "label1")->buddy(), e->Texte1);
    // A code with a quote is a value: looked up, not run.
    taper(e->Texte1, "o'b");
    QCOMPARE(e->Texte1->text(), QString("O'B"));
    taper(e->Texte1, "zz");
    QTest::keyClick(e->Texte1, Qt::Key_Return);
    // The whole list is compared, so this also shows that typing o'b brought no message of its
    // own.
    QCOMPARE(messages.textes(), QStringList{"Individu inconnu"});
    QCOMPARE(messages.dernier().icone(), int(plat::vbExclamation));
    QVERIFY(e->isVisible());
    QVERIFY(!Eintro::derniereFeuille());

    // The box drops the blanks around the code and puts it in capitals, so the lookup receives
    // PMARTIN.
    taper(e->Texte1, " pmartin ");
    QCOMPARE(e->Texte1->text(), QString("PMARTIN"));
    cliquer(e, "Commande1");
    // Still the one message of the unknown code: the accepted one added none.
    QCOMPARE(messages.nombre(), 1);
    auto *f = qobject_cast<rapport *>(Eintro::derniereFeuille());
    QVERIFY(f);
    QCOMPARE(etat().IndividuCourant, QString("PMARTIN"));
    QCOMPARE(f->Etiquette2->text(), QString("Pierre"));
    QCOMPARE(f->Etiquette3->text(), QString("Martin"));
    QCOMPARE(f->Etiquette5->text(), QString("DURAND"));
    QCOMPARE(f->windowTitle(), QString("Vestrane 2000"));
    // The monthly sheet keeps the first day of its month: the clock says 14 February, the state 1
    // February.
    QCOMPARE(etat().DateCourante, QString("01/02/2024"));
    QVERIFY(f->menuNomme("mSpecial")->menuAction()->isVisible());

    // Another individual: the identification comes back with the previous code.
    f->action("mIndividu")->trigger();
    // Lets pending events run before looking for the identification. It is searched among the
    // visible windows, so the test does not depend on e being the same object as before.
    QApplication::processEvents();
    Eintro *e2 = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *i = qobject_cast<Eintro *>(w); i && i->isVisible())
            e2 = i;
    QVERIFY(e2);
    QCOMPARE(e2->Texte1->text(), QString("PMARTIN"));

    // A customised term names the unknown individual.
    ecrireIni({{"Terminologie/Individu", "Collaborateur"}, {"Params/Rapport", "hebdo"}});
    // activer() makes the open identification take up the settings just written: the label changes
    // at once, and the later code CPETIT opens the weekly sheet because Rapport is now hebdo.
    e2->activer();
    QCOMPARE(e2->label1->text(), QString("&Collaborateur :"));
    taper(e2->Texte1, "ZZ");
    cliquer(e2, "Commande1");
    QCOMPARE(messages.dernier().texte, QString("Collaborateur inconnu"));
    taper(e2->Texte1, "CPETIT");
    cliquer(e2, "Commande1");
    QVERIFY(qobject_cast<hebdo *>(Eintro::derniereFeuille()));
}

void tst_vestrane::codeMaitre_data()
{
    QTest::addColumn<QString>("special");
    QTest::addColumn<QString>("valeur"); // [Params] CodeMaitre
    QTest::addColumn<bool>("maitre");
    const QString h = plat::empreinteSecret("MAITRE", 1000);
    QTest::newRow("spécial oui") << "oui" << h << true;
    QTest::newRow("spécial NON") << "NON" << h << false;
    // The null string makes ecrireIni leave the key out, which must count as a refusal just like
    // NON.
    QTest::newRow("sans clé spécial") << QString() << h << false;
    QTest::newRow("code en clair : pas de code maître") << "OUI"
                                                        << "MAITRE" << false;
    QTest::newRow("pas de code maître") << "OUI" << QString() << false;
}

void tst_vestrane::codeMaitre()
{
    QFETCH(QString, special);
    QFETCH(QString, valeur);
    QFETCH(bool, maitre);
    ecrireIni({{"Params/Spécial", special}, {"Params/CodeMaitre", valeur}});
    plat::EnregistreurMessages messages;
    QStringList titres;
    Eintro *e = Eintro::montrer();
    taper(e->Texte1, "maitre");
    // The individuals window opens modal: it is closed as soon as it shows.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("findiv") && w->isVisible()) {
                titres << w->windowTitle();
                w->close();
            }
    });
    cliquer(e, "Commande1");
    // An accepted master code opens the individuals window, then leaves the identification in
    // place with an empty box. Otherwise "maitre" is looked up like an ordinary code and is
    // unknown.
    if (maitre) {
        QCOMPARE(titres, QStringList{"Individus"});
        QVERIFY(messages.vide());
        QCOMPARE(e->Texte1->text(), QString());
        QVERIFY(e->isVisible());
    } else {
        QVERIFY(titres.isEmpty());
        QCOMPARE(messages.textes(), QStringList{"Individu inconnu"});
    }
}

void tst_vestrane::baseInaccessible()
{
    ecrireIni({{"kalvero/DBName", m_dossier->filePath("absente.db")}});
    plat::EnregistreurMessages messages;
    Eintro *e = Eintro::montrer();
    taper(e->Texte1, "PMARTIN");
    cliquer(e, "Commande1");
    QCOMPARE(messages.nombre(), 1);
    // The message must end with the path of the settings file to correct, and must not claim that
    // the individual is unknown: a database that cannot be opened says nothing about the code.
    QVERIFY2(messages.dernier().texte.endsWith("\nCorrigez " + m_ini),
             qPrintable(messages.dernier().texte));
    QVERIFY(!messages.dernier().texte.contains("inconnu"));
    QVERIFY(!Eintro::derniereFeuille() || !Eintro::derniereFeuille()->isVisible());
}

// ---------------------------------------------------------------- monthly sheet

void tst_vestrane::mois_entetesEtAssocies()
{
    auto f = ouvrirFeuille<rapport>("01/02/2024");
    QVERIFY(f);
    // One column for the projects and one per day: February 2024 has 29 days, hence 30. The 1st
    // and the 29th are four weeks apart, so both headings carry the J of jeudi.
    QCOMPARE(f->Grid1->Cols(), 30);
    QCOMPARE(f->Grid1->texte(0, 1), QString("J 1"));
    QCOMPARE(f->Grid1->texte(0, 29), QString("J 29"));
    QCOMPARE(f->mois->text(), QString("février 2024"));
    QCOMPARE(f->unite->text(), QString("heures de"));
    // No rows: the associated projects, empty.
    QCOMPARE(f->Grid1->Rows(), 3);
    QCOMPARE(f->Grid1->texte(1, 0), QString("LUMCPT Comptes Lumière"));
    QCOMPARE(f->Grid1->texte(2, 0), QString("DUPCAC Commissariat Dupont"));
    QCOMPARE(f->Grid1->texte(1, 1), QString());
    QCOMPARE(f->TpsTot->text(), QString("0"));

    // The month dialog is accepted as it stands, so the sheet is rebuilt on the date put in the
    // state here. 1 September 2024 is a Sunday, and 30 days plus the project column make 31.
    etat().DateCourante = "01/09/2024";
    // Must exist before Cde_Mois_Click, which does not return until the modal dialog is closed.
    plat::PiloteModal pilote([](QDialog *d) { d->accept(); });
    f->Cde_Mois_Click();
    QCOMPARE(f->Grid1->texte(0, 1), QString("D 1"));
    QCOMPARE(f->Grid1->Cols(), 31);
}

void tst_vestrane::mois_saisieEtTotal()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrirFeuille<rapport>("01/02/2024");
    saisir(f.get(), f->Grid1, 1, 1, "7,5");
    saisir(f.get(), f->Grid1, 1, 2, "3");
    QCOMPARE(f->Grid1->texte(1, 1), QString("7,5"));
    QCOMPARE(f->TpsTot->text(), QString("10,5"));
    QVERIFY(!f->estEnregistree());
    QVERIFY(f->Cde_Val_Click());
    QVERIFY(f->estEnregistree());

    // Escape: the cell and the total as before, the sheet still saved.
    saisir(f.get(), f->Grid1, 1, 1, "8", false);
    // The grid follows the text while it is being typed, before Enter; Escape therefore has to
    // restore the cell and the total, not just close the box.
    QCOMPARE(f->Grid1->texte(1, 1), QString("8"));
    QTest::keyClick(f->editeur->Cellule, Qt::Key_Escape);
    QCOMPARE(f->Grid1->texte(1, 1), QString("7,5"));
    QCOMPARE(f->TpsTot->text(), QString("10,5"));
    QVERIFY(f->estEnregistree());
    QVERIFY(!f->editeur->Cellule->isEnabled());
    // Emptying a cell.
    saisir(f.get(), f->Grid1, 1, 2, "");
    QCOMPARE(f->Grid1->texte(1, 2), QString());
    QCOMPARE(f->TpsTot->text(), QString("7,5"));
    QVERIFY(messages.vide());

    // With a month capacity of 10: 3,3 three times and 0,1 make 10 exactly, no question.
    ecrireIni({{"Params/Maxmois", "10"}});
    auto g = ouvrirFeuille<rapport>("01/03/2024");
    // 3 x 3,3 is 9,9 and 0,1 more makes 10. Neither 3.3 nor 0.1 is exact in binary floating point,
    // so a plain sum could fall just short of 10 and bring up the question about missing hours.
    for (int d = 1; d <= 3; ++d)
        saisir(g.get(), g->Grid1, 1, d, "3,3");
    saisir(g.get(), g->Grid1, 2, 4, "0,1");
    QCOMPARE(g->TpsTot->text(), QString("10"));
    QVERIFY(g->Cde_Val_Click());
    QVERIFY(messages.vide());
}

void tst_vestrane::mois_controlesCellule()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrirFeuille<rapport>("01/02/2024");
    // A letter is refused as it is typed.
    saisir(f.get(), f->Grid1, 1, 1, "2", false);
    QTest::keyClicks(f->editeur->Cellule, "a");
    QCOMPARE(messages.textes(), QStringList{"La cellule doit être numérique"});
    // The refused letter empties the whole box: the 2 typed before it is gone too.
    QCOMPARE(f->editeur->Cellule->text(), QString());
    QTest::keyClick(f->editeur->Cellule, Qt::Key_Escape);
    QCOMPARE(f->Grid1->texte(1, 1), QString());
    messages.effacer();
    // A pasted text that is no number is refused at validation, the cell keeping its value.
    saisir(f.get(), f->Grid1, 1, 1, "4");
    saisir(f.get(), f->Grid1, 1, 1, "5", false);
    // setText goes round the check made on each key, as a paste does, so the check at validation
    // is the one under test.
    f->editeur->Cellule->setText("1,2,3");
    QTest::keyClick(f->editeur->Cellule, Qt::Key_Return);
    QCOMPARE(messages.textes(), QStringList{"La cellule doit être numérique"});
    QCOMPARE(f->Grid1->texte(1, 1), QString("4"));
    QCOMPARE(f->TpsTot->text(), QString("4"));
    messages.effacer();
    // Maxi empty: 24 at most, a warning only.
    saisir(f.get(), f->Grid1, 1, 3, "25");
    QCOMPARE(messages.textes(), QStringList{"24 heures maximum"});
    QCOMPARE(f->Grid1->texte(1, 3), QString("25"));
    QCOMPARE(f->TpsTot->text(), QString("29"));
}

void tst_vestrane::mois_capacite()
{
    // No calendar row for 2024: the settings' capacity.
    ecrireIni({{"Params/Maxmois", "20"}});
    plat::EnregistreurMessages messages;
    auto f = ouvrirFeuille<rapport>("01/03/2024");
    saisir(f.get(), f->Grid1, 1, 1, "10");
    // 10 + 10 reaches the capacity of 20 without passing it, so there is no warning; the 1 typed
    // next makes 21 and brings it.
    saisir(f.get(), f->Grid1, 1, 4, "10");
    QVERIFY(messages.vide());
    saisir(f.get(), f->Grid1, 2, 5, "1");
    QCOMPARE(messages.textes(), QStringList{"Attention !\n20 heures maximum pour MARS"});
    // A calendar row wins over the setting.
    execSql(m_bp, "INSERT INTO calendrier (annee, capacite3) VALUES ('2024', 150)");
    auto g = ouvrirFeuille<rapport>("01/03/2024");
    QCOMPARE(g->capacite()->toString(), QString("150"));
}

void tst_vestrane::mois_valeurParDefaut()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrirFeuille<rapport>("01/02/2024");
    // With this option chosen a click fills the cell: the left button enters the coefficient, 3,5,
    // and the right button twice that, 7.
    QTest::mouseClick(f->Option1_1, Qt::LeftButton);
    cliquerCellule(f->Grid1, 1, 1, Qt::LeftButton);
    QCOMPARE(f->Grid1->texte(1, 1), QString("3,5"));
    cliquerCellule(f->Grid1, 1, 2, Qt::RightButton);
    QCOMPARE(f->Grid1->texte(1, 2), QString("7"));
    QCOMPARE(f->TpsTot->text(), QString("10,5"));
    // A coefficient that is no number enters nothing.
    etat().Coefficient = "x";
    cliquerCellule(f->Grid1, 1, 1, Qt::RightButton);
    QCOMPARE(f->Grid1->texte(1, 1), QString("3,5"));
    QVERIFY(messages.vide());
}

void tst_vestrane::mois_enregistrement()
{
    plat::EnregistreurMessages messages;
    // A row of another individual for the same month and project: a save that removed too much
    // would take it away.
    execSql(m_bl, "INSERT INTO rapports (individu, mois_rapport, projet, jour1) VALUES ('JDURAND', "
                  "'2024-02-01', 'LUMCPT', 2)");
    auto f = ouvrirFeuille<rapport>("01/02/2024");
    saisir(f.get(), f->Grid1, 1, 1, "7,5");
    saisir(f.get(), f->Grid1, 1, 29, "3");
    QVERIFY(f->Cde_Val_Click());
    QVERIFY(messages.vide());
    QSqlQuery q =
        m_bl.executer("SELECT * FROM rapports WHERE individu = 'PMARTIN' ORDER BY projet");
    QStringList lignes;
    while (q.next()) {
        QStringList l;
        for (int i = 0; i < q.record().count(); ++i)
            l << q.value(i).toString();
        lignes << l.join('|');
    }
    const QString zeros27 = QStringList(27, "0").join('|');
    // A row has 31 day columns whatever the month. For LUMCPT, 7.5 is day 1, the 27 zeros are days
    // 2 to 28, 3 is day 29 and the last two zeros are days 30 and 31. DUPCAC, where nothing was
    // typed, is written too, all zeros.
    QCOMPARE(lignes, (QStringList{"PMARTIN|2024-02-01|DUPCAC|" + QStringList(31, "0").join('|'),
                                  "PMARTIN|2024-02-01|LUMCPT|7.5|" + zeros27 + "|3|0|0"}));
    // The other individual's month is his.
    QCOMPARE(compter("SELECT count(*) FROM rapports WHERE individu = 'JDURAND'"), 1);
    // Reopened alike.
    auto g = ouvrirFeuille<rapport>("01/02/2024");
    QCOMPARE(g->Grid1->Rows(), 3);
    // Sorted before comparing, so the test does not depend on the order in which saved rows come
    // back.
    QStringList projets{g->Grid1->texte(1, 0), g->Grid1->texte(2, 0)};
    projets.sort();
    QCOMPARE(projets, (QStringList{"DUPCAC Commissariat Dupont", "LUMCPT Comptes Lumière"}));
    QCOMPARE(g->TpsTot->text(), QString("10,5"));
    // A saved month lists its own rows even when the associations changed since.
    execSql(m_bp, "DELETE FROM associer WHERE projet = 'DUPCAC'");
    auto h = ouvrirFeuille<rapport>("01/02/2024");
    QCOMPARE(h->Grid1->Rows(), 3);
}

void tst_vestrane::mois_enregistrementSousCapacite()
{
    ecrireIni({{"Params/Maxmois", "20"}});
    plat::EnregistreurMessages messages;
    auto f = ouvrirFeuille<rapport>("01/02/2024");
    saisir(f.get(), f->Grid1, 1, 1, "7");
    // The answer is queued before the box appears. Cancelling the capacity question must stop the
    // save: nothing is written and the sheet stays unsaved.
    messages.repondre(plat::vbCancel);
    QVERIFY(!f->Cde_Val_Click());
    QCOMPARE(messages.textes(), QStringList{"Attention !\n20 heures non effectué(e)s"});
    QCOMPARE(messages.dernier().boutons(), int(plat::vbOKCancel));
    QCOMPARE(compter("SELECT count(*) FROM rapports"), 0);
    QVERIFY(!f->estEnregistree());
    // "Autre mois...": Yes to saving, Cancel to the capacity question: the month stays.
    messages.effacer();
    // The answers are used in the order given: Yes to the question about saving, then Cancel to
    // the one about capacity.
    messages.repondre(plat::vbYes);
    messages.repondre(plat::vbCancel);
    int ouverts = 0;
    // Counts the dialogs opened; 0 shows that the refused save stopped the change of month before
    // the month dialog.
    plat::PiloteModal pilote([&](QDialog *) { ++ouverts; });
    f->Cde_Mois_Click();
    QCOMPARE(ouverts, 0);
    QCOMPARE(messages.nombre(), 2);
    QCOMPARE(compter("SELECT count(*) FROM rapports"), 0);
    QCOMPARE(f->Grid1->texte(1, 1), QString("7"));
}

void tst_vestrane::mois_echecEnregistrement()
{
    plat::EnregistreurMessages messages;
    execSql(m_bl,
            "INSERT INTO rapports (individu, mois_rapport, projet, jour1) VALUES ('PMARTIN', "
            "'2024-02-01', 'LUMCPT', 2), "
            "('PMARTIN', '2024-02-01', 'DUPCAC', 1), ('PMARTIN', '2024-02-01', 'BOISCPT', 1)");
    auto f = ouvrirFeuille<rapport>("01/02/2024");
    QCOMPARE(f->Grid1->Rows(), 4);
    // The file refuses the third row of a save.
    execSql(
        m_bl,
        "CREATE TRIGGER refus BEFORE INSERT ON rapports WHEN (SELECT count(*) FROM rapports) >= 2 "
        "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    saisir(f.get(), f->Grid1, 1, 2, "5");
    QVERIFY(!f->Cde_Val_Click());
    QCOMPARE(messages.nombre(), 1);
    QCOMPARE(messages.dernier().icone(), int(plat::vbCritical));
    QVERIFY(!f->estEnregistree());
    QCOMPARE(f->Grid1->texte(1, 2), QString("5"));
    QCOMPARE(compter("SELECT count(*) FROM rapports"), 3);
    // The day 1 values of before, 2 + 1 + 1 = 4, without the 5 typed since: what the failed save
    // had already done must be undone as a whole, while the sheet still shows the 5.
    QCOMPARE(compter("SELECT sum(jour1) + sum(jour2) FROM rapports"), 4);

    // Another program holds the file: the same.
    execSql(m_bl, "DROP TRIGGER refus");
    messages.effacer();
    {
        // A second, named connection to the same file plays the other program; BEGIN IMMEDIATE
        // takes SQLite's write lock at once, so the sheet's save cannot write.
        QSqlDatabase autre = QSqlDatabase::addDatabase("QSQLITE", "autre_programme");
        autre.setDatabaseName(m_locale);
        QVERIFY(autre.open());
        QVERIFY(QSqlQuery(autre).exec("BEGIN IMMEDIATE"));
        QVERIFY(!f->Cde_Val_Click());
        QCOMPARE(messages.nombre(), 1);
        QCOMPARE(messages.dernier().icone(), int(plat::vbCritical));
        QVERIFY(!f->estEnregistree());
        QSqlQuery(autre).exec("ROLLBACK");
        autre.close();
    }
    // Called after the block because Qt requires that no QSqlDatabase or query object still use a
    // connection when it is removed; autre has gone out of scope by now.
    QSqlDatabase::removeDatabase("autre_programme");
    QCOMPARE(compter("SELECT count(*) FROM rapports"), 3);
    QCOMPARE(compter("SELECT sum(jour2) FROM rapports"), 0);
    // With the lock released, the same sheet saves without retyping: a failed save must lose
    // nothing of the entry.
    QVERIFY(f->Cde_Val_Click());
    QCOMPARE(compter("SELECT sum(jour2) FROM rapports"), 5);
}

void tst_vestrane::mois_ajouterProjet()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrirFeuille<rapport>("01/02/2024");
    cliquer(f.get(), "Command3D1");
    QVERIFY(f->ListProj->isVisible());
    QStringList offerts;
    for (int i = 0; i < f->ListProj->count(); ++i)
        offerts << f->ListProj->itemText(i);
    offerts.sort();
    // The list offers the projects not yet associated with PMARTIN; LUMCPT and DUPCAC are already
    // rows of the sheet.
    QCOMPARE(offerts, (QStringList{"BOISCPT Comptes Bois", "GARCONS Conseil garage"}));
    messages.repondre(plat::vbYes);
    QVERIFY(utilisateur::choisir(f->ListProj, "GARCONS Conseil garage"));
    QCOMPARE(messages.textes(), QStringList{"Ajouter le projet ?"});
    QCOMPARE(f->Grid1->Rows(), 4);
    // Two blanks here: the code comes from the list as "GARCONS " with a trailing blank, the form
    // also found in CodeImpose below, and another blank separates it from the title.
    QCOMPARE(f->Grid1->texte(3, 0), QString("GARCONS  Conseil garage"));
    QVERIFY(!f->ListProj->isVisible());
    // The association is written to the main database as soon as the project is added, without
    // waiting for the sheet to be saved.
    QCOMPARE(
        m_bp.valeur(
                "SELECT count(*) FROM associer WHERE individu = 'PMARTIN' AND projet = 'GARCONS'")
            .toInt(),
        1);
    QCOMPARE(etat().CodeImpose, QString("GARCONS "));
}

void tst_vestrane::fmois_data()
{
    // An empty message means that the dialog accepts the entry; date is then the first of the
    // chosen month. In the refused rows it is the date set before the dialog, unchanged.
    QTest::addColumn<QString>("mois");
    QTest::addColumn<QString>("annee");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("date");
    QTest::newRow("mois inconnu") << "Juinn"
                                  << "2024"
                                  << "Mois incorrect"
                                  << "01/02/2024";
    QTest::newRow("année sur deux chiffres") << "Juin"
                                             << "24"
                                             << "Année incorrecte"
                                             << "01/02/2024";
    QTest::newRow("1900") << "Juin"
                          << "1900"
                          << "Au 20ème siècle et au delà...\nvous pourrez saisir le temps passé !"
                          << "01/02/2024";
    // The month is accepted without its accent, and in the next row with blanks around it and a
    // small initial.
    QTest::newRow("Aout 2024") << "Aout"
                               << "2024"
                               << ""
                               << "01/08/2024";
    QTest::newRow("en minuscules") << " décembre "
                                   << "2025"
                                   << ""
                                   << "01/12/2025";
}

void tst_vestrane::fmois()
{
    QFETCH(QString, mois);
    QFETCH(QString, annee);
    QFETCH(QString, message);
    QFETCH(QString, date);
    plat::EnregistreurMessages messages;
    etat().DateCourante = "01/02/2024";
    ::fmois d;
    QCOMPARE(d.mois->currentText(), QString("Février"));
    QCOMPARE(d.annee->text(), QString("2024"));
    // Shown with show() and not run as a modal dialog, so the test keeps control and can see
    // whether it is still open after Enter.
    d.show();
    // Written into the combo's edit line, since a month such as Juinn cannot be picked from its
    // list.
    d.mois->lineEdit()->setText(mois);
    taper(d.annee, annee);
    QTest::keyClick(d.annee, Qt::Key_Return);
    QCOMPARE(messages.textes(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(d.isVisible(), !message.isEmpty());
    QCOMPARE(etat().DateCourante, date);
}

// ---------------------------------------------------------------- weekly sheet

void tst_vestrane::semaine_ouverture()
{
    ecrireIni({{"Params/Rapport", "HEBDO"}});
    plat::fixerAujourdhui(QDate(2024, 1, 7)); // a Sunday
    etat().IndividuCourant = "CPETIT";
    auto f = ouvrirFeuille<hebdo>();
    // The state holds the Monday of the week: from Sunday 7 January 2024 that is the 1st, while
    // the tab opened is today's.
    QCOMPARE(etat().DateCourante, QString("01/01/2024"));
    QCOMPARE(f->Jour->tabText(f->Jour->currentIndex()), QString("DIMANCHE"));
    QCOMPARE(f->sem->text(), QString("Semaine No 1"));
    QCOMPARE(f->mois->text(), QString("dimanche 07 janvier 2024"));
    QCOMPARE(f->unite->text(), QString("Saisie des temps passés en heures de"));
    // An empty week: the associated projects by every task.
    QCOMPARE(f->projets(), QStringList{"GARCONS Conseil garage"});
    // One grid per day, 0 for Monday to 6 for Sunday.
    plat::Grille *g = f->Grid1[6];
    QCOMPARE(g->texte(0, 0), QString("Projets \\ Tâches"));
    // The columns follow the sorted task codes, BILAN before REUN although inserted after it, and
    // show the code with one capital, not the label Réunion. The comments come last.
    QCOMPARE(g->texte(0, 1), QString("Bilan"));
    QCOMPARE(g->texte(0, 2), QString("Reun"));
    QCOMPARE(g->texte(0, 3), QString("Commentaires"));
    QCOMPARE(g->texte(1, 0), QString("GARCONS Conseil garage"));
    // Weeks move by seven days, on Monday.
    f->autresem_Click(1);
    QCOMPARE(etat().DateCourante, QString("08/01/2024"));
    // Changing week brings the display back to Monday, although Sunday was shown.
    QCOMPARE(f->jourAffiche(), 0);
    QCOMPARE(f->sem->text(), QString("Semaine No 2"));
}

void tst_vestrane::semaine_autreMois_data()
{
    QTest::addColumn<QString>("mois");
    QTest::addColumn<QString>("lundi");
    // Choosing a month leads to its first Monday: 1 September 2024 is a Sunday, so the week starts
    // on the 2nd, whereas 1 July 2024 is itself a Monday.
    QTest::newRow("septembre 2024, un dimanche") << "Septembre"
                                                 << "02/09/2024";
    QTest::newRow("juillet 2024, un lundi") << "Juillet"
                                            << "01/07/2024";
}

void tst_vestrane::semaine_autreMois()
{
    QFETCH(QString, mois);
    QFETCH(QString, lundi);
    ecrireIni({{"Params/Rapport", "HEBDO"}});
    etat().IndividuCourant = "CPETIT";
    auto f = ouvrirFeuille<hebdo>();
    // Fills in the month dialog while it runs. It has to be in place before the click on Cde_Mois,
    // which returns after the dialog has closed.
    plat::PiloteModal pilote([&](QDialog *d) {
        auto *m = qobject_cast<::fmois *>(d);
        m->mois->lineEdit()->setText(mois);
        m->Commande1_Click();
    });
    cliquer(f.get(), "Cde_Mois");
    QCOMPARE(etat().DateCourante, lundi);
    QCOMPARE(f->jourAffiche(), 0);
}

void tst_vestrane::semaine_videEtSansTaches()
{
    ecrireIni({{"Params/Rapport", "HEBDO"}, {"Autorisations/Tache", "NON"}});
    execSql(m_bp, "DELETE FROM taches");
    etat().IndividuCourant = "CPETIT";
    auto f = ouvrirFeuille<hebdo>();
    // With no tasks in the database the sheet falls back on a single one, TEMPS. The three columns
    // are the project, that task and the comments.
    QCOMPARE(f->taches(), QStringList{"TEMPS"});
    QCOMPARE(f->Grid1[0]->Cols(), 3);
    QCOMPARE(f->Grid1[0]->texte(0, 1), QString("Temps"));
    QVERIFY(!f->action("mTaches")->isVisible());
}

void tst_vestrane::semaine_enregistrement()
{
    ecrireIni({{"Params/Rapport", "HEBDO"}});
    plat::fixerAujourdhui(QDate(2024, 3, 5)); // Tuesday
    plat::EnregistreurMessages messages;
    // BOISCPT is not associated with CPETIT, yet the sheet lists it: a saved week shows the
    // projects of its own rows.
    execSql(m_bl, "INSERT INTO hebdos (individu, projet, semaine, tache, lundi, mardi) VALUES "
                  "('CPETIT', 'GARCONS', '2024-03-04', 'REUN', 6.5, 1), ('CPETIT', 'BOISCPT', "
                  "'2024-03-04', 'BILAN', 2, 0)");
    execSql(m_bl, "INSERT INTO comments (individu, semaine, projet, jour, commentaire) VALUES "
                  "('CPETIT', '2024-03-04', 'GARCONS', 0, 'Notaire')");
    etat().IndividuCourant = "CPETIT";
    auto f = ouvrirFeuille<hebdo>();
    QVERIFY(f->semaineDejaEnregistree());
    QCOMPARE(f->jourAffiche(), 1);
    QCOMPARE(f->projets(), (QStringList{"BOISCPT Comptes Bois", "GARCONS Conseil garage"}));
    plat::Grille *mardi = f->Grid1[1];
    QCOMPARE(mardi->texte(2, 2), QString("1")); // GARCONS / Reun on Tuesday
    QCOMPARE(f->Grid1[0]->texte(2, 2), QString("6,5"));
    QCOMPARE(f->Grid1[0]->texte(2, 3), QString("Notaire"));
    // Only Tuesday is edited: a value and a comment.
    saisir(f.get(), mardi, 2, 2, "3");
    // Column 3 holds the comments. The first letter typed on the grid opens the comment box and
    // goes into it, the rest is typed in the box, and Enter closes it: "B" then "ois" gives
    // "Bois".
    mardi->selectionner(1, 3, 1, 3);
    mardi->setFocus();
    QTest::keyClicks(mardi, "B");
    QVERIFY(f->Cadre1->isVisible());
    QTest::keyClicks(f->Texte1, "ois");
    QTest::keyClick(f->Texte1, Qt::Key_Return);
    QVERIFY(!f->Cadre1->isVisible());
    QCOMPARE(mardi->texte(1, 3), QString("Bois"));
    // BOISCPT / Bilan back to 0: no row left for it.
    f->ChoisitJour(1);
    saisir(f.get(), f->Grid1[0], 1, 1, "");
    QVERIFY(!f->estEnregistree());
    QVERIFY(f->Cde_Val_Click());
    QVERIFY(messages.vide());
    QSqlQuery q =
        m_bl.executer("SELECT projet, tache, lundi, mardi, mercredi FROM hebdos ORDER BY projet");
    QStringList lignes;
    while (q.next())
        lignes << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString()}
                      .join('|');
    // Monday's 6.5 was loaded and not touched; it must survive a save in which the same row gets a
    // new Tuesday. BOISCPT, whose values are now all 0, has no row left, unlike the monthly sheet,
    // which writes rows of zeros.
    QCOMPARE(lignes, QStringList{"GARCONS|REUN|6.5|3|0"});
    QSqlQuery c = m_bl.executer("SELECT projet, jour, commentaire FROM comments ORDER BY jour");
    QStringList commentaires;
    while (c.next())
        commentaires << QStringList{c.value(0).toString(), c.value(1).toString(),
                                    c.value(2).toString()}
                            .join('|');
    // A comment does not need hours beside it: BOISCPT keeps Tuesday's comment although its row in
    // hebdos is gone. Day 0 is Monday, day 1 Tuesday.
    QCOMPARE(commentaires, (QStringList{"GARCONS|0|Notaire", "BOISCPT|1|Bois"}));
}

void tst_vestrane::semaine_projets()
{
    ecrireIni({{"Params/Rapport", "HEBDO"}});
    plat::fixerAujourdhui(QDate(2024, 3, 4));
    plat::EnregistreurMessages messages;
    etat().IndividuCourant = "CPETIT";
    auto f = ouvrirFeuille<hebdo>();
    QVERIFY(!f->semaineDejaEnregistree());
    plat::Grille *lundi = f->Grid1[0];
    saisir(f.get(), lundi, 1, 2, "4");
    // Adding a project keeps what was typed.
    cliquer(f.get(), "Command3D1");
    messages.repondre(plat::vbYes);
    QVERIFY(utilisateur::choisir(f->ListProj, "BOISCPT Comptes Bois"));
    QCOMPARE(lundi->Rows(), 3);
    QCOMPARE(lundi->texte(1, 2), QString("4"));
    // The project is added to the other days as well, here checked on Friday: one heading row and
    // two projects.
    QCOMPARE(f->Grid1[4]->Rows(), 3);
    // A project with a value cannot be removed; one without can.
    messages.effacer();
    messages.repondre(plat::vbYes);
    lundi->selectionner(1, 0, 1, 2);
    // selectionner is called from code here, so the test itself sends the signal that stands for a
    // selection made by the user over the whole project row.
    emit lundi->selectionUtilisateur();
    QCOMPARE(messages.textes(), QStringList{"Projet à supprimer ?"});
    QVERIFY(f->Image3->isVisible());
    QCOMPARE(f->Etiquette6->text(), QString("Suppression Projet"));
    // The position is taken from projets(), which relies on the removal list being in the same
    // order.
    f->ListeSuppression->setCurrentRow(f->projets().indexOf("GARCONS Conseil garage"));
    cliquer(f.get(), "Commande1");
    // GARCONS holds the 4 typed on Monday, so it is refused and the removal panel stays open for
    // another choice.
    QCOMPARE(messages.dernier().texte, QString("Projet non supprimable !"));
    QCOMPARE(lundi->Rows(), 3);
    f->ListeSuppression->setCurrentRow(f->projets().indexOf("BOISCPT Comptes Bois"));
    cliquer(f.get(), "Commande1");
    QCOMPARE(lundi->Rows(), 2);
    QCOMPARE(lundi->texte(1, 0), QString("GARCONS Conseil garage"));
    QVERIFY(!f->Image3->isVisible());
    // Removing the project from the sheet also deletes its association in the main database, the
    // reverse of what adding it did.
    QCOMPARE(
        m_bp.valeur(
                "SELECT count(*) FROM associer WHERE individu = 'CPETIT' AND projet = 'BOISCPT'")
            .toInt(),
        0);
    QCOMPARE(lundi->texte(1, 2), QString("4"));
}

void tst_vestrane::quitterDemande()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrirFeuille<rapport>("01/02/2024");
    saisir(f.get(), f->Grid1, 1, 1, "2");
    // The associations window first asks to save; Cancel opens nothing.
    registre::enregistrer("Fassoc", [] {
        auto *d = new QDialog;
        d->setWindowTitle("Associations");
        return d;
    });
    messages.repondre(plat::vbCancel);
    int ouverts = 0;
    plat::PiloteModal pilote([&](QDialog *) { ++ouverts; });
    // A disabled QAction ignores trigger(), which would make the test pass or fail for the wrong
    // reason.
    f->action("mAssoc")->setEnabled(true);
    f->action("mAssoc")->trigger();
    QCOMPARE(messages.textes(),
             QStringList{"Vous n'avez pas enregistré votre saisie. Enregistrer maintenant ?"});
    QCOMPARE(ouverts, 0);
    // The close box asks too: Cancel keeps the window, No closes it without writing.
    messages.repondre(plat::vbCancel);
    QVERIFY(!f->close());
    QVERIFY(f->isVisible());
    messages.repondre(plat::vbNo);
    // The sheet still exists after closing, since ouvrirFeuille turned off deletion on close; the
    // unique_ptr destroys it at the end.
    QVERIFY(f->close());
    QCOMPARE(compter("SELECT count(*) FROM rapports"), 0);
    // One question for the menu item and one for each of the two attempts to close.
    QCOMPARE(messages.nombre(), 3);
}

QTEST_MAIN(tst_vestrane)
#include "tst_vestrane.moc"
