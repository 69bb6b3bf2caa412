/*
 * Asks for a company, a month and a year, and turns them into a print request for the sales
 * journal. Loading fills the boxes with the current year, activation reads the template name from
 * the settings, and the check converts the month into two dates. verifierDemande has to succeed
 * before remplirDemande runs, because m_premier and m_dernier, which bound the selection, are set
 * only there.
 */
#include "output/fjournal.h"
#include "fenetres/controle.h"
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
    : FenetreEdition(QStringLiteral("Edition journal des ventes"), QStringLiteral("Etiquette1"),
                     parent)
{
    // Printing stays off until Box2_Click turns it on.
    activerImpression(false);
    setObjectName(QStringLiteral("fjournal"));
    setWindowTitle(QStringLiteral("Edition journal des ventes"));
    placer(1785, 1125);
    EtiquetteSociete->setText(QStringLiteral("&Société :"));
    const ChampsMois c = creerMoisAnnee(QStringLiteral("Journal du &mois de :"));
    Etiquette2 = c.etiquetteMois;
    Mois = c.mois;
    Etiquette3 = c.etiquetteAnnee;
    Annee = c.annee;
    Annee->installEventFilter(this);

    disposer({{Etiquette2, Mois}, {Etiquette3, Annee}});
    // With custom terms on, Termes must hold at least two entries, since QList::at does not accept
    // an index out of range.
    if (etat().TermesPerso)
        EtiquetteSociete->setText(etat().Termes.at(1) + QStringLiteral(" :"));
}

void fjournal::Form_Load()
{
    remplirMois(Mois);
    Annee->setText(QString::number(plat::aujourdhui().year()));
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
    // The filter sees the focus event before the box does and still passes it on. The text is set
    // before selectAll because setText drops a selection; ValeurEntree then keeps the trimmed year
    // as it was on entry.
    if (o == Annee && e->type() == QEvent::FocusIn) {
        Annee->setText(plat::Trim(Annee->text()));
        Annee->selectAll();
        etat().ValeurEntree = Annee->text();
    }
    return FenetreEdition::eventFilter(o, e);
}

bool fjournal::verifierDemande()
{
    etat().EtatControle = ControleEtat::Passe;
    // The result holds either an error or the bounds. A refused month returns before the two dates
    // are touched, so they keep their former values.
    const auto b = bornesMois(Mois->texte(), Annee->text());
    if (const ErreurMois *err = std::get_if<ErreurMois>(&b)) {
        return kit::refuser(messageErreurMois(*err));
    }
    m_premier = std::get<BornesMois>(b).premier;
    m_dernier = std::get<BornesMois>(b).dernier;
    return true;
}

void fjournal::remplirDemande(plat::DemandeEdition &e)
{
    e.setFormuleSelection(QStringLiteral("{factures.societe} = ") + plat::texteFormule(societe()) +
                          QStringLiteral(" and {factures.date_piece} in ") +
                          plat::dateFormule(m_premier) + QStringLiteral(" to ") +
                          plat::dateFormule(m_dernier));
    // Formula 0 is the heading as chosen on screen: "mars" and "2024" give "mars 2024", quoted by
    // texteFormule.
    e.setFormule(0, QStringLiteral("DateMois = ") +
                        plat::texteFormule(Mois->texte() + QLatin1Char(' ') + Annee->text()));
    e.setFormule(1, QStringLiteral("Societe = ") + plat::texteFormule(societe()));
    e.setFichierDonnees(0, etat().BaseNom);
    e.setConnect(etat().BaseConnect);
    e.setFichierEdition(m_fichier);
}
