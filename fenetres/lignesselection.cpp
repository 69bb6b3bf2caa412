/*
 * Converts selection rows into condition text and back. construire resolves each row's column,
 * gets its literals from litteraux, and extends the condition and the readable text side by side.
 * analyser walks the text once with a Lecteur, expecting the pieces in the order construire writes
 * them. Both stop at the first row that does not fit and keep the rows before it. Values read back
 * take their date and decimal separators from the shared etat().
 */
#include "fenetres/lignesselection.h"
#include "commun/etat.h"
#include "fenetres/fexpr.h"
#include "platform/values/dates.h"

using plat::TypeChamp;

namespace selection {

namespace {

// Compared exactly, letter case included, whereas "entre" is recognised in any case through
// estEntre.
const QString COMME = QStringLiteral("comme");

QString separateurDate()
{
    return etat().SepDate.isEmpty() ? QStringLiteral("/") : etat().SepDate;
}

QString separateurDecimal()
{
    // Without the fallback an empty setting would drop the point of a number read back: 12.5 would
    // become 125.
    return etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal;
}

// The operator named by a symbol of the condition ("" when none).
QString operateurDe(const QString &symbole)
{
    // The list for Texte is searched whatever the column's type; analyser then checks that the
    // column's own type offers the operator found. Symbols are trimmed because they carry a
    // trailing blank.
    const QString s = symbole.toUpper();
    for (const QString &op : recherche::operateurs(TypeChamp::Texte))
        if (recherche::symbole(op).trimmed().toUpper() == s)
            return op;
    return QString();
}

// Reads the condition text from a position; every reader returns false, leaving the position
// where it was, when the text there does not fit.
class Lecteur
{
public:
    // Keeps a reference to the text, not a copy: the string must outlive the reader, as the local
    // texte in analyser does.
    explicit Lecteur(const QString &t) : m_t(t) {}

    bool fini() const { return m_i >= m_t.size(); }
    bool lire(const QString &attendu)
    {
        // mid is cut at the end of the text, so an expected piece that runs past it simply
        // compares unequal.
        if (m_t.mid(m_i, attendu.size()) != attendu)
            return false;
        m_i += int(attendu.size());
        return true;
    }
    // Characters up to the next blank (or the end, or one of `arrets`).
    QString mot(const QString &arrets = QString())
    {
        // The blank or stop character is left unread, for the caller to consume with lire. Two
        // blanks in a row therefore give an empty word.
        const int debut = m_i;
        while (m_i < m_t.size() && m_t.at(m_i) != QLatin1Char(' ') && !arrets.contains(m_t.at(m_i)))
            ++m_i;
        return m_t.mid(debut, m_i - debut);
    }

    bool valeur(TypeChamp type, bool comme, QString *v)
    {
        // lireValeur may give up halfway through a literal without undoing its reads, so the
        // position is restored here. *v is written only on success.
        const int debut = m_i;
        if (lireValeur(type, comme, v))
            return true;
        m_i = debut;
        return false;
    }

private:
    bool lireValeur(TypeChamp type, bool comme, QString *v)
    {
        switch (type) {
        case TypeChamp::Texte:
        case TypeChamp::Memo: {
            if (!lire(QStringLiteral("'")))
                return false;
            QString r;
            for (;;) {
                if (fini())
                    return false; // unterminated
                const QChar c = m_t.at(m_i++);
                if (c == QLatin1Char('\'')) {
                    // A doubled quote goes on as one character, a single one closes the literal:
                    // 'l''eau' gives l'eau. An " And " between the quotes stays part of the value.
                    if (m_i < m_t.size() && m_t.at(m_i) == QLatin1Char('\'')) {
                        r += c;
                        ++m_i;
                        continue;
                    }
                    break;
                }
                r += c;
            }
            // Only one star is removed: 'ab**' reads back as ab*.
            if (comme && r.endsWith(QLatin1Char('*')))
                r.chop(1);
            *v = r;
            return true;
        }
        case TypeChamp::Date: {
            if (!lire(QStringLiteral("#")))
                return false;
            const int fin = int(m_t.indexOf(QLatin1Char('#'), m_i));
            if (fin < 0)
                return false;
            // The literal is month first: #03/15/2024# splits into 03, 15 and 2024, and QDate gets
            // them as p[2], p[0], p[1]. A year that is not four characters long is refused, so 24
            // is not taken for the year 24.
            const QStringList p = m_t.mid(m_i, fin - m_i).split(QLatin1Char('/'));
            if (p.size() != 3 || p[2].size() != 4)
                return false;
            bool ok1 = false, ok2 = false, ok3 = false;
            const QDate d(p[2].toInt(&ok3), p[0].toInt(&ok1), p[1].toInt(&ok2));
            if (!ok1 || !ok2 || !ok3 || !d.isValid())
                return false;
            m_i = fin + 1;
            *v = plat::dateCourte(d, separateurDate());
            return true;
        }
        case TypeChamp::OuiNon: {
            const QString m = mot(QStringLiteral(")")).toUpper();
            if (m == QLatin1String("TRUE"))
                *v = QStringLiteral("Vrai");
            else if (m == QLatin1String("FALSE"))
                *v = QStringLiteral("Faux");
            else
                return false;
            return true;
        }
        // Both number types leave the switch and share the reading below it.
        case TypeChamp::Nombre:
        case TypeChamp::Monnaie:
            break;
        }
        // Stopping at the closing parenthesis matters for the second bound: in "(Prix Between 1
        // And 5)" the word is 5, and the parenthesis is left for analyser.
        QString m = mot(QStringLiteral(")"));
        int i = m.startsWith(QLatin1Char('-')) ? 1 : 0;
        int chiffres = 0, points = 0;
        for (; i < m.size(); ++i) {
            const QChar c = m.at(i);
            if (c == QLatin1Char('.'))
                ++points;
            else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                ++chiffres;
            else
                return false;
        }
        // -.5 and 12. pass; a lone minus sign and 1.2.3 are refused here, and 1e5 already in the
        // loop.
        if (chiffres == 0 || points > 1)
            return false;
        *v = m.replace(QLatin1Char('.'), separateurDecimal());
        return true;
    }

    const QString &m_t;
    int m_i = 0;
};

} // namespace

QVector<Colonne> colonnesTable(const plat::Base &b, const QString &table)
{
    QVector<Colonne> r;
    for (const QString &c : b.colonnes(table)) {
        Colonne col;
        col.nom = c;
        col.libelle = recherche::libelle(b, table, c);
        try {
            col.type = b.typeChamp(table, c);
        } catch (const plat::ErreurBase &) {
            // A type that cannot be told costs only that column its type, not the whole list.
            // Errors from reading the column list itself still reach the caller.
            col.type = TypeChamp::Nombre; // "other"
        }
        r << col;
    }
    return r;
}

int indexColonne(const QVector<Colonne> &colonnes, const QString &nom)
{
    // Only the name looked for is trimmed; the stored names are compared as they are.
    const QString n = nom.trimmed();
    for (int i = 0; i < colonnes.size(); ++i)
        if (colonnes.at(i).nom.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Litteraux litteraux(const Ligne &l, TypeChamp type)
{
    Litteraux r;
    const bool entre = recherche::estEntre(l.operateur);
    // Handles one value: a blank sets vide, an unwritable one clears valide. With "entre" one row
    // can do both, and neither case writes a literal.
    auto un = [&](const QString &v, bool comme, QString *lit) {
        if (v.trimmed().isEmpty()) {
            r.vide = true;
            return;
        }
        // No earlier literal is passed, so a yes/no column given another text comes back with an
        // empty literal. The test on an empty texte counts that as a fault too.
        const recherche::Litteral x = recherche::litteral(type, v, comme);
        if (!x.valide || x.texte.isEmpty())
            r.valide = false;
        else
            *lit = x.texte;
    };
    un(l.valeur1, l.operateur == COMME, &r.valeur1);
    if (entre)
        un(l.valeur2, false, &r.valeur2);
    return r;
}

Expression construire(const QVector<Ligne> &lignes, const QVector<Colonne> &colonnes)
{
    Expression e;
    for (int k = 0; k < lignes.size() && k < NombreLignes; ++k) {
        const Ligne &l = lignes.at(k);
        if (k > 0 && lignes.at(k - 1).connecteur.isEmpty())
            break;
        const int c = indexColonne(colonnes, l.colonne);
        if (c < 0)
            break;
        const Colonne &col = colonnes.at(c);
        if (!recherche::operateurs(col.type).contains(l.operateur))
            break;
        const Litteraux lit = litteraux(l, col.type);
        // Tested before vide, so an "entre" row on a number column with "abc" and a blank is
        // reported in fautive instead of being passed over as unfinished.
        if (!lit.valide) {
            e.fautive = k;
            break;
        }
        if (lit.vide)
            break;
        const bool entre = recherche::estEntre(l.operateur);
        QString lisible = col.libelle.trimmed() + QLatin1Char(' ') + l.operateur +
                          QLatin1Char(' ') + l.valeur1.trimmed();
        QString sql = col.nom + QLatin1Char(' ') + recherche::symbole(l.operateur) + lit.valeur1;
        if (entre) {
            lisible = QLatin1Char('(') + lisible + QStringLiteral(" et ") + l.valeur2.trimmed() +
                      QLatin1Char(')');
            // The parentheses keep the And between the bounds apart from the AND between rows, as
            // in "(Prix Between 1 And 5) AND Stock = 2".
            sql = QLatin1Char('(') + sql + QStringLiteral(" And ") + lit.valeur2 + QLatin1Char(')');
        }
        // The connector is written only once the row after it has been accepted, so one left on
        // the last row taken adds nothing to the text. A connector other than "ET" gives OR.
        if (k > 0) {
            const bool et = lignes.at(k - 1).connecteur == QLatin1String("ET");
            e.condition += et ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
            e.lisible += QLatin1Char(' ') + lignes.at(k - 1).connecteur + QLatin1Char(' ');
        }
        e.condition += sql;
        e.lisible += lisible;
        e.lignes = k + 1;
    }
    return e;
}

Lecture analyser(const QString &condition, const QVector<Colonne> &colonnes)
{
    Lecture r;
    const QString texte = condition.trimmed();
    if (texte.isEmpty()) {
        r.complete = true;
        return r;
    }
    Lecteur lu(texte);
    while (r.lignes.size() < NombreLignes) {
        // Accepted in front of a row with one value as well. Once opened, it must be closed right
        // after the row's last value.
        const bool parenthese = lu.lire(QStringLiteral("("));
        const int c = indexColonne(colonnes, lu.mot());
        if (c < 0 || !lu.lire(QStringLiteral(" ")))
            return r;
        const Colonne &col = colonnes.at(c);
        Ligne l;
        l.colonne = col.nom;
        l.operateur = operateurDe(lu.mot());
        if (l.operateur.isEmpty() || !recherche::operateurs(col.type).contains(l.operateur) ||
            !lu.lire(QStringLiteral(" ")))
            return r;
        if (!lu.valeur(col.type, l.operateur == COMME, &l.valeur1))
            return r;
        if (recherche::estEntre(l.operateur)) {
            // Letter case separates the two: " And " joins the bounds, " AND " joins rows.
            if (!lu.lire(QStringLiteral(" And ")) || !lu.valeur(col.type, false, &l.valeur2))
                return r;
        }
        if (parenthese && !lu.lire(QStringLiteral(")")))
            return r;
        // The row is kept before the connector is looked at, so it survives when what follows
        // cannot be read.
        r.lignes << l;
        if (lu.fini()) {
            r.complete = true;
            return r;
        }
        if (lu.lire(QStringLiteral(" AND ")))
            r.lignes.last().connecteur = QStringLiteral("ET");
        else if (lu.lire(QStringLiteral(" OR ")))
            r.lignes.last().connecteur = QStringLiteral("OU");
        else
            return r;
    }
    // Reached when the last row allowed was followed by a connector. complete stays false and that
    // row keeps its connector.
    return r;
}

} // namespace selection
