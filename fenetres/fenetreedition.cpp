#include "fenetres/fenetreedition.h"
#include "commun/procedures.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/report/sortie.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

FenetreEdition::FenetreEdition(const QString &titre, const QString &nomEtiquette, QWidget *parent)
    : plat::FenetreFille(parent), m_edition(titre)
{
    EtiquetteSociete = new QLabel(QStringLiteral("Société :"), this);
    EtiquetteSociete->setObjectName(nomEtiquette);
    Box2 = new plat::ComboSaisie(this);
    Box2->setObjectName(QStringLiteral("Box2"));
    Box2->setTrie(true);
    EtiquetteSociete->setBuddy(Box2);
    auto bouton = [this](const char *nom, const char *texte) {
        auto *b = new QPushButton(QString::fromUtf8(texte), this);
        b->setObjectName(QString::fromLatin1(nom));
        return b;
    };
    Commande1 = bouton("Commande1", "&Aperçu");
    Commande2 = bouton("Commande2", "&Imprimer");
    Commande3 = bouton("Commande3", "&Configurer");
    Commande4 = bouton("Commande4", "&Quitter");
    connect(Box2, &plat::ComboSaisie::choisi, this, [this](int) { Box2_Click(); });
    connect(Commande1, &QPushButton::clicked, this, &FenetreEdition::Commande1_Click);
    connect(Commande2, &QPushButton::clicked, this, &FenetreEdition::Commande2_Click);
    connect(Commande3, &QPushButton::clicked, this, &FenetreEdition::Commande3_Click);
    connect(Commande4, &QPushButton::clicked, this, &FenetreEdition::Commande4_Click);
}

FenetreEdition::~FenetreEdition() = default;

void FenetreEdition::utiliserSocietes(QLabel *etiquette, plat::ComboSaisie *liste)
{
    delete EtiquetteSociete;
    delete Box2;
    EtiquetteSociete = etiquette;
    Box2 = liste;
    connect(Box2, &plat::ComboSaisie::choisi, this, [this](int) { Box2_Click(); });
}

QString FenetreEdition::societe() const
{
    return plat::Trim(Box2->texte());
}

void FenetreEdition::placer(int gaucheTwips, int hautTwips)
{
    setProperty("place", QPoint(plat::twips(gaucheTwips), plat::twips(hautTwips)));
}

void FenetreEdition::activerImpression(bool oui)
{
    Commande1->setEnabled(oui);
    Commande2->setEnabled(oui);
    Commande3->setEnabled(oui);
}

void FenetreEdition::ChargeSocietes(bool signaler)
{
    QStringList societes;
    try {
        const plat::Base b = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        QSqlQuery q = b.executer(QStringLiteral("SELECT societe FROM societes"));
        while (q.next())
            if (!q.value(0).isNull())
                societes << q.value(0).toString();
    } catch (const plat::ErreurBase &err) {
        if (signaler)
            plat::afficherErreur(err.numero(), err.texte());
    }
    Box2->remplir(societes);
    if (Box2->count() == 1) {
        Box2->setCurrentIndex(0);
        Box2->setTexte(Box2->itemText(0));
        Box2_Click();
    }
}

void FenetreEdition::lancer(int destination)
{
    if (!verifierDemande())
        return;
    m_edition.preparerBouton(destination);
    remplirDemande(m_edition);
    m_edition.lancerEtSignaler();
}

void FenetreEdition::Commande1_Click()
{
    lancer(plat::DemandeEdition::VersEcran);
}

void FenetreEdition::Commande2_Click()
{
    lancer(plat::DemandeEdition::VersImprimante);
}

void FenetreEdition::Commande3_Click()
{
    plat::configurerImprimante(this);
}

void FenetreEdition::Commande4_Click()
{
    close();
}
