#pragma once
// The multiple-document main window of the programs: menus built from a table, the registry of
// the child windows its items open (one instance each), the window list and arrangement of the
// "Organiser" menu, closing that ends the program. kalvero and sedrilo state their menus and
// what their own items do.
#include "fenetres/entrees.h"
#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <functional>
#include <span>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;

class FenetrePrincipale : public QMainWindow
{
    Q_OBJECT
public:
    // One menu item: top menu, sub-menu (the control name of its item, or empty), control name,
    // design caption (empty: a separator), window shown (empty: none or the program's own),
    // shortcut ("Ctrl+S", empty: none). An item that other rows name as their sub-menu is one.
    struct Element
    {
        const char *menu;
        const char *sousMenu;
        const char *controle;
        const char *legende;
        const char *fenetre;
        const char *raccourci = "";
    };
    // A top menu: its name (as Element::menu gives it) and caption.
    struct Titre
    {
        const char *nom;
        const char *legende;
    };

    // Makes a child window (not yet loaded) for the main window, on the inputs it is opened on.
    using FabriqueSur = std::function<QWidget *(const Entrees &)>;
    // Sets an open window up again, on the new inputs, when it is shown once more.
    using RepriseSur = std::function<void(QWidget *, const Entrees &)>;
    // The same for a window that takes no inputs.
    using Fabrique = std::function<QWidget *()>;
    using Reprise = std::function<void(QWidget *)>;

    FenetrePrincipale(const QString &nom, std::span<const Titre> titres,
                      std::span<const Element> elements, QWidget *parent = nullptr);
    ~FenetrePrincipale() override;

    // Child windows by name; a menu item is enabled once its window is registered.
    void enregistrer(const QString &nomFenetre, FabriqueSur fabrique, RepriseSur reprise = {});
    void enregistrer(const QString &nomFenetre, Fabrique fabrique, Reprise reprise = {});
    bool estEnregistree(const QString &nomFenetre) const
    {
        return m_fabriques.contains(nomFenetre);
    }

    // What a menu item does: hourglass, then the window shown (made on its inputs and loaded
    // when not open; brought to the front with its state, and set up again on the inputs when
    // it has a set-up, otherwise), and the pointer reset.
    QWidget *montrer(const QString &nomFenetre, const Entrees &entrees = {});
    QWidget *fenetreOuverte(const QString &nomFenetre) const;
    QMdiSubWindow *sousFenetre(const QString &nomFenetre) const;

    // A menu item or separator by its control name; a top menu by its name.
    QAction *action(const QString &controle) const;
    QMenu *menu(const QString &nom) const;
    QMdiArea *zone() const { return m_zone; }
    // The window an item opens (as the table gives it).
    QString fenetreDe(const QString &controle) const { return m_fenetreDe.value(controle); }

    // The item that shows a help file (its contents page); "aide" is the page on using help.
    void aideSurItem(const QString &controle, const QString &fichier)
    {
        m_aides.insert(controle, fichier);
    }

    // Window arrangement of the "Organiser" menu (items MO(0) to MO(3)).
    void cascade();
    void mosaiqueHorizontale();
    void mosaiqueVerticale();
    void arrangerIcones();

protected:
    // An item was chosen. By default: "Quitter" ends the program at once (no window is asked,
    // nothing pending is written), "A propos" (M36) shows the about box, the help items their
    // file, the arrangement items arrange, any other item shows its window.
    virtual void menuChoisi(const QString &controle);
    // Closing the main window ends the program, help window open or not; nothing is asked.
    void closeEvent(QCloseEvent *e) override;

private:
    void majListeFenetres();
    void activationFille(QMdiSubWindow *sw);

    QMdiArea *m_zone = nullptr;
    QHash<QString, QAction *> m_actions; // control name -> action
    QHash<QString, QString> m_fenetreDe; // control name -> window name
    QHash<QString, QMenu *> m_menus;
    QHash<QString, FabriqueSur> m_fabriques;
    QHash<QString, RepriseSur> m_reprises;
    QHash<QString, QString> m_aides;
    QHash<QString, QPointer<QMdiSubWindow>> m_ouvertes;
    QMenu *m_organiser = nullptr;
    QList<QAction *> m_actionsListe;
};
