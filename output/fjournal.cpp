#include "output/fjournal.h"
#include "commun/bornesmois.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/report/formule.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

fjournal::fjournal(QWidget *parent)
    : FenetreEdition(QStringLiteral("Edition journal des ventes"), QStringLiteral("Etiquette1"), parent)
{
    activerImpression(false);
    setObjectName(QStringLiteral("fjournal"));
    setWindowTitle(QStringLiteral("Edition journal des ventes"));
    placer(1785, 1125);
    EtiquetteSociete->setText(QStringLiteral("&Société :"));
    Mois = new plat::ComboSaisie(this);
    Mois->setObjectName(QStringLiteral("Mois"));
    Etiquette2 = new QLabel(QStringLiteral("Journal du &mois de :"), this);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    Etiquette2->setBuddy(Mois);
    Annee = new QLineEdit(this);
    Annee->setObjectName(QStringLiteral("Annee"));
    plat::limiterSaisie(Annee, 4);
    Etiquette3 = new QLabel(QStringLiteral("A&nnée :"), this);
    Etiquette3->setObjectName(QStringLiteral("Etiquette3"));
    Etiquette3->setBuddy(Annee);
    Annee->installEventFilter(this);

    auto *grille = new QGridLayout(this);
    grille->addWidget(EtiquetteSociete, 0, 0);
    grille->addWidget(Box2, 0, 1);
    grille->addWidget(Etiquette2, 1, 0);
    grille->addWidget(Mois, 1, 1);
    grille->addWidget(Etiquette3, 2, 0);
    grille->addWidget(Annee, 2, 1);
    auto *boutons = new QVBoxLayout;
    for (QPushButton *b : {Commande1, Commande2, Commande3, Commande4})
        boutons->addWidget(b);
    boutons->addStretch();
    grille->addLayout(boutons, 0, 2, 4, 1);
    grille->setRowStretch(3, 1);
    if (etat().TermesPerso)
        EtiquetteSociete->setText(etat().Termes.at(1) + QStringLiteral(" :"));
}

void fjournal::Form_Load()
{
    Mois->remplir(plat::listeMois());
    const QDate jour = plat::aujourdhui();
    Mois->setCurrentIndex(jour.month() - 1);
    Mois->setTexte(plat::listeMois().at(jour.month() - 1));
    Annee->setText(QString::number(jour.year()));
    ChargeSocietes();
    CurseurNormal();
}

void fjournal::Form_Activate()
{
    m_fichier = LireCle(QStringLiteral("Editions"), QStringLiteral("journal"));
}

void fjournal::Box2_Click()
{
    activerImpression(true);
}

bool fjournal::eventFilter(QObject *o, QEvent *e)
{
    if (o == Annee && e->type() == QEvent::FocusIn) {
        Annee->setText(plat::Trim(Annee->text()));
        Annee->selectAll();
        etat().ValeurEntree = Annee->text();
    }
    return FenetreEdition::eventFilter(o, e);
}

bool fjournal::verifierDemande()
{
    etat().EtatControle = 0;
    const auto b = bornesMois(Mois->texte(), Annee->text());
    if (const ErreurMois *err = std::get_if<ErreurMois>(&b)) {
        plat::MsgBox(messageErreurMois(*err), plat::vbExclamation);
        etat().EtatControle = -1;
        return false;
    }
    m_premier = std::get<BornesMois>(b).premier;
    m_dernier = std::get<BornesMois>(b).dernier;
    return true;
}

void fjournal::remplirDemande(plat::DemandeEdition &e)
{
    e.setFormuleSelection(QStringLiteral("{factures.societe} = ") + plat::texteFormule(societe())
                          + QStringLiteral(" and {factures.date_piece} in ") + plat::dateFormule(m_premier)
                          + QStringLiteral(" to ") + plat::dateFormule(m_dernier));
    e.setFormule(0, QStringLiteral("DateMois = ") + plat::texteFormule(Mois->texte() + QLatin1Char(' ') + Annee->text()));
    e.setFormule(1, QStringLiteral("Societe = ") + plat::texteFormule(societe()));
    e.setFichierDonnees(0, etat().BaseNom);
    e.setConnect(etat().BaseConnect);
    e.setFichierEdition(m_fichier);
}
