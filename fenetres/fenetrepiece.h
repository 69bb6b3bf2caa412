#pragma once
// A printing window on one piece: the piece choice (the company's pieces in descending order
// and the chosen piece's fields, read-only) above the window's own rows (invoice printing,
// covering letters).
#include "fenetres/choixpiece.h"
#include "fenetres/fenetreedition.h"

class QGridLayout;

class FenetrePiece : public FenetreEdition
{
    Q_OBJECT
public:
    FenetrePiece(const QString &titre, QWidget *parent = nullptr);

    ChoixPiece *choix = nullptr;
    plat::ComboSaisie *box1 = nullptr; // the pieces (of the choice)
    // The chosen piece's number, as the list shows it.
    QString numero() const;

protected:
    void Form_Load() override;
    // After the chosen piece's fields are shown.
    virtual void pieceChoisie() {}
    // Rows the window adds below the piece choice.
    QGridLayout *grille() const { return m_grille; }

private:
    QGridLayout *m_grille = nullptr;
};
