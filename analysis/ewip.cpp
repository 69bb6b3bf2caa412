/*
 * Computes the work in progress of a company for one month and prepares its printing. Activation
 * rereads the analysis database settings, the report file and the Ecart setting; loading does the
 * same before filling the controls. verifierDemande turns the month and year typed into first and
 * last days, then computes the rows or keeps those present. remplirDemande relies on the first day
 * stored by that check. The currency box writes its choice to the shared application state, so the
 * choice outlasts the window.
 */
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
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>

EWip::EWip(QWidget *parent) : FenetreAnalyse(QStringLiteral("Analyse WIP"), parent)
{
    activerImpression(false);
    setObjectName(QStringLiteral("EWip"));
    setWindowTitle(QStringLiteral("Analyse WIP"));
    placer(1785, 1125);
    EtiquetteSociete->setText(QStringLiteral("&Société :"));
    const ChampsMois c = creerMoisAnnee(QStringLiteral("&Mois :"));
    Etiquette2 = c.etiquetteMois;
    Mois = c.mois;
    Etiquette3 = c.etiquetteAnnee;
    Annee = c.annee;
    Voir = new QCheckBox(QStringLiteral("&Francs"), this);
    Voir->setObjectName(QStringLiteral("Voir"));
    // clicked comes from the user only, not from setChecked, so loading the window does not write
    // the currency back to the shared state. Form_Load must therefore set the caption itself.
    connect(Voir, &QCheckBox::clicked, this, &EWip::Voir_Click);

    disposer({{Etiquette2, Mois}, {Etiquette3, Annee}, {nullptr, Voir}}, {Panel});
    if (etat().TermesPerso) {
        EtiquetteSociete->setText(etat().Termes.at(1) + QStringLiteral(" :"));
        setWindowTitle(QStringLiteral("Analyse ") + etat().Termes.at(10));
    }
}

void EWip::Form_Load()
{
    Form_Activate();
    // Without the euro authorisation the box is hidden, but its state still follows the current
    // currency and is still passed to the computation.
    const bool euros = plat::UCase(etat().AutEuros) == QLatin1String("OUI");
    Voir->setVisible(euros);
    Voir->setChecked(plat::UCase(etat().Monnaie) == QLatin1String("FRANC"));
    Voir->setText(Voir->isChecked() ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    remplirMois(Mois);
    Annee->setText(QString::number(plat::aujourdhui().year()));
    ChargeSocietes();
    CurseurNormal();
}

void EWip::Form_Activate()
{
    lireBaseAnalyse();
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
    etat().EtatControle = ControleEtat::Passe;
    const auto b = bornesMois(Mois->texte(), Annee->text());
    if (const ErreurMois *err = std::get_if<ErreurMois>(&b))
        return refus(messageErreurMois(*err));
    // Reading the bounds is valid only after the error test above; std::get would throw otherwise.
    m_premier = std::get<BornesMois>(b).premier;
    m_dernier = std::get<BornesMois>(b).dernier;
    try {
        const plat::Base principale = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        const plat::Base ana = ouvrirAnalyse();
        // Existing rows are looked up by company and first day of the month.
        const std::optional<bool> calcul =
            recalculer(analyse::wipExiste(ana, societe(), m_premier),
                       QStringLiteral("Calcul déjà effectué pour ce mois"));
        if (!calcul)
            return false;
        if (*calcul) {
            // The currency box and the Ecart setting are read only here, so answering No leaves
            // the kept rows as they were computed.
            const analyse::DemandeWip d{
                societe(),     m_premier, m_dernier, Voir->isChecked(), analyse::lireEcart(m_ecart),
                etat().Natures};
            calculer(
                [&](const analyse::Progression &p) { analyse::CalculeWip(principale, ana, d, p); });
        }
        return true;
    } catch (const plat::ErreurBase &err) {
        return echec(err);
    }
}

void EWip::remplirDemande(plat::DemandeEdition &e)
{
    // Rows are selected by the first day of the month, the same date that the existence test uses,
    // although the computation also receives the last day.
    e.setFormuleSelection(QStringLiteral("{wip.societe} = ") + plat::texteFormule(societe()) +
                          QStringLiteral(" and {wip.date_wip} = ") + plat::dateFormule(m_premier));
    // The title joins the trimmed month and year with one space, as in "Mars 2024".
    e.setFormule(0, QStringLiteral("DateMois = ") +
                        plat::texteFormule(plat::Trim(Mois->texte()) + QLatin1Char(' ') +
                                           plat::Trim(Annee->text())));
    e.setFormule(1, QStringLiteral("Societe = ") + plat::texteFormule(societe()));
    e.setFichierDonnees(0, cheminAnalyse());
    e.setConnect(etat().BaseConnect);
    e.setFichierEdition(m_fichier);
}
