/*
 * Expands typed digits into a day text, reads such a text as a date and prints dates back, with
 * parsing and printing left to the platform. Nothing is kept between calls, so the caller passes
 * the separator each time.
 */
#include "commun/journee.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"

namespace saisie {

// An empty setting would run day, month and year together, so the slash stands in for it.
static QString separateur(const QString &sepDate)
{
    return sepDate.isEmpty() ? QStringLiteral("/") : sepDate;
}

QString developperJour(const QString &texte, const QString &sepDate)
{
    if (!plat::IsNumeric(texte))
        return texte;
    const QString t = texte.trimmed();
    const QString s = separateur(sepDate);
    // The cut is by position only: 01021998 gives 01/02/1998, and 99999999 is split just the same
    // because the calendar is not consulted here.
    if (t.size() == 8)
        return t.mid(0, 2) + s + t.mid(2, 2) + s + t.mid(4, 4);
    if (t.size() == 6)
        return t.mid(0, 2) + s + t.mid(2, 2) + s + QStringLiteral("19") + t.mid(4, 2);
    return texte;
}

QDate lireJour(const QString &texte, const QString &sepDate)
{
    return plat::lireDate(texte, separateur(sepDate)).value_or(QDate());
}

QString ecrireJour(const QDate &jour, const QString &sepDate)
{
    return plat::dateCourte(jour, separateur(sepDate));
}

QString messageFormatJour(const QString &sepDate)
{
    const QString s = sepDate;
    return QStringLiteral("La date doit être au format jj") + s + QStringLiteral("mm") + s +
           QStringLiteral("aaaa !");
}

} // namespace saisie
