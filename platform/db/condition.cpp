/*
 * Turns a typed condition into an SQL text in which values become '?' and are bound apart. The
 * text is cut into tokens once, then a chain of methods, one per precedence level, moves a shared
 * cursor over them from OR down to single operands. Each level returns its piece of SQL, while
 * values join one common list as they are read, so operands must be read in the order they are
 * written out. Column and table names are looked up in the database and quoted in their stored
 * spelling. Whatever does not fit throws before any SQL is returned.
 */
#include "platform/db/condition.h"
#include "platform/db/jetons.h"

#include <QDate>
#include <QTime>

namespace plat {

using detail::Jeton;

namespace {

// Marked noreturn because operande() ends on a call to it, and its end-of-text case would
// otherwise run into the next one. Both texts go into a single arg() call, so a "%2" typed in the
// condition is shown as typed and not replaced.
[[noreturn]] void refuser(const QString &condition, const QString &detail)
{
    throw ErreurBase(erreurs::Syntaxe,
                     QStringLiteral("Erreur de syntaxe dans l'expression « %1 » : %2.")
                         .arg(condition.trimmed(), detail));
}

// #m/d/yyyy#, #mm/dd/yy#, with '/', '-' or '.'; also #yyyy-mm-dd#; an optional time.
bool lireDate(const QString &contenu, QString *iso)
{
    const QString t = contenu.trimmed();
    QString partieDate = t.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    const QString partieHeure = t.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty);
    // The first separator met decides, and the split on it must give three parts: "1/2-2020" gives
    // two and is refused.
    QChar sep;
    for (QChar c : partieDate)
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            sep = c;
            break;
        }
    if (sep.isNull())
        return false;
    const QStringList p = partieDate.split(sep);
    if (p.size() != 3)
        return false;
    bool ok1, ok2, ok3;
    int a = p[0].toInt(&ok1), b = p[1].toInt(&ok2), c = p[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return false;
    int jour, mois, annee;
    // Four characters in the first part mean year first: 2024-03-05 is 5 March 2024.
    if (p[0].size() == 4) { // ISO
        annee = a;
        mois = b;
        jour = c;
    } else {
        // Otherwise the month comes first: 3/5/24 is 5 March 2024. A year of one or two digits
        // below 30 falls in the 2000s, the rest in the 1900s (29 gives 2029, 30 gives 1930); three
        // digits are refused.
        mois = a;
        jour = b;
        annee = c;
        if (p[2].size() <= 2)
            annee += annee < 30 ? 2000 : 1900;
        else if (p[2].size() != 4)
            return false;
    }
    // Catches numbers that make no day, such as month 13 or 2/30.
    const QDate d(annee, mois, jour);
    if (!d.isValid())
        return false;
    *iso = d.toString(QStringLiteral("yyyy-MM-dd"));
    // iso already holds the day here, so a wrong hour returns false with iso written: callers must
    // go by the result. Midnight is left out, which gives #3/5/2024 0:00# the same text as
    // #3/5/2024#.
    if (!partieHeure.isEmpty()) {
        QTime h = QTime::fromString(partieHeure, QStringLiteral("H:mm:ss"));
        if (!h.isValid())
            h = QTime::fromString(partieHeure, QStringLiteral("H:mm"));
        if (!h.isValid())
            return false;
        if (h != QTime(0, 0))
            *iso += QLatin1Char(' ') + h.toString(QStringLiteral("HH:mm:ss"));
    }
    return true;
}

// One side of a comparison, ready to be placed in the SQL. The defaults describe a plain value;
// Null keeps them, with the word itself as sql and no parameter.
struct Operande
{
    enum Genre { Colonne, Valeur, Booleen } genre = Valeur;
    QString sql;     // the column, or "?"
    QVariant valeur; // for Valeur and Booleen
    TypeChamp type = TypeChamp::Nombre;
    bool vrai = false;      // for Booleen
    bool texte = false;     // a quoted text (Like needs one)
    bool date = false;      // a date (#...#): an ISO text, never read as a number
    bool sansIndex = false; // a date column no index begins with
};

// A date column held against dates only. Its declared type gives it numeric affinity, so the
// engine would try each row's text and each date as a number before comparing them as texts;
// written "+column" it compares them as texts at once, with the column's collation, to the same
// result (an ISO date is never a number). Not where an index begins with the column: "+" would
// keep the engine from using it.
QString colonneContreDates(const Operande &c, std::initializer_list<const Operande *> valeurs)
{
    // Anything but an unindexed date column comes back unchanged, so comparaison() can pass either
    // side without knowing which one is the column.
    if (c.genre != Operande::Colonne || c.type != TypeChamp::Date || !c.sansIndex)
        return c.sql;
    // A single value that is not a date, such as a quoted text or Null, keeps the column's
    // affinity in play.
    for (const Operande *v : valeurs)
        if (!v->date)
            return c.sql;
    return QLatin1Char('+') + c.sql;
}

// Serves for one translation: the cursor and the parameters are used up by traduire(). For example
// Nom = 'A' And Age > 5 gives "Nom" = ? AND "Age" > ? with the parameters A and 5.
class Traducteur
{
public:
    Traducteur(const Base &b, const QString &table, const QString &condition)
        : m_base(b), m_table(table), m_condition(condition)
    {
        // A text that cannot be cut into tokens is refused here, so the parsing methods start from
        // a complete list.
        QString erreur;
        m_jetons = detail::decouper(condition, &erreur);
        if (!erreur.isEmpty())
            refuser(condition, erreur);
    }

    ConditionSql traduire()
    {
        ConditionSql r;
        r.sql = ou();
        // ou() stops at the first token it cannot use. In A = 1 B = 2 that is B, and accepting it
        // would silently drop half of the condition.
        if (courant().type != Jeton::Fin) {
            if (courant().type == Jeton::PointVirgule)
                refuser(m_condition,
                        QStringLiteral("« ; » refusé : une seule condition est admise"));
            refuser(m_condition, QStringLiteral("« %1 » inattendu").arg(extrait(courant())));
        }
        // Copied only after ou() has run, since parsing is what fills the list.
        r.params = m_params;
        return r;
    }

private:
    // Relies on a Fin token closing the list. Methods check a token's type before stepping over
    // it, so the cursor stops on Fin at the latest.
    const Jeton &courant() const { return m_jetons.at(m_i); }
    // On the last token this gives that token again instead of reading past the list.
    const Jeton &suivant() const { return m_jetons.at(qMin(m_i + 1, int(m_jetons.size()) - 1)); }
    QString extrait(const Jeton &j) const { return m_condition.mid(j.debut, j.fin - j.debut); }

    // Moves on only when the word matches, so callers can try several words in turn from the same
    // place.
    bool mot(const char *m)
    {
        if (courant().estMot(m)) {
            ++m_i;
            return true;
        }
        return false;
    }

    // Throws only when the text has run out; otherwise it returns, and the caller must refuse the
    // token with its own message.
    void attendreFin(const QString &quoi)
    {
        if (courant().type == Jeton::Fin)
            refuser(m_condition, quoi + QStringLiteral(" attendu en fin d'expression"));
    }

    // OR binds loosest because its terms are whole AND chains. The SQL is written flat, without
    // added parentheses, as SQLite ranks OR, AND and NOT the same way.
    QString ou()
    {
        QString s = et();
        while (mot("OR"))
            s += QStringLiteral(" OR ") + et();
        return s;
    }

    QString et()
    {
        QString s = non();
        while (mot("AND"))
            s += QStringLiteral(" AND ") + non();
        return s;
    }

    // Calls itself, so Not may be repeated; it covers the whole comparison that follows, not just
    // its first operand.
    QString non()
    {
        if (mot("NOT"))
            return QStringLiteral("NOT ") + non();
        return primaire();
    }

    // Parentheses group conditions, not values: (5) = A is refused because a comparison is
    // expected inside. They are kept in the SQL, where they carry the grouping.
    QString primaire()
    {
        if (courant().type == Jeton::ParG) {
            if (suivant().estMot("SELECT"))
                refuser(m_condition, QStringLiteral("sous-requête refusée"));
            ++m_i;
            const QString dedans = ou();
            if (courant().type != Jeton::ParD)
                refuser(m_condition, QStringLiteral("parenthèse fermante attendue"));
            ++m_i;
            return QLatin1Char('(') + dedans + QLatin1Char(')');
        }
        return comparaison();
    }

    QString comparaison()
    {
        // Read first, so a value on the left has its parameter in the list before those of the
        // right side.
        const Operande g = operande();
        if (mot("IS")) {
            const bool negation = mot("NOT");
            if (!mot("NULL"))
                refuser(m_condition, QStringLiteral("Null attendu après Is"));
            return g.sql + (negation ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        }
        const bool negation = mot("NOT");
        if (mot("LIKE")) {
            // The pattern is taken straight from the token: operande() would bind it untranslated.
            if (courant().type != Jeton::Texte && courant().type != Jeton::Guillemets)
                refuser(m_condition, QStringLiteral("texte entre guillemets attendu après Like"));
            const QString motif = courant().texte;
            ++m_i;
            if (!motif.contains(QLatin1Char('#')) && !motif.contains(QLatin1Char('['))) {
                m_params << motifLike(motif);
                return g.sql + (negation ? QStringLiteral(" NOT LIKE ? ESCAPE '\\'")
                                         : QStringLiteral(" LIKE ? ESCAPE '\\'"));
            }
            // A digit (#) or a list of characters ([a-c], [!x]): the engine's GLOB has both;
            // it tells case apart, so each letter of the pattern is given in both cases.
            m_params << motifGlob(motif);
            return g.sql + (negation ? QStringLiteral(" NOT GLOB ?") : QStringLiteral(" GLOB ?"));
        }
        if (mot("BETWEEN")) {
            const Operande a = operande();
            // This And belongs to Between and must be taken here. In A Between 1 And 5 And B = 2,
            // et() then sees only the second one.
            if (!mot("AND"))
                refuser(m_condition, QStringLiteral("And attendu dans Between"));
            const Operande b = operande();
            return colonneContreDates(g, {&a, &b}) +
                   (negation ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                   a.sql + QStringLiteral(" AND ") + b.sql;
        }
        if (negation)
            refuser(m_condition, QStringLiteral("Like ou Between attendu après Not"));
        if (courant().type != Jeton::Operateur) {
            attendreFin(QStringLiteral("opérateur"));
            refuser(m_condition,
                    QStringLiteral("opérateur attendu avant « %1 »").arg(extrait(courant())));
        }
        const QString op = courant().texte;
        // The operator is copied into the SQL as it stands, so only these six get through.
        if (op != QLatin1String("=") && op != QLatin1String("<>") && op != QLatin1String("<") &&
            op != QLatin1String(">") && op != QLatin1String("<=") && op != QLatin1String(">="))
            refuser(m_condition, QStringLiteral("opérateur « %1 » inconnu").arg(op));
        ++m_i;
        // Counted after the left operand and before the right one, to tell later which parameters
        // the right side added.
        const int premierParam = int(m_params.size());
        const Operande d = operande();

        // Yes/no columns: true is stored -1 but any non-zero reads as true.
        const Operande *col =
            g.genre == Operande::Colonne ? &g : (d.genre == Operande::Colonne ? &d : nullptr);
        const Operande *lit =
            g.genre == Operande::Booleen ? &g : (d.genre == Operande::Booleen ? &d : nullptr);
        // The test is rewritten against 0 and holds no '?', so the literal's parameter must leave
        // the list or the later ones would shift by one place. It is the last one, whichever side
        // it was on, since a column adds none.
        if (col && lit && col->type == TypeChamp::OuiNon &&
            (op == QLatin1String("=") || op == QLatin1String("<>"))) {
            while (m_params.size() > premierParam)
                m_params.removeLast();
            if (g.genre == Operande::Booleen)
                m_params.removeLast(); // the literal came first
            // Equality with True and difference from False both look for true: Actif <> False
            // gives ("Actif" <> 0), Actif = False gives ("Actif" = 0). A null column matches
            // neither.
            const bool cherche = (op == QLatin1String("=")) == lit->vrai;
            return QLatin1Char('(') + col->sql +
                   (cherche ? QStringLiteral(" <> 0)") : QStringLiteral(" = 0)"));
        }
        // Each side is judged against the other, so the date may come first: #3/5/2024# < D gives
        // ? < +"D" when D is a date column without an index.
        return colonneContreDates(g, {&d}) + QLatin1Char(' ') + op + QLatin1Char(' ') +
               colonneContreDates(d, {&g});
    }

    // Characters special to LIKE but ordinary in the dialect get a backslash, the one named by the
    // ESCAPE clause in comparaison(): A*_ becomes A%\_.
    static QString motifLike(const QString &motif)
    {
        QString r;
        for (QChar c : motif) {
            if (c == QLatin1Char('*'))
                r += QLatin1Char('%');
            else if (c == QLatin1Char('?'))
                r += QLatin1Char('_');
            else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
                r += QLatin1Char('\\') + QString(c);
            else
                r += c;
        }
        return r;
    }

    // The other case of an ASCII letter (the letters LIKE folds), or nothing.
    static QChar autreCasse(QChar c)
    {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            return QChar(c.unicode() - 32);
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            return QChar(c.unicode() + 32);
        return QChar();
    }

    // A list of characters with the other case of its letters and letter ranges added.
    static QString listeDeuxCasses(const QString &liste)
    {
        // The original list stays and the other case is appended: a-cX becomes a-cXA-Cx. A range
        // from one case to the other, such as A-z, gets no addition.
        QString r = liste;
        for (int i = 0; i < liste.size(); ++i) {
            const QChar a = autreCasse(liste.at(i));
            if (i + 2 < liste.size() && liste.at(i + 1) == QLatin1Char('-')) {
                const QChar b = autreCasse(liste.at(i + 2));
                if (!a.isNull() && !b.isNull() &&
                    liste.at(i).isUpper() == liste.at(i + 2).isUpper())
                    r += a + QStringLiteral("-") + b;
                // Skips the dash and the upper bound, which belong to the range just handled.
                i += 2;
            } else if (!a.isNull()) {
                r += a;
            }
        }
        return r;
    }

    // Builds the pattern piece by piece: a#* becomes [aA][0-9]*. Here % and _ need no escape,
    // being ordinary characters for GLOB.
    QString motifGlob(const QString &motif) const
    {
        QString r;
        for (int i = 0; i < motif.size(); ++i) {
            const QChar c = motif.at(i);
            if (c == QLatin1Char('#')) {
                r += QStringLiteral("[0-9]");
            } else if (c == QLatin1Char('[')) {
                // The first closing bracket ends the list. Finding one also guarantees that a
                // character follows the opening bracket, which the next test reads.
                const int fin = int(motif.indexOf(QLatin1Char(']'), i + 1));
                if (fin < 0)
                    refuser(m_condition, QStringLiteral("crochet non fermé dans le motif de Like"));
                const bool exclue = motif.at(i + 1) == QLatin1Char('!');
                // With [!a-c] at the start, fin is 5 and three characters are taken from position
                // 2: a-c, written out as [^a-cA-C].
                QString liste = motif.mid(i + 1 + (exclue ? 1 : 0), fin - i - 1 - (exclue ? 1 : 0));
                if (liste.isEmpty())
                    refuser(m_condition,
                            QStringLiteral("liste de caractères vide dans le motif de Like"));
                if (!exclue &&
                    liste.startsWith(QLatin1Char('^'))) { // a caret of its own, not GLOB's "not"
                    // Moved to the end, the caret is an ordinary member: [^a] becomes [a^A]. When
                    // it is alone no other place exists, so it is written without brackets.
                    liste = liste.mid(1) + QLatin1Char('^');
                    if (liste.size() == 1) {
                        r += QLatin1Char('^');
                        i = fin;
                        continue;
                    }
                }
                r += (exclue ? QStringLiteral("[^") : QStringLiteral("[")) +
                     listeDeuxCasses(liste) + QLatin1Char(']');
                i = fin;
            } else if (c == QLatin1Char('*') || c == QLatin1Char('?')) {
                r += c;
            } else if (c == QLatin1Char(']')) {
                // A closing bracket outside a list stands for itself; GLOB reads one placed right
                // after the opening bracket as a member.
                r += QStringLiteral("[]]");
            } else if (const QChar a = autreCasse(c); !a.isNull()) {
                r += QLatin1Char('[') + c + a + QLatin1Char(']');
            } else {
                r += c;
            }
        }
        return r;
    }

    // Adds the parameter at the same time as it returns its '?', which keeps the two in step. Call
    // it only for a value that will be written in the SQL.
    Operande valeur(const QVariant &v, bool texte = false)
    {
        Operande o;
        o.genre = Operande::Valeur;
        o.sql = QStringLiteral("?");
        o.valeur = v;
        o.texte = texte;
        m_params << v;
        return o;
    }

    // Reads exactly one operand and leaves the cursor after it. The words of the dialect are
    // tested before names, so a column called Like or True can only be reached in brackets, as
    // [Like].
    Operande operande()
    {
        const Jeton j = courant();
        switch (j.type) {
        case Jeton::Texte:
        case Jeton::Guillemets:
            ++m_i;
            return valeur(j.texte, true);
        case Jeton::Nombre:
            ++m_i;
            return nombre(j.texte, false);
        case Jeton::Diese: {
            QString iso;
            if (!lireDate(j.texte, &iso))
                refuser(m_condition, QStringLiteral("date « %1 » incorrecte").arg(extrait(j)));
            ++m_i;
            Operande o = valeur(iso);
            o.date = true;
            return o;
        }
        case Jeton::Autre:
            // A minus sign is accepted only directly before a number; both tokens are taken
            // together.
            if (j.texte == QLatin1String("-") && suivant().type == Jeton::Nombre) {
                m_i += 2;
                return nombre(m_jetons.at(m_i - 1).texte, true);
            }
            break;
        case Jeton::Crochet:
            return colonne();
        case Jeton::Mot:
            if (j.estMot("TRUE") || j.estMot("FALSE")) {
                ++m_i;
                // Bound as -1 or 0, which is what counts wherever comparaison() does not apply its
                // yes/no rule, for example against a number column.
                Operande o = valeur(j.estMot("TRUE") ? -1 : 0);
                o.genre = Operande::Booleen;
                o.vrai = j.estMot("TRUE");
                return o;
            }
            // Written as a word, without a parameter. By SQL's rules a comparison such as A = Null
            // selects no row; Is Null is the test that finds them.
            if (j.estMot("NULL")) {
                ++m_i;
                Operande o;
                o.sql = QStringLiteral("NULL");
                return o;
            }
            if (j.estMot("SELECT"))
                refuser(m_condition, QStringLiteral("sous-requête refusée"));
            if (j.estMot("AND") || j.estMot("OR") || j.estMot("NOT") || j.estMot("LIKE") ||
                j.estMot("BETWEEN") || j.estMot("IS"))
                refuser(m_condition, QStringLiteral("« %1 » inattendu").arg(j.texte));
            return colonne();
        case Jeton::Fin:
            refuser(m_condition, QStringLiteral("valeur ou champ attendu en fin d'expression"));
        case Jeton::PointVirgule:
            refuser(m_condition, QStringLiteral("« ; » refusé : une seule condition est admise"));
        default:
            break;
        }
        refuser(m_condition, QStringLiteral("« %1 » inattendu").arg(extrait(j)));
    }

    // A point or an E makes a floating value, anything else a 64-bit integer, which stays exact.
    // The digits are read before the sign is applied, so 9223372036854775808 overflows and is
    // refused even with a minus.
    Operande nombre(const QString &texte, bool negatif)
    {
        bool ok = false;
        QVariant v;
        if (texte.contains(QLatin1Char('.')) ||
            texte.contains(QLatin1Char('E'), Qt::CaseInsensitive))
            v = (negatif ? -1.0 : 1.0) * texte.toDouble(&ok);
        else
            v = (negatif ? -1 : 1) * texte.toLongLong(&ok);
        if (!ok)
            refuser(m_condition, QStringLiteral("nombre « %1 » incorrect").arg(texte));
        return valeur(v);
    }

    Operande colonne()
    {
        Jeton j = courant();
        ++m_i;
        // A bare word before a parenthesis is a function call, refused before its name is looked
        // up as a column.
        if (j.type == Jeton::Mot && courant().type == Jeton::ParG)
            refuser(m_condition, QStringLiteral("fonction « %1 » inconnue").arg(j.texte));
        QString nom = j.texte;
        if (courant().type == Jeton::Point) { // table.column
            ++m_i;
            const Jeton c = courant();
            if (c.type != Jeton::Mot && c.type != Jeton::Crochet)
                refuser(m_condition, QStringLiteral("nom de champ attendu après « %1. »").arg(nom));
            // A prefix may only name the table being searched, as the query reads no other. It is
            // then dropped from the SQL.
            if (nom.trimmed().compare(m_table, Qt::CaseInsensitive) != 0 &&
                nom.trimmed().toLower() != m_table.toLower())
                refuser(m_condition, QStringLiteral("table « %1 » inconnue ici").arg(nom));
            ++m_i;
            nom = c.texte;
        }
        // Only the name found in the table goes on, never the typed one: [nom] becomes "Nom" if it
        // is stored so.
        const QString stocke = m_base.nomColonne(m_table, nom);
        if (stocke.isEmpty())
            refuser(m_condition, QStringLiteral("champ « %1 » inconnu dans la table « %2 »")
                                     .arg(nom.trimmed(), m_table));
        Operande o;
        o.genre = Operande::Colonne;
        o.sql = Base::citer(stocke);
        o.type = m_base.typeChamp(m_table, stocke);
        // The index is looked up for date columns only, the others having no use for the answer.
        o.sansIndex = o.type == TypeChamp::Date && !m_base.ouvreIndex(m_table, stocke);
        return o;
    }

    // Held by reference, so the database object must outlive the translator.
    const Base &m_base;
    QString m_table;
    // Must stay the exact text that was cut: extrait() uses the tokens' positions in it.
    QString m_condition;
    QVector<Jeton> m_jetons;
    int m_i = 0;
    // In the order of the '?' in the SQL, as binding is by position.
    QVariantList m_params;
};

QString tableStockee(const Base &b, const QString &table)
{
    const QString t = b.nomTable(table);
    if (t.isEmpty())
        throw ErreurBase(erreurs::TableIntrouvable,
                         QStringLiteral("La table « %1 » est introuvable.").arg(table.trimmed()));
    return t;
}

} // namespace

ConditionSql traduireCondition(const Base &b, const QString &table, const QString &condition)
{
    // Done before the blank test, so an unknown table throws even without a condition.
    const QString t = tableStockee(b, table);
    if (condition.trimmed().isEmpty())
        return {};
    return Traducteur(b, t, condition).traduire();
}

ConditionSql requeteSelection(const Base &b, const QString &table, const QString &condition)
{
    const QString t = tableStockee(b, table);
    ConditionSql r = traduireCondition(b, t, condition);
    const QString base = QStringLiteral("SELECT * FROM ") + Base::citer(t);
    // The added text holds no '?', so the parameters still match. Age > 5 on Clients gives SELECT
    // * FROM "Clients" WHERE "Age" > ? with 5.
    r.sql = r.sql.isEmpty() ? base : base + QStringLiteral(" WHERE ") + r.sql;
    return r;
}

} // namespace plat
