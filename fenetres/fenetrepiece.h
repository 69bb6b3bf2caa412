#pragma once
// A printing window on one piece: the company's pieces in descending order, and the chosen
// piece's fields, read-only (invoice printing, covering letters).
#include "commun/pieces.h"
#include "fenetres/fenetreedition.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;

class FenetrePiece : public FenetreEdition
{
    Q_OBJECT
public:
    FenetrePiece(const QString &titre, QWidget *parent = nullptr);

    plat::ComboSaisie *box1 = nullptr;   // the pieces
    QLabel *Etiquette2 = nullptr;
    QLabel *Etiquette7 = nullptr;
    QLineEdit *Texte6 = nullptr;         // company
    QLabel *Etiquette13 = nullptr;
    QLineEdit *texte0 = nullptr;         // number
    QLabel *Etiquette8 = nullptr;
    QLineEdit *Texte7 = nullptr;         // client
    QLabel *Etiquette12 = nullptr;
    QLineEdit *Texte21 = nullptr;        // type
    QLabel *Etiquette10 = nullptr;
    QLineEdit *Texte2 = nullptr;         // date
    QLabel *Etiquette11 = nullptr;
    QLineEdit *texte20 = nullptr;        // client account
    QCheckBox *Texte9 = nullptr;         // subject to VAT
    QCheckBox *Texte14 = nullptr;        // exported
    QLabel *Etiquette14 = nullptr;       // VAT rate, shown for a piece subject to VAT

    void box1_Click();
    // The chosen piece's number, as the list shows it.
    QString numero() const;

protected:
    void Box2_Click() override;
    // After the piece's fields are shown.
    virtual void pieceChoisie(const FichePiece &) {}
    // Rows the window adds below the piece's fields, and where its buttons go.
    QGridLayout *grille() const { return m_grille; }

private:
    QGridLayout *m_grille = nullptr;
};
