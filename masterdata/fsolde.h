#pragma once
// Fsolde, the bulk closing of projects: the open projects of every client of one company are
// listed; the user ticks those to close (one row at a time or a range dragged with the mouse)
// and Mettre à jour gives them the status "Clos", all in one transaction.
#include "platform/db/base.h"
#include "platform/ui/fenetrefille.h"
#include <QVector>

class QFrame;
class QLabel;
class QPushButton;
namespace plat {
class ComboSaisie;
class Grille;
} // namespace plat

class Fsolde : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit Fsolde(QWidget *parent = nullptr);
    ~Fsolde() override;

    QFrame *cadre1 = nullptr;
    QLabel *Etiquette1 = nullptr;
    plat::ComboSaisie *Box2 = nullptr;
    QLabel *spec = nullptr;
    QPushButton *Commande1 = nullptr;
    QPushButton *Commande4 = nullptr;
    QFrame *cadre3 = nullptr;
    plat::Grille *Grid1 = nullptr;
    QPushButton *Cde_Maj = nullptr;
    QPushButton *Cde_Aband = nullptr;
    QPushButton *Cde_Dim = nullptr;

    // The mark of a listed row (grid rows from 2): true for the tick (to be closed).
    bool coche(int ligne) const;

    void Box2_Click();
    void Commande1_Click();
    void Commande4_Click();
    void Grid1_SelChange();
    void Cde_Maj_Click();
    void Cde_Aband_Click();
    void Cde_Dim_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void BasculerAffichage();
    void RemplirSocietes();
    void marquer(int ligne, bool coche);
    void largeurs();
    QWidget *cadreFenetre();

    plat::Base m_base;
    QVector<bool> m_coches; // by grid row
};
