#pragma once
// Tokenizer shared by the condition translator and the record set's reading of select texts.
// Internal to platform/db.
#include <QString>
#include <QVector>

namespace plat::detail {

struct Jeton
{
    enum Type {
        Mot,
        Crochet,
        Texte,
        Guillemets,
        Nombre,
        Diese,
        Operateur,
        ParG,
        ParD,
        Virgule,
        Point,
        PointVirgule,
        Etoile,
        Parametre,
        Autre,
        Fin
    };
    Type type = Fin;
    QString texte; // word, bracket content, unescaped text, number, date content, operator
    int debut = 0; // position in the source text
    int fin = 0;   // one past the last character

    bool estMot(const char *m) const
    {
        return type == Mot && texte.compare(QLatin1String(m), Qt::CaseInsensitive) == 0;
    }
};

// Splits `s` into tokens. Unterminated quotes, brackets or # literals set *erreur (French) and
// stop. Characters outside the dialect come out as Autre tokens (the caller decides).
QVector<Jeton> decouper(const QString &s, QString *erreur);

} // namespace plat::detail
