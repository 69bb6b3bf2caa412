/*
 * Cuts SQL text into statements in one forward pass and runs them in order on a connection. Tokens
 * are replaced in the raw text before the cutting, so a quote or ';' inside a token's value is
 * read as SQL syntax. No transaction is opened here: after a failure, undoing the statements that
 * already ran is up to the caller.
 */
#include "schema/script.h"

namespace schema {

QStringList instructionsSql(const QString &texte)
{
    QStringList resultat;
    QString courante;
    const qsizetype n = texte.size();
    auto terminer = [&] {
        const QString s = courante.trimmed();
        if (!s.isEmpty())
            resultat << s;
        courante.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        const QChar suivant = i + 1 < n ? texte.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside the literal is part of it.
            courante += c;
            // For 'l''an;' the second quote is followed by a third, so both are copied and the
            // scan goes on; the quote after "an" ends it and the ';' then cuts. An unclosed
            // literal runs to the end of the text.
            for (++i; i < n; ++i) {
                courante += texte.at(i);
                if (texte.at(i) == c) {
                    if (i + 1 < n && texte.at(i + 1) == c) {
                        courante += texte.at(++i);
                        continue;
                    }
                    break;
                }
            }
        } else if (c == u'-' && suivant == u'-') {
            while (i < n && texte.at(i) != u'\n')
                ++i;
            // The loop's own ++i skips the line end, so it is put back here to keep the words on
            // either side apart.
            courante += u'\n';
        } else if (c == u'/' && suivant == u'*') {
            i += 2;
            while (i < n && !(texte.at(i) == u'*' && i + 1 < n && texte.at(i + 1) == u'/'))
                ++i;
            ++i;
            courante += u' ';
        } else if (c == u';') {
            terminer();
        } else {
            courante += c;
        }
    }
    // The last statement needs no closing ';'.
    terminer();
    return resultat;
}

} // namespace schema

#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace schema {

bool executerScript(QSqlDatabase &db, const QString &ressource,
                    const QHash<QString, QString> &jetons, QString *erreur)
{
    QFile f(ressource);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erreur)
            *erreur = QStringLiteral("Fichier de définition introuvable : %1").arg(ressource);
        return false;
    }
    QString texte = QString::fromUtf8(f.readAll());
    // QHash gives no fixed order, so a value must not rely on another token inside it being
    // replaced.
    for (auto it = jetons.cbegin(); it != jetons.cend(); ++it)
        texte.replace(u'{' + it.key() + u'}', it.value());
    QSqlQuery q(db);
    for (const QString &instruction : instructionsSql(texte)) {
        if (!q.exec(instruction)) {
            if (erreur)
                *erreur = QStringLiteral("%1 (%2) : %3")
                              .arg(q.lastError().text(), ressource.section(u'/', -1),
                                   instruction.left(120).simplified());
            return false;
        }
    }
    return true;
}

} // namespace schema
