#pragma once
// "Situation": a project's time lines and invoiced fee lines by date, with the time value
// against the net invoiced fees (whose difference is the balance the balance window proposes).
#include "invoicing/entreessituation.h"
#include "platform/ui/fenetrefille.h"
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
namespace plat {
class Grille;
}

class FacVis : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit FacVis(QWidget *parent = nullptr);
    // Opened from a generation window on its inputs, handed over before the load.
    explicit FacVis(const EntreesSituation &entrees, QWidget *parent = nullptr);

    plat::Grille *Grille1;
    std::array<QLabel *, 4> Titre; // time F, invoiced F, time EUR, invoiced EUR
    std::array<QLabel *, 4> Total;
    QCheckBox *Voir;
    QPushButton *Cde_Dim, *Cde_Quit;

    void DimensionnerGrille();

protected:
    void Form_Load() override;

private:
    void SituationProjet();
    void Voir_Click();
};
