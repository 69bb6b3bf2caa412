#pragma once
// "Facturation solde": what remains to be invoiced on an open project.
#include "invoicing/fenetregeneration.h"

class Factsold : public FenetreGeneration
{
    Q_OBJECT
public:
    explicit Factsold(QWidget *parent = nullptr);

protected:
    QStringList listeBox1() override;
    void proposer(const QString &item) override;
    QString typeOperation() const override;
    QWidget *creerSituation(const EntreesSituation &entrees) override;
    bool listeFigeeEnProposition() const override { return true; }

private:
    void SoldeProjet();
};
