#pragma once
// List printing: the list of one table (companies, individuals, clients, projects, contacts or
// tasks), limited to one company and a range of codes, previewed or printed through the report
// engine with the template named in [Editions] under the table's name.
#include "fenetres/entrees.h"
#include "fenetres/fenetreedition.h"

class QLabel;
class QGroupBox;
class QPushButton;
namespace plat {
class ComboSaisie;
}

class Fedition : public FenetreEdition
{
    Q_OBJECT
public:
    // The input it is opened on: the table listed ("societes" ... "taches"). The window hands
    // it over in NomTable, which its set-up reads.
    static inline const QString EntreeTable = QStringLiteral("table");

    explicit Fedition(QWidget *parent = nullptr);
    // Opened on its inputs: NomTable := the table, read at the load.
    explicit Fedition(const Entrees &entrees, QWidget *parent = nullptr);
    ~Fedition() override;

    // Sets the window up for the table in etat().NomTable, as its load does.
    void ChargerTable();
    // Already open, another "Editions" item is chosen: set up again for its table, template
    // read again.
    void reprendre(const Entrees &entrees);

    // The table the window is set up for (trimmed NomTable at the last set-up).
    QString table() const { return m_table; }
    // The selection formula for the current choices.
    QString FormuleSelection() const;
    // Template file read at the last activation.
    QString fichierEdition() const { return m_fichierEdition; }

    QLabel *Etiquette3 = nullptr; // the company list's label
    QGroupBox *critere = nullptr;
    QLabel *Etiquette1 = nullptr;
    plat::ComboSaisie *Texte1 = nullptr;
    QLabel *Etiquette2 = nullptr;
    plat::ComboSaisie *Texte2 = nullptr;

    void Box2_Click() override;
    void Texte1_Change();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void remplirDemande(plat::DemandeEdition &e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void etatConception();
    void chargerCodes();

    QString m_table;
    QString m_fichierEdition;
    bool m_place = false;
};
