#pragma once
// Format(value, pattern) for the number and date patterns this system prints.
//
// Numbers. "0" is a digit place that is always written, "#" one written only when the number
// has that digit, "." stands for the decimal separator given (French settings: ","), "," in
// the integer part asks for thousands grouped with the thousands separator given (a blank);
// any other character (the blank of "# ##0.00" included) is a literal written where it
// stands. Digits the places cannot hold all go to the leftmost place. So, with "# ##0.00":
// 12.5 -> " 12,50", 1234.5 -> "1 234,50", 1234567.8 -> "1234 567,80", 0 -> " 0,00"; with
// "#,##0.00": 1234567.8 -> "1 234 567,80"; with "#0.00" and "0.00": 1234.5 -> "1234,50".
//
// Rounding: half away from zero on the decimal value, as the original takes it: a double by
// its 15 significant digits (the digits its plain print shows), a float by its 7, money by its
// four decimals. So 2.675 -> "2,68", 1.005 -> "1,01", and the float 29.7549991... (29.755 in
// single precision) -> "29,76".
//
// Negatives: a '-' before everything the pattern writes: -12.5 -> "- 12,50",
// -1234.5 -> "-1 234,50". A value that rounds to zero has no sign. IsNumeric and Val read
// every one of these texts back. An empty pattern gives the plain print (no grouping, no
// trailing zeros).
//
// Dates (letters in either case): d, dd (day), ddd, dddd (French day name, "lun.", "lundi"),
// m, mm (month), mmm, mmmm ("janv.", "janvier"), yy, yyyy (year), y (day of the year); "/"
// stands for the date separator given; other characters are literal. An invalid date gives "".
#include "platform/values/currency.h"
#include <QDate>
#include <QString>
#include <QVariant>

namespace plat {

inline const QString MotifMontant = QStringLiteral("# ##0.00");

QString Format(double v, const QString &motif, const QString &sepDecimal = QStringLiteral(","),
               const QString &sepMilliers = QStringLiteral(" "));
QString Format(float v, const QString &motif, const QString &sepDecimal = QStringLiteral(","),
               const QString &sepMilliers = QStringLiteral(" "));
QString Format(qint64 v, const QString &motif, const QString &sepDecimal = QStringLiteral(","),
               const QString &sepMilliers = QStringLiteral(" "));
inline QString Format(int v, const QString &motif, const QString &sepDecimal = QStringLiteral(","),
                      const QString &sepMilliers = QStringLiteral(" "))
{
    return Format(qint64(v), motif, sepDecimal, sepMilliers);
}
QString Format(const Currency &v, const QString &motif,
               const QString &sepDecimal = QStringLiteral(","),
               const QString &sepMilliers = QStringLiteral(" "));

// A number pattern read once, for printing many values with it (the columns of a report):
// ecrire() appends to `sortie` what Format(v, motif, sepDecimal, sepMilliers) returns, working
// on the amount's ten-thousandths rather than on its decimal digits. An empty pattern gives
// the plain print, as Format does.
class MotifNombre
{
public:
    explicit MotifNombre(const QString &motif, const QString &sepDecimal = QStringLiteral(","),
                         const QString &sepMilliers = QStringLiteral(" "));
    void ecrire(QString &sortie, const Currency &v) const;
    // A value given as its digits rounded to decimales(): the integer part (no leading zeros,
    // "0" for zero) and exactly decimales() decimal digits; negatif only for a value not
    // rounded to 0. The pattern is not empty.
    void ecrire(QString &sortie, bool negatif, QLatin1String entier,
                QLatin1String fraction) const;
    int decimales() const { return m_decimales; }
    bool vide() const { return m_vide; }

private:
    bool m_vide = true;
    QString m_entier;   // the pattern before its decimal point, grouping commas removed
    QString m_fraction; // after it
    bool m_point = false, m_grouper = false;
    int m_decimales = 0, m_decimalesForcees = 0, m_placesForcees = 0;
    qsizetype m_premierePlace = -1, m_dernierePlace = -1;
    QString m_sep, m_milliers;
};

QString Format(const QDate &d, const QString &motif, const QString &sepDate = QStringLiteral("/"));

// A stored value: Null gives "", a date the date pattern, a number (money included) or
// numeric text the number pattern; any other text is returned as it stands.
QString Format(const QVariant &v, const QString &motif,
               const QString &sepDecimal = QStringLiteral(","),
               const QString &sepDate = QStringLiteral("/"));

} // namespace plat
