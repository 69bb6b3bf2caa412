#pragma once
// The work in progress of a company at the end of a month: computed into the analysis
// database's `WIP` table (or the month's rows kept), then printed with [Editions] wip.
#include "analysis/calculs.h"
#include "fenetres/fenetreedition.h"
#include <QDate>

class QCheckBox;
class QLineEdit;
class QProgressBar;

class EWip : public FenetreEdition
{
    Q_OBJECT
public:
    explicit EWip(QWidget *parent = nullptr);

    QLabel *Etiquette2 = nullptr;
    plat::ComboSaisie *Mois = nullptr;
    QLabel *Etiquette3 = nullptr;
    QLineEdit *Annee = nullptr;
    QCheckBox *Voir = nullptr;
    QProgressBar *Panel = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Box2_Click() override;
    bool verifierDemande() override;
    void remplirDemande(plat::DemandeEdition &e) override;

private:
    void Voir_Click();
    bool calculer(const plat::Base &principale, const plat::Base &ana);
    QString m_connect, m_chemin, m_fichier, m_ecart;
    QDate m_premier, m_dernier;
};
