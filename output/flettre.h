#pragma once
// The covering letter of a piece: a letter template among those its projects name and the
// default one, a signatory and a contact of the client.
#include "fenetres/fenetrepiece.h"

class flettre : public FenetrePiece
{
    Q_OBJECT
public:
    explicit flettre(QWidget *parent = nullptr);

    QLabel *Etiquette9 = nullptr;
    plat::ComboSaisie *lettre = nullptr;
    QLabel *Etiquette15 = nullptr;
    plat::ComboSaisie *signataire = nullptr;
    QLabel *Etiquette5 = nullptr;
    plat::ComboSaisie *contact = nullptr;

protected:
    void Form_Activate() override;
    void pieceChoisie() override;
    bool verifierDemande() override;
    void remplirDemande(plat::DemandeEdition &e) override;

private:
    QString m_lettreDefaut;
};
