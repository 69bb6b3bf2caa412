/*
 * Copies the two inputs of an opening window into the shared state, where its constructor reads
 * them.
 */
#include "timesheet/entreesfeuille.h"
#include "commun/etat.h"

namespace entreesFeuille {

void remettre(const Entrees &entrees)
{
    Etat &e = etat();
    e.ExprRequete = entrees.value(Individu).toString();
    e.ExprSelection = entrees.value(Societe).toString();
}

} // namespace entreesFeuille
