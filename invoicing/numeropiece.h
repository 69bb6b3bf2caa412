#pragma once
// Piece numbers: the company's letter, "YYMM" of the proposal's date, a sequence of three
// digits (P0104042). One rule for the header window and every window that creates pieces.
#include "platform/db/base.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace facturation {

// The next number of a company whose letter is `lettre` (trimmed, at most one character),
// for a proposal made on `date`, from the numbers of the company's pieces.
//
// Only the numbers of the company's form count (the letter in either case, four digits of
// "YYMM", three of sequence); any other (typed by hand: "PROV1") is ignored. The last number is
// the one of the latest period ("YYMM", years 00-29 read as 20xx and 30-99 as 19xx), then of the
// greatest sequence; the proposal continues its sequence (999 is followed by 001) under the
// date's "YYMM". A number already taken (estPris, case ignored by the caller) moves on to the
// next sequence; nullopt only when the 999 sequences of the month are all taken.
std::optional<QString> ProchainNumeroPiece(const QString &lettre, const QDate &date,
                                           const QStringList &numerosSociete,
                                           const std::function<bool(const QString &)> &estPris);

// The same over the database: the company's letter and numbers read from societes and
// factures, a candidate taken when any piece bears it. Throws plat::ErreurBase.
std::optional<QString> prochainNumero(const plat::Base &base, const QString &societe,
                                      const QDate &date);

// The number part of a piece number: trimmed on the right, as numbers are compared.
QString numeroCompare(const QString &numero);

} // namespace facturation
