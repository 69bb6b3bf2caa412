#pragma once
// The settings of the timesheet program ("RAPPORT.INI", located through "specialw.ini"), read
// into the shared state, and the two switches every window of the program decides on.
#include <QString>

// Reads RAPPORT.INI into the shared state (the settings file must have been located first,
// ChoisirFichierIni("specialw.ini", "RAPPORT.INI")). The main database's pair also fills BaseNom
// and BaseConnect, so the shared windows (search dialog, record windows) bind to it.
void LireParametresRapport();

// The eleven terms of the timesheet program from [Terminologie]; TermesPerso set when one is
// customised ("Dossier" for term 2 when projects are switched off).
void ChargerTermesRapport();
QString TermeRapportParDefaut(int n);

// Both DBName differ, compared as texts: the program reads the main database itself. Equal: it
// runs on its own, its master tables being the copies of the timesheet database.
bool basesDifferentes();

// [Params] Rapport upper-cased "HEBDO" is the weekly sheet; any other value the monthly one.
bool estHebdo(const QString &typeRapport);
bool feuilleHebdo();

// [Params] Spécial upper-cased "OUI".
bool modeSpecial();

// The typed code (already upper-cased) against [Params] CodeMaitre, which holds its salted
// hash. A missing, empty or malformed value means there is no master code.
bool estCodeMaitre(const QString &code);
