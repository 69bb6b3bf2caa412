/*
 * Describes a query on the weekly table hebdos as plain data: its source, its window settings and
 * twelve columns. The constructor passes the function itself to the base window, not a finished
 * description. Column positions tie the parts together, because the unticked and ordered lists
 * refer to columns by index.
 */
#include "timesheet/rhebdos.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "platform/values/texte.h"

using tableur::Genre;

DescriptionRequete Rhebdos::description()
{
    const Etat &e = etat();
    DescriptionRequete d;
    d.nom = QStringLiteral("Rhebdos");
    d.titre = QStringLiteral("Requêtes sur temps hebdos");
    d.table = QStringLiteral("hebdos");
    d.base = e.BaseLocale;
    d.connect = e.ConnectLocale;
    d.hauteur = 4950;
    d.devise = false;
    d.extensionDefaut = false;
    d.dossierSansDefaut = false;
    d.controleExtension = false;
    d.memeTable = false;
    // Positions 0 to 10 are kept; the total sits at 11, so a column added before it moves this
    // limit.
    d.casesGardees = 11; // the week total is not kept in a query file
    d.decocheesNouveau = {4, 5, 6, 7, 8, 9, 10};
    // The :: reaches the global function, which this local name hides.
    auto terme = [](int n, const char *sinon) { return ::terme(n, QString::fromUtf8(sinon)); };
    auto colonne = [](const QString &legende, const char *nom, Genre g) {
        ColonneRequete c{legende, QString::fromLatin1(nom), g};
        c.titre = legende.trimmed();
        return c;
    };
    d.colonnes = {
        colonne(terme(4, "Individu"), "individu", Genre::TexteRogne),
        colonne(terme(2, "Projet"), "projet", Genre::TexteRogne),
        colonne(QStringLiteral("Semaine"), "semaine", Genre::Date),
        colonne(QStringLiteral("Tache"), "tache", Genre::TexteRogne),
    };
    const char *jours[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
    QStringList semaine;
    for (const char *j : jours) {
        QString legende = QString::fromLatin1(j);
        legende[0] = legende.at(0).toUpper();
        d.colonnes << colonne(legende, j, Genre::Nombre);
        semaine << QString::fromLatin1(j);
    }
    // No database column backs the total: its name is empty and somme lists the seven days to add.
    ColonneRequete total = colonne(QStringLiteral("Temps total semaine"), "", Genre::Nombre);
    total.titre = QStringLiteral("Total");
    total.somme = semaine;
    d.colonnes << total;
    for (int i = 0; i <= 11; ++i)
        d.ordre << i;
    return d;
}

Rhebdos::Rhebdos(QWidget *parent) : FenetreRequete(&Rhebdos::description, parent) {}
