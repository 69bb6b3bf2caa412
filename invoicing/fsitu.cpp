/*
 * Lists in a grid the operations rows of the current project that carry a piece number, ordered by
 * date. Form_Load lays out the columns, applies the currency switch, then fills the grid from a
 * single query. Both currencies are loaded together, and the switch only widens one amount column
 * and narrows the other. Project, currency and separators come from the shared application state,
 * so they must be set before the load; the chosen currency is written back there.
 */
#include "invoicing/fsitu.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "platform/db/base.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QString cellule(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
// A Null amount gives an empty cell, which keeps it distinct from a recorded zero.
QString montant(const QVariant &v)
{
    return v.isNull() ? QString() : plat::Format(v, plat::MotifMontant, etat().SepDecimal);
}
} // namespace

fsitu::fsitu(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("fsitu"));
    setWindowTitle(etat().TermesPerso ? QStringLiteral("Situation ") + terme(2)
                                      : QStringLiteral("Situation projet"));
    auto *v = new QVBoxLayout(this);
    Entete = new QLabel(this);
    Entete->setObjectName(QStringLiteral("Entete"));
    v->addWidget(Entete);
    Grille1 = new plat::Grille(this);
    Grille1->setObjectName(QStringLiteral("Grille1"));
    Grille1->setAccessibleName(QStringLiteral("Situation"));
    v->addWidget(Grille1, 1);
    auto *h = new QHBoxLayout;
    Voir = new QCheckBox(QStringLiteral("&Francs"), this);
    Voir->setObjectName(QStringLiteral("Voir"));
    Cde_Quit = new QPushButton(QStringLiteral("&Quitter"), this);
    Cde_Quit->setObjectName(QStringLiteral("Cde_Quit"));
    h->addWidget(Voir);
    h->addStretch();
    h->addWidget(Cde_Quit);
    v->addLayout(h);
    connect(Voir, &QCheckBox::clicked, this, [this] { Voir_Click(); });
    connect(Cde_Quit, &QPushButton::clicked, this, [this] { close(); });
}

fsitu::fsitu(const EntreesSituation &entrees, QWidget *parent) : fsitu(parent)
{
    entrees.remettre();
}

void fsitu::Form_Load()
{
    const Etat &e = etat();
    Voir->setVisible(plat::UCase(e.AutEuros) == QLatin1String("OUI"));
    // Any value other than FRANC, in whatever case, leaves the box unchecked and so selects euros.
    // This holds even when the box is hidden.
    Voir->setChecked(plat::UCase(e.Monnaie) == QLatin1String("FRANC"));
    resize(plat::twips(4085), plat::twips(6480));
    Grille1->setCols(5);
    const QStringList titres{QStringLiteral("Date"), QStringLiteral("Pièce"),
                             QStringLiteral("Type"), QStringLiteral("Mnt Francs"),
                             QStringLiteral("Mnt Euros")};
    for (int c = 0; c < 5; ++c) {
        Grille1->setTexte(0, c, titres.at(c));
        Grille1->setAlignementColonne(c, c < 3 ? plat::Grille::Centre : plat::Grille::Droite);
    }
    Grille1->setLargeurColonne(0, 1080);
    Grille1->setLargeurColonne(1, 910);
    Grille1->setLargeurColonne(2, 510);
    // setChecked does not emit clicked, so the handler is called by hand; it gives columns 3 and 4
    // their widths and fills the heading.
    Voir_Click();
    ChargerSituation();
    CurseurNormal();
}

void fsitu::ChargerSituation()
{
    struct Ligne
    {
        QString cle;
        QStringList cellules;
    };
    // Declared outside the try, so rows read before a database error are still sorted and shown
    // after the message.
    QList<Ligne> lignes;
    try {
        const plat::Base base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        QSqlQuery q = base.executer(
            QStringLiteral("SELECT date_operation, no_piece, type_operation, mnt_operation, "
                           "Mnt_Euro FROM operations WHERE projet = ? AND no_piece IS NOT NULL "
                           "AND trim(no_piece) <> ''"),
            {plat::Trim(etat().ProjetCourant)});
        while (q.next()) {
            const auto d = plat::lireDateIso(q.value(0).toString());
            const QStringList c{d ? plat::dateCourte(*d, etat().SepDate) : QString(),
                                cellule(q.value(1)), plat::Trim(cellule(q.value(2))),
                                montant(q.value(3)), montant(q.value(4))};
            // The sort key is the date as yyyyMMdd followed by the other cells in upper case: 5
            // March 2001 with piece A12 gives a key starting 20010305A12. The displayed date would
            // not sort by year first. A row without a readable date has no date prefix and sorts
            // by its piece text.
            lignes << Ligne{(d ? d->toString(QStringLiteral("yyyyMMdd")) : QString()) +
                                c.mid(1).join(QLatin1Char(' ')).toUpper(),
                            c};
        }
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const Ligne &a, const Ligne &b) { return a.cle < b.cle; });
    // One heading row and one blank row, which is what remains when the project has no piece.
    Grille1->setRows(2);
    if (lignes.isEmpty())
        return;
    for (int r = 0; r < lignes.size(); ++r) {
        // The first line uses the blank row already there; each later one adds a row, so r = 2
        // makes 4 rows and fills row 3.
        if (r > 0)
            Grille1->setRows(r + 2);
        for (int c = 0; c < 5; ++c)
            Grille1->setTexte(r + 1, c, lignes.at(r).cellules.at(c));
    }
}

void fsitu::Voir_Click()
{
    const bool francs = Voir->isChecked();
    Voir->setText(francs ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    // The other currency's column shrinks to 1 but keeps its texts, so switching needs no new
    // query.
    Grille1->setLargeurColonne(3, francs ? 1000 : 1);
    Grille1->setLargeurColonne(4, francs ? 1 : 1000);
    Entete->setText(QStringLiteral("Date    Pièce    Type    ") +
                    (francs ? QStringLiteral("Mnt Francs") : QStringLiteral("Mnt Euros")));
    // Kept in the shared state, where the next Form_Load reads it back.
    etat().Monnaie = francs ? QStringLiteral("FRANC") : QStringLiteral("EURO");
}
