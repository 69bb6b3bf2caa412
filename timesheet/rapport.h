#pragma once
// The monthly sheet: one row per project, one cell per day of the month DateCourante, the
// month's total checked against its capacity; saved whole into `rapports`.
#include "timesheet/feuilletemps.h"
#include "platform/values/currency.h"
#include <QDate>
#include <optional>

class QRadioButton;
namespace plat {
class Grille;
}

class rapport : public FeuilleTemps
{
    Q_OBJECT
public:
    explicit rapport(QWidget *parent = nullptr);

    plat::Grille *Grid1 = nullptr;
    QRadioButton *Option1_0 = nullptr; // "Saisie du temps"
    QRadioButton *Option1_1 = nullptr; // "Valeur par défaut"
    QLabel *Etiquette6 = nullptr;      // "Total mois :"
    QLabel *TpsTot = nullptr;

    plat::Currency totalMois() const { return m_total; }
    std::optional<plat::Currency> capacite() const { return m_capacite; }

    void OuvreMois();
    void EnteteJours();
    void ChargeMois();
    void Cde_Dim_Click();

protected:
    void construireFeuille(QGridLayout *disposition, int ligne) override;
    void ouvrirPeriode() override { OuvreMois(); }
    bool enregistrer() override;
    QStringList projetsDeLaFeuille() const override;
    void ajouterProjet(const QString &code, const QString &libelle) override;
    void activationSuite() override;

private:
    void totalModifie();
    void clic(int ligne, int colonne, Qt::MouseButton bouton);
    int largeurJours();
    QString nomMoisMajuscules() const;

    QDate m_mois;
    int m_jours = 31;
    plat::Currency m_total;
    std::optional<plat::Currency> m_capacite;
};
