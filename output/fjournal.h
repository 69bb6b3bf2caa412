#pragma once
// The sales journal of one company for one month, with the template of [Editions] journal.
#include "fenetres/fenetreedition.h"
#include <QDate>

class QLineEdit;

class fjournal : public FenetreEdition
{
    Q_OBJECT
public:
    explicit fjournal(QWidget *parent = nullptr);

    QLabel *Etiquette2 = nullptr;
    plat::ComboSaisie *Mois = nullptr;
    QLabel *Etiquette3 = nullptr;
    QLineEdit *Annee = nullptr;
    QString fichierEdition() const { return m_fichier; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Box2_Click() override;
    bool verifierDemande() override;
    void remplirDemande(plat::DemandeEdition &e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_fichier;
    QDate m_premier, m_dernier;
};
