/*
 * Builds the shared rate editor with the project as key.
 */
#include "masterdata/ftarproj.h"

Ftarproj::Ftarproj(QWidget *parent) : FenetreEditeur(parent), EditeurTarifs(this, Cle::Projet)
{
    setObjectName(QStringLiteral("Ftarproj"));
    construireTarifs();
}
