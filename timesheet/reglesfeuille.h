#pragma once
// The rules of the time sheets, without widgets: the days of a month or a week from the
// calendar, the cell check, the month's total and capacity, and the rows each save writes.
#include "platform/values/currency.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace feuille {

// --- month
int joursDuMois(const QDate &jour);
// The weekday letter: Sunday "D", Monday "L", Tuesday and Wednesday "M", Thursday "J",
// Friday "V", Saturday "S".
QString lettreJour(const QDate &jour);
// Headers of the day columns of a month: "J 1", "V 2" ...
QStringList enteteJours(const QDate &premierDuMois);

// --- week
// The Monday of the week of the day (a Sunday belongs to the week that began six days before).
QDate LundiDeLaSemaine(const QDate &jour);
// The first Monday on or after the first of the day's month.
QDate PremierLundi(const QDate &jour);
// Week of the year, weeks from Sunday, week 1 holding 1 January; a Sunday counts on its Saturday.
int numeroSemaine(const QDate &jour);
// The day of the week, 1 = Monday ... 7 = Sunday.
inline int indexJour(const QDate &jour)
{
    return jour.dayOfWeek();
}

// --- periods as the sheets keep them ("dd/mm/yyyy")
QString textePeriode(const QDate &d);
QDate lirePeriode(const QString &texte); // invalid when it is not such a date
// A month as the period lists show it, "Mars 2024" ("Aout" without accent), and back: the
// first of the month, invalid unless a month name, a blank and a year from 1901.
QString texteMois(const QDate &jour);
QDate lireMois(const QString &texte);

// --- cells
// A cell's text: blank is 0; otherwise digits with at most one decimal separator (the Windows
// one, or the other one of "," and "."), nothing else. nullopt: "La cellule doit être numérique".
std::optional<plat::Currency> valeurCellule(const QString &texte);
// The most time in one cell: [Params] Maxi when numeric, else 24.
plat::Currency maxiCellule(const QString &maxi);
// The month's capacity: the calendar's value of the month when the year has a row, else
// [Params] Maxmois when numeric, else none (no check).
std::optional<plat::Currency> capaciteMois(const QString &maxmois,
                                           const std::optional<double> &calendrier);
// A cell as shown: blank when 0, else the text.
QString texteAffiche(const plat::Currency &v, const QString &sepDecimal);

// The month's total: the exact sum of the cells (blank and non-numeric cells count 0).
plat::Currency totalCellules(const QStringList &cellules);

// --- the rows a monthly save writes: one per grid row, the code from the trimmed first 8
// characters of the row's label, 31 days (days past the month's end 0), also when all are 0.
struct LigneMois
{
    QString projet;
    std::array<plat::Currency, 31> jours{};
};
// `lignes`: for each grid row its label then the cells of the month's days.
QVector<LigneMois> lignesMois(const QVector<QStringList> &lignes, int joursMois);

// --- the rows a weekly save writes: one per project and task whose seven days are not all 0.
struct LigneSemaine
{
    QString projet;
    QString tache;
    std::array<plat::Currency, 7> jours{};
};
struct CommentaireJour
{
    QString projet;
    int jour = 0; // 0 Monday ... 6 Sunday
    QString commentaire;
};
// One day's grid: its rows (label, then the task cells, then the comment).
using GrilleJour = QVector<QStringList>;
// `taches`: the task codes of the columns, in order. Project codes from the labels as above.
QVector<LigneSemaine> lignesSemaine(const std::array<GrilleJour, 7> &jours,
                                    const QStringList &taches);
QVector<CommentaireJour> commentairesSemaine(const std::array<GrilleJour, 7> &jours,
                                             int colonneCommentaire);

// The code of a grid label "CODE label" (the code may be padded to 8), as decouperElement.
QString codeDuLibelle(const QString &libelle);
// The code and label of a list item "CODE label": the text before the first blank, or its first
// 8 characters when there is none or it comes after the 8th; the label is the rest, trimmed.
QPair<QString, QString> decouperElement(const QString &element);

} // namespace feuille
