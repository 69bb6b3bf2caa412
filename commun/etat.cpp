/*
 * Holds the program's single shared state, created on first use, and interprets its text settings.
 */
#include "commun/etat.h"
#include "platform/values/texte.h"

Etat &Etat::global()
{
    static Etat e;
    return e;
}

void Etat::reinitialiser()
{
    // Assigns over the same object, so references already taken remain valid.
    global() = Etat();
}

bool reglageOui(const QString &valeur)
{
    return plat::UCase(plat::Trim(valeur)) == QLatin1String("OUI");
}

bool reglageNon(const QString &valeur)
{
    return plat::UCase(plat::Trim(valeur)) == QLatin1String("NON");
}

bool francsParDefaut()
{
    return plat::UCase(plat::Trim(etat().Monnaie)) == QLatin1String("FRANC");
}
