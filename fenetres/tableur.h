#pragma once
// The spreadsheet export file and its rules, without widgets: the text of each value, the
// default extension, the path of a name typed, the arguments handed to the spreadsheet
// program, and the writer of the file (tab after every field, CR LF, Windows-1252).
// Format: docs/formats-export.md.
#include "platform/db/lecture.h"
#include "platform/files/fichiers.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstring>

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

// A separator of the values' texts (SepDecimal, SepDate), and its bytes as a field writes it.
struct Separateur
{
    QString texte;
    QByteArray octets;
};

// How the values of one column are written, prepared once per export for the value path of
// FichierTableur (the separators as the settings give them then).
struct Rendu
{
    explicit Rendu(Genre genre = Genre::Texte, const QString &manquant = QStringLiteral(" "));
    Genre genre;
    QString manquant;
    QByteArray octetsManquant;
    Separateur decimal, date;
};

// Bytes written at the end of a block kept at its size: cheaper than appending to a QByteArray
// by the million.
class Tampon
{
public:
    // Room for n more bytes at the end; fin() then tells where the bytes written end.
    char *place(qsizetype n)
    {
        if (m_taille + n > m_octets.size())
            agrandir(n);
        return m_octets.data() + m_taille;
    }
    void fin(const char *p) { m_taille = p - m_octets.constData(); }
    void ajouter(QByteArrayView o)
    {
        if (!o.isEmpty()) {
            std::memcpy(place(o.size()), o.data(), size_t(o.size()));
            m_taille += o.size();
        }
    }
    void ajouter(char c)
    {
        *place(1) = c;
        ++m_taille;
    }
    qsizetype taille() const { return m_taille; }
    void ramener(qsizetype taille) { m_taille = taille; }
    QByteArray octets() const { return m_octets.left(m_taille); }
    const char *donnees() const { return m_octets.constData(); }
    // The bytes without a copy, valid until the next change.
    QByteArray vue() const { return QByteArray::fromRawData(m_octets.constData(), m_taille); }

private:
    void agrandir(qsizetype n);
    QByteArray m_octets;
    qsizetype m_taille = 0;
};

// The export file: every field followed by a TAB, every line by CR LF, Windows-1252; a TAB,
// CR or LF inside a value is written as a blank, so it cannot move the columns; a character
// the code page lacks as "?". The new file replaces the former one only when terminer()
// succeeds.
//
// A line is given whole (ligne) or field by field and ended by finLigne(); a field from the
// engine's value itself is written straight into the line, by the rules texteValeur follows,
// without making its text first.
//
// One never opened keeps its lines: lignesFaites() gives them, oublierLignes() drops them, and
// the file's own writer writes them as they stand (ecrireLignes), so lines can be made apart (in
// another thread) and written in their order.
class FichierTableur
{
public:
    bool ouvrir(const QString &chemin, QString *erreur = nullptr);
    QByteArrayView lignesFaites() const { return m_tampon.vue(); }
    void oublierLignes() { m_tampon.ramener(0); }
    void ecrireLignes(QByteArrayView lignes);
    void ligne(const QStringList &valeurs);
    // A line as it stands (a caller's own title block), with its CR LF.
    void texte(const QString &ligne);

    void champ(QStringView texte);
    void champ(const plat::Lecture::Brut &valeur, const Rendu &rendu);
    void champ(const QVariant &valeur, const Rendu &rendu);
    void champOctets(QByteArrayView octets); // a field's bytes, as octetsChamp gives them
    void finLigne();

    bool terminer(QString *erreur = nullptr);
    void abandonner();
    static QString texteLigne(const QStringList &valeurs);
    // The bytes of a text as a field (without its TAB).
    static QByteArray octetsChamp(QStringView texte);
    // The bytes of a value as a field, as champ(valeur, rendu) writes it (without its TAB).
    static QByteArray octetsValeur(const QVariant &valeur, const Rendu &rendu);

private:
    void vider();

    plat::EcritureTexte m_ecriture;
    Tampon m_tampon; // the lines not yet handed to the file
};

} // namespace tableur
