/*
 * Sets up the general record window FicheRapport for the table projets. valeursDossiers() supplies
 * the table, the key and the captions, the constructor adds the title field under the key, and the
 * two checks leave their verdict in EtatControle.
 */
#include "timesheet/fdos.h"
#include "commun/etat.h"
#include "platform/values/texte.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

FenetreFiche::Valeurs valeursDossiers()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("fdos");
    v.titre = QStringLiteral("Dossiers");
    v.table = QStringLiteral("projets");
    v.cle = QStringLiteral("projet");
    v.legende = QStringLiteral("Dossiers");
    v.libelleCle = QStringLiteral("Dossier :");
    // The same term number as in appliquerTermes(), so both captions follow one personalised term.
    v.terme = 2;
    v.gauche = 975;
    v.haut = 1575;
    v.largeur = 7535;
    v.hauteur = 2880;
    return v;
}

} // namespace

fdos::fdos(QWidget *parent) : FicheRapport(valeursDossiers(), parent)
{
    auto *cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g = grille(cadre1);
    placerCle(g, 0);
    Etiquette_intitule = etiquette(QStringLiteral("Intitulé du dossier :"));
    g->addWidget(Etiquette_intitule, 1, 0);
    texte1 = champ(QStringLiteral("texte1"), QStringLiteral("intitule"), 30, Etiquette_intitule);
    g->addWidget(texte1, 1, 1, 1, 3);
    disposer({cadre1});
}

void fdos::appliquerTermes()
{
    Etiquette_intitule->setText(QStringLiteral("Intitulé ") + terme(2) + QStringLiteral(" :"));
}

void fdos::ControleSaisie()
{
    // Starts from a pass, then stops at the first failure, the code before the title; echec()
    // receives the field at fault. A title made only of blanks counts as empty.
    etat().EtatControle = ControleEtat::Passe;
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("projet")), texte0);
    if (plat::RTrim(texte1->text()).isEmpty())
        return echec(QStringLiteral("Vous devez saisir un intitulé de projet"), texte1);
}

void fdos::ControleReferences()
{
    // Reset first, so that the refusal of an earlier check does not carry over.
    etat().EtatControle = ControleEtat::Passe;
    feuillesReferencent(QStringLiteral("projet"));
}
