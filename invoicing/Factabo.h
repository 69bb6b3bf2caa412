/*
 * Adds a frame for periodicity and term to the generation form and supplies the subscription's
 * list, proposal, type and messages through overrides.
 */
#pragma once
// "Facturation abonnement": a subscription invoiced for the period that holds today.
#include "invoicing/fenetregeneration.h"

class QGroupBox;
class QLabel;

class Factabo : public FenetreGeneration
{
    Q_OBJECT
public:
    explicit Factabo(QWidget *parent = nullptr);

    QGroupBox *Cadre_abonnement;
    QLabel *Periodicite, *Terme;

protected:
    QStringList listeBox1() override;
    void proposer(const QString &item) override;
    QString typeOperation() const override;
    QString messageDejaFacturee() const override;
    QString dateProposee() const override;
    QWidget *creerSituation(const EntreesSituation &entrees) override;
    void effacerEnPlus() override;

private:
    // Short-format date set by proposer; empty when no date could be derived.
    QString m_dateAbonnement;
};
