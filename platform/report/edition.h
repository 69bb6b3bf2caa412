#pragma once
// The report request of a printing window and its run.
//
// Each printing window owns one DemandeEdition for as long as it is open. It sets the values
// of the request, then calls lancer(). A value that a run does not set keeps what the previous
// run set (at the first run, the value given by the window's design, such as its title).
//
// The run reads the template (docs/modeles.md), opens the database (data file 0, else the
// template's own Base=), selects the records with the selection formula, lays the pages out on
// the text grid of the template's page, and sends them to the destination:
//   0 a preview window (not modal) placed as setPlace() says, with print and save as PDF;
//   1 the printer chosen with configurerImprimante(); where no printer is installed, a PDF file
//     in dossierPdf(), and a message tells the user where it is;
//   2 a PDF file named by setFichierSortie();
//   3 nothing: the laid-out pages only (derniereEdition()), for checks and tests.
// Printing reads and never writes: no row of any database changes. A run keeps in memory one
// small record per page and per group, never the rows (composition.h); once it is over nothing
// of it stays but the preview window it opened.
#include "platform/report/erreuredition.h"
#include <QPointer>
#include <functional>
#include <memory>
#include <QRect>
#include <QString>
#include <QStringList>

#include <QWidget>
#include <optional>

namespace plat {

// One laid-out page: lines of the text grid, page header first, page footer last.
struct PageEditee
{
    QStringList entete;
    QStringList corps;
    QStringList pied;
};

struct EditionMiseEnPage
{
    QString titre;
    bool paysage = false;
    int colonnes = 0; // characters per line
    int lignesParPage = 0;
    QList<PageEditee> pages;

    // One line per printed line, trailing blanks removed; pages separated by a line "\f".
    QString texte() const;
    QStringList lignes() const; // every printed line, pages one after the other
};

struct ResultatEdition
{
    int numero = 0; // 0: success
    QString texte;
    bool ok() const { return numero == 0; }
};

class DemandeEdition
{
public:
    enum Destination : int { VersEcran = 0, VersImprimante = 1, VersFichierPdf = 2, VersTexte = 3 };

    // titreConception: the title the window gives its report object by design.
    explicit DemandeEdition(const QString &titreConception = QString());
    ~DemandeEdition();
    DemandeEdition(const DemandeEdition &) = delete;
    DemandeEdition &operator=(const DemandeEdition &) = delete;

    // 1. Place of the preview window, in screen pixels.
    void setPlace(int gauche, int haut, int largeur, int hauteur);
    QRect place() const { return m_place; }
    // 2. Destination (above).
    void setDestination(int destination) { m_destination = destination; }
    int destination() const { return m_destination; }
    // 3. Caption of the preview window; also the {titre} of the template.
    void setTitreFenetre(const QString &titre) { m_titre = titre; }
    QString titreFenetre() const { return m_titre; }
    // 4. Selection formula (formula language, see formule.h).
    void setFormuleSelection(const QString &formule) { m_selection = formule; }
    QString formuleSelection() const { return m_selection; }
    // 5. Connect string of the database of data file 0.
    void setConnect(const QString &connect) { m_connect = connect; }
    QString connect() const { return m_connect; }
    // 6. Data files, indexed from 0: entry 0 is the database the template reads. Other entries
    // name the database of the template's other tables; all must be that same database.
    void setFichierDonnees(int index, const QString &chemin);
    QString fichierDonnees(int index) const { return m_fichiers.value(index); }
    QStringList fichiersDonnees() const { return m_fichiers; }
    // 7. Named formulas, indexed from 0: "name = 'text'" or "name = number"; a blank entry
    // gives none (the template's own value then prints).
    void setFormule(int index, const QString &formule);
    QString formule(int index) const { return m_formules.value(index); }
    QStringList formules() const { return m_formules; }
    // 8. Template file. A relative path is taken from the current folder; backslashes of
    // Windows-style settings are read as folder separators.
    void setFichierEdition(const QString &chemin) { m_modele = chemin; }
    QString fichierEdition() const { return m_modele; }
    // Output file of destination 2.
    void setFichierSortie(const QString &chemin) { m_sortie = chemin; }
    QString fichierSortie() const { return m_sortie; }

    // The first values of the "Aperçu" (VersEcran) and "Imprimer" (VersImprimante) buttons of a
    // printing window: the preview window's place, for a preview only, then the destination.
    // The window then sets its own values and runs the request.
    static constexpr QRect PlaceApercu{0, 38, 641, 443};
    void preparerBouton(int destination);

    // 9. Runs the request: the error of the engine, or success.
    ResultatEdition lancer();
    // The same, showing a failure in the standard error box ("Erreur N°" ...), or handing it to
    // `signaler`, the pointer back to normal; true on success.
    bool lancerEtSignaler(const std::function<void(const ResultatEdition &)> &signaler = {});

    // What the last successful run laid out, and the PDF file it wrote (destinations 1 and 2).
    // Every page in memory, for checks and tests: the open preview's pages, else the last
    // run's request laid out again.
    const EditionMiseEnPage &derniereEdition() const;
    QString fichierProduit() const { return m_produit; }
    // The preview window of the last run with destination 0 (null once closed).
    QWidget *dernierApercu() const { return m_apercu.data(); }

    // Folder of the PDF files written when no printer is installed:
    // <Documents>/Quillon unless set (tests set it).
    static QString dossierPdf();
    static void definirDossierPdf(const QString &dossier);

    // A template path as the settings write it, made absolute (backslashes, current folder).
    static QString cheminAbsolu(const QString &chemin);

private:
    void executer();

    QRect m_place;
    int m_destination = VersEcran;
    QString m_titre;
    QString m_selection;
    QString m_connect;
    QStringList m_fichiers;
    QStringList m_formules;
    QString m_modele;
    QString m_sortie;

    struct Recette;
    std::shared_ptr<const Recette> m_recette; // the last successful run's request
    mutable std::optional<EditionMiseEnPage> m_edition;
    QString m_produit;
    QPointer<QWidget> m_apercu;
};

} // namespace plat
