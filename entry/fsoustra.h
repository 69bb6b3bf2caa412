#pragma once
// "Saisie de la sous-traitance": the lines of one subcontractor for one day, with rates proposed
// from the rates tables and amounts computed while typing or typed.
#include "entry/cascadesoustraitance.h"
#include "fenetres/feuillejour.h"

class fsoustra : public FeuilleJour
{
    Q_OBJECT
public:
    explicit fsoustra(QWidget *parent = nullptr);

    QLabel *EtiquetteTemps = nullptr;
    QLineEdit *texte3 = nullptr; // time
    QLabel *EtiquetteTaux = nullptr;
    QLineEdit *Texte4 = nullptr;  // rate in francs
    QLineEdit *Texte4E = nullptr; // rate in euros
    QLabel *EtiquetteMontant = nullptr;
    QLineEdit *Texte5 = nullptr;  // amount in francs
    QLineEdit *Texte5E = nullptr; // amount in euros

protected:
    int construireEditeur(QGridLayout *disposition) override;
    QList<Colonne> colonnes() const override;
    void preparer() override;
    void apresChoixValeur() override;
    bool controlerLigne() override;
    void chargerLigne(int ligne) override;
    void viderLigne() override;
    void ecrireLigne(const QVariantList &valeurs, const QString &individu,
                     const QDate &jour) override;

private:
    QLineEdit *boite(saisie::CascadeSousTraitance::Champ champ) const;
    void boiteModifiee(saisie::CascadeSousTraitance::Champ champ);
    void saisir(saisie::CascadeSousTraitance::Champ champ, const QString &texte);
    void recopier();

    saisie::CascadeSousTraitance m_cascade;
    bool m_recopie = false; // the boxes are being set from the cascade
};
