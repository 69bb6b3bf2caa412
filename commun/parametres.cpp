#include "commun/parametres.h"
#include "commun/etat.h"
#include "platform/profile/profile.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QDir>
#include <cmath>

namespace {

const char *const kCleTermes[15] = {
    "", "Societe", "Projet", "Donneur", "Individu", "Contact", "Debours", "Forme",
    "Operation", "Abonnement", "WIP", "Produit", "Famille", "Tache", "Date_travail"};

const char *const kTermesDefaut[15] = {
    "", "Société", "Projet", "Donneur d'ordres", "Individu", "Contact", "Débours",
    "Forme juridique", "Opération", "Abonnement", "WIP", "Produit", "produit", "Tâche",
    "Date travail"};

const char *const kNaturesDefaut[5] = {"Honoraires", "Débours", "Provisions", "Ajustement", "Autres"};

QString cle(const QString &section, const QString &nom)
{
    return plat::lireProfil(etat().FichierIni, section, nom);
}

QString majuscules(const QString &section, const QString &nom) { return cle(section, nom).toUpper(); }

// The first occurrence of the other separator becomes the Windows one.
QString alignerSeparateur(const QString &taux, const QString &sepWindows)
{
    QString t = taux;
    QChar autre;
    if (sepWindows == QLatin1String("."))
        autre = QLatin1Char(',');
    else if (sepWindows == QLatin1String(","))
        autre = QLatin1Char('.');
    else
        return t;
    const qsizetype i = t.indexOf(autre);
    if (i >= 0)
        t[i] = sepWindows.at(0);
    return t;
}

} // namespace

void ChoisirFichierIni(const QString &fichierPointeur, const QString &nomParDefaut)
{
    const QString pointeur = QDir::current().filePath(fichierPointeur);
    etat().FichierIni = plat::lirePointeur(pointeur, nomParDefaut);
}

qint16 ValeurValMax(const QString &texte)
{
    if (!plat::IsNumeric(texte))
        return 100;
    const double v = plat::Val(texte);
    // Out of the 16-bit range below: the default rather than an overflow.
    if (v >= 10000 || v < -32768.5)
        return 100;
    // Whole number as the original converts it: halves to even.
    const double r = std::nearbyint(v);
    return qint16(r);
}

QString TermeParDefaut(int n)
{
    return (n >= 1 && n <= 14) ? QString::fromUtf8(kTermesDefaut[n]) : QString();
}

void ChargerTermes()
{
    Etat &e = etat();
    for (int n = 1; n <= 14; ++n) {
        const QString v = plat::Trim(cle(QStringLiteral("Terminologie"), QString::fromLatin1(kCleTermes[n])));
        if (!v.isEmpty()) {
            e.Termes[n] = v;
            e.TermesPerso = true;
        } else {
            e.Termes[n] = TermeParDefaut(n);
        }
    }
}

void LireParametres(const QString &fichierPointeur, const QString &nomParDefaut)
{
    ChoisirFichierIni(fichierPointeur, nomParDefaut);
    Etat &e = etat();
    const QString DB = QStringLiteral("DataBase"), LOG = QStringLiteral("Logiciels"),
                  PAR = QStringLiteral("Params"), FAC = QStringLiteral("Factures"),
                  EUR = QStringLiteral("Euros"), OPE = QStringLiteral("Opérations"),
                  ITF = QStringLiteral("Interface"), AUT = QStringLiteral("Autorisations");

    e.BaseConnect = cle(DB, QStringLiteral("Connect"));
    e.BaseNom = cle(DB, QStringLiteral("DBName"));
    e.Tableur = cle(LOG, QStringLiteral("Tableur"));
    e.ExtensionExport = cle(LOG, QStringLiteral("Extension"));
    e.Unite = cle(PAR, QStringLiteral("Unité"));
    e.TauxTVA = cle(PAR, QStringLiteral("TVA"));
    e.EncoursPerso = cle(PAR, QStringLiteral("Perso"));
    e.ValMax = ValeurValMax(cle(PAR, QStringLiteral("Valmax")));
    e.ToucheRetour = cle(PAR, QStringLiteral("Retour"));
    e.ClauseReglement = plat::Trim(cle(FAC, QStringLiteral("Reglement")));
    e.Monnaie = majuscules(EUR, QStringLiteral("Defaut"));
    e.TauxEuro = majuscules(EUR, QStringLiteral("Change"));
    e.EditionFactures = majuscules(FAC, QStringLiteral("Edition"));
    for (int i = 0; i < 5; ++i) {
        QString n = cle(OPE, QStringLiteral("Nature%1").arg(i + 1));
        if (n.isEmpty())
            n = QString::fromUtf8(kNaturesDefaut[i]);
        e.Natures[i] = plat::texteFixe(n, 10);
    }
    e.TypeGenere = plat::texteFixe(cle(OPE, QStringLiteral("Généré")), 4);
    e.TypeAbonnement = plat::texteFixe(cle(OPE, QStringLiteral("Abonnement")), 4);
    e.TypeEcheance = plat::texteFixe(cle(OPE, QStringLiteral("Echéance")), 4);
    e.TypeSolde = plat::texteFixe(cle(OPE, QStringLiteral("Solde")), 4);
    e.TypeAvoir = plat::texteFixe(cle(OPE, QStringLiteral("Avoir")), 4);
    e.CompteDebours = cle(ITF, QStringLiteral("débours"));
    e.AutTarifs = majuscules(AUT, QStringLiteral("Tarifs"));
    e.AutDebours = majuscules(AUT, QStringLiteral("Débours"));
    e.AutSousTraitance = majuscules(AUT, QStringLiteral("Sous-traitance"));
    e.AutOperations = majuscules(AUT, QStringLiteral("Opérations"));
    e.AutLettrage = majuscules(AUT, QStringLiteral("Lettrage"));
    e.AutProjet = majuscules(AUT, QStringLiteral("Projet"));
    e.AutFacturation = majuscules(AUT, QStringLiteral("Facturation"));
    e.AutAbonnement = majuscules(AUT, QStringLiteral("Abonnement"));
    e.AutContact = majuscules(AUT, QStringLiteral("Contact"));
    e.AutJuridique = majuscules(AUT, QStringLiteral("Juridique"));
    e.AutProduit = majuscules(AUT, QStringLiteral("Produit"));
    e.AutFamille = majuscules(AUT, QStringLiteral("Famille"));
    e.AutTache = majuscules(AUT, QStringLiteral("Tache"));
    e.AutAcompte = majuscules(AUT, QStringLiteral("Acompte"));
    e.AutEuros = majuscules(AUT, QStringLiteral("Euros"));
    e.SepDecimal = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDecimal"));

    e.TauxTVA = alignerSeparateur(e.TauxTVA, e.SepDecimal);
    e.TauxEuro = alignerSeparateur(e.TauxEuro, e.SepDecimal);

    e.SepDate = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDate"));

    e.TermesPerso = false;
    ChargerTermes();
    if (e.AutProjet == QLatin1String("NON") && plat::Trim(e.Termes[2]) == QLatin1String("Projet")) {
        e.Termes[2] = QStringLiteral("Dossier");
        e.TermesPerso = true;
    }
}
