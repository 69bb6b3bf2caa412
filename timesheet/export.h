#pragma once
// "Exporter temps": one period of the identified individual's sheet becomes time for the main
// program: time lines written into the main database when it is reachable (all of them or
// none), else a time file for sedrilo's import.
#include "timesheet/exporttemps.h"
#include "fenetres/entrees.h"
#include "platform/db/base.h"
#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

class Export : public QDialog
{
    Q_OBJECT
public:
    explicit Export(QWidget *parent = nullptr);
    // Opened from the sheet on its inputs (entreesfeuille.h), handed over before it is built.
    explicit Export(const Entrees &entrees, QWidget *parent = nullptr);

    QLabel *critere = nullptr;        // "Mois :" or "Semaine du Lundi"
    QComboBox *mois = nullptr;        // the periods holding rows, in date order
    QLabel *Etiquette1 = nullptr;     // the individual's first name and name
    QPushButton *Commande1 = nullptr; // "&Exporter"
    QPushButton *Commande4 = nullptr; // "&Quitter"

    void Commande1_Click();

private:
    void construire();
    void exporterFichier(const exporttemps::Periode &p);
    void exporterBase(const exporttemps::Periode &p);

    bool m_hebdo = false;
    plat::Base m_locale;
};
