#pragma once
// The twelve code-table windows of sedrilo, one record window each, made from one table of
// descriptors: captions, table, key and label, height, the term their captions follow, and the
// fields beyond the key and the label (check boxes, a text box, fixed lists, the product family).
#include "fenetres/fenetrefiche.h"
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

// A field beyond the key and the label.
struct ChampCode
{
    enum class Genre { Coche, Texte, Liste };
    Genre genre;
    const char *nom;     // "Coche1", "texte2", "box4"
    const char *libelle; // caption of a check box, label of a box or list ("" none)
    const char *colonne;
    int largeur = 0;           // Texte: characters typed; Liste: width the value is padded to
    const char *cache = "";    // Liste: the hidden box bound to the column ("Texte4")
    const char *elements = ""; // Liste: items separated by "|"; "*natures" the five natures
    int terme = 0;             // Coche: caption Termes(terme) when the terms are customised
    bool cocheeSiNouvelle = false;
    const char *montreePar = ""; // shown only while this check box is checked
};

// How the captions follow the terms (window caption, key label, labels, source caption).
enum class RegleTermes { Types, Regroupement, Aucune, Taches, Familles, Produits };

struct DescripteurCode
{
    const char *nom;   // "ftypsoc"
    const char *titre; // "Types de sociétés"
    const char *table; // "formes"
    const char *cle;   // "forme"
    int largeurCle;
    const char *legende;    // data source caption
    const char *libelleCle; // "Type de société :"
    const char *nomLibelle; // "texte1" ("texte2" for the products)
    const char *colonneLibelle;
    int largeurLibelle;
    const char *etiquetteLibelle; // "Libellé :"
    int hauteur;                  // twips
    RegleTermes regle;
    int terme;                    // the term n of the table (0: none)
    const char *motCode = "";     // the code check: "tache", "famille", "produit" ("" none)
    const char *cadreCoches = ""; // the check boxes in a frame with this caption ("" none)
    std::vector<ChampCode> champs = {};
    bool famille = false; // the product family combo and its label panel
};

const std::vector<DescripteurCode> &descripteursCodes();
const DescripteurCode *descripteurCode(const QString &nom);

// Captions once the terms are customised (E(n) the elision of term n).
struct LegendesCode
{
    QString titre;
    QString libelleCle;
    QString legende;
    QHash<QString, QString> autres; // objectName -> caption ("Etiquette1", "Coche1")
};
LegendesCode legendesCode(const DescripteurCode &d, const std::array<QString, 15> &termes);
// "d' " before a vowel or Y (any case), else "de ".
QString elision(const QString &mot);

class FenetreCode : public FenetreFiche
{
    Q_OBJECT
public:
    explicit FenetreCode(const DescripteurCode &d, QWidget *parent = nullptr);
    ~FenetreCode() override;

    const DescripteurCode &descripteur() const { return m_d; }
    QLabel *Etiquette0 = nullptr;
    QLabel *Etiquette1 = nullptr;
    QLabel *Etiquette2 = nullptr;
    QLineEdit *libelle = nullptr;      // texte1 (texte2 for the products)
    plat::ComboSaisie *Box1 = nullptr; // products: the family
    QPushButton *Cde_Suite = nullptr;  // products: "Familles..."
    QWidget *champ(const QString &nom) const;

    // How the products window opens the families window (the program's registry sets it).
    static std::function<void(const QString &fenetre)> ouvrirFenetre;

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override;
    void appliquerTermes() override;
    void preremplirNouveau() override;
    void repositionFin() override;
    void erreurBase(const plat::ErreurBase &e) override;

private:
    void majVisibilites();
    struct Liste;
    const DescripteurCode &m_d;
    ComboCode *m_famille = nullptr;
    QHash<QString, QWidget *> m_champs;
    std::vector<std::pair<QCheckBox *, QWidget *>> m_montrees; // check box -> widget shown
};
