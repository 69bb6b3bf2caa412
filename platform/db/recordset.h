#pragma once
// A record set on a table or on a select text, rows addressed by rowid so that tables without
// a key (repertorier, operations ...) are editable row by row.
//
// Opening runs the source once and keeps the rowids, in the order the database returns them
// (8 bytes a row); the current row's values are read when it becomes current, with the rows
// around it in the direction of the walk, and kept while the database is unchanged (they show
// what is stored then). Only the fields asked for so far are read with them. A select with computed
// columns, and a read-only one, keeps every row's values as read, compactly. A walk from start to
// end (an export, a query) reads faster and holds nothing with Parcours below. Rows added by others
// appear after requery(). A table name, or a select on a single table without grouping or DISTINCT,
// gives an updatable set; a join, an aggregate, a GROUP BY, DISTINCT or a UNION gives a read-only
// one (edit/addNew/deleteCurrent throw 3326).
//
// Position: after opening, the first row is current (BOF and EOF both true when there is no
// row). movePrevious on the first row goes to BOF, moveNext on the last to EOF (no current
// row); moving past BOF/EOF throws 3021.
//
// Editing: edit() or addNew() starts a buffer; setValeur() fills it; update() writes only the
// fields that were set, with parameters, and re-reads the row; cancelUpdate() drops it.
// After update() of a new row, the row is appended at the end of the set and the row that was
// current before addNew() is current again (as the original engine does); lastModified()
// gives the rowid of the row just written, and setBookmark(lastModified()) goes to it.
// Any move drops an open buffer.
//
// Values: valeur() gives the stored value (null QVariant for Null). Typed getters convert:
// texte() ("" for Null), date() (ISO text -> QDate, invalid QDate for Null), ouiNon() (any
// non-zero is true), nombre(), monnaie() (plat::Currency, 0 for Null). setValeur() stores
// as the column's type says: a bool as -1/0, a QDate as ISO text, money rounded to 4
// decimals, a null QVariant as Null; a text given for a date ("25/12/1998"), number
// ("1 234,50"), money or yes/no ("Vrai", "Faux", "-1") column is converted, blank giving Null,
// and one that cannot be converted throws 3421. Texts go to text columns as given (a blank
// stays a blank). A text too long for its field is refused by the engine (3163).
#include "platform/db/base.h"
#include "platform/db/lecture.h"
#include "platform/db/lignescompactes.h"
#include "platform/values/currency.h"
#include <QDate>
#include <QHash>
#include <QElapsedTimer>
#include <QPair>
#include <QVector>
#include <memory>

namespace plat {

namespace detail {
// A field's index by name, without regard to case (-1 when unknown), for readers asked for the
// same few names on every row, mostly as the same literal texts.
class IndexNoms
{
public:
    int trouver(const QStringList &champs, const QString &nom) const;
    void vider();

private:
    struct Vu
    {
        const QChar *texte = nullptr;
        qsizetype taille = 0;
        int index = -1;
    };
    mutable QHash<QString, int> m_noms;
    mutable Vu m_vus[4];
    mutable int m_suivant = 0;
};
} // namespace detail

class Recordset
{
public:
    enum class Mode { Aucun, Edition, Ajout };

    Recordset() = default;
    // source: a table name or a "select ..." text (with '?' params). Throws ErreurBase.
    Recordset(const Base &b, const QString &source, const QVariantList &params = {});
    void ouvrir(const Base &b, const QString &source, const QVariantList &params = {});
    void requery(); // re-reads the same source; first row current
    void fermer();
    bool estOuvert() const { return m_ouvert; }
    bool lectureSeule() const { return m_table.isEmpty(); }
    QString table() const { return m_table; } // table written to ("" when read-only)
    QString source() const { return m_source; }
    QVariantList params() const { return m_params; }
    const Base &base() const { return m_base; }

    // Navigation
    bool bof() const;
    bool eof() const;
    int recordCount() const;
    int absolutePosition() const;      // 0-based, -1 at BOF/EOF
    void setAbsolutePosition(int pos); // throws 3021 when out of range
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool aLigneCourante() const { return m_pos >= 0 && m_pos < recordCount(); }

    // Fields (names matched without regard to case)
    QStringList champs() const { return m_champs; }
    bool aChamp(const QString &nom) const { return indexChamp(nom) >= 0; }
    TypeChamp typeChamp(const QString &nom) const; // from the table definition; Nombre if unknown
    int largeur(const QString &nom) const;         // 0 if none / unknown
    QVariant valeur(const QString &nom) const;     // current row, or the buffer while editing
    QString texte(const QString &nom) const;
    QDate date(const QString &nom) const;
    bool ouiNon(const QString &nom) const;
    double nombre(const QString &nom) const;
    Currency monnaie(const QString &nom) const;

    // Editing
    Mode mode() const { return m_mode; }
    void edit(); // throws 3021 without a current row
    void addNew();
    void setValeur(const QString &nom, const QVariant &v); // throws 3265 / 3326 / 3021
    bool modifie(const QString &nom) const;                // set in the open buffer
    void update(); // throws; the buffer stays open on failure
    void cancelUpdate();
    // Deletes the current row; the row that followed becomes current (the previous one when
    // it was the last; BOF/EOF when the set is empty). Throws 3021 without a current row.
    void deleteCurrent();

    // Bookmarks are rowids
    QVariant bookmark() const;               // null at BOF/EOF or on a read-only set
    void setBookmark(const QVariant &rowid); // throws 3159 when not in the set
    QVariant lastModified() const { return m_dernierModifie; }

private:
    int indexChamp(const QString &nom) const;
    int chercherChamp(const QString &nom) const;
    int indexChampOuErreur(const QString &nom) const;
    QPair<QString, QString> origine(int i) const;
    void lire();
    void colonnesEcrites();
    void lireLigne(int index);
    bool blocAJour() const;
    void lireBloc(int pos) const;
    void lireChamps(const QVector<int> &champs) const;
    void verifierEcriture() const;
    const LignesCompactes *placeCourante(int i, int &ligne, int &colonne) const;
    QVariant valeurBrute(int i) const;
    bool brutCourant(int i, Lecture::Brut &b) const;
    QVariant valeurChamp(int i) const;
    QVariantList valeursCourantes() const;

    Base m_base;
    QString m_source;
    QVariantList m_params;
    QString m_table;             // table written to, as stored
    QStringList m_tablesLues;    // tables of the FROM (for column types)
    QString m_select;            // the text actually run (with the rowid column when writable)
    QStringList m_champs;        // result columns (rowid excluded)
    QStringList m_elements;      // select-list items: "*", a column, or "" when computed
    QStringList m_colonnesTable; // for each result column: its table column ("" = computed)
    QVector<qint64> m_rowids;    // a set written back to its table: its rows
    LignesCompactes m_valeurs;   // a set that keeps what it read (computed columns, read-only)
    int m_pos = -1;              // -1 = BOF, recordCount() = EOF
    bool m_ouvert = false;
    Mode m_mode = Mode::Aucun;
    QVariantList m_tampon;
    QVector<bool> m_tamponModifie;
    int m_posAvantAjout = -1;
    QVariant m_dernierModifie;
    bool m_paresseux = false;          // rows read by rowid, a block at a time
    mutable LignesCompactes m_bloc;    // rows as read together: the fields of m_lues
    mutable QVector<int> m_lues;       // fields read in a block, in field order
    mutable QVector<int> m_rangLu;     // for each field: its place in a block's rows (-1: not read)
    mutable QVector<int> m_blocLignes; // for rows m_blocDebut...: its row in m_bloc (-1: deleted)
    mutable int m_blocDebut = 0;
    mutable qint64 m_blocEcritures = 0, m_blocVersion = 0;
    mutable QElapsedTimer m_blocAge;
    mutable std::shared_ptr<Lecture> m_lecture;      // reads a block of rows by rowid
    mutable std::shared_ptr<Lecture> m_lecturePlage; // the same for rowids in order
    detail::IndexNoms m_indexNoms;
};

// Rows read once, from first to last, by one statement: for exports, query results and other
// walks from start to end, which need neither moving back nor writing. Nothing is kept but the
// current row; the statement holds a read lock while rows remain, so walk it to its end (or
// drop it) rather than keep it open. Same sources, names and typed getters as Recordset.
class Parcours
{
public:
    Parcours(const Base &b, const QString &source, const QVariantList &params = {});
    bool eof() const { return m_eof; }
    void moveNext(); // throws 3021 at EOF
    QStringList champs() const { return m_champs; }
    QVariant valeur(const QString &nom) const; // throws 3021 at EOF, 3265 for a bad name
    QString texte(const QString &nom) const;
    QDate date(const QString &nom) const;
    bool ouiNon(const QString &nom) const;
    double nombre(const QString &nom) const;
    Currency monnaie(const QString &nom) const;

private:
    int indexChamp(const QString &nom) const;
    Lecture::Brut brut(const QString &nom) const;
    Lecture m_q;
    QStringList m_champs;
    detail::IndexNoms m_index;
    bool m_eof = true;
};

} // namespace plat
