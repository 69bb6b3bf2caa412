#include "vestrane/registre.h"
#include "timesheet/eedrappo.h"
#include "timesheet/registrerapport.h"
#include "timesheet/rhebdos.h"
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stands for the individuals window until it is written: a window of that name that closes.
QDialog *fenetreIndividus()
{
    auto *d = new QDialog;
    d->setObjectName(QStringLiteral("findiv"));
    d->setWindowTitle(QStringLiteral("Individus"));
    auto *l = new QVBoxLayout(d);
    l->addWidget(new QLabel(QStringLiteral("Individus"), d));
    auto *q = new QPushButton(QStringLiteral("&Quitter"), d);
    q->setObjectName(QStringLiteral("Cde_Quit"));
    QObject::connect(q, &QPushButton::clicked, d, &QDialog::accept);
    l->addWidget(q);
    return d;
}

} // namespace

void enregistrerFenetresVestrane()
{
    registre::enregistrer(QStringLiteral("findiv"), [] { return fenetreIndividus(); });
    registre::enregistrer(QStringLiteral("Rhebdos"), [] { return new Rhebdos; });
    registre::enregistrer(QStringLiteral("Eedrappo"), [] { return new Eedrappo; });
}
