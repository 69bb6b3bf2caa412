#pragma once
// "Saisie des lignes de factures": the lines of one piece (NoPiece, DonneurPiece, TypePiece),
// modal, on the grid editor with the piece as its imposed key. The line editor adds, changes
// and removes lines in the grid and keeps the eight totals; "Mettre à jour" writes lines,
// totals and the projects' closing through the piece writer, all or nothing. An exported piece
// is only shown.
#include "fenetres/editeurgrille.h"
#include "fenetres/monnaies.h"
#include "invoicing/totauxpiece.h"
#include <QDialog>
#include <QHash>
#include <array>

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QRadioButton;

class flignes : public DialogueEditeur, public EditeurGrille
{
    Q_OBJECT
public:
    // Shows the dialog modally on one piece: its number, its client and its type, handed over
    // in NoPiece, DonneurPiece and TypePiece (fixed texts of 8) for the dialog to read.
    static void ouvrir(QWidget *parent, const QString &piece, const QString &donneur,
                       const QString &type);

    explicit flignes(QWidget *parent = nullptr);

    // Grid columns
    enum Colonne {
        ColProjet,
        ColType,
        ColTemps,
        ColTarif,
        ColTarifEuro,
        ColMontant,
        ColMontantEuro,
        ColTexte,
        ColLettrage,
        NbColonnes
    };

    // Header (read-only)
    QLabel *Etiquette_societe, *Etiquette_donneur;
    QLabel *societe, *donneur, *typePiece, *datePiece, *compteClient, *tva, *interfacee;
    // Line editor beyond the project (Box1 / texte1 / intitule)
    QLabel *EtiquetteProjet, *EtiquetteType, *EtiquetteTemps, *EtiquetteTarif, *EtiquetteMontant,
        *EtiquetteTexte;
    plat::ComboSaisie *Box2;    // operation type
    QLabel *libelle;            // its label
    QLineEdit *texte3;          // time
    Monnaies *monnaies;         // the currency switch Voir
    Monnaies::DeuxBoites tarif; // rates
    QLineEdit *texte6, *texte7; // amounts in francs, in euros
    QLineEdit *texte8;          // text
    QPushButton *Cde_Gen;
    // Totals
    QGroupBox *CadreFrancs, *CadreEuros;
    std::array<QLabel *, 8> etiquettesTotaux;
    std::array<QLabel *, 8> totaux; // HT fees, HT disbursements, VAT, TTC; francs then euros
    QCheckBox *Check1;              // "Dernière facture"
    // Generation panel: the client's unmatched time and disbursements
    QGroupBox *CadreGeneration;
    QRadioButton *Option1, *Option2; // "&Temps", "&Débours"
    plat::Grille *grilleTemps, *grilleDebours;
    std::array<QLabel *, 6> legendesGeneration;
    QCheckBox *Voir2;
    QProgressBar *progression;
    QPushButton *Cde_Val, *Cde_Abandonner;

    const facturation::Totaux &totauxCourants() const { return m_totaux; }
    QString typeHonorairesParDefaut() const { return m_typeHonoraires; }
    QString typeDeboursParDefaut() const { return m_typeDebours; }

    bool ControleLigne();
    void Box2_Click();
    void Cde_Gen_Click();
    void Cde_Val_Click();
    void Cde_Abandonner_Click();
    void Option_Click();

protected:
    void chargerFenetre() override;
    void activerFenetre() override;

    void remplirListes() override;
    void lireCle() override;
    void lireLigne() override;
    QList<EditeurLignes::Colonne> colonnes() const override;
    QList<QVariantList> lignesDeLaCle(const QString &cle) override;
    bool controlerLigne() override { return ControleLigne(); }
    QStringList ligneEditee() const override;
    void viderLigne() override;
    void dimensionnerGrille() override;
    QString tableEcrite() const override { return QStringLiteral("operations"); }
    QString colonneCle() const override { return QStringLiteral("no_piece"); }
    void apresCleChoisie() override;
    void apresChoixValeur() override;
    bool ligneChargeable(int ligne) const override;
    void ligneRefusee(int ligne) override;
    void chargerLigne(int ligne) override;
    void apresAjout(int ligne) override;
    void apresModification(int ligne) override;
    void avantSuppression(int ligne) override;
    bool choixRangeesPermis() const override { return !m_exportee; }
    void remplacerLignes(const QString &cle) override;
    QString cleImposee() const override;

private:
    void ChargeProjetsClient();
    void ChargeTypesOperation();
    void CalculMontantLigne(facturation::ChampLigne champ);
    void CalculTvaLignes();
    void afficherTotaux();
    void appliquerMonnaie(bool francs);
    QString natureDe(const QString &type) const;
    // A line's nature and amounts, as its values give them.
    facturation::MontantsLigne montantsLigne(int ligne) const;
    void ChargeTempsNonLettres();
    void ChargeDeboursNonLettres();
    void colonnesGeneration();
    void lireType();
    plat::Grille *grilleGeneration() const;
    bool francs() const;

    facturation::Totaux m_totaux;
    bool m_soumis = false;
    bool m_exportee = false;
    plat::Currency m_taux;
    QString m_societe;
    QDate m_date;
    QHash<QString, QString> m_natures; // every operation type (upper-cased) -> its nature
    QString m_typeHonoraires, m_typeDebours;
    // The line chosen, as it was chosen: its nature and amounts leave the totals when it changes.
    facturation::MontantsLigne m_choisie;
    bool m_listesChargees = false;
};
