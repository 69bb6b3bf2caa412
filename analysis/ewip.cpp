#include "analysis/ewip.h"
#include "commun/bornesmois.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/report/formule.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

EWip::EWip(QWidget *parent)
    : FenetreEdition(QStringLiteral("Analyse WIP"), QStringLiteral("Etiquette1"), parent)
{
    activerImpression(false);
    setObjectName(QStringLiteral("EWip"));
    setWindowTitle(QStringLiteral("Analyse WIP"));
    placer(1785, 1125);
    EtiquetteSociete->setText(QStringLiteral("&Société :"));
    Mois = new plat::ComboSaisie(this);
    Mois->setObjectName(QStringLiteral("Mois"));
    Etiquette2 = new QLabel(QStringLiteral("&Mois :"), this);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    Etiquette2->setBuddy(Mois);
    Annee = new QLineEdit(this);
    Annee->setObjectName(QStringLiteral("Annee"));
    plat::limiterSaisie(Annee, 4);
    Etiquette3 = new QLabel(QStringLiteral("A&nnée :"), this);
    Etiquette3->setObjectName(QStringLiteral("Etiquette3"));
    Etiquette3->setBuddy(Annee);
    Voir = new QCheckBox(QStringLiteral("&Francs"), this);
    Voir->setObjectName(QStringLiteral("Voir"));
    Panel = new QProgressBar(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setAccessibleName(QStringLiteral("Avancement du calcul"));
    Panel->setRange(0, 100);
    Panel->hide();
    connect(Voir, &QCheckBox::clicked, this, &EWip::Voir_Click);

    auto *grille = new QGridLayout(this);
    grille->addWidget(EtiquetteSociete, 0, 0);
    grille->addWidget(Box2, 0, 1);
    grille->addWidget(Etiquette2, 1, 0);
    grille->addWidget(Mois, 1, 1);
    grille->addWidget(Etiquette3, 2, 0);
    grille->addWidget(Annee, 2, 1);
    grille->addWidget(Voir, 3, 1);
    grille->addWidget(Panel, 5, 0, 1, 3);
    auto *boutons = new QVBoxLayout;
    for (QPushButton *b : {Commande1, Commande2, Commande3, Commande4})
        boutons->addWidget(b);
    boutons->addStretch();
    grille->addLayout(boutons, 0, 2, 5, 1);
    grille->setRowStretch(4, 1);
    if (etat().TermesPerso) {
        EtiquetteSociete->setText(etat().Termes.at(1) + QStringLiteral(" :"));
        setWindowTitle(QStringLiteral("Analyse ") + etat().Termes.at(10));
    }
}

void EWip::Form_Load()
{
    Form_Activate();
    const bool euros = plat::UCase(etat().AutEuros) == QLatin1String("OUI");
    Voir->setVisible(euros);
    Voir->setChecked(plat::UCase(etat().Monnaie) == QLatin1String("FRANC"));
    Voir->setText(Voir->isChecked() ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    Mois->remplir(plat::listeMois());
    const QDate jour = plat::aujourdhui();
    Mois->setCurrentIndex(jour.month() - 1);
    Mois->setTexte(plat::listeMois().at(jour.month() - 1));
    Annee->setText(QString::number(jour.year()));
    ChargeSocietes();
    CurseurNormal();
}

void EWip::Form_Activate()
{
    m_connect = LireCle(QStringLiteral("Analyse"), QStringLiteral("Connect"));
    m_chemin = LireCle(QStringLiteral("Analyse"), QStringLiteral("DBName"));
    m_fichier = LireCle(QStringLiteral("Editions"), QStringLiteral("wip"));
    m_ecart = LireCle(QStringLiteral("Wip"), QStringLiteral("Ecart"));
}

void EWip::Box2_Click()
{
    activerImpression(true);
    if (plat::UCase(etat().ToucheRetour) == QLatin1String("OUI"))
        setBoutonDefaut(Commande1);
}

void EWip::Voir_Click()
{
    Voir->setText(Voir->isChecked() ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    etat().Monnaie = Voir->isChecked() ? QStringLiteral("FRANC") : QStringLiteral("EURO");
}

bool EWip::verifierDemande()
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
    try {
        const plat::Base principale = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        const plat::Base ana = plat::Base::ouvrir(m_chemin, m_connect);
        if (analyse::wipExiste(ana, societe(), m_premier)) {
            const int r = plat::MsgBox(QStringLiteral("Calcul déjà effectué pour ce mois\nVoulez-vous recalculer ?"),
                                       plat::vbYesNoCancel | plat::vbQuestion, windowTitle());
            if (r == plat::vbCancel) {
                etat().EtatControle = -1;
                return false;
            }
            if (r == plat::vbNo)
                return true;
        }
        return calculer(principale, ana);
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        Panel->hide();
        plat::afficherErreur(err.numero(), err.texte());
        etat().EtatControle = -1;
        return false;
    }
}

bool EWip::calculer(const plat::Base &principale, const plat::Base &ana)
{
    const analyse::DemandeWip d{societe(), m_premier, m_dernier, Voir->isChecked(), analyse::lireEcart(m_ecart),
                                etat().Natures};
    CurseurAttente();
    Panel->setValue(0);
    Panel->show();
    analyse::CalculeWip(principale, ana, d, [this](int v) {
        Panel->setValue(v);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    Panel->hide();
    CurseurNormal();
    return true;
}

void EWip::remplirDemande(plat::DemandeEdition &e)
{
    e.setFormuleSelection(QStringLiteral("{wip.societe} = ") + plat::texteFormule(societe())
                          + QStringLiteral(" and {wip.date_wip} = ") + plat::dateFormule(m_premier));
    e.setFormule(0, QStringLiteral("DateMois = ") + plat::texteFormule(plat::Trim(Mois->texte()) + QLatin1Char(' ')
                                                                        + plat::Trim(Annee->text())));
    e.setFormule(1, QStringLiteral("Societe = ") + plat::texteFormule(societe()));
    e.setFichierDonnees(0, m_chemin);
    e.setConnect(etat().BaseConnect);
    e.setFichierEdition(m_fichier);
}
