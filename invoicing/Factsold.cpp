/*
 * Proposes an invoice, dated today, for what remains due on a project that is not closed. proposer
 * fills the header and texts first, then SoldeProjet computes the balance. It either puts that
 * balance into the amounts, or shows the situation, reports the project as settled and drops the
 * proposal.
 */
#include "invoicing/Factsold.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "invoicing/FacVis.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QLineEdit>
#include <QSqlQuery>

Factsold::Factsold(QWidget *parent) : FenetreGeneration(parent)
{
    setObjectName(QStringLiteral("Factsold"));
    setWindowTitle(QStringLiteral("Facturation solde"));
    resize(plat::twips(7450), height());
}

QStringList Factsold::listeBox1()
{
    QStringList r;
    // The Null test is needed because in SQL a Null statut compared with <> is not true, which
    // would hide those projects.
    QSqlQuery q = m_base.executer(
        QStringLiteral("SELECT projet FROM projets WHERE statut IS NULL OR statut <> 'Clos'"));
    while (q.next())
        r << plat::Trim(q.value(0).toString());
    return r;
}

void Factsold::proposer(const QString &item)
{
    const Projet p = lireProjet(item);
    texte4->setText(p.intitule);
    texte5->setText(p.descriptif1);
    texte6->setText(p.descriptif2);
    lireClient(p.donneur);
    const QString aujourdhui = plat::dateCourte(plat::aujourdhui(), etat().SepDate);
    texte3->setText(aujourdhui);
    texte7->setText(QStringLiteral("Solde au ") + aujourdhui);
    ProchainNumeroPiece();
    activerTva();
    remplirAdresses();
    afficherType();
    Texte10->setText(QStringLiteral("Solde ") + terme(2, QStringLiteral("Projet")));
    finirProposition();
    // The balance comes last because it may end in Cde_Autre_Click; no later step then writes into
    // the form.
    SoldeProjet();
}

void Factsold::SoldeProjet()
{
    facturation::Solde s;
    try {
        s = facturation::SoldeProjet(m_base, m_projet, etat().Natures[0]);
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
        return;
    }
    // On an error the method has already returned, so the "déjà soldé" path is reached only with a
    // computed balance.
    if (s.aFacturer()) {
        mettreMontants(s.francs().toVariant(), s.euros().toVariant());
        return;
    }
    mettreMontants(0, 0);
    Cde_Situ_Click();
    const QString projet = terme(2, QStringLiteral("Projet"));
    // Only the first letter is raised, as the term opens the sentence: "affaire" becomes
    // "Affaire".
    plat::MsgBox(projet.left(1).toUpper() + projet.mid(1) + QLatin1Char(' ') + m_projet +
                     QStringLiteral(" déjà soldé !"),
                 plat::vbInformation);
    Cde_Autre_Click();
}

QString Factsold::typeOperation() const
{
    return plat::Trim(etat().TypeSolde);
}

QWidget *Factsold::creerSituation(const EntreesSituation &entrees)
{
    return new FacVis(entrees);
}
