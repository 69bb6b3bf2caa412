/*
 * Fills a test database with a fixed set of rows whose totals the tests compare to the cent.
 * `remplir` inserts the companies, clients, projects, people and types, then the time and
 * operations through `temps` and `operation`, which tests also call to add rows of their own.
 * Amounts are written as text with a decimal comma and converted by `M`, each in both currencies.
 * Changing a date or an amount here changes the figures the tests expect.
 */
#pragma once
// The small firm of the analyses' tests: company DURAND, client DUPONTSA (group LYON), project
// DUPCAC of JDURAND with time, fees, an adjustment, a provision and disbursements around March
// 2024; a closed project, one with disbursements and others only, one with a provision only, an
// empty one (ECART) and another company's project (MARPRO).
#include "platform/db/base.h"
#include "platform/values/currency.h"
#include <array>

namespace firme {

// `t` must be a text `fromText` can read, such as "68,60": the result is dereferenced directly.
inline plat::Currency M(const char *t)
{
    return *plat::Currency::fromText(QString::fromUtf8(t));
}

// Shorter names are padded with spaces to ten characters, "Débours" with three and "Autres" with
// four, whereas the `typop` rows in `remplir` hold them unpadded.
inline const std::array<QString, 5> Natures = {
    QStringLiteral("Honoraires"), QStringLiteral("Débours   "), QStringLiteral("Provisions"),
    QStringLiteral("Ajustement"), QStringLiteral("Autres    ")};

// A null `date` is stored as SQL NULL. `f` goes to `montant_travail` and `e` to `Mnt_Euro`.
inline void temps(const plat::Base &b, const char *ind, const char *date, const char *projet,
                  const char *tps, const char *f, const char *e)
{
    b.executerModif(
        QStringLiteral("INSERT INTO travailler (individu, date_travail, projet, temps_travail, "
                       "montant_travail, Mnt_Euro) VALUES (?,?,?,?,?,?)"),
        {QString::fromUtf8(ind), date ? QVariant(QString::fromUtf8(date)) : QVariant(),
         QString::fromUtf8(projet), M(tps).toVariant(), M(f).toVariant(), M(e).toVariant()});
}

// The project comes before the date here, but after it in `temps`; all are plain strings, so the
// compiler does not catch a swap.
inline void operation(const plat::Base &b, const char *projet, const char *date, const char *type,
                      const char *f, const char *e)
{
    b.executerModif(
        QStringLiteral(
            "INSERT INTO operations (projet, date_operation, type_operation, mnt_operation, "
            "Mnt_Euro) VALUES (?,?,?,?,?)"),
        {QString::fromUtf8(projet), QString::fromUtf8(date), QString::fromUtf8(type),
         M(f).toVariant(), M(e).toVariant()});
}

inline void remplir(const plat::Base &b)
{
    b.executerModif(QStringLiteral("INSERT INTO societes (societe) VALUES ('DURAND'), ('AUTRE')"));
    b.executerModif(QStringLiteral("INSERT INTO donneurs (donneur, societe, code_regroup) VALUES "
                                   "('DUPONTSA','DURAND','LYON'), ('MARTIN','AUTRE','PARIS')"));
    // Besides 'Clos', the status takes the forms NULL, one space and empty text; ECART also has no
    // project type.
    b.executerModif(QStringLiteral(
        "INSERT INTO projets (projet, donneur, responsable, statut, type_de_projet) VALUES "
        "('DUPCAC','DUPONTSA','JDURAND',NULL,'AU'), ('CLOS1','DUPONTSA','JDURAND','Clos','AU'),"
        "('DEB1','DUPONTSA','JDURAND',' ','CO'), ('PROV1','DUPONTSA','JDURAND','','CO'),"
        "('ECART','DUPONTSA','JDURAND',NULL,NULL), ('MARPRO','MARTIN','PMARTIN',NULL,'AU')"));
    b.executerModif(QStringLiteral("INSERT INTO typind (type_individu, sous_traitant) VALUES "
                                   "('AS',0), ('ST',-1), ('NU',NULL)"));
    // Covers the ways a person's type can be missing: SANSTYPE has none, ORPHEL has 'XX', which
    // `typind` does not hold, and NUL has a type whose `sous_traitant` is NULL.
    b.executerModif(QStringLiteral(
        "INSERT INTO individus (individu, societe, type_individu) VALUES "
        "('JDURAND','DURAND','AS'), ('SOUS','DURAND','ST'), ('SANSTYPE','DURAND',NULL),"
        "('NUL','DURAND','NU'), ('PMARTIN','AUTRE','AS'), ('ORPHEL','DURAND','XX')"));
    // `ajoute` differs within one nature: FHON and HONP are both fees, with 0 and -1. INCO, used
    // by an operation below, is not in this table.
    b.executerModif(
        QStringLiteral("INSERT INTO typop (type_operation, nature, ajoute) VALUES "
                       "('FHON','Honoraires',0), ('AJUP','Ajustement',-1), ('PROV','Provisions',0),"
                       "('FDEB','Débours',-1), ('AUTR','Autres',-1), ('HONP','Honoraires',-1)"));
    // The project of the example.
    temps(b, "JDURAND", "2024-02-15", "DUPCAC", "1", "450", "68,60");
    temps(b, "JDURAND", "2024-03-05", "DUPCAC", "7,5", "3375", "514,50");
    // The last day of March, next to a row on 1 April: together they show whether a month's end is
    // included and the next day left out.
    temps(b, "SOUS", "2024-03-31", "DUPCAC", "3", "1300", "198,18");
    temps(b, "JDURAND", "2024-04-01", "DUPCAC", "2", "900", "137,20");
    // Time without a date, which belongs to no month or year; its amounts equal those of the April
    // row.
    temps(b, "JDURAND", nullptr, "DUPCAC", "2", "900", "137,20");
    operation(b, "DUPCAC", "2024-02-20", "FHON", "2000", "304,90");
    operation(b, "DUPCAC", "2024-03-29", "FHON", "1500", "228,67");
    operation(b, "DUPCAC", "2024-03-10", "AJUP", "100", "15,24");
    operation(b, "DUPCAC", "2024-03-12", "PROV", "5000", "762,25");
    operation(b, "DUPCAC", "2024-03-13", "FDEB", "80", "12,20");
    operation(b, "DUPCAC", "2024-03-14", "INCO", "999", "152,30");
    // Closed, disbursements and others only, a provision only.
    temps(b, "JDURAND", "2024-03-05", "CLOS1", "1", "100", "15,24");
    operation(b, "DEB1", "2024-03-05", "FDEB", "100", "15,24");
    operation(b, "DEB1", "2024-03-06", "AUTR", "100", "15,24");
    // DEB1's only time falls in April, so in March it has operations but no time.
    temps(b, "JDURAND", "2024-04-02", "DEB1", "1", "100", "15,24");
    operation(b, "PROV1", "2024-01-05", "PROV", "300", "45,73");
}

} // namespace firme
