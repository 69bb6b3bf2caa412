#pragma once
// The rules of the clients, individuals and subscription windows that need no widget: the
// payment clause, the dates of the project a client gets in the mode without projects, the
// leaving date, the attendance rate, the periodicity letters and the billing schedule's next date.
#include <QDate>
#include <QString>
#include <optional>

namespace fiches {

// "Règlement par " and the trimmed payment mode; when the days are numeric, " à " N " jours",
// or " à réception facture" for 0 days. Days that are no number add nothing.
QString CalculClause(const QString &mode, const QString &jours);

// The project a client gets, in the mode without projects, on the day of its creation: created
// and started that day, ending 31/12 of the year 99 of its century, closed on 31/12 of the year.
struct DatesProjetDonneur
{
    QDate creation;
    QDate debut;
    QDate fin;
    QDate cloture;
};
DatesProjetDonneur datesProjetDonneur(const QDate &jour);

// The leaving date of an individual who has not left.
inline QDate sansSortie()
{
    return QDate(9999, 12, 31);
}
// A leaving date as the box shows it: the stored "no leaving date" shows as an empty box.
QString sortieAffichee(const QString &texteStocke, const QString &sepDate);
// What the save writes for the box's text: an empty box means no leaving date; a date is
// written in its short form with the date separator; nullopt when the text is not a date.
std::optional<QString> sortieEcrite(const QString &saisie, const QString &sepDate);
// A date refused: its words ("La date de sortie "), a line feed, "doit être au format
// jj/mm/aaaa !" with the separator.
QString messageDate(const QString &debut, const QString &sepDate);
inline QString messageSortie(const QString &sepDate)
{
    return messageDate(QStringLiteral("La date de sortie "), sepDate);
}

// The attendance rate lies between 0 and 100 %, both included.
bool tauxPresenceValide(double taux);

// Periodicity of a subscription: "M", "T", "S", "A" and the index of their option (0 to 3);
// -1 for any other letter, "" for any other index.
int optionPeriodicite(const QString &lettre);
QString lettrePeriodicite(int option);

// The date proposed for the next line of a billing schedule: today when there is none, else
// a month after the last one, the day cut to the new month's length (February counted 28 days
// every year: it is only a proposal).
QDate ProposerDateEcheance(const std::optional<QDate> &derniere, const QDate &aujourdhui);

} // namespace fiches
