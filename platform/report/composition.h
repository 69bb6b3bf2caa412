#pragma once
// Lays the records of a template out on pages of the text grid, in two passes, so that memory
// grows with pages and groups and never with rows.
//
// The first pass reads the ordered rows once: it keeps one small record per group (its row
// count, the sums and counts its lines print) and one per page (where the page starts), which
// give the page breaks and the page count, and it copies the rows into a temporary file. The
// second pass reads the rows again from that file and lays out one page at a time: any page on
// its own (the preview draws a page when it is shown), or every page in order (PDF, printer).
// The copy is a snapshot: every page shows the rows as the first pass read them.
#include "platform/db/base.h"
#include "platform/report/edition.h"
#include "platform/report/formule.h"
#include "platform/report/modele.h"
#include <QHash>
#include <functional>
#include <memory>

namespace plat {

// Named formula values by lower-cased name (the request's, over the template's defaults).
using ValeursFormules = QHash<QString, QString>;

class Composition
{
public:
    // Runs the first pass. Throws ErreurEdition, ErreurBase for a failure of the database,
    // DepassementMonnaie for a total beyond the money range.
    Composition(const Modele &modele, const Base &base, const QString &selection,
                const ValeursFormules &formules, const QString &titre);
    ~Composition();
    Composition(const Composition &) = delete;
    Composition &operator=(const Composition &) = delete;

    QString titre() const;
    bool paysage() const;
    int colonnes() const;
    int lignesParPage() const;
    int nombrePages() const;
    qint64 nombreFiches() const;

    // Page `index` (0-based) laid out on its own.
    PageEditee page(int index) const;
    // Every page in order, each handed over once laid out and then dropped.
    void parcourir(const std::function<void(int index, const PageEditee &page)> &recevoir) const;
    // Every page kept (checks and tests).
    EditionMiseEnPage tout() const;

    struct Donnees;

private:
    std::unique_ptr<Donnees> d;
};

// The whole layout of a template in memory (checks and tests).
EditionMiseEnPage composerEdition(const Modele &modele, const Base &base, const QString &selection,
                                  const ValeursFormules &formules, const QString &titre);

} // namespace plat
