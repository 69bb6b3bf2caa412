#pragma once
// The procedures every window of the programs shares.
#include <QString>

// Hourglass on / off for the whole program (one setting, not a stack).
void CurseurAttente();
void CurseurNormal();

// Save rule of the bound data sources: decides from the action code whether pending edits are
// written (update 6, delete 7, find 8) or dropped (moves 1-4, new 5, bookmark 9, close 10,
// unload 11). Any other code leaves the flag as it is.
void ControlerSauvegarde(qint16 action, bool &sauver);

// Trims the text of the control that has the focus, selects it all and keeps it in ValeurEntree.
void SelectionnerTexte();

// Elision = "d' " when Initiale is a vowel or Y (any case), else "de ".
void CalculerElision();

// One key of the settings file FichierIni, read now (keys read by windows at activation).
QString LireCle(const QString &section, const QString &cle);
