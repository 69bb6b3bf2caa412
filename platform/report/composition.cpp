/*
 * Lays a report out in pages of text lines from a template, a database and a selection formula.
 * The constructor resolves the template's names, builds one SQL query and runs a first Marche over
 * its rows, which copies them to a temporary file, totals the groups and notes in Donnees::pages
 * where each page starts. page, parcourir and tout then run a printing Marche over the copy,
 * without the database, from a noted start. Both walks go through evenementsDe and placer, and
 * must count lines alike or the noted starts no longer match.
 */
#include "platform/report/composition.h"
#include "platform/db/lecture.h"
#include "platform/db/lignescompactes.h"
#include "platform/report/valeursedition.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// One selected column. Its index in Donnees::champs is also its column number in the query and its
// place in each row of the copy, so entries are appended and never moved.
struct ChampLu
{
    QString table; // as stored
    QString colonne;
    TypeChamp type = TypeChamp::Texte;
    QString calcul; // a row total: its SQL expression (table and colonne then empty)
};

bool estNombre(TypeChamp t)
{
    return t == TypeChamp::Monnaie || t == TypeChamp::Nombre;
}

[[noreturn]] void copieImpossible(const QString &chemin)
{
    throw ErreurEdition(erreursEdition::FichierSortie,
                        QStringLiteral("Impossible d'écrire le fichier temporaire de l'édition %1")
                            .arg(QDir::toNativeSeparators(chemin)));
}

// The rows of the first pass in a temporary file, each value as lignescompactes.h encodes it.
class CopieLignes
{
public:
    CopieLignes()
    {
        // QTemporaryFile replaces the XXXXXX by a unique name and deletes the file when destroyed,
        // so the copy lasts as long as its CopieLignes.
        m_fichier.setFileTemplate(QDir::temp().filePath(QStringLiteral("quillon-edition-XXXXXX")));
        if (!m_fichier.open())
            copieImpossible(m_fichier.fileTemplate());
        // The margin lets a short row that crosses the threshold fit without growing the buffer.
        m_tampon.reserve(TailleTampon + 4096);
    }

    // Offset the next row will have in the file, counting the bytes still in the buffer: 262144
    // written and 100 waiting give 262244.
    qint64 position() const { return m_ecrit + m_tampon.size(); }

    // The values of the reader's current row.
    void ajouter(const Lecture &l, int colonnes)
    {
        encoderLigne(m_tampon, l, 0, colonnes);
        if (m_tampon.size() >= TailleTampon)
            vider();
    }

    // Must run before a Lecteur is opened: the reader has its own handle on the file and cannot
    // see rows still in m_tampon.
    void terminer() { vider(); }
    QString chemin() const { return m_fichier.fileName(); }

    // Reads rows of `colonnes` values on from a position.
    class Lecteur
    {
    public:
        Lecteur(const CopieLignes &copie, qint64 position)
            : m_fichier(copie.chemin()), m_debut(position)
        {
            if (!m_fichier.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                copieImpossible(copie.chemin());
        }

        void lire(QVariantList &ligne, int colonnes)
        {
            ligne.resize(colonnes);
            for (int i = 0; i < colonnes; ++i) {
                // The first byte tells how long the value's header is, and the header how long the
                // whole value is; each step makes that many bytes available before they are read.
                disponibles(tailleEntete(*disponibles(1)));
                const qint64 n = tailleValeur(disponibles(1));
                // Asked for again because a refill may have changed the buffer: a pointer from
                // disponibles holds only until the next call.
                const char *p = disponibles(n);
                ligne[i] = decoderValeur(p);
                m_pos += n;
            }
        }

    private:
        // At least n bytes from the position on, without moving it.
        const char *disponibles(qint64 n)
        {
            // When a value runs past the buffer, reading restarts at the value's first byte. With
            // m_pos 262140 and n 9 in a full buffer of 262144 bytes, m_debut moves on by 262140
            // and the 4 bytes already held are read again.
            if (m_pos + n > m_tampon.size()) {
                m_debut += m_pos;
                m_pos = 0;
                if (!m_fichier.seek(m_debut))
                    copieImpossible(m_fichier.fileName());
                // read into the same buffer every time
                m_tampon.resize(qMax<qint64>(n, TailleTampon));
                const qint64 lu = m_fichier.read(m_tampon.data(), m_tampon.size());
                // Near the end of the file it is normal to get less than the buffer holds; less
                // than n means the value itself is cut short.
                if (lu < n)
                    copieImpossible(m_fichier.fileName());
                m_tampon.resize(lu);
            }
            return m_tampon.constData() + m_pos;
        }

        QFile m_fichier;
        QByteArray m_tampon;
        qint64 m_debut = 0; // file position of m_tampon's first byte
        qint64 m_pos = 0;
    };

private:
    static constexpr qsizetype TailleTampon = 256 * 1024;

    void vider()
    {
        if (m_tampon.isEmpty())
            return;
        if (m_fichier.write(m_tampon) != m_tampon.size())
            copieImpossible(m_fichier.fileName());
        m_ecrit += m_tampon.size();
        m_tampon.resize(0); // keeps its room
        // Pushes QFile's own write buffer out, so that the separate handle of a Lecteur finds the
        // bytes.
        if (!m_fichier.flush())
            copieImpossible(m_fichier.fileName());
    }

    QTemporaryFile m_fichier;
    QByteArray m_tampon;
    qint64 m_ecrit = 0;
};

// Counts and sums of one level's groups, one entry per group in order.
struct TotauxNiveau
{
    // To be set before the first nouveauGroupe, which adds this many cells to sommes and comptes.
    // Slot s of group g lies at g * agregats + s: with 3 aggregates, slot 1 of group 2 is cell 7.
    int agregats = 0; // columns summed or counted
    QVector<qint64> fiches;
    QVector<Currency> sommes; // agregats per group
    QVector<qint64> comptes;  // agregats per group

    void nouveauGroupe()
    {
        fiches.append(0);
        sommes.resize(sommes.size() + agregats);
        comptes.resize(comptes.size() + agregats);
    }
};

// Where a page starts: the row whose events are under way, the event, the line of its section,
// the group of each level.
struct Reprise
{
    qint64 ligne = 0;
    qint64 position = 0; // in the copy, of row ligne - 1 (of row 0 for the first)
    int evenement = 0;
    int rang = 0;
    QVector<int> ordinaux;
};

// A value printed in a line of the grid: line breaks and tabs become blanks.
QString surUneLigne(QString t)
{
    for (const QChar c : std::as_const(t))
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
            // The pair goes first so that it leaves a single blank: "a\r\nb" becomes "a b".
            t.replace(QLatin1String("\r\n"), QLatin1String(" "));
            t.replace(QLatin1Char('\n'), QLatin1Char(' '));
            t.replace(QLatin1Char('\r'), QLatin1Char(' '));
            t.replace(QLatin1Char('\t'), QLatin1Char(' '));
            // t has just been changed under the loop's iterators, and every blank is already
            // replaced, so the loop must end here.
            break;
        }
    return t;
}

// One piece of a template line with all it needs resolved once, before any row is read.
struct ElementCompile
{
    ElementLigne::Genre genre = ElementLigne::Genre::Texte;
    QString texte;    // Texte: the text; Formule: its value on one line; Titre: the title
    int colonne = -1; // Champ, Somme, Compte
    int slot = -1;    // Somme, Compte
    TypeChamp type = TypeChamp::Texte;
    bool nombre = false; // aligned right by default, never cut
    int largeur = -1;
    QChar alignement;           // '<', '>' or '^'
    QString format;             // as written
    edition::FormatNombre motif; // a number's format (money: "# ##0.00" by default)
};
using LigneCompilee = QVector<ElementCompile>;
using Section = QVector<LigneCompilee>;

} // namespace

// What both passes share: the resolved template, the query's columns, the totals and the page
// starts. The first pass fills it and the printing pass only reads it, so pages can be asked for
// in any order and more than once.
struct Composition::Donnees
{
    Modele m;
    ValeursFormules formules;
    QString titre;
    int colonnes = 0, lignesParPage = 0, capacite = 0;
    QStringList tables;
    QList<ChampLu> champs;
    // Row totals are found here too, under the text that cleTotal makes.
    QHash<QString, int> index; // "table.colonne" lower-cased -> index in champs
    QList<int> indexGroupes, indexTris;
    QVector<int> agregats; // column of each summed or counted slot
    QHash<int, int> slot;  // column -> slot
    QVector<TotauxNiveau> niveaux;
    TotauxNiveau general;
    QVector<Reprise> pages;
    qint64 fiches = 0;
    std::unique_ptr<CopieLignes> copie;
    const Base *base = nullptr; // first pass only
    Section entete, entetePage, detail, piedPage, pied;
    QVector<Section> enteteGroupe, piedGroupe; // per level

    [[noreturn]] void refuserModele(const QString &quoi) const
    {
        throw ErreurEdition(erreursEdition::ModeleIncorrect,
                            QStringLiteral("Modèle d'édition %1 incorrect : %2")
                                .arg(QFileInfo(m.chemin).fileName(), quoi));
    }

    // ---- names, as the database stores them

    void resoudreTables()
    {
        for (const QString &t : m.tables()) {
            const QString stockee = base->nomTable(t);
            if (stockee.isEmpty())
                refuserModele(QStringLiteral("la table « %1 » n'existe pas dans la base").arg(t));
            // The query gives its tables no alias, so a table read twice would make its column
            // names ambiguous.
            for (const QString &deja : std::as_const(tables))
                if (deja.compare(stockee, Qt::CaseInsensitive) == 0)
                    refuserModele(QStringLiteral("la table « %1 » est lue deux fois").arg(t));
            // The order counts: requete takes the first table for FROM and table j + 1 for join j.
            tables << stockee;
        }
    }

    QString tableStockee(const QString &t) const
    {
        for (const QString &s : tables)
            if (s.compare(t, Qt::CaseInsensitive) == 0)
                return s;
        return QString();
    }

    ChampFormule champFormule(const QString &t, const QString &c) const
    {
        // Resolves a field of the selection formula. Unlike a template field it is not added to
        // champs, so a selection can filter on a column the report does not read.
        const QString table = tableStockee(t);
        if (table.isEmpty())
            throw ErreurEdition(erreursEdition::FormuleTable,
                                QStringLiteral("Formule de sélection incorrecte : la table « %1 » "
                                               "n'est pas lue par le modèle %2")
                                    .arg(t, QFileInfo(m.chemin).fileName()));
        const QString colonne = base->nomColonne(table, c);
        if (colonne.isEmpty())
            throw ErreurEdition(erreursEdition::FormuleChamp,
                                QStringLiteral("Formule de sélection incorrecte : le champ {%1.%2} "
                                               "n'existe pas")
                                    .arg(t, c));
        return {table, colonne, base->typeChamp(table, colonne)};
    }

    // Index of a template field in the selected columns (added on first use).
    int indexChamp(const RefChamp &r)
    {
        const QString cle = (r.table + QLatin1Char('.') + r.colonne).toLower();
        if (const auto it = index.constFind(cle); it != index.constEnd())
            return it.value();
        const int i = resoudreChamp(r);
        index.insert(cle, i);
        return i;
    }

    int indexConnu(const RefChamp &r) const
    {
        return index.value((r.table + QLatin1Char('.') + r.colonne).toLower(), -1);
    }

    // A field of a line: a column, or a row total.
    static QString cleTotal(const ElementLigne &e)
    {
        // A range M1 to M3 of table L gives "total(l.m1..m3)", a single column "total(l.m1..)".
        // Two elements with the same total thus share one selected column.
        QStringList t;
        for (const PlageTotal &p : e.total)
            t << p.debut.table + QLatin1Char('.') + p.debut.colonne + QStringLiteral("..") + p.fin;
        return QStringLiteral("total(") + t.join(QLatin1Char(',')).toLower() + QLatin1Char(')');
    }
    // A total becomes one computed column of the query: each range is widened to all the table's
    // columns from its first to its last, in table order, and the terms of all ranges are added up
    // in SQL. It is typed Nombre, so it is formatted, summed and counted like a stored number.
    int indexChamp(const ElementLigne &e)
    {
        if (e.total.isEmpty())
            return indexChamp(e.champ);
        const QString cle = cleTotal(e);
        if (const auto it = index.constFind(cle); it != index.constEnd())
            return it.value();
        QStringList termes;
        for (const PlageTotal &p : e.total) {
            const RefChamp debut = p.debut;
            const QString table = tableStockee(debut.table);
            if (table.isEmpty())
                refuserModele(QStringLiteral("{%1} : la table « %2 » n'est pas dans [Source]")
                                  .arg(cle, debut.table));
            const QStringList colonnes = base->colonnes(table);
            // Position of a column in its table. refuserModele never returns, so the lambda needs
            // no value for an unknown name.
            auto rang = [&](const QString &c) {
                for (int i = 0; i < colonnes.size(); ++i)
                    if (colonnes.at(i).compare(c, Qt::CaseInsensitive) == 0)
                        return i;
                refuserModele(QStringLiteral("le champ {%1.%2} n'existe pas dans la base")
                                  .arg(debut.table, c));
            };
            const int premier = rang(debut.colonne);
            const int dernier = p.fin.isEmpty() ? premier : rang(p.fin);
            if (dernier < premier)
                refuserModele(QStringLiteral("{%1} : « %2 » vient avant « %3 » dans la table")
                                  .arg(cle, p.fin, debut.colonne));
            for (int i = premier; i <= dernier; ++i) {
                if (!estNombre(base->typeChamp(table, colonnes.at(i))))
                    refuserModele(QStringLiteral("{%1} : la colonne %2 n'est pas un nombre")
                                      .arg(cle, colonnes.at(i)));
                // In SQL one null term would make the whole sum null; COALESCE counts it as 0.
                termes << QStringLiteral("COALESCE(") + Base::citer(table) + QLatin1Char('.') +
                              Base::citer(colonnes.at(i)) + QStringLiteral(", 0)");
            }
        }
        ChampLu c;
        c.type = TypeChamp::Nombre;
        c.calcul = QLatin1Char('(') + termes.join(QStringLiteral(" + ")) + QLatin1Char(')');
        champs.append(c);
        index.insert(cle, int(champs.size()) - 1);
        return int(champs.size()) - 1;
    }
    int indexConnu(const ElementLigne &e) const
    {
        return e.total.isEmpty() ? indexConnu(e.champ) : index.value(cleTotal(e), -1);
    }

    int resoudreChamp(const RefChamp &r)
    {
        const QString table = tableStockee(r.table);
        if (table.isEmpty())
            refuserModele(QStringLiteral("{%1.%2} : la table « %1 » n'est pas dans [Source]")
                              .arg(r.table, r.colonne));
        const QString colonne = base->nomColonne(table, r.colonne);
        if (colonne.isEmpty())
            refuserModele(QStringLiteral("le champ {%1.%2} n'existe pas dans la base")
                              .arg(r.table, r.colonne));
        // A column already selected is reused, whatever key led to it, so it is read and copied
        // once per row.
        for (int i = 0; i < champs.size(); ++i)
            if (champs.at(i).table == table && champs.at(i).colonne == colonne)
                return i;
        champs.append({table, colonne, base->typeChamp(table, colonne), QString()});
        return int(champs.size()) - 1;
    }

    void agreger(int colonne)
    {
        // A sum and a count of the same column share one slot. If column 5 is met first and then
        // column 2, they get slots 0 and 1, and agregats is [5, 2].
        if (!slot.contains(colonne)) {
            slot.insert(colonne, int(agregats.size()));
            agregats.append(colonne);
        }
    }

    void collecterLignes(const QList<LigneModele> &lignes)
    {
        for (const LigneModele &l : lignes)
            for (const ElementLigne &e : l.elements) {
                if (e.genre == ElementLigne::Genre::Champ ||
                    e.genre == ElementLigne::Genre::Somme ||
                    e.genre == ElementLigne::Genre::Compte) {
                    const int i = indexChamp(e);
                    if (e.genre == ElementLigne::Genre::Somme &&
                        champs.at(i).type != TypeChamp::Monnaie &&
                        champs.at(i).type != TypeChamp::Nombre)
                        refuserModele(
                            QStringLiteral("somme({%1.%2}) : la colonne n'est pas un nombre")
                                .arg(e.champ.table, e.champ.colonne));
                    if (e.genre != ElementLigne::Genre::Champ)
                        agreger(i);
                }
            }
    }

    // Fixes the columns of the query. It runs after resoudreTables and before compilerSections and
    // requete, which rely on the indexes and slots given here. Group keys are selected even when
    // no line prints them, because the walk compares them from row to row.
    void collecterChamps()
    {
        for (const NiveauGroupe &g : m.groupes)
            indexGroupes << indexChamp(g.champ);
        for (const CleTri &t : m.tris)
            indexTris << indexChamp(t.champ);
        for (const Jointure &j : m.jointures)
            for (const auto &e : j.egalites) {
                indexChamp(e.first); // checks both sides exist
                indexChamp(e.second);
            }
        // The page header and footer belong to no row, and livrer renders them without one, so a
        // field there would have no value to print.
        for (const LigneModele &l : m.entetePage + m.piedPage)
            for (const ElementLigne &e : l.elements)
                if (e.genre == ElementLigne::Genre::Champ)
                    refuserModele(QStringLiteral("les champs de la base ne se placent pas dans "
                                                 "[EnTetePage] ni [PiedPage]"));
        collecterLignes(m.entete);
        collecterLignes(m.detail);
        collecterLignes(m.pied);
        for (const NiveauGroupe &g : m.groupes) {
            collecterLignes(g.entete);
            collecterLignes(g.pied);
        }
    }

    // ---- the template's lines, resolved once

    ElementCompile compiler(const ElementLigne &e) const
    {
        ElementCompile c;
        c.genre = e.genre;
        c.largeur = e.largeur;
        c.format = e.format;
        switch (e.genre) {
        case ElementLigne::Genre::Texte:
            c.texte = e.texte;
            break;
        case ElementLigne::Genre::Formule:
            // The formula is looked up by its lower-cased name. Its text is the same on every
            // line, so line breaks are taken out once here and not at each rendering.
            c.texte = surUneLigne(formules.value(e.texte.toLower()));
            break;
        case ElementLigne::Genre::Titre:
            c.texte = titre;
            break;
        case ElementLigne::Genre::Champ:
        case ElementLigne::Genre::Somme:
        case ElementLigne::Genre::Compte:
            c.colonne = indexConnu(e); // known: every section's fields are collected
            c.type = champs.at(c.colonne).type;
            c.slot = slot.value(c.colonne, -1);
            break;
        case ElementLigne::Genre::Page:
        case ElementLigne::Genre::Pages:
        case ElementLigne::Genre::Date:
        case ElementLigne::Genre::CompteFiches:
            break;
        }
        // A field is a number by its column's type. Sums, counts and page numbers are numbers
        // whatever they come from, so they too align right by default and are never cut.
        c.nombre = e.genre == ElementLigne::Genre::Champ ? estNombre(c.type)
                   : e.genre != ElementLigne::Genre::Texte &&
                       e.genre != ElementLigne::Genre::Formule &&
                       e.genre != ElementLigne::Genre::Date &&
                       e.genre != ElementLigne::Genre::Titre;
        if (e.genre == ElementLigne::Genre::Somme ||
            (e.genre == ElementLigne::Genre::Champ && c.nombre))
            c.motif = edition::FormatNombre(
                e.format.isEmpty() && c.type == TypeChamp::Monnaie ? MotifMontant : e.format);
        // An alignment written in the template wins over the default.
        c.alignement = !e.alignement.isNull() ? e.alignement
                       : c.nombre             ? QLatin1Char('>')
                                              : QLatin1Char('<');
        return c;
    }

    Section compiler(const QList<LigneModele> &lignes) const
    {
        Section s;
        for (const LigneModele &l : lignes) {
            LigneCompilee c;
            for (const ElementLigne &e : l.elements)
                c.append(compiler(e));
            s.append(c);
        }
        return s;
    }

    // Runs once the fields, slots, formulas and title are known, as compiler copies them into the
    // elements; a later change to them would not reach the lines.
    void compilerSections()
    {
        entete = compiler(m.entete);
        entetePage = compiler(m.entetePage);
        detail = compiler(m.detail);
        piedPage = compiler(m.piedPage);
        pied = compiler(m.pied);
        for (const NiveauGroupe &g : m.groupes) {
            enteteGroupe.append(compiler(g.entete));
            piedGroupe.append(compiler(g.pied));
        }
    }

    QString expression(int i) const
    {
        if (!champs.at(i).calcul.isEmpty())
            return champs.at(i).calcul;
        return Base::citer(champs.at(i).table) + QLatin1Char('.') +
               Base::citer(champs.at(i).colonne);
    }

    // For the two sides of a join, which collecterChamps has already checked. It asks base again,
    // so it works only while the constructor runs.
    QString expression(const RefChamp &r) const
    {
        return Base::citer(tableStockee(r.table)) + QLatin1Char('.') +
               Base::citer(base->nomColonne(tableStockee(r.table), r.colonne));
    }

    // Column i of the result is champs[i], under the alias "c" followed by i. Group keys lead the
    // ORDER BY, before the template's own sorts, because the walk knows a group only as a run of
    // neighbouring rows with the same key.
    QString requete(const ConditionEdition &condition) const
    {
        QStringList cols;
        for (int i = 0; i < champs.size(); ++i)
            cols << expression(i) + QStringLiteral(" AS c") + QString::number(i);
        // With no field at all the rows must still be counted and their detail lines printed. The
        // row copy is then made with 0 columns, so this constant is not stored.
        if (cols.isEmpty())
            cols << QStringLiteral("1 AS c0");
        QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM ") + Base::citer(tables.first());
        for (int j = 0; j < m.jointures.size(); ++j) {
            const Jointure &jt = m.jointures.at(j);
            QStringList egalites;
            for (const auto &e : jt.egalites)
                egalites << expression(e.first) + QStringLiteral(" = ") + expression(e.second);
            sql += (jt.externe ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN ")) +
                   Base::citer(tables.at(j + 1)) + QStringLiteral(" ON ") +
                   egalites.join(QStringLiteral(" AND "));
        }
        // The condition's values are not in this text: they travel in condition.params, which the
        // constructor hands to Lecture beside it.
        if (!condition.sql.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition.sql;
        QStringList ordre;
        for (int i : std::as_const(indexGroupes))
            ordre << expression(i);
        for (int k = 0; k < indexTris.size(); ++k)
            ordre << expression(indexTris.at(k)) +
                         (m.tris.at(k).decroissant ? QStringLiteral(" DESC") : QString());
        if (!ordre.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + ordre.join(QStringLiteral(", "));
        return sql;
    }
};

namespace {

// One section to place while a row is under way: its lines, the row they print (the group's
// first row for a header, its last for a footer), and the counts and sums they print.
struct Evenement
{
    enum Ligne { Aucune, Precedente, Courante };
    const Section *lignes = nullptr;
    Ligne ligne = Aucune;
    int niveau = -1;     // totals of a group of this level; -1 the whole report
    int incremente = -1; // level whose group starts here
    bool saut = false;   // a group that asks to start a new page
};

// Null as the rows are read (Lecture, the copy): a variant without value. No other value is
// null, so this is QVariant::isNull without its call.
bool estNul(const QVariant &v)
{
    return !v.isValid();
}

bool memeCle(const QVariant &a, const QVariant &b)
{
    // Two nulls belong to the same group; a null and a value do not.
    if (estNul(a) || estNul(b))
        return estNul(a) == estNul(b);
    // Case does not break a group: "Dupont" followed by "DUPONT" goes on in the same one. The
    // texts are reached through constData, which spares a QString per comparison.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString &x = *static_cast<const QString *>(a.constData());
        const QString &y = *static_cast<const QString *>(b.constData());
        return x == y || x.compare(y, Qt::CaseInsensitive) == 0;
    }
    // A text against another type is compared by its text form, again without regard to case.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

// A value placed in its width, at the end of line `s`. Numbers are never cut: a wrong amount
// is worse than a line pushed to the right.
void cadrer(QString &s, QStringView v, const ElementCompile &e)
{
    // In width 5 the text "Bonjour" prints as "Bonjo", while the number "12345.67" prints whole
    // and shifts what follows.
    if (e.largeur < 0 || v.size() >= e.largeur) {
        s += e.largeur < 0 || e.nombre ? v : v.left(e.largeur);
        return;
    }
    const qsizetype manque = e.largeur - v.size();
    // For 5 characters in width 8, manque is 3: '>' puts 3 blanks before, '^' 1 before and 2
    // after, any other alignment 3 after.
    const qsizetype avant = e.alignement == QLatin1Char('>')   ? manque
                            : e.alignement == QLatin1Char('^') ? manque / 2
                                                               : 0;
    s.resize(s.size() + avant, QLatin1Char(' '));
    s += v;
    s.resize(s.size() + manque - avant, QLatin1Char(' '));
}

// The walk over the rows that both passes make: the first only counts lines and notes where
// pages start, the second prints them.
class Marche
{
public:
    using Recevoir = std::function<bool(int index, const PageEditee &page)>; // false: stop

    Marche(Composition::Donnees &d, bool imprimer) : m_d(d), m_imprimer(imprimer)
    {
        // -1 stands before the first group: the first header event of a level brings it to 0, the
        // first entry of that level's totals.
        m_ordinaux = QVector<int>(int(d.m.groupes.size()), -1);
    }

    // First pass: reads the query, copies the rows, counts and sums the groups. Only the
    // columns that break groups or are summed are taken as values here.
    void premierePasse(Lecture &q)
    {
        const int n = int(m_d.champs.size());
        // Sorted and made unique because a column can both break groups and be summed. The other
        // cells of `ligne` stay null, which this pass can afford since it renders no line.
        QVector<int> utiles =
            QVector<int>(m_d.indexGroupes.begin(), m_d.indexGroupes.end()) + m_d.agregats;
        std::sort(utiles.begin(), utiles.end());
        utiles.erase(std::unique(utiles.begin(), utiles.end()), utiles.end());
        m_d.niveaux = QVector<TotauxNiveau>(int(m_d.m.groupes.size()));
        for (TotauxNiveau &t : m_d.niveaux)
            t.agregats = int(m_d.agregats.size());
        m_d.general.agregats = int(m_d.agregats.size());
        // The whole report is a single group, open from the start.
        m_d.general.nouveauGroupe();
        qint64 positionPrecedente = 0;
        qint64 r = 0;
        QVariantList ligne(n);
        while (q.suivante()) {
            // Taken before the row is added, so it is where the row begins.
            const qint64 position = m_d.copie->position();
            m_d.copie->ajouter(q, n);
            for (int i : std::as_const(utiles))
                ligne[i] = q.valeur(i);
            m_precedente.swap(m_courante);
            m_courante = ligne;
            // A page that starts at row r needs row r - 1 again, for the footers and for the group
            // test, so its start keeps that row's position. Row 0 has none before it and keeps its
            // own.
            m_positionPrecedente = r > 0 ? positionPrecedente : position;
            const int k = niveauRompu(r, false);
            // A break at one level opens a group at every deeper level. Keys (1,1), (1,2), (2,2)
            // give level 0 groups of 2 and 1 rows, and level 1 three groups of 1, though the
            // second key is unchanged in the last row.
            for (int niv = k; niv < m_d.niveaux.size(); ++niv)
                m_d.niveaux[niv].nouveauGroupe();
            cumuler();
            evenementsDe(r, false, 0, 0);
            positionPrecedente = position;
            ++r;
        }
        // Set before the closing call, because evenementsDe uses it to tell an empty report from
        // the end of a filled one.
        m_d.fiches = r;
        m_d.copie->terminer();
        // The last row becomes the previous one, as if another row had followed, since the closing
        // footers print the previous row.
        m_precedente.swap(m_courante);
        m_positionPrecedente = positionPrecedente;
        evenementsDe(r, true, 0, 0);
        if (m_d.pages.isEmpty()) {
            Reprise vide;
            // A row number beyond the end makes imprimerDepuis skip the walk and deliver one page
            // with an empty body, so a report has at least one page.
            vide.ligne = r + 1; // nothing to print
            vide.ordinaux = m_ordinaux;
            m_d.pages.append(vide);
        }
    }

    // Second pass from the start of page `index`, printing pages until `recevoir` says stop.
    void imprimerDepuis(int index, const Recevoir &recevoir)
    {
        m_recevoir = recevoir;
        const Reprise &rp = m_d.pages.at(index);
        m_page = index;
        m_pageCourante = index + 1;
        // The page counts as open already, so placer does not start another one for its first
        // section.
        m_pageOuverte = true;
        m_lignes = 0;
        m_corps.clear();
        // The ordinals were noted after the resumed event had made its start, so that event must
        // not count its group again.
        m_ordinaux = rp.ordinaux;
        if (rp.ligne <= m_d.fiches) {
            const int n = int(m_d.champs.size());
            CopieLignes::Lecteur lecteur(*m_d.copie, rp.position);
            if (rp.ligne > 0)
                lecteur.lire(m_precedente, n);
            qint64 r = rp.ligne;
            int evenement = rp.evenement;
            int rang = rp.rang;
            while (!m_arret) {
                // On the first turn m_precedente has just been read from the copy, and swapping
                // would lose it.
                if (r > 0 && r != rp.ligne)
                    m_precedente.swap(m_courante);
                if (r < m_d.fiches)
                    lecteur.lire(m_courante, n);
                // Row number m_d.fiches is no row: it stands for the end, with the closing footers
                // and the report footer.
                evenementsDe(r, r == m_d.fiches, evenement, rang);
                if (r == m_d.fiches)
                    break;
                // Only the first row resumes midway; from the next one on, rang -1 makes every
                // event run in full from the first.
                evenement = 0;
                rang = -1;
                ++r;
            }
        }
        // A page is delivered when the next one starts, so the last page is still waiting here.
        if (!m_arret)
            livrer();
    }

private:
    // The first level whose key changes at row r (0 for the first and for the end).
    int niveauRompu(qint64 r, bool fin) const
    {
        // Nothing comes before row 0 and nothing after the end, so every level breaks there.
        if (r == 0 || fin)
            return 0;
        for (int niv = 0; niv < m_d.indexGroupes.size(); ++niv) {
            const int c = m_d.indexGroupes.at(niv);
            if (!memeCle(m_precedente.at(c), m_courante.at(c)))
                return niv;
        }
        // One past the last level: no group ends or starts at this row.
        return int(m_d.indexGroupes.size());
    }

    void cumuler()
    {
        const int a = int(m_d.agregats.size());
        auto ajouter = [&](TotauxNiveau &t) {
            // The row counts in the group opened last at each level, so nouveauGroupe must have
            // run for this row first.
            const qsizetype g = t.fiches.size() - 1;
            ++t.fiches[g];
            for (int s = 0; s < a; ++s) {
                const QVariant &v = m_courante.at(m_d.agregats.at(s));
                // Nulls are neither summed nor counted: 10, null and 5 give a sum of 15 and a
                // count of 2, while fiches still counts 3 rows.
                if (estNul(v))
                    continue;
                t.sommes[g * a + s] += Currency::fromVariant(v);
                ++t.comptes[g * a + s];
            }
        };
        for (TotauxNiveau &t : m_d.niveaux)
            ajouter(t);
        ajouter(m_d.general);
    }

    // The sections of row r (r == fiches: the end), from event `depuis` on; `rang` >= 0 resumes
    // that event at that line, its start already made.
    void evenementsDe(qint64 r, bool fin, int depuis, int rang)
    {
        const Modele &m = m_d.m;
        const int groupes = int(m.groupes.size());
        // The sections in print order: report header, footers from the deepest level up to k,
        // headers from k down, then the detail or the report footer. With 3 levels and k = 1 that
        // is footers 2 and 1, headers 1 and 2. Reprise::evenement is an index in this list, so
        // both passes must build it alike, empty sections included.
        QVarLengthArray<Evenement, 16> ev;
        const bool aucune = m_d.fiches == 0 && fin;
        if (r == 0 || aucune) {
            Evenement e{&m_d.entete, aucune ? Evenement::Aucune : Evenement::Courante, -1, -1, false};
            ev.append(e);
        }
        // Without any row, k = groupes leaves out every group header and footer: only the report's
        // own header and footer remain.
        const int k = aucune ? groupes : niveauRompu(r, fin);
        if (r > 0)
            for (int niv = groupes - 1; niv >= k; --niv)
                ev.append(
                    Evenement{&m_d.piedGroupe.at(niv), Evenement::Precedente, niv, -1, false});
        // The page break is read from the outermost level that changes, k, and not for the first
        // row.
        if (!fin)
            for (int niv = k; niv < groupes; ++niv)
                ev.append(Evenement{&m_d.enteteGroupe.at(niv), Evenement::Courante, niv, niv,
                                    r > 0 && niv == k && m.groupes.at(niv).sautDePage});
        // Level -2 is neither a group nor the whole report: rendre finds no totals for a detail
        // line.
        if (!fin)
            ev.append(Evenement{&m_d.detail, Evenement::Courante, -2, -1, false});
        else
            ev.append(Evenement{&m_d.pied, aucune ? Evenement::Aucune : Evenement::Precedente, -1, -1,
                                false});
        for (int i = depuis; i < ev.size() && !m_arret; ++i) {
            const Evenement &e = ev.at(i);
            // The first pass also gives rang 0, hence the test of m_imprimer: nothing is resumed
            // there.
            const bool repris = i == depuis && rang >= 0 && m_imprimer;
            if (!repris) {
                // Done even when the header has no line, so that the ordinal keeps in step with
                // the entries made by nouveauGroupe. Footers come earlier in the list and so still
                // see the group that ends.
                if (e.incremente >= 0)
                    ++m_ordinaux[e.incremente];
                // The request stays pending when the header is empty, because placer returns
                // before using it; the next section that has lines then starts the page.
                m_saut = m_saut || e.saut;
            }
            placer(r, i, e, repris ? rang : -1);
        }
    }

    // Adds the lines of a section, kept on one page when they fit.
    void placer(qint64 r, int evenement, const Evenement &e, int reprise)
    {
        const int taille = int(e.lignes->size());
        if (taille == 0)
            return;
        int debut = 0;
        if (reprise >= 0) {
            debut = reprise;
        } else {
            // Opens the very first page, and only once there is a line to put on it.
            if (!m_pageOuverte)
                nouvellePage(r, evenement, 0);
            // A page that is still empty already serves as the new one; breaking again would leave
            // a blank page.
            if (m_saut && m_lignes > 0)
                nouvellePage(r, evenement, 0);
            m_saut = false;
            // With a capacity of 50 and 47 lines used, a section of 5 moves whole to the next
            // page. One of 60 fits on no page, so it starts here and runs over 3, 50 and 7 lines.
            if (taille <= m_d.capacite && m_lignes + taille > m_d.capacite)
                nouvellePage(r, evenement, 0);
        }
        for (int i = debut; i < taille && !m_arret; ++i) {
            if (m_lignes >= m_d.capacite)
                nouvellePage(r, evenement, i);
            // nouvellePage may just have delivered the last page wanted, in which case no line
            // must be added.
            if (m_arret)
                return;
            ++m_lignes;
            if (m_imprimer)
                m_corps << rendre(e.lignes->at(i), e);
        }
    }

    void nouvellePage(qint64 r, int evenement, int rang)
    {
        // At the same point of the walk, printing delivers the page that ends, while the first
        // pass notes where the new one begins.
        if (m_imprimer) {
            if (m_pageOuverte && !livrer())
                return;
        } else {
            Reprise p;
            p.ligne = r;
            p.position = m_positionPrecedente;
            p.evenement = evenement;
            p.rang = rang;
            p.ordinaux = m_ordinaux;
            m_d.pages.append(p);
        }
        ++m_page;
        m_pageCourante = m_page + 1; // {page} in a body line: the page it prints on
        m_pageOuverte = true;
        m_lignes = 0;
        m_corps.clear();
    }

    // Hands the page under way over; false (and stop) when no more are wanted.
    bool livrer()
    {
        PageEditee page;
        // A default Evenement has no row and the level of the whole report, so a count of rows in
        // a page header gives the report's total.
        for (const LigneCompilee &l : std::as_const(m_d.entetePage))
            page.entete << rendre(l, Evenement{});
        page.corps = m_corps;
        for (const LigneCompilee &l : std::as_const(m_d.piedPage))
            page.pied << rendre(l, Evenement{});
        if (!m_recevoir(m_page, page))
            m_arret = true;
        return !m_arret;
    }

    // A field's value as it prints, at the end of `v`.
    static void ecrireValeur(QString &v, const ElementCompile &el, const QVariant &valeur)
    {
        if (estNul(valeur))
            return;
        switch (el.type) {
        case TypeChamp::Monnaie:
            el.motif.ecrire(v, Currency::fromVariant(valeur));
            return;
        case TypeChamp::Nombre:
            try {
                el.motif.ecrire(v, Currency::fromVariant(valeur));
            } catch (const DepassementMonnaie &) {
                // a number no amount could hold prints as the number it is
                v += el.format.isEmpty() ? texteNombre(valeur.toDouble())
                                         : Format(valeur.toDouble(), el.format);
            }
            return;
        case TypeChamp::Date: {
            // A value that does not read as a date prints as it is stored.
            const QDate d = dateStockee(valeur);
            v += d.isValid() ? edition::texteDate(d, el.format) : valeur.toString();
            return;
        }
        case TypeChamp::OuiNon:
            v += valeur.toDouble() != 0 ? QStringLiteral("Oui") : QStringLiteral("Non");
            return;
        case TypeChamp::Texte:
        case TypeChamp::Memo:
            break;
        }
        v += surUneLigne(valeur.toString());
    }

    // A stored date: a QDate, or the text whose first ten characters are its ISO form.
    static QDate dateStockee(const QVariant &valeur)
    {
        if (valeur.typeId() == QMetaType::QDate)
            return valeur.toDate();
        // "2024-03-15 10:00:00" is read as "2024-03-15"; the time is dropped.
        return QDate::fromString(valeur.toString().left(10), Qt::ISODate);
    }

    // One template line with the row and the totals of its section.
    QString rendre(const LigneCompilee &l, const Evenement &e) const
    {
        const QVariantList *ligne = e.ligne == Evenement::Courante     ? &m_courante
                                    : e.ligne == Evenement::Precedente ? &m_precedente
                                                                       : nullptr;
        // The totals are complete since the first pass, so a header can print the sum of the group
        // it only opens.
        const TotauxNiveau *t = e.niveau == -1  ? &m_d.general
                                : e.niveau >= 0 ? &m_d.niveaux.at(e.niveau)
                                                : nullptr;
        // The whole report has a single entry, at index 0; a level has one per group, and the
        // ordinal picks the current one.
        const qsizetype g = e.niveau >= 0 ? m_ordinaux.at(e.niveau) : 0;
        const int a = int(m_d.agregats.size());
        // Built in buffers kept from line to line; each line is then copied at its own size.
        QString &s = m_ligne;
        QString &v = m_valeur;
        s.resize(0);
        for (const ElementCompile &el : l) {
            switch (el.genre) {
            case ElementLigne::Genre::Texte:
                s += el.texte;
                continue;
            case ElementLigne::Genre::Formule:
            case ElementLigne::Genre::Titre:
                cadrer(s, el.texte, el);
                continue;
            default:
                break;
            }
            v.resize(0);
            switch (el.genre) {
            case ElementLigne::Genre::Champ:
                if (ligne)
                    ecrireValeur(v, el, ligne->at(el.colonne));
                break;
            case ElementLigne::Genre::Page:
                v.setNum(m_pageCourante);
                break;
            case ElementLigne::Genre::Pages:
                // Known on page 1 already, because the first pass has noted every page start.
                v.setNum(m_d.pages.size());
                break;
            case ElementLigne::Genre::Date:
                if (!m_aujourdhui.isValid()) // one date on every page of a run
                    m_aujourdhui = edition::aujourdhui();
                v = edition::texteDate(m_aujourdhui, el.format);
                break;
            case ElementLigne::Genre::Somme:
                el.motif.ecrire(v, t ? t->sommes.at(g * a + el.slot) : Currency());
                break;
            case ElementLigne::Genre::Compte:
                v.setNum(t ? t->comptes.at(g * a + el.slot) : 0);
                break;
            case ElementLigne::Genre::CompteFiches:
                v.setNum(t ? t->fiches.at(g) : 0);
                break;
            default:
                break;
            }
            cadrer(s, v, el);
        }
        // The page is as wide as its grid; trailing blanks print nothing.
        qsizetype f = qMin<qsizetype>(s.size(), m_d.colonnes);
        while (f > 0 && s.at(f - 1) == QLatin1Char(' '))
            --f;
        return QString(s.constData(), f);
    }

    Composition::Donnees &m_d;
    bool m_imprimer;
    Recevoir m_recevoir;
    QVariantList m_precedente, m_courante;
    // Position in the copy of the row before the current one; the first pass alone keeps it up to
    // date, for Reprise.
    qint64 m_positionPrecedente = 0;
    // The current group at each level, as an index in that level's TotauxNiveau.
    QVector<int> m_ordinaux;
    bool m_saut = false;
    bool m_pageOuverte = false;
    // Raised when the receiver wants no more pages; the loops of the walk test it to stop.
    bool m_arret = false;
    // Body lines on the current page. Both passes count them, while m_corps grows only when
    // printing.
    int m_lignes = 0;
    int m_page = -1;
    int m_pageCourante = 0;
    QStringList m_corps;
    mutable QString m_ligne, m_valeur;
    mutable QDate m_aujourdhui;
};

} // namespace

Composition::Composition(const Modele &modele, const Base &base, const QString &selection,
                         const ValeursFormules &formules, const QString &titre)
    : d(std::make_unique<Donnees>())
{
    // The order matters: the tables first, then the fields found in them, then the lines compiled
    // from those fields. The formulas and the title must be in place before compilerSections,
    // which copies their text. A bad template or selection throws before the report's query is
    // run.
    d->m = modele;
    d->formules = formules;
    d->titre = titre;
    d->base = &base;
    d->resoudreTables();
    d->collecterChamps();
    d->compilerSections();
    const ConditionEdition condition = traduireFormule(
        selection, [this](const QString &t, const QString &c) { return d->champFormule(t, c); });
    d->colonnes = modele.paysage ? ColonnesPaysage : ColonnesPortrait;
    d->lignesParPage = modele.paysage ? LignesPaysage : LignesPortrait;
    // Lines left for the body: on a page of 60, a header of 4 and a footer of 2 leave 54.
    d->capacite = d->lignesParPage - int(modele.entetePage.size()) - int(modele.piedPage.size());
    // With no room for a single line, placer would start a page for each line and still overfill
    // it.
    if (d->capacite < 1)
        d->refuserModele(QStringLiteral("l'en-tête et le pied de page occupent toute la page"));
    Lecture q(base, d->requete(condition), condition.params);
    d->copie = std::make_unique<CopieLignes>();
    Marche(*d, false).premierePasse(q);
    // From here on the pages come from the copy alone, so the caller's Base need not outlive the
    // constructor.
    d->base = nullptr;
}

// Defined here, where Donnees is complete, because unique_ptr must know the type it deletes.
Composition::~Composition() = default;

QString Composition::titre() const
{
    return d->titre;
}
bool Composition::paysage() const
{
    return d->m.paysage;
}
int Composition::colonnes() const
{
    return d->colonnes;
}
int Composition::lignesParPage() const
{
    return d->lignesParPage;
}
int Composition::nombrePages() const
{
    return int(d->pages.size());
}
qint64 Composition::nombreFiches() const
{
    return d->fiches;
}

PageEditee Composition::page(int index) const
{
    PageEditee resultat;
    if (index < 0 || index >= nombrePages())
        return resultat;
    // Starts at the place noted for this page and stops after one delivery, so earlier pages are
    // not composed again. An index out of range has already given an empty page.
    Marche(*d, true).imprimerDepuis(index, [&](int, const PageEditee &p) {
        resultat = p;
        return false;
    });
    return resultat;
}

void Composition::parcourir(const std::function<void(int, const PageEditee &)> &recevoir) const
{
    // One walk for all the pages: the copy is opened once and read from start to end, where a call
    // to page for each would reopen it every time.
    Marche(*d, true).imprimerDepuis(0, [&](int i, const PageEditee &p) {
        recevoir(i, p);
        return true;
    });
}

EditionMiseEnPage Composition::tout() const
{
    EditionMiseEnPage e;
    e.titre = d->titre;
    e.paysage = d->m.paysage;
    e.colonnes = d->colonnes;
    e.lignesParPage = d->lignesParPage;
    // Each line is made at its own size, so the pages are kept as they come.
    parcourir([&](int, const PageEditee &p) { e.pages.append(p); });
    return e;
}

EditionMiseEnPage composerEdition(const Modele &modele, const Base &base, const QString &selection,
                                  const ValeursFormules &formules, const QString &titre)
{
    // The Composition is a temporary: its copy of the rows is deleted at the end of this
    // statement, when all the pages are already in memory.
    return Composition(modele, base, selection, formules, titre).tout();
}

} // namespace plat
