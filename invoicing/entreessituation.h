#pragma once
// What a project's situation window (fsitu, FacVis) is opened on from a generation window: the
// project and the currency shown. The window hands them over in ProjetCourant and Monnaie, which
// its load reads.
#include <QString>

struct EntreesSituation
{
    QString projet;
    bool francs = false;

    // ProjetCourant := the project, Monnaie := "FRANC" or "EURO".
    void remettre() const;
    bool operator==(const EntreesSituation &) const = default;
};
