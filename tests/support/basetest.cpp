/*
 * Makes new databases for tests and turns query results into lines of text, so that a whole row
 * can be compared as one string.
 */
#include "basetest.h"
#include "platform/db/base.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace support {

QString creerBaseTest(const QString &dossier, schema::Type type, bool demo)
{
    QDir().mkpath(dossier);
    const QString base = schema::nomDuType(type) + (demo ? QStringLiteral("-demo") : QString());
    QString chemin = QDir(dossier).filePath(base + QStringLiteral(".db"));
    // Takes the first free name, so an existing file is left alone: a second demo base in the same
    // folder ends in "-demo-2.db", a third in "-demo-3.db".
    for (int n = 2; QFileInfo::exists(chemin); ++n)
        chemin = QDir(dossier).filePath(QStringLiteral("%1-%2.db").arg(base).arg(n));
    QString erreur;
    if (!schema::creerBase(type, chemin, demo, &erreur)) {
        qWarning().noquote() << "creerBaseTest :" << erreur;
        return {};
    }
    return chemin;
}

QStringList rangees(const plat::Base &base, const QString &sql, const QVariantList &params,
                    const QString &nul)
{
    QSqlQuery q = base.executer(sql, params);
    const int n = q.record().count();
    QStringList r;
    while (q.next()) {
        QStringList v;
        // The Null test comes first because toString would turn a Null into an empty text: 3, Null
        // and "" give "3|Null|".
        for (int i = 0; i < n; ++i)
            v << (q.value(i).isNull() ? nul : q.value(i).toString());
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

QStringList lignesTravailler(const plat::Base &base)
{
    // The column order fixes each value's place in the joined text, so changing it breaks
    // comparisons with expected lines.
    return rangees(
        base,
        QStringLiteral(
            "SELECT individu, date_travail, projet, donneur, TACHE, temps_travail, "
            "tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage FROM travailler") +
            plat::Base::ordreEcriture());
}

} // namespace support
