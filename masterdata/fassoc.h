#pragma once
// "Gestion associations": which projects an individual may book to (table associer), kept by two
// modal grid editors: Fassoc (key an individual, lines projects) and Fassoc2 (key a project,
// lines individuals). Each is opened on an imposed key (CodeImpose / ProjetImpose, trimmed, not
// blank: the key is shown locked, Quitter is hidden and the dialog closes after Mettre à jour or
// Abandon) or free. Open each through its ouvrir(), which fills the hand-over variable; nothing
// is handed back.
#include "fenetres/editeurgrille.h"
#include <QDialog>

class QLabel;
class QPushButton;

// Where another program's dialog differs (the timesheet program's).
struct VarianteAssociations
{
    bool sansImpose = false;   // always opens on the choice of a key
    bool consultation = false; // the lines are shown, never changed
    // The line check's messages; empty: "Vous devez saisir un " + the word.
    QString individuInvalide, projetInvalide;
    int hauteur = 4650; // twips
};

class EditeurAssociations : public EditeurGrille
{
public:
    enum class Cle { Individu, Projet };
    using Variante = VarianteAssociations;
    EditeurAssociations(QWidget *hote, Cle cote, Variante variante = {});

    // The line check of Ajouter (sets EtatControle).
    bool ControlerAssociation();

protected:
    void construireAssociations();
    void chargerFenetre() override;

    void remplirListes() override;
    void lireCle() override;
    void lireLigne() override;
    QList<Colonne> colonnes() const override;
    // A closed project's line: its code marked.
    QString afficherCellule(int colonne, const QVariantList &ligne) const override;
    QList<QVariantList> lignesDeLaCle(const QString &cleTrimee) override;
    bool controlerLigne() override { return ControlerAssociation(); }
    QString tableEcrite() const override { return QStringLiteral("associer"); }
    QString colonneCle() const override;
    void apresCleChoisie() override;
    void apresChoixValeur() override;
    bool ligneChargeable(int ligne) const override;
    void focusApresChoixRangee() override;
    void apresAjout(int ligne) override;
    void avantSuppression(int ligne) override;
    QString cleImposee() const override;
    bool choixRangeesPermis() const override { return !m_variante.consultation; }

    // The mark of a closed project's line; whether a line is one (kept past its columns).
    static QString marqueClos() { return QStringLiteral(" *"); }
    bool ligneClose(int ligne) const;

    // Consultation: the editing commands off, whatever state the editor is in.
    void bloquerEdition();

    Cle m_cote;
    Variante m_variante;
};

class Fassoc : public DialogueEditeur, public EditeurAssociations
{
    Q_OBJECT
public:
    explicit Fassoc(QWidget *parent = nullptr, Variante variante = {});
    // Opens the dialog on an individual (blank: free to choose one) until it is closed.
    static void ouvrir(QWidget *parent, const QString &individu);
};
