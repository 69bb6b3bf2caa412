#pragma once
// The rules of the printing windows, without widgets: the layout list file, the letter
// templates, signatories and contacts of a piece, and the letter's named formulas.
#include "platform/db/base.h"
#include <QString>
#include <QStringList>

// The lines of a layout list file added to the titles and files already listed: a line whose
// first character is ";" is a comment, a line without a comma is skipped; file and title are
// split at the first comma and trimmed; a title already listed keeps its first file.
void ajouterListeEditions(const QStringList &lignes, QStringList &titres, QStringList &fichiers);

// The letter templates the piece's projects name and the default template, and their
// signatories, each once (compared trimmed), in the order met; the lists of the window sort them.
struct LettresSignataires
{
    QStringList lettres;
    QStringList signataires;
};
LettresSignataires ChargeLettresSignataires(const plat::Base &b, const QString &numero,
                                            const QString &lettreDefaut);

// The contact codes of the client.
QStringList ChargeContacts(const plat::Base &b, const QString &donneur);

// The letter's named formulas, each "nom = 'valeur'" with the value as a quoted literal of the
// formula language; an empty text where its row was not found (the template's own value then
// prints).
struct FormulesLettre
{
    QString titre;      // 0: the contact's title label, or "Messieurs"
    QString attention;  // 1: title, first name and name of the contact
    QString signataire; // 2: first name and name of the signatory
};
FormulesLettre calculerFormulesLettre(const plat::Base &b, const QString &contact,
                                      const QString &signataire);
