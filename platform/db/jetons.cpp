/*
 * Cuts a text into tokens in one pass from left to right. The character at the current position
 * picks a branch, which moves the position past what it takes and appends a token with its text
 * and its range in the source; blanks yield none. A quote, bracket or # left open ends the pass at
 * once: *erreur is set and the tokens found so far are returned without the closing Fin.
 */
#include "platform/db/jetons.h"

namespace plat::detail {

// Letters are those of Unicode, so accented names are words. A digit is refused here but accepted
// by suiteMot: a2 is one word, 2a is not.
static bool debutMot(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}
static bool suiteMot(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QVector<Jeton> decouper(const QString &s, QString *erreur)
{
    QVector<Jeton> r;
    const int n = int(s.size());
    int i = 0;
    // The range includes the delimiters that the text has lost: 'a''b' at the start of s gives the
    // text a'b with debut 0 and fin 6.
    auto ajouter = [&](Jeton::Type t, const QString &texte, int debut, int fin) {
        Jeton j;
        j.type = t;
        j.texte = texte;
        j.debut = debut;
        j.fin = fin;
        r.append(j);
    };
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int debut = i;
        if (debutMot(c)) {
            while (i < n && suiteMot(s.at(i)))
                ++i;
            ajouter(Jeton::Mot, s.mid(debut, i - debut), debut, i);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s.at(i + 1).isDigit())) {
            while (i < n && s.at(i).isDigit())
                ++i;
            // There may be no digit before the point (.5) or none after it (3.). A second point
            // ends the number: 1.2.3 gives 1.2 then .3.
            if (i < n && s.at(i) == QLatin1Char('.')) {
                ++i;
                while (i < n && s.at(i).isDigit())
                    ++i;
            }
            // An exponent, as the number print writes large and small values ("1E+15", "1E-06").
            if (i + 1 < n && (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e'))) {
                // Looks ahead with e and moves i only once a digit is found: 2E+ stops before the
                // E, and the test below makes 2E an Autre.
                int e = i + 1;
                if (s.at(e) == QLatin1Char('+') || s.at(e) == QLatin1Char('-'))
                    ++e;
                if (e < n && s.at(e).isDigit()) {
                    i = e;
                    while (i < n && s.at(i).isDigit())
                        ++i;
                }
            }
            if (i < n && suiteMot(s.at(i))) { // "12abc": neither a number nor a name
                while (i < n && suiteMot(s.at(i)))
                    ++i;
                ajouter(Jeton::Autre, s.mid(debut, i - debut), debut, i);
            } else {
                ajouter(Jeton::Nombre, s.mid(debut, i - debut), debut, i);
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString v;
            ++i;
            bool ferme = false;
            while (i < n) {
                if (s.at(i) == c) {
                    // Must be tested before closing: '''' gives one quote as its text.
                    if (i + 1 < n && s.at(i + 1) == c) { // doubled quote stands for one
                        v += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    ferme = true;
                    break;
                }
                v += s.at(i++);
            }
            if (!ferme) {
                *erreur = QStringLiteral("texte non terminé");
                return r;
            }
            ajouter(c == QLatin1Char('\'') ? Jeton::Texte : Jeton::Guillemets, v, debut, i);
        } else if (c == QLatin1Char('[')) {
            const int f = int(s.indexOf(QLatin1Char(']'), i + 1));
            if (f < 0) {
                *erreur = QStringLiteral("crochet non fermé");
                return r;
            }
            ajouter(Jeton::Crochet, s.mid(i + 1, f - i - 1), debut, f + 1);
            i = f + 1;
        } else if (c == QLatin1Char('#')) {
            const int f = int(s.indexOf(QLatin1Char('#'), i + 1));
            if (f < 0) {
                *erreur = QStringLiteral("date non terminée");
                return r;
            }
            ajouter(Jeton::Diese, s.mid(i + 1, f - i - 1), debut, f + 1);
            i = f + 1;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') ||
                   c == QLatin1Char('!')) {
            QString op(c);
            ++i;
            // Takes <=, >=, ==, != and <> as one token; =< comes out as two.
            if (i < n && (s.at(i) == QLatin1Char('=') ||
                          (c == QLatin1Char('<') && s.at(i) == QLatin1Char('>')))) {
                op += s.at(i);
                ++i;
            }
            ajouter(op == QLatin1String("!") ? Jeton::Autre : Jeton::Operateur, op, debut, i);
        } else {
            // A point gets here only when no digit follows: t.a gives Mot, Point, Mot, but t.1
            // gives Mot and the number .1.
            Jeton::Type t = Jeton::Autre;
            switch (c.unicode()) {
            case '(':
                t = Jeton::ParG;
                break;
            case ')':
                t = Jeton::ParD;
                break;
            case ',':
                t = Jeton::Virgule;
                break;
            case '.':
                t = Jeton::Point;
                break;
            case ';':
                t = Jeton::PointVirgule;
                break;
            case '*':
                t = Jeton::Etoile;
                break;
            case '?':
                t = Jeton::Parametre;
                break;
            default:
                break;
            }
            ++i;
            ajouter(t, QString(c), debut, i);
        }
    }
    // Even an empty text gets this token, so a reader can stop on it without checking the size.
    ajouter(Jeton::Fin, QString(), n, n);
    return r;
}

} // namespace plat::detail
