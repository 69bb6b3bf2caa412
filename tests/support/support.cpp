#include "support.h"
#include <QDir>
#include <QFile>

namespace support {

QString ecrireFichier(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QString dossierSource() { return QStringLiteral(QUILLON_SOURCE_DIR); }

} // namespace support
