#pragma once
// "Saisie des temps": the time lines of one staff member for one day.
#include "fenetres/feuillejour.h"

class ftemps : public FeuilleJour
{
    Q_OBJECT
public:
    explicit ftemps(QWidget *parent = nullptr);

    QLabel *EtiquetteTache = nullptr;
    SaisieCode codeTache; // Box5, Texte5, Etiquette7
    plat::ComboSaisie *Box5 = nullptr;
    QLineEdit *Texte5 = nullptr; // hidden: the chosen task
    QLabel *Etiquette7 = nullptr;
    QLabel *EtiquetteTemps = nullptr;
    QLineEdit *texte3 = nullptr;
    QLabel *EtiquetteTaux = nullptr;
    QLabel *texte4 = nullptr;  // rate in francs
    QLabel *Texte4E = nullptr; // rate in euros
    QLabel *EtiquetteTotal = nullptr;
    QLabel *total = nullptr;

protected:
    int construireEditeur(QGridLayout *disposition) override;
    QList<Colonne> colonnes() const override;
    void preparer() override;
    void activationSuite() override;
    void apresChoixValeur() override;
    bool controlerLigne() override;
    void chargerLigne(int ligne) override;
    void ecrireLigne(const QVariantList &valeurs, const QString &individu,
                     const QDate &jour) override;

    void RemplirTaches();
    void LireTache();
    void Box5_Click();

private:
    bool tachesGerees() const;
};
