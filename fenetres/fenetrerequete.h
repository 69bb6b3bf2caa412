#pragma once
// The query window: rows of one table picked by a selection condition (the selection dialog),
// the columns to keep ticked in boxes, exported to the spreadsheet and kept in query files.
// A window states only its description: table, column table, export order, lookups and the
// points where it differs.
#include "fenetres/cadreexport.h"
#include "fenetres/tableur.h"
#include "platform/db/base.h"
#include "platform/ui/fenetrefille.h"
#include <QSet>
#include <QVector>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QPushButton;
class QRadioButton;

struct ColonneRequete
{
    ColonneRequete(QString l, QString c, tableur::Genre g = tableur::Genre::Texte,
                   QString m = QStringLiteral(" "), QString r = QString())
        : legende(std::move(l)), colonne(std::move(c)), genre(g), manquant(std::move(m)),
          recherche(std::move(r))
    {
    }
    QString legende; // the box's caption
    QString colonne; // column of the row, or of the lookup named by `recherche`
    tableur::Genre genre = tableur::Genre::Texte;
    QString manquant;  // written for Null or a missing lookup row
    QString recherche; // "" the row itself
    QString titre;     // "" gives the caption
    // An amount that follows the currency option: its euros column and the two titles.
    QString colonneEuro;
    QString titreFrancs, titreEuros;
    // A total: the exact sum of these columns of the row, Null counting 0.
    QStringList somme;
};

// A table read once per export, by the row's codes (`clesLigne`) against its own (`clesTable`).
struct RechercheRequete
{
    QString nom;
    QString table;
    QStringList clesLigne;
    QStringList clesTable;
};

struct DescriptionRequete
{
    QString nom;                      // "Rtemps"
    QString titre;                    // window caption
    QString table;                    // "travailler"
    QVector<ColonneRequete> colonnes; // by box number
    QVector<int> ordre;               // export order of the boxes
    QVector<RechercheRequete> recherches;
    QSet<int> cachees;                  // boxes hidden (and unchecked) at load
    QString autreTable;                 // message for a query file of another table
    int largeur = 7560, hauteur = 6300; // twips
    int colonnesCases = 3;              // columns of the box grid
    bool devise = true;                 // the Francs / Euros / Les deux options
    bool extensionDefaut = true;        // a name without "." takes the default extension
    bool selectionNom = true;           // entering the name box selects its text
    bool defautSurSaisie = false;       // typing a name makes "&Valider" the default button
    bool dossierSansDefaut = true;      // the folder list keeps Enter for itself
    bool controleExtension = true;      // the query-file dialogs want ".req"
    bool seulUnCoche = false;           // in a query file only "1" checks a box
    bool memeTable = true;              // false: a query file of any table is taken as it is
    int casesGardees = -1;              // boxes 0 to n - 1 kept in a query file; -1 every box
    QSet<int> decocheesNouveau;         // shown boxes that Nouveau leaves unchecked
    QString base, connect;              // the database read; "" the main database
};

class FenetreRequete : public plat::FenetreFille
{
    Q_OBJECT
public:
    using Description = std::function<DescriptionRequete()>;
    explicit FenetreRequete(Description description, QWidget *parent = nullptr);
    ~FenetreRequete() override;

    QPushButton *M10 = nullptr;
    QPushButton *M11 = nullptr;
    QPushButton *M12 = nullptr;
    QPushButton *M13 = nullptr;
    QPushButton *SelExp = nullptr;
    QVector<QCheckBox *> Coche;
    QFrame *PanelEuro = nullptr;
    std::array<QRadioButton *, 3> Voir{};
    CadreExport *cadre = nullptr;

    const DescriptionRequete &description() const { return m_desc; }
    // The window's own condition (set by the selection dialog or a query file).
    QString condition() const { return m_condition; }
    bool RequeteEnregistree() const { return m_enregistree; }
    QString FichierRequeteCourant() const { return m_fichierCourant; }

    // The export's title line and the line of one row, for the checked boxes.
    QStringList titres() const;

    void M10_Click();
    void M11_Click();
    bool M12_Click();
    void M13_Click();
    void SelExp_Click();
    void ExporteRequete();
    bool ControleRequeteEnregistree();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override;

private:
    enum Devise { Francs, Euros, LesDeux };
    Devise devise() const;
    int casesGardees() const;
    void lignes(tableur::FichierTableur &f, const CadreExport::Avancement &avancer);
    // How the export's rows are read and how the bar follows them.
    struct Parcours
    {
        QString sql;
        bool parRowid = false; // the last column is the rowid, from `debut`
        qint64 debut = 0;
        qint64 total = 0;
    };
    Parcours parcours() const;
    QString choisirFichier(bool enregistrer, const QString &nom);
    bool extensionRefusee(const QString &chemin);

    Description m_fabrique;
    DescriptionRequete m_desc;
    plat::Base m_base;
    QString m_condition;
    QString m_sql;
    QVariantList m_params;
    bool m_enregistree = true;
    QString m_fichierCourant;
};
