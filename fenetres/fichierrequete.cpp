#include "fenetres/fichierrequete.h"
#include "platform/values/texte.h"
#include <QVector>

namespace requete {

QString ligneCases(const QVector<bool> &cases)
{
    QString l;
    for (bool c : cases)
        l += c ? QLatin1Char('1') : QLatin1Char('0');
    return l;
}

bool caseCochee(const QString &ligne, int i, bool seulUn)
{
    if (i < 0 || i >= ligne.size())
        return false;
    const QChar c = ligne.at(i);
    if (seulUn)
        return c == QLatin1Char('1');
    // With "102", box 2 is checked here but not under seulUn. The bound of 128 keeps out the
    // non-ASCII digits that isDigit also accepts.
    return c.isDigit() && c.unicode() < 128 && c != QLatin1Char('0');
}

std::optional<QByteArray> octets(const FichierRequete &r, QString *erreur)
{
    const QString texte = r.table + QStringLiteral("\r\n") + r.cases + QStringLiteral("\r\n") +
                          r.fichier + QStringLiteral("\r\n") + r.condition + QStringLiteral("\r\n");
    const QByteArray b = plat::encoderWindows1252(texte);
    const QString relu = plat::decoderWindows1252(b);
    // A difference means a character was replaced in encoding. i stops at the first one, and a
    // surrogate pair is quoted whole.
    if (relu != texte) {
        int i = 0;
        while (i < relu.size() && i < texte.size() && relu.at(i) == texte.at(i))
            ++i;
        if (erreur)
            *erreur =
                QStringLiteral("Le caractère « %1 » ne peut pas être enregistré dans un fichier "
                               "de requête : changez-le avant d'enregistrer.")
                    .arg(texte.mid(i, texte.at(i).isHighSurrogate() ? 2 : 1));
        return std::nullopt;
    }
    return b;
}

Lecture lire(const QByteArray &octets, const QString &table)
{
    Lecture r;
    const QStringList lignes = plat::decouperLignes(plat::decoderTexteEdite(octets));
    if (!table.isEmpty() && (lignes.isEmpty() || lignes.at(0).trimmed() != table)) {
        r.issue = Issue::AutreTable;
        return r;
    }
    // issue still holds its initial Refusee here, so only the message is set.
    if (lignes.size() < 3) {
        r.message =
            QStringLiteral("Ce fichier de requête est incomplet : il lui manque la ligne des "
                           "colonnes ou celle du fichier d'export. Rien n'a été changé.");
        return r;
    }
    r.issue = Issue::Prise;
    r.requete.table = lignes.at(0);
    r.requete.cases = lignes.at(1);
    r.requete.fichier = lignes.at(2);
    r.requete.condition = lignes.value(3);
    return r;
}

} // namespace requete
