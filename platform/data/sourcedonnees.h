#pragma once
// SourceDonnees: the bound data source of the record windows, and its navigation bar.
//
// A source reads its rows through a plat::Recordset (a table name, or a select text with '?'
// parameters, e.g. from plat::requeteSelection) and shows the current row in the widgets bound
// to its columns. Nothing is written but by mettreAJour() (and, without a validation hook, by
// an action whose save flag stays true, see below); supprimer() deletes the current row.
//
// Every action first raises the validation hook with its action code and a save flag that is
// true when a bound field was changed since the row was shown:
//     1 premier  2 precedent  3 suivant  4 dernier  5 nouveau  6 mettreAJour  7 supprimer
//     8 trouver  9 allerAuSignet  10 fermer  11 decharger
// The window passes both to ControlerSauvegarde. When the flag comes back true the pending
// edits are written to the current row (or inserted, for a new row) before the action, except
// for supprimer() where the row goes; when it comes back false they are dropped. The action itself
// always goes ahead (a failed write throws and stops it). ouvrir() and rafraichir() raise no
// validation: they drop the edits. With no hook set, the flag stays as computed (edits are written
// before any action).
//
// Display: after every move, open, refresh, nouveau() and after an insert the bound widgets
// show the current row (empty when there is none, or for a new row), every "changed" flag is
// cleared, then the reposition hook runs (so what it rewrites counts as a change, as in the
// original). Shown forms: text as stored, dates "dd/mm/yyyy", numbers and money in plain
// form with the decimal separator (default ','), yes/no in a text box "Vrai"/"Faux", Null as
// "". Check boxes: any non-zero is checked. Written forms: an empty box gives Null; a date
// typed "dd/mm/yyyy" becomes ISO text; a number accepts ',' or '.' and blanks between digit
// groups; a check box writes -1 or 0. A text that cannot be converted throws 3421 and
// nothing is written. Only the fields whose flag is set are written.
// Writes do not let events run: the window calls plat::libererVerrous() after them.
//
// Actions that fail throw plat::ErreurBase; the navigation bar's buttons catch it and hand it
// to the error hook (the window shows its standard error box there).
#include "platform/db/condition.h"
#include "platform/db/recordset.h"
#include <QFrame>
#include <QPointer>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QCheckBox;
class QComboBox;
class QToolButton;

namespace plat {

// The bar at the bottom of a record window: its caption between the first/previous and the
// next/last buttons. Child objectNames: "premier", "precedent", "suivant", "dernier" (buttons)
// and "legende" (the caption label); the window names the bar itself (e.g. "Data1").
class BarreNavigation : public QFrame
{
    Q_OBJECT
public:
    explicit BarreNavigation(QWidget *parent = nullptr);
    void setCaption(const QString &texte);
    QString caption() const;
    QToolButton *boutonPremier() const { return m_premier; }
    QToolButton *boutonPrecedent() const { return m_precedent; }
    QToolButton *boutonSuivant() const { return m_suivant; }
    QToolButton *boutonDernier() const { return m_dernier; }

signals:
    void premierDemande();
    void precedentDemande();
    void suivantDemande();
    void dernierDemande();

private:
    QLabel *m_legende;
    QToolButton *m_premier, *m_precedent, *m_suivant, *m_dernier;
};

class SourceDonnees : public QObject
{
    Q_OBJECT
public:
    enum Action {
        Aucune = 0,
        Premier = 1,
        Precedent = 2,
        Suivant = 3,
        Dernier = 4,
        Nouveau = 5,
        MiseAJour = 6,
        Suppression = 7,
        Recherche = 8,
        Signet = 9,
        Fermeture = 10,
        Dechargement = 11
    };

    explicit SourceDonnees(QObject *parent = nullptr);
    ~SourceDonnees() override;

    void setBase(const Base &b) { m_base = b; }
    const Base &base() const { return m_base; }

    // The record source: a table name or a select text with its parameters. Setting it opens
    // nothing; ouvrir() sets it and opens.
    void setRecordSource(const QString &source, const QVariantList &params = {});
    void setRecordSource(const ConditionSql &requete)
    {
        setRecordSource(requete.sql, requete.params);
    }
    void ouvrir(const ConditionSql &requete) { ouvrir(requete.sql, requete.params); }
    QString recordSource() const { return m_source; }
    QVariantList params() const { return m_params; }

    // Sets the source and opens it on its first row (shown, reposition hook). On failure it
    // throws and the previous source, rows and display stay as they were.
    void ouvrir(const QString &source, const QVariantList &params = {});
    // Re-opens on the current source (a search result stays a search result); first row.
    void rafraichir();
    bool estOuverte() const { return m_rs.estOuvert(); }

    // Bar: its four buttons run premier() ... dernier().
    void setBarre(BarreNavigation *barre);
    BarreNavigation *barre() const { return m_barre; }

    // Bindings, made before the first ouvrir(). A label shows the column read-only
    // (panels); the others are editable.
    // A combo binds its edit text. Throws 3265 at the next open when the column is unknown.
    void lier(QLineEdit *w, const QString &colonne);
    void lier(QLabel *w, const QString &colonne);
    void lier(QCheckBox *w, const QString &colonne);
    void lier(QComboBox *w, const QString &colonne);
    bool modifie() const; // any bound field changed since shown
    bool champModifie(const QWidget *w) const;

    // Hooks
    void setValidation(std::function<void(int action, bool &save)> f)
    {
        m_validation = std::move(f);
    }
    void setReposition(std::function<void()> f) { m_reposition = std::move(f); }
    void setErreur(std::function<void(const ErreurBase &)> f) { m_erreur = std::move(f); }
    void setSeparateurDecimal(QChar c) { m_sepDecimal = c; }

    // --- actions (each raises the validation hook first, see above) ---
    // Moves. On the first row precedent stays there, on the last row suivant stays there
    // (the row is shown again, edits dropped or written as the flag says). From a new row
    // the moves start from the row that was current before nouveau().
    void premier();
    void precedent();
    void suivant();
    void dernier();
    // Starts a new row: bound fields emptied, nouvelleLigne() true, reposition hook. The row
    // is inserted by mettreAJour(); any other action leaves it (dropped unless the flag
    // stays true, then inserted first).
    void nouveau();
    bool nouvelleLigne() const { return m_nouvelle; }
    // Writes the changed bound fields to the current row, or inserts the new row. Returns
    // true when a row was written, false when nothing was (no field changed, or the hook
    // cleared the flag: then the edits are dropped and the row shown again).
    // After an insert the row that was current before nouveau() is shown again (the new row
    // when there was none; reposition hook) and dernierModifie() is the new row's bookmark,
    // so allerAuSignet(dernierModifie()) shows it. After an update of the shown row it stays
    // current, the fields keep their text and their flags are cleared (no reposition).
    // On failure it throws: nothing written, the typed values stay in the fields, their
    // flags stay set (so the next move drops them) and a new row stays new.
    bool mettreAJour();
    // Deletes the current row (the flag is raised and reported but edits are not written:
    // the row goes). The row that followed is shown (the previous one when it was the last).
    // On a new row not yet written: the new row is dropped and 3021 is thrown.
    void supprimer();
    // Moves to the first row of the set that meets the condition (dialect of condition.h);
    // returns false and stays on the row when none does. Throws 3075 for a refused
    // condition, 3326 on a read-only source.
    bool trouver(const QString &condition);
    // Moves to a bookmark (a rowid from signet() or dernierModifie()); throws 3159 if unknown.
    void allerAuSignet(const QVariant &signet);
    // Closes the record set (fermer), or does so when the window unloads (decharger, from
    // its close event): fields are emptied; ouvrir()/rafraichir() open it again.
    void fermer();
    void decharger();

    // --- state ---
    bool bof() const { return m_rs.bof(); }
    bool eof() const { return m_rs.eof(); }
    bool estVide() const { return !m_rs.estOuvert() || m_rs.recordCount() == 0; }
    QVariant signet() const { return m_rs.bookmark(); }
    QVariant dernierModifie() const { return m_rs.lastModified(); }
    Recordset &recordset() { return m_rs; }
    const Recordset &recordset() const { return m_rs; }

private:
    struct Liaison;
    bool valider(int action);
    void quitterLigne(int action);
    void ecrireTampon();
    void afficher();
    void viderChamps();
    // The widgets show the current row (`ligne`), else nothing.
    void montrer(bool ligne);
    void surChangement(QWidget *w);
    template <class F> void depuisBarre(F f);
    QString texteAffiche(const Liaison &l) const;
    QVariant valeurEcrite(const Liaison &l) const;
    void verifierLiaisons(const Recordset &rs) const;

    Base m_base;
    QString m_source;
    QVariantList m_params;
    Recordset m_rs;
    QPointer<BarreNavigation> m_barre;
    std::vector<std::unique_ptr<Liaison>> m_liaisons;
    bool m_affichage = false; // true while the source itself fills the widgets
    bool m_nouvelle = false;
    QChar m_sepDecimal = QLatin1Char(',');
    std::function<void(int, bool &)> m_validation;
    std::function<void()> m_reposition;
    std::function<void(const ErreurBase &)> m_erreur;
};

} // namespace plat
