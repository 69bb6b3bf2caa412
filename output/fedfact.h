#pragma once
// Printing one invoice or credit note with the template of [Editions] facture.
#include "fenetres/fenetrepiece.h"

class fedfact : public FenetrePiece
{
    Q_OBJECT
public:
    explicit fedfact(QWidget *parent = nullptr);
    QString fichierEdition() const { return m_fichier; }

protected:
    void Form_Activate() override;
    void remplirDemande(plat::DemandeEdition &e) override;

private:
    QString m_fichier;
};
