#pragma once
// The timesheet program's individuals window (table individus of the main database, or of the
// timesheet database's copy when the program runs on its own). While the copy is empty its menu
// "Importer" offers the four imports of the exchange files, opened by name from the program's
// registry ("ImportIndividus", "ImportProjets", "ImportTaches", "ImportAssociations"), as the
// sheets' menu opens them; it is never offered when the main database is reached from outside.
#include "timesheet/ficherapport.h"

class QAction;
class QMenu;
class QMenuBar;

class findiv : public FicheRapport
{
    Q_OBJECT
public:
    explicit findiv(QWidget *parent = nullptr);

    QLineEdit *texte8;                   // status (first field)
    QLineEdit *texte1, *texte2, *texte3; // company, title, individual type
    QLineEdit *texte4, *texte5;          // surname, first name
    QLineEdit *texte6, *Texte9;          // usual rate in francs, in euros
    QLineEdit *texte7;                   // presence rate
    QLabel *unit;
    QLabel *Etiquette_societe, *Etiquette_type;
    QMenuBar *barreMenus;
    QMenu *mImporter;
    QAction *mImpIndividus, *mImpProjets, *mImpTaches, *mImpAssoc;

    // Whether the menu "Importer" shows (the copy of individus holds no row).
    bool importerVisible() const { return m_importer; }

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override { return texte8; }
    void appliquerTermes() override;
    void chargementPropre() override;
    void preremplirNouveau() override;
    void Form_Load() override;

private:
    void importer(const QString &fenetre);
    void montrerImporter();
    bool m_importer = false;
};
