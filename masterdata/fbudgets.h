#pragma once
// "Gestion des budgets": the budget of one project task by task (table budgets), in francs, in
// euros and in planned time, with the three running totals. A modal grid editor opened on the
// project in CodeImpose (blank: free to choose an open project). Opened on a project, writing
// is deferred: its Mettre à jour keeps the lines for the caller, which writes them with the
// project's totals in one transaction (ecrireEnAttente).
#include "fenetres/editeurgrille.h"
#include "fenetres/monnaies.h"
#include "platform/values/currency.h"
#include <QDialog>
#include <functional>

class QCheckBox;

class QGroupBox;
class QLabel;
class QLineEdit;

class Fbudgets : public DialogueEditeur, public EditeurGrille
{
    Q_OBJECT
public:
    // Shows the dialog modally on `projet` (CodeImpose, blank again once it closed). Blank: an
    // open project is chosen in the dialog and each Mettre à jour writes at once. On a project,
    // writing is deferred; when the dialog closed by Mettre à jour with lines kept, `gardees`
    // is called with the dialog, whose ecrireEnAttente writes them.
    static void ouvrir(QWidget *parent, const QString &projet,
                       const std::function<void(const Fbudgets &)> &gardees = {});

    // Reads etat().CodeImpose, as ouvrir() sets it.
    explicit Fbudgets(QWidget *parent = nullptr);

    QLineEdit *Texte2 = nullptr; // francs budget of the line
    QLineEdit *Texte4 = nullptr; // euros budget
    QLineEdit *texte3 = nullptr; // planned time
    QCheckBox *Voir = nullptr;
    QGroupBox *Cadre3 = nullptr;                  // totals
    QLabel *tot[3] = {nullptr, nullptr, nullptr}; // francs, time, euros

    void setEcritureDifferee(bool oui) { m_differee = oui; }
    // The lines saved by Mettre à jour and not yet written (deferred writing).
    bool lignesEnAttente() const { return m_enAttente; }
    void ecrireEnAttente(const plat::Base &b) const;

    // The line check of Ajouter and Modifier (sets EtatControle).
    bool ControlerBudget();

protected:
    void chargerFenetre() override;
    void reject() override;

    void remplirListes() override;
    void lireCle() override { lireProjetCle(); }
    void lireLigne() override;
    QList<Colonne> colonnes() const override;
    QList<QVariantList> lignesDeLaCle(const QString &cleTrimee) override;
    bool controlerLigne() override { return ControlerBudget(); }
    QString tableEcrite() const override { return QStringLiteral("budgets"); }
    QString colonneCle() const override { return QStringLiteral("projet"); }
    void chargerLigne(int ligne) override;
    void apresCleChoisie() override { totaliser(); }
    void apresAjout(int) override { totaliser(); }
    void apresModification(int) override { totaliser(); }
    void avantSuppression(int ligne) override { totaliser(ligne); }
    void remplacerLignes(const QString &cle) override;
    QString cleImposee() const override;
    void avantFermetureImposee(bool ecrit) override;

private:
    // The totals of the grid's lines (but the one about to go), into the shared totals and
    // their panels.
    void totaliser(int sauf = 0);
    QLineEdit *boiteAffichee() const { return monnaies()->affichee(); }

    bool m_differee = false;
    bool m_enAttente = false;
    bool m_fermeture = false; // closing by the dialog's own commands
    QString m_cleEnAttente;
    QList<QVariantList> m_lignesEnAttente;
};
