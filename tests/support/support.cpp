/*
 * Gives the tests their files on disk and reads results back: one function writes a fixture,
 * another turns a PDF into text through an external program. The functions keep no state between
 * calls.
 */
#include "support.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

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

QString dossierSource()
{
    return QStringLiteral(QUILLON_SOURCE_DIR);
}

QString textePdf(const QString &pdf)
{
    if (pdf.isEmpty() || !QFile::exists(pdf)) {
        qWarning("no PDF file: %s", qPrintable(pdf));
        return QString();
    }
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (outil.isEmpty()) {
        qWarning("pdftotext absent (poppler-utils)");
        return QString();
    }
    QProcess p;
    // The closing "-" sends pdftotext's result to standard output, where it is read below, instead
    // of into a file.
    p.start(outil, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace support
