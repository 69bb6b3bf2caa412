#pragma once
// The periods of the timesheet database read and written whole: a month of `rapports`, a week
// of `hebdos` and `comments`. Each load is one read, each save one transaction that replaces
// the period; a failure throws plat::ErreurBase and leaves the stored period as it was.
#include "timesheet/reglesfeuille.h"
#include "platform/db/base.h"
#include <QDate>

namespace feuille {

// The individual's rows of the month, in the order the database returns them.
QVector<LigneMois> chargerMois(const plat::Base &base, const QString &individu, const QDate &mois);
// Deletes the individual's month and writes the rows (all of them, all-zero rows included).
void enregistrerMois(const plat::Base &base, const QString &individu, const QDate &mois,
                     const QVector<LigneMois> &lignes);

struct Semaine
{
    QVector<LigneSemaine> lignes;
    QVector<CommentaireJour> commentaires;
};
// The months that hold rows of the individual in `rapports` (their first day), and the Mondays
// that hold rows in `hebdos`, in date order.
QVector<QDate> moisSaisis(const plat::Base &base, const QString &individu);
QVector<QDate> semainesSaisies(const plat::Base &base, const QString &individu);

Semaine chargerSemaine(const plat::Base &base, const QString &individu, const QDate &lundi);
// Deletes the individual's week (rows and comments) and writes the given ones.
void enregistrerSemaine(const plat::Base &base, const QString &individu, const QDate &lundi,
                        const Semaine &semaine);

} // namespace feuille
