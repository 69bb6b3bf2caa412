/*
 * Runs a report request: it checks the template, the database and the named formulas, builds one
 * Composition from them, then sends it to a preview window, the printer, a PDF file or memory. The
 * setters only store values; lancer() calls executer(), which does the work and throws on failure,
 * and turns the engine's errors into a number and a text. The request is remembered only once its
 * destination has been served. derniereEdition() then takes the pages from memory or from the
 * preview, or composes them again from that remembered request.
 */
#include "platform/report/edition.h"
#include "platform/db/base.h"
#include "platform/report/composition.h"
#include "platform/report/modele.h"
#include "platform/report/sortie.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include "platform/values/currency.h"
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace plat {

QString EditionMiseEnPage::texte() const
{
    // The three parts of a page are flattened into one list, so an empty part adds no line. Two
    // pages of one body line each, A and B, give "A\n\f\nB\n"; an edition without pages gives a
    // single newline.
    QStringList t;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            t << QStringLiteral("\f");
        t << pages.at(i).entete << pages.at(i).corps << pages.at(i).pied;
    }
    return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QStringList EditionMiseEnPage::lignes() const
{
    QStringList t;
    for (const PageEditee &p : pages)
        t << p.entete << p.corps << p.pied;
    return t;
}

// The inputs of a run after defaults and paths are resolved. It is a copy, so derniereEdition()
// composes what was run even if the window has since set other values.
struct DemandeEdition::Recette
{
    Modele modele;
    QString fichier;
    QString connect;
    QString selection;
    ValeursFormules formules;
    QString titre;
};

namespace {
// One value shared by all requests of the process; empty means that no folder was imposed.
QString &dossierPdfImpose()
{
    static QString d;
    return d;
}
} // namespace

DemandeEdition::DemandeEdition(const QString &titreConception) : m_titre(titreConception) {}

DemandeEdition::~DemandeEdition() = default;

void DemandeEdition::setPlace(int gauche, int haut, int largeur, int hauteur)
{
    m_place = QRect(gauche, haut, largeur, hauteur);
}

void DemandeEdition::preparerBouton(int destination)
{
    if (destination == VersEcran)
        m_place = PlaceApercu;
    m_destination = destination;
}

// Sets entry `index` of a list indexed from 0, the entries before it blank when new.
static void placer(QStringList &liste, int index, const QString &valeur)
{
    // A negative index is ignored. Index 2 on an empty list first adds two blank entries, which
    // executer() skips where it reads optional files and formulas.
    if (index < 0)
        return;
    while (liste.size() <= index)
        liste.append(QString());
    liste[index] = valeur;
}

void DemandeEdition::setFichierDonnees(int index, const QString &chemin)
{
    placer(m_fichiers, index, chemin);
}

void DemandeEdition::setFormule(int index, const QString &formule)
{
    placer(m_formules, index, formule);
}

QString DemandeEdition::dossierPdf()
{
    if (!dossierPdfImpose().isEmpty())
        return dossierPdfImpose();
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    return QDir(docs).filePath(QStringLiteral("Quillon"));
}

void DemandeEdition::definirDossierPdf(const QString &dossier)
{
    dossierPdfImpose() = dossier;
}

QString DemandeEdition::cheminAbsolu(const QString &chemin)
{
    QString c = chemin.trimmed();
    // An empty path must stay empty: executer() takes it to mean that no file was given.
    if (c.isEmpty())
        return c;
    // Done before QFileInfo sees the path, since a backslash is an ordinary name character outside
    // Windows. "a\..\b.db" ends as b.db in the current folder.
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
}

static QString memeFichier(const QString &chemin)
{
    const QFileInfo i(chemin);
    // The canonical path resolves symbolic links, so two links to one file compare equal. It is
    // empty for a file that does not exist, hence the absolute path instead.
    const QString canonique = i.canonicalFilePath();
    return canonique.isEmpty() ? i.absoluteFilePath() : canonique;
}

void DemandeEdition::executer()
{
    const Modele modele = lireModele(cheminAbsolu(m_modele));

    // Database: data file 0 of the request, else the template's own (relative to its folder).
    QString fichier = cheminAbsolu(m_fichiers.value(0));
    QString connect = m_connect;
    // The file and its connect string go together: when the template's base is used, m_connect is
    // ignored. With a template in /r/etats, a base written "..\d\b.db" becomes /r/d/b.db.
    if (fichier.isEmpty() && !modele.base.trimmed().isEmpty()) {
        QString b = modele.base.trimmed();
        b.replace(QLatin1Char('\\'), QLatin1Char('/'));
        fichier = QDir::cleanPath(QFileInfo(modele.chemin).absoluteDir().absoluteFilePath(b));
        connect = modele.connect;
    }
    if (fichier.isEmpty())
        throw ErreurEdition(
            erreursEdition::AucuneBase,
            QStringLiteral("Aucune base de données n'est indiquée pour l'édition %1")
                .arg(QFileInfo(modele.chemin).fileName()));
    for (int i = 1; i < m_fichiers.size(); ++i) {
        const QString autre = cheminAbsolu(m_fichiers.at(i));
        if (!autre.isEmpty() && memeFichier(autre) != memeFichier(fichier))
            throw ErreurEdition(
                erreursEdition::BasesMultiples,
                QStringLiteral("Les tables d'une édition se lisent dans une seule base : "
                               "%1 n'est pas %2")
                    .arg(autre, fichier));
    }

    // Keys are lower case so that case does not matter. Defaults go in first and the request's
    // entries replace them; if two entries give the same name, the later one wins.
    ValeursFormules formules;
    for (const FormuleModele &f : modele.formules)
        formules.insert(f.nom.toLower(), f.defaut);
    for (const QString &entree : std::as_const(m_formules)) {
        const std::optional<FormuleNommee> f = lireFormuleNommee(entree);
        if (!f)
            continue;
        if (!modele.formule(f->nom))
            throw ErreurEdition(erreursEdition::FormuleInconnue,
                                QStringLiteral("La formule %1 n'existe pas dans le modèle %2")
                                    .arg(f->nom, QFileInfo(modele.chemin).fileName()));
        formules.insert(f->nom.toLower(), f->valeur);
    }
    // Checked before the database is opened; it also means that the default case of the switch
    // below can only be VersTexte.
    if (m_destination < VersEcran || m_destination > VersTexte)
        throw ErreurEdition(
            erreursEdition::Destination,
            QStringLiteral("Destination d'édition inconnue : %1").arg(m_destination));

    const QString titre = m_titre.isEmpty() ? modele.titre : m_titre;
    const Base base = Base::ouvrir(fichier, connect);
    const auto composition =
        std::make_shared<const Composition>(modele, base, m_selection, formules, titre);

    // Cleared before any output, so a failed print or PDF does not leave the previous run's path
    // behind.
    m_produit.clear();
    std::optional<EditionMiseEnPage> texte;
    switch (m_destination) {
    case VersEcran: {
        // Opened from a modal window, the preview is that window's own: it takes input while
        // the window blocks the others, and closes with it.
        auto *apercu = new ApercuEdition(composition, QApplication::activeModalWidget());
        apercu->setWindowTitle(titre);
        // A place without a positive width and height is not valid; only the default size is then
        // applied, not a position.
        if (m_place.isValid())
            apercu->setGeometry(m_place);
        else
            apercu->resize(PlaceApercu.size());
        apercu->show();
        m_apercu = apercu;
        break;
    }
    case VersImprimante:
        m_produit = imprimerOuEnregistrer(*composition);
        break;
    case VersFichierPdf: {
        const QString sortie =
            m_sortie.trimmed().isEmpty() ? nouveauFichierPdf(titre) : cheminAbsolu(m_sortie);
        ecrirePdf(*composition, sortie);
        m_produit = sortie;
        break;
    }
    default:
        texte = composition->tout();
        break;
    }
    // Reached only if the destination did not throw, so a failed run keeps the request of the last
    // successful one.
    m_recette = std::make_shared<const Recette>(
        Recette{modele, fichier, connect, m_selection, formules, titre});
    // Replaced even when it is empty: pages cached from an earlier run must not pass for those of
    // this one.
    m_edition = std::move(texte);
}

const EditionMiseEnPage &DemandeEdition::derniereEdition() const
{
    // Filled at the first call and kept. The reference returned points into m_edition, so it holds
    // only until the next successful run replaces the contents.
    if (!m_edition) {
        if (const auto *a = qobject_cast<const ApercuEdition *>(m_apercu.data()))
            m_edition = a->edition();
        else if (m_recette) {
            // The database is opened and read again, so the pages show its present rows. A failure
            // gives an edition without pages, which is cached too and not tried again before
            // another run.
            try {
                const Recette &r = *m_recette;
                m_edition = composerEdition(r.modele, Base::ouvrir(r.fichier, r.connect),
                                            r.selection, r.formules, r.titre);
            } catch (const std::exception &) {
                m_edition = EditionMiseEnPage();
            }
        } else {
            m_edition = EditionMiseEnPage();
        }
    }
    return *m_edition;
}

namespace {
// The hourglass during a run, the pointer given back as the caller had it on every path (a
// window that computes before it prints keeps its own hourglass).
class AttenteEdition
{
public:
    // The earlier state is read in the initialiser, before the body changes the pointer.
    AttenteEdition() : m_avant(curseurEnAttente()) { curseurAttente(); }
    ~AttenteEdition()
    {
        if (!m_avant)
            curseurNormal();
    }
    AttenteEdition(const AttenteEdition &) = delete;
    AttenteEdition &operator=(const AttenteEdition &) = delete;

private:
    bool m_avant;
};
} // namespace

ResultatEdition DemandeEdition::lancer()
{
    // Declared outside the try block so that the pointer is restored on every return, errors
    // included. Only the three types caught below become a result; other exceptions pass to the
    // caller.
    const AttenteEdition attente;
    try {
        executer();
    } catch (const ErreurEdition &e) {
        return {e.numero(), e.texte()};
    } catch (const ErreurBase &e) {
        return {e.numero(), e.texte()};
    } catch (const DepassementMonnaie &e) {
        return {erreursEdition::Depassement, e.texte()};
    }
    return {};
}

bool DemandeEdition::lancerEtSignaler(const std::function<void(const ResultatEdition &)> &signaler)
{
    const ResultatEdition r = lancer();
    if (!r.ok()) {
        // lancer() gives back the caller's hourglass if there was one, so the pointer is set to
        // normal here before the user has a message to answer.
        curseurNormal();
        if (signaler)
            signaler(r);
        else
            afficherErreur(r.numero, r.texte);
    }
    return r.ok();
}

} // namespace plat
