#pragma once
// What the monthly and the weekly sheet share: the program's menus, the individual's labels,
// the cell editor, the project list of "Ajouter un projet...", the question asked before the
// period is left, and the two databases. Each sheet states its grid, its load and its save.
#include "commun/parametres.h"
#include "platform/db/base.h"
#include <QHash>
#include <QMainWindow>
#include <optional>

class EditeurCellule;
class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;

class FeuilleTemps : public QMainWindow
{
    Q_OBJECT
public:
    ~FeuilleTemps() override;

    // Builds the controls, binds the databases and shows the period; false when the load failed
    // (the message was shown).
    bool charger();
    // The window became the active one: captions rebuilt from the terms.
    void activer();

    bool estEnregistree() const { return m_enregistree; }
    // Asks to save unsaved entries: vbYes, vbNo, vbCancel, or 0 when nothing was to be saved.
    // Yes saves; an abandoned or failed save turns it into vbCancel.
    int DemandeEnregistrement();

    // A menu item by its control name ("mMois", "mSpecial" ...).
    QAction *action(const QString &nom) const;
    QMenu *menuNomme(const QString &nom) const;

    // Controls shared by both sheets.
    QLabel *unite = nullptr;
    QLabel *Etiquette1 = nullptr; // "Nom :"
    QLabel *Etiquette2 = nullptr; // first name
    QLabel *Etiquette3 = nullptr; // name
    QLabel *Etiquette4 = nullptr; // "Société :"
    QLabel *Etiquette5 = nullptr; // company
    QLabel *mois = nullptr;
    EditeurCellule *editeur = nullptr;
    QLabel *EtiquetteProjet = nullptr;
    QComboBox *ListProj = nullptr; // the projects offered by "Ajouter un projet..." (Lproj weekly)
    QPushButton *Command3D1 = nullptr;
    QPushButton *Cde_Val = nullptr;
    QPushButton *Cde_Mois = nullptr;
    QPushButton *Cde_Quit = nullptr;
    QPushButton *Cde_Dim = nullptr;

    // The error box of a database failure; when a database could not be opened: its text, a
    // line feed and "Corrigez " with the settings file.
    static void erreurBase(const plat::ErreurBase &e);
    static void erreurBaseOuverture(const plat::ErreurBase &e);

    // Handlers
    bool Cde_Val_Click();
    void Cde_Mois_Click();
    void Cde_Quit_Click();
    void Command3D1_Click();

protected:
    explicit FeuilleTemps(bool hebdomadaire, QWidget *parent = nullptr);

    // --- what each sheet states
    // Its controls, placed in the central layout from row `ligne` on.
    virtual void construireFeuille(QGridLayout *disposition, int ligne) = 0;
    // Shows the period DateCourante (the load, another month, after the associations dialog).
    virtual void ouvrirPeriode() = 0;
    // The month dialog chose DateCourante (first of a month).
    virtual void moisChoisi() { ouvrirPeriode(); }
    // Writes the period; false when the user abandoned it or it failed (message shown).
    virtual bool enregistrer() = 0;
    // Project codes already on the sheet (not offered again).
    virtual QStringList projetsDeLaFeuille() const = 0;
    // A project chosen and confirmed: its row added ("CODE     label").
    virtual void ajouterProjet(const QString &code, const QString &libelle) = 0;
    virtual void activationSuite() {}
    // After the projects or tasks windows.
    virtual void apresGestion() {}
    virtual void apresAssociations() { ouvrirPeriode(); }

    // --- shared with the sheets
    const plat::Base &baseLocale() const { return m_locale; }
    const plat::Base &basePrincipale() const { return m_principale; }
    void setEnregistree(bool oui) { m_enregistree = oui; }
    // The label of a project of the main database: trimmed intitule, "" when none, nullopt when
    // the project cannot be read.
    std::optional<QString> libelleProjet(const QString &code) const;
    // The individual's associated projects as "CODE label" items.
    QStringList projetsAssocies() const;
    void masquerListeProjets();

    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construire();
    void construireMenus();
    void lireIndividu();
    void menuChoisi(const QString &nom);
    void projetChoisi(int index);
    void gestionIndividus();

    bool m_hebdo;
    bool m_enregistree = true;
    bool m_fermetureDemandee = false;
    plat::Base m_locale;
    plat::Base m_principale;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
};
