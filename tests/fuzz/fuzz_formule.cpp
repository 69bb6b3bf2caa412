// The selection formula and the named formulas: any text is refused with a report error or
// translated into a condition the engine runs.
#include "fuzzbase.h"
#include "platform/report/erreuredition.h"
#include "platform/report/formule.h"

// Feeds any text to the named formula reader, then to the selection formula translator, and runs
// an accepted condition on the base. Report errors, and base errors during translation, count as
// refusals; an engine error afterwards is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const plat::Base &b = fuzz::base();
    const QString t = fuzz::texte(data, size);
    try {
        (void)plat::lireFormuleNommee(t);
    } catch (const plat::ErreurEdition &) {
    }
    plat::ConditionEdition c;
    try {
        c = plat::traduireFormule(t, [&](const QString &table, const QString &colonne) {
            // Names resolve to their stored spelling, the table first because the column lookup
            // needs it; an unknown one is refused as a report error.
            const QString stockee = b.nomTable(table);
            const QString nom = stockee.isEmpty() ? QString() : b.nomColonne(stockee, colonne);
            if (nom.isEmpty())
                throw plat::ErreurEdition(plat::erreursEdition::FormuleChamp,
                                          QStringLiteral("inconnu"));
            return plat::ChampFormule{stockee, nom, b.typeChamp(stockee, nom)};
        });
    } catch (const plat::ErreurEdition &) {
        return 0;
    } catch (const plat::ErreurBase &) {
        return 0;
    }
    // An empty condition would leave WHERE with nothing after it.
    if (c.sql.isEmpty())
        return 0;
    try {
        QSqlQuery q =
            b.executer(QStringLiteral("SELECT count(*) FROM \"fiches\" LEFT JOIN \"liees\" "
                                      "ON \"liees\".\"code\" = \"fiches\".\"code\" WHERE ") +
                           c.sql,
                       c.params);
        // Fetching the count makes the engine evaluate the condition.
        q.next();
    } catch (const plat::ErreurBase &e) {
        fuzz::faute("translated formula refused by the engine",
                    c.sql + QStringLiteral(" : ") + e.texte());
    }
    return 0;
}
