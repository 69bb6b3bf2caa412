/*
 * Loads and saves one individual's month or week as whole sets of rows. Day columns are looked up
 * by position in the table, quoted and spliced into the SQL, while the values are bound. A save
 * deletes the period and inserts the given rows inside one transaction, so callers must pass the
 * complete period and not only the changed rows. Dates go through plat::dateIso on both sides,
 * which keeps the keys written and the keys searched alike.
 */
#include "timesheet/stockagefeuilles.h"
#include "platform/values/dates.h"
#include <QSqlQuery>
#include <QSqlRecord>

namespace feuille {

namespace {

// Day columns are addressed by position, whatever their names: the table's own order.
QStringList colonnesJours(const plat::Base &base, const QString &table, int premiere, int nombre)
{
    // premiere counts from 0: for rapports, 3 and 31 take positions 3 to 33, so the table needs at
    // least 34 columns. A shorter one throws rather than giving a partial list.
    const QStringList c = base.colonnes(table);
    if (c.size() < premiere + nombre)
        throw plat::ErreurBase(
            plat::erreurs::ChampIntrouvable,
            QStringLiteral("La table %1 n'a pas ses colonnes de jours").arg(table));
    QStringList r;
    for (int i = premiere; i < premiere + nombre; ++i)
        r << plat::Base::citer(c.at(i));
    return r;
}

// Builds the placeholder list of an INSERT: 3 gives "?, ?, ?".
QString marques(int n)
{
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

} // namespace

namespace {
QVector<QDate> periodes(const plat::Base &base, const QString &table, const QString &colonne,
                        const QString &individu)
{
    // Table and column names cannot be bound as values, so they go into the text and must be fixed
    // names from the callers; the individual is bound.
    QSqlQuery q =
        base.executer(QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE individu = ? ORDER BY %2")
                          .arg(table, colonne),
                      {individu});
    QVector<QDate> r;
    while (q.next()) {
        // A null or unreadable date is skipped, so callers get valid dates only.
        const QDate d = q.value(0).toDate();
        if (d.isValid())
            r << d;
    }
    return r;
}
} // namespace

QVector<QDate> moisSaisis(const plat::Base &base, const QString &individu)
{
    return periodes(base, QStringLiteral("rapports"), QStringLiteral("mois_rapport"), individu);
}

QVector<QDate> semainesSaisies(const plat::Base &base, const QString &individu)
{
    return periodes(base, QStringLiteral("hebdos"), QStringLiteral("semaine"), individu);
}

QVector<LigneMois> chargerMois(const plat::Base &base, const QString &individu, const QDate &mois)
{
    const QStringList jours = colonnesJours(base, QStringLiteral("rapports"), 3, 31);
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT projet, %1 FROM rapports WHERE individu = ? AND mois_rapport = ?")
            .arg(jours.join(QStringLiteral(", "))),
        {individu, plat::dateIso(mois)});
    QVector<LigneMois> r;
    while (q.next()) {
        LigneMois l;
        l.projet = q.value(0).toString();
        // Column 0 is the project, so day index d is read at d + 1: the 1st at 1, the 31st at 31.
        for (int d = 0; d < 31; ++d)
            l.jours[d] = plat::Currency::fromVariant(q.value(d + 1));
        r << l;
    }
    return r;
}

void enregistrerMois(const plat::Base &base, const QString &individu, const QDate &mois,
                     const QVector<LigneMois> &lignes)
{
    // Looked up before the transaction opens: a table without its day columns throws before any
    // row is deleted.
    const QStringList jours = colonnesJours(base, QStringLiteral("rapports"), 3, 31);
    plat::Transaction t(base);
    base.executerModif(
        QStringLiteral("DELETE FROM rapports WHERE individu = ? AND mois_rapport = ?"),
        {individu, plat::dateIso(mois)});
    // 34 marks: the three named columns plus 31 days. The values bound below must keep this order.
    const QString ajout =
        QStringLiteral("INSERT INTO rapports (individu, mois_rapport, projet, %1) VALUES (%2)")
            .arg(jours.join(QStringLiteral(", ")), marques(34));
    // With no rows the loop does nothing and the delete stands, which empties the month.
    for (const LigneMois &l : lignes) {
        QVariantList v{individu, plat::dateIso(mois), l.projet};
        for (const plat::Currency &j : l.jours)
            v << j.toDouble();
        base.executerModif(ajout, v);
    }
    t.valider();
}

Semaine chargerSemaine(const plat::Base &base, const QString &individu, const QDate &lundi)
{
    const QStringList jours = colonnesJours(base, QStringLiteral("hebdos"), 4, 7);
    Semaine s;
    // Rows and comments read together, so the week seen is one state of the file.
    plat::Transaction t(base);
    QSqlQuery q = base.executer(
        QStringLiteral("SELECT projet, tache, %1 FROM hebdos WHERE individu = ? AND semaine = ?")
            .arg(jours.join(QStringLiteral(", "))),
        {individu, plat::dateIso(lundi)});
    while (q.next()) {
        LigneSemaine l;
        l.projet = q.value(0).toString();
        l.tache = q.value(1).toString();
        // Project and task take columns 0 and 1, so Monday is read at 2 and Sunday at 8.
        for (int d = 0; d < 7; ++d)
            l.jours[d] = plat::Currency::fromVariant(q.value(d + 2));
        s.lignes << l;
    }
    QSqlQuery c = base.executer(
        QStringLiteral(
            "SELECT projet, jour, commentaire FROM comments WHERE individu = ? AND semaine = ?"),
        {individu, plat::dateIso(lundi)});
    while (c.next())
        s.commentaires << CommentaireJour{c.value(0).toString(), c.value(1).toInt(),
                                          c.value(2).toString()};
    t.valider();
    return s;
}

void enregistrerSemaine(const plat::Base &base, const QString &individu, const QDate &lundi,
                        const Semaine &semaine)
{
    const QStringList jours = colonnesJours(base, QStringLiteral("hebdos"), 4, 7);
    const QString iso = plat::dateIso(lundi);
    plat::Transaction t(base);
    base.executerModif(QStringLiteral("DELETE FROM hebdos WHERE individu = ? AND semaine = ?"),
                       {individu, iso});
    // Comments live in their own table and can exist for a project without hours, so they are
    // cleared by week and not through the hebdos rows.
    base.executerModif(QStringLiteral("DELETE FROM comments WHERE individu = ? AND semaine = ?"),
                       {individu, iso});
    // 11 marks: four named columns plus seven days. Here the project comes before the week, the
    // reverse of the comments insert below; each value list follows its own statement.
    const QString ajout =
        QStringLiteral("INSERT INTO hebdos (individu, projet, semaine, tache, %1) VALUES (%2)")
            .arg(jours.join(QStringLiteral(", ")), marques(11));
    for (const LigneSemaine &l : semaine.lignes) {
        QVariantList v{individu, l.projet, iso, l.tache};
        for (const plat::Currency &j : l.jours)
            v << j.toDouble();
        base.executerModif(ajout, v);
    }
    for (const CommentaireJour &c : semaine.commentaires)
        base.executerModif(
            QStringLiteral("INSERT INTO comments (individu, semaine, projet, jour, commentaire) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {individu, iso, c.projet, c.jour, c.commentaire});
    // Reached only when both deletes and every insert have succeeded, so hours and comments change
    // together.
    t.valider();
}

} // namespace feuille
