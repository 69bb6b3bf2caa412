#pragma once
// What the fuzz targets share: the input as text, and a small database of every column kind
// made once in a temporary folder.
#include "platform/db/base.h"
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline QString texte(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QCoreApplication &application()
{
    static int argc = 1;
    static char nom[] = "fuzz";
    static char *argv[] = {nom, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A rule of the target broken: libFuzzer keeps the input that did it.
[[noreturn]] inline void faute(const char *quoi, const QString &detail)
{
    std::fprintf(stderr, "%s: %s\n", quoi, qPrintable(detail));
    std::abort();
}

// The table `fiches` (text, memo, date, yes/no, number, money) with a few rows.
inline const plat::Base &base()
{
    static QTemporaryDir dossier;
    static plat::Base b = [] {
        application();
        const QString chemin = dossier.filePath(QStringLiteral("fuzz.db"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("creation"));
            db.setDatabaseName(chemin);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral(
                "CREATE TABLE fiches (code TEXT(8) COLLATE NOCASE, note MEMO, jour DATE, "
                "actif BOOLEAN, nombre INTEGER, montant CURRENCY)"));
            q.exec(QStringLiteral(
                "CREATE TABLE liees (code TEXT(8) COLLATE NOCASE, libelle TEXT(30))"));
            q.exec(QStringLiteral(
                "INSERT INTO fiches VALUES ('A1', 'note', '2024-01-15', -1, 3, 1234.5), "
                "('B2', NULL, '1999-12-31', 0, NULL, -0.01), ('c''3', 'x', NULL, NULL, 7, NULL)"));
            q.exec(QStringLiteral("INSERT INTO liees VALUES ('A1', 'un'), ('B2', 'deux')"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("creation"));
        return plat::Base::ouvrir(chemin, QString());
    }();
    return b;
}

} // namespace fuzz
