#pragma once
// How the engine prints a value of the database: the system's formats.
#include "platform/values/currency.h"
#include "platform/values/format.h"
#include <QDate>
#include <QString>
#include <QVariant>

namespace plat::edition {

// A number (money or other) in a format of the system ("# ##0.00", "#,##0.00", "#0.00");
// an empty format gives the plain number print.
QString texteNombre(const Currency &valeur, const QString &format);

// The same format read once, for the many values of a report's column: ecrire() appends
// texteNombre(valeur, format) to `sortie`.
class FormatNombre
{
public:
    explicit FormatNombre(const QString &format = QString()) : m_motif(format) {}
    void ecrire(QString &sortie, const Currency &valeur) const;

private:
    MotifNombre m_motif;
};
// A date in a format of the system ("dd/mm/yyyy" when empty).
QString texteDate(const QDate &date, const QString &format);
// Today, as the system's clock gives it.
QDate aujourdhui();

} // namespace plat::edition
