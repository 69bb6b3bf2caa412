#pragma once
// The choice of one piece of a company, as the windows that start from a piece show it: the
// company list, the list of its piece numbers (descending, case ignored) and the chosen
// piece's fields, read-only (company, number, client, type, date, client account, VAT with
// its rate, exported).
#include "platform/db/base.h"
#include <QSqlRecord>
#include <QWidget>

class QCheckBox;
class QLabel;
class QGridLayout;

namespace plat {
class ComboSaisie;
}

class ChoixPiece : public QWidget
{
    Q_OBJECT
public:
    // libellePiece: the caption of the piece list ("Numéro de pièce origine :").
    explicit ChoixPiece(const QString &libellePiece, QWidget *parent = nullptr);

    QLabel *Etiquette1;      // "Société :"
    plat::ComboSaisie *Box2; // companies, sorted
    QLabel *EtiquettePiece;
    plat::ComboSaisie *box1; // the company's piece numbers
    QLabel *Texte6, *texte0, *Texte7, *Texte21, *Texte2, *texte20;
    QLabel *Etiquette7;          // "Donneur d'ordres :"
    QCheckBox *Texte9, *Texte14; // "Soumis à Tva :", "Interfacée :"
    QLabel *Etiquette14;         // the VAT rate, shown when the piece bears VAT

    // ChargeSocietes: every company; a single one is chosen at once. Throws plat::ErreurBase.
    void ChargeSocietes(const plat::Base &base);
    QString societe() const;
    // The chosen piece's row (empty before a choice).
    const QSqlRecord &piece() const { return m_piece; }
    bool pieceChoisie() const { return !m_piece.isEmpty(); }

signals:
    void societeChoisie(const QString &societe);
    void pieceLue();

private:
    void Box2_Click();
    void box1_Click();
    plat::Base m_base;
    QSqlRecord m_piece;
};
