/*
 * Builds the entry window for the rows of table individus and supplies the steps that FenetreFiche
 * calls around its commands. The constructor creates the boxes bound to the columns, then the
 * settings in etat() complete the labels. Before a save, ControleSaisie checks the boxes and puts
 * the leaving date into its stored form, and montrerSortie turns it back into the displayed form
 * afterwards. The window shares its progress through etat(): EtatControle carries the result of a
 * check, NouvelleFiche tells whether a new record is in progress.
 */
#include "masterdata/findivid.h"
#include "masterdata/fassoc.h"
#include "masterdata/reglesfiches.h"
#include "commun/etat.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/saisie.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A free function, because its result is an argument of the base constructor and must exist before
// the members of findivid do. The same table and key names return in the SQL work of the base
// window, so they must match the database.
static FenetreFiche::Valeurs valeursIndividus()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("findivid");
    v.titre = QStringLiteral("Individus");
    v.table = QStringLiteral("individus");
    v.cle = QStringLiteral("individu");
    v.largeurCle = 8;
    v.legende = QStringLiteral("Individus");
    v.libelleCle = QStringLiteral("Individu :");
    v.terme = 4;
    v.hauteur = 4500;
    return v;
}

findivid::findivid(QWidget *parent) : FenetreFiche(valeursIndividus(), parent)
{
    Cadre1 = cadre(QStringLiteral("Cadre1"));
    Cadre1->setFlat(true);
    QGridLayout *g = grille(Cadre1);
    placerCle(g, 0);
    texte8 = champ(g, 0, 3, QStringLiteral("Statut :"), QStringLiteral("texte8"),
                   QStringLiteral("statut"), 2);
    // The key box keeps its text and caret when it receives the focus.
    sansSelectionAuFocus(texte0);

    // The label is made before the combo because comboCode takes it as an argument;
    // Etiquette_societe is also kept as a member since appliquerTermes rewrites its text.
    Etiquette_societe = etiquette(QStringLiteral("Société :"));
    m_societe =
        &comboCode(QStringLiteral("Box1"), QStringLiteral("texte1"), QStringLiteral("societe"), 8,
                   QStringLiteral("SOCIETES"), QStringLiteral("societes"),
                   QStringLiteral("societe"), QStringLiteral("raison_soc"), Etiquette_societe);
    auto *lTitre = etiquette(QStringLiteral("Titre :"));
    m_titre = &comboCode(QStringLiteral("Box2"), QStringLiteral("texte2"), QStringLiteral("titre"),
                         4, QStringLiteral("TITRES"), QStringLiteral("titres"),
                         QStringLiteral("titre"), QStringLiteral("libelle_titre"), lTitre);
    Etiquette_type = etiquette(QStringLiteral("Type d'individu :"));
    m_type = &comboCode(QStringLiteral("Box3"), QStringLiteral("texte3"),
                        QStringLiteral("type_individu"), 2, QStringLiteral("TYPIND"),
                        QStringLiteral("typind"), QStringLiteral("type_individu"),
                        QStringLiteral("libelle_typind"), Etiquette_type);
    // The public pointers are second names for the widgets held by the three ComboCode objects.
    // They own nothing and can be set only once comboCode has run; before that they hold no valid
    // address.
    Box1 = m_societe->combo;
    texte1 = m_societe->cache;
    Box2 = m_titre->combo;
    texte2 = m_titre->cache;
    Box3 = m_type->combo;
    texte3 = m_type->cache;
    placer(g, 1, Etiquette_societe, *m_societe);
    placer(g, 2, lTitre, *m_titre);
    placer(g, 3, Etiquette_type, *m_type);
    texte4 = champ(g, 4, 1, QStringLiteral("Nom :"), QStringLiteral("texte4"),
                   QStringLiteral("nom"), 30, 3);
    texte5 = champ(g, 5, 1, QStringLiteral("Prénom :"), QStringLiteral("texte5"),
                   QStringLiteral("prenom"), 30, 3);

    // The usual rate: both boxes at the same place, the switch and the unit beside them. Every
    // change of the shown box, a row shown included, rewrites the other.
    Monnaies::Options aLAffichage;
    aLAffichage.aLAffichage = true;
    const auto tarif =
        paireMontants(g, 6, 1, QStringLiteral("Tarif usuel :"), QStringLiteral("texte6"),
                      QStringLiteral("tarif_usuel"), QStringLiteral("Texte9"),
                      QStringLiteral("tarif_Euro"), 10, aLAffichage);
    texte6 = tarif.francs;
    Texte9 = tarif.euros;
    // Left empty here, since the unit comes from the settings and is written by chargementPropre.
    unit = etiquette(QString());
    unit->setObjectName(QStringLiteral("unit"));
    g->addWidget(unit, 6, 3);

    texte7 = champ(g, 7, 1, QStringLiteral("Taux présence :"), QStringLiteral("texte7"),
                   QStringLiteral("taux_presence"), 5);
    texte7->setAlignment(Qt::AlignRight);
    g->addWidget(etiquette(QStringLiteral("%")), 7, 2);
    Texte14 = champ(g, 8, 1, QStringLiteral("Date sortie :"), QStringLiteral("Texte14"),
                    QStringLiteral("sortie"), 10);

    Cde_Assoc = new QPushButton(QStringLiteral("Asso&cier..."), this);
    Cde_Assoc->setObjectName(QStringLiteral("Cde_Assoc"));
    Cde_Assoc->setAutoDefault(false);
    g->addWidget(Cde_Assoc, 8, 3, Qt::AlignRight);
    // The lambda is tied to this window as context object, so Qt drops the connection when the
    // window is destroyed.
    connect(Cde_Assoc, &QPushButton::clicked, this, [this] { Cde_Assoc_Click(); });

    disposer({Cadre1});
    setProperty("HelpContextID", 51);
}

// Rewrites the two labels whose words the user's vocabulary can change. With terme(1) equal to
// "Agence", the company label reads "Agence :"; the title label has no such term and keeps its
// text.
void findivid::appliquerTermes()
{
    Etiquette_societe->setText(terme(1) + QStringLiteral(" :"));
    Etiquette_type->setText(QStringLiteral("Type ") + terme(4) + QStringLiteral(" :"));
}

void findivid::chargementPropre()
{
    // With "jour" as Unite the text beside the rate reads "(Par jour)".
    unit->setText(QStringLiteral("(Par ") + etat().Unite + QStringLiteral(")"));
    etat().NouvelleFiche = false;
}

void findivid::montrerSortie()
{
    // No leaving date shows as an empty box.
    const QString t = fiches::sortieAffichee(Texte14->text(), etat().SepDate);
    // The box is written only when its text differs, because setText moves the caret to the end
    // and clears the undo history even for an identical text.
    if (t != Texte14->text())
        Texte14->setText(t);
}

void findivid::repositionFin()
{
    montrerSortie();
}

// Puts starting values in the boxes that ControleSaisie wants numeric: an empty rate or attendance
// would otherwise have to be typed before the first save. The leaving date starts empty.
void findivid::preremplirNouveau()
{
    // With the francs shown, the euro rate follows from the francs by the switch.
    texte6->setText(QStringLiteral("0"));
    texte7->setText(QStringLiteral("100"));
    Texte14->clear();
}

// Keeps NouvelleFiche in step with the command just carried out: a new record raises it, while
// deletion, refresh, search and quitting lower it.
void findivid::apresCommande(Commande c)
{
    switch (c) {
    case Commande::Nouveau:
        etat().NouvelleFiche = true;
        break;
    case Commande::MiseAJour:
        // The row keeps its leaving date: only the stored "none" shows as an empty box, so a
        // second save without a move writes the same date again.
        montrerSortie();
        break;
    case Commande::Suppression:
    case Commande::Actualisation:
    case Commande::Recherche:
    case Commande::Quitter:
        etat().NouvelleFiche = false;
        break;
    }
}

QWidget *findivid::premierControle() const
{
    return texte8;
}

// Runs the tests in a fixed order and stops at the first failure, handing echec the message and
// the widget concerned. EtatControle is set to Passe at the start, so the outcome of an earlier
// check does not carry over.
void findivid::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("individu")), texte0);
    // With personal terms in force the message is built from the user's word: "Agence" gives
    // "Agence invalide" in place of "Société inconnue".
    if (!dansListe(*m_societe))
        return echec(termesPerso() ? terme(1) + QStringLiteral(" invalide")
                                   : QStringLiteral("Société inconnue"),
                     Box1);
    if (!dansListe(*m_titre))
        return echec(QStringLiteral("Titre inconnu"), Box2);
    if (!dansListe(*m_type))
        return echec(termesPerso()
                         ? QStringLiteral("Type de ") + terme(4) + QStringLiteral(" invalide")
                         : QStringLiteral("Type d'individu inconnu"),
                     Box3);
    // Trailing spaces do not count as a name: a box holding three spaces is refused like an empty
    // one.
    if (plat::RTrim(texte4->text()).isEmpty())
        return echec(QStringLiteral("Vous devez saisir un nom"), texte4);
    // Both amounts must be numeric, but francs and euros share one place on the window, so Voir
    // decides which box receives the failure.
    if (!plat::IsNumeric(texte6->text()) || !plat::IsNumeric(Texte9->text()))
        return echec(QStringLiteral("Le tarif doit être numérique"),
                     Voir->isChecked() ? texte6 : Texte9);
    if (!plat::IsNumeric(texte7->text()))
        return echec(QStringLiteral("Le taux doit être numérique"), texte7);
    // The range test works on the number read by Val, so it must follow the IsNumeric test, which
    // turns away text that is no number.
    if (!fiches::tauxPresenceValide(plat::Val(texte7->text())))
        return echec(QStringLiteral("Le taux doit être compris entre 0 et 100 %"), texte7);
    // The result is optional: no value means that the typed date cannot be used, and the save
    // stops. Otherwise the stored form replaces the text before the row is written.
    const auto sortie = fiches::sortieEcrite(Texte14->text(), etat().SepDate);
    if (!sortie)
        return echec(fiches::messageSortie(etat().SepDate), Texte14);
    if (*sortie != Texte14->text())
        Texte14->setText(*sortie);
}

// Gives referencee the tables and columns that may hold this individual's code. Table projets
// appears twice, because a project names an individual both as signatory, in column individu, and
// as manager, in column responsable; each use has its own message.
void findivid::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    const QString individu = QStringLiteral("individu");
    referencee(
        {{QStringLiteral("affecter"), individu, QStringLiteral("Des tarifs existent")},
         {QStringLiteral("travailler"), individu, QStringLiteral("Des lignes de temps existent")},
         {QStringLiteral("debourser"), individu,
          termesPerso() ? QStringLiteral("Des lignes de ") + terme(6) + QStringLiteral(" existent")
                        : QStringLiteral("Des lignes de débours existent")},
         {QStringLiteral("projets"), individu,
          QStringLiteral("Des références existent (signataire)")},
         {QStringLiteral("projets"), QStringLiteral("responsable"),
          QStringLiteral("Des références existent (responsable)")}});
}

void findivid::Cde_Assoc_Click()
{
    // The association dialog works on the code of the current row, so the row is saved first, and
    // the dialog stays closed when that step returns false.
    if (!enregistrerAvantDialogue())
        return;
    Fassoc::ouvrir(this, cleCourante());
}
