#pragma once
// What sedrilo's main window makes of its settings, as plain rules: the menu captions rebuilt
// from its terms and the items the switches hide or show.
#include <QHash>
#include <QString>
#include <array>

struct Etat;

// Control name -> caption, for the items whose caption follows the terms (when customised).
QHash<QString, QString> legendesMenusAdmin(const std::array<QString, 15> &termes);

// The switches applied to the items' visibility (control name -> visible; "Special" is the
// "&Spécial" menu). Each rule acts only in its own direction: a rule that hides never shows and
// one that shows never hides, so an item keeps whatever it had when its rule does not apply.
void appliquerVisibilitesAdmin(const Etat &e, QHash<QString, bool> &visibles);
