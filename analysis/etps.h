#pragma once
// The time analysis of a company: each individual's time month by month over a year (`tps`),
// or, when [Analyse] Temps is "PROJETS", the time on twelve project categories for a month per
// individual (`cumproj`, "Mensuel") or for each month of a year (`annproj`, "Annuel"). The rows
// are computed into the analysis database (or kept), then printed.
#include "analysis/fenetreanalyse.h"
#include <QDate>

class QGroupBox;
class QRadioButton;

class ETps : public FenetreAnalyse
{
    Q_OBJECT
public:
    explicit ETps(QWidget *parent = nullptr);

    QLabel *EtiquetteAnnee = nullptr;
    plat::ComboSaisie *Annee = nullptr;
    QGroupBox *Etat = nullptr;
    QRadioButton *Mensuel = nullptr;
    QRadioButton *Annuel = nullptr;
    QLabel *EtiquetteMois = nullptr;
    plat::ComboSaisie *Mois = nullptr;

    bool modeProjets() const { return m_projets; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Box2_Click() override;
    bool verifierDemande() override;
    void remplirDemande(plat::DemandeEdition &e) override;

private:
    enum class Genre { Individus, Mensuel, Annuel };
    Genre genre() const;
    analyse::Categories lireCategories(const QString &prefixe) const;
    void LitParametresTemps();

    bool m_projets = false;
    QString m_fichierTemps, m_fichier;
    QString m_annee;
    QDate m_premier, m_dernier;
    double m_capacite = 1;
};
