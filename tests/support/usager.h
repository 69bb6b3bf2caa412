#pragma once
// A window tried as a new user tries it, by keyboard and through assistive tools: what such a
// user would stumble on, what is left open once it closes, and its closing as he closes it.
#include <QSet>
#include <QStringList>
#include <functional>

class QAction;
class QMdiArea;
class QWidget;

namespace support {

// The boxes and lists of a window that assistive tools could not name: shown, and neither the
// buddy of a label nor given an accessible name (a combo's own edit box counts as the combo).
QStringList sansNom(QWidget *fenetre);

// Every fault of the window, one text each, empty when none: a box or list without a name
// (sansNom), a shown push button without a caption or without an access key (an arrow such as
// "<<" may have a shortcut and an accessible name instead), two shown buttons
// of the window with one access key, a label that names a box (its text ends with ":" or holds
// an access key, a box stands after it on its line) without that box as its buddy.
QStringList defautsUsager(QWidget *fenetre);

// What the programs have open: shown top-level widgets, frames of the main window's area (when
// given) and whether a modal window is up. Equal before a window opens and after it closed.
struct Ouvertes
{
    int hautes = 0;
    int cadres = 0;
    bool modale = false;
    bool operator==(const Ouvertes &) const = default;
};
Ouvertes ouvertes(const QMdiArea *zone = nullptr);
// "3 fenêtres, 1 cadre, modale" for a failed comparison.
QString decrire(const Ouvertes &o);

// Closes the window as its user would: a click on its shown and enabled closing button
// (Cde_Quit, else a button captioned Quitter, Fermer or Annuler), else close(); then the
// deferred deletions are run. False when the window is still shown afterwards.
bool fermer(QWidget *fenetre);

// A shown top-level window by its name (null when none).
QWidget *fenetreHaute(const QString &nom);

// A window tried twice as its menu item opens it: `ouvrir` (the item's trigger) shows it,
// modally (a dialog played by the modal driver, or a window modal until it closes) or not (then
// `trouver` gives it, else the top-level window of that name); it must be named `nom`, have no
// fault of defautsUsager, close with fermer and leave open what was open before (in `zone` too,
// when given). Every failure, one text each; empty when the window passed.
QStringList essayer(const QString &nom, const std::function<void()> &ouvrir,
                    const std::function<QWidget *()> &trouver = {}, const QMdiArea *zone = nullptr);

// The same for a main window's menu item (`zone` its area, `trouver` the window it opens as an
// open child): every frame closed first; the item shown and enabled; no message shown on the way;
// no child of that window left afterwards.
QStringList essayerItem(QAction *item, const QString &nom,
                        const std::function<QWidget *()> &trouver, QMdiArea *zone);

// The shown and enabled items of a main window's menus left out of a test's table: those whose
// key (`cle` of the item's name; an empty key: not a window's item) is not among `essayees`.
QStringList horsTable(const QWidget *principale, const QSet<QString> &essayees,
                      const std::function<QString(const QString &)> &cle);

} // namespace support
