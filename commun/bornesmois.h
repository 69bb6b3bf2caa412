#pragma once
// A month chosen by its French name and a year typed by the user: its first and last day, as
// the monthly printings and analyses select it.
#include <QDate>
#include <QString>
#include <variant>

struct BornesMois
{
    QDate premier;
    QDate dernier;
};

enum class ErreurMois { MoisInvalide, AnneeInvalide };

// The month is one of the twelve names of the month lists ("Janvier" ... "Aout" ...
// "Décembre"), trimmed, letter case included; the year a whole number of four digits (blanks
// around it allowed). Otherwise the error, the month checked first.
std::variant<BornesMois, ErreurMois> bornesMois(const QString &mois, const QString &annee);

// The messages of the errors: "le mois est invalide !", "l'année est invalide !".
QString messageErreurMois(ErreurMois e);
