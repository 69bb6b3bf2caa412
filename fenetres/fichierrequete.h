#pragma once
// The saved query file "*.req": four lines in Windows-1252, each ended by CR LF: the table, one
// digit per column box ("1" checked, "0" not), the export file, the selection condition.
// Format: docs/formats-export.md.
#include <QByteArray>
#include <QString>
#include <optional>

namespace requete {

struct FichierRequete
{
    QString table;
    QString cases;     // line 2 as it stands
    QString fichier;   // line 3
    QString condition; // line 4

    bool operator==(const FichierRequete &) const = default;
};

// Line 2 from the boxes, and whether box i is checked by it (a missing character unchecks;
// seulUn: only "1" checks, else any digit other than "0").
QString ligneCases(const QVector<bool> &cases);
bool caseCochee(const QString &ligne, int i, bool seulUn);

// The file's bytes. nullopt, with a French message naming it, when a character of the query
// has no place in Windows-1252 (it would read back changed).
std::optional<QByteArray> octets(const FichierRequete &r, QString *erreur = nullptr);

enum class Issue { Prise, AutreTable, Refusee };
struct Lecture
{
    Issue issue = Issue::Refusee;
    FichierRequete requete;
    QString message; // for Refusee
};
// Reads the bytes whole before anything is applied. Line 1, trimmed, must equal `table`, letter
// case included (else AutreTable, as an empty file); an empty `table` takes a file of any
// table. A file without line 2 or 3 is refused; without line 4 the condition is empty.
Lecture lire(const QByteArray &octets, const QString &table);

} // namespace requete
