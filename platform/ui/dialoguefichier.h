#pragma once
// The common dialog of the original for choosing a file to open or to save: title, filter in
// the original's form ("Export individus (*.ind)|*.ind", pairs separated by "|"), proposed
// name, default extension, initial folder. Shown through montrerModal, so a test drives it;
// saving over an existing file asks first, through MsgBox (No: nothing chosen).
#include <QString>

class QWidget;

namespace plat {

struct ChoixFichier
{
    bool enregistrer = true; // save (else open: the file must exist)
    QString titre;
    QString filtre;     // "Libellé (*.ext)|*.ext|..."
    QString nomPropose; // "*.ind": no name, only the pattern
    QString extension;  // added to a name typed without one ("ind")
    QString dossier;    // initial folder (empty: the current folder)
};

// The full path chosen, empty when cancelled.
QString choisirFichier(QWidget *parent, const ChoixFichier &choix);
// The usual case: title, filter and default extension, the initial folder the current one; the
// proposed name "*." + the extension when none is given.
QString choisirFichier(QWidget *parent, bool enregistrer, const QString &titre,
                       const QString &filtre, const QString &extension,
                       const QString &nomPropose = QString());

// The original's filter as the dialog's name filters ("Export individus (*.ind)").
QStringList filtresDialogue(const QString &filtre);

} // namespace plat
