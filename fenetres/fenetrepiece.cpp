/*
 * Places a piece choice beside the four command buttons of an edition window, and keeps printing
 * off until the choice reports a piece read. The choice takes the first two grid columns of row 0,
 * the buttons the third.
 */
#include "fenetres/fenetrepiece.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

FenetrePiece::FenetrePiece(const QString &titre, QWidget *parent)
    : FenetreEdition(titre, QStringLiteral("Etiquette1"), parent)
{
    choix = new ChoixPiece(QStringLiteral("&Pièce :"), this);
    utiliserSocietes(choix->Etiquette1, choix->Box2);
    box1 = choix->box1;
    activerImpression(false);

    m_grille = new QGridLayout(this);
    m_grille->addWidget(choix, 0, 0, 1, 2);
    auto *boutons = new QVBoxLayout;
    for (QPushButton *b : {Commande1, Commande2, Commande3, Commande4})
        boutons->addWidget(b);
    boutons->addStretch();
    m_grille->addLayout(boutons, 0, 2);
    // The derived window shows its own fields first, and printing is enabled after them.
    connect(choix, &ChoixPiece::pieceLue, this, [this] {
        pieceChoisie();
        activerImpression(true);
    });
}

QString FenetrePiece::numero() const
{
    return box1->texte();
}

void FenetrePiece::Form_Load()
{
    try {
        // A base that cannot be opened is reported, and the pointer is still reset below.
        choix->ChargeSocietes(plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect));
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
    }
    CurseurNormal();
}
