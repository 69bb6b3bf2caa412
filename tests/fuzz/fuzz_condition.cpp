// The condition dialect: any text is refused (3075) or translated into a condition that the
// engine runs as one statement, its values as parameters.
#include "fuzzbase.h"
#include "platform/db/condition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const plat::Base &b = fuzz::base();
    plat::ConditionSql c;
    try {
        c = plat::requeteSelection(b, QStringLiteral("fiches"), fuzz::texte(data, size));
    } catch (const plat::ErreurBase &) {
        return 0;
    }
    try {
        QSqlQuery q = b.executer(c.sql, c.params);
        while (q.next()) {
        }
    } catch (const plat::ErreurBase &e) {
        fuzz::faute("translated condition refused by the engine",
                    c.sql + QStringLiteral(" : ") + e.texte());
    }
    return 0;
}
