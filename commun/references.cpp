/*
 * Answers whether a row is still named by another table, from a fixed map compiled into the
 * program. The rows of the map are converted once into Qt lists, filtered by table, and turned
 * into one existence query for each reference. The order of the map decides which table is
 * reported when several refer to the same key. A relation absent from the map is not checked, so a
 * new one in the schema needs a row here.
 */
#include "commun/references.h"
#include "platform/values/texte.h"

namespace {

// Plain C strings keep the map a constant table. Both column lists must have the same length and
// order, since they are matched by position.
struct Ligne
{
    const char *table;
    const char *cle; // columns separated by commas
    const char *referente;
    const char *colonnes;
};

// Key tables in schema order; for each, the tables that name it, in schema order.
const Ligne kCarte[] = {
    {"societes", "societe", "donneurs", "societe"},
    {"societes", "societe", "individus", "societe"},
    {"societes", "societe", "factures", "societe"},
    {"societes", "societe", "operations", "societe"},
    {"donneurs", "donneur", "projets", "donneur"},
    {"donneurs", "donneur", "repertorier", "donneur"},
    {"donneurs", "donneur", "travailler", "donneur"},
    {"donneurs", "donneur", "factures", "donneur"},
    {"individus", "individu", "projets", "individu"},
    {"individus", "individu", "projets", "responsable"},
    {"individus", "individu", "affecter", "individu"},
    {"individus", "individu", "associer", "individu"},
    {"individus", "individu", "travailler", "individu"},
    {"individus", "individu", "debourser", "individu"},
    {"contacts", "contact", "repertorier", "contact"},
    {"projets", "projet", "affecter", "projet"},
    {"projets", "projet", "associer", "projet"},
    {"projets", "projet", "budgets", "projet"},
    {"projets", "projet", "echeances", "projet"},
    {"projets", "projet", "abonnement", "projet"},
    {"projets", "projet", "travailler", "projet"},
    {"projets", "projet", "debourser", "projet"},
    {"projets", "projet", "operations", "projet"},
    {"factures", "no_piece,societe", "operations", "no_piece,societe"},
    {"typop", "type_operation", "operations", "type_operation"},
    {"typind", "type_individu", "individus", "type_individu"},
    {"typproj", "type_de_projet", "projets", "type_de_projet"},
    {"typfrais", "type_de_frais", "debourser", "type_de_frais"},
    {"typdonn", "type_donneur", "donneurs", "type_donneur"},
    {"typcontact", "type_contact", "contacts", "type_contact"},
    {"typcontact", "type_contact", "repertorier", "type_contact"},
    {"titres", "titre", "individus", "titre"},
    {"titres", "titre", "contacts", "titre"},
    {"formes", "forme", "societes", "forme"},
    {"formes", "forme", "donneurs", "forme"},
    {"regroupements", "code_regroup", "donneurs", "code_regroup"},
    {"taches", "tache", "budgets", "TACHE"},
    {"taches", "tache", "travailler", "TACHE"},
    {"famprod", "famille_prod", "produits", "famille_prod"},
    {"famprod", "famille_prod", "projets", "famille_prod"},
    {"produits", "produit", "projets", "produit"},
};

// Gives one entry for a simple key and two for "no_piece,societe".
QStringList colonnes(const char *liste)
{
    return QString::fromLatin1(liste).split(QLatin1Char(','));
}

} // namespace

const QList<ReferenceCle> &carteReferences()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<ReferenceCle> carte = [] {
        QList<ReferenceCle> l;
        for (const Ligne &x : kCarte)
            l.append({QString::fromLatin1(x.table), colonnes(x.cle),
                      QString::fromLatin1(x.referente), colonnes(x.colonnes)});
        return l;
    }();
    return carte;
}

QList<ReferenceCle> referencesVers(const QString &table)
{
    // A table that no row of the map describes gives an empty list, and premiereReference then
    // reports no reference for it.
    QList<ReferenceCle> l;
    for (const ReferenceCle &r : carteReferences())
        if (r.table.compare(table, Qt::CaseInsensitive) == 0)
            l.append(r);
    return l;
}

QString premiereReference(const plat::Base &base, const QString &table, const QVariantList &cle)
{
    // A table can be asked more than once: for individus, projets is searched by individu and then
    // by responsable, because either column may name the person.
    for (const ReferenceCle &r : referencesVers(table)) {
        QStringList conditions;
        for (const QString &c : r.colonnes)
            conditions << plat::Base::citer(c) + QStringLiteral(" = ?");
        // For typop this asks for one row of operations where type_operation equals the bound
        // value. Only names from the map enter the SQL text; key values are always bound.
        const QString sql = QStringLiteral("SELECT 1 FROM ") + plat::Base::citer(r.tableReferente) +
                            QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")) +
                            QStringLiteral(" LIMIT 1");
        // The values must come in the order of the key columns, for factures the number and then
        // the company. Values beyond the columns of the reference are dropped so that they match
        // the placeholders.
        if (!base.valeur(sql, cle.mid(0, r.colonnes.size())).isNull())
            return r.tableReferente;
    }
    return {};
}

QString raisonReference(const QString &tableReferente)
{
    // Takes the table name that premiereReference returned; call it only when that name is not
    // empty.
    return QStringLiteral("Des références sur ") + plat::UCase(tableReferente) +
           QStringLiteral(" existent");
}
