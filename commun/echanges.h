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

class QWidget;

struct SeparateursEchange
{
    QString decimal = QStringLiteral(",");
    QString date = QStringLiteral("/");
};
// WIN.INI [intl] sDecimal and sDate ("," and "/" by default).
SeparateursEchange separateursWindows();

// --- exchange files
enum class FichierEchange { Individus, Projets, Taches, Associations };
// The table of a file kind, its extension and its key columns (a row of the same key is the
// same row: individus by individu, projets by projet, taches by tache, associer by the pair).
struct TableEchange
{
    QString table;
    QString extension;
    QStringList cles;
};
TableEchange tableEchange(FichierEchange f);

// The file dialog's title and filter of an exchange file, the terms applied (4 individual,
// 2 project, 11 task; the associations keep their fixed texts): sedrilo's "Exporter Individus",
// "Export individus (*.ind)|*.ind", the timesheet program's "Importer Individus",
// "Import Individus (*.ind)|*.ind".
enum class SensEchange { Export, Import };
struct DescriptionEchange
{
    QString table;
    QString extension;
    QString titre;
    QString filtre;
};
DescriptionEchange descriptionEchange(FichierEchange f, SensEchange sens = SensEchange::Export);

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

// What a line needs to know of its table's columns, in definition order.
struct ColonnesEchange
{
    QStringList noms;
    QList<plat::TypeChamp> types;
    QList<int> largeurs; // most characters of a text column, 0 when none
    QList<bool> cles;    // a key column may not be empty
};
ColonnesEchange colonnesEchange(const plat::Base &base, const QString &table,
                                const QStringList &cles);

// A line of an exchange file read into a row of its table: every column in definition order,
// trimmed, one blank (or nothing) is Null, numbers with "," or ".", dates day first with "/",
// "-" or "."; values beyond the last column are not read. Otherwise the reason, in French: a
// line with fewer values than columns, an empty key, a text too long, a value its column
// cannot take.
struct LectureLigneEchange
{
    std::optional<QVariantList> valeurs;
    QString raison;
};
LectureLigneEchange lireLigneEchange(const QString &ligne, const ColonnesEchange &colonnes,
                                     const SeparateursEchange &s = {});

// The refused lines of a file as both programs tell them: "Ligne n : reason", 20 at most, then
// how many more.
class RefusLignes
{
public:
    void ajouter(int numero, const QString &raison);
    int nombre() const { return m_nombre; }
    bool vide() const { return m_nombre == 0; }
    // The lines told, one a line (empty when none was refused).
    QString texte() const;

private:
    QStringList m_lignes;
    int m_nombre = 0;
};

// The exchange file of one table: every row, in the order the table returns them, written whole
// or not at all (the previous file is kept on failure). progression(n, total) after each row.
// False with a French message in *erreur.
bool ecrireFichierEchange(const plat::Base &base, const QString &table, const QString &chemin,
                          const SeparateursEchange &s, QString *erreur,
                          const std::function<void(qint64, qint64)> &progression = {});

// An export into a file the user chooses: the save dialog (the proposed name "*." + extension
// when none is given), the hourglass, then `ecrire`, which gives false with a French message in
// its second argument or throws plat::ErreurBase; a failure is told under the dialog's title.
// False when cancelled or failed.
bool exporterVersFichier(QWidget *parent, const QString &titre, const QString &filtre,
                         const QString &extension, const QString &nomPropose,
                         const std::function<bool(const QString &chemin, QString *erreur)> &ecrire);

// --- time files
constexpr int kJoursTemps = 31;
struct LigneTemps
{
    QString individu;
    QString date; // dd/mm/yyyy
    QString projet;
    QString tache; // one blank on the monthly lines
    std::array<QString, kJoursTemps> valeurs;
};
QString ecrireLigneTemps(const LigneTemps &l);

struct TempsLu
{
    QString individu;
    QDate date;
    QString projet;
    QString tache;        // "DIVERS" for a blank task
    plat::Currency total; // the sum of the 31 values
};
// A line of a time file, or the reason it is refused (in French): fewer than 35 fields, an
// empty individual or project, a date that is not dd/mm/yyyy, a value that is not a number.
struct LectureTemps
{
    std::optional<TempsLu> temps;
    QString raison;
};
LectureTemps lireLigneTemps(const QString &ligne);
