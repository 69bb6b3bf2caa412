#include "entry/ftemps.h"
#include "entry/montants.h"
#include "shell/etat.h"
#include "shell/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

namespace {
enum Colonne { ColProjet, ColTache, ColTemps, ColTauxFrancs, ColTauxEuros, ColLettrage };

FeuilleJour::Particularites particularites()
{
    FeuilleJour::Particularites p;
    p.table = QStringLiteral("travailler");
    p.colonneDate = QStringLiteral("date_travail");
    p.sablierSurIndividu = true;
    p.defautToujoursDeplace = true;
    p.nbColonnes = 6;
    p.colonneLettrage = ColLettrage;
    return p;
}
} // namespace

ftemps::ftemps(QWidget *parent) : FeuilleJour(particularites(), parent)
{
    setObjectName(QStringLiteral("ftemps"));
    setWindowTitle(QStringLiteral("Saisie des temps"));
    resize(plat::twips(8840), plat::twips(6000));
}

// A list of tasks is kept unless the setting turns tasks off: with any value other than "NON"
// the task is required, so its list must be there to choose from.
bool ftemps::tachesGerees() const
{
    return etat().AutTache != QLatin1String("NON");
}

int ftemps::construireEditeur(QGridLayout *d)
{
    QWidget *cadre = Cadre1;
    EtiquetteTache = new QLabel(QStringLiteral("Tâche"), cadre);
    EtiquetteTache->setObjectName(QStringLiteral("EtiquetteTache"));
    Box5 = new plat::ComboSaisie(cadre);
    Box5->setObjectName(QStringLiteral("Box5"));
    Box5->setTrie(true);
    EtiquetteTache->setBuddy(Box5);
    Texte5 = new QLineEdit(cadre);
    Texte5->setObjectName(QStringLiteral("Texte5"));
    Texte5->setMaxLength(8);
    Texte5->hide();
    Etiquette7 = new QLabel(cadre);
    Etiquette7->setObjectName(QStringLiteral("Etiquette7"));
    EtiquetteTemps = new QLabel(QStringLiteral("Temps"), cadre);
    EtiquetteTemps->setObjectName(QStringLiteral("EtiquetteTemps"));
    texte3 = new QLineEdit(cadre);
    texte3->setObjectName(QStringLiteral("texte3"));
    texte3->setAlignment(Qt::AlignRight);
    plat::limiterSaisie(texte3, 6);
    EtiquetteTemps->setBuddy(texte3);
    EtiquetteTaux = new QLabel(QStringLiteral("Taux Francs"), cadre);
    EtiquetteTaux->setObjectName(QStringLiteral("EtiquetteTaux"));
    texte4 = new QLabel(cadre);
    texte4->setObjectName(QStringLiteral("texte4"));
    texte4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Texte4E = new QLabel(cadre);
    Texte4E->setObjectName(QStringLiteral("Texte4E"));
    Texte4E->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EtiquetteTotal = new QLabel(QStringLiteral("Temps total :"), cadre);
    EtiquetteTotal->setObjectName(QStringLiteral("EtiquetteTotal"));
    total = new QLabel(cadre);
    total->setObjectName(QStringLiteral("total"));
    EtiquetteTotal->setBuddy(total);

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

    connect(Box5, &plat::ComboSaisie::choisi, this, [this] { Box5_Click(); });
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
    Grid1->setLargeurColonne(ColProjet, 1980);
    Grid1->setLargeurColonne(ColTache, tachesGerees() ? 1980 : 1);
    Grid1->setLargeurColonne(ColTemps, 812);
    Grid1->setLargeurColonne(ColLettrage, 1);
    Grid1->setAlignementColonne(ColProjet, plat::Grille::Gauche);
    Grid1->setAlignementColonne(ColTache, plat::Grille::Gauche);
    Grid1->setAlignementColonne(ColTemps, plat::Grille::Droite);
    Grid1->setAlignementColonne(ColTauxFrancs, plat::Grille::Droite);
    Grid1->setAlignementColonne(ColTauxEuros, plat::Grille::Droite);
    Grid1->setAlignementColonne(ColLettrage, plat::Grille::Gauche);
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
    QStringList taches;
    if (base().estOuverte()) {
        try {
            QSqlQuery q = base().executer(QStringLiteral("SELECT tache FROM taches"));
            while (q.next())
                taches << q.value(0).toString();
        } catch (const plat::ErreurBase &e) {
            plat::afficherErreur(e.numero(), e.texte());
        }
    }
    Box5->remplir(taches);
}

void ftemps::LireTache()
{
    if (!base().estOuverte())
        return;
    try {
        const QVariant v = base().valeur(
            QStringLiteral("SELECT libelle FROM taches WHERE tache = ?"), {Texte5->text()});
        if (v.isValid())
            Etiquette7->setText(v.toString());
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
}

void ftemps::projetChoisiSuite()
{
    const saisie::Taux t = tauxDuProjet();
    texte4->setText(t.francs);
    Texte4E->setText(t.euros);
    if (tachesGerees())
        Box5->setFocus();
    else
        texte3->setFocus();
}

void ftemps::Box5_Click()
{
    Texte5->setText(Box5->texte());
    LireTache();
    texte3->setFocus();
}

QStringList ftemps::ligneLue(const QSqlRecord &r)
{
    const QVariant temps = r.value(QStringLiteral("temps_travail"));
    return {r.value(QStringLiteral("projet")).toString(),
            r.value(QStringLiteral("TACHE")).toString(),
            temps.isNull() ? QString() : saisie::imprimer(saisie::monnaie(temps)),
            saisie::formaterMontant(r.value(QStringLiteral("tarif_travail"))),
            saisie::formaterMontant(r.value(QStringLiteral("tarif_euro"))),
            r.value(QStringLiteral("lettrage")).toString()};
}

bool ftemps::ControleLigne()
{
    const int style = plat::vbExclamation;
    etat().EtatControle = 0;
    if (droiteSansBlancs(texte1->text()).isEmpty())
        return refuserLigne(Box1,
                            etat().TermesPerso
                                ? QStringLiteral("Vous devez saisir un ") + terme(2, QString())
                                : QStringLiteral("Vous devez saisir un projet"),
                            style);
    if (tachesGerees() && droiteSansBlancs(Texte5->text()).isEmpty())
        return refuserLigne(Box5,
                            etat().TermesPerso
                                ? terme(13, QString()) + QStringLiteral(" obligatoire!")
                                : QStringLiteral("Vous devez saisir une tâche"),
                            style);
    if (!saisie::numerique(texte3->text()))
        return refuserLigne(texte3, QStringLiteral("Le temps doit être numérique"), style);
    if (saisie::monnaie(texte3->text()).isZero())
        return refuserLigne(texte3, QStringLiteral("Vous devez saisir un temps"), style);
    return true;
}

QStringList ftemps::ligneEditee()
{
    return {texte1->text(), Texte5->text(), plat::sansBlancs(texte3->text()),
            saisie::formaterMontant(texte4->text()), saisie::formaterMontant(Texte4E->text())};
}

void ftemps::remplirEditeur(const QStringList &c)
{
    Texte5->setText(c.value(ColTache));
    Box5->setTexte(c.value(ColTache));
    Etiquette7->clear();
    LireTache();
    texte3->setText(c.value(ColTemps));
    texte4->setText(saisie::formaterMontant(c.value(ColTauxFrancs)));
    Texte4E->setText(saisie::formaterMontant(c.value(ColTauxEuros)));
}

void ftemps::viderEditeur()
{
    Box5->setTexte(QString());
    Texte5->clear();
    Etiquette7->clear();
    texte3->clear();
    texte4->clear();
    Texte4E->clear();
}

// Amounts are always time x rate, in the money arithmetic, whatever the row held before. An
// empty cell (a Null read from the table, a rate the individual lacks) counts as 0.
void ftemps::ecrireLigne(const QStringList &c, const QString &individu, const QDate &jour)
{
    const QString projet = plat::sansBlancs(c.value(ColProjet));
    QVariant donneur = base().valeur(QStringLiteral("SELECT donneur FROM projets WHERE projet = ?"),
                                     {projet});
    if (donneur.isNull())
        donneur = QStringLiteral(" ");
    QString tache = plat::sansBlancs(c.value(ColTache));
    if (tache.isEmpty())
        tache = QStringLiteral("DIVERS");
    const plat::Currency temps = saisie::monnaie(c.value(ColTemps));
    const plat::Currency tarif = saisie::monnaie(c.value(ColTauxFrancs));
    const plat::Currency tarifEuro = saisie::monnaie(c.value(ColTauxEuros));
    base().executerModif(
        QStringLiteral("INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
                       "temps_travail, tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {individu, jour.toString(Qt::ISODate), projet, donneur, tache, temps.toVariant(),
         tarif.toVariant(), tarifEuro.toVariant(), (temps * tarif).toVariant(),
         (temps * tarifEuro).toVariant(), c.value(ColLettrage)});
}

void ftemps::afficherTotaux()
{
    total->setText(saisie::imprimer(saisie::totaliser(colonneGrille(ColTemps))));
}

void ftemps::viderTotaux()
{
    total->clear();
}

void ftemps::appliquerMonnaie(bool francs)
{
    texte4->setVisible(francs);
    Texte4E->setVisible(!francs);
    EtiquetteTaux->setText(francs ? QStringLiteral("Taux Francs") : QStringLiteral("Taux Euros"));
    Grid1->setLargeurColonne(ColTauxFrancs, francs ? 1560 : 1);
    Grid1->setLargeurColonne(ColTauxEuros, francs ? 1 : 1560);
}

void ftemps::messageSansIndividu()
{
    plat::MsgBox(etat().TermesPerso ? QStringLiteral("Vous devez choisir un ") + terme(4, QString())
                                    : QStringLiteral("Vous devez choisir un individu"),
                 plat::vbExclamation);
}

void ftemps::messageLigneLettree()
{
    plat::MsgBox(QStringLiteral("Ligne de temps lettrée"), plat::vbExclamation);
}
