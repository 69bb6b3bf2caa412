/*
 * Fills the structures that describe a query window, so that windows share the same amount
 * columns, wording and lookups; `nommer` changes the description it is given, while the other two
 * functions return a new value.
 */
#include "analysis/colonnesrequete.h"
#include "commun/etat.h"
#include "commun/parametres.h"

namespace requetes {

ColonneRequete montant(const QString &legende, const QString &francs, const QString &euros,
                       const QString &titreFrancs, const QString &titreEuros,
                       const QString &recherche, const QString &manquant)
{
    // The francs column is the base one; its euro twin and both titles are added afterwards.
    ColonneRequete c{legende, francs, tableur::Genre::Montant, manquant, recherche};
    c.colonneEuro = euros;
    c.titreFrancs = titreFrancs;
    c.titreEuros = titreEuros;
    return c;
}

void nommer(DescriptionRequete &d, int n, const QString &titre, const QString &rangees)
{
    d.titre = etat().TermesPerso ? QStringLiteral("Requêtes sur ") + terme(n) : titre;
    d.autreTable = QStringLiteral("Cette requête ne concerne pas les ") + terme(n, rangees);
}

RechercheRequete parCodes(const QString &table, const QStringList &cles)
{
    return {table, table, cles, cles};
}

} // namespace requetes
