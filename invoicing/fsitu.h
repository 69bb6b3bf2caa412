#pragma once
// "Situation projet": every piece line of the project, by date, read once at load.
#include "invoicing/entreessituation.h"
#include "platform/ui/fenetrefille.h"

class QCheckBox;
class QLabel;
class QPushButton;
namespace plat {
class Grille;
}

class fsitu : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit fsitu(QWidget *parent = nullptr);
    // Opened from a generation window on its inputs, handed over before the load.
    explicit fsitu(const EntreesSituation &entrees, QWidget *parent = nullptr);

    QLabel *Entete;
    plat::Grille *Grille1;
    QCheckBox *Voir;
    QPushButton *Cde_Quit;

protected:
    void Form_Load() override;

private:
    void ChargerSituation();
    void Voir_Click();
};
