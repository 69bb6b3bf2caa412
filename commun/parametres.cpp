/*
 * Loads the settings file into the shared state at start-up, by one of two routes that read
 * different sets of keys. Each route first fixes the path of the file, because LireCle takes it
 * from the state, then reads the keys, then loads the terms and last applies the Dossier rule,
 * which depends on both the permissions and the terms. Terms are held from index 1, while the
 * definition tables count from 0. The term accessors read that state afterwards and give an empty
 * text or a fallback for a number outside the list.
 */
#include "commun/parametres.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/profile/profile.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QDir>
#include <cmath>

namespace {

// The position in this table is the term number, so a new row belongs at the end: inserting one
// would renumber the terms after it. TermeParDefaut also relies on there being 14 rows.
const DefinitionTerme kTermesKalvero[] = {{"Societe", "Société"},
                                          {"Projet", "Projet"},
                                          {"Donneur", "Donneur d'ordres"},
                                          {"Individu", "Individu"},
                                          {"Contact", "Contact"},
                                          {"Debours", "Débours"},
                                          {"Forme", "Forme juridique"},
                                          {"Operation", "Opération"},
                                          {"Abonnement", "Abonnement"},
                                          {"WIP", "WIP"},
                                          {"Produit", "Produit"},
                                          {"Famille", "produit"},
                                          {"Tache", "Tâche"},
                                          {"Date_travail", "Date travail"}};

// The numbers match kalvero's up to 8 and then part: term 9 is Produit here but Abonnement there.
// A term number from 9 on therefore has a meaning only together with the table that was loaded.
const DefinitionTerme kTermesSedrilo[] = {
    {"Societe", "Société"},       {"Projet", "Projet"},       {"Donneur", "Donneur d'ordres"},
    {"Individu", "Individu"},     {"Contact", "Contact"},     {"Debours", "Débours"},
    {"Forme", "Forme juridique"}, {"Operation", "Opération"}, {"Produit", "Produit"},
    {"Famille", "produit"},       {"Tache", "Tâche"}};

// Used one by one for each nature left empty in the settings. None is longer than the 10
// characters that lireNatures keeps.
const char *const kNaturesDefaut[5] = {"Honoraires", "Débours", "Provisions", "Ajustement",
                                       "Autres"};

// Upper-casing lets later comparisons such as the one with "NON" work however the user typed the
// value in the file.
QString majuscules(const QString &section, const QString &nom)
{
    return LireCle(section, nom).toUpper();
}

} // namespace

QString alignerSeparateur(const QString &taux, const QString &sepWindows)
{
    QString t = taux;
    // Holds the separator to be replaced. With a Windows separator other than point or comma, or
    // an empty one, the rate comes back untouched.
    QChar autre;
    if (sepWindows == QLatin1String("."))
        autre = QLatin1Char(',');
    else if (sepWindows == QLatin1String(","))
        autre = QLatin1Char('.');
    else
        return t;
    // With a comma as Windows separator, "6.55957" becomes "6,55957"; a rate that already has the
    // comma and no point is not changed.
    const qsizetype i = t.indexOf(autre);
    if (i >= 0)
        t[i] = sepWindows.at(0);
    return t;
}

void ChoisirFichierIni(const QString &fichierPointeur, const QString &nomParDefaut)
{
    // The path is built on the current folder at the time of the call, so changing folder
    // beforehand changes which pointer file is looked up.
    const QString pointeur = QDir::current().filePath(fichierPointeur);
    etat().FichierIni = plat::lirePointeur(pointeur, nomParDefaut);
}

qint16 ValeurValMax(const QString &texte)
{
    // Empty or non-numeric text gives the default limit of 100, the same value that
    // LireParametresAdmin sets directly.
    if (!plat::IsNumeric(texte))
        return 100;
    const double v = plat::Val(texte);
    // Out of the 16-bit range below: the default rather than an overflow.
    if (v >= 10000 || v < -32768.5)
        return 100;
    // Whole number as the original converts it: halves to even.
    const double r = std::nearbyint(v);
    // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
    // 4. The lowest value let through, -32768.5, rounds to -32768, which still fits 16 bits.
    return qint16(r);
}

std::span<const DefinitionTerme> termesKalvero()
{
    return kTermesKalvero;
}
std::span<const DefinitionTerme> termesSedrilo()
{
    return kTermesSedrilo;
}

QString terme(int n)
{
    const Etat &e = etat();
    // Slot 0 is never served, since terms count from 1. The bounds test comes before the access,
    // so a wrong number yields an empty text and no read outside the list.
    return n >= 1 && n < int(e.Termes.size()) ? plat::Trim(e.Termes[size_t(n)]) : QString();
}

QString terme(int n, const QString &sinon)
{
    // The caller's own wording wins as long as no term is customised. Once TermesPerso is set, the
    // stored term is returned for every valid number, including those that still hold their
    // default.
    if (!etat().TermesPerso || n < 1 || n >= int(etat().Termes.size()))
        return sinon;
    return terme(n);
}

QString termeOuDefaut(int n)
{
    const QString t = terme(n);
    // The fallback is looked up in kalvero's table whichever list was loaded.
    return t.isEmpty() ? TermeParDefaut(n) : t;
}

QString TermeParDefaut(int n)
{
    // The upper limit must follow the length of kTermesKalvero, because the table is indexed
    // without a further check.
    return (n >= 1 && n <= 14) ? QString::fromUtf8(kTermesKalvero[n - 1].defaut) : QString();
}

void ChargerTermes(std::span<const DefinitionTerme> termes)
{
    Etat &e = etat();
    // One slot is taken off for the unused index 0, so a definition list longer than the state can
    // hold is cut short and never written past the end.
    const size_t n = std::min(termes.size(), e.Termes.size() - 1);
    for (size_t i = 0; i < n; ++i) {
        // Keys are plain ASCII, so Latin-1 is enough for them, whereas the defaults carry accents
        // and are decoded as UTF-8.
        const QString v =
            plat::Trim(LireCle(QStringLiteral("Terminologie"), QString::fromLatin1(termes[i].cle)));
        if (!v.isEmpty()) {
            e.Termes[i + 1] = v;
            // The flag is raised here and never lowered, so callers clear it before loading. A
            // value equal to the default raises it as well.
            e.TermesPerso = true;
        } else {
            e.Termes[i + 1] = QString::fromUtf8(termes[i].defaut);
        }
    }
}

void appliquerRegleDossier()
{
    Etat &e = etat();
    // The comparison is case-sensitive, so AutProjet must already be upper-cased and the terms
    // loaded. A term 2 that reads anything other than "Projet" is kept.
    if (e.AutProjet == QLatin1String("NON") && plat::Trim(e.Termes[2]) == QLatin1String("Projet")) {
        e.Termes[2] = QStringLiteral("Dossier");
        // Without the flag, terme(2, sinon) would go on returning the caller's wording and
        // "Dossier" would not be seen.
        e.TermesPerso = true;
    }
}

// Natures as the settings give them, each empty one by its default, held as fixed texts of 10
// (the width of the operation types' nature).
static void lireNatures()
{
    for (int i = 0; i < 5; ++i) {
        // Keys count from 1 and slots from 0: Nature1 goes to slot 0 and Nature5 to slot 4.
        QString n = LireCle(QStringLiteral("Opérations"), QStringLiteral("Nature%1").arg(i + 1));
        if (n.isEmpty())
            n = QString::fromUtf8(kNaturesDefaut[i]);
        etat().Natures[i] = plat::texteFixe(n, 10);
    }
}

void LireParametresAdmin(const QString &fichierPointeur, const QString &nomParDefaut)
{
    CurseurAttente();
    // Must come before the first LireCle, which reads from the path stored here.
    ChoisirFichierIni(fichierPointeur, nomParDefaut);
    Etat &e = etat();
    const QString DB = QStringLiteral("DataBase"), LOG = QStringLiteral("Logiciels"),
                  PAR = QStringLiteral("Params"), AUT = QStringLiteral("Autorisations");
    e.BaseConnect = LireCle(DB, QStringLiteral("Connect"));
    e.BaseNom = LireCle(DB, QStringLiteral("DBName"));
    e.Tableur = LireCle(LOG, QStringLiteral("Tableur"));
    e.ExtensionExport = LireCle(LOG, QStringLiteral("Extension"));
    e.Unite = LireCle(PAR, QStringLiteral("Unité"));
    e.Identifiant = LireCle(PAR, QStringLiteral("User"));
    e.Special = majuscules(PAR, QStringLiteral("Spécial"));
    e.AutPurge = majuscules(PAR, QStringLiteral("Purge"));
    lireNatures();
    e.AutDebours = majuscules(AUT, QStringLiteral("Débours"));
    e.AutOperations = majuscules(AUT, QStringLiteral("Opérations"));
    // Read before appliquerRegleDossier, which decides on this value.
    e.AutProjet = majuscules(AUT, QStringLiteral("Projet"));
    e.AutTache = majuscules(AUT, QStringLiteral("Tache"));
    e.AutContact = majuscules(AUT, QStringLiteral("Contact"));
    e.AutLettrage = majuscules(AUT, QStringLiteral("Lettrage"));
    e.AutFacturation = majuscules(AUT, QStringLiteral("Facturation"));
    e.AutProduit = majuscules(AUT, QStringLiteral("Produit"));
    e.AutFamille = majuscules(AUT, QStringLiteral("Famille"));
    // Cleared before the terms are loaded, otherwise a second load would keep the flag of the
    // first even if no term is customised any more.
    e.TermesPerso = false;
    ChargerTermes(termesSedrilo());
    appliquerRegleDossier();
    e.ValMax = 100;
    CurseurNormal();
}

void LireParametres(const QString &fichierPointeur, const QString &nomParDefaut)
{
    // Must precede the reads below: they would otherwise use the path left in the state by an
    // earlier call.
    ChoisirFichierIni(fichierPointeur, nomParDefaut);
    Etat &e = etat();
    const QString DB = QStringLiteral("DataBase"), LOG = QStringLiteral("Logiciels"),
                  PAR = QStringLiteral("Params"), FAC = QStringLiteral("Factures"),
                  EUR = QStringLiteral("Euros"), OPE = QStringLiteral("Opérations"),
                  ITF = QStringLiteral("Interface"), AUT = QStringLiteral("Autorisations");

    e.BaseConnect = LireCle(DB, QStringLiteral("Connect"));
    e.BaseNom = LireCle(DB, QStringLiteral("DBName"));
    e.Tableur = LireCle(LOG, QStringLiteral("Tableur"));
    e.ExtensionExport = LireCle(LOG, QStringLiteral("Extension"));
    e.Unite = LireCle(PAR, QStringLiteral("Unité"));
    e.TauxTVA = LireCle(PAR, QStringLiteral("TVA"));
    e.EncoursPerso = LireCle(PAR, QStringLiteral("Perso"));
    // The text is converted at once, so the state holds a usable limit even when the key is
    // missing or not a number.
    e.ValMax = ValeurValMax(LireCle(PAR, QStringLiteral("Valmax")));
    e.ToucheRetour = LireCle(PAR, QStringLiteral("Retour"));
    e.ClauseReglement = plat::Trim(LireCle(FAC, QStringLiteral("Reglement")));
    e.Monnaie = majuscules(EUR, QStringLiteral("Defaut"));
    e.TauxEuro = majuscules(EUR, QStringLiteral("Change"));
    e.EditionFactures = majuscules(FAC, QStringLiteral("Edition"));
    lireNatures();
    // The five operation types are held at a fixed width of 4, so a comparison with them has to
    // use texts of the same width.
    e.TypeGenere = plat::texteFixe(LireCle(OPE, QStringLiteral("Généré")), 4);
    e.TypeAbonnement = plat::texteFixe(LireCle(OPE, QStringLiteral("Abonnement")), 4);
    e.TypeEcheance = plat::texteFixe(LireCle(OPE, QStringLiteral("Echéance")), 4);
    e.TypeSolde = plat::texteFixe(LireCle(OPE, QStringLiteral("Solde")), 4);
    e.TypeAvoir = plat::texteFixe(LireCle(OPE, QStringLiteral("Avoir")), 4);
    e.CompteDebours = LireCle(ITF, QStringLiteral("débours"));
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
    // Comes from the Windows profile and not from the settings file; it has to be known before the
    // two rates are aligned below.
    e.SepDecimal = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDecimal"));

    e.TauxTVA = alignerSeparateur(e.TauxTVA, e.SepDecimal);
    e.TauxEuro = alignerSeparateur(e.TauxEuro, e.SepDecimal);

    e.SepDate = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDate"));

    e.TermesPerso = false;
    ChargerTermes();
    // Last step, since it may overwrite the term 2 just loaded and needs AutProjet read above.
    appliquerRegleDossier();
}
