#pragma once
// Splitting of the embedded SQL files into statements.
#include <QHash>
#include <QString>
#include <QStringList>

namespace schema {

// The statements of `texte`, cut at each ';' that is outside a quoted literal or name, without
// their comments ("--" to the end of the line, "/* */"); empty statements are dropped.
QStringList instructionsSql(const QString &texte);

} // namespace schema

class QSqlDatabase;

namespace schema {

// Runs every statement of the embedded file `ressource` (":/schema/...") on `db`, each `{JETON}`
// first replaced by its value. Stops at the first failure, described in French in *erreur.
bool executerScript(QSqlDatabase &db, const QString &ressource,
                    const QHash<QString, QString> &jetons, QString *erreur);

} // namespace schema
