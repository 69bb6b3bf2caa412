#pragma once
// The identification window of sedrilo: its load reads the settings; it opens the program only
// to whoever types the identification of [Params] User.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// What the identification typed gives. An identification still written in clear in the
// settings, once matched, is replaced there by its hash (when the file can be written).
enum class Identification { Vide, Refusee, Acceptee };
Identification controlerIdentification(const QString &saisie);

class fintro : public QDialog
{
    Q_OBJECT
public:
    // The load: the settings are read (LireParametresAdmin).
    explicit fintro(QWidget *parent = nullptr);

    QLabel *Etiquette1 = nullptr; // "Identification :"
    QLineEdit *psw = nullptr;     // a password box: one "#" per character typed
    QPushButton *Cde_Val = nullptr;
    QPushButton *Cde_Quit = nullptr;

    // Accepted when the identification matched; rejected on a mismatch or Quitter (the
    // program then ends without a message).
    void Cde_Val_Click();
    void Cde_Quit_Click();
};
