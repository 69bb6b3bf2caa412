#pragma once
// The files between sedrilo and the timesheet program, written and read here only:
//
// Exchange files (*.ind individus, *.prj projets, *.tac taches, *.ass associer): one line per
// row, every column in the table's definition order, each value followed by a TAB (the last
// one too), CR LF, Windows-1252. Null is one blank; text as stored (a TAB, CR or LF inside it
// becomes a blank: the format has no quoting); numbers and money by the plain number print
// with the Windows decimal separator; dates dd/mm/yyyy with the Windows date separator;
// yes/no "Vrai" / "Faux".
//
// Time files (*.tps): one line per sheet row: individual, date dd/mm/yyyy, project, task and
// 31 time values, each followed by a TAB, CR LF, Windows-1252. A blank or empty value reads 0;
// a value takes "," or "." as its decimal separator; a blank task reads "DIVERS".
#include "platform/db/base.h"
#include "platform/values/currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

struct SeparateursEchange
{
    QString decimal = QStringLiteral(",");
    QString date = QStringLiteral("/");
};
// WIN.INI [intl] sDecimal and sDate ("," and "/" by default).
SeparateursEchange separateursWindows();

// --- exchange files
// One value as a line holds it (its TAB not included).
QString valeurEchange(const QVariant &v, plat::TypeChamp type, const SeparateursEchange &s = {});
// A row: each value, then a TAB.
QString ligneEchange(const QVariantList &valeurs, const QList<plat::TypeChamp> &types,
                     const SeparateursEchange &s = {});
// The values of a line read back for n columns: the text before each TAB, trimmed (one blank
// reads as an empty text); a missing last TAB counts as there; missing values are empty and
// values beyond the n-th are not read.
QStringList valeursLigneEchange(const QString &ligne, int colonnes);
// A value read back for its column: empty gives Null; a number or money with "," or "."; a date
// dd/mm/yyyy (ISO text, as stored); yes/no "Vrai"/"Faux" (also "True"/"False", "-1"/"0").
// nullopt when the column cannot take the text.
std::optional<QVariant> valeurColonne(const QString &texte, plat::TypeChamp type,
                                      const SeparateursEchange &s = {});

// The exchange file of one table: every row, in the order the table returns them, written whole
// or not at all (the previous file is kept on failure). progression(n, total) after each row.
// False with a French message in *erreur.
bool ecrireFichierEchange(const plat::Base &base, const QString &table, const QString &chemin,
                          const SeparateursEchange &s, QString *erreur,
                          const std::function<void(qint64, qint64)> &progression = {});

// --- time files
constexpr int kJoursTemps = 31;
struct LigneTemps
{
    QString individu;
    QString date;                         // dd/mm/yyyy
    QString projet;
    QString tache;                        // one blank on the monthly lines
    std::array<QString, kJoursTemps> valeurs;
};
QString ecrireLigneTemps(const LigneTemps &l);

struct TempsLu
{
    QString individu;
    QDate date;
    QString projet;
    QString tache;                        // "DIVERS" for a blank task
    plat::Currency total;                 // the sum of the 31 values
};
// A line of a time file, or the reason it is refused (in French): fewer than 35 fields, an
// empty individual or project, a date that is not dd/mm/yyyy, a value that is not a number.
struct LectureTemps
{
    std::optional<TempsLu> temps;
    QString raison;
};
LectureTemps lireLigneTemps(const QString &ligne);
