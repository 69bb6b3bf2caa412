/*
 * Entry window for the time lines of one staff member on one day, run by FeuilleJour through the
 * overrides below. Choosing a project brings its two rates into labels, so the user enters only
 * the task and the time. No amount appears in the grid: controlerLigne() checks that time x rate
 * is acceptable in both currencies, and ecrireLigne() computes the amounts when the line is
 * written. tachesGerees() decides whether the task is shown, listed and required.
 */
#include "entry/ftemps.h"
#include "commun/montants.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Positions in the row, to be kept in step with colonnes(). There are no amount columns, unlike in
// fsoustra.
enum { ColProjet, ColTache, ColTemps, ColTauxFrancs, ColTauxEuros, ColLettrage };

FeuilleJour::Particularites particularites()
{
    return {.nom = QStringLiteral("ftemps"),
            .titre = QStringLiteral("Saisie des temps"),
            .largeur = 8840,
            .hauteur = 6000,
            .table = QStringLiteral("travailler"),
            .colonneDate = QStringLiteral("date_travail"),
            .sablierSurIndividu = true,
            .defautToujoursDeplace = true,
            .styleSansIndividu = plat::vbExclamation,
            .ligneLettree = QStringLiteral("Ligne de temps lettrée")};
}
} // namespace

ftemps::ftemps(QWidget *parent) : FeuilleJour(particularites(), parent) {}

QList<EditeurLignes::Colonne> ftemps::colonnes() const
{
    // With tasks off the column shrinks to a width of 1 instead of being left out, so that the
    // Col... positions stay the same in both cases.
    return QList<Colonne>{{.champ = QStringLiteral("TACHE"),
                           .largeur = tachesGerees() ? 1980 : 1,
                           .code = &codeTache},
                          temps(QStringLiteral("temps_travail"), 812, texte3)} +
           montants(QStringLiteral("tarif_travail"), QStringLiteral("tarif_euro"), 1560, texte4,
                    Texte4E);
}

// A list of tasks is kept unless the setting turns tasks off: with any value other than "NON"
// the task is required, so its list must be there to choose from.
bool ftemps::tachesGerees() const
{
    // The comparison is exact and case-sensitive: "non" leaves tasks on.
    return etat().AutTache != QLatin1String("NON");
}

// exposer() gives the task widgets to Box5, Texte5 and Etiquette7, so that statement must stay
// ahead of the addWidget() calls that use them.
int ftemps::construireEditeur(QGridLayout *d)
{
    (codeTache =
         creerComboCode(Cadre1, QStringLiteral("Tâche"),
                        {"EtiquetteTache", "Box5", "Texte5", "Etiquette7"}, 8, EtiquetteTache))
        .exposer(Box5, Texte5, Etiquette7);
    EtiquetteTemps = creerEtiquette(Cadre1, "EtiquetteTemps", QStringLiteral("Temps"));
    texte3 = creerBoite(Cadre1, "texte3", 6);
    EtiquetteTemps->setBuddy(texte3);
    EtiquetteTaux = creerEtiquette(Cadre1, "EtiquetteTaux", QStringLiteral("Taux Francs"));
    // The rates are labels, not boxes: they come from the project or from the loaded row and
    // cannot be typed.
    texte4 = new QLabel(Cadre1);
    texte4->setObjectName(QStringLiteral("texte4"));
    texte4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Texte4E = new QLabel(Cadre1);
    Texte4E->setObjectName(QStringLiteral("Texte4E"));
    Texte4E->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EtiquetteTotal = creerEtiquette(Cadre1, "EtiquetteTotal", QStringLiteral("Temps total :"));
    total = new QLabel(Cadre1);
    total->setObjectName(QStringLiteral("total"));
    EtiquetteTotal->setBuddy(total);
    // The column to total is given by position, so it depends on the Col... list being right.
    ajouterTotal(total, ColTemps);

    d->addWidget(EtiquetteTache, 1, 0);
    d->addWidget(Box5, 1, 1);
    d->addWidget(Etiquette7, 1, 2, 1, 4);
    d->addWidget(EtiquetteTemps, 2, 0);
    d->addWidget(texte3, 2, 1);
    d->addWidget(EtiquetteTaux, 2, 2);
    d->addWidget(texte4, 2, 3);
    d->addWidget(Texte4E, 2, 3);
    d->addWidget(EtiquetteTotal, 2, 4);
    d->addWidget(total, 2, 5);

    monnaies()->ajouterElements(texte4, Texte4E);
    monnaies()->ajouterLegende(EtiquetteTaux, QStringLiteral("Taux Francs"),
                               QStringLiteral("Taux Euros"));
    codeTache.surChoix(this, [this] { Box5_Click(); });
    // One past the last grid row filled above, row 2.
    return 3;
}

void ftemps::preparer()
{
    if (etat().TermesPerso) {
        Etiquette0->setText(terme(4, QStringLiteral("Individu")) + QStringLiteral(" :"));
        EtiquetteProjet->setText(terme(2, QStringLiteral("Projet")));
        EtiquetteTache->setText(terme(13, QStringLiteral("Tâche")));
        Etiquette2->setText(terme(14, QStringLiteral("Date")) + QStringLiteral(" :"));
    }
    // The task widgets are hidden, not missing: chargerLigne() and LireTache() use them without
    // asking whether tasks are on.
    if (!tachesGerees()) {
        Box5->hide();
        EtiquetteTache->hide();
        Etiquette7->hide();
    }
}

void ftemps::activationSuite()
{
    if (tachesGerees())
        RemplirTaches();
}

void ftemps::RemplirTaches()
{
    Box5->remplir(listeCodes(QStringLiteral("SELECT tache FROM taches")));
}

void ftemps::LireTache()
{
    // The code is passed as a bound value, so a quote in it cannot break the query.
    codeTache.lireLibelle(base(), QStringLiteral("SELECT libelle FROM taches WHERE tache = ?"),
                          {Texte5->text()});
}

void ftemps::apresChoixValeur()
{
    const saisie::Taux t = tauxDuProjet();
    // Both rates are set whichever currency is on view, because both are checked and written with
    // the line.
    texte4->setText(t.francs);
    Texte4E->setText(t.euros);
    if (tachesGerees())
        Box5->setFocus();
    else
        texte3->setFocus();
}

void ftemps::Box5_Click()
{
    // LireTache() looks up the code held in Texte5, so the choice must be copied there first.
    Texte5->setText(Box5->texte());
    LireTache();
    texte3->setFocus();
}

// Stops at the first refusal. Those about a product point to the time box, because the user cannot
// correct a rate here.
bool ftemps::controlerLigne()
{
    const int style = plat::vbExclamation;
    etat().EtatControle = ControleEtat::Passe;
    if (!projetSaisi(QStringLiteral("Vous devez saisir un "), style))
        return false;
    if (tachesGerees() && droiteSansBlancs(Texte5->text()).isEmpty())
        return refuserLigne(Box5,
                            etat().TermesPerso
                                ? terme(13, QString()) + QStringLiteral(" obligatoire!")
                                : QStringLiteral("Vous devez saisir une tâche"),
                            style);
    // The text must be known to be a number before the range, product and zero tests below make
    // use of it.
    if (!saisie::numerique(texte3->text()))
        return refuserLigne(texte3, QStringLiteral("Le temps doit être numérique"), style);
    // The rate shown is the project's; the amounts written are time x each rate.
    for (const QString &refus :
         {saisie::refusBorne(saisie::Grandeur::Temps, texte3->text(), QStringLiteral("Le temps")),
          saisie::refusProduit(texte3->text(), texte4->text(),
                               QStringLiteral("Le montant en francs")),
          saisie::refusProduit(texte3->text(), Texte4E->text(),
                               QStringLiteral("Le montant en euros"))})
        if (!refus.isEmpty())
            return refuserLigne(texte3, refus, style);
    // A time line needs a time, whereas a subcontracting line may have 0.
    if (saisie::monnaie(texte3->text()).isZero())
        return refuserLigne(texte3, QStringLiteral("Vous devez saisir un temps"), style);
    return true;
}

void ftemps::chargerLigne(int ligne)
{
    const QStringList c = cellulesLigne(ligne);
    // The code has to be in place before LireTache() looks up its label. The rates below are those
    // saved with the row, so they stay until a project is chosen again.
    codeTache.montrer(c.value(ColTache));
    LireTache();
    texte3->setText(c.value(ColTemps));
    texte4->setText(saisie::formaterMontant(c.value(ColTauxFrancs)));
    Texte4E->setText(saisie::formaterMontant(c.value(ColTauxEuros)));
}

// Amounts are always time x rate, in the money arithmetic, whatever the row held before. A Null
// (read from the table, a rate the individual lacks) counts as 0.
void ftemps::ecrireLigne(const QVariantList &c, const QString &individu, const QDate &jour)
{
    QString tache = plat::sansBlancs(c.value(ColTache).toString());
    // Tested after trimming, so a task made only of spaces also becomes "DIVERS". This covers
    // lines entered with tasks off.
    if (tache.isEmpty())
        tache = QStringLiteral("DIVERS");
    const plat::Currency temps = saisie::monnaie(c.value(ColTemps));
    const plat::Currency tarif = saisie::monnaie(c.value(ColTauxFrancs));
    const plat::Currency tarifEuro = saisie::monnaie(c.value(ColTauxEuros));
    // Each amount comes from its own rate, not from converting the other: a time of 2 at 300
    // francs and 45 euros writes 600 and 90. The results may therefore differ slightly from an
    // exact conversion.
    ecrireTravail(individu, jour, plat::sansBlancs(c.value(ColProjet).toString()), tache, temps,
                  tarif, tarifEuro, temps * tarif, temps * tarifEuro,
                  c.value(ColLettrage).toString());
}
