/*
 * Builds a main window from two static tables, one of menu titles and one of items, then keeps its
 * captions and visibility in step with the application state. The constructor hides some items,
 * and Form_Load and later activations run adapterMenus, which starts from the visibility the
 * actions have at that moment. The actions themselves therefore carry the shown or hidden state
 * from one pass to the next. A chosen item arrives in menuChoisi by its control name and becomes
 * an import, an export or the base class's business.
 */
#include "sedrilo/sedrilo.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "fenetres/aide.h"
#include "sedrilo/menus.h"
#include "tableadmin/echangesadmin.h"
#include <QAction>
#include <QEvent>
#include <QMenu>

namespace {

using E = FenetrePrincipale::Element;
// A row gives the menu key, an empty field, the control name, the caption, then a window name and
// a shortcut where there is one. The control name is what action() and menuChoisi work with, so
// renaming one here means renaming it there too. The window name must match the one given at
// registration, as "fcalendr" does.
const E kMenus[] = {
    {"Tables", "", "M0", "Types de &sociétés...", "ftypsoc", "Ctrl+S"},
    {"Tables", "", "M1", "Types de &donneurs d'ordres...", "ftypdonn", "Ctrl+D"},
    {"Tables", "", "M2", "Types de &projets...", "ftypproj", "Ctrl+P"},
    {"Tables", "", "M3", "Types d'&individus...", "ftypind", "Ctrl+I"},
    {"Tables", "", "tiret1", "", ""},
    {"Tables", "", "M4", "Types de &contacts...", "ftypcont", "Ctrl+C"},
    {"Tables", "", "M5", "Types de &frais...", "ftypfrai", "Ctrl+F"},
    {"Tables", "", "M6", "Types d'&opérations...", "ftypop", "Ctrl+O"},
    {"Tables", "", "tiret2", "", ""},
    {"Tables", "", "M7", "&Regroupements donneurs d'ordres...", "fregroup", "Ctrl+R"},
    {"Tables", "", "M8", "&Titres de personnes...", "ftitres", "Ctrl+T"},
    {"Tables", "", "mt1", "&Liste des tâches...", "Ftaches", "Ctrl+L"},
    {"Tables", "", "mfp", "F&amille de produits...", "Ffamprod", "Ctrl+A"},
    {"Tables", "", "mpt", "Prod&uits...", "fproduit", "Ctrl+U"},
    {"Tables", "", "tiret3", "", ""},
    {"Tables", "", "M9", "Cal&endrier...", "fcalendr", "Ctrl+E"},
    {"Tables", "", "tiret8", "", ""},
    {"Tables", "", "Expt", "Export vers ta&bleur...", "fexcel", "Ctrl+B"},
    {"Tables", "", "tiret9", "", ""},
    {"Tables", "", "Quitter", "&Quitter", ""},
    {"Aide", "", "M37", "&Utiliser l'aide...", ""},
    {"Aide", "", "M38", "&Aide ...", ""},
    {"Aide", "", "M39", "", ""},
    {"Aide", "", "M36", "A &propos de...", ""},
    {"Organiser", "", "MO(0)", "&Cascade", ""},
    {"Organiser", "", "MO(1)", "&Horizontal", ""},
    {"Organiser", "", "MO(2)", "&Vertical", ""},
    {"Organiser", "", "MO(3)", "&Arranger icônes", ""},
    {"Special", "", "special(0)", "Importer &Temps...", ""},
    {"Special", "", "special(1)", "", ""},
    {"Special", "", "special(2)", "Exporter &Individus...", ""},
    {"Special", "", "special(3)", "Exporter &Projets...", ""},
    {"Special", "", "special(4)", "Exporter Tâches...", ""},
    {"Special", "", "special(5)", "Exporter &Associations...", ""},
    {"Special", "", "special(6)", "", ""},
    {"Special", "", "special(7)", "&Détopage factures...", "xdetop"},
    {"Special", "", "special(8)", "", ""},
    {"Special", "", "special(9)", "Dictionnaire...", "Fdico"},
    {"Special", "", "special(10)", "", ""},
    {"Special", "", "special(11)", "P&urges...", "xpurge"},
};

// The first field ties a title to the rows of kMenus that begin with the same word, and is also
// the key passed to menu().
const FenetrePrincipale::Titre kTitres[] = {
    {"Tables", "&Tables"},
    {"Aide", "&?"},
    {"Organiser", "Or&ganiser"},
    {"Special", "&Spécial"},
};

// Items hidden in design; the switches may show them.
const char *const kCachesConception[] = {"mt1", "M38", "special(4)", "special(10)", "special(11)"};

} // namespace

sedrilo::sedrilo(QWidget *parent)
    : FenetrePrincipale(QStringLiteral("sedrilo"), kTitres, kMenus, parent)
{
    // The result of action() is used directly, so a name in this list must also be a control name
    // in kMenus.
    for (const char *c : kCachesConception)
        action(QString::fromLatin1(c))->setVisible(false);
    // The menu's own action is what hides the whole menu from the bar; it starts hidden and
    // adapterMenus may show it.
    menu(QStringLiteral("Special"))->menuAction()->setObjectName(QStringLiteral("Special"));
    menu(QStringLiteral("Special"))->menuAction()->setVisible(false);
    aideSurItem(QStringLiteral("M37"), QStringLiteral("aide"));
    aideSurItem(QStringLiteral("M38"), QStringLiteral("kalvero"));
}

sedrilo::~sedrilo() = default;

void sedrilo::Form_Load()
{
    // The flag is added to the present state, so other window state flags survive.
    setWindowState(windowState() | Qt::WindowMaximized);
    attacherAide(QStringLiteral("kalvero"));
    adapterMenus();
    CurseurNormal();
}

// Qt sends ActivationChange when the window loses activation as well as when it gains it; the
// isActiveWindow test keeps the gain, so state changed in another window is picked up on return.
void sedrilo::changeEvent(QEvent *e)
{
    FenetrePrincipale::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        adapterMenus();
}

void sedrilo::adapterMenus()
{
    const Etat &e = etat();
    // Without custom terms the captions are left as they stand. The keys of the returned hash are
    // control names.
    if (e.TermesPerso) {
        const QHash<QString, QString> l = legendesMenusAdmin(e.Termes);
        for (auto it = l.cbegin(); it != l.cend(); ++it)
            action(it.key())->setText(it.value());
    }
    // The hash is filled with the present visibility before the switches are applied, so an entry
    // they leave alone keeps its state. For example mt1, hidden by the constructor, enters as
    // false; if the switches turn it to true it is shown below, and it enters the next pass as
    // true.
    QHash<QString, bool> visibles;
    QAction *special = menu(QStringLiteral("Special"))->menuAction();
    for (const char *c : {"M4", "M5", "M6", "tiret2", "mt1", "mpt", "mfp", "special(4)",
                          "special(10)", "special(11)"})
        visibles.insert(QString::fromLatin1(c), action(QString::fromLatin1(c))->isVisible());
    visibles.insert(QStringLiteral("Special"), special->isVisible());
    appliquerVisibilitesAdmin(e, visibles);
    for (auto it = visibles.cbegin(); it != visibles.cend(); ++it) {
        // "Special" names a menu and not an item, so its action can't be found through action().
        QAction *a = it.key() == QLatin1String("Special") ? special : action(it.key());
        if (a->isVisible() != it.value())
            a->setVisible(it.value());
    }
}

void sedrilo::menuChoisi(const QString &controle)
{
    // Built once, at the first call, and then shared by later ones.
    static const QHash<QString, FichierEchange> exports{
        {QStringLiteral("special(2)"), FichierEchange::Individus},
        {QStringLiteral("special(3)"), FichierEchange::Projets},
        {QStringLiteral("special(4)"), FichierEchange::Taches},
        {QStringLiteral("special(5)"), FichierEchange::Associations},
    };
    if (controle == QLatin1String("special(0)")) {
        importerTemps(this);
        return;
    }
    // Membership is tested first because value() on a missing key would return a default
    // FichierEchange and start an export nobody chose.
    if (exports.contains(controle)) {
        exporterEchange(this, exports.value(controle));
        return;
    }
    FenetrePrincipale::menuChoisi(controle);
}
