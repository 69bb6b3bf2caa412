/*
 * Describes to the common query window how to read the operations table, with the company name and
 * the project's title and budget brought in from societes and projets. The constructor passes the
 * static function to FenetreRequete, which works from the description it returns.
 */
#include "analysis/roperati.h"
#include "commun/etat.h"
#include "analysis/colonnesrequete.h"
#include "commun/parametres.h"

using tableur::Genre;

DescriptionRequete Roperati::description()
{
    DescriptionRequete d;
    d.nom = QStringLiteral("Roperati");
    requetes::nommer(d, 8, QStringLiteral("Requête sur autres opérations"),
                     QStringLiteral("opérations"));
    d.table = QStringLiteral("operations");
    d.largeur = 7590;
    d.hauteur = 5640;
    using requetes::montant;
    // Positions count from 0 and d.ordre relies on them. The rate and the amount each pair a
    // francs field with a euro field of operations; the budget pair names projets as its table in
    // the last argument.
    d.colonnes = {
        {QStringLiteral("No_piece"), QStringLiteral("no_piece")},
        {QStringLiteral("Societe"), QStringLiteral("societe")},
        {QStringLiteral("Projet"), QStringLiteral("projet")},
        {QStringLiteral("Type_operation"), QStringLiteral("type_operation")},
        {QStringLiteral("Date_operation"), QStringLiteral("date_operation"), Genre::Date},
        {QStringLiteral("Temps_operation"), QStringLiteral("temps_operation"), Genre::Nombre},
        montant(QStringLiteral("Tarif_operation"), QStringLiteral("tarif_operation"),
                QStringLiteral("tarif_euro"), QStringLiteral("Tarif Francs"),
                QStringLiteral("Tarif Euros")),
        montant(QStringLiteral("Mnt_operation"), QStringLiteral("mnt_operation"),
                QStringLiteral("Mnt_Euro"), QStringLiteral("Montant Francs"),
                QStringLiteral("Montant Euros")),
        {QStringLiteral("Texte_operation"), QStringLiteral("texte_operation")},
        {QStringLiteral("Lettrage"), QStringLiteral("lettrage")},
        {QStringLiteral("Nom societe"), QStringLiteral("raison_soc"), Genre::TexteRogne,
         QStringLiteral(" "), QStringLiteral("societes")},
        {QStringLiteral("Intitulé projet"), QStringLiteral("intitule"), Genre::TexteRogne,
         QStringLiteral(" "), QStringLiteral("projets")},
        montant(QStringLiteral("Budget projet"), QStringLiteral("budget"),
                QStringLiteral("budget_Euro"), QStringLiteral("Budget Francs"),
                QStringLiteral("Budget Euros"), QStringLiteral("projets")),
    };
    // Positions 10, 11 and 12, the three columns read from other tables, come before the ten
    // fields of operations, 0 to 9. A new column means renumbering this list.
    d.ordre = {10, 11, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // One lookup for each outside table named in the columns: societes by the company code of the
    // row, projets by its project code.
    d.recherches = {
        requetes::parCodes(QStringLiteral("societes"), {QStringLiteral("societe")}),
        requetes::parCodes(QStringLiteral("projets"), {QStringLiteral("projet")}),
    };
    return d;
}

Roperati::Roperati(QWidget *parent) : FenetreRequete(&Roperati::description, parent) {}
