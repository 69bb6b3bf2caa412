/*
 * Empties one table or all of them after showing what will go. The constructor lists the tables,
 * with the entry for all of them last; `Cde_Purge_Click` turns the choice into a list of names,
 * has `planPurge` count, asks, then has `purger` delete. Both calls get the same list and the same
 * connection, but `purger` works out its conditions again, so its result reflects the rows present
 * at that moment. The progress panel is driven by the callback `purger` calls before each table.
 */
#include "tableadmin/xpurge.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "fenetres/saprop.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include "tableadmin/purges.h"
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The second button of a Yes/No box is No, so pressing Enter at once does not purge.
constexpr int Question = plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2;
}

xpurge::xpurge(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("xpurge"));
    setWindowTitle(QStringLiteral("Purge base"));
    // CustomizeWindowHint without a close button hint leaves the title bar without its cross; the
    // dialog is left by `Cde_Quit` or Escape.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    move(plat::twips(2910), plat::twips(1485));

    auto *image = new QLabel(this);
    image->setPixmap(imageProgramme(QSize(64, 64), QStringLiteral("Quillon\n2000")));
    auto *texte = new QLabel(
        QStringLiteral("Vous voulez purger :                     une table de la base de "
                       "données ou la totalité des tables."),
        this);
    texte->setWordWrap(true);
    auto *choix = new QLabel(QStringLiteral("     Votre choix :"), this);
    liste = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
    liste->setObjectName(QStringLiteral("liste"));
    choix->setBuddy(liste);

    mesg = new QWidget(this);
    mesg->setObjectName(QStringLiteral("mesg"));
    mesgTexte = new QLabel(mesg);
    mesgBarre = new QProgressBar(mesg);
    mesgBarre->setAccessibleName(QStringLiteral("Avancement"));
    auto *m = new QVBoxLayout(mesg);
    m->setContentsMargins(0, 0, 0, 0);
    m->addWidget(mesgTexte);
    m->addWidget(mesgBarre);
    mesg->hide();

    Cde_Purge = new QPushButton(QStringLiteral("&Purger"), this);
    Cde_Purge->setObjectName(QStringLiteral("Cde_Purge"));
    Cde_Purge->setEnabled(false);
    Cde_Quit = new QPushButton(QStringLiteral("&Quitter"), this);
    Cde_Quit->setObjectName(QStringLiteral("Cde_Quit"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the list could
    // then press `Cde_Purge`.
    for (QPushButton *b : {Cde_Purge, Cde_Quit})
        b->setAutoDefault(false);

    auto *g = new QGridLayout(this);
    // The dialog follows its layout's size hint, so it grows when `mesg` is shown and shrinks when
    // it is hidden.
    g->setSizeConstraint(QLayout::SetFixedSize);
    g->addWidget(image, 0, 0, 2, 1);
    g->addWidget(texte, 0, 1, 1, 3);
    g->addWidget(choix, 1, 1);
    g->addWidget(liste, 1, 2, 1, 2);
    g->addWidget(mesg, 2, 0, 1, 4);
    g->addWidget(Cde_Purge, 3, 2);
    g->addWidget(Cde_Quit, 3, 3);
    texte->setMinimumWidth(plat::twips(5000));

    connect(liste, &plat::ComboSaisie::choisi, this,
            [this] { Cde_Purge->setEnabled(liste->currentIndex() >= 0); });
    connect(Cde_Purge, &QPushButton::clicked, this, &xpurge::Cde_Purge_Click);
    connect(Cde_Quit, &QPushButton::clicked, this, &QDialog::reject);

    // Load: errors leave the list with its last item only.
    QStringList tables;
    try {
        tables = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect).tables();
    } catch (const plat::ErreurBase &) {
    }
    // The entry for all tables must stay last: `Cde_Purge_Click` drops the last element to get the
    // real names.
    liste->remplir(tables << toutesLesTables());
    liste->setCurrentIndex(-1);
    CurseurNormal();
}

void xpurge::Cde_Purge_Click()
{
    // Disabled for the whole run; it takes a new choice in the list to enable it again.
    Cde_Purge->setEnabled(false);
    const QString choix = plat::Trim(liste->texte());
    const bool toutes = choix == toutesLesTables();
    QStringList tables;
    if (toutes) {
        const QStringList l = liste->elements();
        // With A, B and the final entry, `mid(0, 2)` gives A and B. The list matters beyond its
        // length: if B names rows of A, purging A alone keeps those rows, while purging both
        // empties A, provided nothing that stays names B's rows.
        tables = l.mid(0, l.size() - 1);
    } else {
        tables << choix;
    }

    // Shared by the counting and the deleting steps; it hides the panel and restores the cursor
    // before the message box opens.
    auto echec = [this](const plat::ErreurBase &e) {
        mesg->hide();
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Purge impossible\n") + e.texte(), plat::vbCritical,
                     windowTitle());
    };
    // Declared outside the try block because the connection opened for the plan is used again by
    // `purger`.
    plat::Base base;
    QList<TablePurgee> plan;
    try {
        CurseurAttente();
        base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        plan = planPurge(base, tables);
        CurseurNormal();
    } catch (const plat::ErreurBase &e) {
        echec(e);
        liste->setCurrentIndex(-1);
        return;
    }
    qint64 supprimees = 0, conservees = 0;
    for (const TablePurgee &p : plan) {
        // A table of 100 rows with 12 kept adds 88 here and 12 to `conservees`; the question shows
        // the totals over the whole list.
        supprimees += p.supprimees();
        conservees += p.conservees;
    }

    const QString question = toutes ? QStringLiteral("Vous voulez purger TOUTES LES TABLES ?")
                                    : QStringLiteral("Vous voulez purger la table ") +
                                          choix.toUpper() + QStringLiteral(" ?");
    if (plat::MsgBox(question + lignesPurge(supprimees, conservees), Question) != plat::vbYes) {
        // Answering No closes the dialog instead of going back to the list.
        reject();
        return;
    }
    if (toutes &&
        plat::MsgBox(
            QStringLiteral(
                "Etes-vous vraiment sur de vouloir purger\n              TOUTES LES TABLES ?"),
            Question) != plat::vbYes) {
        reject();
        return;
    }

    CurseurAttente();
    mesgBarre->setRange(0, int(tables.size()));
    mesgBarre->setValue(0);
    QList<TablePurgee> fait;
    try {
        // Runs inside the open transaction, before table `i` is emptied. With three tables the bar
        // shows 0, 1, then 2. Processing events lets the panel paint; user input is held back so
        // that no click can act on the dialog in mid-purge.
        fait = purger(base, tables, [this](int i, const QString &t) {
            mesgTexte->setText(QStringLiteral("Purge de la table ") + t.toUpper() +
                               QStringLiteral(" en cours..."));
            mesgBarre->setValue(i);
            mesg->show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const plat::ErreurBase &e) {
        echec(e);
        liste->setCurrentIndex(-1);
        return;
    }
    plat::libererVerrous();
    if (!toutes) {
        // The callback left the bar at 0 for a single table; this fills it before the message.
        mesgBarre->setValue(1);
        plat::MsgBox(QStringLiteral("Purge de la table ") + choix + QStringLiteral(" terminée") +
                         lignesPurge(0, fait.value(0).conservees, false),
                     plat::vbExclamation);
    }
    CurseurNormal();
    mesg->hide();
    liste->setCurrentIndex(-1);
}
