#pragma once
// The weekly sheet: the week whose Monday is DateCourante, one grid per day behind seven tabs,
// projects by tasks with a comment per project and day; saved whole into `hebdos` and
// `comments`.
#include "timesheet/feuilletemps.h"
#include "timesheet/stockagefeuilles.h"
#include <QDate>
#include <array>

class QFrame;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTabBar;
namespace plat {
class Grille;
}

class hebdo : public FeuilleTemps
{
    Q_OBJECT
public:
    explicit hebdo(QWidget *parent = nullptr);

    std::array<plat::Grille *, 7> Grid1{};
    QTabBar *Jour = nullptr;          // tabs "LUNDI" ... "DIMANCHE"
    QPushButton *autresem0 = nullptr; // "<<"
    QPushButton *autresem1 = nullptr; // ">>"
    QLabel *sem = nullptr;
    QFrame *Cadre1 = nullptr; // "Commentaire:"
    QLabel *EtiquetteCommentaire = nullptr;
    QLineEdit *Texte1 = nullptr;
    QFrame *Image3 = nullptr; // removal of a project
    QLabel *Etiquette6 = nullptr;
    QListWidget *ListeSuppression = nullptr; // the week's projects (ListProj)
    QPushButton *Commande1 = nullptr;        // "Supprimer"
    QPushButton *Commande2 = nullptr;        // "Abandon"

    QDate lundi() const { return m_lundi; }
    int jourAffiche() const { return m_jour; }        // 0 Monday ... 6 Sunday
    QStringList taches() const { return m_taches; }   // ListTach
    QStringList projets() const { return m_projets; } // ListProj
    bool semaineDejaEnregistree() const { return m_dejaEnregistree; }

    // Shows day d (1 = Monday ... 7 = Sunday).
    void ChoisitJour(int d);
    // Reads the week DateCourante (its Monday) into the seven grids.
    void ChargeSemaine();
    void autresem_Click(int index);
    void Commande1_Click();
    void Commande2_Click();
    void Cde_Dim_Click();

protected:
    void construireFeuille(QGridLayout *disposition, int ligne) override;
    void ouvrirPeriode() override;
    void moisChoisi() override;
    bool enregistrer() override;
    QStringList projetsDeLaFeuille() const override;
    void ajouterProjet(const QString &code, const QString &libelle) override;
    void activationSuite() override;
    void apresGestion() override;
    void apresAssociations() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void allerA(const QDate &lundi, int jour);
    QStringList listeTaches() const;
    void remplirGrilles(const feuille::Semaine &s);
    int colonneCommentaire() const { return int(m_taches.size()) + 1; }
    void ouvrirCommentaire(int ligne, const QString &debut, bool parFrappe);
    void fermerCommentaire();
    void selectionGrille();
    int largeurTaches();
    plat::Grille *grilleAffichee() const { return Grid1[m_jour]; }

    QStackedWidget *m_pile = nullptr;
    QDate m_lundi;
    int m_jour = 0;
    QStringList m_taches;
    QStringList m_projets;
    bool m_dejaEnregistree = false;
    int m_ligneCommentaire = 0;
    bool m_remplissage = false;
};
