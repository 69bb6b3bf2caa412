#pragma once
// "Génération Avoir": from a piece of a company, in one click, the credit note that refunds it
// or a new invoice that repeats it (for its client or another client of the company). Works
// only with numbering on; the window closes once the piece is written.
#include "platform/db/base.h"
#include "platform/ui/fenetrefille.h"
#include <array>

class ChoixPiece;
class QGroupBox;
class QLabel;
class QRadioButton;
class QPushButton;

namespace plat {
class ComboSaisie;
}

class GenAvoir : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit GenAvoir(QWidget *parent = nullptr);

    QLabel *Bandeau;
    ChoixPiece *choix;
    QGroupBox *Cadre1;                 // "Génération"
    std::array<QRadioButton *, 2> gen; // gen(1) "d'un avoir", gen(2) "d'une facture"
    QGroupBox *Saisie;
    QLabel *Etiquette_donneur;
    plat::ComboSaisie *Combo1;
    QPushButton *Cde_Val;
    QPushButton *Commande4;

    void gen_Click(int index);
    void Cde_Val_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void ChargerDonneurs(const QString &societe);
    plat::Base m_base;
};
