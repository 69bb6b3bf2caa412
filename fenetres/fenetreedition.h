#pragma once
// Base of the printing windows: the company list, the report request the window owns and its
// four buttons "&Aperçu", "&Imprimer", "&Configurer", "&Quitter". A window states its
// controls, the check it makes before a request and the values it puts into it.
#include "platform/report/edition.h"
#include "platform/ui/fenetrefille.h"

class QLabel;
class QLineEdit;
namespace plat {
class ComboSaisie;
}

class FenetreEdition : public plat::FenetreFille
{
    Q_OBJECT
public:
    // titre: the preview window's title by design ("Edition facture" ...); nomEtiquette: the
    // control name of the company list's label.
    FenetreEdition(const QString &titre, const QString &nomEtiquette, QWidget *parent = nullptr);
    ~FenetreEdition() override;

    plat::DemandeEdition &edition() { return m_edition; }

    // The company list and its label (placed by the window).
    QLabel *EtiquetteSociete = nullptr;
    plat::ComboSaisie *Box2 = nullptr;
    QPushButton *Commande1 = nullptr; // &Aperçu
    QPushButton *Commande2 = nullptr; // &Imprimer
    QPushButton *Commande3 = nullptr; // &Configurer
    QPushButton *Commande4 = nullptr; // &Quitter

    void Commande1_Click();
    void Commande2_Click();
    void Commande3_Click();
    void Commande4_Click();
    // The chosen company, trimmed.
    QString societe() const;

protected:
    // Fills the company list from `societes`; the only company is chosen at once. A database
    // that cannot be read is shown in the standard error box unless `signaler` is false (the
    // report engine then says it when printing).
    void ChargeSocietes(bool signaler = true);

public:
    // A company chosen in the list.
    virtual void Box2_Click() {}

protected:
    // Called first by "&Aperçu" and "&Imprimer": false ends the click before any value of the
    // request is set (the check shows its own message).
    virtual bool verifierDemande() { return true; }
    // The window's own values, after the place and the destination.
    virtual void remplirDemande(plat::DemandeEdition &e) = 0;
    // A failed run: the standard error box unless the window tells it its own way.
    virtual void erreurEdition(const plat::ResultatEdition &r);
    // A window that prints without a company list.
    void sansSocietes();
    // The company list of a panel the window shows (the piece choice) in place of its own.
    void utiliserSocietes(QLabel *etiquette, plat::ComboSaisie *liste);
    // The three buttons that print or set the printer up.
    void activerImpression(bool oui);
    // The window's place in the work area, in twips.
    void placer(int gaucheTwips, int hautTwips);
    // The usual layout: the company list then each (label, field) pair on its rows, the four
    // buttons in a column on the right, then `dessous` (a progress bar...) across the window.
    void disposer(const QList<QPair<QWidget *, QWidget *>> &lignes,
                  const QList<QWidget *> &dessous = {});
    // The month list "Mois" and the year box "Annee" (four characters) of a monthly printing,
    // labelled "Etiquette2" (legendeMois) and "Etiquette3" ("A&nnée :"), each label its buddy.
    struct ChampsMois
    {
        QLabel *etiquetteMois;
        plat::ComboSaisie *mois;
        QLabel *etiquetteAnnee;
        QLineEdit *annee;
    };
    ChampsMois creerMoisAnnee(const QString &legendeMois);
    // A month list of the monthly printings (the twelve names, "Aout" without accent), showing
    // the current month.
    static void remplirMois(plat::ComboSaisie *mois);

private:
    void lancer(int destination);
    plat::DemandeEdition m_edition;
};
