#pragma once
// The day of a day sheet: typed digits expanded into a date text, the date check, the message.
#include <QDate>
#include <QString>

namespace saisie {

// Digits typed for a day: eight (ddmmyyyy) or six (ddmmyy, always a year of the 1900s) become
// "dd" sep "mm" sep "yyyy"; any other text comes back as typed.
QString developperJour(const QString &texte, const QString &sepDate);

// The date that a day text names (day first), or an invalid date when it names none.
QDate lireJour(const QString &texte, const QString &sepDate);

// A day printed as the sheets show it: "dd" sep "mm" sep "yyyy".
QString ecrireJour(const QDate &jour, const QString &sepDate);

// "La date doit être au format jj/mm/aaaa !" with the separator of the settings.
QString messageFormatJour(const QString &sepDate);

} // namespace saisie
