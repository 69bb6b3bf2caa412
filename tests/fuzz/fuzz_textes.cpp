// Text files: any bytes decode and split into lines; a text of the code page written and read
// back is the same text.
#include "fuzzbase.h"
#include "platform/files/fichiers.h"
#include "platform/values/texte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    const QByteArray octets(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList edite = plat::decouperLignes(plat::decoderTexteEdite(octets));
    const QString cp = plat::decoderWindows1252(octets);
    const QStringList lignes = plat::decouperLignes(cp);
    for (const QString &l : lignes)
        if (l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\n')))
            fuzz::faute("line end kept in a line", l);
    if (plat::decoderWindows1252(plat::encoderWindows1252(cp)) != cp && !cp.contains(QChar(0xFFFD)))
        fuzz::faute("code page text not read back", cp);
    (void)edite;
    return 0;
}
