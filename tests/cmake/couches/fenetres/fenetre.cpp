#include "masterdata/fiche.h"
#include "commun/etat.h"
#include "platform/ui/grille.h"
#include "fenetre.moc"
