/*
 * Reads invoice rows for the windows that choose a piece: first the list of numbers of a company,
 * then the details of one number. Both queries bind trimmed values and only read.
 */
#include "commun/pieces.h"
#include "platform/values/currency.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QSqlQuery>
#include <algorithm>

QStringList piecesDecroissantes(const plat::Base &b, const QString &societe)
{
    QStringList numeros;
    QSqlQuery q = b.executer(QStringLiteral("SELECT no_piece FROM factures WHERE societe = ?"),
                             {plat::Trim(societe)});
    while (q.next())
        numeros << q.value(0).toString();
    // The query sets no order, so sorting is done here. It is by text, not by value: "9" comes
    // before "10". Numbers that differ only in case keep the order in which the database gave
    // them.
    std::stable_sort(numeros.begin(), numeros.end(), [](const QString &a, const QString &c) {
        return QString::compare(a, c, Qt::CaseInsensitive) > 0;
    });
    return numeros;
}

std::optional<FichePiece> lireFichePiece(const plat::Base &b, const QString &numero)
{
    QSqlQuery q = b.executer(
        QStringLiteral(
            "SELECT no_piece, societe, donneur, type_piece, cpt_client, date_piece, soumis, "
            "interface, taux_tva FROM factures WHERE no_piece = ?"),
        {plat::Trim(numero)});
    // Only the first row is used, and its columns are read by position, so the indexes below must
    // follow the SELECT list.
    if (!q.next())
        return std::nullopt;
    FichePiece f;
    f.numero = q.value(0).toString();
    f.societe = q.value(1).toString();
    f.donneur = q.value(2).toString();
    f.type = q.value(3).toString();
    f.cptClient = q.value(4).toString();
    // A null date leaves the optional empty, and a null VAT rate likewise leaves its text empty
    // and not "0".
    if (!q.value(5).isNull())
        f.date = plat::lireDateIso(q.value(5).toString());
    // Null counts as no; any non-zero number counts as yes.
    f.soumis = !q.value(6).isNull() && q.value(6).toInt() != 0;
    f.interfacee = !q.value(7).isNull() && q.value(7).toInt() != 0;
    if (!q.value(8).isNull())
        f.tauxTva = plat::texteNombre(q.value(8).toDouble());
    return f;
}
