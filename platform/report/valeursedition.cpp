/*
 * Turns a database number or date into printed text; the one-shot number function builds the
 * reusable column formatter for a single value, so both print alike.
 */
#include "platform/report/valeursedition.h"
#include "platform/values/format.h"
#include "platform/values/horloge.h"

namespace plat::edition {

QString texteNombre(const Currency &valeur, const QString &format)
{
    QString s;
    FormatNombre(format).ecrire(s, valeur);
    return s;
}

void FormatNombre::ecrire(QString &sortie, const Currency &valeur) const
{
    if (m_motif.vide())
        sortie += valeur.toString(QStringLiteral(","));
    else
        m_motif.ecrire(sortie, valeur);
}

QString texteDate(const QDate &date, const QString &format)
{
    // An invalid date, which includes a null QDate, prints as empty text.
    if (!date.isValid())
        return QString();
    return Format(date, format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
}

QDate aujourdhui()
{
    return plat::aujourdhui();
}

} // namespace plat::edition
