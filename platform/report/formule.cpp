/*
 * Translates a selection formula into an SQL condition with bound parameters, and reads named
 * formulas written "name = value". For a selection, decouper() cuts the text into tokens closed by
 * an end token, then an Analyseur walks them once from left to right and asks the caller's
 * resolver about each field. Values go into the parameter list in the order of the "?" marks, not
 * into the SQL text. Incorrect input throws ErreurEdition, with a position counted from 1 for
 * selection formulas. Two small writers do the reverse and produce literals that this reader
 * accepts.
 */
#include "platform/report/formule.h"

namespace plat {

// Doubling the inner quotes is what lireTexte() undoes: l'an is written 'l''an' and read back
// unchanged.
QString texteFormule(const QString &valeur)
{
    QString t = valeur;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// 5 March 2024 gives "Date (2024, 03, 05)". The reader ignores the case of the word and accepts
// the leading zeros. A null date gives zeros, which valeur() refuses.
QString dateFormule(const QDate &date)
{
    return QStringLiteral("Date (%1, %2, %3)")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

namespace {

// Reads the text literal whose opening quote is at `debut` (a doubled quote stands for one)
// into `texte`; returns the index of the closing quote, or -1 when there is none.
int lireTexte(const QString &s, int debut, QString &texte)
{
    // For 'a''b' read from index 0, the quote at 2 is followed by another, so one quote is added
    // and both are passed; the quote at 5 stands alone and 5 is returned.
    texte.clear();
    const int n = int(s.size());
    for (int j = debut + 1; j < n; ++j) {
        if (s.at(j) != QLatin1Char('\'')) {
            texte += s.at(j);
        } else if (j + 1 < n && s.at(j + 1) == QLatin1Char('\'')) {
            texte += QLatin1Char('\'');
            ++j;
        } else {
            return j;
        }
    }
    return -1;
}

enum class Jeton { Fin, Champ, Texte, Entier, Mot, ParOuv, ParFerm, Virgule, Egal };

struct Lexeme
{
    Jeton type = Jeton::Fin;
    QString valeur;   // field "table.colonne", text without quotes, digits, word
    int position = 0; // 1-based, for the message
};

// Being noreturn, it lets condition() and valeur() end on a call to it without returning a value.
[[noreturn]] void refuser(int position, const QString &quoi)
{
    throw ErreurEdition(erreursEdition::FormuleSyntaxe,
                        QStringLiteral("Formule de sélection incorrecte (position %1) : %2")
                            .arg(position)
                            .arg(quoi));
}

// Every branch must move i past its token or throw, or the loop would not end. "{a.b} = 'x'" gives
// a field at position 1, an equal sign at 7, a text at 9 and the end token at 12.
QList<Lexeme> decouper(const QString &f)
{
    QList<Lexeme> jetons;
    const int n = int(f.size());
    int i = 0;
    while (i < n) {
        const QChar c = f.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Lexeme l;
        l.position = i + 1;
        if (c == QLatin1Char('{')) {
            // The first closing brace ends the field, with no escape for one inside a name. An
            // empty {} passes here and is refused by condition().
            const int fin = int(f.indexOf(QLatin1Char('}'), i + 1));
            if (fin < 0)
                refuser(l.position, QStringLiteral("champ sans accolade fermante"));
            l.type = Jeton::Champ;
            l.valeur = f.mid(i + 1, fin - i - 1).trimmed();
            i = fin + 1;
        } else if (c == QLatin1Char('\'')) {
            const int fin = lireTexte(f, i, l.valeur);
            if (fin < 0)
                refuser(l.position, QStringLiteral("texte sans apostrophe fermante"));
            l.type = Jeton::Texte;
            i = fin + 1;
        } else if (c.isDigit()) {
            // Digits only: a sign or a decimal point has no token and is refused as an unexpected
            // character.
            int j = i;
            while (j < n && f.at(j).isDigit())
                ++j;
            l.type = Jeton::Entier;
            l.valeur = f.mid(i, j - i);
            i = j;
        } else if (c.isLetter()) {
            int j = i;
            while (j < n && (f.at(j).isLetterOrNumber() || f.at(j) == QLatin1Char('_')))
                ++j;
            l.type = Jeton::Mot;
            // Lower case makes "AND", "In" or "Date" match the words the parser looks for. Field
            // names keep their case for the resolver.
            l.valeur = f.mid(i, j - i).toLower();
            i = j;
        } else if (c == QLatin1Char('(')) {
            l.type = Jeton::ParOuv;
            ++i;
        } else if (c == QLatin1Char(')')) {
            l.type = Jeton::ParFerm;
            ++i;
        } else if (c == QLatin1Char(',')) {
            l.type = Jeton::Virgule;
            ++i;
        } else if (c == QLatin1Char('=')) {
            l.type = Jeton::Egal;
            ++i;
        } else {
            refuser(l.position, QStringLiteral("caractère inattendu « %1 »").arg(c));
        }
        jetons.append(l);
    }
    // The end token sits one past the last character, where a message about a missing part should
    // point. The parser never steps over it, so courant() always has a token to return.
    Lexeme fin;
    fin.position = n + 1;
    jetons.append(fin);
    return jetons;
}

// A value ready to bind. Dates are held as text too, so estDate is what tells the two kinds apart.
struct Valeur
{
    bool estDate = false;
    QVariant param;
};

class Analyseur
{
public:
    Analyseur(QList<Lexeme> jetons, const ResolveurChamp &r) : m_j(std::move(jetons)), m_resoudre(r)
    {
    }

    // The language is a list of conditions joined by "and", without "or" or grouping. "{a.b} = 'x'
    // and {a.c} in 'm' to 'p'" gives two SQL parts and the parameters x, m, p. Each condition
    // appends its own parameters as it is read, which keeps them in step with the marks.
    ConditionEdition formule()
    {
        ConditionEdition c;
        QStringList parties;
        parties << condition(c.params);
        while (estMot(QStringLiteral("and"))) {
            ++m_i;
            parties << condition(c.params);
        }
        // Without this test, text after a complete condition would be dropped silently and the
        // report would select more records than asked.
        if (courant().type != Jeton::Fin)
            refuser(courant().position, QStringLiteral("« and » attendu"));
        c.sql = parties.join(QStringLiteral(" AND "));
        return c;
    }

private:
    const Lexeme &courant() const { return m_j.at(m_i); }
    bool estMot(const QString &m) const
    {
        return courant().type == Jeton::Mot && courant().valeur == m;
    }

    void attendre(Jeton t, const QString &quoi)
    {
        if (courant().type != t)
            refuser(courant().position, quoi + QStringLiteral(" attendu"));
        ++m_i;
    }

    QString condition(QVariantList &params)
    {
        const Lexeme l = courant();
        if (l.type != Jeton::Champ)
            refuser(l.position, QStringLiteral("champ {table.colonne} attendu"));
        ++m_i;
        // Split at the first dot. In {a.b.c} the column would be "b.c", which the test below
        // refuses, as it does a missing dot or an empty side.
        const int point = int(l.valeur.indexOf(QLatin1Char('.')));
        const QString table = point < 0 ? QString() : l.valeur.left(point).trimmed();
        const QString colonne = point < 0 ? QString() : l.valeur.mid(point + 1).trimmed();
        if (table.isEmpty() || colonne.isEmpty() || colonne.contains(QLatin1Char('.')))
            refuser(l.position,
                    QStringLiteral("champ {%1} : table et colonne attendues").arg(l.valeur));
        // The SQL uses the names returned by the resolver, not those typed in the formula. Names
        // cannot be bound as parameters, so they are quoted with Base::citer().
        const ChampFormule champ = m_resoudre(table, colonne);
        const QString expr =
            Base::citer(champ.table) + QLatin1Char('.') + Base::citer(champ.colonne);

        if (courant().type == Jeton::Egal) {
            ++m_i;
            params << valeurPour(champ).param;
            return expr + QStringLiteral(" = ?");
        }
        if (estMot(QStringLiteral("in"))) {
            ++m_i;
            params << valeurPour(champ).param;
            if (!estMot(QStringLiteral("to")))
                refuser(courant().position, QStringLiteral("« to » attendu"));
            ++m_i;
            params << valeurPour(champ).param;
            // Both bounds are included. The lower one is bound first, as its mark comes first; a
            // range written backwards matches no record.
            return QLatin1Char('(') + expr + QStringLiteral(" >= ? AND ") + expr +
                   QStringLiteral(" <= ?)");
        }
        refuser(courant().position,
                QStringLiteral("« = » ou « in » attendu après {%1}").arg(l.valeur));
    }

    Valeur valeurPour(const ChampFormule &champ)
    {
        // Taken before valeur() moves on, so that a type error points at the start of the value.
        const int pos = courant().position;
        const Valeur v = valeur();
        // Every field type other than Date takes a quoted text; there is no separate case for
        // numbers.
        if (v.estDate != (champ.type == TypeChamp::Date))
            throw ErreurEdition(
                erreursEdition::FormuleType,
                QStringLiteral("Formule de sélection incorrecte (position %1) : "
                               "{%2.%3} est %4")
                    .arg(pos)
                    .arg(champ.table, champ.colonne,
                         champ.type == TypeChamp::Date
                             ? QStringLiteral("une date : Date (a, m, j) attendu")
                             : QStringLiteral("un texte : valeur entre apostrophes attendue")));
        return v;
    }

    Valeur valeur()
    {
        // A copy, kept for the messages after m_i has moved. A bare number is not a value: "{a.b}
        // = 5" is refused.
        const Lexeme l = courant();
        if (l.type == Jeton::Texte) {
            ++m_i;
            return {false, l.valeur};
        }
        if (l.type == Jeton::Mot && l.valeur == QLatin1String("date")) {
            ++m_i;
            attendre(Jeton::ParOuv, QStringLiteral("« ( »"));
            const int a = entier();
            attendre(Jeton::Virgule, QStringLiteral("« , »"));
            const int m = entier();
            attendre(Jeton::Virgule, QStringLiteral("« , »"));
            const int j = entier();
            attendre(Jeton::ParFerm, QStringLiteral("« ) »"));
            const QDate d(a, m, j);
            // QDate refuses impossible days such as 30 February. Years below 100 are refused as
            // well, so "Date (24, 1, 5)" is an error and not the year 24.
            if (!d.isValid() || a < 100)
                refuser(l.position,
                        QStringLiteral("date %1, %2, %3 incorrecte").arg(a).arg(m).arg(j));
            // Year, month and day with fixed widths, as in 2024-03-05, so comparing such texts
            // also compares the dates.
            return {true, d.toString(Qt::ISODate)};
        }
        refuser(l.position,
                QStringLiteral("valeur attendue (texte entre apostrophes ou Date (a, m, j))"));
    }

    int entier()
    {
        const Lexeme l = courant();
        // At most four digits, so toInt() cannot overflow and a year fits the four places of the
        // ISO text.
        if (l.type != Jeton::Entier || l.valeur.size() > 4)
            refuser(l.position, QStringLiteral("nombre entier attendu"));
        ++m_i;
        return l.valeur.toInt();
    }

    QList<Lexeme> m_j;
    int m_i = 0;
    // A reference: the resolver must outlive the parser, as it does within traduireFormule().
    const ResolveurChamp &m_resoudre;
};

} // namespace

ConditionEdition traduireFormule(const QString &formule, const ResolveurChamp &resoudre)
{
    // A blank formula gives a default condition, without calling the resolver.
    if (formule.trimmed().isEmpty())
        return {};
    Analyseur a(decouper(formule), resoudre);
    return a.formule();
}

std::optional<FormuleNommee> lireFormuleNommee(const QString &entree)
{
    // A blank entry gives no value and is not an error; any other entry is either read in full or
    // refused by an exception.
    const QString e = entree.trimmed();
    if (e.isEmpty())
        return std::nullopt;
    auto refus = [&]() -> ErreurEdition {
        return ErreurEdition(erreursEdition::FormuleNommee,
                             QStringLiteral("Formule nommée incorrecte : %1").arg(e));
    };
    // The first equal sign separates, so later ones belong to the value: "a = 'x=y'" names a with
    // the text x=y. A sign that is absent or comes first is refused.
    const int egal = int(e.indexOf(QLatin1Char('=')));
    if (egal <= 0)
        throw refus();
    FormuleNommee f;
    f.nom = e.left(egal).trimmed();
    for (const QChar c : f.nom)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            throw refus();
    if (f.nom.isEmpty())
        throw refus();
    const QString v = e.mid(egal + 1).trimmed();
    if (v.startsWith(QLatin1Char('\''))) {
        // The closing quote must be the last character. 'a' b closes at index 2 of 5 characters
        // and is refused; an unclosed text returns -1 and is refused too.
        if (lireTexte(v, 0, f.valeur) != v.size() - 1)
            throw refus();
        return f;
    }
    // A number: optional sign, digits, one decimal separator (point or comma).
    int i = 0, chiffres = 0, separateurs = 0;
    // One sign at most, and only in front. "-12,50" passes; "1.234,5" fails at its second
    // separator, and a lone sign or separator fails for want of a digit.
    if (i < v.size() && (v.at(i) == QLatin1Char('-') || v.at(i) == QLatin1Char('+')))
        ++i;
    for (; i < v.size(); ++i) {
        if (v.at(i).isDigit())
            ++chiffres;
        else if ((v.at(i) == QLatin1Char('.') || v.at(i) == QLatin1Char(',')) && separateurs == 0)
            ++separateurs;
        else
            throw refus();
    }
    if (chiffres == 0)
        throw refus();
    // Kept as written, with its sign and its point or comma, and not converted to a number.
    f.valeur = v;
    return f;
}

} // namespace plat
