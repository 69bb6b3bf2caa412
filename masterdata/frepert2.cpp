/*
 * Opens the contact directory editor with the client as key.
 */
#include "masterdata/frepert2.h"

Frepert2::Frepert2(QWidget *parent) : FenetreEditeur(parent), EditeurRepertoire(this, Cle::Donneur)
{
    setObjectName(QStringLiteral("Frepert2"));
    construireRepertoire();
}
