/*
 * Edits one record of the table taches, made of a code and a label. ControleSaisie demands a code
 * and ControleReferences looks for weekly sheets that still name the task; both first set the
 * shared etat().EtatControle to Passe.
 */
#include "timesheet/ftach.h"
#include "commun/etat.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace {

FenetreFiche::Valeurs valeursTaches()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("Ftach");
    v.titre = QStringLiteral("Tâches");
    v.table = QStringLiteral("taches");
    v.cle = QStringLiteral("tache");
    v.legende = QStringLiteral("Tâches");
    v.libelleCle = QStringLiteral("Tâche :");
    // The weekly sheet reads terme(11) for the task half of its grid heading, so this index must
    // stay the same as there.
    v.terme = 11;
    v.gauche = 1080;
    v.haut = 1200;
    v.largeur = 7590;
    v.hauteur = 2385;
    return v;
}

} // namespace

Ftach::Ftach(QWidget *parent) : FicheRapport(valeursTaches(), parent)
{
    auto *cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g = grille(cadre1);
    placerCle(g, 0);
    texte1 = champ(g, 1, 1, QStringLiteral("Libellé :"), QStringLiteral("texte1"),
                   QStringLiteral("libelle"), 30, 3);
    disposer({cadre1});
}

// Only the code is compulsory: an empty label is accepted.
void Ftach::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("tache")), texte0);
}

// The initial Passe clears the result of an earlier check before the search starts.
void Ftach::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    // Only the weekly sheets name tasks; they are looked for whatever the sheet in use.
    referenceeLocale({{QStringLiteral("hebdos"), QStringLiteral("tache"),
                       QStringLiteral("Des références sur HEBDOS existent")}});
}
