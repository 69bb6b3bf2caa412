// Settings and pointer files: any bytes read as sections and keys without a crash; a value is
// trimmed and at most 254 characters.
#include "fuzzbase.h"
#include "platform/profile/profile.h"
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    static QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("FUZZ.INI"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    for (const char *section : {"DataBase", "Params", "Terminologie", "Opérations"})
        for (const char *cle : {"DBName", "Monnaie", "Généré", "1"}) {
            const QString v =
                plat::lireProfil(chemin, QString::fromUtf8(section), QString::fromUtf8(cle));
            if (v.size() > 254 || v != v.trimmed())
                fuzz::faute("value", v);
        }
    bool trouve = false;
    (void)plat::lirePointeur(chemin, QStringLiteral("KALVERO.INI"), &trouve);
    if (size > 0 && !trouve)
        fuzz::faute("a pointer file with bytes counted as missing", QString::number(size));
    return 0;
}
