/*
 * Shows and saves the times of one individual for one week, with a grid per day, a row per project
 * and a column per task, then a comment column. allerA is the way into a week: it sets m_lundi and
 * DateCourante, ChargeSemaine rebuilds the project and task lists and fills the seven grids, then
 * ChoisitJour shows a day. From then on the grids hold the data, and enregistrer reads them back
 * whole. Column positions follow the order of m_taches, so that list must not change between
 * filling and saving. m_remplissage silences the handlers while code changes the tabs or the
 * comment field.
 */
#include "timesheet/hebdo.h"
#include "timesheet/editeurcellule.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/reglesfeuille.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/horloge.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const char *const kJours[7] = {"LUNDI",    "MARDI",  "MERCREDI", "JEUDI",
                               "VENDREDI", "SAMEDI", "DIMANCHE"};

// Only the displayed heading is changed, for instance "REUNION" to "Reunion". Comparisons and
// saving use m_taches, which keeps the task as it was read.
QString entete(const QString &tache)
{
    return tache.left(1).toUpper() + tache.mid(1).toLower();
}
} // namespace

hebdo::hebdo(QWidget *parent) : FeuilleTemps(true, parent)
{
    setObjectName(QStringLiteral("hebdo"));
}

// Takes three rows of the caller's layout: ligne for navigation, ligne + 1 for the grids, ligne +
// 2 for the comment and removal panels.
void hebdo::construireFeuille(QGridLayout *d, int ligne)
{
    QWidget *c = centralWidget();
    auto *nav = new QHBoxLayout;
    autresem0 = new QPushButton(QStringLiteral("<<"), c);
    autresem0->setObjectName(QStringLiteral("autresem(0)"));
    autresem0->setAccessibleName(QStringLiteral("Semaine précédente"));
    autresem0->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    autresem1 = new QPushButton(QStringLiteral(">>"), c);
    autresem1->setObjectName(QStringLiteral("autresem(1)"));
    autresem1->setAccessibleName(QStringLiteral("Semaine suivante"));
    autresem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    for (QPushButton *b : {autresem0, autresem1})
        b->setAutoDefault(false);
    sem = new QLabel(c);
    sem->setObjectName(QStringLiteral("sem"));
    nav->addWidget(autresem0);
    nav->addWidget(sem);
    nav->addWidget(autresem1);
    nav->addSpacing(20);
    Jour = new QTabBar(c);
    Jour->setObjectName(QStringLiteral("Jour"));
    Jour->setAccessibleName(QStringLiteral("Jour de la semaine"));
    // The tabs are added before the signals are connected. The first addTab makes a tab current,
    // and a handler running then would reach grids that don't exist yet.
    for (const char *j : kJours)
        Jour->addTab(QString::fromLatin1(j));
    nav->addWidget(Jour);
    nav->addStretch();
    d->addLayout(nav, ligne, 0);
    connect(autresem0, &QPushButton::clicked, this, [this] { autresem_Click(0); });
    connect(autresem1, &QPushButton::clicked, this, [this] { autresem_Click(1); });
    // tabBarClicked also fires for the tab already shown, so a click on it selects the first cell
    // again. Tab indexes start at 0 and ChoisitJour counts from 1.
    connect(Jour, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0)
            ChoisitJour(i + 1);
    });
    // Catches changes made without a click, such as the arrow keys. The test against m_jour avoids
    // a second run when the click handler has already changed the day.
    connect(Jour, &QTabBar::currentChanged, this, [this](int i) {
        if (!m_remplissage && i >= 0 && i != m_jour)
            ChoisitJour(i + 1);
    });

    m_pile = new QStackedWidget(c);
    for (int j = 0; j < 7; ++j) {
        auto *g = new plat::Grille(m_pile);
        g->setObjectName(QStringLiteral("Grid1(%1)").arg(j));
        g->setAccessibleName(QStringLiteral("Temps du ") + plat::nomJour(j + 1));
        m_pile->addWidget(g);
        Grid1[j] = g;
        // All seven grids share one slot, which works on grilleAffichee(): the stack shows one
        // grid at a time, the one at m_jour.
        connect(g, &plat::Grille::selectionUtilisateur, this, &hebdo::selectionGrille);
    }
    d->addWidget(m_pile, ligne + 1, 0);
    d->setRowStretch(ligne + 1, 1);

    Cadre1 = new QFrame(c);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    Cadre1->setFrameShape(QFrame::StyledPanel);
    auto *lc = new QHBoxLayout(Cadre1);
    EtiquetteCommentaire = new QLabel(QStringLiteral("&Commentaire:"), Cadre1);
    Texte1 = new QLineEdit(Cadre1);
    Texte1->setObjectName(QStringLiteral("Texte1"));
    plat::limiterSaisie(Texte1, 50);
    EtiquetteCommentaire->setBuddy(Texte1);
    lc->addWidget(EtiquetteCommentaire);
    lc->addWidget(Texte1, 1);
    Cadre1->hide();
    Texte1->installEventFilter(this);
    // Copies each keystroke into the grid while the comment panel is open, so the grid is up to
    // date even if the panel is closed without Enter. Text set by ouvrirCommentaire is ignored
    // thanks to m_remplissage.
    connect(Texte1, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_remplissage || !Cadre1->isVisible())
            return;
        grilleAffichee()->setTexte(m_ligneCommentaire, colonneCommentaire(), t);
        setEnregistree(false);
    });

    Image3 = new QFrame(c);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setFrameShape(QFrame::StyledPanel);
    auto *ls = new QVBoxLayout(Image3);
    Etiquette6 = new QLabel(Image3);
    Etiquette6->setObjectName(QStringLiteral("Etiquette6"));
    ListeSuppression = new QListWidget(Image3);
    ListeSuppression->setObjectName(QStringLiteral("ListProj"));
    Etiquette6->setBuddy(ListeSuppression);
    Commande1 = new QPushButton(QStringLiteral("Supp&rimer"), Image3);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande2 = new QPushButton(QStringLiteral("A&bandon"), Image3);
    Commande2->setObjectName(QStringLiteral("Commande2"));
    ls->addWidget(Etiquette6);
    ls->addWidget(ListeSuppression);
    auto *lb = new QHBoxLayout;
    lb->addWidget(Commande1);
    lb->addWidget(Commande2);
    ls->addLayout(lb);
    Image3->hide();
    connect(ListeSuppression, &QListWidget::currentRowChanged, this,
            [this](int r) { Commande1->setEnabled(r >= 0); });
    connect(Commande1, &QPushButton::clicked, this, &hebdo::Commande1_Click);
    connect(Commande2, &QPushButton::clicked, this, &hebdo::Commande2_Click);

    auto *bas = new QHBoxLayout;
    bas->addWidget(Cadre1, 1);
    bas->addWidget(Image3);
    d->addLayout(bas, ligne + 2, 0);

    // Column 0 holds the project and the last one the comment, so times go in between: with 3
    // tasks, columns 1 to 3 accept figures and column 4 is the comment. m_taches is read at each
    // call, so the rule follows a reload.
    editeur->setColonneSaisie([this](int col) { return col >= 1 && col <= int(m_taches.size()); });
    // Refuses the blank row that stands in when the individual has no project.
    editeur->setLigneSaisie(
        [this](int l) { return !plat::Trim(grilleAffichee()->texte(l, 0)).isEmpty(); });
    connect(editeur, &EditeurCellule::celluleValidee, this, [this] { setEnregistree(false); });
    // Opens the comment only if the selection ends on the clicked cell, so a drag that finishes
    // elsewhere doesn't open it.
    connect(editeur, &EditeurCellule::clicCellule, this, [this](int l, int col, Qt::MouseButton) {
        if (col == colonneCommentaire() && grilleAffichee()->SelEndRow() == l &&
            grilleAffichee()->SelEndCol() == col)
            ouvrirCommentaire(l, QString(), false);
    });
    // Enter opens the comment with its text selected; another key is passed on as the first
    // character typed.
    connect(editeur, &EditeurCellule::toucheAutreColonne, this,
            [this](int l, int col, QKeyEvent *k) {
                if (col != colonneCommentaire())
                    return;
                const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
                ouvrirCommentaire(l, entree ? QString() : k->text(), !entree);
            });
    connect(Cde_Dim, &QPushButton::clicked, this, &hebdo::Cde_Dim_Click);
}

void hebdo::activationSuite()
{
    unite->setText(QStringLiteral("Saisie des temps passés en ") + plat::Trim(etat().Unite) +
                   QStringLiteral(" de"));
}

// The width setting is text; when it isn't a number, 900 is used.
int hebdo::largeurTaches()
{
    const Etat &e = etat();
    return plat::IsNumeric(e.Largeur) ? int(plat::Val(e.Largeur)) : 900;
}

void hebdo::ouvrirPeriode()
{
    // The load: the week of today, on today's tab.
    const QDate aujourdhui = plat::aujourdhui();
    allerA(feuille::LundiDeLaSemaine(aujourdhui), feuille::indexJour(aujourdhui));
}

// Opens the first Monday of the chosen month, on the Monday tab. If DateCourante can't be read as
// a date, the current month is used.
void hebdo::moisChoisi()
{
    const QDate premier = feuille::lirePeriode(etat().DateCourante);
    allerA(feuille::PremierLundi(premier.isValid() ? premier : plat::aujourdhui()), 1);
}

// The date is set first because ChargeSemaine queries by m_lundi, and the day is chosen last
// because ChoisitJour selects a cell in the filled grids. lundi must be a Monday: the days are
// counted from it.
void hebdo::allerA(const QDate &lundi, int jour)
{
    CurseurAttente();
    m_lundi = lundi;
    etat().DateCourante = feuille::textePeriode(lundi);
    ChargeSemaine();
    ChoisitJour(jour);
    CurseurNormal();
}

// Blank names are dropped and duplicates are found regardless of case, the first spelling winning.
// With no task at all and AutTache at "NON", a single TEMPS column is supplied so that time can
// still be entered.
QStringList hebdo::listeTaches() const
{
    QStringList r;
    QSqlQuery q = basePrincipale().executer(QStringLiteral("SELECT tache FROM taches"));
    while (q.next()) {
        const QString t = plat::Trim(q.value(0).toString());
        if (!t.isEmpty() && !r.contains(t, Qt::CaseInsensitive))
            r << t;
    }
    if (r.isEmpty() && etat().AutTache == QLatin1String("NON"))
        r << QStringLiteral("TEMPS");
    return r;
}

void hebdo::ChargeSemaine()
{
    const feuille::Semaine s =
        feuille::chargerSemaine(baseLocale(), plat::Trim(etat().IndividuCourant), m_lundi);
    // Tells whether the week already has stored lines. selectionGrille reads it to refuse removing
    // a project from such a week.
    m_dejaEnregistree = !s.lignes.isEmpty();
    m_projets.clear();
    for (const QString &p : projetsAssocies()) {
        const auto [code, libelle] = feuille::decouperElement(p);
        // "Inconnu" appears only when the association has no label and the project isn't found
        // either.
        m_projets << code + QLatin1Char(' ') +
                         (libelle.isEmpty() && !libelleProjet(code) ? QStringLiteral("Inconnu")
                                                                    : libelle);
    }
    m_taches = listeTaches();
    // Recomputed for each stored line, so that a project added for one line is seen by the next
    // and isn't added twice.
    auto codes = [this] {
        QStringList c;
        for (const QString &p : m_projets)
            c << feuille::codeDuLibelle(p).toUpper();
        return c;
    };
    // Stored lines may name a project no longer associated or a task no longer in the table. Both
    // are added to the lists, otherwise their times would have no cell and would be absent from
    // what enregistrer collects.
    for (const feuille::LigneSemaine &l : s.lignes) {
        const QString code = plat::Trim(l.projet);
        if (!codes().contains(code.toUpper())) {
            const auto lib = libelleProjet(code);
            m_projets << code + QLatin1Char(' ') +
                             ((!lib || lib->isEmpty()) ? QStringLiteral("<< Inconnu >>") : *lib);
        }
        if (!m_taches.contains(plat::Trim(l.tache), Qt::CaseInsensitive))
            m_taches << plat::Trim(l.tache).toUpper();
    }
    // Sorting has to come before the grids are filled, because a task's place in m_taches decides
    // its column.
    m_projets.sort();
    m_taches.sort();
    remplirGrilles(s);
    setEnregistree(true);
}

// Rebuilds each grid from its heading and one blank row, appends the projects, then drops the
// blank row. With 2 projects the row count goes 2, 4, 3. With none, the blank row stays, and
// ajouterProjet recognises it later.
void hebdo::remplirGrilles(const feuille::Semaine &s)
{
    const QString sep = etat().SepDecimal;
    const int largeur = largeurTaches();
    for (int j = 0; j < 7; ++j) {
        plat::Grille *g = Grid1[j];
        g->setRows(2);
        g->setCols(int(m_taches.size()) + 2);
        for (int c = 0; c < g->Cols(); ++c)
            g->setTexte(1, c, QString());
        g->setTexte(0, 0,
                    etat().TermesPerso ? terme(2) + QStringLiteral(" \\ ") + terme(11)
                                       : QStringLiteral("Projets \\ Tâches"));
        g->setLargeurColonne(0, 2000);
        for (int t = 0; t < m_taches.size(); ++t) {
            g->setTexte(0, t + 1, entete(m_taches.at(t)));
            g->setLargeurColonne(t + 1, largeur);
            g->setAlignementColonne(t + 1, plat::Grille::Droite);
        }
        g->setTexte(0, colonneCommentaire(), QStringLiteral("Commentaires"));
        g->setLargeurColonne(colonneCommentaire(), 6825);
        for (const QString &p : m_projets) {
            const QString code = feuille::codeDuLibelle(p);
            QStringList cellules{p};
            for (const QString &t : m_taches) {
                QString v;
                // Looks up the time by project code and task, ignoring case. There is no early
                // exit, so if two lines match, the last one is shown.
                for (const feuille::LigneSemaine &l : s.lignes) {
                    if (plat::Trim(l.projet).compare(code, Qt::CaseInsensitive) == 0 &&
                        plat::Trim(l.tache).compare(t, Qt::CaseInsensitive) == 0)
                        v = feuille::texteAffiche(l.jours[j], sep);
                }
                cellules << v;
            }
            QString commentaire;
            for (const feuille::CommentaireJour &c : s.commentaires) {
                if (c.jour == j && plat::Trim(c.projet).compare(code, Qt::CaseInsensitive) == 0)
                    commentaire = plat::Trim(c.commentaire);
            }
            cellules << commentaire;
            g->ajouterLigne(plat::Grille::ligne(cellules));
        }
        // Done after the appends, so the grid keeps at least one row under its heading.
        if (!m_projets.isEmpty())
            g->supprimerLigne(1);
    }
}

// Open input is ended before m_jour changes, since fermerCommentaire acts on the grid at m_jour
// and the editor is still attached to the old one. d is forced into 1 to 7, so 0 gives Monday and
// 9 Sunday.
void hebdo::ChoisitJour(int d)
{
    CurseurAttente();
    d = std::clamp(d, 1, 7);
    masquerListeProjets();
    fermerCommentaire();
    editeur->FinSaisie();
    m_jour = d - 1;
    // Without this flag, setCurrentIndex would come back here through currentChanged's handler if
    // its other test were ever relaxed.
    m_remplissage = true;
    Jour->setCurrentIndex(m_jour);
    m_remplissage = false;
    for (int i = 0; i < 7; ++i)
        Jour->setTabTextColor(i, i == m_jour ? QColor(Qt::red)
                                             : palette().color(QPalette::WindowText));
    // With a Monday of 1 January and d = 3, m_jour is 2 and the day shown is 3 January.
    const QDate jour = m_lundi.addDays(m_jour);
    mois->setText(plat::nomJour(jour.dayOfWeek()) + QLatin1Char(' ') +
                  jour.toString(QStringLiteral("dd")) + QLatin1Char(' ') +
                  plat::nomMois(jour.month()) + QLatin1Char(' ') + QString::number(jour.year()));
    sem->setText(QStringLiteral("Semaine No ") + QString::number(feuille::numeroSemaine(jour)));
    m_pile->setCurrentIndex(m_jour);
    editeur->setGrille(Grid1[m_jour]);
    Grid1[m_jour]->selectionner(1, 1, 1, 1);
    CurseurNormal();
}

// Index 0 goes back 7 days, another value goes forward 7. Cancelling the save question keeps the
// current week.
void hebdo::autresem_Click(int index)
{
    if (DemandeEnregistrement() == plat::vbCancel)
        return;
    try {
        allerA(m_lundi.addDays(index == 0 ? -7 : 7), 1);
    } catch (const plat::ErreurBase &e) {
        // The exception skipped the CurseurNormal at the end of allerA, so the cursor is restored
        // before the message.
        CurseurNormal();
        erreurBase(e);
    }
}

// When opened by typing, the character is added to the existing comment, "abc" and "d" giving
// "abcd", and the cursor goes to the end. Otherwise the whole text is selected, so typing replaces
// it. A row without a project has no comment.
void hebdo::ouvrirCommentaire(int ligne, const QString &debut, bool parFrappe)
{
    plat::Grille *g = grilleAffichee();
    if (plat::Trim(g->texte(ligne, 0)).isEmpty())
        return;
    editeur->FinSaisie();
    m_ligneCommentaire = ligne;
    m_remplissage = true;
    Texte1->setText(parFrappe ? plat::Trim(g->texte(ligne, colonneCommentaire())) + debut
                              : plat::Trim(g->texte(ligne, colonneCommentaire())));
    m_remplissage = false;
    Cadre1->show();
    Texte1->setFocus();
    if (parFrappe) {
        Texte1->deselect();
        Texte1->setCursorPosition(int(Texte1->text().size()));
        // The textChanged handler was silenced while the text was set, so the grid and the unsaved
        // mark are updated here.
        g->setTexte(ligne, colonneCommentaire(), Texte1->text());
        setEnregistree(false);
    } else {
        Texte1->selectAll();
    }
}

void hebdo::fermerCommentaire()
{
    if (!Cadre1 || !Cadre1->isVisible())
        return;
    Cadre1->hide();
    grilleAffichee()->setFocus();
}

// Enter and Escape both keep the text; Escape doesn't bring the old comment back. Returning true
// stops the key from reaching the field.
bool hebdo::eventFilter(QObject *o, QEvent *e)
{
    if (o == Texte1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
            grilleAffichee()->setTexte(m_ligneCommentaire, colonneCommentaire(), Texte1->text());
            fermerCommentaire();
            return true;
        }
    }
    return FeuilleTemps::eventFilter(o, e);
}

// Selecting several columns of a single row is the gesture that offers removal: columns 1 to 4 of
// row 3 do, one cell or several rows don't. The row isn't used to pick the project; the user
// chooses it in the list.
void hebdo::selectionGrille()
{
    plat::Grille *g = grilleAffichee();
    const int l = g->SelStartRow();
    if (m_dejaEnregistree || g->SelEndRow() != l || g->SelEndCol() == g->SelStartCol())
        return;
    const QString t = terme(2, QStringLiteral("Projet"));
    if (plat::MsgBox(t + QStringLiteral(" à supprimer ?"), plat::vbYesNo | plat::vbQuestion) !=
        plat::vbYes)
        return;
    Etiquette6->setText(QStringLiteral("Suppression ") + t);
    ListeSuppression->clear();
    ListeSuppression->addItems(m_projets);
    ListeSuppression->setCurrentRow(-1);
    // Set explicitly, because currentRowChanged isn't emitted when the row was already -1.
    Commande1->setEnabled(false);
    Image3->show();
    ListeSuppression->setFocus();
}

void hebdo::Commande2_Click()
{
    ListeSuppression->setCurrentRow(-1);
    Commande1->setEnabled(false);
    Image3->hide();
}

// Works in two passes, so a refusal leaves everything untouched: all seven days are checked for
// times before any row is deleted. A comment alone doesn't block the removal and goes with its
// row.
void hebdo::Commande1_Click()
{
    const int i = ListeSuppression->currentRow();
    if (i < 0)
        return;
    const QString element = ListeSuppression->item(i)->text();
    // Rows are compared by code, since ajouterProjet writes the code in a fixed width of 8 in the
    // grids but unpadded in m_projets, so the full texts can differ.
    const QString code = feuille::codeDuLibelle(element);
    for (plat::Grille *g : Grid1) {
        for (int l = 1; l < g->Rows(); ++l) {
            if (feuille::codeDuLibelle(g->texte(l, 0)).compare(code, Qt::CaseInsensitive) != 0)
                continue;
            for (int c = 1; c <= m_taches.size(); ++c) {
                if (!plat::Trim(g->texte(l, c)).isEmpty()) {
                    plat::MsgBox(terme(2, QStringLiteral("Projet")) +
                                     QStringLiteral(" non supprimable !"),
                                 plat::vbExclamation);
                    return;
                }
            }
        }
    }
    for (plat::Grille *g : Grid1) {
        // Goes from the bottom up, so that deleting a row doesn't shift those still to be
        // examined.
        for (int l = g->Rows() - 1; l >= 1; --l) {
            if (feuille::codeDuLibelle(g->texte(l, 0)).compare(code, Qt::CaseInsensitive) == 0)
                g->supprimerLigne(l);
        }
    }
    // Also removes the link between individual and project, which deleting the grid rows doesn't
    // touch.
    try {
        basePrincipale().executerModif(
            QStringLiteral("DELETE FROM associer WHERE individu = ? AND projet = ?"),
            {plat::Trim(etat().IndividuCourant), code});
        plat::libererVerrous();
    } catch (const plat::ErreurBase &e) {
        erreurBase(e);
    }
    m_projets.removeAll(element);
    Commande2_Click();
}

QStringList hebdo::projetsDeLaFeuille() const
{
    QStringList r;
    for (const QString &p : m_projets)
        r << feuille::codeDuLibelle(p);
    return r;
}

// The new project goes last, in the list and in the grids; the next ChargeSemaine puts it in
// sorted order.
void hebdo::ajouterProjet(const QString &code, const QString &libelle)
{
    // The entries of the week stay: the row is added to every day's grid.
    const QString element = code + QLatin1Char(' ') + libelle;
    m_projets << element;
    for (plat::Grille *g : Grid1) {
        // Tested before the append, which would change the row count. The blank row is deleted
        // after it, so the grid is never left without a data row.
        const bool vide = g->Rows() == 2 && plat::Trim(g->texte(1, 0)).isEmpty();
        QStringList cellules{plat::texteFixe(code, 8) + QLatin1Char(' ') + libelle};
        for (int c = 1; c < g->Cols(); ++c)
            cellules << QString();
        g->ajouterLigne(plat::Grille::ligne(cellules));
        if (vide)
            g->supprimerLigne(1);
    }
}

// The grids are the only source of the save, so a cell being edited and an open comment are first
// written into them. Returns false on a database error, leaving the sheet marked as it was.
bool hebdo::enregistrer()
{
    CurseurAttente();
    editeur->FinSaisie();
    if (Cadre1->isVisible())
        grilleAffichee()->setTexte(m_ligneCommentaire, colonneCommentaire(), Texte1->text());
    std::array<feuille::GrilleJour, 7> jours;
    for (int j = 0; j < 7; ++j) {
        plat::Grille *g = Grid1[j];
        // Row 0 is the heading and is skipped. Each row is passed with its project in column 0,
        // and m_taches gives the task of each following column.
        for (int l = 1; l < g->Rows(); ++l) {
            QStringList cellules;
            for (int c = 0; c < g->Cols(); ++c)
                cellules << g->texte(l, c);
            jours[j] << cellules;
        }
    }
    feuille::Semaine s;
    s.lignes = feuille::lignesSemaine(jours, m_taches);
    s.commentaires = feuille::commentairesSemaine(jours, colonneCommentaire());
    try {
        feuille::enregistrerSemaine(baseLocale(), plat::Trim(etat().IndividuCourant), m_lundi, s);
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        erreurBase(e);
        return false;
    }
    plat::libererVerrous();
    m_dejaEnregistree = true;
    setEnregistree(true);
    CurseurNormal();
    return true;
}

// Reloads the same week on Monday to show changed projects or tasks. Nothing is reloaded when
// basesDifferentes() is true.
void hebdo::apresGestion()
{
    if (basesDifferentes())
        return;
    try {
        allerA(m_lundi, 1);
    } catch (const plat::ErreurBase &e) {
        erreurBase(e);
    }
}

// The grids are filled again from the database, so entries not yet saved don't survive this call.
void hebdo::apresAssociations()
{
    allerA(m_lundi, 1);
}

// Restores the widths set by remplirGrilles, so the 2000 and 6825 must match there. Columns
// between the first and the last are the tasks. The heading keeps its height, as the row loop
// starts at 1.
void hebdo::Cde_Dim_Click()
{
    CurseurAttente();
    const int largeur = largeurTaches();
    for (plat::Grille *g : Grid1) {
        g->setLargeurColonne(0, 2000);
        for (int c = 1; c < g->Cols() - 1; ++c)
            g->setLargeurColonne(c, largeur);
        g->setLargeurColonne(g->Cols() - 1, 6825);
        for (int r = 1; r < g->Rows(); ++r)
            g->setHauteurLigne(r, 225);
    }
    grilleAffichee()->selectionner(1, 1, 1, 1);
    CurseurNormal();
}
