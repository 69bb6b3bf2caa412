/*
 * Converts between stored values, typed texts and option numbers, keeping no state between calls.
 * sortieAffichee and sortieEcrite mirror each other around the date 31/12/9999, so an empty box
 * stays empty through a save and a reload. Input that does not fit comes back as nullopt, -1 or an
 * empty text, for the caller to handle.
 */
#include "masterdata/reglesfiches.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <algorithm>

namespace fiches {

QString CalculClause(const QString &mode, const QString &jours)
{
    QString clause = QStringLiteral("Règlement par ") + plat::Trim(mode);
    if (!plat::IsNumeric(jours))
        return clause;
    if (plat::Val(jours) != 0)
        clause += QStringLiteral(" à ") + plat::Trim(jours) + QStringLiteral(" jours");
    else
        clause += QStringLiteral(" à réception facture");
    return clause;
}

DatesProjetDonneur datesProjetDonneur(const QDate &jour)
{
    const int annee = jour.year();
    // For 15/03/2024, 2024 / 100 * 100 + 99 gives 2099: the end is 31/12/2099 and the closing
    // 31/12/2024.
    return {jour, jour, QDate(annee / 100 * 100 + 99, 12, 31), QDate(annee, 12, 31)};
}

QString sortieAffichee(const QString &texteStocke, const QString &sepDate)
{
    const auto d = plat::lireDate(texteStocke, sepDate);
    // A text that cannot be read as a date is shown as stored.
    return d && *d == sansSortie() ? QString() : texteStocke;
}

std::optional<QString> sortieEcrite(const QString &saisie, const QString &sepDate)
{
    if (plat::Trim(saisie).isEmpty())
        return plat::dateCourte(sansSortie(), sepDate);
    const auto d = plat::lireDate(saisie, sepDate);
    if (!d)
        return std::nullopt;
    return plat::dateCourte(*d, sepDate);
}

QString messageDate(const QString &debut, const QString &sepDate)
{
    return debut + QStringLiteral("\ndoit être au format jj") + sepDate + QStringLiteral("mm") +
           sepDate + QStringLiteral("aaaa !");
}

bool tauxPresenceValide(double taux)
{
    return taux >= 0 && taux <= 100;
}

int optionPeriodicite(const QString &lettre)
{
    static const QString lettres = QStringLiteral("MTSA");
    const QString l = plat::Trim(lettre);
    // Case counts: "T" gives 1, "t" gives -1.
    return l.size() == 1 ? int(lettres.indexOf(l.at(0))) : -1;
}

QString lettrePeriodicite(int option)
{
    static const QString lettres = QStringLiteral("MTSA");
    return option >= 0 && option < lettres.size() ? QString(lettres.at(option)) : QString();
}

QDate ProposerDateEcheance(const std::optional<QDate> &derniere, const QDate &aujourdhui)
{
    if (!derniere || !derniere->isValid())
        return aujourdhui;
    int mois = derniere->month() + 1;
    int annee = derniere->year();
    if (mois == 13) {
        mois = 1;
        ++annee;
    }
    static const int longueurs[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 31/01 proposes 28/02, and 15/12/2023 proposes 15/01/2024.
    return QDate(annee, mois, std::min(derniere->day(), longueurs[mois - 1]));
}

} // namespace fiches
