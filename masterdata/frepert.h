#pragma once
// Contact directories (table repertorier): which contact works for which client, in which role.
// Two grid editors, one from each side: Frepert (key a contact, lines clients with the role) and
// Frepert2 (key a client, lines contacts with the role). Both MDI children, one instance each.
#include "fenetres/editeurgrille.h"

class QLabel;

class EditeurRepertoire : public EditeurGrille
{
public:
    enum class Cle { Contact, Donneur };
    EditeurRepertoire(QWidget *hote, Cle cote);

    SaisieCode codeRole;               // Box2, texte2, libelle_typcon
    plat::ComboSaisie *Box2 = nullptr; // role of the line
    QLineEdit *texte2 = nullptr;       // hidden: the line's role
    QLabel *libelle_typcon = nullptr;  // label of the role

    void Box2_Click();
    // The line check of Ajouter and Modifier (sets EtatControle).
    bool ControleSaisie();

protected:
    void construireRepertoire();
    void chargerFenetre() override;

    void remplirListes() override;
    void lireCle() override;
    void lireLigne() override;
    QList<Colonne> colonnes() const override;
    bool controlerLigne() override { return ControleSaisie(); }
    void dimensionnerGrille() override;
    QString tableEcrite() const override { return QStringLiteral("repertorier"); }
    QString colonneCle() const override;
    void apresChoixValeur() override;
    void chargerLigne(int ligne) override;

private:
    void lireRole();
    QString messageContact() const;
    QString messageDonneur() const;
    Cle m_cote;
};

// "Contacts / Donneurs d'ordres": the clients a contact works for.
class Frepert : public FenetreEditeur, public EditeurRepertoire
{
    Q_OBJECT
public:
    explicit Frepert(QWidget *parent = nullptr);
};
