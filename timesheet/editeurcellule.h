#pragma once
// The cell editing of the time sheets: one cell of the grid on screen is edited at a time in
// the box `Cellule`, validated (`Image2`, Enter) or cancelled (`Image1`, Escape). A typed key
// that is no digit nor the decimal separator is refused at once; a text that is not a number
// (pasted) is refused at validation, the cell keeping its value. Both sheets use it on their
// grid of the moment and are told of each validated cell.
#include "platform/values/currency.h"
#include "platform/ui/grille.h"
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plat {
class Grille;
}

class EditeurCellule : public QObject
{
    Q_OBJECT
public:
    // The controls are created as children of `parent`; the sheet places them.
    explicit EditeurCellule(QWidget *parent);

    QLabel *EtiquetteCellule = nullptr;
    QLineEdit *Cellule = nullptr;
    QPushButton *Image1 = nullptr; // cancel
    QPushButton *Image2 = nullptr; // validate

    // The grid edited now; its keys and clicks are watched.
    void setGrille(plat::Grille *g);
    plat::Grille *grille() const { return m_grille; }
    // Whether a column holds time cells (the others are left to the sheet).
    void setColonneSaisie(std::function<bool(int colonne)> f) { m_colonneSaisie = std::move(f); }
    // Whether a row can be edited (a row naming a project).
    void setLigneSaisie(std::function<bool(int ligne)> f) { m_ligneSaisie = std::move(f); }

    bool enCours() const { return m_enCours; }

    // The steps.
    void EditeCellule(bool parFrappe = false, const QString &debut = QString());
    void ValideCellule();
    void AnnuleCellule();
    void FinSaisie();
    // A value entered by a click ("Valeur par défaut"): the cell's value is replaced at once.
    void ecrireValeur(const QString &texte);

    // Clicks on the grid start an edit (false: the sheet handles them).
    void setClicEdite(bool oui) { m_clicEdite = oui; }

signals:
    // A cell changed value (the sheet updates its total and clears its saved flag).
    void celluleValidee(int ligne, int colonne);
    // A click on a cell, the button pressed (the sheet decides first; see setClicEdite).
    void clicCellule(int ligne, int colonne, Qt::MouseButton bouton);
    // A key in a column that is not a time column (comments of the weekly sheet).
    void toucheAutreColonne(int ligne, int colonne, QKeyEvent *touche);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool toucheCellule(QKeyEvent *k);
    bool toucheGrille(QKeyEvent *k);
    void celluleModifiee(const QString &texte);
    void fermer();
    QString sepDecimal() const;

    QPointer<plat::Grille> m_grille;
    std::function<bool(int)> m_colonneSaisie;
    std::function<bool(int)> m_ligneSaisie;
    bool m_enCours = false;
    bool m_remplissage = false;
    bool m_parFrappe = false;
    bool m_clicEdite = true;
    int m_ligne = 0, m_colonne = 0;
    QString m_valeurDepart; // the cell's text when the edit started
    QString m_texteFocus;   // the box's text when it received the focus
    Qt::MouseButton m_bouton = Qt::NoButton;
};
