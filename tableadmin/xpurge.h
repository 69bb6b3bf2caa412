#pragma once
// "Purge base": one table of the main database, or all of them, emptied in one transaction,
// after a question that says how many rows go and how many stay because another table still
// names them.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
namespace plat {
class ComboSaisie;
}

class xpurge : public QDialog
{
    Q_OBJECT
public:
    explicit xpurge(QWidget *parent = nullptr);

    plat::ComboSaisie *liste = nullptr;
    QWidget *mesg = nullptr; // the progress panel: its text and bar
    QLabel *mesgTexte = nullptr;
    QProgressBar *mesgBarre = nullptr;
    QPushButton *Cde_Purge = nullptr;
    QPushButton *Cde_Quit = nullptr;

    void Cde_Purge_Click();

    static QString toutesLesTables() { return QStringLiteral("Toutes les tables"); }
};
