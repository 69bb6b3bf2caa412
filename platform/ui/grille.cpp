/*
 * Adapts a table to a numbering where the header is row 0, so row n below it is table row n-1.
 * m_sel holds the selection in that numbering: appliquerSelection() pushes it to the selection
 * model and lireSelectionModele() pulls the user's changes back. Methods that change rows, columns
 * or the selection set m_parCode meanwhile, which makes surSelectionModele() ignore the echo.
 * Sizes and alignments are kept beside the table and must stay in step with its rows and columns.
 */
#include "platform/ui/grille.h"
#include "platform/ui/twips.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <climits>

namespace plat {

Grille::Grille(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(1);
    setRowCount(1);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsClickable(false); // the header row selects nothing
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    m_largeurs = {enTwips(horizontalHeader()->defaultSectionSize())};
    m_alignements = {Gauche};
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Grille::surSelectionModele);
    // Puts the initial selection, row 1 and column 0, into the model; surSelectionModele() is
    // already connected, but the guard inside keeps it silent.
    appliquerSelection();
}

void Grille::setRows(int n)
{
    n = std::max(n, 2);
    // The guard puts the previous value back on exit, so the nested guard in appliquerSelection()
    // leaves m_parCode true until this method ends.
    QScopedValueRollback garde(m_parCode, true);
    setRowCount(n - 1);
    if (m_hauteurs.size() > n)
        m_hauteurs.resize(n);
    m_sel.l0 = std::min(m_sel.l0, n - 1);
    m_sel.l1 = std::min(m_sel.l1, n - 1);
    appliquerSelection();
}

void Grille::setCols(int n)
{
    n = std::max(n, 1);
    QScopedValueRollback garde(m_parCode, true);
    const int avant = columnCount();
    setColumnCount(n);
    m_largeurs.resize(n);
    m_alignements.resize(n);
    for (int c = avant; c < n; ++c) {
        m_largeurs[c] = enTwips(horizontalHeader()->defaultSectionSize());
        m_alignements[c] = Gauche;
    }
    // A column without a header item would show its number, so each one gets an empty item.
    for (int c = 0; c < n; ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    m_sel.c0 = std::min(m_sel.c0, n - 1);
    m_sel.c1 = std::min(m_sel.c1, n - 1);
    appliquerSelection();
}

Qt::Alignment Grille::alignementQt(int colonne) const
{
    const Alignement a = m_alignements.value(colonne, Gauche);
    const Qt::Alignment h = a == Droite   ? Qt::AlignRight
                            : a == Centre ? Qt::AlignHCenter
                                          : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

// Returns null for an out-of-range position, and for a cell not yet created when creer is false.
// Alignment is stored in each item, so a new one takes its column's here; the table then owns it.
QTableWidgetItem *Grille::cellule(int ligne, int colonne, bool creer)
{
    if (ligne < 0 || ligne >= Rows() || colonne < 0 || colonne >= Cols())
        return nullptr;
    if (ligne == 0) {
        QTableWidgetItem *h = horizontalHeaderItem(colonne);
        if (!h && creer) {
            h = new QTableWidgetItem(QString());
            h->setTextAlignment(alignementQt(colonne));
            setHorizontalHeaderItem(colonne, h);
        }
        return h;
    }
    QTableWidgetItem *it = item(ligne - 1, colonne);
    if (!it && creer) {
        it = new QTableWidgetItem(QString());
        it->setTextAlignment(alignementQt(colonne));
        setItem(ligne - 1, colonne, it);
    }
    return it;
}

QString Grille::texte(int ligne, int colonne) const
{
    auto *it = const_cast<Grille *>(this)->cellule(ligne, colonne, false);
    return it ? it->text() : QString();
}

void Grille::setTexte(int ligne, int colonne, const QString &t)
{
    QScopedValueRollback garde(m_parCode, true);
    if (auto *it = cellule(ligne, colonne, true))
        it->setText(t);
}

QString Grille::texteLigne(int ligne) const
{
    QStringList l;
    for (int c = 0; c < Cols(); ++c)
        l << texte(ligne, c);
    return l.join(QLatin1Char('\t'));
}

QString Grille::cellule(QString texte)
{
    return texte.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

QString Grille::ligne(const QStringList &cellules)
{
    QStringList l;
    l.reserve(cellules.size());
    for (const QString &c : cellules)
        l << cellule(c);
    return l.join(QLatin1Char('\t'));
}

void Grille::ajouterLigne(const QString &cellules, int avant)
{
    QScopedValueRollback garde(m_parCode, true);
    // Any avant outside 1..Rows()-1 appends. With Rows() at 4, -1 gives row 4, inserted at table
    // index 3.
    const int ligne = (avant >= 1 && avant < Rows()) ? avant : Rows();
    insertRow(ligne - 1);
    if (m_hauteurs.size() > ligne)
        m_hauteurs.insert(ligne, -1);
    const QStringList parts = cellules.split(QLatin1Char('\t'));
    for (int c = 0; c < Cols(); ++c)
        cellule(ligne, c, true)->setText(parts.value(c));
    // The selection keeps its row numbers, not its contents, so it is put back after the rows have
    // shifted.
    appliquerSelection();
}

bool Grille::supprimerLigne(int ligne)
{
    if (ligne < 1 || ligne >= Rows())
        return false;
    QScopedValueRollback garde(m_parCode, true);
    if (Rows() == 2) {
        for (int c = 0; c < Cols(); ++c)
            if (auto *it = cellule(1, c, false))
                it->setText(QString());
        return true;
    }
    removeRow(ligne - 1);
    if (m_hauteurs.size() > ligne)
        m_hauteurs.remove(ligne);
    // Keep the selection inside the grid, as the original did.
    if (m_sel.l0 >= Rows())
        m_sel.l0 = Rows() - 1;
    if (m_sel.l1 >= Rows())
        m_sel.l1 = Rows() - 1;
    appliquerSelection();
    return true;
}

// Works from the bottom so the remaining numbers stay valid. With Rows() at 5, premiere 2 removes
// rows 4, 3 and 2; premiere 1 does the same, then empties row 1.
void Grille::supprimerLignesDepuis(int premiere)
{
    premiere = std::max(premiere, 1);
    while (Rows() > premiere && Rows() > 2)
        supprimerLigne(Rows() - 1);
    if (premiere <= 1)
        supprimerLigne(1);
}

// One end moves and may pass the other: m_sel keeps the ends as given, and appliquerSelection()
// orders them for display. Out-of-range values are clamped, and row 0 is accepted.
void Grille::setSelStartRow(int v)
{
    m_sel.l0 = std::clamp(v, 0, Rows() - 1);
    appliquerSelection();
}
void Grille::setSelEndRow(int v)
{
    m_sel.l1 = std::clamp(v, 0, Rows() - 1);
    appliquerSelection();
}
void Grille::setSelStartCol(int v)
{
    m_sel.c0 = std::clamp(v, 0, Cols() - 1);
    appliquerSelection();
}
void Grille::setSelEndCol(int v)
{
    m_sel.c1 = std::clamp(v, 0, Cols() - 1);
    appliquerSelection();
}

void Grille::selectionner(int l0, int c0, int l1, int c1)
{
    m_sel.l0 = std::clamp(l0, 0, Rows() - 1);
    m_sel.l1 = std::clamp(l1, 0, Rows() - 1);
    m_sel.c0 = std::clamp(c0, 0, Cols() - 1);
    m_sel.c1 = std::clamp(c1, 0, Cols() - 1);
    appliquerSelection();
}

void Grille::appliquerSelection()
{
    QScopedValueRollback garde(m_parCode, true);
    QItemSelectionModel *sm = selectionModel();
    // The header row is not a table row: a selection that starts on it shows from row 1.
    const int l0 = std::max(std::min(m_sel.l0, m_sel.l1), 1) - 1;
    // A selection of rows 0 to 3 gives table rows 0 to 2; one on the header alone gives table row
    // 0.
    const int l1 = std::max(std::max(m_sel.l0, m_sel.l1), 1) - 1;
    const int c0 = std::min(m_sel.c0, m_sel.c1), c1 = std::max(m_sel.c0, m_sel.c1);
    if (rowCount() == 0 || columnCount() == 0) {
        sm->clearSelection();
        return;
    }
    const QItemSelection s(model()->index(l0, c0), model()->index(l1, c1));
    sm->select(s, QItemSelectionModel::ClearAndSelect);
    sm->setCurrentIndex(model()->index(l0, c0), QItemSelectionModel::NoUpdate);
}

// Reads m_sel before testing the keyboard and mouse flags, so the reported selection follows the
// user even while the signal is held back.
void Grille::surSelectionModele()
{
    if (m_parCode)
        return;
    if (!lireSelectionModele())
        return;
    if (m_clavier)
        return; // waits for the space bar
    if (m_sourisEnfoncee)
        m_enAttente = true;
    else
        emit selectionUtilisateur();
}

// Takes the bounding rectangle of the selected cells. With table rows 2 to 4 selected and the
// current cell on row 4, the ends are swapped and m_sel runs from row 5 to row 3; columns stay in
// ascending order. An empty selection returns false and leaves m_sel as it was.
bool Grille::lireSelectionModele()
{
    const QModelIndexList l = selectionModel()->selectedIndexes();
    if (l.isEmpty())
        return false;
    int l0 = INT_MAX, l1 = -1, c0 = INT_MAX, c1 = -1;
    for (const QModelIndex &i : l) {
        l0 = std::min(l0, i.row());
        l1 = std::max(l1, i.row());
        c0 = std::min(c0, i.column());
        c1 = std::max(c1, i.column());
    }
    // The anchor (current cell) is the start, as the original reported a drag.
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && cur.row() == l1 && l0 != l1)
        std::swap(l0, l1);
    m_sel = {l0 + 1, c0, l1 + 1, c1};
    return true;
}

void Grille::mousePressEvent(QMouseEvent *e)
{
    // Set before the base class runs, because that call can change the selection and
    // surSelectionModele() must already see the button as down.
    m_sourisEnfoncee = true;
    // A click on a cell is a choice even when it leaves the selection as it was.
    if (indexAt(e->position().toPoint()).isValid())
        m_enAttente = true;
    QTableWidget::mousePressEvent(e);
}

void Grille::mouseReleaseEvent(QMouseEvent *e)
{
    // The base class runs while the button still counts as down, so a last selection change joins
    // the same single signal.
    QTableWidget::mouseReleaseEvent(e);
    m_sourisEnfoncee = false;
    if (m_enAttente) {
        m_enAttente = false;
        lireSelectionModele();
        emit selectionUtilisateur();
    }
}

void Grille::keyPressEvent(QKeyEvent *e)
{
    if (!m_choixParEspace) {
        QTableWidget::keyPressEvent(e);
        return;
    }
    // The keypad flag is ignored, but Shift, Ctrl or Alt with the space bar goes to the base class
    // under the guard below. A plain space is accepted even with nothing selected.
    if (e->key() == Qt::Key_Space && !(e->modifiers() & ~Qt::KeypadModifier)) {
        if (rowCount() > 0 && lireSelectionModele())
            emit selectionUtilisateur();
        e->accept();
        return;
    }
    QScopedValueRollback garde(m_clavier, true);
    QTableWidget::keyPressEvent(e);
}

void Grille::setSurbrillance(bool oui)
{
    m_surbrillance = oui;
    appliquerCouleurs();
}

// Switching off paints selected cells in the ordinary base and text colours. The inactive group is
// set too, or the highlight would come back when the window loses focus. Switching on takes the
// colours from the style, since the palette's own may have been overwritten.
void Grille::appliquerCouleurs()
{
    QPalette p = palette();
    const QPalette defaut = style() ? style()->standardPalette() : QPalette();
    for (auto g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight,
                   m_surbrillance ? defaut.color(g, QPalette::Highlight)
                                  : p.color(g, QPalette::Base));
        p.setColor(g, QPalette::HighlightedText,
                   m_surbrillance ? defaut.color(g, QPalette::HighlightedText)
                                  : p.color(g, QPalette::Text));
    }
    setPalette(p);
}

void Grille::setSelectionLigneEntiere(bool oui)
{
    setSelectionBehavior(oui ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

int Grille::largeurColonne(int colonne) const
{
    return m_largeurs.value(colonne, 0);
}

void Grille::setLargeurColonne(int colonne, int t)
{
    if (colonne < 0 || colonne >= Cols())
        return;
    m_largeurs[colonne] = t;
    horizontalHeader()->resizeSection(colonne, twips(t));
}

int Grille::hauteurLigne(int ligne) const
{
    if (ligne < 0 || ligne >= Rows())
        return 0;
    const int h = m_hauteurs.value(ligne, -1);
    if (h >= 0)
        return h;
    return enTwips(ligne == 0 ? horizontalHeader()->height() : rowHeight(ligne - 1));
}

void Grille::setHauteurLigne(int ligne, int t)
{
    if (ligne < 0 || ligne >= Rows())
        return;
    // Fills skipped rows with -1: setting row 3 on an empty list leaves 0 to 2 unset.
    if (m_hauteurs.size() <= ligne)
        m_hauteurs.resize(ligne + 1, -1);
    m_hauteurs[ligne] = t;
    if (ligne == 0)
        horizontalHeader()->setFixedHeight(twips(t));
    else
        setRowHeight(ligne - 1, twips(t));
}

void Grille::setAlignementColonne(int colonne, Alignement a)
{
    if (colonne < 0 || colonne >= Cols())
        return;
    m_alignements[colonne] = a;
    // Only the header item is created here; a missing body cell takes the alignment when cellule()
    // makes it.
    for (int l = 0; l < Rows(); ++l)
        if (auto *it = cellule(l, colonne, l == 0))
            it->setTextAlignment(alignementQt(colonne));
}

} // namespace plat
