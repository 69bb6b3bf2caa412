#pragma once
// Eedrappo: the individual's monthly or weekly sheets printed through the report engine, one
// period or all of them, with the template of [Editions] mensuel or hebdo.
#include "fenetres/entrees.h"
#include "fenetres/fenetreedition.h"
#include <QDate>

class Eedrappo : public FenetreEdition
{
    Q_OBJECT
public:
    explicit Eedrappo(QWidget *parent = nullptr);
    // Opened from the sheet on its inputs (entreesfeuille.h), handed over before the load.
    explicit Eedrappo(const Entrees &entrees, QWidget *parent = nullptr);

    QLabel *Etiquette1 = nullptr; // the individual's first name and name
    QLabel *critere = nullptr;
    plat::ComboSaisie *mois = nullptr;
    QString fichierEdition() const { return m_fichier; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool verifierDemande() override;
    void remplirDemande(plat::DemandeEdition &e) override;
    void erreurEdition(const plat::ResultatEdition &r) override;

private:
    bool m_hebdo = false;
    QString m_fichier;
    QString m_periode; // the period term of the formula; "" every period
};
