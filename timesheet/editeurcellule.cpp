/*
 * Takes a cell edit from the key or click that starts it to the signal that reports it. Grid
 * events reach eventFilter, and EditeCellule then notes the cell's position and starting text and
 * fills the box. While m_enCours is set, celluleModifiee copies the box into the grid as the user
 * types, so cancelling has to write the starting text back. ValideCellule and AnnuleCellule both
 * end in fermer, which resets the controls. m_remplissage marks the class's own writes to the box,
 * so that they are not taken for typing. A grid and a column test must be set first, or no edit
 * starts.
 */
#include "timesheet/editeurcellule.h"
#include "timesheet/reglesfeuille.h"
#include "commun/etat.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const QString kNonNumerique = QStringLiteral("La cellule doit être numérique");
}

EditeurCellule::EditeurCellule(QWidget *parent) : QObject(parent)
{
    EtiquetteCellule = new QLabel(QStringLiteral("Va&leur :"), parent);
    EtiquetteCellule->setObjectName(QStringLiteral("EtiquetteCellule"));
    Cellule = new QLineEdit(parent);
    Cellule->setObjectName(QStringLiteral("Cellule"));
    Cellule->setAlignment(Qt::AlignRight);
    Cellule->setMaximumWidth(80);
    plat::limiterSaisie(Cellule, 5);
    EtiquetteCellule->setBuddy(Cellule);
    Image1 = new QPushButton(QStringLiteral("A&nnuler"), parent);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoDefault(false);
    Image2 = new QPushButton(QStringLiteral("&Valider"), parent);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAutoDefault(false);
    // The three controls are live only during an edit: EditeCellule enables them and fermer
    // disables them again.
    Cellule->setEnabled(false);
    Image1->setEnabled(false);
    Image2->setEnabled(false);
    Cellule->installEventFilter(this);
    connect(Cellule, &QLineEdit::textChanged, this, &EditeurCellule::celluleModifiee);
    connect(Image1, &QPushButton::clicked, this, [this] { AnnuleCellule(); });
    connect(Image2, &QPushButton::clicked, this, [this] { ValideCellule(); });
}

QString EditeurCellule::sepDecimal() const
{
    const QString s = etat().SepDecimal;
    return s.isEmpty() ? QStringLiteral(",") : s;
}

void EditeurCellule::setGrille(plat::Grille *g)
{
    if (m_grille == g)
        return;
    // The open edit is closed while m_grille is still the old grid, since closing writes the final
    // text into it.
    if (m_enCours)
        FinSaisie();
    if (m_grille) {
        m_grille->removeEventFilter(this);
        m_grille->viewport()->removeEventFilter(this);
        disconnect(m_grille, nullptr, this, nullptr);
    }
    m_grille = g;
    if (!g)
        return;
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
    // The button noted by eventFilter is used once and then reset, so a selection that comes
    // without a press is ignored here.
    connect(g, &plat::Grille::selectionUtilisateur, this, [this] {
        const Qt::MouseButton b = m_bouton;
        m_bouton = Qt::NoButton;
        if (b == Qt::NoButton || !m_grille)
            return;
        const int l = m_grille->SelStartRow(), c = m_grille->SelStartCol();
        // m_clicEdite is read after this signal, so a directly connected slot can still decide
        // whether the click edits. Buttons other than the left one are reported but start no edit.
        emit clicCellule(l, c, b);
        if (m_clicEdite && b == Qt::LeftButton && m_grille->SelEndRow() == l &&
            m_grille->SelEndCol() == c && m_colonneSaisie && m_colonneSaisie(c))
            EditeCellule();
    });
}

bool EditeurCellule::eventFilter(QObject *o, QEvent *e)
{
    if (o == Cellule && e->type() == QEvent::KeyPress)
        return toucheCellule(static_cast<QKeyEvent *>(e));
    if (m_grille && o == m_grille && e->type() == QEvent::KeyPress)
        return toucheGrille(static_cast<QKeyEvent *>(e));
    // The press is only noted, not consumed: the grid still has to handle it and move its
    // selection.
    if (m_grille && o == m_grille->viewport() && e->type() == QEvent::MouseButtonPress)
        m_bouton = static_cast<QMouseEvent *>(e)->button();
    return QObject::eventFilter(o, e);
}

bool EditeurCellule::toucheGrille(QKeyEvent *k)
{
    const int l = m_grille->SelStartRow(), c = m_grille->SelStartCol();
    if (m_grille->SelEndRow() != l || m_grille->SelEndCol() != c)
        return false;
    // Outside the time columns, Enter and printable keys go to the sheet. Arrows (no text) and
    // control characters such as Escape stay with the grid. The event belongs to Qt and is valid
    // only during the signal.
    if (!m_colonneSaisie || !m_colonneSaisie(c)) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || !k->text().isEmpty()) {
            if (!k->text().isEmpty() && !k->text().at(0).isPrint() && k->key() != Qt::Key_Return &&
                k->key() != Qt::Key_Enter)
                return false;
            emit toucheAutreColonne(l, c, k);
            return true;
        }
        return false;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        EditeCellule();
        return true;
    }
    const QString t = k->text();
    // A digit opens the edit and replaces the content: typing 7 on a cell showing 3,5 puts 7 in
    // the box and the grid, and Escape brings 3,5 back.
    if (t.size() == 1 && t.at(0).isDigit()) {
        EditeCellule(true, t);
        return true;
    }
    return false;
}

bool EditeurCellule::toucheCellule(QKeyEvent *k)
{
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        ValideCellule();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        AnnuleCellule();
        return true;
    }
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint() ||
        (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false; // moves, Backspace, Delete, shortcuts (a paste is checked at validation)
    // Only the single character is judged here; whether the whole text is a number is settled in
    // ValideCellule.
    if (t.size() == 1 && (t.at(0).isDigit() || t == sepDecimal()))
        return false;
    plat::MsgBox(kNonNumerique, plat::vbExclamation);
    // After a refused key the box returns to the text it opened with, or to empty if a digit
    // opened it. It is selected whole so that the next digit replaces it.
    m_remplissage = true;
    Cellule->setText(m_texteFocus);
    m_remplissage = false;
    Cellule->selectAll();
    return true;
}

void EditeurCellule::celluleModifiee(const QString &texte)
{
    if (m_remplissage || !m_enCours || !m_grille)
        return;
    Etat &e = etat();
    if (!plat::IsNumeric(e.Maxi))
        e.Maxi = QStringLiteral("24");
    // Exceeding the maximum only warns: the text is still copied to the grid, and ValideCellule
    // does not compare it again.
    if (const auto v = feuille::valeurCellule(texte)) {
        if (*v > feuille::maxiCellule(e.Maxi))
            plat::MsgBox(e.Maxi + QLatin1Char(' ') + e.Unite + QStringLiteral(" maximum"),
                         plat::vbExclamation);
    }
    m_grille->setTexte(m_ligne, m_colonne, texte);
}

void EditeurCellule::EditeCellule(bool parFrappe, const QString &debut)
{
    // An earlier edit must be closed before m_ligne and m_colonne are overwritten, because closing
    // it writes to the cell they designate.
    FinSaisie();
    if (!m_grille)
        return;
    const int l = m_grille->SelStartRow(), c = m_grille->SelStartCol();
    // Row 0 is never edited. A missing column test forbids all columns, whereas a missing row test
    // allows all rows from 1.
    if (l < 1 || l >= m_grille->Rows() || !m_colonneSaisie || !m_colonneSaisie(c))
        return;
    if (m_ligneSaisie && !m_ligneSaisie(l))
        return;
    m_ligne = l;
    m_colonne = c;
    m_enCours = true;
    m_parFrappe = parFrappe;
    m_valeurDepart = plat::RTrim(m_grille->texte(l, c));
    m_remplissage = true;
    Cellule->setEnabled(true);
    Cellule->setText(parFrappe ? debut : m_valeurDepart);
    m_remplissage = false;
    Image1->setEnabled(true);
    Image2->setEnabled(true);
    m_texteFocus = parFrappe ? QString() : Cellule->text();
    Cellule->setFocus();
    if (parFrappe) {
        // With nothing selected and the cursor at the end, the next digit extends the first: 1
        // then 2 gives 12. The direct call then does the copy to the grid that m_remplissage held
        // back during setText.
        Cellule->deselect();
        Cellule->setCursorPosition(int(Cellule->text().size()));
        celluleModifiee(Cellule->text());
    } else {
        Cellule->selectAll();
    }
}

void EditeurCellule::ecrireValeur(const QString &texte)
{
    FinSaisie();
    if (!m_grille)
        return;
    const int l = m_grille->SelStartRow(), c = m_grille->SelStartCol();
    if (l < 1 || !m_colonneSaisie || !m_colonneSaisie(c) || (m_ligneSaisie && !m_ligneSaisie(l)))
        return;
    m_ligne = l;
    m_colonne = c;
    m_valeurDepart = plat::RTrim(m_grille->texte(l, c));
    // ValideCellule does nothing without an open edit, so one is opened just long enough for the
    // value to get the same check, formatting and signal as a typed one.
    m_enCours = true;
    m_remplissage = true;
    Cellule->setText(texte);
    m_remplissage = false;
    ValideCellule();
}

void EditeurCellule::ValideCellule()
{
    if (!m_enCours || !m_grille)
        return;
    const auto v = feuille::valeurCellule(Cellule->text());
    if (!v) {
        // A pasted text that is no number: refused, the cell keeps its value.
        plat::MsgBox(kNonNumerique, plat::vbExclamation);
        m_grille->setTexte(m_ligne, m_colonne, m_valeurDepart);
        fermer();
        return;
    }
    const QString avant = m_valeurDepart;
    m_grille->setTexte(m_ligne, m_colonne, feuille::texteAffiche(*v, sepDecimal()));
    // Closing comes before the signal, so slots find no edit in progress. The signal is sent if
    // the number or the displayed text differs from the start; a starting text that is no number
    // compares as zero.
    fermer();
    if (feuille::valeurCellule(avant).value_or(plat::Currency()) != *v ||
        avant != m_grille->texte(m_ligne, m_colonne))
        emit celluleValidee(m_ligne, m_colonne);
}

void EditeurCellule::AnnuleCellule()
{
    if (!m_enCours || !m_grille)
        return;
    m_grille->setTexte(m_ligne, m_colonne, m_valeurDepart);
    fermer();
}

void EditeurCellule::FinSaisie()
{
    // An edit left open by another action counts as validated when its text is a number.
    if (m_enCours) {
        if (feuille::valeurCellule(Cellule->text()))
            ValideCellule();
        else
            AnnuleCellule();
        return;
    }
    fermer();
}

void EditeurCellule::fermer()
{
    m_enCours = false;
    m_remplissage = true;
    Cellule->clear();
    m_remplissage = false;
    // Focus is read before the controls are disabled, since Qt takes it away from a disabled
    // widget. The grid gets it back only if the edit had it, so another field keeps its own.
    const bool avaitFocus = Cellule->hasFocus() || Image1->hasFocus() || Image2->hasFocus();
    Cellule->setEnabled(false);
    Image1->setEnabled(false);
    Image2->setEnabled(false);
    if (m_grille) {
        m_grille->setEnabled(true);
        if (avaitFocus)
            m_grille->setFocus();
    }
}
