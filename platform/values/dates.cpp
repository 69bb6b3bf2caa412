/*
 * Converts dates between typed text, the short display form, SQL literals and ISO storage text,
 * and computes day and week numbers for weeks starting on Sunday. Typed text is read left to right
 * by a digit reader that advances a shared position, and QDate then decides whether the date
 * exists. Both parsers return an empty optional on failure.
 */
#include "platform/values/dates.h"

namespace plat {

namespace {

// Up to `max` ASCII digits from i; -1 when there is none.
int lireChiffres(const QString &t, qsizetype &i, int max, int &nb)
{
    int v = 0;
    nb = 0;
    // One digit more than max is taken, so callers see nb > max and refuse the text, while v stays
    // small however long the run of digits is.
    while (i < t.size() && nb < max + 1 && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9') {
        v = v * 10 + (t.at(i).unicode() - '0');
        ++nb;
        ++i;
    }
    return nb == 0 ? -1 : v;
}

bool estSeparateur(QChar c, const QString &sepDate)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           (sepDate.size() == 1 && c == sepDate.at(0));
}

} // namespace

std::optional<QDate> lireDate(const QString &texte, const QString &sepDate)
{
    const QString t = texte.trimmed();
    qsizetype i = 0;
    int nb = 0;
    const int jour = lireChiffres(t, i, 2, nb);
    if (jour < 0 || nb > 2 || i >= t.size() || !estSeparateur(t.at(i), sepDate))
        return std::nullopt;
    const QChar sep = t.at(i++);
    const int mois = lireChiffres(t, i, 2, nb);
    if (mois < 0 || nb > 2 || i >= t.size() || t.at(i) != sep)
        return std::nullopt;
    ++i;
    const int annee = lireChiffres(t, i, 4, nb);
    if (annee < 0 || nb != 4 || i != t.size() || annee < 100)
        return std::nullopt;
    const QDate d(annee, mois, jour);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString dateCourte(const QDate &d, const QString &sepDate)
{
    if (!d.isValid())
        return {};
    return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + sepDate +
           QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')) + sepDate +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString litteralDateSql(const QDate &d)
{
    return QStringLiteral("#%1/%2/%3#")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString dateIso(const QDate &d)
{
    if (!d.isValid())
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> lireDateIso(const QString &texte)
{
    const QString t = texte.trimmed();
    // The size test comes first so that position 10 is read only when it exists; what follows that
    // blank or T is not examined.
    if (t.size() < 10 ||
        (t.size() > 10 && t.at(10) != QLatin1Char(' ') && t.at(10) != QLatin1Char('T')))
        return std::nullopt;
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

int jourSemaine(const QDate &d)
{
    // QDate numbers Monday 1 to Sunday 7; the modulo turns Sunday into 0, hence 1, and Saturday
    // goes from 6 to 7.
    return d.dayOfWeek() % 7 + 1;
}

int semaineDeLAnnee(const QDate &d)
{
    const QDate premier(d.year(), 1, 1);
    const int decalage = jourSemaine(premier) - 1; // days of week 1 before 1 January
    // In 1998, 1 January is a Thursday, so decalage is 4: 3 January gives (2 + 4) / 7 + 1 = 1 and
    // Sunday the 4th gives (3 + 4) / 7 + 1 = 2.
    return (d.dayOfYear() - 1 + decalage) / 7 + 1;
}

int joursDansMois(int annee, int mois)
{
    // A month outside 1 to 12 makes an invalid date, for which the result is 0.
    return QDate(annee, mois, 1).daysInMonth();
}

} // namespace plat
