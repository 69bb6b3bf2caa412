/*
 * Clears the `interface` flag of chosen pieces, one company at a time. `Form_Load` fills `Box2`
 * with the companies; choosing one makes `Box2_Click` read its flagged pieces into `faclist`. The
 * two move buttons carry pieces between `faclist` and `intlist`, and `Cde_Detop_Click` writes what
 * `intlist` then holds. `m_societe` ties the steps together: it is set when the lists are filled
 * and is the company the update uses. Nothing is written to the database before that last step.
 */
#include "tableadmin/xdetop.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/db/base.h"
#include "platform/ui/bouton.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

namespace {
using plat::bouton;
// In MultiSelection mode each click toggles one item, without Ctrl or Shift. Sorting places items
// by their text as they are added, so a piece moved back returns to its place; being text order,
// "10" comes before "9".
QListWidget *liste(QWidget *p, const char *nom)
{
    auto *l = new QListWidget(p);
    l->setObjectName(QString::fromLatin1(nom));
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    l->setSortingEnabled(true);
    return l;
}
// Moves the selected items by making a new item in `vers` from the text and destroying the old
// one. `selectedItems()` returns its own list, so removing from `de` does not disturb the loop.
void deplacer(QListWidget *de, QListWidget *vers)
{
    for (QListWidgetItem *i : de->selectedItems()) {
        vers->addItem(i->text());
        // `takeItem` hands ownership to the caller, hence the delete. The row is looked up each
        // time because every removal shifts the rows below.
        delete de->takeItem(de->row(i));
    }
}
} // namespace

xdetop::xdetop(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("xdetop"));
    setWindowTitle(QStringLiteral("Détopage factures"));
    setProperty("place", QPoint(plat::twips(2310), plat::twips(765)));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Vous pouvez détoper une ou plusieurs pièces..."), this),
                 0, 0, 1, 3);
    auto *lSoc = new QLabel(QStringLiteral("Société :"), this);
    Box2 = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
    Box2->setObjectName(QStringLiteral("Box2"));
    lSoc->setBuddy(Box2);
    g->addWidget(lSoc, 1, 0);
    g->addWidget(Box2, 1, 1);
    auto *lFac = new QLabel(QStringLiteral("Pièces &comptabilisées"), this);
    auto *lInt = new QLabel(QStringLiteral("Pièces à\ndé&toper"), this);
    faclist = liste(this, "faclist");
    intlist = liste(this, "intlist");
    lFac->setBuddy(faclist);
    lInt->setBuddy(intlist);
    g->addWidget(lFac, 2, 0);
    g->addWidget(lInt, 2, 2);
    g->addWidget(faclist, 3, 0, 4, 1);
    g->addWidget(intlist, 3, 2, 4, 1);
    Cde_Ajout = bouton(this, "Cde_Ajout", QStringLiteral("&Ajouter >>"));
    Cde_Enleve = bouton(this, "Cde_Enleve", QStringLiteral("<< &Enlever"));
    Cde_Detop = bouton(this, "Cde_Detop", QStringLiteral("&Détoper"));
    Cde_Quit = bouton(this, "Cde_Quit", QStringLiteral("&Quitter"));
    g->addWidget(Cde_Ajout, 3, 1);
    g->addWidget(Cde_Enleve, 4, 1);
    g->addWidget(Cde_Detop, 5, 1);
    g->addWidget(Cde_Quit, 6, 1);
    // These three wait for a click in a list or for a piece in `intlist`; `Cde_Quit` stays usable
    // throughout.
    for (QPushButton *b : {Cde_Ajout, Cde_Enleve, Cde_Detop})
        b->setEnabled(false);

    connect(Box2, &plat::ComboSaisie::choisi, this, [this] { Box2_Click(); });
    // The list clicked last decides the direction: at most one of the two move buttons is enabled.
    connect(faclist, &QListWidget::itemClicked, this, [this] {
        Cde_Ajout->setEnabled(true);
        Cde_Enleve->setEnabled(false);
    });
    connect(intlist, &QListWidget::itemClicked, this, [this] {
        Cde_Ajout->setEnabled(false);
        Cde_Enleve->setEnabled(true);
    });
    connect(Cde_Ajout, &QPushButton::clicked, this, &xdetop::Cde_Ajout_Click);
    connect(Cde_Enleve, &QPushButton::clicked, this, &xdetop::Cde_Enleve_Click);
    connect(Cde_Detop, &QPushButton::clicked, this, &xdetop::Cde_Detop_Click);
    connect(Cde_Quit, &QPushButton::clicked, this, &QWidget::close);
}

void xdetop::Form_Load()
{
    CurseurAttente();
    QStringList societes;
    try {
        const plat::Base b = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        QSqlQuery q = b.executer(QStringLiteral("SELECT societe FROM societes") +
                                 plat::Base::ordreEcriture());
        while (q.next())
            societes << q.value(0).toString();
    } catch (const plat::ErreurBase &e) {
        // The wait cursor is ended before the message box opens. Execution then continues below,
        // so `Box2` receives whatever was read before the error, possibly nothing.
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
    }
    Box2->remplir(societes);
    CurseurNormal();
}

void xdetop::Box2_Click()
{
    // Both lists are emptied before `m_societe` changes: a piece left in `intlist` would otherwise
    // be updated under the new company.
    faclist->clear();
    intlist->clear();
    Cde_Detop->setEnabled(false);
    m_societe = plat::Trim(Box2->texte());
    try {
        const plat::Base b = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        // Any non-zero value counts as flagged, -1 as well as 1; NULL and 0 are left out.
        QSqlQuery q = b.executer(QStringLiteral("SELECT no_piece FROM factures WHERE societe = ? "
                                                "AND interface IS NOT NULL AND interface <> 0") +
                                     plat::Base::ordreEcriture(),
                                 {m_societe});
        while (q.next())
            faclist->addItem(q.value(0).toString());
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
}

void xdetop::Cde_Ajout_Click()
{
    deplacer(faclist, intlist);
    // Follows the content of `intlist`, so a move with nothing selected cannot enable an empty
    // reset.
    Cde_Detop->setEnabled(intlist->count() > 0);
    Cde_Ajout->setEnabled(false);
}

void xdetop::Cde_Enleve_Click()
{
    deplacer(intlist, faclist);
    Cde_Enleve->setEnabled(false);
    // This direction only takes pieces out of `intlist`, so the button may need turning off here
    // but never on.
    if (intlist->count() == 0)
        Cde_Detop->setEnabled(false);
}

void xdetop::Cde_Detop_Click()
{
    CurseurAttente();
    try {
        const plat::Base b = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        // Declared after `b`, so it is destroyed first, while the connection still exists. An
        // exception in the loop skips `valider`, and the updates already made are dropped with the
        // transaction.
        plat::Transaction t(b);
        // By company and number, as the lists show them.
        for (int i = 0; i < intlist->count(); ++i)
            b.executerModif(
                QStringLiteral(
                    "UPDATE factures SET interface = 0 WHERE societe = ? AND no_piece = ?"),
                {m_societe, plat::Trim(intlist->item(i)->text())});
        t.valider();
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Aucune pièce n'a été détopée.\nErreur N°%1\n%2")
                         .arg(e.numero())
                         .arg(e.texte()),
                     plat::vbCritical, windowTitle());
        // The lists are left as they were, so the same choice can be tried again.
        return;
    }
    // Reached only after the commit, once the transaction and the connection object have gone out
    // of scope.
    plat::libererVerrous();
    CurseurNormal();
    close();
}
