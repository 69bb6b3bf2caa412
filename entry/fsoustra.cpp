/*
 * Entry window for the lines of one subcontractor on one day; FeuilleJour runs it and calls the
 * overrides below. The five numeric boxes are views of m_cascade: a change in one goes through
 * boiteModifiee() and saisir(), the cascade works out what depends on it, and recopier() puts the
 * results back. m_recopie keeps that copying from being taken for new input. controlerLigne()
 * checks the boxes, and ecrireLigne() passes the amounts on as the row holds them instead of
 * computing them again.
 */
#include "entry/fsoustra.h"
#include "commun/montants.h"
#include "commun/etat.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using Cascade = saisie::CascadeSousTraitance;

namespace {
// Positions in cellulesLigne() and in the values given to ecrireLigne(): the project, then the
// columns in the order colonnes() builds them, then the matching code. A column added or moved
// there must be moved here too, or amounts are read from the wrong cell.
enum { ColProjet, ColTemps, ColTauxFrancs, ColTauxEuros, ColFrancs, ColEuros, ColLettrage };

// Designated initialisers must follow the order in which Particularites declares its members;
// those not named keep their defaults.
FeuilleJour::Particularites particularites()
{
    return {.nom = QStringLiteral("fsoustra"),
            .titre = QStringLiteral("Saisie de la sous-traitance"),
            .largeur = 9145,
            .hauteur = 5700,
            .table = QStringLiteral("travailler"),
            .colonneDate = QStringLiteral("date_travail"),
            .individus = FeuilleJour::Offerts::SousTraitants,
            .individusAChaqueActivation = false,
            .prefixeSansIndividu = QStringLiteral("Vous devez choisir un code "),
            .styleSansIndividu = plat::vbOKOnly,
            .ligneLettree = QStringLiteral("Ligne de sous-traitance lettrée")};
}
} // namespace

fsoustra::fsoustra(QWidget *parent) : FeuilleJour(particularites(), parent) {}

QList<EditeurLignes::Colonne> fsoustra::colonnes() const
{
    return QList<Colonne>{temps(QStringLiteral("temps_travail"), 1312, texte3)} +
           montants(QStringLiteral("tarif_travail"), QStringLiteral("tarif_euro"), 1530, Texte4,
                    Texte4E) +
           montants(QStringLiteral("montant_travail"), QStringLiteral("Mnt_Euro"), 2000, Texte5,
                    Texte5E);
}

int fsoustra::construireEditeur(QGridLayout *d)
{
    EtiquetteTemps = creerEtiquette(Cadre1, "EtiquetteTemps", QStringLiteral("Temps passé"));
    texte3 = creerBoite(Cadre1, "texte3", 6);
    EtiquetteTemps->setBuddy(texte3);
    EtiquetteTaux = creerEtiquette(Cadre1, "EtiquetteTaux", QStringLiteral("Taux Francs"));
    Texte4 = creerBoite(Cadre1, "Texte4", 8);
    Texte4E = creerBoite(Cadre1, "Texte4E", 8);
    EtiquetteMontant = creerEtiquette(Cadre1, "EtiquetteMontant", QStringLiteral("Montant Francs"));
    Texte5 = creerBoite(Cadre1, "Texte5", 12);
    Texte5E = creerBoite(Cadre1, "Texte5E", 12);

    d->addWidget(EtiquetteTemps, 1, 0);
    d->addWidget(texte3, 1, 1);
    d->addWidget(EtiquetteTaux, 1, 2);
    d->addWidget(Texte4, 1, 3);
    // Same grid cell as the francs twin, since only one of the two is on view at a time.
    d->addWidget(Texte4E, 1, 3);
    d->addWidget(EtiquetteMontant, 1, 4);
    d->addWidget(Texte5, 1, 5);
    d->addWidget(Texte5E, 1, 5);

    // textChanged also fires on setText(), so a value set by the program runs the cascade just as
    // typing does. The boxes must already exist here, because boite() returns the member pointers.
    for (auto c : {Cascade::Temps, Cascade::TauxFrancs, Cascade::TauxEuros, Cascade::MontantFrancs,
                   Cascade::MontantEuros})
        connect(boite(c), &QLineEdit::textChanged, this, [this, c] { boiteModifiee(c); });
    // The twins follow the cascade of the rates and amounts, not the switch: it only shows them.
    monnaies()->ajouterElements(Texte4, Texte4E);
    monnaies()->ajouterElements(Texte5, Texte5E);
    monnaies()->ajouterLegende(EtiquetteTaux, QStringLiteral("Taux Francs"),
                               QStringLiteral("Taux Euros"), Texte4, Texte4E);
    monnaies()->ajouterLegende(EtiquetteMontant, QStringLiteral("Montant Francs"),
                               QStringLiteral("Montant Euros"), Texte5, Texte5E);
    // One past the last grid row filled above, row 1.
    return 2;
}

// Callers use the result without testing it, so they may pass only the five real fields; NbChamps
// is a count and gives nullptr.
QLineEdit *fsoustra::boite(Cascade::Champ champ) const
{
    switch (champ) {
    case Cascade::Temps:
        return texte3;
    case Cascade::TauxFrancs:
        return Texte4;
    case Cascade::TauxEuros:
        return Texte4E;
    case Cascade::MontantFrancs:
        return Texte5;
    case Cascade::MontantEuros:
        return Texte5E;
    case Cascade::NbChamps:
        break;
    }
    return nullptr;
}

// A box changed (typed or set by the window): the cascade runs, and the other boxes show its
// results.
void fsoustra::boiteModifiee(Cascade::Champ champ)
{
    // setText() in recopier() emits textChanged at once; without this test each result would come
    // back as typed input and start another computation.
    if (!m_recopie)
        saisir(champ, boite(champ)->text());
}

void fsoustra::saisir(Cascade::Champ champ, const QString &texte)
{
    // The settings go in before changer() and at each change, because the currency on view and the
    // control state can differ from one call to the next.
    m_cascade.setTauxEuro(etat().TauxEuro);
    m_cascade.setEurosAffiches(!francsAffiches());
    m_cascade.setRemplissage(etat().EtatControle == ControleEtat::CodeRemplit);
    m_cascade.changer(champ, texte);
    recopier();
}

void fsoustra::recopier()
{
    m_recopie = true;
    for (auto c : {Cascade::Temps, Cascade::TauxFrancs, Cascade::TauxEuros, Cascade::MontantFrancs,
                   Cascade::MontantEuros}) {
        // Rewriting an identical text would still send the cursor to the end of the box, which
        // would disturb someone typing in the middle of a number.
        if (boite(c)->text() != m_cascade.valeur(c))
            boite(c)->setText(m_cascade.valeur(c));
    }
    m_recopie = false;
}

void fsoustra::preparer()
{
    Etiquette0->setText(QStringLiteral("Sous traitant :"));
    if (etat().TermesPerso) {
        EtiquetteProjet->setText(terme(2, QStringLiteral("Projet")));
        Etiquette2->setText(terme(14, QStringLiteral("Date")) + QStringLiteral(" :"));
    }
}

// The rates of the project are proposed without anything following from them: the amounts wait
// for a change of the time or of a rate.
void fsoustra::apresChoixValeur()
{
    const saisie::Taux t = tauxDuProjet();
    {
        // Both rates must go in while the guard is alive, as saisir() reads EtatControle at each
        // call; the block ends it before the focus moves.
        GardeControle remplissage;
        saisir(Cascade::TauxFrancs, t.francs);
        saisir(Cascade::TauxEuros, t.euros);
    }
    texte3->setFocus();
}

// The line checks show their message without an icon, except the customised project message.
bool fsoustra::controlerLigne()
{
    const int simple = plat::vbOKOnly;
    etat().EtatControle = ControleEtat::Passe;
    const bool francs = francsAffiches();
    if (!projetSaisi(QStringLiteral("Vous devez saisir un code "), simple))
        return false;
    // A line may have no time and no rate: blanks count as 0.
    if (plat::sansBlancs(texte3->text()).isEmpty())
        texte3->setText(QStringLiteral("0"));
    if (!saisie::numerique(texte3->text()))
        return refuserLigne(texte3, QStringLiteral("Le temps doit être numérique ou blanc"),
                            simple);
    // Putting in the 0 triggers the cascade like typing, so the amounts can still change here;
    // their own checks have to come after these lines.
    if (plat::sansBlancs(Texte4->text()).isEmpty())
        Texte4->setText(QStringLiteral("0"));
    if (plat::sansBlancs(Texte4E->text()).isEmpty())
        Texte4E->setText(QStringLiteral("0"));
    // Both currencies are tested although one is hidden; the refusal points to the box on view.
    if (!saisie::numerique(Texte4->text()) || !saisie::numerique(Texte4E->text()))
        return refuserLigne(francs ? Texte4 : Texte4E,
                            QStringLiteral("Le taux doit être numérique ou blanc"), simple);
    if (const QString refus =
            saisie::refusBorne(saisie::Grandeur::Temps, texte3->text(), QStringLiteral("Le temps"));
        !refus.isEmpty())
        return refuserLigne(texte3, refus, simple);
    if (const QString refus = saisie::refusBornePaire(
            Texte4->text(), Texte4E->text(), saisie::Grandeur::Taux, QStringLiteral("Le taux"));
        !refus.isEmpty())
        return refuserLigne(francs ? Texte4 : Texte4E, refus, simple);
    // Both products are worked out before the loop starts, and francs are reported first if both
    // are refused. The time box is the one pointed to.
    for (const QString &refus : {saisie::refusProduit(texte3->text(), Texte4->text(),
                                                      QStringLiteral("Le montant en francs")),
                                 saisie::refusProduit(texte3->text(), Texte4E->text(),
                                                      QStringLiteral("Le montant en euros"))})
        if (!refus.isEmpty())
            return refuserLigne(texte3, refus, simple);
    // Unlike the time and the rates, a blank amount is not replaced by 0.
    QLineEdit *montant = francs ? Texte5 : Texte5E;
    if (!saisie::numerique(Texte5->text()) || !saisie::numerique(Texte5E->text()))
        return refuserLigne(montant, QStringLiteral("Le montant doit être numérique"), simple);
    if (const QString refus =
            saisie::refusBornePaire(Texte5->text(), Texte5E->text(), saisie::Grandeur::Montant,
                                    QStringLiteral("Le montant"));
        !refus.isEmpty())
        return refuserLigne(montant, refus, simple);
    // Each currency needs its own amount: 100 in francs with 0 in euros is refused, whichever is
    // shown.
    if (saisie::monnaie(Texte5->text()).isZero() || saisie::monnaie(Texte5E->text()).isZero())
        return refuserLigne(montant, QStringLiteral("Vous devez saisir un montant"), simple);
    return true;
}

// Filled in the order of the boxes with the cascade running, so that while euros are shown the
// francs rate and amount follow the euros ones.
void fsoustra::chargerLigne(int ligne)
{
    const QStringList c = cellulesLigne(ligne);
    saisir(Cascade::Temps, c.value(ColTemps));
    saisir(Cascade::TauxFrancs, saisie::formaterMontant(c.value(ColTauxFrancs)));
    saisir(Cascade::TauxEuros, saisie::formaterMontant(c.value(ColTauxEuros)));
    // The stored amounts go in last, over whatever the time and rates have just produced; loaded
    // earlier, they could be replaced by computed ones.
    saisir(Cascade::MontantFrancs, saisie::formaterMontant(c.value(ColFrancs)));
    saisir(Cascade::MontantEuros, saisie::formaterMontant(c.value(ColEuros)));
}

void fsoustra::viderLigne()
{
    // Emptying the cascade first and copying it under m_recopie clears the boxes without any
    // computation; clearing them one by one would run the cascade at each step.
    m_cascade.vider();
    recopier();
}

// The line's values as read or typed; a Null counts as 0.
void fsoustra::ecrireLigne(const QVariantList &c, const QString &individu, const QDate &jour)
{
    // There is no task column here, so the task is fixed at "DIVERS", the value ftemps gives to a
    // blank task. The amounts are not recomputed, since they may have been typed rather than
    // derived from time and rate.
    ecrireTravail(individu, jour, plat::sansBlancs(c.value(ColProjet).toString()),
                  QStringLiteral("DIVERS"), saisie::monnaie(c.value(ColTemps)),
                  saisie::monnaie(c.value(ColTauxFrancs)), saisie::monnaie(c.value(ColTauxEuros)),
                  saisie::monnaie(c.value(ColFrancs)), saisie::monnaie(c.value(ColEuros)),
                  c.value(ColLettrage).toString());
}
