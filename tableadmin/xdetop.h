#pragma once
// "Détopage factures": the exported flag of chosen pieces of one company cleared, so that they
// can be corrected and exported again. Nothing else changes.
#include "platform/ui/fenetrefille.h"

class QListWidget;
class QPushButton;
namespace plat {
class ComboSaisie;
}

class xdetop : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit xdetop(QWidget *parent = nullptr);

    plat::ComboSaisie *Box2 = nullptr;
    QListWidget *faclist = nullptr; // exported pieces of the company not yet chosen
    QListWidget *intlist = nullptr; // pieces chosen for the reset
    QPushButton *Cde_Ajout = nullptr;
    QPushButton *Cde_Enleve = nullptr;
    QPushButton *Cde_Detop = nullptr;
    QPushButton *Cde_Quit = nullptr;

    void Box2_Click();
    void Cde_Ajout_Click();
    void Cde_Enleve_Click();
    // The chosen pieces of the company cleared in one transaction; the window then closes. A
    // database error: a message, nothing cleared, the window stays.
    void Cde_Detop_Click();

protected:
    void Form_Load() override;

private:
    QString m_societe; // the company whose pieces the lists hold
};
