#pragma once
// A new database for a benchmark (the main one unless told): the file of that name in the
// folder, made anew.
#include "schema/creation.h"
#include <QFile>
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
