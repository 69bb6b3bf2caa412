/*
 * Selects a company's work-in-progress lines and turns them into the text fields of a table. A
 * line is time, a disbursement or an operation, and its genre decides both the tests it must pass
 * and the columns it fills. lirePeriode checks the typed dates, `retenue` applies the result to a
 * line, and `champs` formats a line under the headings from `titres`. `titres` and `champs` must
 * test the same columns in the same order, since only position ties a field to its heading. No
 * state is kept between calls.
 */
#include "analysis/encours.h"
#include "commun/journee.h"
#include "fenetres/tableur.h"
#include "platform/values/currency.h"
#include "platform/values/dates.h"

namespace encours {

namespace {

const QString Blanc = QStringLiteral(" ");

QString rogne(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Only trailing blanks are ignored: "A " equals "A", but " A" does not.
QString rogneDroite(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// The value may arrive as a date, a date with time or a text. A result can still hold an invalid
// date, which is why `retenue` checks that as well.
std::optional<QDate> dateLigne(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return plat::lireDateIso(v.toString());
}

QString montant(const QVariant &v)
{
    return tableur::texteValeur(v, tableur::Genre::Montant);
}

// The currency fields of one column: francs, euros or both, francs first.
void paire(QStringList &r, Monnaie m, const QVariant &f, const QVariant &e)
{
    if (m != Monnaie::Euros)
        r << montant(f);
    if (m != Monnaie::Francs)
        r << montant(e);
}

// Must add as many titles as `paire` adds fields: one for a single currency, two for both.
void titrePaire(QStringList &r, Monnaie m, const QString &debut)
{
    if (m != Monnaie::Euros)
        r << debut + QStringLiteral(" Francs");
    if (m != Monnaie::Francs)
        r << debut + QStringLiteral(" Euros");
}

// A Null amount stays Null instead of being converted to a number.
QVariant signe(const QVariant &v, bool ajoute)
{
    if (ajoute || v.isNull())
        return v;
    return (-plat::Currency::fromVariant(v)).toVariant();
}

} // namespace

std::optional<Periode> lirePeriode(bool toutes, const QString &du, const QString &au,
                                   const QString &sepDate, QString *message)
{
    Periode p;
    p.toutes = toutes;
    // The dates are neither read nor checked here, as `retenue` uses them only when `toutes` is
    // set.
    if (!toutes)
        return p;
    p.du = saisie::lireJour(du.trimmed(), sepDate);
    p.au = saisie::lireJour(au.trimmed(), sepDate);
    // One unreadable date is enough to refuse the period. The caller may pass no `message`, and on
    // success its text is left alone.
    if (!p.du.isValid() || !p.au.isValid()) {
        if (message)
            *message = saisie::messageFormatJour(sepDate.isEmpty() ? QStringLiteral("/") : sepDate);
        return std::nullopt;
    }
    return p;
}

bool retenue(const Ligne &l, const Periode &p, const QString &societe)
{
    if (l.genre == Genre::Operation &&
        (l.societe.isNull() || rogne(l.societe) != societe.trimmed()))
        return false;
    // Both end dates are included, and a line without a usable date is left out.
    if (p.toutes) {
        const auto d = dateLigne(l.date);
        if (!d || !d->isValid() || *d < p.du || *d > p.au)
            return false;
    }
    if (l.genre != Genre::Operation) {
        if (l.individu.isNull() || !l.individuConnu)
            return false;
        // Disbursements go to the individual's company; time is billed wherever it was spent.
        if (l.genre == Genre::Debours &&
            (l.societeIndividu.isNull() ||
             rogneDroite(l.societeIndividu.toString()) != rogneDroite(societe)))
            return false;
    }
    // Without a period, a line that carries a `lettrage` is left out; with one, it is kept
    // whatever its `lettrage`.
    if (!p.toutes && !rogne(l.lettrage).isEmpty())
        return false;
    return true;
}

QStringList titres(const Colonnes &c, Niveau n, Monnaie m, const QString &termeProjet,
                   const QString &termeDonneur, const QString &termeIndividu,
                   const QString &nature1)
{
    QStringList r;
    if (n == Niveau::Societe)
        r << termeDonneur.trimmed();
    if (c[CDate])
        r << QStringLiteral("Date");
    if (c[CProjet])
        r << termeProjet.trimmed();
    if (c[CIntitule])
        r << QStringLiteral("Intitulé");
    if (c[CBudget])
        titrePaire(r, m, QStringLiteral("Budget"));
    if (c[CIndividu])
        r << termeIndividu.trimmed();
    if (c[CNom])
        r << QStringLiteral("Nom");
    if (c[CType])
        r << QStringLiteral("Type");
    if (c[CTemps])
        r << QStringLiteral("Temps");
    if (c[CTaux])
        titrePaire(r, m, QStringLiteral("Taux"));
    if (c[CNature1])
        titrePaire(r, m, nature1.trimmed());
    if (c[CAutres])
        titrePaire(r, m, QStringLiteral("Autres"));
    if (c[CLettre])
        r << QStringLiteral("Lettre");
    return r;
}

QString ligneTitres(const QStringList &titres)
{
    QString s = tableur::FichierTableur::texteLigne(titres);
    // Drops the last character of the line when this title comes last. The test is on the text of
    // the title, not on the column chosen.
    if (!titres.isEmpty() && titres.last() == QStringLiteral("Lettre"))
        s.chop(1);
    return s;
}

QStringList champs(const Ligne &l, const Colonnes &c, Niveau n, Monnaie m, const QString &nature1)
{
    using tableur::texteValeur;
    const bool op = l.genre == Genre::Operation;
    const bool temps = l.genre == Genre::Temps;
    QStringList r;
    if (n == Niveau::Societe)
        r << l.donneur.trimmed();
    if (c[CDate])
        r << texteValeur(l.date, tableur::Genre::Date);
    if (c[CProjet])
        r << l.projet.trimmed();
    if (c[CIntitule])
        r << (l.intitule.isNull() ? Blanc : l.intitule.toString().trimmed());
    if (c[CBudget])
        paire(r, m, l.budgetF, l.budgetE);
    if (c[CIndividu])
        r << (op ? Blanc : texteValeur(l.individu, tableur::Genre::Texte));
    if (c[CNom])
        r << (op || l.nomIndividu.isNull() ? Blanc : l.nomIndividu.toString().trimmed());
    // An operation shows the label of its type, or the code itself when the type is unknown or has
    // no label; without a code the field is blank.
    if (c[CType]) {
        if (temps)
            r << QStringLiteral("Temps");
        else if (!op)
            r << QStringLiteral("Débours");
        else if (l.typeCode.isNull() || rogne(l.typeCode).isEmpty())
            r << Blanc;
        else
            r << (l.typeConnu && !l.typeLibelle.isNull() ? l.typeLibelle.toString().trimmed()
                                                         : l.typeCode.toString().trimmed());
    }
    if (c[CTemps])
        r << (l.genre == Genre::Debours || l.temps.isNull()
                  ? Blanc
                  : texteValeur(l.temps, tableur::Genre::Nombre));
    if (c[CTaux]) {
        if (l.genre == Genre::Debours)
            paire(r, m, {}, {});
        else
            paire(r, m, l.tarifF, l.tarifE);
    }
    // An operation whose type is missing is written unsigned among the other amounts.
    const bool nature1Op = op && l.typeConnu && rogne(l.typeNature) == nature1.trimmed();
    // Only an operation of a known type with `ajoute` false changes sign, so 400 becomes -400.
    const bool ajoute = !op || !l.typeConnu || l.ajoute;
    const QVariant f = signe(l.montantF, ajoute), e = signe(l.montantE, ajoute);
    // An amount goes to one side only: time and operations of this nature here, disbursements and
    // the other operations under CAutres. The other side still receives fields, made from null
    // values, so that the columns after it stay in place.
    if (c[CNature1]) {
        if (temps || nature1Op)
            paire(r, m, f, e);
        else
            paire(r, m, {}, {});
    }
    if (c[CAutres]) {
        if (l.genre == Genre::Debours || (op && !nature1Op))
            paire(r, m, f, e);
        else
            paire(r, m, {}, {});
    }
    if (c[CLettre])
        r << texteValeur(l.lettrage, tableur::Genre::Texte);
    return r;
}

} // namespace encours
