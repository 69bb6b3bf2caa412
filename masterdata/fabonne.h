#pragma once
// "Critères d'abonnement": the subscription criteria of one code (table abonnement), a project
// or, in the mode without projects, a client. Opened modally on a code by ouvrir(), which hands
// it over in ProjetCourant; nothing is handed back.
#include "fenetres/editeurgrille.h"
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plat {
class SourceDonnees;
}

class fabonne : public QDialog
{
    Q_OBJECT
public:
    explicit fabonne(QWidget *parent = nullptr);
    // ProjetCourant := the trimmed code, then the dialog shown modally.
    static void ouvrir(QWidget *parent, const QString &code);

    QLabel *Etiquette1, *Etiquette2, *Etiquette3;
    QGroupBox *Cadre1, *Cadre2, *Cadre3;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QLineEdit *montant, *mnteuro;
    QCheckBox *Voir;
    QCheckBox *Coche1;
    QLineEdit *texte4, *texte5, *texte6, *texte7;
    QPushButton *Cde_Val, *Cde_Supp, *Cde_Quit;
    plat::SourceDonnees *Data1;

    // True while a stored row is being edited (Supprimer enabled), false for new criteria.
    bool existe() const { return m_existe; }

    void Cde_Val_Click();
    void Cde_Supp_Click();
    void Cde_Quit_Click();
    void Voir_Click() { m_monnaie->Voir_Click(); }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Form_Load();
    // Leaves EtatControle 0 or -1.
    void ControlerAbonnement();
    void echec(const QString &message, QLineEdit *champ);
    void legendeTerme();
    QRadioButton *option(int i) const;

    Monnaies *m_monnaie = nullptr;
    QLineEdit *m_projet, *m_periodicite; // hidden, bound to projet and periodicite
    bool m_charge = false;
    bool m_existe = false;
    bool m_remplissage = false;
};
