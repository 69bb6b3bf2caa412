/*
 * Edits the individuals of one project and turns into a view when it opens imposed on a closed
 * one. lireCle() copies the project's statut into the hidden label Statut, cleClose() tests that
 * text without regard to case, and choixRangeesPermis() and apresCleChoisie() act on the answer.
 * The status must therefore be read before either of them asks.
 */
#include "masterdata/fassoc2.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "commun/etat.h"
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

Fassoc2::Fassoc2(QWidget *parent) : DialogueEditeur(parent), EditeurAssociations(this, Cle::Projet)
{
    setObjectName(QStringLiteral("Fassoc2"));
    construireAssociations();
    Statut = new QLabel(this);
    Statut->setObjectName(QStringLiteral("Statut"));
    Statut->hide();
}

void Fassoc2::ouvrir(QWidget *parent, const QString &projet)
{
    etat().ProjetImpose = plat::texteFixe(plat::sansBlancs(projet), 8);
    Fassoc2 dialogue(parent);
    plat::montrerModal(&dialogue);
}

void Fassoc2::chargerFenetre()
{
    // Set only around the initial load, so that apresCleChoisie() can tell it from a key chosen
    // later.
    m_chargement = true;
    EditeurAssociations::chargerFenetre();
    m_chargement = false;
}

bool Fassoc2::cleClose() const
{
    return plat::UCase(plat::Trim(Statut->text())) == QLatin1String("CLOS");
}

bool Fassoc2::choixRangeesPermis() const
{
    return !cleClose();
}

void Fassoc2::lireCle()
{
    EditeurAssociations::lireCle();
    const QString k = cle();
    if (k.isEmpty())
        return;
    QSqlQuery q =
        base().executer(QStringLiteral("SELECT statut FROM projets WHERE projet = ?"), {k});
    if (q.next())
        Statut->setText(q.value(0).toString());
}

void Fassoc2::apresCleChoisie()
{
    EditeurAssociations::apresCleChoisie();
    // All three conditions are needed: a closed project chosen freely keeps its commands, so
    // another key can still be taken. Its rows are blocked all the same, by choixRangeesPermis().
    if (!(m_chargement && modeImpose() && cleClose()))
        return;
    // Imposed on a closed project: a view of its lines.
    for (QWidget *w : {static_cast<QWidget *>(Cde_Ajout), static_cast<QWidget *>(Cde_Supp),
                       static_cast<QWidget *>(Cde_Nouv), static_cast<QWidget *>(Cde_Maj),
                       static_cast<QWidget *>(Box1), static_cast<QWidget *>(panneauLigne)})
        w->hide();
    Cde_Aband->setText(QStringLiteral("Quitter"));
    grille->setFixedHeight(plat::twips(2400));
}
