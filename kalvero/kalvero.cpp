#include "kalvero/kalvero.h"
#include "fenetres/aide.h"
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

// One line per menu item: top menu, sub-menu (control name of its item, or empty), control
// name, design caption (empty = separator), window shown (empty = none / special).
struct Ligne {
    const char *menu;
    const char *sousMenu;
    const char *controle;
    const char *legende;
    const char *fenetre;
};

const Ligne kMenus[] = {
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

struct Menu { const char *nom; const char *legende; };
const Menu kTitres[] = {
    {"Informations", "&Informations"}, {"Saisies", "&Saisies"}, {"Facturation", "&Facturation"},
    {"Editions", "&Editions"}, {"Requetes", "&Requêtes"}, {"Aide", "&?"}, {"Organiser", "Or&ganiser"},
};

const char *const kTablesEdition[6] = {"societes", "individus", "donneurs", "projets", "contacts", "taches"};

// Caption rebuilt from the terms: text before, term, text after.
struct Legende { const char *controle; const char *avant; int terme; const char *apres; };
const Legende kLegendes[] = {
    {"M10", "&", 1, "..."}, {"M11", "&", 4, "..."}, {"M12", "&", 3, "..."}, {"M13", "&", 2, "..."},
    {"m15", "&", 5, ""}, {"Mco(0)", "Saisie &", 5, ""}, {"M18", "Saisie &", 6, "..."},
    {"M20", "Saisie &", 8, "..."}, {"m27", "Facturation &", 9, "..."}, {"fsp", "Solde &", 2, "..."},
    {"Med(0)", "Edition &", 1, "..."}, {"Med(1)", "Edition &", 4, "..."}, {"Med(2)", "Edition &", 3, "..."},
    {"Med(3)", "Edition &", 2, "..."}, {"Med(4)", "Edition &", 5, "..."}, {"Med(5)", "Edition &", 13, "..."},
    {"M33", "Requêtes sur &", 6, "..."}, {"M34", "Requêtes sur &", 8, "..."}, {"w2", "Analyse &", 10, "..."},
    {"mtar(0)", "par &", 4, "..."}, {"mtar(2)", "par &", 2, "..."},
};

} // namespace

kalvero::kalvero(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("kalvero"));
    setWindowTitle(QStringLiteral("Quillon 2000"));
    m_zone = new QMdiArea(this);
    m_zone->setObjectName(QStringLiteral("zone"));
    m_zone->setBackground(QColor(128, 128, 128));
    setCentralWidget(m_zone);
    connect(m_zone, &QMdiArea::subWindowActivated, this, &kalvero::activationFille);
    construireMenus();
}

kalvero::~kalvero() = default;

void kalvero::closeEvent(QCloseEvent *e)
{
    QMainWindow::closeEvent(e);
    QCoreApplication::exit(0);
}

void kalvero::construireMenus()
{
    for (const Menu &m : kTitres) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(m.legende));
        menu->setObjectName(QString::fromLatin1(m.nom));
        m_menus.insert(QString::fromLatin1(m.nom), menu);
    }
    QHash<QString, QMenu *> sousMenus;
    for (const Ligne &l : kMenus) {
        const QString controle = QString::fromLatin1(l.controle);
        QMenu *parent = l.sousMenu[0] ? sousMenus.value(QString::fromLatin1(l.sousMenu))
                                      : m_menus.value(QString::fromLatin1(l.menu));
        QAction *a = nullptr;
        if (!l.legende[0]) {
            a = parent->addSeparator();
        } else if (controle == QLatin1String("M14") || controle == QLatin1String("m15")
                   || controle == QLatin1String("mgf")) {
            QMenu *sm = parent->addMenu(QString::fromUtf8(l.legende));
            sm->setObjectName(controle);
            sousMenus.insert(controle, sm);
            a = sm->menuAction();
        } else {
            a = parent->addAction(QString::fromUtf8(l.legende));
            connect(a, &QAction::triggered, this, [this, controle] { menuChoisi(controle); });
        }
        a->setObjectName(controle);
        m_actions.insert(controle, a);
        if (l.fenetre[0]) {
            m_fenetreDe.insert(controle, QString::fromLatin1(l.fenetre));
            a->setEnabled(false);   // until its window is registered
        }
    }
    m_actions.value(QStringLiteral("M37"))->setVisible(false);
    m_organiser = m_menus.value(QStringLiteral("Organiser"));
    connect(m_organiser, &QMenu::aboutToShow, this, &kalvero::majListeFenetres);
}

QAction *kalvero::action(const QString &controle) const { return m_actions.value(controle); }
QMenu *kalvero::menu(const QString &nom) const { return m_menus.value(nom); }

void kalvero::Form_Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    LireParametres();
    adapterMenus();
    setWindowTitle(QStringLiteral("Quillon 2000"));
    attacherAide(QStringLiteral("kalvero"));
    Etat &e = etat();
    e.EncoursEvnt = {true, true, true};
    for (int i = 0; i < 12; ++i)
        e.EncoursColonnes[i] = !(i == 1 || i == 2 || i == 3 || i == 5);
}

void kalvero::adapterMenus()
{
    const Etat &e = etat();
    if (e.TermesPerso) {
        for (const Legende &l : kLegendes) {
            m_actions.value(QString::fromLatin1(l.controle))
                ->setText(QString::fromUtf8(l.avant) + e.Termes[l.terme] + QString::fromUtf8(l.apres));
        }
        action(QStringLiteral("m28"))->setText(QStringLiteral("Solde &") + e.Termes[2].toLower() + QStringLiteral("..."));
        action(QStringLiteral("Mco(2)"))->setText(QStringLiteral("&") + e.Termes[5] + QStringLiteral(" / ") + e.Termes[3] + QStringLiteral("..."));
        action(QStringLiteral("Mco(4)"))->setText(QStringLiteral("&") + e.Termes[3] + QStringLiteral(" / ") + e.Termes[5] + QStringLiteral("..."));
        action(QStringLiteral("M21"))->setText(QStringLiteral("&Lettrage..."));
    }
    if (e.EditionFactures == QLatin1String("MULTI"))
        action(QStringLiteral("M23"))->setText(QStringLiteral("&Edition factures..."));

    auto cacher = [this](const QString &sw, std::initializer_list<const char *> controles) {
        if (sw != QLatin1String("NON"))
            return;
        for (const char *c : controles)
            action(QString::fromLatin1(c))->setVisible(false);
    };
    cacher(e.AutProjet, {"Med(3)"});
    cacher(e.AutTarifs, {"M14"});
    cacher(e.AutDebours, {"M18", "M33"});
    cacher(e.AutSousTraitance, {"M19"});
    cacher(e.AutOperations, {"M20", "M34"});
    cacher(e.AutLettrage, {"t2", "M21"});
    cacher(e.AutContact, {"m15", "Med(4)"});
    cacher(e.AutTache, {"Med(5)"});
    cacher(e.AutFacturation, {"M35", "W1", "w2"});
    if (e.AutFacturation == QLatin1String("NON"))
        menu(QStringLiteral("Facturation"))->menuAction()->setVisible(false);
    cacher(e.AutAbonnement, {"m27"});
}

void kalvero::enregistrer(const QString &nomFenetre, Fabrique fabrique, Reprise reprise)
{
    m_fabriques.insert(nomFenetre, std::move(fabrique));
    if (reprise)
        m_reprises.insert(nomFenetre, std::move(reprise));
    for (auto it = m_fenetreDe.cbegin(); it != m_fenetreDe.cend(); ++it) {
        if (it.value() == nomFenetre)
            m_actions.value(it.key())->setEnabled(true);
    }
    // The invoice printing item opens one of two windows.
    if (nomFenetre == QLatin1String("fedfact2"))
        action(QStringLiteral("M23"))->setEnabled(true);
}

QMdiSubWindow *kalvero::sousFenetre(const QString &nomFenetre) const
{
    const QPointer<QMdiSubWindow> sw = m_ouvertes.value(nomFenetre);
    return sw.data();
}

QWidget *kalvero::fenetreOuverte(const QString &nomFenetre) const
{
    QMdiSubWindow *sw = sousFenetre(nomFenetre);
    return sw ? sw->widget() : nullptr;
}

QWidget *kalvero::montrer(const QString &nomFenetre)
{
    CurseurAttente();
    if (QMdiSubWindow *sw = sousFenetre(nomFenetre)) {
        if (sw->isMinimized())
            sw->showNormal();
        m_zone->setActiveSubWindow(sw);
        sw->raise();
        if (const Reprise r = m_reprises.value(nomFenetre))
            r(sw->widget());
        CurseurNormal();
        return sw->widget();
    }
    const Fabrique f = m_fabriques.value(nomFenetre);
    if (!f) {
        CurseurNormal();
        return nullptr;
    }
    QWidget *w = f();
    if (!w) {
        CurseurNormal();
        return nullptr;
    }
    auto *fille = qobject_cast<plat::FenetreFille *>(w);
    if (fille)
        fille->charger();
    QMdiSubWindow *sw = m_zone->addSubWindow(w);
    sw->setAttribute(Qt::WA_DeleteOnClose);
    m_ouvertes.insert(nomFenetre, sw);
    // Record windows open at the top-left corner with their designed size; a window that
    // states its place ("place", in pixels) opens there.
    const QVariant place = w->property("place");
    sw->move(place.isValid() ? place.toPoint() : QPoint(0, 0));
    sw->show();
    w->show();
    m_zone->setActiveSubWindow(sw);
    CurseurNormal();
    return w;
}

void kalvero::activationFille(QMdiSubWindow *sw)
{
    if (!sw)
        return;
    if (auto *fille = qobject_cast<plat::FenetreFille *>(sw->widget()))
        fille->activer();
}

void kalvero::menuChoisi(const QString &controle)
{
    Etat &e = etat();
    if (controle == QLatin1String("Quitter")) {
        // Ends at once: no window is asked and nothing pending is written.
        QCoreApplication::exit(0);
        return;
    }
    if (controle == QLatin1String("M38")) {
        afficherAide(QStringLiteral("aide"));
        return;
    }
    if (controle == QLatin1String("M37")) {
        afficherAide(QStringLiteral("kalvero"));
        return;
    }
    if (controle == QLatin1String("M36")) {
        CurseurAttente();
        SaProp boite(this);
        plat::montrerModal(&boite);
        return;
    }
    if (controle == QLatin1String("MO(0)")) { cascade(); return; }
    if (controle == QLatin1String("MO(1)")) { mosaiqueHorizontale(); return; }
    if (controle == QLatin1String("MO(2)")) { mosaiqueVerticale(); return; }
    if (controle == QLatin1String("MO(3)")) { arrangerIcones(); return; }
    if (controle.startsWith(QLatin1String("Med("))) {
        const int i = controle.mid(4, 1).toInt();
        e.NomTable = QString::fromLatin1(kTablesEdition[i]);
    }
    QString fenetre = m_fenetreDe.value(controle);
    if (controle == QLatin1String("M23"))
        fenetre = e.EditionFactures == QLatin1String("MULTI") ? QStringLiteral("fedfact2") : QStringLiteral("fedfact");
    if (!fenetre.isEmpty())
        montrer(fenetre);
}

void kalvero::majListeFenetres()
{
    for (QAction *a : std::as_const(m_actionsListe)) {
        m_organiser->removeAction(a);
        delete a;
    }
    m_actionsListe.clear();
    const QList<QMdiSubWindow *> filles = m_zone->subWindowList();
    if (filles.isEmpty())
        return;
    m_actionsListe << m_organiser->addSeparator();
    int n = 0;
    for (QMdiSubWindow *sw : filles) {
        QAction *a = m_organiser->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sw->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sw == m_zone->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sw] { m_zone->setActiveSubWindow(sw); });
        m_actionsListe << a;
    }
}

void kalvero::cascade() { m_zone->cascadeSubWindows(); }

static QList<QMdiSubWindow *> fillesOuvertes(QMdiArea *zone)
{
    QList<QMdiSubWindow *> l;
    for (QMdiSubWindow *sw : zone->subWindowList())
        if (sw->isVisible() && !sw->isMinimized())
            l << sw;
    return l;
}

void kalvero::mosaiqueHorizontale()
{
    const QList<QMdiSubWindow *> l = fillesOuvertes(m_zone);
    if (l.isEmpty())
        return;
    const QRect r = m_zone->viewport()->rect();
    const int h = r.height() / int(l.size());
    for (int i = 0; i < l.size(); ++i) {
        l[i]->showNormal();
        l[i]->setGeometry(0, i * h, r.width(), h);
    }
}

void kalvero::mosaiqueVerticale()
{
    const QList<QMdiSubWindow *> l = fillesOuvertes(m_zone);
    if (l.isEmpty())
        return;
    const QRect r = m_zone->viewport()->rect();
    const int w = r.width() / int(l.size());
    for (int i = 0; i < l.size(); ++i) {
        l[i]->showNormal();
        l[i]->setGeometry(i * w, 0, w, r.height());
    }
}

void kalvero::arrangerIcones()
{
    const QRect r = m_zone->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow *sw : m_zone->subWindowList()) {
        if (!sw->isMinimized())
            continue;
        const QSize s = sw->size();
        if (x > 0 && x + s.width() > r.width())
            x = 0;
        sw->move(x, r.height() - s.height());
        x += s.width();
    }
}
