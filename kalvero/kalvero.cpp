/*
 * Builds the main window from constant tables and reacts to the menu items chosen in it. Form_Load
 * reads the settings into the shared state, and adapterMenus then rewrites captions and hides
 * items according to that state. Child windows are registered by name through enregistrer; a
 * chosen item leads to menuChoisi, which picks the window itself for list printing and invoice
 * printing and leaves other items to the base class. The control names in the tables tie these
 * steps together.
 */
#include "kalvero/kalvero.h"
#include "fenetres/aide.h"
#include "fenetres/fedition.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "fenetres/saprop.h"
#include "platform/ui/fenetrefille.h"
#include "platform/ui/msgbox.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Columns: the title the item belongs to, the parent item when it sits in a submenu, the control
// name, the caption and the window to open. The control name is the key used by kLegendes,
// adapterMenus and menuChoisi, so a change of name here has to be made there too.
const FenetrePrincipale::Element kMenus[] = {
    {"Informations", "", "M10", "&Sociétés...", "fsociete"},
    {"Informations", "", "tiret1", "", ""},
    {"Informations", "", "M12", "&Donneurs d'ordres...", "fdonneur"},
    {"Informations", "", "M11", "&Individus...", "findivid"},
    {"Informations", "", "M13", "&Projets...", "fprojets"},
    {"Informations", "", "tiret2", "", ""},
    {"Informations", "", "M14", "&Tarif", ""},
    {"Informations", "M14", "mtar(0)", "par &individus...", "Ftarifs"},
    {"Informations", "M14", "mtar(1)", "", ""},
    {"Informations", "M14", "mtar(2)", "par &projets...", "Ftarproj"},
    {"Informations", "", "m15", "&Contacts", ""},
    {"Informations", "m15", "Mco(0)", "Saisie &Contacts...", "fcontact"},
    {"Informations", "m15", "Mco(1)", "", ""},
    {"Informations", "m15", "Mco(2)", "C&ontacts / Donneurs d'ordres...", "Frepert"},
    {"Informations", "m15", "Mco(3)", "", ""},
    {"Informations", "m15", "Mco(4)", "&Donneurs d'ordres / Contacts", "Frepert2"},
    {"Informations", "", "tiret", "", ""},
    {"Informations", "", "Quitter", "&Quitter", ""},
    {"Saisies", "", "M17", "Saisie des &temps...", "ftemps"},
    {"Saisies", "", "M18", "Saisie des &débours...", "fdebours"},
    {"Saisies", "", "M19", "Saisie &sous-traitance...", "fsoustra"},
    {"Saisies", "", "M20", "Saisie autres &opérations...", "foperati"},
    {"Saisies", "", "t2", "", ""},
    {"Saisies", "", "M21", "&Lettrage toutes opérations...", "flettrag"},
    {"Saisies", "", "t6", "", ""},
    {"Saisies", "", "m28", "Solde &projet...", "Fsolde"},
    {"Facturation", "", "M22", "&Saisie facture...", "ffacture"},
    {"Facturation", "", "mgf0", "", ""},
    {"Facturation", "", "mgf", "&Génération factures", ""},
    {"Facturation", "mgf", "fech", "Facturation &échéance...", "Factech"},
    {"Facturation", "mgf", "m27", "&Facturation abonnement...", "Factabo"},
    {"Facturation", "mgf", "fsp", "Solde &projet...", "Factsold"},
    {"Facturation", "mgf", "tireta", "", ""},
    {"Facturation", "mgf", "mfa", "Facturation &mensuelle...", "facauto"},
    {"Facturation", "mgf", "tiretb", "", ""},
    {"Facturation", "mgf", "GenAv", "&Génération Pièce...", "GenAvoir"},
    {"Facturation", "", "t3", "", ""},
    {"Facturation", "", "M23", "&Edition facture...", "fedfact"},
    {"Facturation", "", "m24", "Edition &lettre...", "flettre"},
    {"Facturation", "", "M25", "&Journal des ventes...", "fjournal"},
    {"Facturation", "", "t4", "", ""},
    {"Facturation", "", "M26", "&Interface comptable...", "finterfa"},
    {"Facturation", "", "tiret7", "", ""},
    {"Facturation", "", "Mrqf", "&Requêtes sur factures...", "Rrfactur"},
    {"Editions", "", "Med(0)", "Edition &sociétés...", "Fedition"},
    {"Editions", "", "Med(1)", "Edition &individus...", "Fedition"},
    {"Editions", "", "Med(2)", "Edition &donneurs d'ordres...", "Fedition"},
    {"Editions", "", "Med(3)", "Edition &projets...", "Fedition"},
    {"Editions", "", "Med(4)", "Edition &contacts...", "Fedition"},
    {"Editions", "", "Med(5)", "Edition &tâches...", "Fedition"},
    {"Requetes", "", "M32", "Requêtes sur &temps...", "Rtemps"},
    {"Requetes", "", "M33", "Requêtes sur &débours...", "Rdebours"},
    {"Requetes", "", "M34", "Requêtes sur autres &opérations...", "Roperati"},
    {"Requetes", "", "t5", "", ""},
    {"Requetes", "", "M35", "&Encours préparation de facture...", "sencours"},
    {"Requetes", "", "W1", "", ""},
    {"Requetes", "", "w2", "Analyse &WIP...", "EWip"},
    {"Requetes", "", "W3", "&Analyse Temps...", "ETps"},
    {"Requetes", "", "w4", "", ""},
    {"Requetes", "", "W5", "Temps passés...", "graphiq1"},
    {"Aide", "", "M38", "&Utiliser l'aide...", ""},
    {"Aide", "", "M37", "&Aide...", ""},
    {"Aide", "", "m39", "", ""},
    {"Aide", "", "M36", "A &propos de...", ""},
    {"Organiser", "", "MO(0)", "&Cascade", ""},
    {"Organiser", "", "MO(1)", "&Horizontal", ""},
    {"Organiser", "", "MO(2)", "&Vertical", ""},
    {"Organiser", "", "MO(3)", "&Arranger icônes", ""},
};

// The first text is the key that the first column of kMenus refers to, and the one adapterMenus
// uses to find the Facturation menu.
const FenetrePrincipale::Titre kTitres[] = {
    {"Informations", "&Informations"}, {"Saisies", "&Saisies"},   {"Facturation", "&Facturation"},
    {"Editions", "&Editions"},         {"Requetes", "&Requêtes"}, {"Aide", "&?"},
    {"Organiser", "Or&ganiser"},
};

// Indexed by the digit in "Med(n)", so the order has to follow the Med items of kMenus: Med(3)
// prints "projets".
const char *const kTablesEdition[6] = {"societes", "individus", "donneurs",
                                       "projets",  "contacts",  "taches"};

// Caption rebuilt from the terms: text before, term, text after.
struct Legende
{
    // Control name of an item, spelled as in kMenus.
    const char *controle;
    const char *avant;
    // Number handed to terme() to get the user's own word.
    int terme;
    const char *apres;
};
// Only captions made of one term fit here; those with two terms or a lower-case term are set one
// by one in adapterMenus. The row for M18 gives "Saisie &", term 6, then "...", so the first
// letter of the term becomes the shortcut.
const Legende kLegendes[] = {
    {"M10", "&", 1, "..."},
    {"M11", "&", 4, "..."},
    {"M12", "&", 3, "..."},
    {"M13", "&", 2, "..."},
    {"m15", "&", 5, ""},
    {"Mco(0)", "Saisie &", 5, ""},
    {"M18", "Saisie &", 6, "..."},
    {"M20", "Saisie &", 8, "..."},
    {"m27", "Facturation &", 9, "..."},
    {"fsp", "Solde &", 2, "..."},
    {"Med(0)", "Edition &", 1, "..."},
    {"Med(1)", "Edition &", 4, "..."},
    {"Med(2)", "Edition &", 3, "..."},
    {"Med(3)", "Edition &", 2, "..."},
    {"Med(4)", "Edition &", 5, "..."},
    {"Med(5)", "Edition &", 13, "..."},
    {"M33", "Requêtes sur &", 6, "..."},
    {"M34", "Requêtes sur &", 8, "..."},
    {"w2", "Analyse &", 10, "..."},
    {"mtar(0)", "par &", 4, "..."},
    {"mtar(2)", "par &", 2, "..."},
};

} // namespace

kalvero::kalvero(QWidget *parent)
    : FenetrePrincipale(QStringLiteral("kalvero"), kTitres, kMenus, parent)
{
    // The item is hidden rather than left out of kMenus, so it can still be looked up by name two
    // lines below.
    action(QStringLiteral("M37"))->setVisible(false);
    aideSurItem(QStringLiteral("M38"), QStringLiteral("aide"));
    aideSurItem(QStringLiteral("M37"), QStringLiteral("kalvero"));
}

kalvero::~kalvero() = default;

void kalvero::Form_Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // Must come before adapterMenus, which takes its terms and switches from etat().
    LireParametres();
    adapterMenus();
    setWindowTitle(QStringLiteral("Quillon 2000"));
    attacherAide(QStringLiteral("kalvero"));
    Etat &e = etat();
    e.EncoursEvnt = {true, true, true};
    // Of the twelve columns, 1, 2, 3 and 5 start switched off; 0, 4 and 6 to 11 start on.
    for (int i = 0; i < 12; ++i)
        e.EncoursColonnes[i] = !(i == 1 || i == 2 || i == 3 || i == 5);
}

// Works in one direction: it replaces captions and hides items but never restores them, so it is
// meant to run once the settings are known.
void kalvero::adapterMenus()
{
    const Etat &e = etat();
    if (e.TermesPerso) {
        for (const Legende &l : kLegendes) {
            action(QString::fromLatin1(l.controle))
                ->setText(QString::fromUtf8(l.avant) + terme(l.terme) + QString::fromUtf8(l.apres));
        }
        // The term follows a word inside the caption and is put in lower case, which the table
        // cannot express: a term 2 of "Dossier" gives "Solde &dossier...".
        action(QStringLiteral("m28"))
            ->setText(QStringLiteral("Solde &") + terme(2).toLower() + QStringLiteral("..."));
        // Two terms in one caption; Mco(4) below uses the same two in the opposite order.
        action(QStringLiteral("Mco(2)"))
            ->setText(QStringLiteral("&") + terme(5) + QStringLiteral(" / ") + terme(3) +
                      QStringLiteral("..."));
        action(QStringLiteral("Mco(4)"))
            ->setText(QStringLiteral("&") + terme(3) + QStringLiteral(" / ") + terme(5) +
                      QStringLiteral("..."));
        action(QStringLiteral("M21"))->setText(QStringLiteral("&Lettrage..."));
    }
    // The same test as in menuChoisi, so the plural caption goes with the window fedfact2.
    if (e.EditionFactures == QLatin1String("MULTI"))
        action(QStringLiteral("M23"))->setText(QStringLiteral("&Edition factures..."));

    // Only the exact text "NON" hides the items; an empty switch or any other value leaves them as
    // they are.
    auto cacher = [this](const QString &sw, std::initializer_list<const char *> controles) {
        if (sw != QLatin1String("NON"))
            return;
        for (const char *c : controles)
            action(QString::fromLatin1(c))->setVisible(false);
    };
    cacher(e.AutProjet, {"Med(3)"});
    // M14, like m15 further down, is the parent of a submenu, so its children go out of reach with
    // it.
    cacher(e.AutTarifs, {"M14"});
    cacher(e.AutDebours, {"M18", "M33"});
    cacher(e.AutSousTraitance, {"M19"});
    cacher(e.AutOperations, {"M20", "M34"});
    // t2 is the line above M21. Hiding both leaves t6 alone between the entries and the balance
    // item, instead of two lines in a row.
    cacher(e.AutLettrage, {"t2", "M21"});
    cacher(e.AutContact, {"m15", "Med(4)"});
    cacher(e.AutTache, {"Med(5)"});
    // These three stand in the Requetes menu, so hiding the Facturation menu below would not
    // remove them.
    cacher(e.AutFacturation, {"M35", "W1", "w2"});
    // A whole menu is hidden through the action that represents it in the bar; cacher only reaches
    // items by their control name.
    if (e.AutFacturation == QLatin1String("NON"))
        menu(QStringLiteral("Facturation"))->menuAction()->setVisible(false);
    cacher(e.AutAbonnement, {"m27"});
}

// Both overloads do the base registration first and then call enregistree, so a window registered
// through this class gets the M23 handling whichever kind of factory it uses.
void kalvero::enregistrer(const QString &nomFenetre, FabriqueSur fabrique, RepriseSur reprise)
{
    FenetrePrincipale::enregistrer(nomFenetre, std::move(fabrique), std::move(reprise));
    enregistree(nomFenetre);
}

void kalvero::enregistrer(const QString &nomFenetre, Fabrique fabrique, Reprise reprise)
{
    FenetrePrincipale::enregistrer(nomFenetre, std::move(fabrique), std::move(reprise));
    enregistree(nomFenetre);
}

// No row of kMenus names fedfact2, as M23 is tied to fedfact there; its registration therefore has
// to enable M23 explicitly.
void kalvero::enregistree(const QString &nomFenetre)
{
    if (nomFenetre == QLatin1String("fedfact2"))
        action(QStringLiteral("M23"))->setEnabled(true);
}

void kalvero::menuChoisi(const QString &controle)
{
    const Etat &e = etat();
    // The "Editions" items open list printing on their table.
    if (controle.startsWith(QLatin1String("Med("))) {
        // Reads the single digit after "Med(": "Med(5)" gives 5 and the table "taches". A number
        // above 5 would run past kTablesEdition, and a second digit would be ignored.
        const int i = controle.mid(4, 1).toInt();
        // The table name travels as an entry value to the Fedition factory, or to its resume
        // function when the window is already open.
        montrer(fenetreDe(controle),
                {{Fedition::EntreeTable, QString::fromLatin1(kTablesEdition[i])}});
        return;
    }
    // The window is chosen at each click from the current setting, not from the name in kMenus.
    if (controle == QLatin1String("M23")) {
        montrer(e.EditionFactures == QLatin1String("MULTI") ? QStringLiteral("fedfact2")
                                                            : QStringLiteral("fedfact"));
        return;
    }
    FenetrePrincipale::menuChoisi(controle);
}
