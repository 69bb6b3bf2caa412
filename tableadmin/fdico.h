#pragma once
// The data dictionary window: the labels under which the search and selection dialogs show the
// columns of each table (table dico). A table is chosen, its (column, label) pairs edited in a
// grid, and saved as a whole. The grid editor's key is the table (named Box1 / texte1 here) and
// its line the column (Box0 / texte0), with the label box texte2.
#include "fenetres/editeurgrille.h"

class QLineEdit;

class Fdico : public FenetreEditeur, public EditeurGrille
{
    Q_OBJECT
public:
    // The dictionary of the main database, or of the database given (the timesheet program's).
    explicit Fdico(QWidget *parent = nullptr);
    Fdico(const QString &chemin, const QString &connect, QWidget *parent = nullptr);

    plat::ComboSaisie *boiteTables() const { return Box0; }   // "Box1"
    plat::ComboSaisie *boiteColonnes() const { return Box1; } // "Box0"
    QLineEdit *texte2 = nullptr;                              // the label

protected:
    void chargerFenetre() override;
    plat::Base ouvrirBase() const override;

    void remplirListes() override;
    void lireCle() override {}
    void lireLigne() override {}
    QList<Colonne> colonnes() const override;
    bool controlerLigne() override;
    void dimensionnerGrille() override;
    QString tableEcrite() const override { return QStringLiteral("dico"); }
    QString colonneCle() const override { return QStringLiteral("table"); }
    void apresCleChoisie() override;
    void apresChoixValeur() override;
    void chargerLigne(int ligne) override;

private:
    void construire();
    bool m_baseDonnee = false;
    QString m_chemin, m_connect;
};
