/*
 * Invoices one schedule line of the current month. listeBox1 packs project and due date into one
 * fixed-width string, and proposer cuts that string apart again to find the row in echeances. The
 * list text is the only link between the two, so its column layout and date separator must stay
 * the same on both sides.
 */
#include "invoicing/Factech.h"
#include "commun/etat.h"
#include "invoicing/fsitu.h"
#include "platform/ui/combosaisie.h"
#include "platform/values/dates.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

Factech::Factech(QWidget *parent) : FenetreGeneration(parent)
{
    setObjectName(QStringLiteral("Factech"));
    setWindowTitle(QStringLiteral("Facturation échéance"));
}

QStringList Factech::listeBox1()
{
    // BETWEEN includes both ends, so on any day of February 2024 the bounds are 2024-02-01 and
    // 2024-02-29.
    const QDate d = plat::aujourdhui();
    QStringList r;
    QSqlQuery q =
        m_base.executer(QStringLiteral("SELECT projet, date_echeance FROM echeances "
                                       "WHERE date_echeance BETWEEN ? AND ?"),
                        {plat::dateIso(facturation::premierJourMois(d.year(), d.month())),
                         plat::dateIso(facturation::dernierJourMois(d.year(), d.month()))});
    while (q.next())
        r << plat::texteFixe(plat::Trim(q.value(0).toString()), 8) + QLatin1Char(' ') +
                 plat::dateCourte(plat::lireDateIso(q.value(1).toString()).value_or(QDate()),
                                  etat().SepDate);
    return r;
}

void Factech::proposer(const QString &item)
{
    const Projet p = lireProjet(plat::Left(item, 8));
    texte4->setText(p.intitule);
    texte5->setText(p.descriptif1);
    texte6->setText(p.descriptif2);
    // Mid counts from 1: the code fills positions 1 to 8, position 9 is the blank, and the date
    // starts at 10. The code "P12" is thus followed by six blanks before its date.
    const QString dateTexte = plat::Mid(item, 10);
    const auto date = plat::lireDate(dateTexte, etat().SepDate);
    QSqlQuery q;
    try {
        q = m_base.executer(
            QStringLiteral("SELECT Montant, Mnt_Euro, ligne4 FROM echeances WHERE projet = ? "
                           "AND date_echeance = ?"),
            {m_projet, date ? plat::dateIso(*date) : QString()});
    } catch (const plat::ErreurBase &) {
    }
    // The order of the tests matters: next() is tried only on an active query, and it also moves
    // to the row whose values are read further down. A bad date, a failed query and a missing row
    // all end here.
    if (!date || !q.isActive() || !q.next()) {
        Cde_Autre_Click();
        return;
    }
    lireClient(p.donneur);
    // The date goes into texte3 before the number is asked for, because dateDuNumero reads it back
    // from that field.
    texte3->setText(plat::dateCourte(*date, etat().SepDate));
    ProchainNumeroPiece();
    activerTva();
    remplirAdresses();
    texte7->setText(q.value(2).toString());
    afficherType();
    mettreMontants(q.value(0), q.value(1));
    Texte10->setText(QStringLiteral("échéance du ") + plat::dateCourte(*date, etat().SepDate));
    finirProposition();
}

QString Factech::typeOperation() const
{
    return plat::Trim(etat().TypeEcheance);
}

QString Factech::messageDejaFacturee() const
{
    return QStringLiteral("Echéance déjà facturée à cette date");
}

// A company's first number takes the piece date's month; later ones today's.
QDate Factech::dateDuNumero() const
{
    const auto date = plat::lireDate(texte3->text(), etat().SepDate);
    // A null result means the company has no row in factures yet. An unreadable date or a database
    // error falls through to today's date.
    try {
        if (date && m_base
                        .valeur(QStringLiteral("SELECT 1 FROM factures WHERE societe = ? LIMIT 1"),
                                {m_societe})
                        .isNull())
            return *date;
    } catch (const plat::ErreurBase &) {
    }
    return plat::aujourdhui();
}

QWidget *Factech::creerSituation(const EntreesSituation &entrees)
{
    return new fsitu(entrees);
}
