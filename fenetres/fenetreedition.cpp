/*
 * Carries a print click from button to report engine, leaving the window-specific parts to virtual
 * methods. Commande1_Click and Commande2_Click differ only in the destination they give lancer,
 * which checks, prepares, fills and runs the single request the window owns. The company list is
 * optional: it can be replaced or removed, and Box2 is null once removed. Choosing a company ends
 * in Box2_Click, whether the user picks it or ChargeSocietes finds only one.
 */
#include "fenetres/fenetreedition.h"
#include "commun/procedures.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/report/sortie.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include "platform/values/horloge.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QSqlQuery>

// Creates and connects the controls without placing them; the derived window sets geometries or
// calls disposer.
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
    // Box2_Click is virtual, so the derived window's version runs when a company is picked.
    connect(Box2, &plat::ComboSaisie::choisi, this, [this](int) { Box2_Click(); });
    connect(Commande1, &QPushButton::clicked, this, &FenetreEdition::Commande1_Click);
    connect(Commande2, &QPushButton::clicked, this, &FenetreEdition::Commande2_Click);
    connect(Commande3, &QPushButton::clicked, this, &FenetreEdition::Commande3_Click);
    connect(Commande4, &QPushButton::clicked, this, &FenetreEdition::Commande4_Click);
}

FenetreEdition::~FenetreEdition() = default;

// Deleting the old list also ends its connection, so the new one has to be connected here.
// Pointers to the old label or list kept elsewhere become invalid.
void FenetreEdition::utiliserSocietes(QLabel *etiquette, plat::ComboSaisie *liste)
{
    delete EtiquetteSociete;
    delete Box2;
    EtiquetteSociete = etiquette;
    Box2 = liste;
    connect(Box2, &plat::ComboSaisie::choisi, this, [this](int) { Box2_Click(); });
}

// The null pointers are the sign of "no company list" that societe() and disposer test.
// ChargeSocietes makes no such test and must not be called afterwards.
void FenetreEdition::sansSocietes()
{
    delete EtiquetteSociete;
    delete Box2;
    EtiquetteSociete = nullptr;
    Box2 = nullptr;
}

QString FenetreEdition::societe() const
{
    return Box2 ? plat::Trim(Box2->texte()) : QString();
}

// Moves nothing: the position, converted to pixels, is only stored in the "place" property.
void FenetreEdition::placer(int gaucheTwips, int hautTwips)
{
    setProperty("place", QPoint(plat::twips(gaucheTwips), plat::twips(hautTwips)));
}

// With a company list and two pairs, the company takes row 0 and the pairs rows 1 and 2. Row 3 is
// left empty to absorb spare height, the buttons span rows 0 to 3, and `dessous` starts at row 4.
// Without a company list everything moves up one row.
void FenetreEdition::disposer(const QList<QPair<QWidget *, QWidget *>> &lignes,
                              const QList<QWidget *> &dessous)
{
    auto *grille = new QGridLayout(this);
    int ligne = 0;
    if (Box2) {
        grille->addWidget(EtiquetteSociete, 0, 0);
        grille->addWidget(Box2, 0, 1);
        ligne = 1;
    }
    for (const auto &[etiquette, champ] : lignes) {
        if (etiquette)
            grille->addWidget(etiquette, ligne, 0);
        // A field without a label takes both columns; with one, it sits in the second.
        if (champ)
            grille->addWidget(champ, ligne, etiquette ? 1 : 0, 1, etiquette ? 1 : 2);
        ++ligne;
    }
    auto *boutons = new QVBoxLayout;
    for (QPushButton *b : {Commande1, Commande2, Commande3, Commande4})
        boutons->addWidget(b);
    boutons->addStretch();
    grille->addLayout(boutons, 0, 2, ligne + 1, 1);
    grille->setRowStretch(ligne, 1);
    for (QWidget *w : dessous)
        grille->addWidget(w, ++ligne, 0, 1, 3);
}

// The month list is returned empty, for remplirMois to fill, and the controls are not placed: the
// caller puts them in its layout.
FenetreEdition::ChampsMois FenetreEdition::creerMoisAnnee(const QString &legendeMois)
{
    ChampsMois c;
    c.mois = new plat::ComboSaisie(this);
    c.mois->setObjectName(QStringLiteral("Mois"));
    c.etiquetteMois = new QLabel(legendeMois, this);
    c.etiquetteMois->setObjectName(QStringLiteral("Etiquette2"));
    c.etiquetteMois->setBuddy(c.mois);
    c.annee = new QLineEdit(this);
    c.annee->setObjectName(QStringLiteral("Annee"));
    plat::limiterSaisie(c.annee, 4);
    c.etiquetteAnnee = new QLabel(QStringLiteral("A&nnée :"), this);
    c.etiquetteAnnee->setObjectName(QStringLiteral("Etiquette3"));
    c.etiquetteAnnee->setBuddy(c.annee);
    return c;
}

// Month numbers start at 1 and list positions at 0, so March selects index 2. This relies on the
// names staying in calendar order.
void FenetreEdition::remplirMois(plat::ComboSaisie *mois)
{
    const QStringList noms = plat::listeMois();
    mois->remplir(noms);
    const int m = plat::aujourdhui().month() - 1;
    mois->setCurrentIndex(m);
    mois->setTexte(noms.at(m));
}

void FenetreEdition::activerImpression(bool oui)
{
    Commande1->setEnabled(oui);
    Commande2->setEnabled(oui);
    Commande3->setEnabled(oui);
}

// Rows without a code are skipped. With no company or several, nothing is chosen and Box2_Click
// waits for the user.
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
        // Called directly, so the derived window reacts as it would to a user's choice; Box2 must
        // already show the company, since overrides read it.
        Box2_Click();
    }
}

// The order matters: a refused check leaves the request untouched, and the window's values are set
// after the button's. The same m_edition serves each click, so a value set for one run may still
// be there at the next unless remplirDemande sets it again.
void FenetreEdition::lancer(int destination)
{
    if (!verifierDemande())
        return;
    m_edition.preparerBouton(destination);
    remplirDemande(m_edition);
    m_edition.lancerEtSignaler([this](const plat::ResultatEdition &r) { erreurEdition(r); });
}

void FenetreEdition::erreurEdition(const plat::ResultatEdition &r)
{
    plat::afficherErreur(r.numero, r.texte);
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
    // Bypasses lancer: no check is made and the request is not changed.
    plat::configurerImprimante(this);
}

void FenetreEdition::Commande4_Click()
{
    close();
}
