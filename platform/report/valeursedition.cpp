#include "platform/report/valeursedition.h"
#include "platform/values/format.h"
#include "platform/values/horloge.h"

namespace plat::edition {

QString texteNombre(const Currency &valeur, const QString &format)
{
    if (format.isEmpty())
        return valeur.toString(QStringLiteral(","));
    return Format(valeur, format);
}

QString texteDate(const QDate &date, const QString &format)
{
    if (!date.isValid())
        return QString();
    return Format(date, format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
}

QDate aujourdhui()
{
    return plat::aujourdhui();
}

} // namespace plat::edition
