/*
 * Describes to the common query window how to read the debourser table: names, size, columns,
 * display order and code lookups. The constructor passes the static function itself to
 * FenetreRequete, so the description holds no state of a window.
 */
#include "analysis/rdebours.h"
#include "commun/etat.h"
#include "analysis/colonnesrequete.h"
#include "commun/parametres.h"

using tableur::Genre;

DescriptionRequete Rdebours::description()
{
    DescriptionRequete d;
    d.nom = QStringLiteral("Rdebours");
    requetes::nommer(d, 6, QStringLiteral("Requête sur débours"), QStringLiteral("débours"));
    d.table = QStringLiteral("debourser");
    d.largeur = 7605;
    d.hauteur = 4995;
    d.selectionNom = false;
    d.controleExtension = false;
    // The amount has two fields, montant_debours in francs and debours_euro in euros, each with
    // its own heading.
    const ColonneRequete montant =
        requetes::montant(QStringLiteral("Montant_debours"), QStringLiteral("montant_debours"),
                          QStringLiteral("debours_euro"), QStringLiteral("Montant Francs"),
                          QStringLiteral("Montant Euros"));
    d.colonnes = {
        {QStringLiteral("Individu"), QStringLiteral("individu")},
        {QStringLiteral("Projet"), QStringLiteral("projet")},
        {QStringLiteral("Type_de_frais"), QStringLiteral("type_de_frais")},
        {QStringLiteral("Date_debours"), QStringLiteral("date_debours"), Genre::Date},
        montant,
        {QStringLiteral("Lettrage"), QStringLiteral("lettrage")},
        {QStringLiteral("No_document"), QStringLiteral("no_document")},
        {QStringLiteral("Sous_traitant"), QStringLiteral("sous_traitant"), Genre::OuiNon},
        {QStringLiteral("Nom individu"), QStringLiteral("nom"), Genre::TexteRogne,
         QStringLiteral(" "), QStringLiteral("individus")},
        {QStringLiteral("Intitulé projet"), QStringLiteral("intitule"), Genre::TexteRogne,
         QStringLiteral(" "), QStringLiteral("projets")},
    };
    // The numbers are positions in d.colonnes, so 8 and 9 (person's name, project title) come
    // ahead of the table's own fields 0 to 7. Inserting a column shifts them.
    d.ordre = {8, 9, 0, 1, 2, 3, 4, 5, 6, 7};
    // Columns 8 and 9 name individus and projets as their tables, so each of these needs its
    // lookup here.
    d.recherches = {
        requetes::parCodes(QStringLiteral("individus"), {QStringLiteral("individu")}),
        requetes::parCodes(QStringLiteral("projets"), {QStringLiteral("projet")}),
    };
    return d;
}

Rdebours::Rdebours(QWidget *parent) : FenetreRequete(&Rdebours::description, parent) {}
