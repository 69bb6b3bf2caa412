/*
 * Makes a new SQLite database file from an SQL script held in the resources, and translates
 * between database types and their short names. creerBase() checks the path, claims the file by
 * creating it empty, then lets remplir() run the script and the optional demo load in a single
 * transaction. If that fails, the file is removed again. The error text is cleared at the start
 * and handed down through each step, so the step that fails can fill it in.
 */
#include "schema/creation.h"
#include "schema/demo.h"
#include "schema/script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace schema {

namespace {

QString ressourceDdl(Type type)
{
    switch (type) {
    case Type::Principale:
        return QStringLiteral(":/schema/main.sql");
    case Type::Analyse:
        return QStringLiteral(":/schema/analyse.sql");
    case Type::Rapport:
        return QStringLiteral(":/schema/rapport.sql");
    }
    return {};
}

// The timesheet database's copies of master tables are written as {main.<table>} and take
// the main database's own definition of that table.
bool definitionsPrincipales(QHash<QString, QString> *jetons, QString *erreur)
{
    QFile f(ressourceDdl(Type::Principale));
    if (!f.open(QIODevice::ReadOnly)) {
        *erreur = QStringLiteral("Fichier de définition introuvable : %1").arg(f.fileName());
        return false;
    }
    // Only statements that start with CREATE TABLE, a name and an opening parenthesis are kept:
    // "CREATE TABLE projets (" is stored under "main.projets". Indexes and other statements fall
    // through, and the name keeps the case it has in the script.
    static const QRegularExpression creation(
        QStringLiteral("^CREATE\\s+TABLE\\s+\"?(\\w+)\"?\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &instruction : instructionsSql(QString::fromUtf8(f.readAll()))) {
        const auto m = creation.match(instruction);
        if (m.hasMatch())
            jetons->insert(QStringLiteral("main.") + m.captured(1), instruction);
    }
    return true;
}

bool remplir(const QString &fichier, Type type, bool demo, const QDate &reference, QString *erreur)
{
    // A fresh name for each call keeps this connection from replacing another one of the same name
    // that is still open.
    const QString connexion =
        QStringLiteral("schema-creation-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion);
        db.setDatabaseName(fichier);
        if (!db.open()) {
            *erreur =
                QStringLiteral("Ouverture de la base impossible : %1").arg(db.lastError().text());
        } else if (!db.transaction()) {
            *erreur = QStringLiteral("Transaction impossible : %1").arg(db.lastError().text());
        } else {
            QHash<QString, QString> jetons;
            // The order counts: the tokens must be known before the script runs, and the tables
            // must exist before the demo rows go in. The first step that fails stops the chain and
            // leads to the rollback.
            ok = (type != Type::Rapport || definitionsPrincipales(&jetons, erreur)) &&
                 executerScript(db, ressourceDdl(type), jetons, erreur) &&
                 (!demo || chargerDemo(db, type, reference, erreur));
            if (ok && !db.commit()) {
                *erreur =
                    QStringLiteral("Enregistrement impossible : %1").arg(db.lastError().text());
                ok = false;
            }
            if (!ok)
                db.rollback();
        }
        db.close();
    }
    // Qt wants no QSqlDatabase object alive when its connection is removed, which is why db lives
    // in the inner block.
    QSqlDatabase::removeDatabase(connexion);
    return ok;
}

} // namespace

bool creerBase(Type type, const QString &fichier, bool demo, QString *erreur)
{
    return creerBase(type, fichier, demo, erreur, QDate());
}

bool creerBase(Type type, const QString &fichier, bool demo, QString *erreur,
               const QDate &reference)
{
    QString raison;
    QString *e = erreur ? erreur : &raison;
    // The text must start empty: the demo loader writes its message only into an empty one, so an
    // old message would hide the new cause.
    e->clear();
    if (fichier.trimmed().isEmpty()) {
        *e = QStringLiteral("Aucun nom de fichier n'est donné.");
        return false;
    }
    const QFileInfo info(fichier);
    // exists() follows links and is false for a link whose target is gone; isSymLink() refuses
    // that case too.
    if (info.exists() || info.isSymLink()) {
        *e = QStringLiteral("Le fichier « %1 » existe déjà : il n'est pas remplacé.")
                 .arg(QDir::toNativeSeparators(fichier));
        return false;
    }
    if (!info.absoluteDir().exists()) {
        *e = QStringLiteral("Le dossier « %1 » n'existe pas.")
                 .arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    // Created here, exclusively, so that a file appearing meanwhile is not taken over either.
    QFile nouveau(fichier);
    if (!nouveau.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *e = nouveau.error() == QFileDevice::OpenError && QFileInfo::exists(fichier)
                 ? QStringLiteral("Le fichier « %1 » existe déjà : il n'est pas remplacé.")
                       .arg(QDir::toNativeSeparators(fichier))
                 : QStringLiteral("Création du fichier « %1 » impossible : %2")
                       .arg(QDir::toNativeSeparators(fichier), nouveau.errorString());
        return false;
    }
    // The file stays behind with no bytes in it, which SQLite opens as a new, empty database.
    nouveau.close();
    const QDate jour = reference.isValid() ? reference : QDate::currentDate();
    if (!remplir(fichier, type, demo, jour, e)) {
        // Nothing half made is left: the file is ours, made above.
        QFile::remove(fichier);
        // SQLite keeps its rollback journal beside the database under this suffix; one left there
        // could be applied to a later database of the same name.
        QFile::remove(fichier + QStringLiteral("-journal"));
        return false;
    }
    return true;
}

std::optional<Type> typeDepuisNom(const QString &nom)
{
    const QString n = nom.trimmed().toLower();
    if (n == u"main")
        return Type::Principale;
    if (n == u"analyse")
        return Type::Analyse;
    if (n == u"rapport")
        return Type::Rapport;
    return std::nullopt;
}

QString nomDuType(Type type)
{
    switch (type) {
    case Type::Principale:
        return QStringLiteral("main");
    case Type::Analyse:
        return QStringLiteral("analyse");
    case Type::Rapport:
        return QStringLiteral("rapport");
    }
    return {};
}

} // namespace schema
