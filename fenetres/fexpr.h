#pragma once
// Fexpr, the record-search dialog of the record windows: one column, one operator, one value
// (two for "entre"), returned in ExprSelection as a condition of the dialect of
// platform/db/condition.h, which the caller hands to plat::requeteSelection.
//
// The condition is built by the plain functions of namespace recherche (tested with tables);
// the dialog only wires its controls to them.
#include "platform/db/base.h"
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

namespace plat {
class ComboSaisie;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace recherche {

// Operators offered for a column type, in the order shown (the first is chosen by default).
QStringList operateurs(plat::TypeChamp type);
// Symbol of an operator in the condition, with its trailing blank ("égal à" -> "= ");
// "" for an unknown operator.
QString symbole(const QString &operateur);

// A value written as a literal of its column's type. valide is false when the value cannot
// be written (a number column given a text that is not a number, a date column given a text
// that is not a date): the literal is then empty and the condition lacks its value.
struct Litteral
{
    QString texte;
    bool valide = true;
};
// comme: the value is the first value of the "comme" operator (wildcard added).
// precedent: the literal held before, kept by a yes/no column for a text other than
// Vrai/Faux. Dates are read day first (any of the accepted separators, two- or four-digit
// year) and written #mm/dd/yyyy#.
Litteral litteral(plat::TypeChamp type, const QString &valeur, bool comme,
                  const QString &precedent = QString());

// The condition: column, blank, symbol, first literal; for "entre" " And " and the second.
QString condition(const QString &colonne, const QString &operateur, const QString &litteral1,
                  const QString &litteral2);
// The readable text shown under the lists.
QString texteLisible(const QString &libelle, const QString &operateur, const QString &valeur1,
                     const QString &valeur2);
// True for "entre" in any case.
bool estEntre(const QString &operateur);

// The message shown when a value typed cannot be written for its column's type.
QString messageValeur(plat::TypeChamp type);

// A condition dialog's opening: the table and the starting condition handed over in NomTable and
// ExprSelection, for the dialog and the windows that read them; the hourglass while `montrer`
// builds and shows the dialog; then the condition it left in ExprSelection.
QString demanderCondition(const QString &table, const QString &condition,
                          const std::function<void()> &montrer);

// The limit box: the number that starts the text, rounded to a whole number; 0 when the text
// does not start with a number.
qint16 lireLimite(const QString &texte);

// A stored value as the value lists show it (dates day first with the Windows separator,
// numbers with the Windows decimal separator).
QString texteValeur(const QVariant &v, plat::TypeChamp type);

// Values offered for a column: read over the table's rows in the table's order, at most
// `limite` rows (Null and repeated values count towards the limit); Null skipped; a value
// equal, once trimmed, to one already listed is skipped unless sansDoublons is false (the
// table's first column). Sorted as texts. A yes/no column gets "Vrai" and "Faux" without
// reading the table. Throws plat::ErreurBase.
QStringList valeurs(const plat::Base &b, const QString &table, const QString &colonne,
                    plat::TypeChamp type, int limite, bool sansDoublons);

// Label of a column: the trimmed libelle of the first dico row of the trimmed table and
// column names, else the column name itself.
QString libelle(const plat::Base &b, const QString &table, const QString &colonne);

} // namespace recherche

class Fexpr : public QDialog
{
    Q_OBJECT
public:
    // Shows the dialog modally on `table`, starting from `condition`, and returns the condition
    // chosen (empty after Annuler); NomTable and ExprSelection are left filled with them.
    static QString chercher(const QString &table, const QString &condition,
                            QWidget *parent = nullptr);

    // Reads etat().NomTable, ExprSelection and ValMax, as chercher() sets them.
    explicit Fexpr(QWidget *parent = nullptr);

    // Controls, named as the design names them.
    QLabel *Etiquette2;
    plat::ComboSaisie *LibChamp;
    plat::ComboSaisie *Operande;
    plat::ComboSaisie *Choix;
    QFrame *Suite;
    plat::ComboSaisie *Choix2;
    QFrame *Panel3D1;
    QLineEdit *valmax;
    QLabel *Etiquette1;
    QLabel *Texte2;
    QPushButton *Commande1;
    QPushButton *Commande2;

    // Work state, readable by tests.
    QString conditionTenue() const { return m_condition; }
    QStringList nomsColonnes() const { return m_colonnes; }

    void LibChamp_Click();
    void Operande_Click();
    void Choix_Click();
    void Choix2_Click();
    void Commande1_Click();
    void Commande2_Click();
    void valmax_Change();

    // Escape and the title bar's close button cancel as Annuler does.
    void reject() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    void chargerValeurs();
    void formaterPremiere();
    void formaterSeconde();
    void construireTextes();
    plat::TypeChamp typeChoisi() const { return m_type; }

    plat::Base m_base;
    QString m_table;
    QStringList m_colonnes;
    int m_colonne = -1;
    plat::TypeChamp m_type = plat::TypeChamp::Nombre;
    recherche::Litteral m_lit1, m_lit2;
    QString m_pris1, m_pris2; // value texts last taken into the literals
    QString m_condition;      // the condition held: the incoming one until a column is chosen
};
