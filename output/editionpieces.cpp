/*
 * Collects the choices offered before a letter is printed, then the texts put into it.
 * ChargeLettresSignataires and ChargeContacts list the codes found for a piece and for a client;
 * calculerFormulesLettre turns one contact and one signatory into formulas. Codes are trimmed
 * before they are looked up, so padded values can be passed as they are. Each function only reads
 * the database and keeps nothing between calls.
 */
#include "output/editionpieces.h"
#include "platform/report/formule.h"
#include "platform/values/texte.h"
#include <QSqlQuery>

namespace {

bool contientTrim(const QStringList &liste, const QString &texte)
{
    const QString t = plat::Trim(texte);
    for (const QString &e : liste)
        if (plat::Trim(e) == t)
            return true;
    return false;
}

// The non-Null parts, trimmed, joined by blanks.
QString joindre(std::initializer_list<QVariant> parties)
{
    QStringList t;
    for (const QVariant &p : parties) {
        // Blank parts are dropped before joining, so a missing first name leaves no double blank.
        const QString partie = p.isNull() ? QString() : plat::Trim(p.toString());
        if (!partie.isEmpty())
            t << partie;
    }
    return t.join(QLatin1Char(' '));
}

QString formule(const char *nom, const QString &valeur)
{
    return QString::fromLatin1(nom) + QStringLiteral(" = ") + plat::texteFormule(valeur);
}

} // namespace

void ajouterListeEditions(const QStringList &lignes, QStringList &titres, QStringList &fichiers)
{
    for (const QString &ligne : lignes) {
        if (ligne.startsWith(QLatin1Char(';')))
            continue;
        // Only the first comma splits: "a.rpt, Lettre, copie" gives the file "a.rpt" and the title
        // "Lettre, copie".
        const qsizetype virgule = ligne.indexOf(QLatin1Char(','));
        if (virgule < 0)
            continue;
        const QString fichier = plat::Trim(ligne.left(virgule));
        const QString titre = plat::Trim(ligne.mid(virgule + 1));
        if (titres.contains(titre))
            continue;
        // Both lists grow together, so a title and its file share an index as long as the caller
        // passes lists of equal length.
        titres << titre;
        fichiers << fichier;
    }
}

LettresSignataires ChargeLettresSignataires(const plat::Base &b, const QString &numero,
                                            const QString &lettreDefaut)
{
    LettresSignataires r;
    // The join returns one row per operation, so a project with three operations comes three
    // times; the tests below keep its codes once.
    QSqlQuery q = b.executer(
        QStringLiteral(
            "SELECT p.lettre_type, p.individu FROM operations o "
            "JOIN projets p ON p.projet = o.projet WHERE o.no_piece = ? ORDER BY o.rowid"),
        {plat::Trim(numero)});
    while (q.next()) {
        // Only the comparison is trimmed; the code is kept as stored.
        if (!q.value(0).isNull() && !contientTrim(r.lettres, q.value(0).toString()))
            r.lettres << q.value(0).toString();
        if (!q.value(1).isNull() && !contientTrim(r.signataires, q.value(1).toString()))
            r.signataires << q.value(1).toString();
    }
    // Added last and only if absent, so the result holds at least one template even for a piece
    // without operations.
    if (!contientTrim(r.lettres, lettreDefaut))
        r.lettres << lettreDefaut;
    return r;
}

QStringList ChargeContacts(const plat::Base &b, const QString &donneur)
{
    QStringList contacts;
    QSqlQuery q = b.executer(QStringLiteral("SELECT contact FROM repertorier WHERE donneur = ?"),
                             {plat::Trim(donneur)});
    while (q.next())
        if (!q.value(0).isNull())
            contacts << q.value(0).toString();
    return contacts;
}

FormulesLettre calculerFormulesLettre(const plat::Base &b, const QString &contact,
                                      const QString &signataire)
{
    FormulesLettre f;
    QSqlQuery c = b.executer(
        QStringLiteral("SELECT titre, prenom_contact, nom_contact FROM contacts WHERE contact = ?"),
        {plat::Trim(contact)});
    if (c.next()) {
        const QVariant code = c.value(0);
        const QVariant libelle =
            code.isNull()
                ? QVariant()
                : b.valeur(QStringLiteral("SELECT libelle_titre FROM titres WHERE titre = ?"),
                           {plat::Trim(code.toString())});
        // debut opens the attention line: the label if there is one, else the raw code, else
        // nothing. Without a label, the titre formula falls back to "Messieurs" whether or not a
        // code is stored.
        QString debut;
        if (!libelle.isNull()) {
            f.titre = formule("titre", plat::Trim(libelle.toString()));
            debut = plat::Trim(libelle.toString());
        } else {
            // A title code that is not in the table is printed as it is stored.
            f.titre = formule("titre", QStringLiteral("Messieurs"));
            debut = code.isNull() ? QString() : plat::Trim(code.toString());
        }
        f.attention = formule("attention", joindre({debut, c.value(1), c.value(2)}));
    }
    QSqlQuery s = b.executer(QStringLiteral("SELECT prenom, nom FROM individus WHERE individu = ?"),
                             {plat::Trim(signataire)});
    if (s.next())
        f.signataire = formule("signataire", joindre({s.value(0), s.value(1)}));
    return f;
}
