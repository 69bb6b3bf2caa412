/*
 * Entry window for one individual's disbursements of a day, built on FeuilleJour: the code here
 * supplies the columns, the edit boxes, the checks of a line and its INSERT, as overrides of the
 * base's virtual methods. A chosen expense type passes from Box3 to the hidden texte3, from which
 * its label is read and the line is checked. The amount is held in two boxes, francs and euros, of
 * which one is shown, and Monnaies links them. Whether the individual's type is a subcontractor is
 * read when he is chosen and then written with each line.
 */
#include "entry/fdebours.h"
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

namespace {
// Positions of the cells in a line, used by chargerLigne(), ecrireLigne() and the totals. The four
// middle ones follow the order of colonnes(), with the project before them and the matching code
// after, so a column moved there must be moved here too.
enum { ColProjet, ColType, ColFrancs, ColEuros, ColDocument, ColLettrage };

FeuilleJour::Particularites particularites()
{
    // The table and date column named here are also spelled out in the INSERT of ecrireLigne(): a
    // change of one needs the other.
    return {.nom = QStringLiteral("fdebours"),
            .titre = QStringLiteral("Saisie des débours"),
            .largeur = 9380,
            .hauteur = 5940,
            .table = QStringLiteral("debourser"),
            .colonneDate = QStringLiteral("date_debours"),
            .individus = FeuilleJour::Offerts::Tous,
            .styleSansIndividu = plat::vbOKOnly,
            .ligneLettree = QStringLiteral("Ligne de débours lettrée "),
            .termeLettree = 6};
}
} // namespace

fdebours::fdebours(QWidget *parent) : FeuilleJour(particularites(), parent) {}

QList<EditeurLignes::Colonne> fdebours::colonnes() const
{
    // The box members are null until construireEditeur() has made them, so the columns make sense
    // only after it. The francs column comes before the euros one, as ColFrancs and ColEuros
    // expect.
    return QList<Colonne>{{.champ = QStringLiteral("type_de_frais"),
                           .largeur = 1212,
                           .alignement = plat::Grille::Centre,
                           .code = &codeType}} +
           montants(QStringLiteral("montant_debours"), QStringLiteral("debours_euro"), 1900, texte4,
                    Texte6) +
           QList<Colonne>{
               {.champ = QStringLiteral("no_document"), .largeur = 1920, .boite = Texte5}};
}

int fdebours::construireEditeur(QGridLayout *d)
{
    (codeType = creerComboCode(Cadre1, QStringLiteral("Type de frais"),
                               {"EtiquetteType", "Box3", "texte3", "Etiquette3"}, 4, EtiquetteType))
        .exposer(Box3, texte3, Etiquette3);
    EtiquetteMontant = creerEtiquette(Cadre1, "EtiquetteMontant", QStringLiteral("Montant Francs"));
    // Both amount boxes are kept filled whichever currency is shown, since the checks read the two
    // and both are stored.
    texte4 = creerBoite(Cadre1, "texte4", 12);
    Texte6 = creerBoite(Cadre1, "Texte6", 12);
    EtiquetteDocument =
        creerEtiquette(Cadre1, "EtiquetteDocument", QStringLiteral("Numéro document"));
    Texte5 = creerBoite(Cadre1, "Texte5", 10);
    Texte5->setAlignment(Qt::AlignLeft);
    EtiquetteDocument->setBuddy(Texte5);
    EtiquetteTotal = creerEtiquette(Cadre1, "EtiquetteTotal", QStringLiteral("Montant total :"));
    total = new QLabel(Cadre1);
    total->setObjectName(QStringLiteral("total"));
    TotalE = new QLabel(Cadre1);
    TotalE->setObjectName(QStringLiteral("TotalE"));

    d->addWidget(EtiquetteType, 1, 0);
    d->addWidget(Box3, 1, 1);
    d->addWidget(Etiquette3, 1, 2, 1, 4);
    d->addWidget(EtiquetteMontant, 2, 0);
    // The two amount boxes share one cell, as the two totals do below: the currency switch decides
    // which of each pair is seen.
    d->addWidget(texte4, 2, 1);
    d->addWidget(Texte6, 2, 1);
    d->addWidget(EtiquetteDocument, 2, 2);
    d->addWidget(Texte5, 2, 3);
    d->addWidget(EtiquetteTotal, 2, 4);
    d->addWidget(total, 2, 5);
    d->addWidget(TotalE, 2, 5);

    // The choice handler needs texte3 and Etiquette3, which the combo's creation above has already
    // set up.
    codeType.surChoix(this, [this] { Box3_Click(); });
    Monnaies::Options montants;
    montants.viderSansTaux = true;
    monnaies()->ajouterBoites(texte4, Texte6, montants);
    monnaies()->ajouterElements(total, TotalE);
    ajouterTotal(total, ColFrancs);
    ajouterTotal(TotalE, ColEuros);
    monnaies()->ajouterLegende(EtiquetteMontant, QStringLiteral("Montant Francs"),
                               QStringLiteral("Montant Euros"), texte4, Texte6);
    // Rows 1 and 2 hold the boxes; 3 is the first row left free under them.
    return 3;
}

void fdebours::preparer()
{
    // Runs after the boxes exist, as it rewrites their captions. The second argument of terme() is
    // the standard wording of the word replaced.
    if (etat().TermesPerso) {
        setWindowTitle(QStringLiteral("Saisie ") + terme(6, QStringLiteral("Débours")));
        Etiquette0->setText(terme(4, QStringLiteral("Individu")) + QStringLiteral(" :"));
        EtiquetteProjet->setText(terme(2, QStringLiteral("Projet")));
        EtiquetteType->setText(QStringLiteral("Type ") + terme(6, QStringLiteral("de frais")));
        Etiquette2->setText(terme(14, QStringLiteral("Date")) + QStringLiteral(" :"));
    }
}

void fdebours::activationSuite()
{
    RemplirTypesFrais();
}

void fdebours::RemplirTypesFrais()
{
    Box3->remplir(listeCodes(QStringLiteral("SELECT type_de_frais FROM typfrais")));
}

void fdebours::individuChoisiSuite()
{
    // Cleared before the lookup, so a closed database, an unknown type or a failed read leaves the
    // individual as not a subcontractor instead of keeping the answer for the one chosen before.
    m_sousTraitant = false;
    if (!base().estOuverte())
        return;
    try {
        const QVariant v = base().valeur(
            QStringLiteral("SELECT sous_traitant FROM typind WHERE type_individu = ?"),
            {champIndividu(QStringLiteral("type_individu"))});
        // Any nonzero number counts as true, which covers the -1 that ecrireLigne() stores as well
        // as 1.
        m_sousTraitant = v.isValid() && !v.isNull() && v.toLongLong() != 0;
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
}

void fdebours::LireTypeFrais()
{
    // The key is the text of texte3, not that of Box3: callers must put the code there first.
    codeType.lireLibelle(
        base(), QStringLiteral("SELECT libelle_frais FROM typfrais WHERE type_de_frais = ?"),
        {texte3->text()});
}

QLineEdit *fdebours::montantAffiche() const
{
    return francsAffiches() ? texte4 : Texte6;
}

void fdebours::apresChoixValeur()
{
    Box3->setFocus();
}

void fdebours::Box3_Click()
{
    // Copied before the label is read, since LireTypeFrais() looks at texte3 alone.
    texte3->setText(Box3->texte());
    LireTypeFrais();
    montantAffiche()->setFocus();
}

bool fdebours::controlerLigne()
{
    const int style = plat::vbExclamation;
    etat().EtatControle = ControleEtat::Passe;
    // The checks go from project to type to amount and stop at the first refusal, so one message
    // is shown and the focus goes to the box concerned.
    if (!projetSaisi(QStringLiteral("Vous devez saisir un code "), style))
        return false;
    // texte3 is hidden, so the focus of a refusal goes to Box3, where the type can be chosen.
    if (droiteSansBlancs(texte3->text()).isEmpty())
        return refuserLigne(Box3, QStringLiteral("Vous devez saisir un type de frais"), style);
    // While euros are shown the francs amount is the one computed from the euros typed.
    if (!saisie::numerique(texte4->text()))
        return refuserLigne(montantAffiche(), QStringLiteral("Le montant doit être numérique"),
                            style);
    // Comes after the numeric test, because the bounds have a meaning for a number only. An empty
    // answer means that both amounts are within them.
    if (const QString refus =
            saisie::refusBornePaire(texte4->text(), Texte6->text(), saisie::Grandeur::Montant,
                                    QStringLiteral("Le montant"));
        !refus.isEmpty())
        return refuserLigne(montantAffiche(), refus, style);
    // Refuses zero alone: a text such as "0,00" is numeric and passes the first test, and this one
    // stops it. A negative amount is not refused at this step.
    if (saisie::monnaie(texte4->text()).isZero())
        return refuserLigne(montantAffiche(), QStringLiteral("Vous devez saisir un montant"),
                            style);
    return true;
}

void fdebours::chargerLigne(int ligne)
{
    const QStringList c = cellulesLigne(ligne);
    // The code is shown before its label is looked up, the lookup being made from the box and not
    // from the cell.
    codeType.montrer(c.value(ColType));
    LireTypeFrais();
    // The amounts of the line, francs then euros; with euros shown the francs amount follows
    // the euros one, as if typed, so the twin of the currency shown follows the chosen line
    // (with francs shown, the euros read last are kept).
    texte4->setText(saisie::formaterMontant(c.value(ColFrancs)));
    Texte6->setText(saisie::formaterMontant(c.value(ColEuros)));
    if (!francsAffiches())
        monnaies()->convertirAffiches(true);
    Texte5->setText(c.value(ColDocument));
}

// The amounts are those of the line, as read, typed or converted; a Null counts as 0.
void fdebours::ecrireLigne(const QVariantList &c, const QString &individu, const QDate &jour)
{
    // The values follow the column list one for one. The date goes as ISO text, so 5 March 2001 is
    // written 2001-03-05 whatever the display format, and the subcontractor flag goes as -1 or 0.
    // Errors are not caught here and reach the caller.
    base().executerModif(
        QStringLiteral("INSERT INTO debourser (individu, date_debours, projet, type_de_frais, "
                       "montant_debours, debours_euro, no_document, sous_traitant, lettrage) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {individu, jour.toString(Qt::ISODate), plat::sansBlancs(c.value(ColProjet).toString()),
         plat::sansBlancs(c.value(ColType).toString()),
         saisie::monnaie(c.value(ColFrancs)).toVariant(),
         saisie::monnaie(c.value(ColEuros)).toVariant(),
         texteEcrit(c.value(ColDocument).toString()), m_sousTraitant ? -1 : 0,
         texteEcrit(c.value(ColLettrage).toString())});
}
