#pragma once
// "Saisie des débours": the disbursements of one individual for one day.
#include "fenetres/feuillejour.h"

class fdebours : public FeuilleJour
{
    Q_OBJECT
public:
    explicit fdebours(QWidget *parent = nullptr);

    QLabel *EtiquetteType = nullptr;
    SaisieCode codeType; // Box3, texte3, Etiquette3
    plat::ComboSaisie *Box3 = nullptr;
    QLineEdit *texte3 = nullptr; // hidden: the chosen expense type
    QLabel *Etiquette3 = nullptr;
    QLabel *EtiquetteMontant = nullptr;
    QLineEdit *texte4 = nullptr; // amount in francs
    QLineEdit *Texte6 = nullptr; // amount in euros
    QLabel *EtiquetteDocument = nullptr;
    QLineEdit *Texte5 = nullptr; // document number
    QLabel *EtiquetteTotal = nullptr;
    QLabel *total = nullptr;
    QLabel *TotalE = nullptr;

protected:
    int construireEditeur(QGridLayout *disposition) override;
    QList<Colonne> colonnes() const override;
    void preparer() override;
    void activationSuite() override;
    void individuChoisiSuite() override;
    void apresChoixValeur() override;
    bool controlerLigne() override;
    void chargerLigne(int ligne) override;
    void ecrireLigne(const QVariantList &valeurs, const QString &individu,
                     const QDate &jour) override;

    void RemplirTypesFrais();
    void LireTypeFrais();
    void Box3_Click();

private:
    QLineEdit *montantAffiche() const;
    bool m_sousTraitant = false; // of the individual's type, when he was chosen
};
