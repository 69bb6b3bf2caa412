#include "tableadmin/purges.h"
#include "commun/references.h"

namespace {

bool contient(const QStringList &tables, const QString &table)
{
    return tables.contains(table, Qt::CaseInsensitive);
}

// The SQL condition true for a row of `table` (reached as `alias`) that must stay: a row of a
// table not purged names it, or a row kept of a purged table does. Empty when no row can stay
// (nothing names the table, or only tables emptied whole do). `pile` guards against a loop.
QString conditionConservee(const QString &table, const QString &alias, const QStringList &purgees,
                           QStringList &pile, int &numero)
{
    QStringList termes;
    pile << table.toLower();
    for (const ReferenceCle &r : referencesVers(table)) {
        const QString a = QStringLiteral("r%1").arg(++numero);
        QString sous;
        if (contient(purgees, r.tableReferente)) {
            if (pile.contains(r.tableReferente.toLower()))
                continue;
            sous = conditionConservee(r.tableReferente, a, purgees, pile, numero);
            if (sous.isEmpty())
                continue; // that table is emptied whole: it names nothing afterwards
        }
        QStringList egal;
        for (int i = 0; i < r.cle.size(); ++i)
            egal << a + QLatin1Char('.') + plat::Base::citer(r.colonnes.at(i)) +
                        QStringLiteral(" = ") + alias + QLatin1Char('.') +
                        plat::Base::citer(r.cle.at(i));
        QString t = QStringLiteral("EXISTS (SELECT 1 FROM ") + plat::Base::citer(r.tableReferente) +
                    QLatin1Char(' ') + a + QStringLiteral(" WHERE ") +
                    egal.join(QStringLiteral(" AND "));
        if (!sous.isEmpty())
            t += QStringLiteral(" AND (") + sous + QLatin1Char(')');
        termes << t + QLatin1Char(')');
    }
    pile.removeLast();
    return termes.join(QStringLiteral(" OR "));
}

QString conditionConservee(const QString &table, const QStringList &purgees)
{
    QStringList pile;
    int numero = 0;
    return conditionConservee(table, plat::Base::citer(table), purgees, pile, numero);
}

qint64 compter(const plat::Base &b, const QString &table, const QString &condition = QString())
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + plat::Base::citer(table);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return b.valeur(sql).toLongLong();
}

// The engine is built to overwrite every page it frees, which for the rollback journal means
// copying each page there first: emptying the time lines wrote the whole file twice over. During
// a purge deleted content is zeroed only where its page is written anyway (FAST); the pages freed
// whole go to the free list as they stand, to be reused by later writes. The connection's own
// setting comes back afterwards.
class EffacementSansRecopie
{
public:
    explicit EffacementSansRecopie(const plat::Base &b)
        : m_base(b), m_avant(b.valeur(QStringLiteral("PRAGMA secure_delete")).toInt())
    {
        m_base.valeur(QStringLiteral("PRAGMA secure_delete = FAST"));
    }
    ~EffacementSansRecopie()
    {
        try {
            m_base.valeur(QStringLiteral("PRAGMA secure_delete = %1").arg(m_avant));
        } catch (const plat::ErreurBase &) {
            // the connection is gone: nothing left to restore
        }
    }
    EffacementSansRecopie(const EffacementSansRecopie &) = delete;
    EffacementSansRecopie &operator=(const EffacementSansRecopie &) = delete;

private:
    plat::Base m_base;
    int m_avant;
};

} // namespace

QList<TablePurgee> planPurge(const plat::Base &base, const QStringList &tables)
{
    QList<TablePurgee> plan;
    for (const QString &t : tables) {
        TablePurgee p{t, compter(base, t)};
        const QString c = conditionConservee(t, tables);
        if (!c.isEmpty() && p.lignes > 0)
            p.conservees = compter(base, t, c);
        plan << p;
    }
    return plan;
}

QList<TablePurgee> purger(const plat::Base &base, const QStringList &tables,
                          const std::function<void(int, const QString &)> &avant)
{
    QList<TablePurgee> fait;
    const EffacementSansRecopie effacement(base);
    plat::Transaction tr(base);
    for (int i = 0; i < tables.size(); ++i) {
        const QString &t = tables.at(i);
        if (avant)
            avant(i, t);
        TablePurgee p{t, compter(base, t)};
        // The condition reads the tables as they stand: a purged table already emptied holds only
        // its kept rows, which is what the condition asks of it, so the order does not matter.
        const QString c = conditionConservee(t, tables);
        QString sql = QStringLiteral("DELETE FROM ") + plat::Base::citer(t);
        if (!c.isEmpty())
            sql += QStringLiteral(" WHERE NOT (") + c + QLatin1Char(')');
        base.executerModif(sql);
        p.conservees = c.isEmpty() ? 0 : compter(base, t);
        fait << p;
    }
    tr.valider();
    return fait;
}

QString lignesPurge(qint64 supprimees, qint64 conservees, bool avecSupprimees)
{
    QString r;
    if (avecSupprimees)
        r += QStringLiteral("\nLignes à supprimer : ") + QString::number(supprimees);
    if (conservees > 0)
        r += QStringLiteral("\nLignes conservées (référencées ailleurs) : ") +
             QString::number(conservees);
    return r;
}
