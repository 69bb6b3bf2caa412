/*
 * Turns a month name and a typed year into that month's first and last day, or into an error with
 * its message.
 */
#include "commun/bornesmois.h"
#include "platform/values/texte.h"

std::variant<BornesMois, ErreurMois> bornesMois(const QString &mois, const QString &annee)
{
    const int rang = int(plat::listeMois().indexOf(plat::Trim(mois))) + 1;
    if (rang <= 0)
        return ErreurMois::MoisInvalide;
    const QString a = plat::Trim(annee);
    bool ok = a.size() == 4;
    // isDigit also accepts the digits of other scripts; the bound keeps ASCII only.
    for (const QChar c : a)
        ok = ok && c.isDigit() && c.unicode() < 0x80;
    if (!ok)
        return ErreurMois::AnneeInvalide;
    const QDate premier(a.toInt(), rang, 1);
    if (!premier.isValid()) // year 0000
        return ErreurMois::AnneeInvalide;
    // One month on, then one day back, finds any length: 2024-02-01, 2024-03-01, 2024-02-29.
    return BornesMois{premier, premier.addMonths(1).addDays(-1)};
}

QString messageErreurMois(ErreurMois e)
{
    return e == ErreurMois::MoisInvalide ? QStringLiteral("le mois est invalide !")
                                         : QStringLiteral("l'année est invalide !");
}
