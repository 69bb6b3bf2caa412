#pragma once
// The spreadsheet export file and its rules, without widgets: the text of each value, the
// default extension, the path of a name typed, the arguments handed to the spreadsheet
// program, and the writer of the file (tab after every field, CR LF, Windows-1252).
// Format: docs/formats-export.md.
#include "platform/files/fichiers.h"
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tableur {

// How a column's value is written.
enum class Genre {
    Texte,      // as stored
    TexteRogne, // trimmed (looked-up texts)
    Montant,    // "# ##0.00"
    Date,       // day first with the date separator
    Nombre,     // plain number: no grouping, the decimal separator, no trailing zeros
    OuiNon,     // "Vrai" / "Faux"
};

// The text of a value; Null gives `manquant` (" " unless the caller names "0").
QString texteValeur(const QVariant &v, Genre genre, const QString &manquant = QStringLiteral(" "));

// A name without "." gets the extension of the export pattern (the pattern's last four
// characters; a dot is put before them when they hold none: "*.xlsx" gives ".xlsx"); a pattern
// of several (";") adds none. The whole text is looked at, folder part included.
QString extensionParDefaut(const QString &nom, const QString &motif);

// The file a name typed stands for: as typed when it holds "\", "/" or ":" (backslashes read
// as folder separators); otherwise the folder shown, "/" and the trimmed name.
QString cheminExport(const QString &nom, const QString &dossier);
// The same, as the query file and the name box keep it (backslashes left as typed).
QString texteChemin(const QString &nom, const QString &dossier);

// The arguments the spreadsheet program is started with: the file, then the macro sheet beside
// it when the file's name holds ".XLS" (any case) and the sheet (the part before ".XLS" and
// ".xlm") can be read. With `encours`, a file holding ".XLS" without its sheet gets
// dossierCourant + "/" + formatage instead (unchecked).
QStringList argumentsTableur(const QString &fichier, bool encours = false,
                             const QString &formatage = QString(),
                             const QString &dossierCourant = QString());

// The export file: every field followed by a TAB, every line by CR LF, Windows-1252; a TAB,
// CR or LF inside a value is written as a blank, so it cannot move the columns. The new file
// replaces the former one only when terminer() succeeds.
class FichierTableur
{
public:
    bool ouvrir(const QString &chemin, QString *erreur = nullptr);
    void ligne(const QStringList &valeurs);
    // A line as it stands (a caller's own title block), with its CR LF.
    void texte(const QString &ligne);
    bool terminer(QString *erreur = nullptr);
    void abandonner() { m_ecriture.abandonner(); }
    static QString texteLigne(const QStringList &valeurs);

private:
    plat::EcritureTexte m_ecriture;
};

} // namespace tableur
