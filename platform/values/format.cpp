/*
 * Prints numbers, money and dates through patterns. The numeric Format overloads turn their value
 * into a detail::Decimal, and formaterDecimal rounds it to the pattern's decimals, splits it into
 * digit strings and hands them to MotifNombre::ecrire, which lays them out. Money can skip the
 * Decimal: the Currency form of ecrire rounds the raw integer itself and joins the same layout
 * code, so both routes have to round alike. Dates are read from the pattern run by run, and the
 * QVariant overload picks a route by stored type.
 */
#include "platform/values/format.h"
#include "platform/values/decimal.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QVarLengthArray>

namespace plat {

namespace {

bool estPlace(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

QString texteSimple(const detail::Decimal &valeur, const QString &sep)
{
    // No pattern: the plain print of the value's digits.
    if (valeur.estZero())
        return QStringLiteral("0");
    // A value is its digits times ten to the exposant, so keeping -exposant decimals cuts nothing
    // off and the rounding mode has no effect here.
    const int decimales = valeur.exposant < 0 ? -valeur.exposant : 0;
    std::string entier, fraction;
    detail::decouper(detail::arrondir(valeur, decimales, detail::Arrondi::DemiPair), decimales,
                     entier, fraction);
    QString s = QString::fromLatin1(entier);
    if (!fraction.empty())
        s += sep + QString::fromLatin1(fraction);
    return valeur.negatif ? QLatin1Char('-') + s : s;
}

QString formaterDecimal(const detail::Decimal &valeur, const QString &motif, const QString &sep,
                        const QString &sepMilliers)
{
    if (motif.isEmpty())
        return texteSimple(valeur, sep);
    const MotifNombre m(motif, sep, sepMilliers);
    // Rounding comes before the split so that a carry reaches the integer part: 9.995 with two
    // decimals becomes 10.00.
    const detail::Decimal a =
        detail::arrondir(valeur, m.decimales(), detail::Arrondi::DemiLoinDeZero);
    std::string entier, fraction;
    detail::decouper(a, m.decimales(), entier, fraction);
    QString s;
    // The sign is decided on the rounded value: -0.004 with two decimals is zero and gets no '-'.
    m.ecrire(s, a.negatif && !a.estZero(),
             QLatin1String(entier.data(), qsizetype(entier.size())),
             QLatin1String(fraction.data(), qsizetype(fraction.size())));
    return s;
}

// The digits of n, at least `largeur` of them (zeros before), written from `fin` backwards;
// the first one written.
char *chiffresAvant(char *fin, quint64 n, int largeur)
{
    // The loop runs at least once, so 0 still gives one digit even with largeur 0; n = 7 with
    // largeur 2 gives "07". The caller must leave enough room before fin.
    char *p = fin;
    do {
        *--p = char('0' + n % 10);
        n /= 10;
        --largeur;
    } while (n != 0 || largeur > 0);
    return p;
}

// QChar::toLower, without its call for the letters of the patterns.
QChar minuscule(QChar c)
{
    if (c.unicode() < 128)
        return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
    return c.toLower();
}

// n (0 to 99) as two digits.
QString &ajouterDeuxChiffres(QString &s, int n)
{
    const QChar c[2] = {QLatin1Char(char('0' + n / 10)), QLatin1Char(char('0' + n % 10))};
    return s.append(c, 2);
}

} // namespace

// Splits the pattern once so that ecrire need not parse it. "# ##0.00" gives m_entier "# ##0",
// first place 0, last place 4, one forced place, two decimals, both forced.
MotifNombre::MotifNombre(const QString &motif, const QString &sep, const QString &sepMilliers)
    : m_vide(motif.isEmpty()), m_sep(sep), m_milliers(sepMilliers)
{
    const qsizetype point = motif.indexOf(QLatin1Char('.'));
    m_point = point >= 0;
    const QString entierMotif = point < 0 ? motif : motif.left(point);
    m_fraction = point < 0 ? QString() : motif.mid(point + 1);
    for (QChar c : std::as_const(m_fraction)) {
        if (estPlace(c)) {
            ++m_decimales;
            // This is the position of the last '0', not a count of zeros: in "0.#0" the '0' is
            // second, so two decimals are forced, the '#' before it included.
            if (c == QLatin1Char('0'))
                m_decimalesForcees = m_decimales;
        }
    }
    // A comma between digit places asks for grouping; it writes nothing itself.
    qsizetype premiere = -1;
    for (qsizetype i = 0; i < entierMotif.size() && premiere < 0; ++i)
        if (estPlace(entierMotif.at(i)))
            premiere = i;
    for (qsizetype i = 0; i < entierMotif.size(); ++i) {
        const QChar c = entierMotif.at(i);
        // A comma ahead of the first digit place falls through and stays a literal.
        if (c == QLatin1Char(',') && premiere >= 0 && i > premiere) {
            m_grouper = true;
            continue;
        }
        m_entier += c;
    }
    for (qsizetype i = 0; i < m_entier.size(); ++i) {
        if (estPlace(m_entier.at(i))) {
            if (m_premierePlace < 0)
                m_premierePlace = i;
            m_dernierePlace = i;
            if (m_entier.at(i) == QLatin1Char('0'))
                ++m_placesForcees;
        }
    }
}

void MotifNombre::ecrire(QString &sortie, bool negatif, QLatin1String entier,
                         QLatin1String fraction) const
{
    QLatin1String chiffres = entier;
    // A zero integer part disappears when no '0' place asks for it: 0.5 with "#.00" gives ",50".
    if (chiffres == QLatin1String("0") && m_placesForcees == 0)
        chiffres = QLatin1String();
    // The text is made in place, then appended at once.
    QVarLengthArray<QChar, 96> t;
    auto ajouter = [&t](QStringView v) { t.append(v.data(), v.size()); };
    if (negatif)
        t.append(QLatin1Char('-'));
    if (m_premierePlace < 0) {
        // No digit place before the separator: the literals alone (digits would be lost,
        // so they are written before them).
        for (const char c : chiffres)
            t.append(QLatin1Char(c));
        ajouter(m_entier);
    } else if (m_grouper) {
        // When grouping, only the literals before the first place and after the last one are
        // written; those between places give way to the separators.
        ajouter(QStringView(m_entier).left(m_premierePlace));
        // The '0' places set a minimum width. With "0,000", 12 has n = 4, so two zeros come first
        // and the result is "0 012".
        const qsizetype n = qMax<qsizetype>(chiffres.size(), m_placesForcees);
        for (qsizetype i = 0; i < n; ++i) {
            // n - i is the number of digits still to write, so a separator goes in when a multiple
            // of three remains: for 1234567, before the 2 and before the 5.
            if (i > 0 && (n - i) % 3 == 0)
                ajouter(m_milliers);
            // Index into the real digits; it is negative while the padding zeros are being
            // written.
            const qsizetype k = i - (n - chiffres.size());
            t.append(k < 0 ? QLatin1Char('0') : chiffres.at(k));
        }
        ajouter(QStringView(m_entier).mid(m_dernierePlace + 1));
    } else {
        // From the right: one digit per place; the leftmost place takes what is left.
        const qsizetype debut = t.size();
        // Room for every pattern character and every digit, which is the most this branch can
        // write. The text is filled from the end, p marking its start, and the unused front is
        // removed after the loop.
        t.resize(debut + m_entier.size() + chiffres.size());
        qsizetype p = t.size();
        qsizetype reste = chiffres.size();
        for (qsizetype i = m_entier.size() - 1; i >= 0; --i) {
            const QChar c = m_entier.at(i);
            if (!estPlace(c)) {
                t[--p] = c;
            } else if (i == m_premierePlace) {
                // The leftmost place takes all remaining digits: 1234567 in "# ##0" puts 567 in
                // the last three places, then the blank, then 1234 here.
                if (reste == 0 && c == QLatin1Char('0'))
                    t[--p] = QLatin1Char('0');
                while (reste > 0)
                    t[--p] = chiffres.at(--reste);
            } else if (reste > 0) {
                t[--p] = chiffres.at(--reste);
            } else if (c == QLatin1Char('0')) {
                t[--p] = QLatin1Char('0');
            }
        }
        // Closes the gap between the sign, which sits before debut, and the first character
        // written.
        t.remove(debut, p - debut);
    }

    if (m_point) {
        // The separator follows the pattern's point even when no decimal is left: 3 with "0.##"
        // gives "3,".
        ajouter(m_sep);
        qsizetype f = fraction.size();
        // Trailing zeros are dropped down to the last forced decimal: "500" in "0.0##" leaves "5".
        while (f > m_decimalesForcees && f > 0 && fraction.at(f - 1) == QLatin1Char('0'))
            --f;
        qsizetype k = 0;
        for (const QChar c : m_fraction) {
            if (estPlace(c)) {
                if (k < f)
                    t.append(fraction.at(k));
                // Counted even when no digit is written, so that places stay matched with their
                // decimals while literals between them are still copied.
                ++k;
            } else {
                t.append(c);
            }
        }
    }
    sortie.append(t.constData(), t.size());
}

void MotifNombre::ecrire(QString &sortie, const Currency &v) const
{
    if (m_vide) {
        sortie += texteSimple(detail::depuisEntier(v.raw(), -4), m_sep);
        return;
    }
    // Ten-thousandths rounded half away from zero to the pattern's decimals, as Format rounds
    // the decimal value; a pattern of more than four decimals writes zeros after them.
    const bool negatif = v.raw() < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    quint64 a = negatif ? quint64(0) - quint64(v.raw()) : quint64(v.raw());
    const int exactes = qMin(m_decimales, 4);
    quint64 echelle = 1;
    for (int i = 0; i < exactes; ++i)
        echelle *= 10;
    if (exactes < 4) {
        // p is the number of ten-thousandths in one unit of the last decimal kept. For 2.675 with
        // two decimals, a = 26750 and p = 100: the quotient is 267, the remainder 50 reaches half,
        // and a becomes 268, written as 2 and 68.
        quint64 p = Currency::Echelle / echelle;
        const quint64 r = a % p;
        a = a / p + (2 * r >= p ? 1 : 0);
    }
    // A 64-bit amount has at most 19 digits, so 24 characters plus the pattern's decimals are
    // enough. The digits are filled from the end: extra zeros, then the decimals, then the integer
    // part.
    QVarLengthArray<char, 64> t(24 + m_decimales);
    char *const fin = t.data() + t.size();
    char *p = fin;
    for (int i = exactes; i < m_decimales; ++i)
        *--p = '0';
    // Skipped without decimals, since chiffresAvant would still write one digit.
    if (exactes > 0)
        p = chiffresAvant(p, a % echelle, exactes);
    char *const fraction = p;
    p = chiffresAvant(p, a / echelle, 1);
    // a has been rounded by now, so an amount that became zero loses its sign.
    ecrire(sortie, negatif && a != 0, QLatin1String(p, fraction - p),
           QLatin1String(fraction, fin - fraction));
}

QString Format(double v, const QString &motif, const QString &sep, const QString &milliers)
{
    return formaterDecimal(detail::depuisDouble(v, 15), motif, sep, milliers);
}

QString Format(float v, const QString &motif, const QString &sep, const QString &milliers)
{
    return formaterDecimal(detail::depuisDouble(double(v), 7), motif, sep, milliers);
}

QString Format(qint64 v, const QString &motif, const QString &sep, const QString &milliers)
{
    return formaterDecimal(detail::depuisEntier(v, 0), motif, sep, milliers);
}

QString Format(const Currency &v, const QString &motif, const QString &sep, const QString &milliers)
{
    return formaterDecimal(detail::depuisEntier(v.raw(), -4), motif, sep, milliers);
}

QString Format(const QDate &d, const QString &motif, const QString &sepDate)
{
    if (!d.isValid())
        return {};
    int annee, mois, jour;
    d.getDate(&annee, &mois, &jour);
    QString s;
    s.reserve(motif.size() + 8);
    // Each pass takes a run of one letter, whatever its case, and the run's length n picks the
    // form.
    for (qsizetype i = 0; i < motif.size();) {
        const QChar c = minuscule(motif.at(i));
        qsizetype n = 1;
        while (i + n < motif.size() && minuscule(motif.at(i + n)) == c)
            ++n;
        if (c == QLatin1Char('d')) {
            if (n == 1)
                s += QString::number(jour);
            else if (n == 2)
                ajouterDeuxChiffres(s, jour);
            else if (n == 3)
                s += abregeJour(d.dayOfWeek());
            else
                s += nomJour(d.dayOfWeek());
        } else if (c == QLatin1Char('m')) {
            if (n == 1)
                s += QString::number(mois);
            else if (n == 2)
                ajouterDeuxChiffres(s, mois);
            else if (n == 3)
                s += abregeMois(mois);
            else
                s += nomMois(mois);
        } else if (c == QLatin1Char('y')) {
            // One y is the day of the year, two or three the year on two digits, four or more the
            // full year. The two-digit helper needs 0 to 99, so years outside 1000 to 9999 take
            // the slower arg() route: 2024 is written as 20 then 24.
            if (n == 1)
                s += QString::number(d.dayOfYear());
            else if (n < 4 && annee > 0)
                ajouterDeuxChiffres(s, annee % 100);
            else if (n < 4)
                s += QStringLiteral("%1").arg(annee % 100, 2, 10, QLatin1Char('0'));
            else if (annee > 999 && annee < 10000)
                ajouterDeuxChiffres(ajouterDeuxChiffres(s, annee / 100), annee % 100);
            else
                s += QStringLiteral("%1").arg(annee, 4, 10, QLatin1Char('0'));
        } else if (c == QLatin1Char('/')) {
            for (qsizetype k = 0; k < n; ++k)
                s += sepDate;
        } else {
            // Copied from the pattern itself, because c has been lower-cased.
            s += QStringView(motif).mid(i, n);
        }
        i += n;
    }
    return s;
}

QString Format(const QVariant &v, const QString &motif, const QString &sep, const QString &sepDate)
{
    if (v.isNull() || !v.isValid())
        return {};
    // Tested before the switch: Currency is not a built-in type, so it has no constant to use as a
    // case label.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return Format(v.value<Currency>(), motif, sep);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return Format(v.toDate(), motif, sepDate);
    case QMetaType::QDateTime:
        return Format(v.toDateTime().date(), motif, sepDate);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return Format(v.toLongLong(), motif, sep);
    case QMetaType::Bool: // true counts as -1
        return Format(qint64(v.toBool() ? -1 : 0), motif, sep);
    case QMetaType::Float:
        return Format(v.toFloat(), motif, sep);
    case QMetaType::Double:
        return Format(v.toDouble(), motif, sep);
    case QMetaType::QString: {
        const QString t = v.toString();
        // Numeric text keeps its decimal digits and does not pass through a double.
        if (auto d = detail::lireTexte(t))
            return formaterDecimal(*d, motif, sep, QStringLiteral(" "));
        return t;
    }
    default:
        // Other convertible types go through double, so they keep 15 significant digits.
        if (v.canConvert<double>())
            return Format(v.toDouble(), motif, sep);
        return v.toString();
    }
}

} // namespace plat
