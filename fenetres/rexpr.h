#pragma once
// Rexpr, the selection dialog of the query windows: up to five rows (column, operator, one or
// two values) joined by ET / OU, shown in readable French and handed back as a condition of
// the dialect of platform/db/condition.h. It has no cancel: it is left by Chercher (the
// condition built) or Effacer (no condition); Garder puts back the starting condition.
//
// The rows are the plain model of fenetres/lignesselection.h; the dialog wires its controls
// to it.
#include "fenetres/lignesselection.h"
#include "platform/db/base.h"
#include <QDialog>
#include <array>

namespace plat {
class ComboSaisie;
}
class QLabel;
class QLineEdit;
class QPushButton;

class Rexpr : public QDialog
{
    Q_OBJECT
public:
    // Shows the dialog modally on `table`, starting from `condition`, and returns the condition
    // chosen (empty after Effacer). ExprSelection and ExprRequete are set with it, as the
    // query windows expect. `base` and its connect string `chaine`: the database whose table
    // and dictionary are read ("" the main database).
    static QString selectionner(const QString &table, const QString &condition,
                                QWidget *parent = nullptr, const QString &base = QString(),
                                const QString &chaine = QString());

    // Reads etat().NomTable, ExprSelection and ValMax, as selectionner() sets them.
    explicit Rexpr(QWidget *parent = nullptr, const QString &base = QString(),
                   const QString &chaine = QString());

    static constexpr int N = selection::NombreLignes;
    std::array<plat::ComboSaisie *, N> LibChamp{};
    std::array<plat::ComboSaisie *, N> NomChamp{}; // hidden
    std::array<plat::ComboSaisie *, N> operande{};
    std::array<plat::ComboSaisie *, N> Choix{};
    std::array<QLabel *, N> val2{};
    std::array<plat::ComboSaisie *, N> Choix2{};
    std::array<QLineEdit *, N> valeur{};  // hidden, disabled
    std::array<QLineEdit *, N> valeur2{}; // hidden, disabled
    std::array<plat::ComboSaisie *, N - 1> EtOu{};
    QLabel *Texte2 = nullptr;
    QLabel *texte1 = nullptr; // the condition, never shown
    QLineEdit *valmax = nullptr;
    QPushButton *Commande1 = nullptr;
    QPushButton *Commande2 = nullptr;
    QPushButton *Commande3 = nullptr;

    // The condition held (what Chercher returns) and the rows as shown.
    QString conditionTenue() const;
    QVector<selection::Ligne> lignes() const;
    QVector<selection::Colonne> colonnes() const { return m_colonnes; }

    void ConstruitExpression();
    void ChargeValeursLigne(int i);
    void AnalyseExpression();

    void LibChamp_Click(int i);
    void operande_Click(int i);
    void Choix_Change(int i);
    void Choix2_Change(int i);
    void Commande1_Click();
    void Commande2_Click();
    void Commande3_Click();
    void valmax_Change();

protected:
    // Escape and the title bar do not close it: it has no cancel.
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Form_Load();
    void choisirColonne(int i, int index);
    void viderLignes();
    bool conditionAdmise(const QString &condition);

    plat::Base m_base;
    QString m_nomBase, m_connect;
    QString m_table;
    QString m_gardee; // ExprGardee: the starting condition
    QVector<selection::Colonne> m_colonnes;
};
