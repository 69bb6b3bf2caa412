#include "timesheet/parametresrapport.h"
#include "commun/etat.h"
#include "commun/parametres.h"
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

QString cle(const QString &section, const QString &nom)
{
    return plat::lireProfil(etat().FichierIni, section, nom);
}

} // namespace

QString TermeRapportParDefaut(int n)
{
    return (n >= 1 && n <= 11) ? QString::fromUtf8(kTermesRapport[n - 1].defaut) : QString();
}

void ChargerTermesRapport()
{
    etat().TermesPerso = false;
    ChargerTermes(kTermesRapport);
    appliquerRegleDossier();
}

void LireParametresRapport()
{
    Etat &e = etat();
    const QString DB = QStringLiteral("DataBase"), KA = QStringLiteral("kalvero"),
                  LOG = QStringLiteral("Logiciels"), PAR = QStringLiteral("Params"),
                  EUR = QStringLiteral("Euros"), AUT = QStringLiteral("Autorisations");
    e.ConnectLocale = cle(DB, QStringLiteral("Connect"));
    e.BaseLocale = cle(DB, QStringLiteral("DBName"));
    e.ConnectPrincipale = cle(KA, QStringLiteral("Connect"));
    e.BasePrincipale = cle(KA, QStringLiteral("DBName"));
    e.BaseConnect = e.ConnectPrincipale;
    e.BaseNom = e.BasePrincipale;
    e.Tableur = cle(LOG, QStringLiteral("Tableur"));
    e.ExtensionExport = cle(LOG, QStringLiteral("Extension"));
    e.Unite = cle(PAR, QStringLiteral("Unité"));
    e.Special = cle(PAR, QStringLiteral("Spécial")).toUpper();
    e.TypeRapport = cle(PAR, QStringLiteral("Rapport"));
    e.Largeur = cle(PAR, QStringLiteral("Largeur"));
    e.Maxi = cle(PAR, QStringLiteral("Maxi"));
    e.Maxmois = cle(PAR, QStringLiteral("Maxmois"));
    e.Coefficient = cle(PAR, QStringLiteral("Coefficient"));
    e.CodeMaitre = cle(PAR, QStringLiteral("CodeMaitre"));
    e.Monnaie = cle(EUR, QStringLiteral("Defaut")).toUpper();
    e.TauxEuro = cle(EUR, QStringLiteral("Change"));
    // The switches are compared upper-cased everywhere: kept so.
    e.AutProjet = cle(AUT, QStringLiteral("Projet")).toUpper();
    e.AutTache = cle(AUT, QStringLiteral("Tache")).toUpper();
    e.AutEuros = cle(AUT, QStringLiteral("Euros")).toUpper();
    e.SepDecimal = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDecimal"));
    // A rate that is not numeric stays as it is: the francs/euros switch then converts nothing
    // (making it "1" would equate francs and euros).
    e.TauxEuro = alignerSeparateur(e.TauxEuro, e.SepDecimal);
    e.SepDate = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDate"));
    ChargerTermesRapport();
}

bool basesDifferentes()
{
    return etat().BaseLocale != etat().BasePrincipale;
}

bool estHebdo(const QString &typeRapport)
{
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

bool estCodeMaitre(const QString &code)
{
    // Only a stored hash is a master code: a value in clear is never one.
    return plat::verifierSecret(code, etat().CodeMaitre) == plat::Verification::Acceptee;
}
