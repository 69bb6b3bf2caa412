/*
 * Passes a project and a currency to a window through Etat.
 */
#include "invoicing/entreessituation.h"
#include "commun/etat.h"

void EntreesSituation::remettre() const
{
    Etat &e = etat();
    e.ProjetCourant = projet;
    e.Monnaie = francs ? QStringLiteral("FRANC") : QStringLiteral("EURO");
}
