#include "platform/values/format.h"
#include "platform/values/decimal.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"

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
    const qsizetype point = motif.indexOf(QLatin1Char('.'));
    QString entierMotif = point < 0 ? motif : motif.left(point);
    const QString fractionMotif = point < 0 ? QString() : motif.mid(point + 1);

    int decimales = 0, decimalesForcees = 0;
    for (QChar c : fractionMotif) {
        if (estPlace(c)) {
            ++decimales;
            if (c == QLatin1Char('0'))
                decimalesForcees = decimales;
        }
    }

    // A comma between digit places asks for grouping; it writes nothing itself.
    bool grouper = false;
    {
        const qsizetype premiere = [&] {
            for (qsizetype i = 0; i < entierMotif.size(); ++i)
                if (estPlace(entierMotif.at(i)))
                    return i;
            return qsizetype(-1);
        }();
        QString sansVirgule;
        for (qsizetype i = 0; i < entierMotif.size(); ++i) {
            const QChar c = entierMotif.at(i);
            if (c == QLatin1Char(',') && premiere >= 0 && i > premiere) {
                grouper = true;
                continue;
            }
            sansVirgule += c;
        }
        entierMotif = sansVirgule;
    }

    const detail::Decimal a = detail::arrondir(valeur, decimales, detail::Arrondi::DemiLoinDeZero);
    std::string entier, fraction;
    detail::decouper(a, decimales, entier, fraction);

    int placesForcees = 0;
    qsizetype premierePlace = -1, dernierePlace = -1;
    for (qsizetype i = 0; i < entierMotif.size(); ++i) {
        if (estPlace(entierMotif.at(i))) {
            if (premierePlace < 0)
                premierePlace = i;
            dernierePlace = i;
            if (entierMotif.at(i) == QLatin1Char('0'))
                ++placesForcees;
        }
    }
    QString chiffres = QString::fromLatin1(entier);
    if (chiffres == QLatin1String("0") && placesForcees == 0)
        chiffres.clear();

    QString partieEntiere;
    if (premierePlace < 0) {
        // No digit place before the separator: the literals alone (digits would be lost,
        // so they are written before them).
        partieEntiere = chiffres + entierMotif;
    } else if (grouper) {
        if (chiffres.size() < placesForcees)
            chiffres = QString(placesForcees - chiffres.size(), QLatin1Char('0')) + chiffres;
        QString groupe;
        for (qsizetype i = 0; i < chiffres.size(); ++i) {
            if (i > 0 && (chiffres.size() - i) % 3 == 0)
                groupe += sepMilliers;
            groupe += chiffres.at(i);
        }
        partieEntiere =
            entierMotif.left(premierePlace) + groupe + entierMotif.mid(dernierePlace + 1);
    } else {
        // From the right: one digit per place; the leftmost place takes what is left.
        qsizetype reste = chiffres.size();
        QString sortie;
        for (qsizetype i = entierMotif.size() - 1; i >= 0; --i) {
            const QChar c = entierMotif.at(i);
            if (!estPlace(c)) {
                sortie.prepend(c);
            } else if (i == premierePlace) {
                if (reste > 0)
                    sortie.prepend(chiffres.left(reste));
                else if (c == QLatin1Char('0'))
                    sortie.prepend(QLatin1Char('0'));
                reste = 0;
            } else if (reste > 0) {
                sortie.prepend(chiffres.at(--reste));
            } else if (c == QLatin1Char('0')) {
                sortie.prepend(QLatin1Char('0'));
            }
        }
        partieEntiere = sortie;
    }

    QString partieFraction;
    if (point >= 0) {
        std::string f = fraction;
        while (int(f.size()) > decimalesForcees && !f.empty() && f.back() == '0')
            f.pop_back();
        int k = 0;
        for (QChar c : fractionMotif) {
            if (estPlace(c)) {
                if (k < int(f.size()))
                    partieFraction += QLatin1Char(f[std::size_t(k)]);
                ++k;
            } else {
                partieFraction += c;
            }
        }
        partieFraction.prepend(sep);
    }

    QString s = partieEntiere + partieFraction;
    if (a.negatif && !a.estZero())
        s.prepend(QLatin1Char('-'));
    return s;
}

} // namespace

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
    QString s;
    for (qsizetype i = 0; i < motif.size();) {
        const QChar c = motif.at(i).toLower();
        qsizetype n = 1;
        while (i + n < motif.size() && motif.at(i + n).toLower() == c)
            ++n;
        if (c == QLatin1Char('d')) {
            if (n == 1)
                s += QString::number(d.day());
            else if (n == 2)
                s += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (n == 3)
                s += abregeJour(d.dayOfWeek());
            else
                s += nomJour(d.dayOfWeek());
        } else if (c == QLatin1Char('m')) {
            if (n == 1)
                s += QString::number(d.month());
            else if (n == 2)
                s += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            else if (n == 3)
                s += abregeMois(d.month());
            else
                s += nomMois(d.month());
        } else if (c == QLatin1Char('y')) {
            if (n == 1)
                s += QString::number(d.dayOfYear());
            else if (n < 4)
                s += QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
            else
                s += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        } else if (c == QLatin1Char('/')) {
            for (qsizetype k = 0; k < n; ++k)
                s += sepDate;
        } else {
            s += motif.mid(i, n);
        }
        i += n;
    }
    return s;
}

QString Format(const QVariant &v, const QString &motif, const QString &sep, const QString &sepDate)
{
    if (v.isNull() || !v.isValid())
        return {};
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
        if (auto d = detail::lireTexte(t))
            return formaterDecimal(*d, motif, sep, QStringLiteral(" "));
        return t;
    }
    default:
        if (v.canConvert<double>())
            return Format(v.toDouble(), motif, sep);
        return v.toString();
    }
}

} // namespace plat
