#pragma once
// A new database for a benchmark (the main one unless told): the file of that name in the
// folder, made anew.
#include "schema/creation.h"
#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QTextStream>

// Its path, or "" after the reason written to `out`.
inline QString nouvelleBase(const QString &dossier, const QString &nom, QTextStream &out,
                            schema::Type type = schema::Type::Principale)
{
    const QString fichier = dossier + QLatin1Char('/') + nom;
    QFile::remove(fichier);
    QString erreur;
    if (!schema::creerBase(type, fichier, false, &erreur)) {
        out << erreur << Qt::endl;
        return QString();
    }
    return fichier;
}

// The code n of a generated firm's rows: a prefix and three digits ("P007").
inline QString codeFirme(const char *prefixe, int n)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefixe)).arg(n, 3, 10, QLatin1Char('0'));
}

// A generated firm's staff at one usual rate (francs and euros as SQL literals) and its projects,
// shared among fifteen clients "D000".."D014".
inline void insererIndividusProjets(QSqlQuery &q, int individus, int projets, const char *tarif,
                                    const char *tarifEuro)
{
    q.prepare(QStringLiteral("INSERT INTO individus (individu, nom, tarif_usuel, tarif_Euro) "
                             "VALUES (?, ?, %1, %2)")
                  .arg(QLatin1String(tarif), QLatin1String(tarifEuro)));
    for (int i = 0; i < individus; ++i) {
        q.addBindValue(codeFirme("I", i));
        q.addBindValue(QStringLiteral("Nom %1").arg(i));
        q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO projets (projet, donneur, intitule) VALUES (?, ?, ?)"));
    for (int p = 0; p < projets; ++p) {
        q.addBindValue(codeFirme("P", p));
        q.addBindValue(codeFirme("D", p % 15));
        q.addBindValue(QStringLiteral("Projet %1").arg(p));
        q.exec();
    }
}
