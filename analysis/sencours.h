#pragma once
// The work in progress still to invoice of one project, of every project of one client or of
// every client of one company, one line per time, disbursement or operation row, exported to
// the spreadsheet (rules: analysis/encours.h; choice of rows and columns: rencours).
#include "analysis/encours.h"
#include "platform/db/base.h"
#include "platform/ui/fenetrefille.h"
#include <array>

class CadreExport;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace plat {
class ComboSaisie;
}

class sencours : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit sencours(QWidget *parent = nullptr);
    ~sencours() override;

    std::array<QRadioButton *, 3> Option{}; // the level: project, client, company
    std::array<QLabel *, 3> Etiquette{};    // the rows' labels
    plat::ComboSaisie *ListeProjet = nullptr;
    plat::ComboSaisie *ListeDonneur = nullptr;
    plat::ComboSaisie *ListeSociete = nullptr;
    QLabel *IntituleProjet = nullptr;
    QLabel *CodeDonneur = nullptr;
    QLabel *NomDonneur = nullptr;
    QLabel *CodeSociete = nullptr;
    QLabel *NomSociete = nullptr;
    QGroupBox *Periode = nullptr;
    QRadioButton *NonLettrees = nullptr;
    QRadioButton *Toutes = nullptr;
    QLineEdit *Du = nullptr;
    QLabel *EtiquetteAu = nullptr;
    QLineEdit *Au = nullptr;
    QCheckBox *Coche3 = nullptr; // "Formatage tableau"
    QFrame *PanelEuro = nullptr;
    std::array<QRadioButton *, 3> Voir{}; // francs, euros, both
    CadreExport *cadre = nullptr;
    QProgressBar *PanelDonneur = nullptr; // clients done, at the company level
    QPushButton *Selection = nullptr;
    QPushButton *Quitter = nullptr;

    void ExporteEncours();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // One export under way: the file, the choice, the tables read once, the progress.
    struct Travail;
    void choisirNiveau(encours::Niveau n);
    void choisirCode(encours::Niveau n);
    void activerExport(bool oui);
    void regleFormatage();
    encours::Niveau niveau() const;
    encours::Monnaie monnaie() const;
    void lignes(Travail &t);
    void EcritTitresEncours(Travail &t);
    void EncoursSociete(Travail &t);
    void EncoursDonneur(Travail &t);
    void EncoursProjetsDonneur(Travail &t);
    void EcritProjetEncours(Travail &t, const QString &projet, const QVariantList &ligne);

    plat::Base m_base;
    bool m_sansFormatage = false; // [Logiciels] Formatage empty or "NONE": hidden until reopened
    QString m_projet, m_donneur, m_societe; // the codes shown (the company checks the rows)
};
