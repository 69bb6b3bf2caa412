#pragma once
// A new database for a benchmark (the main one unless told): the file of that name in the
// folder, made anew.
#include "schema/creation.h"
#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

// Argument n of the benchmark's command line as a number, else `sinon`.
inline int argumentEntier(int argc, char **argv, int n, int sinon)
{
    return argc > n ? QString::fromLocal8Bit(argv[n]).toInt() : sinon;
}

// The folder of a benchmark's files: argument n of its command line when given, else a
// temporary one, removed at the end.
class DossierBench
{
public:
    DossierBench(int argc, char **argv, int n)
        : m_chemin(argc > n ? QString::fromLocal8Bit(argv[n]) : m_tmp.path())
    {
    }
    const QString &chemin() const { return m_chemin; }

private:
    QTemporaryDir m_tmp;
    QString m_chemin;
};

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

// The code n of a generated firm's rows: a prefix and `chiffres` digits ("P007").
inline QString codeFirme(const char *prefixe, int n, int chiffres = 3)
{
    return QStringLiteral("%1%2")
        .arg(QLatin1String(prefixe))
        .arg(n, chiffres, 10, QLatin1Char('0'));
}
// The same on four digits ("P0007").
inline QString codeBench(const char *prefixe, int n)
{
    return codeFirme(prefixe, n, 4);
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
