#pragma once
// Matching window: the time, disbursement and operation lines of one project, offered by a
// filter, marked under a one-character code while a running balance adds them up, and saved
// once the marked lines balance. Equilibrer adds the pair of lines that balances a matching and
// carries the amount forward. The save rewrites, in one transaction, only the rows the window
// loaded (and adds the lines it generated): rows added meanwhile are left alone, and rows
// changed or removed meanwhile stop the save.
#include "entry/reglelettrage.h"
#include "platform/db/base.h"
#include "platform/ui/fenetrefille.h"
#include <QHash>
#include <QSqlRecord>
#include <QVector>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Monnaies;

namespace plat {
class ComboSaisie;
class Grille;
} // namespace plat

class flettrag : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit flettrag(QWidget *parent = nullptr);
    ~flettrag() override;

    enum class EtatLettrage { Choix, Lettrage };
    EtatLettrage etatLettrage() const { return m_etat; }

    // Choice
    QGroupBox *Cadre1;
    QLabel *Etiquette_projet;
    plat::ComboSaisie *Box1;
    QLineEdit *texte1; // hidden: the project chosen from the list
    QLabel *Intitule;
    QLabel *Etiquette_lettre;
    QLineEdit *Texte2; // the code
    QGroupBox *Panneau_operations;
    QRadioButton *Option1, *Option2, *Option3;
    QPushButton *Cde_Val, *Cde_Quit;
    // Matching
    QGroupBox *Cadre2;
    QLabel *Titre_temps, *Titre_debours, *Titre_operations;
    plat::Grille *Grid1, *Grid2, *Grid3;
    QLabel *Etiquette_solde;
    QLabel *sld, *SldEur; // balance in francs, in euros
    QCheckBox *Voir;
    QPushButton *Cde_Maj, *Cde_Aband, *Cde_Equi;

    // The grid of a kind of line, its number of lines and the cells of one (0 = first line).
    plat::Grille *grille(lettrage::Sorte s) const;
    int nbLignes(lettrage::Sorte s) const;
    QStringList ligne(lettrage::Sorte s, int i) const;
    const lettrage::Solde &solde() const { return m_solde; }
    bool modifiee(lettrage::Sorte s) const;

    void Cde_Val_Click();
    void Cde_Quit_Click();
    void Cde_Maj_Click();
    void Cde_Aband_Click();
    void Cde_Equi_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Ligne
    {
        QVariant signet; // rowid of the row loaded; null for a line added here
        QSqlRecord lu;   // the row as loaded
    };
    struct Liste
    {
        lettrage::Sorte sorte = lettrage::Sorte::Temps;
        plat::Grille *grille = nullptr;
        QVector<Ligne> lignes;
        bool modifiee = false;
    };

    void construire();
    void RemplirProjets();
    void LireProjet();
    void Charger(Liste &l, lettrage::Filtre filtre, const QString &code);
    void PointerLignes(Liste &l);
    void ActiverEquilibrer();
    void passerA(EtatLettrage e);
    void afficherSoldes();
    void viderGrilles();
    void ajouterLigne(Liste &l, const QStringList &cellules, const Ligne &ligne);
    bool ajoute(const QString &typeOperation) const;
    QString libelleType(const QString &typeOperation) const;
    void lireTypes();
    bool EnregistrerLettrage();
    void ecrire(const Liste &l);
    lettrage::Filtre filtre() const;
    Liste &liste(lettrage::Sorte s);
    const Liste &liste(lettrage::Sorte s) const;
    bool francsAffiches() const;
    QString sepDate() const;

    plat::Base m_base;
    Monnaies *m_monnaies;
    EtatLettrage m_etat = EtatLettrage::Choix;
    std::array<Liste, 3> m_listes;
    lettrage::Solde m_solde;
    QString m_donneur; // client of the chosen project
    // Label and sign of the operation types, read when the lines are loaded (code trimmed,
    // upper-cased).
    struct TypeOp
    {
        QString libelle;
        bool ajoute = false;
    };
    QHash<QString, TypeOp> m_types;
    QHash<QString, QString> m_frais;
};
