/*
 * Describes to the common query window how to read the factures table, the headings and hidden
 * columns depending on the program's settings. Fee and disbursement headings come from
 * Etat::Natures, and the deposit and currency settings decide which amounts are hidden. The
 * settings are read when description runs, so a later change shows only in a description built
 * afterwards.
 */
#include "analysis/rrfactur.h"
#include "commun/etat.h"
#include "commun/parametres.h"

using tableur::Genre;

DescriptionRequete Rrfactur::description()
{
    const Etat &e = etat();
    DescriptionRequete d;
    d.nom = QStringLiteral("Rrfactur");
    d.titre = QStringLiteral("Requêtes sur factures");
    d.table = QStringLiteral("factures");
    d.largeur = 9675;
    d.hauteur = 6810;
    d.devise = false;
    d.extensionDefaut = false;
    d.selectionNom = false;
    d.dossierSansDefaut = false;
    d.controleExtension = false;
    d.seulUnCoche = true;
    d.autreTable = QStringLiteral("Cette requête ne concerne pas les factures");
    // Gives the heading of a nature without its padding blanks. A blank nature falls back to
    // "Honoraires" for index 0 and "Débours" otherwise, so a column is not headed by " Francs"
    // alone.
    auto nature = [&e](int i) {
        const QString n = e.Natures[i].trimmed();
        return n.isEmpty() ? QString::fromUtf8(i == 0 ? "Honoraires" : "Débours") : n;
    };
    // Amounts are written as plain numbers here.
    const Genre nombre = Genre::Nombre;
    // The hidden columns below are given by position in this list: francs amounts at 10 to 13 with
    // the deposit at 23, euro amounts at 24 to 27 with the deposit at 28. Inserting a column
    // before them means renumbering those lists.
    d.colonnes = {
        {QStringLiteral("No pièce"), QStringLiteral("no_piece")},
        {terme(3, QStringLiteral("Donneur")), QStringLiteral("donneur")},
        {QStringLiteral("Société"), QStringLiteral("societe")},
        {QStringLiteral("Date pièce"), QStringLiteral("date_piece"), Genre::Date},
        {QStringLiteral("Ligne1"), QStringLiteral("ligne1")},
        {QStringLiteral("Ligne2"), QStringLiteral("ligne2")},
        {QStringLiteral("Ligne3"), QStringLiteral("ligne3")},
        {QStringLiteral("Ligne4"), QStringLiteral("ligne4")},
        {QStringLiteral("Clause paiement"), QStringLiteral("ligne5")},
        {QStringLiteral("Soumis à TVA"), QStringLiteral("soumis"), Genre::OuiNon},
        {nature(0) + QStringLiteral(" Francs"), QStringLiteral("HT_honoraires"), nombre},
        {nature(1) + QStringLiteral(" Francs"), QStringLiteral("HT_debours"), nombre},
        {QStringLiteral("TVA Francs"), QStringLiteral("TVA"), nombre},
        {QStringLiteral("TTC Francs"), QStringLiteral("TTC"), nombre},
        {QStringLiteral("Interfacé"), QStringLiteral("interface"), Genre::OuiNon},
        {QStringLiteral("Raison sociale"), QStringLiteral("raison_sociale")},
        {QStringLiteral("Adresse 1"), QStringLiteral("adresse_1")},
        {QStringLiteral("Adresse 2"), QStringLiteral("adresse_2")},
        {QStringLiteral("Code postal"), QStringLiteral("code_postal")},
        {QStringLiteral("Ville"), QStringLiteral("ville")},
        {QStringLiteral("Compte client"), QStringLiteral("cpt_client")},
        {QStringLiteral("Taux TVA"), QStringLiteral("taux_tva"), nombre},
        {QStringLiteral("Type de pièce"), QStringLiteral("type_piece")},
        {QStringLiteral("Acompte"), QStringLiteral("acompte"), nombre},
        {nature(0) + QStringLiteral(" Euros"), QStringLiteral("HT_Euro_Hono"), nombre},
        {nature(1) + QStringLiteral(" Euros"), QStringLiteral("HT_Euro_Debours"), nombre},
        {QStringLiteral("TVA Euros"), QStringLiteral("TVA_Euro"), nombre},
        {QStringLiteral("TTC Euros"), QStringLiteral("TTC_Euro"), nombre},
        {QStringLiteral("Acompte Euros"), QStringLiteral("acompte_Euro"), nombre},
        {QStringLiteral("Date échéance"), QStringLiteral("date_echeance"), Genre::Date},
    };
    // Thirty columns, 0 to 29, shown in the order of the table above; the bound must follow when a
    // column is added.
    for (int i = 0; i <= 29; ++i)
        d.ordre << i;
    d.colonnesCases = 3;
    // Without deposits, both deposit columns are hidden, francs (23) and euros (28). A setting
    // other than "OUI", an empty one included, counts as no.
    if (e.AutAcompte.toUpper() != QLatin1String("OUI"))
        d.cachees << 23 << 28;
    // Without euro handling only the main currency stays visible: "FRANC" hides the euro columns
    // 24 to 28, another value hides the francs columns 10 to 13 and 23.
    if (e.AutEuros.toUpper() != QLatin1String("OUI")) {
        if (e.Monnaie.toUpper() == QLatin1String("FRANC"))
            d.cachees << 24 << 25 << 26 << 27 << 28;
        else
            d.cachees << 10 << 11 << 12 << 13 << 23;
    }
    return d;
}

Rrfactur::Rrfactur(QWidget *parent) : FenetreRequete(&Rrfactur::description, parent) {}
