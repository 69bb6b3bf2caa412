#pragma once
// Invoice entry: the headers of invoices and credit notes (table factures), one at a time. The
// number is proposed when numbering is on, the address block comes from the client, the VAT
// follows "Soumis à Tva", a changed date moves the lines, an exported piece is read-only, and
// the lines are entered in flignes, opened modally on the piece.
#include "fenetres/fenetrefiche.h"
#include <QVariantMap>
#include <array>

class QCheckBox;
class QGroupBox;

class ffacture : public FenetreFiche
{
    Q_OBJECT
public:
    explicit ffacture(QWidget *parent = nullptr);

    // Header
    QLabel *Etiquette_societe, *Etiquette_donneur, *Etiquette_type;
    plat::ComboSaisie *Box2;  // company (new piece only)
    QLineEdit *texte2;        // hidden, bound to societe
    QLabel *clef2;            // the company while browsing
    plat::ComboSaisie *Box1;  // client
    QLineEdit *texte1;        // hidden, bound to donneur
    plat::ComboSaisie *box21; // type (new piece only)
    QLabel *clef21;           // the type while browsing
    QLineEdit *texte3;        // date
    QLineEdit *texte8;        // customer account
    QCheckBox *Texte14;       // exported
    QCheckBox *Texte9;        // bears VAT
    QLabel *Etiquette_taux;
    QLineEdit *Texte10; // VAT rate
    QLineEdit *Texte23; // payment clause
    // Address block
    plat::ComboSaisie *box3; // addressee
    QLineEdit *texte11, *texte12, *texte13, *texte15, *texte16;
    QLineEdit *texte17; // due date (read-only)
    // Text lines
    std::array<QLineEdit *, 4> lignes; // texte4 .. texte7
    std::array<QPushButton *, 2> CopCol;
    // Totals: HT fees, HT disbursements, VAT, TTC; francs then euros
    QGroupBox *CadreFrancs, *CadreEuros;
    std::array<QLabel *, 8> etiquettesTotaux;
    std::array<QLineEdit *, 8> totaux;
    // Down payment
    QLabel *Etiquette_acompte;
    QLineEdit *Texte18, *Texte19; // francs, euros
    QPushButton *Cde_Ligne;
    QLabel *Etiquette_derniere;

    bool numerotation() const { return m_chrono; }

    void Box2_Click();
    void Box1_Click();
    void box3_Click();
    void Texte9_Click();
    void Cde_Ligne_Click();
    void CopCol_Click(int index);

    // The file of the copied text lines: "~libfact.tmp" in TEMP, else the user's cache folder.
    static QString FichierLignesFacture();

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override;
    void appliquerTermes() override;
    void chargementPropre() override;
    void repositionFin() override;
    void preremplirNouveau() override;
    void avantEcriture() override;
    void avantSuppression() override;
    void changementEtat(bool nouveau) override;
    bool erreurEcriture(const plat::ErreurBase &e) override;
    bool signalerErreurSuppression() const override { return true; }
    void apresCommande(Commande c) override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    // ControleFacture: the header check; false (EtatControle -1, message shown) on failure.
    bool ControleFacture();
    bool estInterfacee() const;
    void LireSociete();
    void LireDonneur();
    QVariantMap lireClient(const QString &code) const;
    void ChargerDonneurs();
    void proposerNumero();
    void copierAdresse(const QVariantMap &client);
    void calculerEcheance();
    void CalculTvaFacture();
    void montrerTva(bool soumis);
    void montrerMonnaie();
    void activerSaisie(bool oui);

    ComboCode *m_societe;
    ComboCode *m_donneur;
    bool m_chrono = false;
    QString m_lettre;
    QString m_proposition; // the number proposed, taken again at the write if unchanged
    QVariantMap m_client;  // the client (or addressee) last read
};
