#pragma once
// "Echéancier projet": the billing schedule of one project (table echeances), dated amounts in
// francs and in euros with a comment. A modal grid editor opened by ouvrir() on a project,
// locked; it closes after its save or its abandon.
#include "fenetres/editeurgrille.h"
#include <QDate>
#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;

class Fecheanc : public DialogueEditeur, public EditeurGrille
{
    Q_OBJECT
public:
    explicit Fecheanc(QWidget *parent = nullptr);
    // ProjetCourant := the trimmed code, then the dialog shown modally.
    static void ouvrir(QWidget *parent, const QString &projet);

    QLabel *nom = nullptr;       // the project's title
    QLineEdit *Texte2 = nullptr; // francs amount of the line
    QLineEdit *Texte4 = nullptr; // euros amount
    QLineEdit *Texte3 = nullptr; // comment
    QCheckBox *Voir = nullptr;

    // The line check of Ajouter and Modifier (sets EtatControle).
    bool ControlerEcheance();
    void ProposerDateEcheance();

protected:
    void chargerFenetre() override;

    void remplirListes() override {}
    void lireCle() override { lireProjetCle(); }
    void lireLigne() override {}
    QList<Colonne> colonnes() const override;
    QList<QVariantList> lignesDeLaCle(const QString &cleTrimee) override;
    bool controlerLigne() override { return ControlerEcheance(); }
    void viderLigne() override;
    QString tableEcrite() const override { return QStringLiteral("echeances"); }
    QString colonneCle() const override { return QStringLiteral("projet"); }
    void chargerLigne(int ligne) override;
    QWidget *champLigne() const override;
    void focusApresChoixRangee() override {}
    QPushButton *boutonApresChoixRangee() const override { return nullptr; }
    QString cleImposee() const override;
    bool estImposee(const QString &) const override { return true; }

private:
    std::optional<QDate> dateLigne(int ligne) const;
};
