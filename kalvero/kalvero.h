#pragma once
// The main window of the main program: settings at load, the menus that open every other
// window (one instance each), window arrangement, help and the about box.
#include <QMainWindow>
#include <QHash>
#include <QPointer>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;

class kalvero : public QMainWindow
{
    Q_OBJECT
public:
    // Makes a child window (not yet loaded) for the main window.
    using Fabrique = std::function<QWidget *()>;
    // Sets an open window up again when its menu item is chosen once more (list printing).
    using Reprise = std::function<void(QWidget *)>;

    explicit kalvero(QWidget *parent = nullptr);
    ~kalvero() override;

    // The load: maximise, read the settings, adapt the menus, help file, WIP defaults.
    void Form_Load();

    // Child windows by name ("fsociete"); a menu item is enabled once its window is registered.
    void enregistrer(const QString &nomFenetre, Fabrique fabrique, Reprise reprise = {});
    bool estEnregistree(const QString &nomFenetre) const { return m_fabriques.contains(nomFenetre); }

    // What a menu item does: hourglass, then the window shown (loaded first when not open,
    // brought to the front with its state otherwise), and the pointer reset.
    QWidget *montrer(const QString &nomFenetre);
    QWidget *fenetreOuverte(const QString &nomFenetre) const;
    QMdiSubWindow *sousFenetre(const QString &nomFenetre) const;

    // A menu item or separator by its control name ("M10", "mtar(0)", "t2").
    QAction *action(const QString &controle) const;
    QMenu *menu(const QString &nom) const;   // top menus: "Informations", "Saisies", ...
    QMdiArea *zone() const { return m_zone; }

    // Captions from the terms, items hidden by the switches (end of the start-up).
    void adapterMenus();

    // Window arrangement of the "Organiser" menu.
    void cascade();
    void mosaiqueHorizontale();
    void mosaiqueVerticale();
    void arrangerIcones();

protected:
    // Closing the main window ends the program, help window open or not; nothing is asked.
    void closeEvent(QCloseEvent *e) override;

private:
    void construireMenus();
    void menuChoisi(const QString &controle);
    void majListeFenetres();
    void activationFille(QMdiSubWindow *sw);

    QMdiArea *m_zone = nullptr;
    QHash<QString, QAction *> m_actions;       // control name -> action
    QHash<QString, QString> m_fenetreDe;       // control name -> window name
    QHash<QString, QMenu *> m_menus;
    QHash<QString, Fabrique> m_fabriques;
    QHash<QString, Reprise> m_reprises;
    QHash<QString, QPointer<QMdiSubWindow>> m_ouvertes;
    QMenu *m_organiser = nullptr;
    QList<QAction *> m_actionsListe;
};
