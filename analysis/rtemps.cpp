/*
 * Describes to the common query window how to read the time rows of travailler, with names,
 * titles, budgets and planned times from individus, projets and budgets. Headings are built from
 * the program's own terms, so they follow the vocabulary in use. The task columns are hidden when
 * tasks are switched off.
 */
#include "analysis/rtemps.h"
#include "commun/etat.h"
#include "analysis/colonnesrequete.h"
#include "commun/parametres.h"

using tableur::Genre;

DescriptionRequete Rtemps::description()
{
    DescriptionRequete d;
    d.nom = QStringLiteral("Rtemps");
    d.titre = QStringLiteral("Requête sur temps");
    d.table = QStringLiteral("travailler");
    d.largeur = 7560;
    d.hauteur = 6300;
    d.defautSurSaisie = true;
    d.autreTable = QStringLiteral("Cette requête ne concerne pas les temps");
    // Read once and reused, so that a code column and its title, budget and planned time columns
    // carry the same word.
    const QString projet = termeOuDefaut(2), tache = termeOuDefaut(13);
    using requetes::montant;
    const QString budgetProjet = QStringLiteral("Budget ") + projet;
    const QString budgetTache = QStringLiteral("Budget ") + tache;
    // The position in this list is the column's number for d.ordre and d.cachees. The fields
    // budget and temps_prevu are each used twice, once from projets (13, 14) and once from budgets
    // (15, 16); only the table name tells them apart.
    d.colonnes = {
        {termeOuDefaut(3), QStringLiteral("donneur")},
        {termeOuDefaut(4), QStringLiteral("individu")},
        {QStringLiteral("Nom ") + termeOuDefaut(4), QStringLiteral("nom"), Genre::TexteRogne,
         QStringLiteral(" "), QStringLiteral("individus")},
        {projet, QStringLiteral("projet")},
        {QStringLiteral("Intitulé ") + projet, QStringLiteral("intitule"), Genre::TexteRogne,
         QStringLiteral(" "), QStringLiteral("projets")},
        {termeOuDefaut(11), QStringLiteral("produit"), Genre::TexteRogne, QStringLiteral(" "),
         QStringLiteral("projets")},
        {QStringLiteral("Famille de ") + termeOuDefaut(12), QStringLiteral("famille_prod"),
         Genre::TexteRogne, QStringLiteral(" "), QStringLiteral("projets")},
        {tache, QStringLiteral("TACHE")},
        {termeOuDefaut(14), QStringLiteral("date_travail"), Genre::Date},
        {QStringLiteral("Temps passé"), QStringLiteral("temps_travail"), Genre::Nombre},
        montant(QStringLiteral("Tarif usuel"), QStringLiteral("tarif_travail"),
                QStringLiteral("tarif_euro"), QStringLiteral("Tarif Francs"),
                QStringLiteral("Tarif Euros")),
        montant(QStringLiteral("Montant"), QStringLiteral("montant_travail"),
                QStringLiteral("Mnt_Euro"), QStringLiteral("Montant Francs"),
                QStringLiteral("Montant Euros")),
        {QStringLiteral("Lettrage"), QStringLiteral("lettrage")},
        montant(budgetProjet, QStringLiteral("budget"), QStringLiteral("budget_Euro"),
                budgetProjet + QStringLiteral(" Francs"), budgetProjet + QStringLiteral(" Euros"),
                QStringLiteral("projets"), QStringLiteral("0")),
        {QStringLiteral("Tps prévu ") + projet, QStringLiteral("temps_prevu"), Genre::Nombre,
         QStringLiteral("0"), QStringLiteral("projets")},
        montant(budgetTache, QStringLiteral("budget"), QStringLiteral("budget_euro"),
                budgetTache + QStringLiteral(" Francs"), budgetTache + QStringLiteral(" Euros"),
                QStringLiteral("budgets"), QStringLiteral("0")),
        {QStringLiteral("Tps prévu ") + tache, QStringLiteral("temps_prevu"), Genre::Nombre,
         QStringLiteral("0"), QStringLiteral("budgets")},
    };
    // Seventeen columns, 0 to 16, in the order of the table above.
    for (int i = 0; i <= 16; ++i)
        d.ordre << i;
    // A budget row is found by project and task together, because the same task code can occur in
    // several projects: task T in P1 and task T in P2 have separate budgets. The other two tables
    // need one code.
    d.recherches = {
        requetes::parCodes(QStringLiteral("individus"), {QStringLiteral("individu")}),
        requetes::parCodes(QStringLiteral("projets"), {QStringLiteral("projet")}),
        requetes::parCodes(QStringLiteral("budgets"),
                           {QStringLiteral("projet"), QStringLiteral("TACHE")}),
    };
    // Hides the task (7), its budget (15) and its planned time (16). Only "NON", in upper or lower
    // case, hides them; an empty setting leaves them visible.
    if (etat().AutTache.toUpper() == QLatin1String("NON"))
        d.cachees = {7, 15, 16};
    return d;
}

Rtemps::Rtemps(QWidget *parent) : FenetreRequete(&Rtemps::description, parent) {}
