/*
 * Builds the monthly grid, fills it from the stored rows or the associated projects, and saves it
 * back. OuvreMois drives the opening: it settles the month and its capacity, then lays out the day
 * columns, then loads the rows. Each validated cell marks the sheet as unsaved and goes through
 * totalModifie, which recomputes the total and compares it with the capacity. The grid's text is
 * the only copy of the hours while they are edited; m_jours, m_total and m_capacite are derived
 * around it.
 */
#include "timesheet/rapport.h"
#include "timesheet/editeurcellule.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/reglesfeuille.h"
#include "timesheet/stockagefeuilles.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

rapport::rapport(QWidget *parent) : FeuilleTemps(false, parent)
{
    setObjectName(QStringLiteral("rapport"));
}

// Uses editeur and Cde_Dim without creating them, so both must exist before this runs.
void rapport::construireFeuille(QGridLayout *d, int ligne)
{
    QWidget *c = centralWidget();
    Grid1 = new plat::Grille(c);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(QStringLiteral("Temps du mois"));
    d->addWidget(Grid1, ligne, 0);
    d->setRowStretch(ligne, 1);

    auto *options = new QHBoxLayout;
    Option1_0 = new QRadioButton(QStringLiteral("&Saisie du temps"), c);
    Option1_0->setObjectName(QStringLiteral("Option1(0)"));
    Option1_1 = new QRadioButton(QStringLiteral("Valeur par dé&faut"), c);
    Option1_1->setObjectName(QStringLiteral("Option1(1)"));
    Option1_0->setChecked(true);
    Etiquette6 = new QLabel(QStringLiteral("Total mois :"), c);
    Etiquette6->setObjectName(QStringLiteral("Etiquette6"));
    TpsTot = new QLabel(c);
    TpsTot->setObjectName(QStringLiteral("TpsTot"));
    TpsTot->setMinimumWidth(60);
    Etiquette6->setBuddy(TpsTot);
    options->addWidget(Option1_0);
    options->addWidget(Option1_1);
    options->addSpacing(30);
    options->addWidget(Etiquette6);
    options->addWidget(TpsTot);
    options->addStretch();
    d->addLayout(options, ligne + 1, 0);

    editeur->setGrille(Grid1);
    // Column 0 holds the project label. m_jours is read at each call, so the editable range
    // follows the month being shown.
    editeur->setColonneSaisie([this](int col) { return col >= 1 && col <= m_jours; });
    // The blank row that stands in for an empty sheet accepts no hours, as they would belong to no
    // project.
    editeur->setLigneSaisie([this](int l) { return !plat::Trim(Grid1->texte(l, 0)).isEmpty(); });
    connect(editeur, &EditeurCellule::celluleValidee, this, [this] {
        setEnregistree(false);
        totalModifie();
    });
    connect(editeur, &EditeurCellule::clicCellule, this, &rapport::clic);
    // The entry in progress is ended before the meaning of a click changes; the same holds for the
    // other option.
    connect(Option1_0, &QRadioButton::clicked, this, [this] {
        editeur->FinSaisie();
        editeur->setClicEdite(true);
    });
    connect(Option1_1, &QRadioButton::clicked, this, [this] {
        editeur->FinSaisie();
        editeur->setClicEdite(false);
    });
    connect(Cde_Dim, &QPushButton::clicked, this, &rapport::Cde_Dim_Click);
}

void rapport::activationSuite()
{
    unite->setText(etat().Unite + QStringLiteral(" de"));
}

int rapport::largeurJours()
{
    // A width that is not numeric is replaced in the shared state itself, so later readers also
    // see 555.
    Etat &e = etat();
    if (!plat::IsNumeric(e.Largeur))
        e.Largeur = QStringLiteral("555");
    return int(plat::Val(e.Largeur));
}

QString rapport::nomMoisMajuscules() const
{
    return plat::nomMois(m_mois.month()).toUpper();
}

void rapport::OuvreMois()
{
    CurseurAttente();
    m_mois = feuille::lirePeriode(etat().DateCourante);
    // Falls back to the first of the current month: on the 17th, adding 1 - 17 = -16 days gives
    // the 1st.
    if (!m_mois.isValid())
        m_mois = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    mois->setText(plat::nomMois(m_mois.month()) + QLatin1Char(' ') +
                  QString::number(m_mois.year()));
    std::optional<double> calendrier;
    if (basesDifferentes()) {
        try {
            QSqlQuery q = basePrincipale().executer(
                QStringLiteral("SELECT * FROM calendrier WHERE annee = ?"),
                {QString::number(m_mois.year())});
            // The month's value is taken by position, column 3 for March, so the column order of
            // `calendrier` matters. No row for the year, a null or a database error all leave
            // `calendrier` empty, and the capacity then comes from Maxmois.
            if (q.next() && !q.value(m_mois.month()).isNull())
                calendrier = q.value(m_mois.month()).toDouble();
        } catch (const plat::ErreurBase &) {
        }
    }
    // The order of these steps counts: ChargeMois ends by comparing the total with m_capacite, and
    // it fills as many day columns as EnteteJours has set in m_jours.
    m_capacite = feuille::capaciteMois(etat().Maxmois, calendrier);
    EnteteJours();
    ChargeMois();
    Grid1->selectionner(1, 1, 1, 1);
    CurseurNormal();
}

void rapport::EnteteJours()
{
    m_jours = feuille::joursDuMois(m_mois);
    const QStringList entetes = feuille::enteteJours(m_mois);
    // One column more than the days, for the project labels.
    Grid1->setCols(m_jours + 1);
    Grid1->setLargeurColonne(0, 2000);
    Grid1->setTexte(0, 0, terme(2, QStringLiteral("Projets")));
    const int l = largeurJours();
    for (int d = 1; d <= m_jours; ++d) {
        Grid1->setLargeurColonne(d, l);
        Grid1->setAlignementColonne(d, plat::Grille::Droite);
        Grid1->setTexte(0, d, entetes.at(d - 1));
    }
}

void rapport::ChargeMois()
{
    const QString sep = etat().SepDecimal;
    // The grid is cut down to its header and one blank row. That row is removed once real rows
    // follow it, and stays when there are none, which ajouterProjet recognises.
    Grid1->setRows(2);
    for (int c = 0; c < Grid1->Cols(); ++c)
        Grid1->setTexte(1, c, QString());
    const QVector<feuille::LigneMois> lignes =
        feuille::chargerMois(baseLocale(), plat::Trim(etat().IndividuCourant), m_mois);
    QStringList rangees;
    // Stored rows take precedence: the associated projects are proposed, without hours, only when
    // the month has nothing stored.
    if (!lignes.isEmpty()) {
        for (const feuille::LigneMois &l : lignes) {
            const auto lib = libelleProjet(l.projet);
            // A project without a label keeps its row and its code, so its hours remain visible
            // and are saved again.
            const QString libelle =
                (!lib || lib->isEmpty()) ? QStringLiteral("<< Inconnu >>") : *lib;
            QStringList cellules{plat::Trim(l.projet) + QLatin1Char(' ') + libelle};
            for (int d = 1; d <= m_jours; ++d)
                cellules << feuille::texteAffiche(l.jours[d - 1], sep);
            rangees << plat::Grille::ligne(cellules);
        }
    } else {
        for (const QString &p : projetsAssocies())
            rangees << plat::Grille::ligne({p});
    }
    for (const QString &r : rangees)
        Grid1->ajouterLigne(r);
    if (!rangees.isEmpty())
        Grid1->supprimerLigne(1);
    totalModifie();
    // What was just loaded is the stored state, so nothing is pending.
    setEnregistree(true);
}

void rapport::totalModifie()
{
    QStringList cellules;
    for (int l = 1; l < Grid1->Rows(); ++l)
        for (int d = 1; d <= m_jours && d < Grid1->Cols(); ++d)
            cellules << Grid1->texte(l, d);
    // Kept so that the warning appears only when the total has changed, not each time a cell is
    // validated with the same value.
    const plat::Currency avant = m_total;
    m_total = feuille::totalCellules(cellules);
    TpsTot->setText(
        m_total.toString(etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal));
    // Without a capacity there is neither red nor warning, and a total equal to the capacity
    // triggers neither.
    const bool dessous = m_capacite && m_total < *m_capacite;
    QPalette p = TpsTot->palette();
    // The normal colour comes from the window's palette, because the label's own may still hold
    // the red of the previous call.
    p.setColor(QPalette::WindowText,
               dessous ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    TpsTot->setPalette(p);
    // While the window is hidden, as during a load before it is shown, an excess raises no
    // message.
    if (m_capacite && m_total > *m_capacite && m_total != avant && isVisible())
        plat::MsgBox(QStringLiteral("Attention !\n") + m_capacite->toString(etat().SepDecimal) +
                         QLatin1Char(' ') + etat().Unite + QStringLiteral(" maximum pour ") +
                         nomMoisMajuscules(),
                     plat::vbExclamation);
}

void rapport::clic(int ligne, int colonne, Qt::MouseButton bouton)
{
    if (!Option1_1->isChecked())
        return;
    // Acts only when the selection ends on the clicked cell and that cell is a day; the label
    // column is left alone.
    if (Grid1->SelEndRow() != ligne || Grid1->SelEndCol() != colonne || colonne < 1 ||
        colonne > m_jours)
        return;
    // An empty coefficient reads as zero and not as no value, hence the two tests that follow.
    const auto coef = feuille::valeurCellule(etat().Coefficient);
    // A coefficient that is no number (or 0) enters nothing.
    if (!coef || coef->isZero())
        return;
    // Any button other than the left one enters twice the coefficient: 7.5 becomes 15.
    const plat::Currency v = bouton == Qt::LeftButton ? *coef : *coef + *coef;
    editeur->ecrireValeur(
        v.toString(etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal));
}

QStringList rapport::projetsDeLaFeuille() const
{
    QStringList r;
    for (int l = 1; l < Grid1->Rows(); ++l) {
        const QString c = feuille::codeDuLibelle(Grid1->texte(l, 0));
        if (!c.isEmpty())
            r << c;
    }
    return r;
}

void rapport::ajouterProjet(const QString &code, const QString &libelle)
{
    // Must be determined before the new row is added, since the row count is then no longer 2.
    const bool vide = Grid1->Rows() == 2 && plat::Trim(Grid1->texte(1, 0)).isEmpty();
    // The code takes a fixed width of 8 before the blank, a form codeDuLibelle can split again:
    // even a code of 8 characters ends at the blank in position 8.
    Grid1->ajouterLigne(
        plat::Grille::ligne({plat::texteFixe(code, 8) + QLatin1Char(' ') + libelle}));
    if (vide)
        Grid1->supprimerLigne(1);
}

bool rapport::enregistrer()
{
    CurseurAttente();
    const Etat &e = etat();
    // Too few hours can still be saved, but Cancel is the default button, so the user has to
    // choose OK. A total above the capacity is not questioned here.
    if (m_capacite && m_total < *m_capacite) {
        const int r =
            plat::MsgBox(QStringLiteral("Attention !\n") + m_capacite->toString(e.SepDecimal) +
                             QLatin1Char(' ') + e.Unite + QStringLiteral(" non effectué(e)s"),
                         plat::vbOKCancel | plat::vbExclamation | plat::vbDefaultButton2);
        if (r == plat::vbCancel) {
            CurseurNormal();
            return false;
        }
    }
    QVector<QStringList> lignes;
    for (int l = 1; l < Grid1->Rows(); ++l) {
        // The blank row and any label without a code are left out of what is saved.
        if (feuille::codeDuLibelle(Grid1->texte(l, 0)).isEmpty())
            continue;
        QStringList cellules;
        // The label goes along as cell 0, so each day keeps its number as its index, as lignesMois
        // expects.
        for (int c = 0; c < Grid1->Cols(); ++c)
            cellules << Grid1->texte(l, c);
        lignes << cellules;
    }
    try {
        feuille::enregistrerMois(baseLocale(), plat::Trim(e.IndividuCourant), m_mois,
                                 feuille::lignesMois(lignes, m_jours));
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        erreurBase(err);
        return false;
    }
    plat::libererVerrous();
    // Reached only after a successful write: when the database fails, the sheet keeps its unsaved
    // mark.
    setEnregistree(true);
    CurseurNormal();
    return true;
}

void rapport::Cde_Dim_Click()
{
    CurseurAttente();
    Grid1->setLargeurColonne(0, 2000);
    const int l = largeurJours();
    // Restores the widths set by EnteteJours, dropping those the user dragged; the rows below the
    // header get their standard height back too.
    for (int d = 1; d < Grid1->Cols(); ++d)
        Grid1->setLargeurColonne(d, l);
    for (int r = 1; r < Grid1->Rows(); ++r)
        Grid1->setHauteurLigne(r, 225);
    CurseurNormal();
}
