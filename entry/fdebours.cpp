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
enum Colonne { ColProjet, ColType, ColFrancs, ColEuros, ColDocument, ColLettrage };

FeuilleJour::Particularites particularites()
{
    FeuilleJour::Particularites p;
    p.table = QStringLiteral("debourser");
    p.colonneDate = QStringLiteral("date_debours");
    p.individus = FeuilleJour::Offerts::Tous;
    p.nbColonnes = 6;
    p.colonneLettrage = ColLettrage;
    return p;
}
} // namespace

fdebours::fdebours(QWidget *parent) : FeuilleJour(particularites(), parent)
{
    setObjectName(QStringLiteral("fdebours"));
    setWindowTitle(QStringLiteral("Saisie des débours"));
    resize(plat::twips(9380), plat::twips(5940));
}

int fdebours::construireEditeur(QGridLayout *d)
{
    QWidget *cadre = Cadre1;
    codeType = creerComboCode(cadre, QStringLiteral("Type de frais"),
                              {"EtiquetteType", "Box3", "texte3", "Etiquette3"}, 4, EtiquetteType);
    Box3 = codeType.combo;
    texte3 = codeType.cache;
    Etiquette3 = codeType.libelle;
    EtiquetteMontant = new QLabel(QStringLiteral("Montant Francs"), cadre);
    EtiquetteMontant->setObjectName(QStringLiteral("EtiquetteMontant"));
    texte4 = creerBoite(cadre, "texte4", 12);
    Texte6 = creerBoite(cadre, "Texte6", 12);
    EtiquetteDocument = new QLabel(QStringLiteral("Numéro document"), cadre);
    EtiquetteDocument->setObjectName(QStringLiteral("EtiquetteDocument"));
    Texte5 = creerBoite(cadre, "Texte5", 10);
    Texte5->setAlignment(Qt::AlignLeft);
    EtiquetteDocument->setBuddy(Texte5);
    EtiquetteTotal = new QLabel(QStringLiteral("Montant total :"), cadre);
    EtiquetteTotal->setObjectName(QStringLiteral("EtiquetteTotal"));
    total = new QLabel(cadre);
    total->setObjectName(QStringLiteral("total"));
    TotalE = new QLabel(cadre);
    TotalE->setObjectName(QStringLiteral("TotalE"));

    d->addWidget(EtiquetteType, 1, 0);
    d->addWidget(Box3, 1, 1);
    d->addWidget(Etiquette3, 1, 2, 1, 4);
    d->addWidget(EtiquetteMontant, 2, 0);
    d->addWidget(texte4, 2, 1);
    d->addWidget(Texte6, 2, 1);
    d->addWidget(EtiquetteDocument, 2, 2);
    d->addWidget(Texte5, 2, 3);
    d->addWidget(EtiquetteTotal, 2, 4);
    d->addWidget(total, 2, 5);
    d->addWidget(TotalE, 2, 5);

    codeType.surChoix(this, [this] { Box3_Click(); });
    Monnaies::Options montants;
    montants.viderSansTaux = true;
    monnaies()->ajouterBoites(texte4, Texte6, montants);
    monnaies()->ajouterElements(total, TotalE);
    monnaies()->ajouterLegende(EtiquetteMontant, QStringLiteral("Montant Francs"),
                               QStringLiteral("Montant Euros"), texte4, Texte6);
    return 3;
}

void fdebours::preparer()
{
    if (etat().TermesPerso) {
        setWindowTitle(QStringLiteral("Saisie ") + terme(6, QStringLiteral("Débours")));
        Etiquette0->setText(terme(4, QStringLiteral("Individu")) + QStringLiteral(" :"));
        EtiquetteProjet->setText(terme(2, QStringLiteral("Projet")));
        EtiquetteType->setText(QStringLiteral("Type ") + terme(6, QStringLiteral("de frais")));
        Etiquette2->setText(terme(14, QStringLiteral("Date")) + QStringLiteral(" :"));
    }
    Grid1->setLargeurColonne(ColProjet, 1980);
    Grid1->setLargeurColonne(ColType, 1212);
    Grid1->setLargeurColonne(ColDocument, 1920);
    Grid1->setLargeurColonne(ColLettrage, 1);
    monnaies()->ajouterColonnes(Grid1, ColFrancs, ColEuros, 1900);
    Grid1->setAlignementColonne(ColProjet, plat::Grille::Gauche);
    Grid1->setAlignementColonne(ColType, plat::Grille::Centre);
    Grid1->setAlignementColonne(ColFrancs, plat::Grille::Droite);
    Grid1->setAlignementColonne(ColEuros, plat::Grille::Droite);
    Grid1->setAlignementColonne(ColDocument, plat::Grille::Gauche);
    Grid1->setAlignementColonne(ColLettrage, plat::Grille::Gauche);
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
    m_sousTraitant = false;
    if (!base().estOuverte())
        return;
    try {
        const QVariant v = base().valeur(
            QStringLiteral("SELECT sous_traitant FROM typind WHERE type_individu = ?"),
            {champIndividu(QStringLiteral("type_individu"))});
        m_sousTraitant = v.isValid() && !v.isNull() && v.toLongLong() != 0;
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
}

void fdebours::LireTypeFrais()
{
    codeType.lireLibelle(base(),
                         QStringLiteral("SELECT libelle_frais FROM typfrais WHERE type_de_frais = ?"),
                         {texte3->text()});
}

QLineEdit *fdebours::montantAffiche() const
{
    return francsAffiches() ? texte4 : Texte6;
}

void fdebours::projetChoisiSuite()
{
    Box3->setFocus();
}

void fdebours::Box3_Click()
{
    texte3->setText(Box3->texte());
    LireTypeFrais();
    montantAffiche()->setFocus();
}

// The amount typed in the currency shown brings its twin along.
QStringList fdebours::ligneLue(const QSqlRecord &r)
{
    return {r.value(QStringLiteral("projet")).toString(),
            r.value(QStringLiteral("type_de_frais")).toString(),
            saisie::formaterMontant(r.value(QStringLiteral("montant_debours"))),
            saisie::formaterMontant(r.value(QStringLiteral("debours_euro"))),
            r.value(QStringLiteral("no_document")).toString(),
            r.value(QStringLiteral("lettrage")).toString()};
}

bool fdebours::ControleLigne()
{
    const int style = plat::vbExclamation;
    etat().EtatControle = ControleEtat::Passe;
    if (!projetSaisi(QStringLiteral("Vous devez saisir un code "), style))
        return false;
    if (droiteSansBlancs(texte3->text()).isEmpty())
        return refuserLigne(Box3, QStringLiteral("Vous devez saisir un type de frais"), style);
    // While euros are shown the francs amount is the one computed from the euros typed.
    if (!saisie::numerique(texte4->text()))
        return refuserLigne(montantAffiche(), QStringLiteral("Le montant doit être numérique"), style);
    if (const QString refus = saisie::refusBornePaire(texte4->text(), Texte6->text(), saisie::Grandeur::Montant,
                                                      QStringLiteral("Le montant"));
        !refus.isEmpty())
        return refuserLigne(montantAffiche(), refus, style);
    if (saisie::monnaie(texte4->text()).isZero())
        return refuserLigne(montantAffiche(), QStringLiteral("Vous devez saisir un montant"), style);
    return true;
}

QStringList fdebours::ligneEditee()
{
    return {texte1->text(), texte3->text(), saisie::formaterMontant(texte4->text()),
            saisie::formaterMontant(Texte6->text()), Texte5->text()};
}

void fdebours::remplirEditeur(const QStringList &c)
{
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

void fdebours::viderEditeur()
{
    codeType.vider();
    texte4->clear();
    Texte6->clear();
    Texte5->clear();
}

// The amounts are those of the grid, as typed or converted; an empty cell counts as 0.
void fdebours::ecrireLigne(const QStringList &c, const QString &individu, const QDate &jour)
{
    base().executerModif(
        QStringLiteral("INSERT INTO debourser (individu, date_debours, projet, type_de_frais, "
                       "montant_debours, debours_euro, no_document, sous_traitant, lettrage) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {individu, jour.toString(Qt::ISODate), plat::sansBlancs(c.value(ColProjet)),
         plat::sansBlancs(c.value(ColType)), saisie::monnaie(c.value(ColFrancs)).toVariant(),
         saisie::monnaie(c.value(ColEuros)).toVariant(), texteEcrit(c.value(ColDocument)),
         m_sousTraitant ? -1 : 0, texteEcrit(c.value(ColLettrage))});
}

void fdebours::afficherTotaux()
{
    total->setText(saisie::formater(saisie::totaliser(colonneGrille(ColFrancs))));
    TotalE->setText(saisie::formater(saisie::totaliser(colonneGrille(ColEuros))));
}

void fdebours::viderTotaux()
{
    total->clear();
    TotalE->clear();
}

void fdebours::messageSansIndividu()
{
    if (etat().TermesPerso)
        plat::MsgBox(QStringLiteral("Vous devez choisir un ") + terme(4, QString()),
                     plat::vbExclamation);
    else
        plat::MsgBox(QStringLiteral("Vous devez choisir un individu"), plat::vbOKOnly);
}

void fdebours::messageLigneLettree()
{
    plat::MsgBox(etat().TermesPerso
                     ? QStringLiteral("Ligne de ") + terme(6, QString()) + QStringLiteral(" lettrée")
                     : QStringLiteral("Ligne de débours lettrée "),
                 plat::vbExclamation);
}
