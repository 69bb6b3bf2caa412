/*
 * Gives windows one way to refuse a check, move the focus and choose the Enter button, whether
 * they are MDI children or not.
 */
#include "fenetres/controle.h"
#include "commun/etat.h"
#include "platform/ui/fenetrefille.h"
#include <QPushButton>
#include <QWidget>

namespace kit {

void focus(QWidget *champ, const QWidget *fenetre)
{
    if (champ && champ->isEnabled() && (fenetre ? champ->isVisibleTo(fenetre) : champ->isVisible()))
        champ->setFocus();
}

bool refuser(const QString &message, QWidget *champ, int style, const QWidget *fenetre)
{
    etat().EtatControle = ControleEtat::Refuse;
    plat::MsgBox(message, style);
    // After the message, so that the field has the focus once the box is closed.
    focus(champ, fenetre);
    return false;
}

bool defautSuitLeTravail()
{
    return reglageOui(etat().ToucheRetour);
}

void definirBoutonDefaut(QWidget *fenetre, QPushButton *bouton)
{
    if (auto *f = qobject_cast<plat::FenetreFille *>(fenetre)) {
        f->setBoutonDefaut(bouton);
        return;
    }
    // Clears the flag on the other buttons too, leaving `bouton` alone.
    for (QPushButton *p : fenetre->findChildren<QPushButton *>())
        p->setDefault(p == bouton);
}

} // namespace kit
