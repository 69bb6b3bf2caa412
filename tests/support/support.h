#pragma once
// Small fixtures shared by the tests.
#include <QString>
#include <QByteArray>

namespace support {

// Writes bytes to dir/name (creating dir) and returns the full path.
QString ecrireFichier(const QString &dir, const QString &name, const QByteArray &bytes);

// Source folder of the project (schema/, templates/ ...).
QString dossierSource();

// The text of a PDF file as pdftotext reads it, in its layout (poppler-utils, installed by
// scripts/install-deps); empty, with a warning, when the file or the tool is missing.
QString textePdf(const QString &pdf);

} // namespace support
