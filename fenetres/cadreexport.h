#pragma once
// The export frame that every window exporting to the spreadsheet carries (file name, folder
// and file lists, "Lancer tableur", "Titres de colonnes", "&Valider", the progress panel), and
// the export procedure, written once: the caller gives its title line and its rows.
#include "fenetres/tableur.h"
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace plat {
class FenetreFille;
class ListeDossiers;
class ListeFichiers;
} // namespace plat

class CadreExport : public QWidget
{
    Q_OBJECT
public:
    explicit CadreExport(QWidget *parent = nullptr);

    QLabel *Etiquette1 = nullptr;
    QLineEdit *NomFic = nullptr;
    plat::ListeDossiers *ListeRep = nullptr;
    plat::ListeFichiers *ListeFic = nullptr;
    QCheckBox *Coche1 = nullptr;
    QCheckBox *Coche2 = nullptr;
    QPushButton *Commande1 = nullptr;
    QProgressBar *Panel = nullptr;

    // The folder shown (where a bare name goes) and the file lists' pattern.
    void setDossier(const QString &dossier);
    QString dossier() const;
    void setMotif(const QString &motif);
    // With [Params] Retour "OUI", Enter opens folders while the folder list has the focus: the
    // window's default button is taken from "&Valider" then, and given back when the list loses it.
    void garderEntreeDossiers(plat::FenetreFille *fenetre);

    // Called at each row written: the row's number (from 1) and the count.
    using Avancement = std::function<void(qint64 n, qint64 total)>;
    struct Etapes
    {
        // Runs before the file is looked at (the caller's query is built and checked here);
        // throws plat::ErreurBase to stop with the error box, nothing written.
        std::function<void()> preparer;
        std::function<QStringList()> titres;
        // Writes the rows; throws plat::ErreurBase on a database failure.
        std::function<void(tableur::FichierTableur &, const Avancement &)> lignes;
        // What the spreadsheet program is started with; unset: tableur::argumentsTableur.
        std::function<QStringList(const QString &chemin)> arguments;
    };
    // The "&Valider" procedure. extensionDefaut: a name without "." takes the pattern's
    // extension. True when the file was written (and the spreadsheet started when asked).
    bool exporter(const Etapes &etapes, bool extensionDefaut = true);

signals:
    // The name, a switch or the folder changed (a query window's "not saved" state).
    void modifie();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void erreur(int numero, const QString &texte);
    QPointer<plat::FenetreFille> m_fenetre;
    int m_pourcent = -1;
};
