/*
 * Holds the rules of the sheets as functions without state or database access: dates of months and
 * weeks, reading and showing of cells, and conversion of grid texts into rows to store. The
 * conversions rest on two shared rules: column 0 of a grid row is a label whose code
 * decouperElement extracts, and valeurCellule decides what a cell is worth. A cell it cannot read
 * counts as zero in totals and stored rows.
 */
#include "timesheet/reglesfeuille.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QPair>

namespace feuille {

int joursDuMois(const QDate &jour)
{
    return plat::joursDansMois(jour.year(), jour.month());
}

QString lettreJour(const QDate &jour)
{
    // Qt numbers the days from 1 for Monday to 7 for Sunday; slot 0 answers for an invalid date.
    static const char *const lettres[8] = {"", "L", "M", "M", "J", "V", "S", "D"};
    return QString::fromLatin1(lettres[jour.dayOfWeek()]);
}

QStringList enteteJours(const QDate &premierDuMois)
{
    QStringList r;
    const QDate p(premierDuMois.year(), premierDuMois.month(), 1);
    for (int d = 1; d <= p.daysInMonth(); ++d)
        r << lettreJour(p.addDays(d - 1)) + QLatin1Char(' ') + QString::number(d);
    return r;
}

QDate LundiDeLaSemaine(const QDate &jour)
{
    // Wednesday is day 3, so 1 - 3 goes back two days; a Sunday goes back six, to the Monday that
    // began its week.
    return jour.addDays(1 - jour.dayOfWeek());
}

QDate PremierLundi(const QDate &jour)
{
    const QDate premier(jour.year(), jour.month(), 1);
    // When the 1st is a Tuesday (2), 6 days are added and the 7th is the Monday; when it is a
    // Monday, 7 % 7 adds none.
    return premier.addDays((8 - premier.dayOfWeek()) % 7);
}

int numeroSemaine(const QDate &jour)
{
    // A Sunday is numbered through the Saturday before it, so it stays in the week that its Monday
    // began.
    return plat::semaineDeLAnnee(jour.dayOfWeek() == 7 ? jour.addDays(-1) : jour);
}

QString textePeriode(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate lirePeriode(const QString &texte)
{
    return QDate::fromString(texte, QStringLiteral("dd/MM/yyyy"));
}

QString texteMois(const QDate &jour)
{
    return plat::listeMois().at(jour.month() - 1) + QLatin1Char(' ') + QString::number(jour.year());
}

QDate lireMois(const QString &texte)
{
    const qsizetype blanc = texte.indexOf(QLatin1Char(' '));
    // An unknown month is found at -1 and so becomes 0, which the test below refuses. The name
    // must match the list exactly, case included.
    const int mois = int(plat::listeMois().indexOf(texte.left(blanc))) + 1;
    bool ok = false;
    const int annee = texte.mid(blanc + 1).toInt(&ok);
    if (blanc <= 0 || mois < 1 || !ok || annee < 1901 || annee > 9999)
        return QDate();
    return QDate(annee, mois, 1);
}

std::optional<plat::Currency> valeurCellule(const QString &texte)
{
    const QString t = plat::Trim(texte);
    // An empty cell is a valid zero, distinct from the missing value given for text that is no
    // number.
    if (t.isEmpty())
        return plat::Currency();
    int separateurs = 0, chiffres = 0;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9')
            ++chiffres;
        else if (c == u',' || c == u'.')
            ++separateurs;
        else
            return std::nullopt;
    }
    // "7,5" and "7.5" pass; "1,2,3", a lone "," and "-2" do not. Signs are refused above, so a
    // cell is never negative.
    if (separateurs > 1 || chiffres == 0)
        return std::nullopt;
    return plat::Currency::fromText(t);
}

plat::Currency maxiCellule(const QString &maxi)
{
    if (!plat::IsNumeric(maxi))
        return plat::Currency::fromInt(24);
    return plat::Currency::fromText(maxi).value_or(plat::Currency::fromInt(24));
}

std::optional<plat::Currency> capaciteMois(const QString &maxmois,
                                           const std::optional<double> &calendrier)
{
    // The calendar's figure wins over the setting. Without either there is no capacity, and the
    // monthly sheet checks nothing.
    if (calendrier)
        return plat::Currency::fromDouble(*calendrier);
    if (!plat::IsNumeric(maxmois))
        return std::nullopt;
    return plat::Currency::fromText(maxmois);
}

QString texteAffiche(const plat::Currency &v, const QString &sepDecimal)
{
    // Zero shows as a blank cell, which valeurCellule reads back as zero.
    return v.isZero() ? QString()
                      : v.toString(sepDecimal.isEmpty() ? QStringLiteral(",") : sepDecimal);
}

plat::Currency totalCellules(const QStringList &cellules)
{
    plat::Currency t;
    for (const QString &c : cellules)
        t += valeurCellule(c).value_or(plat::Currency());
    return t;
}

QString codeDuLibelle(const QString &libelle)
{
    return decouperElement(libelle).first;
}

QPair<QString, QString> decouperElement(const QString &element)
{
    const qsizetype blanc = element.indexOf(QLatin1Char(' '));
    QString code;
    QString reste;
    // "AB Label" splits at its blank into "AB" and "Label". "ABCDEFGHIJ" has no blank by position
    // 8, so its first 8 characters are the code and "IJ" the rest. A leading blank gives an empty
    // code.
    if (blanc < 0 || blanc > 8) {
        code = element.left(8);
        reste = element.mid(8);
    } else {
        code = element.left(blanc);
        reste = element.mid(blanc + 1);
    }
    return {plat::Trim(code), plat::Trim(reste)};
}

QVector<LigneMois> lignesMois(const QVector<QStringList> &lignes, int joursMois)
{
    QVector<LigneMois> r;
    for (const QStringList &l : lignes) {
        if (l.isEmpty())
            continue;
        LigneMois m;
        m.projet = codeDuLibelle(l.at(0));
        for (int d = 1; d <= 31; ++d) {
            // Days past the month's end or past the row's last cell keep their initial value: in a
            // 30-day month, slot 30 is not written.
            if (d <= joursMois && d < l.size())
                m.jours[d - 1] = valeurCellule(l.at(d)).value_or(plat::Currency());
        }
        r << m;
    }
    return r;
}

QVector<LigneSemaine> lignesSemaine(const std::array<GrilleJour, 7> &jours,
                                    const QStringList &taches)
{
    QVector<LigneSemaine> r;
    const GrilleJour &lundi = jours[0];
    // Monday's grid decides the projects, and row p is taken as the same project in the other six,
    // so the grids must list their projects in the same order.
    for (int p = 0; p < lundi.size(); ++p) {
        if (lundi.at(p).isEmpty())
            continue;
        const QString projet = codeDuLibelle(lundi.at(p).at(0));
        if (projet.isEmpty())
            continue;
        for (int t = 0; t < taches.size(); ++t) {
            LigneSemaine s;
            s.projet = projet;
            s.tache = taches.at(t).toUpper();
            plat::Currency somme;
            for (int j = 0; j < 7; ++j) {
                const GrilleJour &g = jours[j];
                // Task t sits in column t + 1, after the label. A day whose grid is shorter adds
                // nothing.
                if (p < g.size() && t + 1 < g.at(p).size())
                    s.jours[j] = valeurCellule(g.at(p).at(t + 1)).value_or(plat::Currency());
                somme += s.jours[j];
            }
            // As cells are never negative, a zero sum means seven empty days, and that project and
            // task pair gives no row.
            if (!somme.isZero())
                r << s;
        }
    }
    return r;
}

QVector<CommentaireJour> commentairesSemaine(const std::array<GrilleJour, 7> &jours,
                                             int colonneCommentaire)
{
    QVector<CommentaireJour> r;
    for (int j = 0; j < 7; ++j) {
        for (const QStringList &l : jours[j]) {
            if (l.isEmpty() || colonneCommentaire >= l.size())
                continue;
            const QString c = plat::Trim(l.at(colonneCommentaire));
            const QString projet = codeDuLibelle(l.at(0));
            // Here the code comes from each day's own row, not from Monday's. The day is stored as
            // j, 0 being Monday.
            if (!c.isEmpty() && !projet.isEmpty())
                r << CommentaireJour{projet, j, c};
        }
    }
    return r;
}

} // namespace feuille
