/*
 * Copies the timesheet settings from the profile into the shared Etat, then loads the program's
 * terms, and answers the yes/no questions the windows ask about those settings. The questions read
 * Etat at each call, so LireParametresRapport must have run before them. Switches are compared in
 * upper case, while database names are compared exactly as written.
 */
#include "timesheet/parametresrapport.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "platform/profile/profile.h"
#include "platform/profile/secret.h"
#include "platform/values/texte.h"

namespace {

// The program's eleven terms, numbered from 1 in this order.
const DefinitionTerme kTermesRapport[] = {{"Societe", "Société"},
                                          {"Projet", "Projet"},
                                          {"Donneur", "Donneur d'ordres"},
                                          {"Individu", "Individu"},
                                          {"Contact", "Contact"},
                                          {"Debours", "Débours"},
                                          {"Forme", "Forme juridique"},
                                          {"Operation", "Opération"},
                                          {"Abonnement", "Abonnement"},
                                          {"WIP", "WIP"},
                                          {"Tache", "Tache"}};

} // namespace

QString TermeRapportParDefaut(int n)
{
    // Terms count from 1 and the array from 0: 3 gives "Donneur d'ordres", while 0 or 12 gives an
    // empty string.
    return (n >= 1 && n <= 11) ? QString::fromUtf8(kTermesRapport[n - 1].defaut) : QString();
}

void ChargerTermesRapport()
{
    // Cleared first, so that a flag raised by an earlier load does not outlive it.
    etat().TermesPerso = false;
    ChargerTermes(kTermesRapport);
    // Works on the terms just loaded, so it has to follow ChargerTermes.
    appliquerRegleDossier();
}

void LireParametresRapport()
{
    Etat &e = etat();
    const QString DB = QStringLiteral("DataBase"), KA = QStringLiteral("kalvero"),
                  LOG = QStringLiteral("Logiciels"), PAR = QStringLiteral("Params"),
                  EUR = QStringLiteral("Euros"), AUT = QStringLiteral("Autorisations");
    e.ConnectLocale = LireCle(DB, QStringLiteral("Connect"));
    e.BaseLocale = LireCle(DB, QStringLiteral("DBName"));
    e.ConnectPrincipale = LireCle(KA, QStringLiteral("Connect"));
    e.BasePrincipale = LireCle(KA, QStringLiteral("DBName"));
    e.BaseConnect = e.ConnectPrincipale;
    e.BaseNom = e.BasePrincipale;
    e.Tableur = LireCle(LOG, QStringLiteral("Tableur"));
    e.ExtensionExport = LireCle(LOG, QStringLiteral("Extension"));
    e.Unite = LireCle(PAR, QStringLiteral("Unité"));
    e.Special = LireCle(PAR, QStringLiteral("Spécial")).toUpper();
    e.TypeRapport = LireCle(PAR, QStringLiteral("Rapport"));
    e.Largeur = LireCle(PAR, QStringLiteral("Largeur"));
    e.Maxi = LireCle(PAR, QStringLiteral("Maxi"));
    e.Maxmois = LireCle(PAR, QStringLiteral("Maxmois"));
    e.Coefficient = LireCle(PAR, QStringLiteral("Coefficient"));
    e.CodeMaitre = LireCle(PAR, QStringLiteral("CodeMaitre"));
    e.Monnaie = LireCle(EUR, QStringLiteral("Defaut")).toUpper();
    e.TauxEuro = LireCle(EUR, QStringLiteral("Change"));
    // The switches are compared upper-cased everywhere: kept so.
    e.AutProjet = LireCle(AUT, QStringLiteral("Projet")).toUpper();
    e.AutTache = LireCle(AUT, QStringLiteral("Tache")).toUpper();
    e.AutEuros = LireCle(AUT, QStringLiteral("Euros")).toUpper();
    // Must be read before TauxEuro is aligned below, which needs this separator.
    e.SepDecimal = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDecimal"));
    // A rate that is not numeric stays as it is: the francs/euros switch then converts nothing
    // (making it "1" would equate francs and euros).
    e.TauxEuro = alignerSeparateur(e.TauxEuro, e.SepDecimal);
    e.SepDate = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDate"));
    // Left to the end because the name of term 2 depends on the projects switch, AutProjet, read
    // above.
    ChargerTermesRapport();
}

bool basesDifferentes()
{
    // The comparison is case-sensitive and ignores the connection strings: two spellings of one
    // path count as different bases, and two empty names count as equal.
    return etat().BaseLocale != etat().BasePrincipale;
}

bool estHebdo(const QString &typeRapport)
{
    // Case is ignored but blanks are not: "Hebdo" matches, "HEBDO " does not.
    return typeRapport.toUpper() == QLatin1String("HEBDO");
}

bool feuilleHebdo()
{
    return estHebdo(etat().TypeRapport);
}

bool modeSpecial()
{
    return etat().Special.toUpper() == QLatin1String("OUI");
}

// Any result other than Acceptee answers false, so a missing or malformed stored value accepts no
// code.
bool estCodeMaitre(const QString &code)
{
    // Only a stored hash is a master code: a value in clear is never one.
    return plat::verifierSecret(code, etat().CodeMaitre) == plat::Verification::Acceptee;
}
