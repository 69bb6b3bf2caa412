/*
 * Closes a company's open projects in bulk. Form_Load opens the database and prepares the grid, so
 * it must run before the lists can be used. Commande1_Click then lists the projects of the company
 * chosen in Box2, each selection in the grid flips the marks of its rows, and Cde_Maj_Click writes
 * the ticked ones as closed. The window alternates between choosing a company and working on the
 * list, and BasculerAffichage switches between the two. The marks live in m_coches, indexed by
 * grid row, and the icons only mirror them.
 */
#include "masterdata/fsolde.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>

using plat::twips;

namespace {

// In twips. The height is that of the window without its list, and Cde_Aband_Click returns to it.
constexpr int Largeur = 9540;
constexpr int Hauteur = 2000;
// Must remain the index of the "ok" entry in kColonnes, counted from 0.
constexpr int ColMarque = 6;

struct ColonneGrille
{
    const char *titre;
    int largeur;
    plat::Grille::Alignement alignement;
};
// One entry per grid column, in the order in which Commande1_Click fills the cells. The widths are
// in twips and add up to 8900, which fits in the 9540 of the window. The last one, 240, is 16
// pixels at 96 dpi, the size of a mark.
const ColonneGrille kColonnes[] = {
    {"Projet", 1200, plat::Grille::Gauche},     {"Donneur", 1200, plat::Grille::Gauche},
    {"Type", 500, plat::Grille::Centre},        {"Intitulé", 3500, plat::Grille::Gauche},
    {"Date début", 1130, plat::Grille::Centre}, {"Date fin", 1130, plat::Grille::Centre},
    {"ok", 240, plat::Grille::Droite},
};

// The two marks: a dark green tick (to be closed) and a dark red cross (stays open), 16 by 16
// on a light grey ground.
QIcon marque(bool coche)
{
    QPixmap p(16, 16);
    p.fill(QColor(0xc0, 0xc0, 0xc0));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (coche) {
        g.setPen(QPen(QColor(0, 0x80, 0), 2.5));
        g.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        g.setPen(QPen(QColor(0x80, 0, 0), 2.5));
        g.drawLine(QPointF(4, 4), QPointF(12, 12));
        g.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(p);
}

// A null gives an empty cell, a readable date is shown with the configured separator ("/" if none
// is set), and text that cannot be read as a date is shown trimmed rather than lost.
QString dateCellule(const QVariant &v)
{
    if (v.isNull())
        return QString();
    const auto d = plat::lireDateIso(v.toString());
    const QString sep = etat().SepDate.isEmpty() ? QStringLiteral("/") : etat().SepDate;
    return d ? plat::dateCourte(*d, sep) : v.toString().trimmed();
}

} // namespace

Fsolde::Fsolde(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("Fsolde"));
    setWindowTitle(QStringLiteral("Solde projet"));
    setProperty("HelpContextID", 42);

    cadre1 = new QFrame(this);
    cadre1->setObjectName(QStringLiteral("cadre1"));
    cadre1->setFrameShape(QFrame::Panel);
    auto *haut = new QHBoxLayout(cadre1);
    Etiquette1 = new QLabel(QStringLiteral("Société :"), cadre1);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Box2 = new plat::ComboSaisie(cadre1);
    Box2->setObjectName(QStringLiteral("Box2"));
    Box2->setTrie(true);
    Box2->setMinimumWidth(twips(1500));
    Etiquette1->setBuddy(Box2);
    spec = new QLabel(cadre1);
    spec->setObjectName(QStringLiteral("spec"));
    spec->setFrameShape(QFrame::Box);
    spec->setMinimumWidth(twips(3500));
    spec->setAccessibleName(QStringLiteral("Raison sociale"));
    haut->addWidget(Etiquette1);
    haut->addWidget(Box2);
    haut->addWidget(spec, 1);

    Commande1 = new QPushButton(QStringLiteral("&Lister"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande4 = new QPushButton(QStringLiteral("&Quitter"), this);
    Commande4->setObjectName(QStringLiteral("Commande4"));
    auto *commandes = new QHBoxLayout;
    commandes->addStretch(1);
    commandes->addWidget(Commande1);
    commandes->addWidget(Commande4);

    cadre3 = new QFrame(this);
    cadre3->setObjectName(QStringLiteral("cadre3"));
    Grid1 = new plat::Grille(cadre3);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(QStringLiteral("Projets ouverts"));
    Cde_Maj = new QPushButton(QStringLiteral("Mettre à &jour"), cadre3);
    Cde_Maj->setObjectName(QStringLiteral("Cde_Maj"));
    Cde_Aband = new QPushButton(QStringLiteral("&Abandon"), cadre3);
    Cde_Aband->setObjectName(QStringLiteral("Cde_Aband"));
    Cde_Dim = new QPushButton(QStringLiteral("&Dimension"), cadre3);
    Cde_Dim->setObjectName(QStringLiteral("Cde_Dim"));
    auto *bas = new QVBoxLayout(cadre3);
    bas->setContentsMargins(0, 0, 0, 0);
    bas->addWidget(Grid1, 1);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(Cde_Maj);
    boutons->addWidget(Cde_Aband);
    boutons->addWidget(Cde_Dim);
    boutons->addStretch(1);
    bas->addLayout(boutons);
    cadre3->hide();

    auto *tout = new QVBoxLayout(this);
    tout->addWidget(cadre1);
    tout->addLayout(commandes);
    tout->addWidget(cadre3, 1);

    connect(Box2, &plat::ComboSaisie::choisi, this, [this](int) { Box2_Click(); });
    connect(Commande1, &QPushButton::clicked, this, &Fsolde::Commande1_Click);
    connect(Commande4, &QPushButton::clicked, this, &Fsolde::Commande4_Click);
    connect(Cde_Maj, &QPushButton::clicked, this, &Fsolde::Cde_Maj_Click);
    connect(Cde_Aband, &QPushButton::clicked, this, &Fsolde::Cde_Aband_Click);
    connect(Cde_Dim, &QPushButton::clicked, this, &Fsolde::Cde_Dim_Click);
    connect(Grid1, &plat::Grille::selectionUtilisateur, this, &Fsolde::Grid1_SelChange);
    // Lets eventFilter see the grid lose the focus.
    Grid1->installEventFilter(this);
}

Fsolde::~Fsolde() = default;

// As an MDI child the widget sits inside a QMdiSubWindow, and it is that frame which must be
// maximised or restored. With another parent, or none, the cast gives null and the widget itself
// is used.
QWidget *Fsolde::cadreFenetre()
{
    auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget());
    return sw ? static_cast<QWidget *>(sw) : this;
}

void Fsolde::Form_Load()
{
    resize(twips(Largeur), twips(Hauteur));
    const Etat &e = etat();
    if (e.TermesPerso) {
        Etiquette1->setText(terme(1) + QStringLiteral(" :"));
        setWindowTitle(QStringLiteral("Solde ") + terme(2).toLower());
    }
    try {
        m_base = plat::Base::ouvrir(e.BaseNom, e.BaseConnect);
    } catch (const plat::ErreurBase &) {
        // the lists stay empty
    }
    RemplirSocietes();
    Grid1->setCols(int(std::size(kColonnes)));
    // Row 0 holds the titles and row 1 is a filler squeezed to a height of 1, so projects start at
    // row 2. The loops and tests on row numbers elsewhere rely on this.
    Grid1->setRows(2);
    Grid1->setHauteurLigne(1, 1);
    for (int c = 0; c < Grid1->Cols(); ++c) {
        QString titre = QString::fromUtf8(kColonnes[c].titre);
        // Only the first two titles follow the firm's vocabulary: column 0 takes term 2 (project)
        // and column 1 term 3 (client).
        if (e.TermesPerso && c <= 1)
            titre = terme(c == 0 ? 2 : 3);
        Grid1->setTexte(0, c, titre);
        Grid1->setAlignementColonne(c, kColonnes[c].alignement);
    }
    largeurs();
    CurseurNormal();
}

// Shared by Form_Load and the Dimension button, which thus undoes any change made to the column
// widths.
void Fsolde::largeurs()
{
    for (int c = 0; c < Grid1->Cols(); ++c)
        Grid1->setLargeurColonne(c, kColonnes[c].largeur);
}

void Fsolde::RemplirSocietes()
{
    Box2->viderListe();
    try {
        QSqlQuery q = m_base.executer(QStringLiteral("SELECT societe FROM societes"));
        while (q.next())
            Box2->ajouterElement(q.value(0).toString());
    } catch (const plat::ErreurBase &) {
    }
}

void Fsolde::Box2_Click()
{
    try {
        const QVariant v =
            m_base.valeur(QStringLiteral("SELECT raison_soc FROM societes WHERE societe = ?"),
                          {Box2->texte().trimmed()});
        if (!v.isNull())
            spec->setText(v.toString());
    } catch (const plat::ErreurBase &) {
    }
    Commande1->setEnabled(true);
}

// A row beyond the end of m_coches reads as not ticked, so callers need no bounds check.
bool Fsolde::coche(int ligne) const
{
    return ligne >= 0 && ligne < m_coches.size() && m_coches.at(ligne);
}

void Fsolde::marquer(int ligne, bool oui)
{
    // Indexes are grid rows, title included: marking row 2 on an empty list grows it to 3 entries,
    // the first two of which stand for no project.
    if (ligne >= m_coches.size())
        m_coches.resize(ligne + 1);
    m_coches[ligne] = oui;
    Grid1->setTexte(ligne, ColMarque, QString());
    // The table's own items do not count the title row, hence the shift: grid row 2 is item row 1.
    if (QTableWidgetItem *it = Grid1->item(ligne - 1, ColMarque)) {
        it->setIcon(marque(oui));
        // The cell has no text, so this is how a screen reader learns which mark it carries.
        it->setData(Qt::AccessibleTextRole,
                    oui ? QStringLiteral("À solder") : QStringLiteral("Reste ouvert"));
    }
}

void Fsolde::Commande1_Click()
{
    CurseurAttente();
    // Keeps the title and filler rows. The marks are dropped too, because the same row numbers
    // will now belong to other projects.
    Grid1->supprimerLignesDepuis(2);
    m_coches.clear();
    QStringList lignes;
    const QString societe = Box2->texte().trimmed();
    try {
        QSqlQuery q = m_base.executer(
            QStringLiteral(
                "SELECT p.projet, p.donneur, p.type_de_projet, p.intitule, p.date_debut, "
                "p.date_fin, p.statut FROM donneurs d JOIN projets p ON p.donneur = d.donneur "
                "WHERE d.societe = ?"),
            {societe});
        while (q.next()) {
            // An empty status (Null or blank) is open; only "Clos" as written is closed.
            if (q.value(6).toString() == QLatin1String("Clos"))
                continue;
            lignes << plat::Grille::ligne(
                {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                 q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                 dateCellule(q.value(4)), dateCellule(q.value(5)), QString()});
        }
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
    }
    // Sorts whole lines as text, so the project code in front decides first and "P10" comes before
    // "P2". Lines equal but for case are then compared exactly, which puts "AB1" before "ab1" and
    // keeps the order the same from one listing to the next.
    std::stable_sort(lignes.begin(), lignes.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString &l : lignes)
        Grid1->ajouterLigne(l);
    // Done once the rows exist, since the icon needs a cell to sit in. Every project starts with
    // the cross, so nothing is closed unless the user selects it.
    for (int r = 2; r < Grid1->Rows(); ++r)
        marquer(r, false);
    BasculerAffichage();
    cadreFenetre()->showMaximized();
    CurseurNormal();
}

// Flips the current state instead of taking the wanted one, so calls must come in pairs:
// Commande1_Click shows the list and Cde_Aband_Click hides it. While the list is up, the company
// and the Lister button are disabled, which keeps the rows tied to the company shown.
void Fsolde::BasculerAffichage()
{
    // isVisibleTo ignores whether the window itself is on screen, which isVisible would not.
    const bool liste = !cadre3->isVisibleTo(this);
    cadre1->setEnabled(!liste);
    Commande1->setEnabled(!liste);
    cadre3->setVisible(liste);
}

void Fsolde::Grid1_SelChange()
{
    Grid1->setSurbrillance(false);
    // A selection dragged upwards has its start below its end, so the bounds are put in order
    // first.
    const int debut = std::min(Grid1->SelStartRow(), Grid1->SelEndRow());
    const int fin = std::max(Grid1->SelStartRow(), Grid1->SelEndRow());
    // A selection touching the title or the filler row changes no mark.
    if (debut <= 1)
        return;
    Grid1->selectionner(debut, 0, fin, 3);
    Grid1->setSurbrillance(true);
    // Each row flips on its own. Dragging from row 5 up to row 3 with only row 4 ticked leaves 3
    // and 5 ticked and 4 crossed.
    for (int r = debut; r <= fin && r < Grid1->Rows(); ++r)
        marquer(r, !coche(r));
}

bool Fsolde::eventFilter(QObject *o, QEvent *e)
{
    if (o == Grid1 && e->type() == QEvent::FocusOut)
        Grid1->setSurbrillance(false);
    // The event is passed on, so the grid still handles its own loss of focus.
    return plat::FenetreFille::eventFilter(o, e);
}

void Fsolde::Cde_Maj_Click()
{
    CurseurAttente();
    QStringList projets;
    // The codes are gathered before the transaction opens, which then holds nothing but the
    // updates.
    for (int r = 2; r < Grid1->Rows(); ++r)
        if (coche(r))
            projets << Grid1->texte(r, 0).trimmed();
    // All or nothing: a refusal part way leaves every project as it was.
    try {
        plat::Transaction t(m_base);
        for (const QString &p : projets)
            m_base.executerModif(
                QStringLiteral("UPDATE projets SET statut = 'Clos' WHERE projet = ?"), {p});
        t.valider();
    } catch (const plat::ErreurBase &e) {
        // The normal cursor returns before the message box. Leaving here keeps the list and its
        // marks on screen, so the user can try again.
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
        return;
    }
    plat::libererVerrous();
    // Goes back to the company choice, which also enables cadre1 again; Box2 could not take the
    // focus below while its frame was disabled.
    Cde_Aband_Click();
    plat::MsgBox(QStringLiteral("Mise à jour terminée !"), plat::vbInformation);
    Box2->setFocus();
}

void Fsolde::Cde_Aband_Click()
{
    CurseurAttente();
    // The maximised state is left before the height is set, so that the resize applies to the
    // normal window. The width is kept.
    cadreFenetre()->showNormal();
    BasculerAffichage();
    resize(width(), twips(Hauteur));
    spec->clear();
    Box2->setTexte(QString());
    CurseurNormal();
}

void Fsolde::Cde_Dim_Click()
{
    largeurs();
}

void Fsolde::Commande4_Click()
{
    close();
}
