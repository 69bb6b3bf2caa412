/*
 * Builds the program's menus from two tables and opens, reuses and arranges the child windows
 * behind them. The constructor turns each row into an action and notes which window it opens;
 * enregistrer() then supplies that window's factory and enables its items. A choice goes through
 * menuChoisi() to montrer(), which brings an open frame forward or makes, loads and frames a new
 * window. Names tie the tables, the factories and the open frames together, so the same spelling
 * has to be used in all three.
 */
#include "fenetres/fenetreprincipale.h"
#include "commun/procedures.h"
#include "fenetres/aide.h"
#include "fenetres/saprop.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/fenetrefille.h"
#include <QCoreApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

FenetrePrincipale::FenetrePrincipale(const QString &nom, std::span<const Titre> titres,
                                     std::span<const Element> elements, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(nom);
    setWindowTitle(QStringLiteral("Quillon 2000"));
    m_zone = new QMdiArea(this);
    m_zone->setObjectName(QStringLiteral("zone"));
    m_zone->setBackground(QColor(128, 128, 128));
    setCentralWidget(m_zone);
    connect(m_zone, &QMdiArea::subWindowActivated, this, &FenetrePrincipale::activationFille);

    for (const Titre &t : titres) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(t.legende));
        m->setObjectName(QString::fromLatin1(t.nom));
        m_menus.insert(QString::fromLatin1(t.nom), m);
    }
    // The rows used as sub-menus are found in a first pass, because an item's own row has to
    // become a menu before the rows that name it are reached.
    QSet<QString> porteurs;
    for (const Element &e : elements)
        if (e.sousMenu[0])
            porteurs.insert(QString::fromLatin1(e.sousMenu));
    QHash<QString, QMenu *> sousMenus;
    for (const Element &e : elements) {
        const QString controle = QString::fromLatin1(e.controle);
        // A row must come after the row of the sub-menu it names, and otherwise name a top menu
        // given in titres: an unknown name gives a null parentMenu, and the calls below need a
        // real one.
        QMenu *parentMenu = e.sousMenu[0] ? sousMenus.value(QString::fromLatin1(e.sousMenu))
                                          : m_menus.value(QString::fromLatin1(e.menu));
        QAction *a = nullptr;
        if (!e.legende[0]) {
            a = parentMenu->addSeparator();
        } else if (porteurs.contains(controle)) {
            QMenu *sm = parentMenu->addMenu(QString::fromUtf8(e.legende));
            sm->setObjectName(controle);
            sousMenus.insert(controle, sm);
            // The sub-menu's own action stands for the item, so it is named, recorded and enabled
            // like a plain one; it has no connection to menuChoisi().
            a = sm->menuAction();
        } else {
            a = parentMenu->addAction(QString::fromUtf8(e.legende));
            connect(a, &QAction::triggered, this, [this, controle] { menuChoisi(controle); });
        }
        a->setObjectName(controle);
        if (e.raccourci && e.raccourci[0])
            a->setShortcut(QKeySequence(QString::fromLatin1(e.raccourci)));
        m_actions.insert(controle, a);
        if (e.fenetre[0]) {
            m_fenetreDe.insert(controle, QString::fromLatin1(e.fenetre));
            a->setEnabled(false); // until its window is registered
        }
    }
    // Without a top menu of this name, m_organiser stays null and the window list is never built,
    // as this connection is its only caller.
    m_organiser = m_menus.value(QStringLiteral("Organiser"));
    if (m_organiser)
        connect(m_organiser, &QMenu::aboutToShow, this, &FenetrePrincipale::majListeFenetres);
}

FenetrePrincipale::~FenetrePrincipale() = default;

void FenetrePrincipale::closeEvent(QCloseEvent *e)
{
    // The base class accepts the event first; exit(0) then ends the event loop even if other
    // windows are still open.
    QMainWindow::closeEvent(e);
    QCoreApplication::exit(0);
}

QAction *FenetrePrincipale::action(const QString &controle) const
{
    return m_actions.value(controle);
}
QMenu *FenetrePrincipale::menu(const QString &nom) const
{
    return m_menus.value(nom);
}

void FenetrePrincipale::enregistrer(const QString &nomFenetre, Fabrique fabrique, Reprise reprise)
{
    RepriseSur r;
    // Wrapped only when set: a lambda around an empty function would itself count as set, and
    // montrer() would call through it.
    if (reprise)
        r = [reprise = std::move(reprise)](QWidget *w, const Entrees &) { reprise(w); };
    enregistrer(nomFenetre, sansEntrees(std::move(fabrique)), std::move(r));
}

void FenetrePrincipale::enregistrer(const QString &nomFenetre, FabriqueSur fabrique,
                                    RepriseSur reprise)
{
    m_fabriques.insert(nomFenetre, std::move(fabrique));
    if (reprise)
        m_reprises.insert(nomFenetre, std::move(reprise));
    // Several items may open the same window, so the whole table is walked instead of stopping at
    // the first match.
    for (auto it = m_fenetreDe.cbegin(); it != m_fenetreDe.cend(); ++it) {
        if (it.value() == nomFenetre)
            m_actions.value(it.key())->setEnabled(true);
    }
}

QMdiSubWindow *FenetrePrincipale::sousFenetre(const QString &nomFenetre) const
{
    // The guarded pointer turns null when its frame is deleted, so an entry left in m_ouvertes
    // after a close reads as "not open".
    const QPointer<QMdiSubWindow> sw = m_ouvertes.value(nomFenetre);
    return sw.data();
}

QWidget *FenetrePrincipale::fenetreOuverte(const QString &nomFenetre) const
{
    QMdiSubWindow *sw = sousFenetre(nomFenetre);
    return sw ? sw->widget() : nullptr;
}

QWidget *FenetrePrincipale::montrer(const QString &nomFenetre, const Entrees &entrees)
{
    CurseurAttente();
    if (QMdiSubWindow *sw = sousFenetre(nomFenetre)) {
        if (sw->isMinimized())
            sw->showNormal();
        m_zone->setActiveSubWindow(sw);
        sw->raise();
        if (const RepriseSur r = m_reprises.value(nomFenetre))
            r(sw->widget(), entrees);
        CurseurNormal();
        return sw->widget();
    }
    // A name without a factory, or a factory that makes nothing, gives null after the pointer is
    // reset.
    const FabriqueSur f = m_fabriques.value(nomFenetre);
    QWidget *w = f ? f(entrees) : nullptr;
    if (!w) {
        CurseurNormal();
        return nullptr;
    }
    // Loading comes before framing, so a size set while loading is already there when
    // addSubWindow() wraps the window. Until the insert below, sousFenetre() does not find it.
    if (auto *fille = qobject_cast<plat::FenetreFille *>(w))
        fille->charger();
    QMdiSubWindow *sw = m_zone->addSubWindow(w);
    sw->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself (its Quitter) takes its frame with it, so the next menu
    // choice makes a new window instead of showing an empty frame.
    if (auto *fille = qobject_cast<plat::FenetreFille *>(w))
        connect(fille, &plat::FenetreFille::fermee, sw, [sw] {
            // The signal comes from the widget inside this frame, so the frame is hidden at once
            // but deleted only when control is back in the event loop.
            sw->hide();
            sw->deleteLater();
        });
    // Covers a widget deleted without being closed, which would otherwise leave an empty frame.
    connect(w, &QObject::destroyed, sw, &QObject::deleteLater);
    m_ouvertes.insert(nomFenetre, sw);
    // Child windows open at the top-left corner with their designed size; a window that
    // states its place ("place", in pixels) opens there.
    const QVariant place = w->property("place");
    sw->move(place.isValid() ? place.toPoint() : QPoint(0, 0));
    sw->show();
    w->show();
    m_zone->setActiveSubWindow(sw);
    CurseurNormal();
    return w;
}

void FenetrePrincipale::activationFille(QMdiSubWindow *sw)
{
    // Qt sends null when no child window is active any more.
    if (!sw)
        return;
    if (auto *fille = qobject_cast<plat::FenetreFille *>(sw->widget()))
        fille->activer();
}

void FenetrePrincipale::menuChoisi(const QString &controle)
{
    if (controle == QLatin1String("Quitter")) {
        QCoreApplication::exit(0);
        return;
    }
    if (controle == QLatin1String("M36")) {
        CurseurAttente();
        SaProp boite(this);
        plat::montrerModal(&boite);
        return;
    }
    // Tested before the window table, so an item given to aideSurItem() shows its help even if its
    // row also names a window.
    if (m_aides.contains(controle)) {
        afficherAide(m_aides.value(controle));
        return;
    }
    if (controle == QLatin1String("MO(0)")) {
        cascade();
        return;
    }
    if (controle == QLatin1String("MO(1)")) {
        mosaiqueHorizontale();
        return;
    }
    if (controle == QLatin1String("MO(2)")) {
        mosaiqueVerticale();
        return;
    }
    if (controle == QLatin1String("MO(3)")) {
        arrangerIcones();
        return;
    }
    const QString fenetre = m_fenetreDe.value(controle);
    if (!fenetre.isEmpty())
        montrer(fenetre);
}

void FenetrePrincipale::majListeFenetres()
{
    for (QAction *a : std::as_const(m_actionsListe)) {
        // removeAction() only takes the action out of the menu; it still exists and has to be
        // deleted before the list is made again.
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
        // Numbers start at 1, as in "&1 Title". The title is put in last, so a "%1" inside it is
        // not taken for a place to fill.
        QAction *a =
            m_organiser->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sw->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sw == m_zone->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sw] { m_zone->setActiveSubWindow(sw); });
        m_actionsListe << a;
    }
}

void FenetrePrincipale::cascade()
{
    m_zone->cascadeSubWindows();
}

// Hidden and minimised windows are left out, so the tiles share the area among the windows seen.
static QList<QMdiSubWindow *> fillesOuvertes(QMdiArea *zone)
{
    QList<QMdiSubWindow *> l;
    for (QMdiSubWindow *sw : zone->subWindowList())
        if (sw->isVisible() && !sw->isMinimized())
            l << sw;
    return l;
}

void FenetrePrincipale::mosaiqueHorizontale()
{
    const QList<QMdiSubWindow *> l = fillesOuvertes(m_zone);
    if (l.isEmpty())
        return;
    const QRect r = m_zone->viewport()->rect();
    // Whole pixels only: 3 windows in a height of 800 get 266 each, at 0, 266 and 532, and 2
    // pixels stay free at the bottom.
    const int h = r.height() / int(l.size());
    for (int i = 0; i < l.size(); ++i) {
        // A maximised window has to return to its normal state before it can take a tile's
        // geometry.
        l[i]->showNormal();
        l[i]->setGeometry(0, i * h, r.width(), h);
    }
}

void FenetrePrincipale::mosaiqueVerticale()
{
    const QList<QMdiSubWindow *> l = fillesOuvertes(m_zone);
    if (l.isEmpty())
        return;
    const QRect r = m_zone->viewport()->rect();
    // The same division across the width: 1000 pixels for 3 windows give 333 each, at 0, 333 and
    // 666.
    const int w = r.width() / int(l.size());
    for (int i = 0; i < l.size(); ++i) {
        l[i]->showNormal();
        l[i]->setGeometry(i * w, 0, w, r.height());
    }
}

void FenetrePrincipale::arrangerIcones()
{
    const QRect r = m_zone->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow *sw : m_zone->subWindowList()) {
        if (!sw->isMinimized())
            continue;
        const QSize s = sw->size();
        if (x > 0 && x + s.width() > r.width())
            x = 0;
        // Each icon is set by its own height, so their lower edges line up on the bottom of the
        // area.
        sw->move(x, r.height() - s.height());
        x += s.width();
    }
}
