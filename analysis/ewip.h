#pragma once
// The work in progress of a company at the end of a month: computed into the analysis
// database's `WIP` table (or the month's rows kept), then printed with [Editions] wip.
#include "analysis/fenetreanalyse.h"
#include <QDate>

class QCheckBox;
class QLineEdit;

class EWip : public FenetreAnalyse
{
    Q_OBJECT
public:
    explicit EWip(QWidget *parent = nullptr);

    QLabel *Etiquette2 = nullptr;
    plat::ComboSaisie *Mois = nullptr;
    QLabel *Etiquette3 = nullptr;
    QLineEdit *Annee = nullptr;
    QCheckBox *Voir = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Box2_Click() override;
    bool verifierDemande() override;
    void remplirDemande(plat::DemandeEdition &e) override;

private:
    void Voir_Click();
    QString m_fichier, m_ecart;
    QDate m_premier, m_dernier;
};
