#include "invoicing/numeropiece.h"
#include "platform/values/texte.h"

namespace facturation {

namespace {

struct Numero
{
    int periode = 0; // yyyymm
    int sequence = 0;
};

bool chiffres(const QString &s, qsizetype debut, qsizetype n)
{
    for (qsizetype i = debut; i < debut + n; ++i)
        if (s.at(i) < QLatin1Char('0') || s.at(i) > QLatin1Char('9'))
            return false;
    return true;
}

// A number of the company's form, read; nullopt for any other.
std::optional<Numero> lire(const QString &numero, const QString &lettre)
{
    const QString n = plat::RTrim(numero);
    const qsizetype l = lettre.size();
    if (n.size() != l + 7)
        return std::nullopt;
    if (l == 1 && n.at(0).toUpper() != lettre.at(0).toUpper())
        return std::nullopt;
    if (!chiffres(n, l, 7))
        return std::nullopt;
    const int aa = n.mid(l, 2).toInt();
    const int mm = n.mid(l + 2, 2).toInt();
    if (mm < 1 || mm > 12)
        return std::nullopt;
    const int seq = n.mid(l + 4, 3).toInt();
    return Numero{(aa < 30 ? 2000 + aa : 1900 + aa) * 100 + mm, seq};
}

} // namespace

QString numeroCompare(const QString &numero)
{
    return plat::RTrim(numero);
}

std::optional<QString> ProchainNumeroPiece(const QString &lettre, const QDate &date,
                                           const QStringList &numerosSociete,
                                           const std::function<bool(const QString &)> &estPris)
{
    const QString l = plat::Left(plat::Trim(lettre), 1);
    std::optional<Numero> dernier;
    for (const QString &n : numerosSociete) {
        const auto lu = lire(n, l);
        if (!lu)
            continue;
        if (!dernier || lu->periode > dernier->periode ||
            (lu->periode == dernier->periode && lu->sequence > dernier->sequence))
            dernier = lu;
    }
    const QString prefixe = l + date.toString(QStringLiteral("yyMM"));
    int seq = dernier ? dernier->sequence : 0;
    for (int essai = 0; essai < 999; ++essai) {
        seq = seq >= 999 ? 1 : seq + 1;
        const QString candidat = prefixe + QStringLiteral("%1").arg(seq, 3, 10, QLatin1Char('0'));
        if (!estPris || !estPris(candidat))
            return candidat;
    }
    return std::nullopt;
}

std::optional<QString> prochainNumero(const plat::Base &base, const QString &societe,
                                      const QDate &date)
{
    const QString code = plat::Trim(societe);
    const QString lettre = plat::Left(
        plat::Trim(
            base.valeur(QStringLiteral("SELECT lettre_chrono FROM societes WHERE societe = ?"),
                        {code})
                .toString()),
        1);
    // The last number of the company's form: within a century the numbers of the form sort
    // as text by period then sequence, so the key's index gives it from the top of each
    // century's range, the latest century first; a number of another form or another company
    // in the range is passed over.
    QStringList numeros;
    const QString plages[2][2] = {
        {lettre + QStringLiteral("0000000"), lettre + QStringLiteral("2999999")},
        {lettre + QStringLiteral("3000000"), lettre + QStringLiteral("9999999")}};
    for (const auto &plage : plages) {
        QSqlQuery q =
            base.executer(QStringLiteral("SELECT no_piece, societe FROM factures "
                                         "WHERE no_piece BETWEEN ? AND ? ORDER BY no_piece DESC"),
                          {plage[0], plage[1]});
        while (q.next()) {
            const QString n = q.value(0).toString();
            if (plat::Trim(q.value(1).toString()).compare(code, Qt::CaseInsensitive) == 0 &&
                lire(n, lettre)) {
                numeros << n;
                break;
            }
        }
        if (!numeros.isEmpty())
            break;
    }
    // The key compares without regard to case: a candidate is taken whatever its company.
    return ProchainNumeroPiece(lettre, date, numeros, [&base](const QString &candidat) {
        return !base.valeur(QStringLiteral("SELECT 1 FROM factures WHERE no_piece = ?"), {candidat})
                    .isNull();
    });
}

} // namespace facturation
