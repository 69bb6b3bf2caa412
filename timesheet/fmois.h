#pragma once
// The month dialog of the sheets ("Mois d'activité"): a month of the list and a year of four
// digits make DateCourante the first of that month.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class fmois : public QDialog
{
    Q_OBJECT
public:
    explicit fmois(QWidget *parent = nullptr);

    QLabel *Etiquette1 = nullptr;
    QComboBox *mois = nullptr;
    QLabel *Etiquette2 = nullptr;
    QLineEdit *annee = nullptr;
    QPushButton *Commande1 = nullptr;

    void Commande1_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QString m_moisDepart, m_anneeDepart;
};
