#pragma once
// Rates of individuals on projects (table affecter), kept by two grid editors: by individual
// (Ftarifs: key an individual, lines his projects) and by project (Ftarproj). EditeurTarifs holds
// what both share: the two rate boxes with the francs/euros switch and the twin conversion, the
// line check and the rows written.
#include "fenetres/editeurgrille.h"
#include "fenetres/monnaies.h"
#include <QVariant>

class QCheckBox;
class QLineEdit;

class EditeurTarifs : public EditeurGrille
{
public:
    // Which side the key is on.
    enum class Cle { Individu, Projet };
    EditeurTarifs(QWidget *hote, Cle cote);

    QLineEdit *Texte2 = nullptr;  // francs rate
    QLineEdit *Texte2E = nullptr; // euro rate
    QCheckBox *Voir = nullptr;    // set: francs shown

    void Voir_Click() { monnaies()->Voir_Click(); }
    // The line check of Ajouter and Modifier (sets EtatControle).
    bool ControlerTarif();

protected:
    void construireTarifs();
    void chargerFenetre() override;

    void remplirListes() override;
    void lireCle() override;
    void lireLigne() override;
    QList<Colonne> colonnes() const override;
    bool controlerLigne() override { return ControlerTarif(); }
    QString tableEcrite() const override { return QStringLiteral("affecter"); }
    QString colonneCle() const override;
    void avantLectureLigne() override;
    void apresChoixValeur() override;
    void chargerLigne(int ligne) override;

private:
    void LireIndividu(QLabel *panneau, bool ligne);
    void LireProjet(QLabel *panneau, bool ligne);
    QLineEdit *boiteAffichee() const { return monnaies()->affichee(); }
    QString messageCle() const;
    QString messageLigne() const;
    QString messageDoublon() const;

    Cle m_cote;
    QVariant m_usuelFrancs, m_usuelEuros; // the key individual's usual rates (Ftarifs)
};

// "Tarif par individus": one individual's rates on projects. MDI child, one instance.
class Ftarifs : public FenetreEditeur, public EditeurTarifs
{
    Q_OBJECT
public:
    explicit Ftarifs(QWidget *parent = nullptr);
};
