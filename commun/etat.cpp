#include "commun/etat.h"

Etat &Etat::global()
{
    static Etat e;
    return e;
}

void Etat::reinitialiser() { global() = Etat(); }
