/*
 * Builds and runs the frame of a sheet window, monthly or weekly according to m_hebdo: menus,
 * header of the individual, cell editor, project list and buttons. After construction charger()
 * must run: it creates the widgets, opens the local and main databases, then the period, and
 * returns false when a database step fails. Changing period or individual, printing, exporting and
 * closing first go through DemandeEnregistrement() and stop on vbCancel. Other windows are mostly
 * opened by name through the registry, and activer() reapplies terms and menu visibility whenever
 * the window becomes active.
 */
#include "timesheet/feuilletemps.h"
#include "timesheet/editeurcellule.h"
#include "timesheet/eintro.h"
#include "timesheet/entreesfeuille.h"
#include "timesheet/fmois.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/reglesfeuille.h"
#include "timesheet/registrerapport.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "fenetres/aide.h"
#include "fenetres/saprop.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/values/texte.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>

namespace {

const QString kQuestionEnregistrer =
    QStringLiteral("Vous n'avez pas enregistré votre saisie. Enregistrer maintenant ?");

// One line per menu item: menu, control name, caption (empty = separator), window opened,
// weekly sheet only.
struct Element
{
    // nom is both the key in m_actions and the name menuChoisi() compares. An empty fenetre leaves
    // the enabling of the item to other code, as for mProjets, whose window depends on AutProjet.
    const char *menu, *nom, *legende, *fenetre;
    bool hebdoSeul;
};
// The order of the lines is the order on screen within each menu. The first column must name an
// entry of kMenus, because construireMenus() finds the menu by it and adds to it directly.
const Element kElements[] = {
    {"mTemps", "mEdition", "&Edition temps passés...", "Eedrappo", false},
    {"mTemps", "mMois", "Autre &mois...", "", false},
    {"mTemps", "mIndividu", "Autre &individu...", "", false},
    {"mTemps", "mExport", "Exporter &temps...", "Export", false},
    {"mTemps", "tiret1", "", "", false},
    {"mTemps", "mQuitter", "&Quitter", "", false},
    {"mDonnees", "mRequetes", "Requêtes vers tableur...", "Rhebdos", true},
    {"mDonnees", "mProjets", "Gestion des projets...", "", false},
    {"mDonnees", "mIndividus", "Gestion des individus...", "findiv", false},
    {"mDonnees", "mTaches", "Gestion des tâches...", "Ftach", true},
    {"mDonnees", "mAssoc", "Gestion associations...", "Fassoc", false},
    {"mAide", "mUtiliser", "&Utiliser l'aide...", "", false},
    {"mAide", "mAideFichier", "&Aide...", "", false},
    {"mAide", "tiret2", "", "", false},
    {"mAide", "mPropos", "A &propos de...", "", false},
    {"mSpecial", "mImpProjets", "Importation des projets...", "ImportProjets", false},
    {"mSpecial", "mImpIndividus", "Importation des individus...", "ImportIndividus", false},
    {"mSpecial", "mImpTaches", "Importation des tâches...", "ImportTaches", true},
    {"mSpecial", "mImpAssoc", "Importation associations...", "ImportAssociations", false},
    {"mSpecial", "tiret3", "", "", false},
    {"mSpecial", "mDico", "Dictionnaire...", "Fdico", false},
};
struct Menu
{
    const char *nom, *legende;
};
const Menu kMenus[] = {
    {"mTemps", "&Temps"}, {"mDonnees", "&Données"}, {"mAide", "&?"}, {"mSpecial", "&Spécial"}};

plat::Base ouvrirBase(const QString &chemin, const QString &connect)
{
    return plat::Base::ouvrir(chemin, connect);
}

} // namespace

// Only notes the kind of sheet; widgets and databases wait for charger(), which can report a
// failure by its result.
FeuilleTemps::FeuilleTemps(bool hebdomadaire, QWidget *parent)
    : QMainWindow(parent), m_hebdo(hebdomadaire)
{
    // Qt destroys the window once its closing is accepted, so it must be created with new and not
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vestrane 2000"));
}

FeuilleTemps::~FeuilleTemps() = default;

// Null when the item was not created, as for a weekly item on a monthly sheet. Callers test
// m_hebdo or the pointer before they use such an item.
QAction *FeuilleTemps::action(const QString &nom) const
{
    return m_actions.value(nom);
}
QMenu *FeuilleTemps::menuNomme(const QString &nom) const
{
    return m_menus.value(nom);
}

void FeuilleTemps::erreurBaseOuverture(const plat::ErreurBase &e)
{
    plat::MsgBox(e.texte() + QLatin1Char('\n') + QStringLiteral("Corrigez ") + etat().FichierIni,
                 plat::vbCritical);
}

void FeuilleTemps::erreurBase(const plat::ErreurBase &e)
{
    using namespace plat::erreurs;
    const int n = e.numero();
    // With these four errors the database could not be found or recognised, so the message names
    // the ini file to correct. Other errors keep their number and go to the general display.
    if (n == FichierIntrouvable || n == CheminInvalide || n == FichierInvalide ||
        n == MoteurInconnu)
        erreurBaseOuverture(e);
    else
        plat::afficherErreur(n, e.texte());
}

void FeuilleTemps::construireMenus()
{
    // The menus come first because the items below look theirs up in m_menus.
    for (const Menu &m : kMenus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(m.legende));
        menu->setObjectName(QString::fromLatin1(m.nom));
        m_menus.insert(menu->objectName(), menu);
    }
    for (const Element &el : kElements) {
        if (el.hebdoSeul && !m_hebdo)
            continue;
        QMenu *menu = m_menus.value(QString::fromLatin1(el.menu));
        const QString nom = QString::fromLatin1(el.nom);
        QAction *a = nullptr;
        // Separators are recorded by name like the other items, which lets tiret3 be hidden
        // together with the imports.
        if (!el.legende[0]) {
            a = menu->addSeparator();
        } else {
            a = menu->addAction(QString::fromUtf8(el.legende));
            connect(a, &QAction::triggered, this, [this, nom] { menuChoisi(nom); });
            // An item whose window is not registered stays visible but greyed.
            if (el.fenetre[0])
                a->setEnabled(registre::estEnregistree(QString::fromLatin1(el.fenetre)));
        }
        a->setObjectName(nom);
        m_actions.insert(nom, a);
    }
    action(QStringLiteral("mAideFichier"))->setVisible(false);
    // Hidden at first; activer() shows it when modeSpecial() holds.
    m_menus.value(QStringLiteral("mSpecial"))->menuAction()->setVisible(false);
    if (basesDifferentes()) {
        for (const char *n :
             {"mImpProjets", "mImpIndividus", "mImpTaches", "mImpAssoc", "tiret3"}) {
            // mImpTaches does not exist on a monthly sheet, hence the test of the pointer.
            if (QAction *a = action(QString::fromLatin1(n)))
                a->setVisible(false);
        }
    }
    // The same choice between fproj and fdos is made again in menuChoisi(); the two must agree, or
    // the item would be enabled for one window and open the other.
    const bool projets = etat().AutProjet != QLatin1String("NON");
    action(QStringLiteral("mProjets"))
        ->setEnabled(
            registre::estEnregistree(projets ? QStringLiteral("fproj") : QStringLiteral("fdos")));
}

void FeuilleTemps::construire()
{
    auto *centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("centre"));
    setCentralWidget(centre);
    auto *d = new QGridLayout(centre);

    auto etiquette = [centre](const char *nom, const QString &texte) {
        auto *l = new QLabel(texte, centre);
        l->setObjectName(QString::fromLatin1(nom));
        return l;
    };
    unite = etiquette("unite", QString());
    mois = etiquette("mois", QString());
    QFont f = mois->font();
    f.setBold(true);
    mois->setFont(f);
    Etiquette1 = etiquette("Etiquette1", QStringLiteral("Nom :"));
    // Empty until lireIndividu() fills it, like Etiquette3 and Etiquette5.
    Etiquette2 = etiquette("Etiquette2", QString());
    Etiquette3 = etiquette("Etiquette3", QString());
    Etiquette4 = etiquette("Etiquette4", QStringLiteral("Société :"));
    Etiquette5 = etiquette("Etiquette5", QString());
    Etiquette1->setBuddy(Etiquette2);
    Etiquette4->setBuddy(Etiquette5);
    auto *haut = new QHBoxLayout;
    haut->addWidget(unite);
    haut->addWidget(mois);
    haut->addSpacing(30);
    haut->addWidget(Etiquette1);
    haut->addWidget(Etiquette2);
    haut->addWidget(Etiquette3);
    haut->addSpacing(30);
    haut->addWidget(Etiquette4);
    haut->addWidget(Etiquette5);
    haut->addStretch();
    d->addLayout(haut, 0, 0);

    editeur = new EditeurCellule(centre);
    EtiquetteProjet = etiquette("EtiquetteProjet", QStringLiteral("Pro&jet à ajouter :"));
    ListProj = new QComboBox(centre);
    ListProj->setObjectName(m_hebdo ? QStringLiteral("Lproj") : QStringLiteral("ListProj"));
    ListProj->setMinimumWidth(300);
    // Lets eventFilter() see the Escape key typed in the list, which closes it without adding a
    // project.
    ListProj->installEventFilter(this);
    EtiquetteProjet->setBuddy(ListProj);
    EtiquetteProjet->hide();
    ListProj->hide();
    // activated is sent only for a choice made by the user. The clear() and setCurrentIndex(-1)
    // calls elsewhere therefore do not start projetChoisi().
    connect(ListProj, &QComboBox::activated, this, &FeuilleTemps::projetChoisi);

    auto bouton = [centre](const char *nom, const QString &legende) {
        auto *b = new QPushButton(legende, centre);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAutoDefault(false);
        return b;
    };
    Command3D1 = bouton("Command3D1", QStringLiteral("Ajouter un &projet..."));
    Cde_Val = bouton("Cde_Val", QStringLiteral("&Enregistrer"));
    Cde_Mois = bouton("Cde_Mois", QStringLiteral("&Autre mois..."));
    Cde_Quit = bouton("Cde_Quit", QStringLiteral("&Quitter"));
    Cde_Dim = bouton("Cde_Dim", QStringLiteral("&Dimension"));
    connect(Command3D1, &QPushButton::clicked, this, &FeuilleTemps::Command3D1_Click);
    connect(Cde_Val, &QPushButton::clicked, this, [this] { Cde_Val_Click(); });
    connect(Cde_Mois, &QPushButton::clicked, this, &FeuilleTemps::Cde_Mois_Click);
    connect(Cde_Quit, &QPushButton::clicked, this, &FeuilleTemps::Cde_Quit_Click);

    // Called once the editor, the list and the buttons exist, so the grid can be tied to them.
    construireFeuille(d, 1);

    auto *bas = new QHBoxLayout;
    bas->addWidget(editeur->EtiquetteCellule);
    bas->addWidget(editeur->Cellule);
    bas->addWidget(editeur->Image1);
    bas->addWidget(editeur->Image2);
    bas->addSpacing(20);
    bas->addWidget(Command3D1);
    bas->addWidget(EtiquetteProjet);
    bas->addWidget(ListProj);
    bas->addStretch();
    bas->addWidget(Cde_Val);
    bas->addWidget(Cde_Mois);
    bas->addWidget(Cde_Dim);
    bas->addWidget(Cde_Quit);
    // rowCount() places this bar under whatever construireFeuille() added, without assuming that
    // it took a single row.
    d->addLayout(bas, d->rowCount(), 0);
}

bool FeuilleTemps::charger()
{
    CurseurAttente();
    // Menus and widgets precede the databases because later steps write into them: lireIndividu()
    // fills the labels and activer() changes the menu texts.
    construireMenus();
    construire();
    const Etat &e = etat();
    try {
        m_locale = ouvrirBase(e.BaseLocale, e.ConnectLocale);
        m_principale = ouvrirBase(e.BasePrincipale, e.ConnectPrincipale);
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        erreurBase(err);
        return false;
    }
    // Stands outside the try blocks because it catches its own database errors: an unreadable name
    // does not prevent the sheet from opening.
    lireIndividu();
    try {
        ouvrirPeriode();
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        erreurBase(err);
        return false;
    }
    activer();
    CurseurNormal();
    return true;
}

void FeuilleTemps::lireIndividu()
{
    const QString code = plat::Trim(etat().IndividuCourant);
    try {
        QSqlQuery q = m_principale.executer(
            QStringLiteral("SELECT prenom, nom, societe FROM individus WHERE individu = ?"),
            {code});
        if (q.next()) {
            Etiquette2->setText(plat::Trim(q.value(0).toString()));
            Etiquette3->setText(plat::Trim(q.value(1).toString()));
            Etiquette5->setText(plat::Trim(q.value(2).toString()));
            return;
        }
    } catch (const plat::ErreurBase &) {
    }
    // Reached by an unknown code and by a failed query alike. Without a personalised term the
    // header then reads "Individu inconnu", and menuChoisi() passes that same text on to printing
    // and export.
    Etiquette2->setText(terme(4, QStringLiteral("Individu")));
    Etiquette3->setText(QStringLiteral("inconnu"));
}

// Runs at loading and again at each activation, so it must bear repetition: captions are rebuilt
// from the terms and never extended from their current text.
void FeuilleTemps::activer()
{
    ChargerTermesRapport();
    const Etat &e = etat();
    if (e.TermesPerso) {
        Etiquette4->setText(terme(1) + QStringLiteral(" :"));
        action(QStringLiteral("mIndividu"))
            ->setText(QStringLiteral("Autre &") + terme(4) + QStringLiteral("..."));
        action(QStringLiteral("mProjets"))
            ->setText(QStringLiteral("Gestion ") + terme(2) + QStringLiteral("..."));
        action(QStringLiteral("mIndividus"))
            ->setText(QStringLiteral("Gestion ") + terme(4) + QStringLiteral("..."));
        action(QStringLiteral("mImpProjets"))
            ->setText(QStringLiteral("Importation ") + terme(2) + QStringLiteral("..."));
        action(QStringLiteral("mImpIndividus"))
            ->setText(QStringLiteral("Importation ") + terme(4) + QStringLiteral("..."));
        // The two task items exist only on a weekly sheet; elsewhere action() would give null. The
        // test of AutTache below checks m_hebdo first for the same reason.
        if (m_hebdo) {
            action(QStringLiteral("mTaches"))
                ->setText(QStringLiteral("Gestion ") + terme(11) + QStringLiteral("..."));
            action(QStringLiteral("mImpTaches"))
                ->setText(QStringLiteral("Importation ") + terme(11) + QStringLiteral("..."));
        }
    }
    if (modeSpecial())
        m_menus.value(QStringLiteral("mSpecial"))->menuAction()->setVisible(true);
    if (m_hebdo && e.AutTache == QLatin1String("NON")) {
        action(QStringLiteral("mTaches"))->setVisible(false);
        action(QStringLiteral("mImpTaches"))->setVisible(false);
    }
    // Comes last, once the shared captions and the visibility of the menus are settled.
    activationSuite();
    CurseurNormal();
}

void FeuilleTemps::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // Activation may be signalled before charger() has built anything. A central widget shows that
    // construire() has been entered, and so that the menus, built before it, exist.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && centralWidget())
        activer();
}

// The project list and the button that opens it replace each other in the bottom bar. This
// restores the button, and may be called with the list already hidden, as DemandeEnregistrement()
// often does.
void FeuilleTemps::masquerListeProjets()
{
    ListProj->clear();
    ListProj->hide();
    EtiquetteProjet->hide();
    Command3D1->show();
}

// Returns 0 when nothing is waiting to be saved, otherwise the user's answer. Callers need only
// test for vbCancel: vbYes comes back only after a successful save, and vbNo lets them go on
// without the input.
int FeuilleTemps::DemandeEnregistrement()
{
    masquerListeProjets();
    // The cell being typed is ended before m_enregistree is read, so that its value counts in the
    // decision.
    editeur->FinSaisie();
    if (m_enregistree)
        return 0;
    int r = plat::MsgBox(kQuestionEnregistrer, plat::vbYesNoCancel | plat::vbQuestion);
    // A failed save is turned into a cancel, so the caller stops and the input stays on screen.
    if (r == plat::vbYes && !enregistrer())
        r = plat::vbCancel;
    return r;
}

bool FeuilleTemps::Cde_Val_Click()
{
    // Ends the typing in progress so that the last cell is part of what is saved.
    editeur->FinSaisie();
    return enregistrer();
}

void FeuilleTemps::Cde_Mois_Click()
{
    if (DemandeEnregistrement() == plat::vbCancel)
        return;
    CurseurAttente();
    fmois dialogue(this);
    plat::montrerModal(&dialogue);
    try {
        // Called however the dialogue was closed, so it must cope with a dialogue left without a
        // choice.
        moisChoisi();
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        erreurBase(err);
    }
    CurseurNormal();
}

void FeuilleTemps::Cde_Quit_Click()
{
    close();
}

// The button, the menu and the title bar all end here, so the question has one place. Code that
// has already asked it calls setEnregistree(true) before close(), to avoid asking twice.
void FeuilleTemps::closeEvent(QCloseEvent *e)
{
    if (DemandeEnregistrement() == plat::vbCancel) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

// nullopt stands for an unknown code or a failed query; an empty string means that the project
// exists without a title.
std::optional<QString> FeuilleTemps::libelleProjet(const QString &code) const
{
    try {
        QSqlQuery q = m_principale.executer(
            QStringLiteral("SELECT intitule FROM projets WHERE projet = ?"), {plat::Trim(code)});
        if (q.next())
            return plat::Trim(q.value(0).toString());
    } catch (const plat::ErreurBase &) {
    }
    return std::nullopt;
}

QStringList FeuilleTemps::projetsAssocies() const
{
    QStringList r;
    // The LEFT JOIN keeps an association whose project is no longer in projets: its entry is then
    // the code and a blank. Database errors are not caught here and reach the caller.
    QSqlQuery q =
        m_principale.executer(QStringLiteral("SELECT a.projet, p.intitule FROM associer a LEFT "
                                             "JOIN projets p ON p.projet = a.projet "
                                             "WHERE a.individu = ? ORDER BY a.rowid"),
                              {plat::Trim(etat().IndividuCourant)});
    while (q.next())
        r << plat::Trim(q.value(0).toString()) + QLatin1Char(' ') +
                 plat::Trim(q.value(1).toString());
    return r;
}

void FeuilleTemps::Command3D1_Click()
{
    CurseurAttente();
    editeur->FinSaisie();
    // Taken before the list is filled, to leave out the projects already on the sheet. Case is
    // ignored: with "PRJ1" on the sheet, "prj1" is not offered.
    const QStringList presents = projetsDeLaFeuille();
    ListProj->clear();
    try {
        QSqlQuery q = m_principale.executer(QStringLiteral("SELECT projet, intitule FROM projets"));
        while (q.next()) {
            const QString code = plat::Trim(q.value(0).toString());
            if (!presents.contains(code, Qt::CaseInsensitive))
                ListProj->addItem(code + QLatin1Char(' ') + plat::Trim(q.value(1).toString()));
        }
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        erreurBase(err);
        return;
    }
    // The button gives way to the list only now, so an error above leaves the button in place. The
    // index is cleared because Qt selects the first entry added to an empty list.
    ListProj->setCurrentIndex(-1);
    Command3D1->hide();
    EtiquetteProjet->show();
    ListProj->show();
    ListProj->setFocus();
    CurseurNormal();
}

bool FeuilleTemps::eventFilter(QObject *o, QEvent *e)
{
    if (o == ListProj && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        masquerListeProjets();
        // Returning true consumes the key, so that Escape has no further effect.
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

void FeuilleTemps::projetChoisi(int index)
{
    if (index < 0)
        return;
    const QString element = ListProj->itemText(index);
    if (plat::MsgBox(QStringLiteral("Ajouter le projet ?"), plat::vbYesNo | plat::vbQuestion) !=
        plat::vbYes) {
        // After a refusal the list stays open with nothing selected, ready for another choice.
        ListProj->setCurrentIndex(-1);
        return;
    }
    // Undoes the "code, blank, title" form given to the entries by Command3D1_Click().
    const auto [code, libelle] = feuille::decouperElement(element);
    etat().CodeImpose = plat::texteFixe(code, 8);
    const QString individu = plat::Trim(etat().IndividuCourant);
    try {
        // The association is inserted only if absent: a project already associated but not on the
        // sheet can be chosen without creating a second row.
        if (!m_principale
                 .valeur(QStringLiteral("SELECT 1 FROM associer WHERE individu = ? AND projet = ?"),
                         {individu, code})
                 .isValid())
            m_principale.executerModif(
                QStringLiteral("INSERT INTO associer (individu, projet) VALUES (?, ?)"),
                {individu, code});
        plat::libererVerrous();
    } catch (const plat::ErreurBase &err) {
        erreurBase(err);
        return;
    }
    // The project joins the sheet only after its association is recorded. On an error the return
    // above leaves the sheet unchanged and the list open.
    ajouterProjet(code, libelle);
    masquerListeProjets();
}

void FeuilleTemps::gestionIndividus()
{
    // The weekly sheet gives way to a new identification after the individuals window, whereas the
    // monthly one stays open and opens that window without waiting for it.
    if (m_hebdo) {
        if (DemandeEnregistrement() == plat::vbCancel)
            return;
        registre::ouvrirModal(QStringLiteral("findiv"));
        // After the answer vbNo the input is still unsaved; marking it as saved keeps closeEvent()
        // from asking again.
        setEnregistree(true);
        // Shown before close(), since Qt by default ends the application when its last visible
        // window closes.
        Eintro::montrer();
        close();
    } else {
        registre::ouvrir(QStringLiteral("findiv"));
    }
}

void FeuilleTemps::menuChoisi(const QString &nom)
{
    Etat &e = etat();
    // Shared by printing and export. The inputs are taken from the header labels, not read again
    // from the database: "Paul" and "Martin" give "Paul Martin".
    auto remettre = [&](const QString &fenetre) {
        if (DemandeEnregistrement() == plat::vbCancel)
            return;
        registre::ouvrirModal(
            fenetre,
            {{entreesFeuille::Individu, Etiquette2->text() + QLatin1Char(' ') + Etiquette3->text()},
             {entreesFeuille::Societe, Etiquette5->text()}});
    };
    // One handler serves all the branches: a database error that escapes from a window being
    // opened or from a follow-up step ends here, with the cursor restored in case it was left
    // waiting.
    try {
        if (nom == QLatin1String("mEdition")) {
            remettre(QStringLiteral("Eedrappo"));
        } else if (nom == QLatin1String("mExport")) {
            remettre(QStringLiteral("Export"));
        } else if (nom == QLatin1String("mMois")) {
            Cde_Mois_Click();
        } else if (nom == QLatin1String("mIndividu")) {
            if (DemandeEnregistrement() == plat::vbCancel)
                return;
            // The same sequence as in gestionIndividus(): mark as saved, show the identification,
            // then close.
            setEnregistree(true);
            Eintro::montrer();
            close();
        } else if (nom == QLatin1String("mQuitter")) {
            close();
        } else if (nom == QLatin1String("mRequetes")) {
            registre::ouvrirModal(QStringLiteral("Rhebdos"));
        } else if (nom == QLatin1String("mProjets")) {
            if (DemandeEnregistrement() == plat::vbCancel)
                return;
            registre::ouvrirModal(e.AutProjet == QLatin1String("NON") ? QStringLiteral("fdos")
                                                                      : QStringLiteral("fproj"));
            // Runs after the modal window has returned, when the projects shown by the sheet may
            // have changed.
            apresGestion();
        } else if (nom == QLatin1String("mIndividus")) {
            gestionIndividus();
        } else if (nom == QLatin1String("mTaches")) {
            if (DemandeEnregistrement() == plat::vbCancel)
                return;
            registre::ouvrirModal(QStringLiteral("Ftach"));
            apresGestion();
        } else if (nom == QLatin1String("mAssoc")) {
            if (DemandeEnregistrement() == plat::vbCancel)
                return;
            registre::ouvrirModal(QStringLiteral("Fassoc"));
            apresAssociations();
        } else if (nom == QLatin1String("mUtiliser")) {
            afficherAide(QStringLiteral("aide"));
        } else if (nom == QLatin1String("mAideFichier")) {
            afficherAide(aideAttachee());
        } else if (nom == QLatin1String("mPropos")) {
            SaProp a(this, QStringLiteral("Vestrane 2000"));
            plat::montrerModal(&a);
        } else {
            // Items without a branch above, the imports and the dictionary, take their window from
            // kElements. Another item of that kind needs only a line in the table and a registered
            // window.
            for (const Element &el : kElements) {
                if (nom == QLatin1String(el.nom) && el.fenetre[0])
                    registre::ouvrirModal(QString::fromLatin1(el.fenetre));
            }
        }
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        erreurBase(err);
    }
}
