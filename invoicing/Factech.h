#pragma once
// "Facturation échéance": a schedule line due this month made into its invoice.
#include "invoicing/fenetregeneration.h"

class Factech : public FenetreGeneration
{
    Q_OBJECT
public:
    explicit Factech(QWidget *parent = nullptr);

protected:
    QStringList listeBox1() override;
    void proposer(const QString &item) override;
    QString typeOperation() const override;
    QString messageDejaFacturee() const override;
    bool controleDeuxMontants() const override { return true; }
    QDate dateDuNumero() const override;
    QWidget *creerSituation(const EntreesSituation &entrees) override;
};
