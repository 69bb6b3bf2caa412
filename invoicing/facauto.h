#pragma once
// "Facturation mensuelle": a whole month of one company invoiced at once, from its
// subscriptions and schedules, or from its month-end balances; the user marks the candidates
// to make. Works only with numbering on.
#include "invoicing/facturesgenerees.h"
#include "platform/db/base.h"
#include "platform/ui/fenetrefille.h"
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace plat {
class ComboSaisie;
class Grille;
} // namespace plat

class facauto : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit facauto(QWidget *parent = nullptr);

    QGroupBox *Cadre1; // company, month and year
    plat::ComboSaisie *Box2;
    QLabel *Etiquette_societe;
    plat::ComboSaisie *Mois;
    QLineEdit *Annee;
    QGroupBox *Cadre2; // the sources
    std::array<QCheckBox *, 3> Choix;
    QPushButton *Commande1, *Commande4;
    QGroupBox *Cadre3; // the candidates
    plat::Grille *Grid1;
    QCheckBox *Voir;
    QPushButton *Cde_Maj, *Cde_Aband, *Cde_Dim;
    QProgressBar *Progression;

    static const QStringList &nomsMois();
    // Whether row r (from 2) is marked to invoice.
    bool marque(int ligne) const;

    void Commande1_Click();
    void Cde_Maj_Click();
    void Cde_Aband_Click();
    void LargeursGrille();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    facturation::ParametresMois parametres() const;
    void marquer(int ligne, bool oui);
    void Grid1_Selection();
    void Voir_Click();
    void BasculePanneaux(bool choix);
    plat::Base m_base;
    QList<facturation::Candidat> m_candidats; // the grid's rows from row 2
    QList<bool> m_marques;
    int m_mois = 0;
};
