/*
 * Shows the shared export choice as check boxes in a modal dialog and stores it again on
 * validation. The constructor copies the flags of Etat into the boxes, valider copies them back,
 * and Abandon closes without touching them. The position of a box is the index of its flag, so the
 * two must stay in the same order. choisir wraps the whole exchange for a caller.
 */
#include "analysis/rencours.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/msgbox.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

rencours::rencours(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("rencours"));
    setWindowTitle(QStringLiteral("Sélection Encours"));
    // No control box: the dialog closes through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *types = new QGroupBox(QStringLiteral("Types d'évènements"), this);
    types->setObjectName(QStringLiteral("Cadre1"));
    auto *lt = new QVBoxLayout(types);
    const char *evenements[] = {"&Temps", "&Débours", "A&utres opérations"};
    for (int i = 0; i < 3; ++i) {
        Evnt[i] = new QCheckBox(QString::fromUtf8(evenements[i]), types);
        Evnt[i]->setObjectName(QStringLiteral("Evnt(%1)").arg(i));
        lt->addWidget(Evnt[i]);
    }
    lt->addStretch(1);

    const Etat &e = etat();
    auto *infos = new QGroupBox(QStringLiteral("Informations à sélectionner"), this);
    infos->setObjectName(QStringLiteral("Cadre2"));
    auto *li = new QGridLayout(infos);
    // The position of a heading is its index in Etat::EncoursColonnes; reordering the list would
    // tie a box to the flag of another column.
    const QString colonnes[12] = {
        QStringLiteral("Date opération"), QStringLiteral("Projet"),
        QStringLiteral("Intitulé projet"), QStringLiteral("Budget projet"),
        QStringLiteral("Individu"), QStringLiteral("Nom individu"),
        QStringLiteral("Type d'événement"), QStringLiteral("Temps"), QStringLiteral("Taux"),
        // Each nature as stored, on its ten characters.
        QStringLiteral("Montant ") + e.Natures[0], QStringLiteral("Montant ") + e.Natures[1],
        QStringLiteral("Lettre")};
    for (int i = 0; i < 12; ++i) {
        Coche[i] = new QCheckBox(colonnes[i], infos);
        Coche[i]->setObjectName(QStringLiteral("Coche(%1)").arg(i));
        // Six boxes to a grid column: box 7 goes to row 1 of the second column.
        li->addWidget(Coche[i], i % 6, i / 6);
    }

    Valider = new QPushButton(QStringLiteral("&Valider"), this);
    Valider->setObjectName(QStringLiteral("Valider"));
    Valider->setDefault(true);
    Abandon = new QPushButton(QStringLiteral("&Abandon"), this);
    Abandon->setObjectName(QStringLiteral("Abandon"));
    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(Valider);
    boutons->addWidget(Abandon);

    auto *haut = new QHBoxLayout;
    haut->addWidget(types);
    haut->addWidget(infos, 1);
    auto *tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addLayout(boutons);

    for (int i = 0; i < 3; ++i)
        Evnt[i]->setChecked(e.EncoursEvnt[i]);
    for (int i = 0; i < 12; ++i)
        Coche[i]->setChecked(e.EncoursColonnes[i]);

    connect(Valider, &QPushButton::clicked, this, &rencours::valider);
    connect(Abandon, &QPushButton::clicked, this, &QDialog::reject);
}

// Stores all the flags, even when no box is checked, and accepts last, so the shared choice is
// already up to date when choisir returns true.
void rencours::valider()
{
    Etat &e = etat();
    for (int i = 0; i < 3; ++i)
        e.EncoursEvnt[i] = Evnt[i]->isChecked();
    for (int i = 0; i < 12; ++i)
        e.EncoursColonnes[i] = Coche[i]->isChecked();
    accept();
}

bool rencours::choisir(QWidget *parent)
{
    rencours d(parent);
    // The size must be settled before the centring, which uses the width: on a 1920 wide screen
    // starting at 0, a 600 wide dialog is placed at 660.
    d.adjustSize();
    if (const QScreen *s = d.screen()) {
        // Centred across the screen, at the height the window manager gives.
        const QRect r = s->availableGeometry();
        d.move(r.x() + (r.width() - d.width()) / 2, d.y());
    }
    // The caller may have set the wait cursor, as the Selection button of sencours does; it is put
    // back before the dialog waits for the user.
    CurseurNormal();
    return plat::montrerModal(&d) == QDialog::Accepted;
}
