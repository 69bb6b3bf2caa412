// Report templates: any text is refused with a report error, or read and laid out on the
// database (every page, then one page on its own, which must be the same).
#include "fuzzbase.h"
#include "platform/report/composition.h"
#include "platform/report/modele.h"
#include "platform/values/currency.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const plat::Base &b = fuzz::base();
    try {
        const plat::Modele m =
            plat::lireModeleTexte(fuzz::texte(data, size), QStringLiteral("fuzz.rpt"));
        plat::ValeursFormules formules;
        for (const plat::FormuleModele &f : m.formules)
            formules.insert(f.nom.toLower(), f.defaut);
        const plat::Composition c(m, b, QString(), formules, QStringLiteral("Fuzz"));
        const plat::EditionMiseEnPage e = c.tout();
        if (e.pages.size() != c.nombrePages())
            fuzz::faute("page count", QString::number(c.nombrePages()));
        const int derniere = c.nombrePages() - 1;
        const plat::PageEditee p = c.page(derniere);
        if (p.corps != e.pages.at(derniere).corps || p.entete != e.pages.at(derniere).entete)
            fuzz::faute("a page laid out on its own differs", QString::number(derniere));
    } catch (const plat::ErreurEdition &) {
    } catch (const plat::ErreurBase &) {
    } catch (const plat::DepassementMonnaie &) {
    }
    return 0;
}
