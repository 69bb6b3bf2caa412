/*
 * Keeps a project's budget as one grid line per entry, with francs, euros and planned time, and
 * totals them into etat() and three panels after changes. With deferred writing, remplacerLignes()
 * stores the lines in the dialog instead of the table, and ouvrir() passes the dialog to gardees,
 * which can call ecrireEnAttente(). EtatControle serves both the line check and the outcome of
 * closing, so the closing methods set it last. CodeImpose and the deferral are set before the
 * dialog is shown.
 */
#include "masterdata/fbudgets.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
QString montant(const plat::Currency &c)
{
    return plat::Format(c, plat::MotifMontant, EditeurGrille::sepDecimal());
}

// A typed amount formatted for the grid (the check let only numbers through).
QString formate(const QString &t)
{
    // Text that fromText() does not accept comes back unchanged.
    if (const auto c = plat::Currency::fromText(t))
        return montant(*c);
    return t;
}

} // namespace

Fbudgets::Fbudgets(QWidget *parent) : DialogueEditeur(parent), EditeurGrille(this)
{
    setObjectName(QStringLiteral("Fbudgets"));
    setWindowTitle(QStringLiteral("Gestion des budgets"));
    Modele m;
    m.cadreCle = false;
    m.panneauCle = QStringLiteral("intitule1");
    m.panneauLigne = QStringLiteral("libelle");
    m.imposable = true;
    m.listesTriees = false;
    construireEditeur(m);

    auto *ligne = new QHBoxLayout;
    // This call fills Texte2, Texte4 and Voir, which are null until then, so it must come before
    // their first use below.
    QWidget *montants = creerMontants(Cadre1, QStringLiteral("Texte2"), QStringLiteral("Texte4"),
                                      12, 1500, Texte2, Texte4, Voir);
    texte3 = new QLineEdit(Cadre1);
    texte3->setObjectName(QStringLiteral("texte3"));
    texte3->setAlignment(Qt::AlignRight);
    texte3->setAccessibleName(QStringLiteral("Temps prévu"));
    plat::limiterSaisie(texte3, 8);
    Texte2->setAccessibleName(QStringLiteral("Budget Francs"));
    Texte4->setAccessibleName(QStringLiteral("Budget Euros"));
    ligne->addWidget(montants, 1);
    ligne->addWidget(texte3);
    zoneLigne()->addLayout(ligne);
    plat::installerSelectionFocus(Cadre1, [] { SelectionnerTexte(); });

    Cadre3 = new QGroupBox(this);
    Cadre3->setObjectName(QStringLiteral("Cadre3"));
    auto *ht = new QHBoxLayout(Cadre3);
    auto *lTotal = new QLabel(QStringLiteral("Total :"), Cadre3);
    ht->addWidget(lTotal);
    const char *const noms[3] = {"tot(0)", "tot(1)", "tot(2)"};
    for (int i = 0; i < 3; ++i) {
        tot[i] = new QLabel(QStringLiteral("0"), Cadre3);
        tot[i]->setObjectName(QString::fromLatin1(noms[i]));
        tot[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        tot[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    lTotal->setBuddy(tot[0]);
    // The order is 0, 2, 1: francs and euros stand side by side ahead of time, and surBascule
    // shows just one of the two.
    ht->addWidget(tot[0], 1);
    ht->addWidget(tot[2], 1);
    ht->addWidget(tot[1], 1);
    zoneLigne()->addWidget(Cadre3);
    // Installed once the panels exist, since the callback uses them.
    monnaies()->surBascule = [this](bool francs) {
        tot[0]->setVisible(francs);
        tot[2]->setVisible(!francs);
    };
    setProperty("HelpContextID", 54);
}

void Fbudgets::ouvrir(QWidget *parent, const QString &projet,
                      const std::function<void(const Fbudgets &)> &gardees)
{
    const QString code = plat::Trim(projet);
    etat().CodeImpose = plat::texteFixe(code, 8);
    {
        Fbudgets dialogue(parent);
        // Set before the modal loop, because remplacerLignes() reads it when the lines are saved.
        dialogue.setEcritureDifferee(!code.isEmpty());
        plat::montrerModal(&dialogue);
        // Lines may be kept and the dialog still be abandoned, hence the test on EtatControle. The
        // call is made inside the block, while the dialog that holds the lines is still alive.
        if (dialogue.lignesEnAttente() && etat().EtatControle == ControleEtat::Passe && gardees)
            gardees(dialogue);
    }
    etat().CodeImpose = plat::texteFixe(QString(), 8);
}

void Fbudgets::chargerFenetre()
{
    Etiquette0->setText(terme(2, QStringLiteral("Projet")) + QStringLiteral(" :"));
    Box1->setAccessibleName(terme(13, QStringLiteral("Tâche")));
    resize(width(), plat::twips(5000));
    chargerEditeur();
}

QString Fbudgets::cleImposee() const
{
    return etat().CodeImpose;
}

void Fbudgets::remplirListes()
{
    // A NULL status counts as open and needs its own test, as NULL <> 'Clos' is not true in SQL.
    // The constructor sets listesTriees to false, so the order comes from the query.
    Box0->remplir(codes(
        QStringLiteral("SELECT projet FROM projets WHERE statut IS NULL OR statut <> 'Clos'") +
        plat::Base::ordreEcriture()));
    Box1->remplir(codes(QStringLiteral("SELECT TACHE FROM taches") + plat::Base::ordreEcriture()));
}

void Fbudgets::lireLigne()
{
    // Cleared first, so that a blank task does not keep the label of the line before.
    panneauLigne->clear();
    if (plat::Trim(texte1->text()).isEmpty()) {
        texte1->setText(QStringLiteral(" "));
        return;
    }
    panneauLigne->setText(
        plat::Trim(base()
                       .valeur(QStringLiteral("SELECT Libelle FROM taches WHERE TACHE = ?"),
                               {plat::Trim(texte1->text())})
                       .toString()));
}

QList<EditeurLignes::Colonne> Fbudgets::colonnes() const
{
    // The task's label is shown, not stored.
    QList<Colonne> l{{.champ = QStringLiteral("TACHE"),
                      .largeur = 1400,
                      .entete = terme(13, QStringLiteral("Tâche")),
                      .code = &codeLigne,
                      .nulSiVide = true},
                     {.champ = {},
                      .largeur = 2400,
                      .entete = QStringLiteral("Intitulé"),
                      .boite = panneauLigne}};
    // Adds the two amount columns at indexes 2 and 3, after task and label, and time follows at 4.
    // totaliser(), chargerLigne() and the SELECT of lignesDeLaCle() rely on these positions, so a
    // new column means changing them all.
    l += montants(QStringLiteral("budget"), QStringLiteral("budget_euro"), 1460, Texte2, Texte4,
                  Format::MontantMotif);
    l[2].entete = QStringLiteral("Budget Francs");
    l[3].entete = QStringLiteral("Budget Euros");
    Colonne temps = EditeurLignes::temps(QStringLiteral("temps_prevu"), 1000, texte3);
    temps.entete = QStringLiteral("Temps prévu");
    return l << temps;
}

QList<QVariantList> Fbudgets::lignesDeLaCle(const QString &k)
{
    // The LEFT JOIN keeps a budget whose task is not in taches, with an empty label; an inner join
    // would leave its amounts out of the totals and out of the lines saved next.
    QSqlQuery q = base().executer(
        QStringLiteral("SELECT b.TACHE, t.Libelle, b.budget, b.budget_euro, b.temps_prevu "
                       "FROM budgets b LEFT JOIN taches t ON t.TACHE = trim(b.TACHE) "
                       "WHERE b.projet = ? ORDER BY b.rowid"),
        {k});
    QList<QVariantList> lignes;
    while (q.next())
        lignes.append(
            {q.value(0), plat::Trim(q.value(1).toString()), q.value(2), q.value(3), q.value(4)});
    return lignes;
}

void Fbudgets::totaliser(int sauf)
{
    plat::Currency francs, euros, temps;
    // A line about to be deleted is still in the grid, so its number comes in as sauf: with 100,
    // 50 and 25, deleting the second gives 125. The default 0 leaves no line out as long as
    // PremiereLigne is above 0.
    for (int r = PremiereLigne; r < grille->Rows(); ++r) {
        if (r == sauf)
            continue;
        francs += plat::Currency::fromVariant(valeur(r, 2));
        euros += plat::Currency::fromVariant(valeur(r, 3));
        temps += plat::Currency::fromVariant(valeur(r, 4));
    }
    etat().TotalBudget = francs;
    etat().TotalBudgetEuro = euros;
    etat().TotalTempsPrevu = temps;
    tot[0]->setText(montant(francs));
    // Panel 1 is time and panel 2 euros, unlike the column order.
    tot[1]->setText(plat::texteNombre(temps, sepDecimal()));
    tot[2]->setText(montant(euros));
}

bool Fbudgets::ControlerBudget()
{
    etat().EtatControle = ControleEtat::Passe;
    if (!codeCle.prendre())
        return refuser(QStringLiteral("projet invalide"), Box0);
    if (!codeLigne.prendre())
        return refuser(QStringLiteral("tache invalide"), Box1);
    // Both amounts must be numeric although one box is shown at a time, so the refusal points to
    // the visible one.
    if (!plat::IsNumeric(Texte2->text()) || !plat::IsNumeric(Texte4->text()))
        return refuser(QStringLiteral("Le budget doit être numérique"), boiteAffichee());
    if (!plat::IsNumeric(texte3->text()))
        return refuser(QStringLiteral("Le temps prévu doit être numérique"), texte3);
    // One of the two is enough: francs 0 with time 3 passes, 0 and 0 is refused.
    if (plat::Val(Texte2->text()) == 0 && plat::Val(texte3->text()) == 0)
        return refuser(QStringLiteral("Vous devez saisir un budget ou un temps prévu"),
                       boiteAffichee());
    return true;
}

void Fbudgets::chargerLigne(int ligne)
{
    texte1->setText(grille->texte(ligne, 0));
    surBase([this] { lireLigne(); });
    // The label held by the grid line replaces the one lireLigne() has just read.
    panneauLigne->setText(grille->texte(ligne, 1));
    // Francs first, then euros, each through the conversion of the currency shown.
    Texte2->setText(formate(grille->texte(ligne, 2)));
    Texte4->setText(formate(grille->texte(ligne, 3)));
    texte3->setText(grille->texte(ligne, 4));
}

void Fbudgets::remplacerLignes(const QString &k)
{
    if (!m_differee)
        return EditeurGrille::remplacerLignes(k);
    // Kept for the caller, who writes them with the project's totals.
    m_cleEnAttente = k;
    // A copy of the lines as they stand now; saving again replaces it, so only the last save
    // counts.
    m_lignesEnAttente = lignesEcrites();
    m_enAttente = true;
}

void Fbudgets::ecrireEnAttente(const plat::Base &b) const
{
    // Does nothing when no lines are kept. The caller supplies the base, so the write can join its
    // transaction. The flag is not reset here: a second call would write again.
    if (m_enAttente)
        ecrireLignes(b, m_cleEnAttente, m_lignesEnAttente);
}

void Fbudgets::avantFermetureImposee(bool ecrit)
{
    // Overwrites the result of the last line check, so that ouvrir() sees how the dialog closed.
    // m_fermeture then keeps reject() from changing that outcome.
    etat().EtatControle = ecrit ? ControleEtat::Passe : ControleEtat::CodeRemplit;
    m_fermeture = true;
}

void Fbudgets::reject()
{
    // The close box is Abandon: nothing kept, nothing handed back.
    if (!m_fermeture && modeImpose()) {
        // Either of these two settings alone keeps ouvrir() from calling gardees. In free mode
        // nothing is reset, as saved lines are already in the table.
        etat().EtatControle = ControleEtat::CodeRemplit;
        m_enAttente = false;
    }
    QDialog::reject();
}
