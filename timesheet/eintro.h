#pragma once
// The identification window of the timesheet program: the individual types his code; a known
// code opens his monthly or weekly sheet, the master code the individuals window.
#include "platform/ui/fenetrefille.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Eintro : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit Eintro(QWidget *parent = nullptr);

    // Shows a new identification window (at start, and by "Autre individu..."), previous code
    // proposed. It deletes itself when closed.
    static Eintro *montrer();
    // The sheet opened by the last identification (tests).
    static QWidget *derniereFeuille();

    QLabel *Image1 = nullptr; // the picture and its panel
    QLabel *label1 = nullptr;
    QLineEdit *Texte1 = nullptr;
    QPushButton *Commande1 = nullptr;
    QPushButton *Commande4 = nullptr;

    void Commande1_Click();
    void Commande4_Click();
    // The typed code is an individual of the main database; EtatControle -1 otherwise.
    bool ValideIndividu();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void texteModifie(const QString &t);
    bool m_remplissage = false;
};
