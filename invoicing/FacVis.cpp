/*
 * Shows one project's time lines and fee lines in a single grid sorted by date, with four totals
 * in francs and euros below. Form_Load sets the check box from the shared settings, then calls
 * Voir_Click to show one currency and SituationProjet to fill the grid and totals. Both currencies
 * are loaded together, so switching only changes widths and visibility and does not query again.
 * The project, separators, connection and chosen currency all live in etat(), and the choice is
 * written back there.
 */
#include "invoicing/FacVis.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "invoicing/facturesgenerees.h"
#include "platform/db/base.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QString blanc(const QVariant &v)
{
    return v.isNull() ? QStringLiteral(" ") : v.toString();
}
QString zero(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("0") : v.toString();
}
QString montant(const QVariant &v, bool moins)
{
    if (v.isNull())
        return QStringLiteral(" ");
    return (moins ? QStringLiteral("-") : QString()) +
           plat::Trim(plat::Format(v, plat::MotifMontant, etat().SepDecimal));
}
} // namespace

FacVis::FacVis(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("FacVis"));
    setWindowTitle(QStringLiteral("Situation"));
    auto *v = new QVBoxLayout(this);
    Grille1 = new plat::Grille(this);
    Grille1->setObjectName(QStringLiteral("Grille1"));
    Grille1->setAccessibleName(QStringLiteral("Situation"));
    v->addWidget(Grille1, 1);
    auto *g = new QGridLayout;
    const QStringList titres{
        QStringLiteral("Temps passé Francs"), QStringLiteral("Montant facturé Francs"),
        QStringLiteral("Temps passé Euros"), QStringLiteral("Montant facturé Euros")};
    for (int i = 0; i < 4; ++i) {
        Titre[size_t(i)] = new QLabel(titres.at(i), this);
        Total[size_t(i)] = new QLabel(this);
        Total[size_t(i)]->setObjectName(QStringLiteral("Total%1").arg(i));
        Total[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Total[size_t(i)]->setAutoFillBackground(true);
        Total[size_t(i)]->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
        Titre[size_t(i)]->setBuddy(Total[size_t(i)]);
        // Labels 0 and 2 share one grid cell, as do 1 and 3. This works because Voir_Click shows
        // only one currency's pair at a time.
        g->addWidget(Titre[size_t(i)], i % 2, 0);
        g->addWidget(Total[size_t(i)], i % 2, 1);
    }
    v->addLayout(g);
    auto *h = new QHBoxLayout;
    Voir = new QCheckBox(QStringLiteral("&Francs"), this);
    Voir->setObjectName(QStringLiteral("Voir"));
    Cde_Dim = new QPushButton(QStringLiteral("&Dimension"), this);
    Cde_Dim->setObjectName(QStringLiteral("Cde_Dim"));
    Cde_Quit = new QPushButton(QStringLiteral("&Quitter"), this);
    Cde_Quit->setObjectName(QStringLiteral("Cde_Quit"));
    h->addWidget(Voir);
    h->addStretch();
    h->addWidget(Cde_Dim);
    h->addWidget(Cde_Quit);
    v->addLayout(h);
    // The clicked signal comes from the user and not from setChecked, which is why Form_Load has
    // to call Voir_Click itself after setting the box.
    connect(Voir, &QCheckBox::clicked, this, [this] { Voir_Click(); });
    connect(Cde_Dim, &QPushButton::clicked, this, [this] { DimensionnerGrille(); });
    connect(Cde_Quit, &QPushButton::clicked, this, [this] { close(); });
}

FacVis::FacVis(const EntreesSituation &entrees, QWidget *parent) : FacVis(parent)
{
    entrees.remettre();
}

void FacVis::Form_Load()
{
    resize(plat::twips(4980), plat::twips(6480));
    const Etat &e = etat();
    Voir->setVisible(plat::UCase(e.AutEuros) == QLatin1String("OUI"));
    Voir->setChecked(plat::UCase(e.Monnaie) == QLatin1String("FRANC"));
    Grille1->setCols(7);
    const QStringList titres{QStringLiteral("Date"),       QStringLiteral("Tps"),
                             QStringLiteral("Tarif"),      QStringLiteral("Tarif"),
                             QStringLiteral("Mnt Francs"), QStringLiteral("Mnt Euros"),
                             QStringLiteral("Référence")};
    for (int c = 0; c < 7; ++c)
        Grille1->setTexte(0, c, titres.at(c));
    // Needs the box already set and the seven columns in place. It also writes the currency back
    // to the settings, so any value other than FRANC becomes EURO as soon as the window loads.
    Voir_Click();
    SituationProjet();
    CurseurNormal();
}

void FacVis::DimensionnerGrille()
{
    const bool francs = Voir->isChecked();
    // Columns 2 and 4 hold francs, 3 and 5 euros. The pair not shown is narrowed to 1 instead of
    // being removed, so column numbers stay the same in both modes.
    const int largeurs[7] = {
        1120, 400, francs ? 600 : 1, francs ? 1 : 600, francs ? 1100 : 1, francs ? 1 : 1100, 900};
    for (int c = 0; c < 7; ++c) {
        Grille1->setLargeurColonne(c, largeurs[c]);
        Grille1->setAlignementColonne(c, c == 0 || c == 6 ? plat::Grille::Centre
                                                          : plat::Grille::Droite);
    }
}

void FacVis::SituationProjet()
{
    struct Ligne
    {
        QString cle;
        QStringList cellules;
    };
    QList<Ligne> lignes;
    facturation::Solde s;
    const QString projet = plat::Trim(etat().ProjetCourant);
    auto ajouter = [&](const QVariant &date, QStringList c) {
        const auto d = plat::lireDateIso(date.toString());
        c.prepend(d ? plat::dateCourte(*d, etat().SepDate) : QStringLiteral(" "));
        // The key starts with the date as yyyyMMdd, because the displayed day-first text would not
        // sort by time; the cells' text then orders lines of the same day. A line without a date
        // has no such prefix, so its key starts with a blank and sorts before the dated ones.
        lignes << Ligne{(d ? d->toString(QStringLiteral("yyyyMMdd")) : QString()) +
                            c.join(QLatin1Char(' ')),
                        c};
    };
    try {
        const plat::Base base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        QSqlQuery t = base.executer(
            QStringLiteral("SELECT date_travail, temps_travail, tarif_travail, tarif_euro, "
                           "montant_travail, Mnt_Euro, individu FROM travailler WHERE projet = ?"),
            {projet});
        while (t.next())
            ajouter(t.value(0), {blanc(t.value(1)), zero(t.value(2)), zero(t.value(3)),
                                 montant(t.value(4), false), montant(t.value(5), false),
                                 plat::Trim(blanc(t.value(6)))});
        // The fee lines are those that enter the balance (same conditions, same join).
        QSqlQuery o = base.executer(
            QStringLiteral(
                "SELECT o.date_operation, o.temps_operation, o.tarif_operation, o.tarif_euro, "
                "o.mnt_operation, "
                "o.Mnt_Euro, o.no_piece, upper(y.type_piece) <> 'FACTURE' FROM operations o "
                "JOIN typop y ON y.type_operation = o.type_operation WHERE o.projet = ? "
                "AND o.no_piece IS NOT NULL AND trim(o.no_piece) <> '' AND y.nature IS NOT NULL "
                "AND trim(y.nature) = ? AND y.type_piece IS NOT NULL"),
            {projet, plat::Trim(etat().Natures[0])});
        while (o.next()) {
            // A piece of a type other than FACTURE counts against the balance, so both its amounts
            // are shown with a minus sign.
            const bool avoir = o.value(7).toBool();
            ajouter(o.value(0),
                    {blanc(o.value(1)), zero(o.value(2)), zero(o.value(3)),
                     montant(o.value(4), avoir), montant(o.value(5), avoir), blanc(o.value(6))});
        }
        // Comes last in the try block: if a query fails before it, the box is shown and the window
        // still displays the lines read so far, with the totals left at their initial state.
        s = facturation::SoldeProjet(base, projet, etat().Natures[0]);
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const Ligne &a, const Ligne &b) { return a.cle < b.cle; });
    // Row 0 holds the titles, so n lines need n + 1 rows. The minimum of two leaves one empty row
    // under the titles when the project has no lines.
    Grille1->setRows(std::max<int>(2, int(lignes.size()) + 1));
    for (int r = 0; r < lignes.size(); ++r)
        for (int c = 0; c < 7; ++c)
            Grille1->setTexte(r + 1, c, lignes.at(r).cellules.at(c));
    // The order must match the titles set in the constructor: time then invoiced in francs, then
    // the same in euros.
    const plat::Currency totaux[4] = {s.tempsFrancs, s.factureFrancs, s.tempsEuros, s.factureEuros};
    for (int i = 0; i < 4; ++i)
        Total[size_t(i)]->setText(plat::Format(totaux[i], plat::MotifMontant, etat().SepDecimal) +
                                  QStringLiteral("   "));
}

void FacVis::Voir_Click()
{
    const bool francs = Voir->isChecked();
    Voir->setText(francs ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    for (int i = 0; i < 4; ++i) {
        // Indexes 0 and 1 are francs, 2 and 3 euros; comparing the two booleans shows the first
        // pair when the box is checked and the second when it is not.
        Titre[size_t(i)]->setVisible((i < 2) == francs);
        Total[size_t(i)]->setVisible((i < 2) == francs);
    }
    DimensionnerGrille();
    etat().Monnaie = francs ? QStringLiteral("FRANC") : QStringLiteral("EURO");
}
