#include "analysis/colonnesrequete.h"

namespace requetes {

ColonneRequete montant(const QString &legende, const QString &francs, const QString &euros,
                       const QString &titreFrancs, const QString &titreEuros,
                       const QString &recherche, const QString &manquant)
{
    ColonneRequete c{legende, francs, tableur::Genre::Montant, manquant, recherche};
    c.colonneEuro = euros;
    c.titreFrancs = titreFrancs;
    c.titreEuros = titreEuros;
    return c;
}

RechercheRequete parCodes(const QString &table, const QStringList &cles)
{
    return {table, table, cles, cles};
}

} // namespace requetes
