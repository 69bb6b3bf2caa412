#pragma once
// The program's shared state: the settings read at start-up and the variables through which
// windows hand work to each other. One object per program (Etat::global()); tests reset it.
#include <QString>
#include <QVariant>
#include <array>
#include "platform/values/currency.h"

// EtatControle: the outcome of the last check, and the mark that code, not the user, is filling
// the fields (the handlers that convert or propose values then hold back).
enum class ControleEtat : qint16 {
    Passe = 0,        // the check passed
    Refuse = -1,      // the check failed, or the user cancelled
    CodeRemplit = 99, // code is filling the fields
};
// Comparable with the codes 0, -1 and 99 this state has always been known by.
constexpr bool operator==(ControleEtat c, int code)
{
    return qint16(c) == code;
}

struct Etat
{
    // --- settings state (read once at start-up unless noted)
    QString FichierIni;      // path of the settings file
    QString BaseConnect;     // [DataBase] Connect
    QString BaseNom;         // [DataBase] DBName
    QString Tableur;         // [Logiciels] Tableur
    QString ExtensionExport; // [Logiciels] Extension
    QString MacroFormatage;  // [Logiciels] Formatage (rewritten by the WIP preparation window)
    QString Unite;           // [Params] Unité
    QString TauxTVA;         // [Params] TVA, decimal separator aligned
    QString EncoursPerso;    // [Params] Perso
    qint16 ValMax = 100;     // [Params] Valmax; rewritten by the search dialogs' limit box
    QString ToucheRetour;    // [Params] Retour
    QString ClauseReglement; // [Factures] Reglement, trimmed
    QString Monnaie;         // [Euros] Defaut, upper-cased; rewritten by currency switches
    QString TauxEuro;        // [Euros] Change, upper-cased, decimal separator aligned
    QString EditionFactures; // [Factures] Edition, upper-cased
    std::array<QString, 5> Natures; // [Opérations] Nature1..5, fixed texts of 10
    QString TypeGenere;             // fixed texts of 4
    QString TypeAbonnement;
    QString TypeEcheance;
    QString TypeSolde;
    QString TypeAvoir;
    QString CompteDebours; // [Interface] débours
    // [Autorisations], upper-cased
    QString AutTarifs, AutDebours, AutSousTraitance, AutOperations, AutLettrage, AutProjet,
        AutFacturation, AutAbonnement, AutContact, AutJuridique, AutProduit, AutFamille, AutTache,
        AutAcompte, AutEuros;
    QString SepDecimal; // WIN.INI [intl] sDecimal
    QString SepDate;    // WIN.INI [intl] sDate
    // sedrilo only
    QString Identifiant; // [Params] User, as read: the identification (a hash or clear)
    QString Special;     // [Params] Spécial, upper-cased
    QString AutPurge;    // [Params] Purge, upper-cased

    // --- terminology: Termes[1..14] in kalvero, [1..11] in sedrilo (its own list); index 0 unused
    std::array<QString, 15> Termes;
    bool TermesPerso = false;

    // --- work-in-progress selection defaults (set by the main window's load)
    std::array<bool, 3> EncoursEvnt{};
    std::array<bool, 12> EncoursColonnes{};

    // --- hand-over variables
    QString NomTable;
    QString ExprSelection;
    QString ExprRequete;
    ControleEtat EtatControle = ControleEtat::Passe;
    bool NouvelleFiche = false;
    QString NoPiece; // fixed texts of 8
    QString DonneurPiece;
    QString TypePiece;
    QVariant SignetFacture; // bookmark of the piece's header row
    QString ProjetCourant;
    QString FichierExport;
    QString CodeImpose;   // fixed text of 8
    QString ProjetImpose; // fixed text of 8
    QString Initiale;     // CalculerElision in/out
    QString Elision;
    QString ValeurEntree; // trimmed text of the control that last received the focus
    plat::Currency TotalBudget;
    plat::Currency TotalTempsPrevu;
    plat::Currency TotalBudgetEuro;

    // --- the timesheet program's own state (its settings file "RAPPORT.INI")
    QString BaseLocale;                          // [DataBase] DBName: the timesheet database
    QString ConnectLocale;                       // [DataBase] Connect
    QString BasePrincipale;                      // [kalvero] DBName: the main database
    QString ConnectPrincipale;                   // [kalvero] Connect
    QString TypeRapport;                         // [Params] Rapport as read
    QString Largeur, Maxi, Maxmois, Coefficient; // [Params] as read; the sheets replace them
    QString CodeMaitre;      // [Params] CodeMaitre: the salted hash of the master code
    QString IndividuCourant; // the identified individual, trimmed
    QString DateCourante;    // the period on screen, "dd/mm/yyyy"

    // The one state of the program.
    static Etat &global();
    // Back to the state of a program that has not started (tests).
    static void reinitialiser();
};

// Short accessor used by the windows.
inline Etat &etat()
{
    return Etat::global();
}

// EtatControle set for a scope (by default: code is filling the fields), and put back to what
// it was on every way out, a return or an exception as well.
class GardeControle
{
public:
    explicit GardeControle(ControleEtat pendant = ControleEtat::CodeRemplit)
        : m_avant(etat().EtatControle)
    {
        etat().EtatControle = pendant;
    }
    ~GardeControle() { etat().EtatControle = m_avant; }
    GardeControle(const GardeControle &) = delete;
    GardeControle &operator=(const GardeControle &) = delete;

private:
    ControleEtat m_avant;
};

// The yes/no switches of the settings, compared in one place: blanks around the value and the
// letter case do not count. A switch that is on only when it says "OUI" (AutEuros, Retour) reads
// through reglageOui; one that is on unless it says "NON" (AutTache, AutFacturation) through
// reglageNon.
bool reglageOui(const QString &valeur);
bool reglageNon(const QString &valeur);
// [Euros] Defaut: francs shown first when it says "FRANC".
bool francsParDefaut();
