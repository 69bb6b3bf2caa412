#include "output/fedfact.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/report/formule.h"

fedfact::fedfact(QWidget *parent) : FenetrePiece(QStringLiteral("Edition facture"), parent)
{
    setObjectName(QStringLiteral("fedfact"));
    setWindowTitle(QStringLiteral("Edition facture"));
    placer(840, 1125);
}

void fedfact::Form_Activate()
{
    m_fichier = LireCle(QStringLiteral("Editions"), QStringLiteral("facture"));
}

void fedfact::remplirDemande(plat::DemandeEdition &e)
{
    e.setFormuleSelection(QStringLiteral("{factures.no_piece} = ") + plat::texteFormule(numero()));
    e.setConnect(etat().BaseConnect);
    e.setFichierDonnees(0, etat().BaseNom);
    e.setFichierEdition(m_fichier);
}
