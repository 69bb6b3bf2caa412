#pragma once
// Printing a range of pieces of one company, with a layout chosen in the layout list file
// named by [Editions] liste.
#include "fenetres/fenetreedition.h"
#include <array>

class QGroupBox;
class QLineEdit;

class fedfact2 : public FenetreEdition
{
    Q_OBJECT
public:
    explicit fedfact2(QWidget *parent = nullptr);

    QGroupBox *Cadre1 = nullptr;          // "Numéros de pièces"
    std::array<QLabel *, 2> Etiquette2{}; // "de", "à"
    std::array<plat::ComboSaisie *, 2> box1{};
    std::array<QLabel *, 2> texte21{};    // "Pièce :" or the piece's type
    std::array<QLineEdit *, 2> Texte22{}; // number
    std::array<QLabel *, 2> Etiquette3{};
    std::array<QLineEdit *, 2> Texte2{}; // date
    std::array<QLabel *, 2> Etiquette8{};
    std::array<QLineEdit *, 2> Texte7{}; // client
    QLabel *Etiquette4 = nullptr;
    plat::ComboSaisie *QuelEtat = nullptr; // titles of the layout list

    void box1_Click(int i);
    void QuelEtat_Click();
    // The layouts read so far: titles and their report files, at the same index.
    QStringList titres() const { return m_titres; }
    QStringList fichiers() const { return m_fichiers; }
    QString fichierEdition() const { return m_fichier; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Box2_Click() override;
    void remplirDemande(plat::DemandeEdition &e) override;

private:
    void ChargeListeEditions();
    void montrer(int i, const QString &numero);

    QString m_fichier;
    QStringList m_titres;
    QStringList m_fichiers;
};
