#pragma once
// Start-up settings of the programs: locating the settings file, reading the keys that govern
// the whole run into the shared state, and the terminology.
#include <QString>

// Sets FichierIni: the first item of the pointer file of the current folder, else the bare name
// of the settings file (looked up in the Windows folder). kalvero: "specialk.ini" / "KALVERO.INI".
void ChoisirFichierIni(const QString &fichierPointeur = QStringLiteral("specialk.ini"),
                       const QString &nomParDefaut = QStringLiteral("KALVERO.INI"));

// Reads the start-up keys of FichierIni into the shared state, the Windows separators, aligns
// the decimal separator of the VAT and euro rates, then loads the terms (with the "Dossier"
// rule). The main window then rebuilds its menus from the state.
// Locates the settings file first (ChoisirFichierIni with the given pointer file and name).
void LireParametres(const QString &fichierPointeur = QStringLiteral("specialk.ini"),
                    const QString &nomParDefaut = QStringLiteral("KALVERO.INI"));

// Fills Termes[1..14] from [Terminologie]; sets TermesPerso when a term is customised.
void ChargerTermes();

// The fixed default of term n (1..14).
QString TermeParDefaut(int n);

// [Params] Valmax as read (text) to the search limit.
qint16 ValeurValMax(const QString &texte);
