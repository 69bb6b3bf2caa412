#include "masterdata/ftarproj.h"

Ftarproj::Ftarproj(QWidget *parent) : plat::FenetreFille(parent), EditeurTarifs(this, Cle::Projet)
{
    setObjectName(QStringLiteral("Ftarproj"));
    construireTarifs();
}
