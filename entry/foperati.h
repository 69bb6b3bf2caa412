#pragma once
// Other operations window: the table operations one row at a time (rows reached by position,
// the table has no key). Operations of a project that are neither time nor disbursements are
// entered here; the lines of invoices and credit notes are browsed read-only, and a matched
// line can be neither changed nor deleted.
#include "fenetres/fenetrefiche.h"

class QGroupBox;

class foperati : public FenetreFiche
{
    Q_OBJECT
public:
    explicit foperati(QWidget *parent = nullptr);

    QGroupBox *Cadre1;
    QLabel *Etiquette_projet, *Etiquette_donneur, *Etiquette_societe, *Etiquette_type;
    QLabel *Etiquette_date, *Etiquette_temps, *Etiquette_tarif, *Etiquette_montant,
        *Etiquette_piece;
    plat::ComboSaisie *Box1;    // project
    plat::ComboSaisie *Box3;    // operation type
    QLineEdit *texte1, *texte3; // hidden, bound to projet and type_operation
    QLineEdit *texte2;          // hidden, carries the client's company into societe
    QLabel *Donneur, *Raison_sociale, *Societe, *Raison_soc; // panels of the client
    QLineEdit *texte4;                                       // date
    QLineEdit *texte5;                                       // time
    QLineEdit *Texte9, *Texte9E;                             // rate in francs, in euros
    QLineEdit *texte6, *Texte6E;                             // amount in francs, in euros
    QLineEdit *texte7;                                       // label
    QLineEdit *Texte8;                                       // piece number (piece lines only)
    QLabel *Lettrage;                                        // matching code, display only

    ComboCode &projet() { return *m_projet; }
    ComboCode &type() { return *m_type; }
    // The line shown is a line of a piece (its type is a piece type).
    bool lignePiece() const { return m_piece; }

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override;
    void appliquerTermes() override;
    void repositionDebut() override;
    void repositionFin() override;
    void preremplirNouveau() override;

private:
    void ViderLibelles();
    void LireProjetClient();
    void LireTypeOperation();
    void CalculerMontants();
    // "Opération lettrée", or the piece message; true when the line is protected.
    bool refuserLigneProtegee(const QString &messagePiece);
    QLineEdit *affiche(QLineEdit *francs, QLineEdit *euros) const;

    ComboCode *m_projet;
    ComboCode *m_type;
    bool m_piece = false;
};
