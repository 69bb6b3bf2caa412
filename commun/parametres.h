#pragma once
// Start-up settings of the programs: locating the settings file, reading the keys that govern
// the whole run into the shared state, and the terminology.
#include <QString>
#include <span>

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

// sedrilo's start-up (the load of its identification window): the settings file located through
// "specialx.ini" (else "KALVERO.INI"), its own keys read in their order, its eleven terms with
// the "Dossier" rule, ValMax 100; the hourglass meanwhile.
void LireParametresAdmin(const QString &fichierPointeur = QStringLiteral("specialx.ini"),
                         const QString &nomParDefaut = QStringLiteral("KALVERO.INI"));

// One term of a program: its [Terminologie] key and its default.
struct DefinitionTerme
{
    const char *cle;
    const char *defaut;
};
// kalvero's fourteen terms and sedrilo's eleven, numbered from 1 in that order.
std::span<const DefinitionTerme> termesKalvero();
std::span<const DefinitionTerme> termesSedrilo();

// Fills Termes[1..n] from [Terminologie], a blank value giving the default; sets TermesPerso
// when a term is customised.
void ChargerTermes(std::span<const DefinitionTerme> termes = termesKalvero());
// Without projects ([Autorisations] Projet "NON"), an uncustomised term 2 reads "Dossier".
void appliquerRegleDossier();

// Term n of the terminology, trimmed; empty outside the list.
QString terme(int n);
// The same when the terms are customised (TermesPerso), else `sinon`.
QString terme(int n, const QString &sinon);
// Term n, or kalvero's default for it when it is empty.
QString termeOuDefaut(int n);

// The fixed default of kalvero's term n (1..14).
QString TermeParDefaut(int n);

// The first occurrence of the other decimal separator ("," for ".", "." for ",") in a rate
// becomes the Windows one.
QString alignerSeparateur(const QString &taux, const QString &sepWindows);

// [Params] Valmax as read (text) to the search limit.
qint16 ValeurValMax(const QString &texte);
