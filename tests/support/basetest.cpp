#include "basetest.h"
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace support {

QString creerBaseTest(const QString &dossier, schema::Type type, bool demo)
{
    QDir().mkpath(dossier);
    const QString base = schema::nomDuType(type) + (demo ? QStringLiteral("-demo") : QString());
    QString chemin = QDir(dossier).filePath(base + QStringLiteral(".db"));
    for (int n = 2; QFileInfo::exists(chemin); ++n)
        chemin = QDir(dossier).filePath(QStringLiteral("%1-%2.db").arg(base).arg(n));
    QString erreur;
    if (!schema::creerBase(type, chemin, demo, &erreur)) {
        qWarning().noquote() << "creerBaseTest :" << erreur;
        return {};
    }
    return chemin;
}

} // namespace support
