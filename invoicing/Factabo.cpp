/*
 * Builds a subscription invoice on the generation form. The list offers the projects of the
 * abonnement table; choosing one reads its row, derives a billing date from periodicity and term,
 * then fills client, number, addresses, texts and amounts. m_dateAbonnement carries that date from
 * proposer to dateProposee until effacerEnPlus empties it. When no subscription row can be read,
 * the client and number steps still run and the subscription fields are left alone.
 */
#include "invoicing/Factabo.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "invoicing/fsitu.h"
#include "platform/ui/combosaisie.h"
#include "platform/values/dates.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

namespace {
QString termeAbonnement()
{
    return terme(9, QStringLiteral("Abonnement"));
}
} // namespace

Factabo::Factabo(QWidget *parent) : FenetreGeneration(parent)
{
    setObjectName(QStringLiteral("Factabo"));
    setWindowTitle(etat().TermesPerso ? QStringLiteral("Facturation ") + termeAbonnement()
                                      : QStringLiteral("Facturation abonnement"));
    Cadre_abonnement =
        new QGroupBox(QStringLiteral("   ") + termeAbonnement() + QStringLiteral(" :"), this);
    Cadre_abonnement->setObjectName(QStringLiteral("Cadre_abonnement"));
    auto *h = new QHBoxLayout(Cadre_abonnement);
    Periodicite = new QLabel(Cadre_abonnement);
    Periodicite->setObjectName(QStringLiteral("Periodicite"));
    Terme = new QLabel(Cadre_abonnement);
    Terme->setObjectName(QStringLiteral("Terme"));
    h->addWidget(Periodicite);
    h->addWidget(Terme);
    // Index 1 puts the frame second in the layout that the base class has already built; the cast
    // holds only while that layout is a QBoxLayout.
    static_cast<QBoxLayout *>(layout())->insertWidget(1, Cadre_abonnement);
}

QStringList Factabo::listeBox1()
{
    QStringList r;
    QSqlQuery q = m_base.executer(QStringLiteral("SELECT projet FROM abonnement"));
    while (q.next())
        r << plat::Trim(q.value(0).toString());
    return r;
}

void Factabo::proposer(const QString &item)
{
    const Projet p = lireProjet(item);
    QSqlQuery a;
    bool trouve = false;
    try {
        // A database error is swallowed and leaves trouve false, so a failed read follows the same
        // path as a project with no row.
        a = m_base.executer(
            QStringLiteral(
                "SELECT periodicite, terme, montant, mnt_Euro, ligne1, ligne2, ligne3, ligne4 "
                "FROM abonnement WHERE projet = ?"),
            {m_projet});
        trouve = a.next();
    } catch (const plat::ErreurBase &) {
    }
    QString periodicite;
    if (trouve) {
        periodicite = a.value(0).toString();
        if (const QString l = facturation::libellePeriodicite(periodicite); !l.isEmpty())
            Periodicite->setText(l);
        Terme->setText(a.value(1).toLongLong() != 0 ? QStringLiteral("Terme à échoir")
                                                    : QStringLiteral("Terme échu"));
        // Any non-zero terme means in advance, for the label and the date alike. When no date can
        // be derived the member becomes empty, and texte3 is then not overwritten below.
        const auto d = facturation::DateAbonnement(periodicite, a.value(1).toLongLong() != 0,
                                                   plat::aujourdhui());
        m_dateAbonnement = d ? plat::dateCourte(*d, etat().SepDate) : QString();
    }
    lireClient(p.donneur);
    ProchainNumeroPiece();
    if (!m_dateAbonnement.isEmpty())
        texte3->setText(m_dateAbonnement);
    activerTva();
    remplirAdresses();
    if (trouve) {
        texte4->setText(a.value(4).toString());
        texte5->setText(a.value(5).toString());
        texte6->setText(a.value(6).toString());
        texte7->setText(a.value(7).toString());
    }
    afficherType();
    if (trouve) {
        mettreMontants(QVariant(), a.value(3)); // the euros first, as the bound field shows them
        // Each of the two calls passes one null side, so montant and mnt_Euro are handed over one
        // after the other rather than as a pair.
        mettreMontants(a.value(2), QVariant());
        if (const QString l = facturation::libelleAbonnement(periodicite); !l.isEmpty())
            Texte10->setText(l);
    }
    finirProposition();
}

QString Factabo::typeOperation() const
{
    return plat::Trim(etat().TypeAbonnement);
}

QString Factabo::messageDejaFacturee() const
{
    return etat().TermesPerso
               ? termeAbonnement() + QStringLiteral(" déjà facturé pour cette période")
               : QStringLiteral("Abonnement déjà facturé pour cette période");
}

QString Factabo::dateProposee() const
{
    return m_dateAbonnement;
}

QWidget *Factabo::creerSituation(const EntreesSituation &entrees)
{
    return new fsitu(entrees);
}

// The date is emptied with the labels because proposer assigns it only when a row is found;
// otherwise the previous subscription's date would carry over to a project without one.
void Factabo::effacerEnPlus()
{
    Periodicite->clear();
    Terme->clear();
    m_dateAbonnement.clear();
}
