/*
 * Computes and prints one of three time reports for the chosen company, picked from the [Analyse]
 * Temps setting and the two radio buttons. The settings are read on load and again on activation,
 * so genre() follows the current mode. verifierDemande has to run before remplirDemande: it checks
 * the year and month typed, fills the analysis table unless the user keeps its rows, and stores
 * the year, dates, capacity and report file in members. remplirDemande then turns those members
 * into the selection formula and data source of the print request.
 */
#include "analysis/etps.h"
#include "commun/bornesmois.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/report/formule.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

ETps::ETps(QWidget *parent) : FenetreAnalyse(QStringLiteral("Analyse Temps"), parent)
{
    activerImpression(false);
    setObjectName(QStringLiteral("ETps"));
    setWindowTitle(QStringLiteral("Analyse Temps"));
    placer(1785, 1125);
    EtiquetteSociete->setText(QStringLiteral("&Société :"));
    Annee = new plat::ComboSaisie(this);
    Annee->setObjectName(QStringLiteral("Annee"));
    EtiquetteAnnee = new QLabel(QStringLiteral("A&nnée :"), this);
    EtiquetteAnnee->setObjectName(QStringLiteral("EtiquetteAnnee"));
    EtiquetteAnnee->setBuddy(Annee);
    Etat = new QGroupBox(QStringLiteral("  Etat :"), this);
    Etat->setObjectName(QStringLiteral("Etat"));
    Mensuel = new QRadioButton(QStringLiteral("M&ensuel"), Etat);
    Mensuel->setObjectName(QStringLiteral("Mensuel"));
    Annuel = new QRadioButton(QStringLiteral("Ann&uel"), Etat);
    Annuel->setObjectName(QStringLiteral("Annuel"));
    auto *choix = new QHBoxLayout(Etat);
    choix->addWidget(Mensuel);
    choix->addWidget(Annuel);
    // Checked before the handler below is connected, so the handler does not run here; Form_Load
    // sets the visibility once m_projets is known.
    Mensuel->setChecked(true);
    Mois = new plat::ComboSaisie(this);
    Mois->setObjectName(QStringLiteral("Mois"));
    EtiquetteMois = new QLabel(QStringLiteral("&Mois :"), this);
    EtiquetteMois->setObjectName(QStringLiteral("EtiquetteMois"));
    EtiquetteMois->setBuddy(Mois);
    // One connection is enough: the two buttons share the parent Etat and exclude each other, so
    // choosing Annuel unchecks Mensuel and fires this too.
    connect(Mensuel, &QRadioButton::toggled, this, [this](bool oui) {
        EtiquetteMois->setVisible(m_projets && oui);
        Mois->setVisible(m_projets && oui);
    });

    disposer({{EtiquetteAnnee, Annee}, {nullptr, Etat}, {EtiquetteMois, Mois}}, {Panel});
    // Termes must hold at least two entries when TermesPerso is set.
    if (etat().TermesPerso)
        EtiquetteSociete->setText(etat().Termes.at(1) + QStringLiteral(" :"));
}

void ETps::LitParametresTemps()
{
    lireBaseAnalyse();
    // The setting is upper-cased first, so "Projets" counts too; a different text selects the
    // report by individual.
    m_projets = plat::UCase(LireCle(QStringLiteral("Analyse"), QStringLiteral("Temps"))) ==
                QLatin1String("PROJETS");
    m_fichierTemps = LireCle(QStringLiteral("Editions"), QStringLiteral("temps"));
}

void ETps::Form_Load()
{
    LitParametresTemps();
    Etat->setVisible(m_projets);
    EtiquetteMois->setVisible(m_projets);
    Mois->setVisible(m_projets);
    const QDate jour = plat::aujourdhui();
    remplirMois(Mois);
    QStringList annees;
    // Both ends are included: in 2024 the list runs from 2024 down to 2014, eleven years.
    for (int a = jour.year(); a >= jour.year() - 10; --a)
        annees << QString::number(a);
    Annee->remplir(annees);
    Annee->setCurrentIndex(0);
    Annee->setTexte(annees.first());
    ChargeSocietes();
    CurseurNormal();
}

void ETps::Form_Activate()
{
    // The layout stays as opened; the mode of the next request follows the settings.
    LitParametresTemps();
}

void ETps::Box2_Click()
{
    activerImpression(true);
}

ETps::Genre ETps::genre() const
{
    // Outside the project mode the radio buttons are hidden but Mensuel may still be checked, so
    // the mode is tested before them.
    if (!m_projets)
        return Genre::Individus;
    return Annuel->isChecked() ? Genre::Annuel : Genre::Mensuel;
}

analyse::Categories ETps::lireCategories(const QString &prefixe) const
{
    analyse::Categories c;
    // The number is padded to two digits: the prefix "cumul" reads the keys cumul01 to cumul12,
    // and cumul01 lands in c[0].
    for (int k = 0; k < 12; ++k)
        c[k] = analyse::lireCategorie(
            LireCle(QStringLiteral("Analyse"),
                    prefixe + QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0'))));
    return c;
}

bool ETps::verifierDemande()
{
    // Reset first, so that a refusal left by an earlier request does not stop this one; the
    // refusals below set it again.
    etat().EtatControle = ControleEtat::Passe;
    m_annee = plat::Trim(Annee->texte());
    // The year first, so that nothing reads a date made of another text.
    if (std::holds_alternative<ErreurMois>(bornesMois(plat::listeMois().first(), m_annee)))
        return refus(messageErreurMois(ErreurMois::AnneeInvalide));
    const int annee = m_annee.toInt();
    const Genre g = genre();
    try {
        const plat::Base principale = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        const plat::Base ana = ouvrirAnalyse();
        const QString soc = societe();
        std::optional<bool> calcul;
        // Holds the computation chosen by the branches until the user has answered. The databases
        // and soc are captured by reference because they live until the end of the try block; the
        // categories are captured by copy because they end with their branch.
        std::function<void(const analyse::Progression &)> calculAFaire;
        if (g == Genre::Individus) {
            m_fichier = m_fichierTemps;
            calcul = recalculer(analyse::tpsExiste(ana, soc, m_annee),
                                QStringLiteral("Calcul déjà effectué pour cette année"));
            calculAFaire = [&](const analyse::Progression &p) {
                analyse::CalculeTps(principale, ana, soc, m_annee, p);
            };
        } else if (g == Genre::Mensuel) {
            m_fichier = m_fichierTemps;
            const analyse::Categories c = lireCategories(QStringLiteral("cumul"));
            const auto b = bornesMois(Mois->texte(), m_annee);
            // A month not in the list gives indexOf -1, hence 0 here, and the capacity is then
            // looked up for month 1. A calendar not filled in is therefore reported before a wrong
            // month.
            const int mois = plat::listeMois().indexOf(plat::Trim(Mois->texte())) + 1;
            const std::optional<double> capacite =
                analyse::capaciteMois(principale, m_annee, qMax(mois, 1));
            if (!capacite)
                return refus(QStringLiteral("Calendrier ") + m_annee +
                             QStringLiteral(" non renseigné !"));
            if (const ErreurMois *err = std::get_if<ErreurMois>(&b))
                return refus(messageErreurMois(*err));
            m_capacite = *capacite;
            // std::get throws when the variant holds the error, and the catch below would not take
            // that exception, so the error test must stay above.
            m_premier = std::get<BornesMois>(b).premier;
            m_dernier = std::get<BornesMois>(b).dernier;
            calcul = recalculer(analyse::cumprojExiste(ana, soc, m_premier),
                                QStringLiteral("Calcul déjà effectué pour ") +
                                    plat::Trim(Mois->texte()) + QLatin1Char(' ') + m_annee);
            calculAFaire = [&, c](const analyse::Progression &p) {
                analyse::CalculeCumproj(principale, ana, soc, m_premier, m_dernier, c, p);
            };
        } else {
            const analyse::Categories c = lireCategories(QStringLiteral("repart"));
            m_fichier = LireCle(QStringLiteral("Editions"), QStringLiteral("repart"));
            calcul = recalculer(analyse::annprojExiste(ana, soc, annee),
                                QStringLiteral("Calcul déjà effectué pour ") + m_annee);
            calculAFaire = [&, c](const analyse::Progression &p) {
                analyse::CalculeAnnproj(principale, ana, soc, annee, c, p);
            };
        }
        // Cancel: recalculer has already marked the request as refused, so no message is needed.
        if (!calcul)
            return false;
        // Run inside the try block, so that a database error during the computation reaches echec,
        // which also restores the cursor.
        if (*calcul)
            calculer(calculAFaire);
    } catch (const plat::ErreurBase &err) {
        return echec(err);
    }
    // A warning only: with a capacity of zero the request still goes on to print.
    if (g == Genre::Mensuel && m_capacite == 0)
        plat::MsgBox(QStringLiteral("ATTENTION! Vérifiez le calendrier"), plat::vbOKOnly);
    return true;
}

// genre() is read again from the controls while the dates, capacity and file come from the last
// check, so the controls must not change between the two calls.
void ETps::remplirDemande(plat::DemandeEdition &e)
{
    const QString soc = plat::texteFormule(societe());
    switch (genre()) {
    case Genre::Individus:
        e.setFormule(0, QString());
        e.setFormuleSelection(QStringLiteral("{tps.societe} = ") + soc +
                              QStringLiteral(" and {tps.annee} = ") + plat::texteFormule(m_annee));
        break;
    case Genre::Mensuel:
        // The monthly report is the only one given a capacity; the other two cases pass an empty
        // formula in the same slot.
        e.setFormule(0, analyse::formuleCapacite(m_capacite));
        // Both bounds are the first day of the month, so the range selects that single date: for
        // March 2024, 1 March to 1 March.
        e.setFormuleSelection(QStringLiteral("{cumproj.societe} = ") + soc +
                              QStringLiteral(" and {cumproj.annee_mois} in ") +
                              plat::dateFormule(m_premier) + QStringLiteral(" to ") +
                              plat::dateFormule(m_premier));
        break;
    case Genre::Annuel:
        e.setFormule(0, QString());
        // The range covers the whole year, so the twelve monthly dates fall inside it: for 2024, 1
        // January to 31 December.
        e.setFormuleSelection(QStringLiteral("{annproj.societe} = ") + soc +
                              QStringLiteral(" and {annproj.annee_mois} in ") +
                              plat::dateFormule(QDate(m_annee.toInt(), 1, 1)) +
                              QStringLiteral(" to ") +
                              plat::dateFormule(QDate(m_annee.toInt(), 12, 31)));
        break;
    }
    // The analysis database itself, not one a template may name.
    e.setFichierDonnees(0, cheminAnalyse());
    e.setConnect(connectAnalyse());
    e.setFichierEdition(m_fichier);
}
