#pragma once
// The choice of the work-in-progress export: which kinds of rows and which columns are
// written. It works on the program's shared choice (Etat::EncoursEvnt, EncoursColonnes), so
// the choice lasts until the program ends.
#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

class rencours : public QDialog
{
    Q_OBJECT
public:
    explicit rencours(QWidget *parent = nullptr);

    std::array<QCheckBox *, 3> Evnt{}; // time, disbursements, other operations
    std::array<QCheckBox *, 12> Coche{};
    QPushButton *Valider = nullptr;
    QPushButton *Abandon = nullptr;

    // Shown modally; true when the choice was validated (and written to the shared state).
    static bool choisir(QWidget *parent);

private:
    void valider();
};
