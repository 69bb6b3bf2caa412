#include "masterdata/ftarproj.h"
#include "platform/ui/twips.h"
#include "shell/etat.h"
#include <QLabel>

Ftarproj::Ftarproj(QWidget *parent) : plat::FenetreFille(parent), EditeurTarifs(this, Cle::Projet)
{
    setObjectName(QStringLiteral("Ftarproj"));
    construireTarifs();
}

void Ftarproj::Form_Load()
{
    setWindowTitle(etat().TermesPerso ? QStringLiteral("Tarif par ") + terme(2, QString())
                                      : QStringLiteral("Tarif par projets"));
    Etiquette0->setText(etat().TermesPerso ? terme(2, QString()) + QStringLiteral(" :")
                                           : QStringLiteral("        Projet :"));
    move(plat::twips(1), plat::twips(1));
    resize(plat::twips(6675), plat::twips(4860));
    chargerTarifs();
}
