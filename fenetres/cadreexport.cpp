/*
 * Builds the export frame and runs the export from the typed name to the finished file. exporter
 * settles the name, lets the caller prepare its query, asks before replacing a file, then has the
 * caller's functions write titles and rows into a tableur::FichierTableur while the progress panel
 * follows. A plat::ErreurBase from those functions, or a failure to open or finish the file, ends
 * in erreur, which also puts the panel and the cursor back. "Commande1" is not connected here: the
 * window that carries the frame has to call exporter.
 */
#include "fenetres/cadreexport.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/db/base.h"
#include "platform/ui/fenetrefille.h"
#include "platform/ui/listesfichiers.h"
#include "platform/ui/msgbox.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {
// The numbers the users know for a file that cannot be written and a program not found.
constexpr int ErreurFichier = 75;
constexpr int ErreurProgramme = 53;
} // namespace

CadreExport::CadreExport(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CadreExport"));
    Etiquette1 = new QLabel(QStringLiteral("Nom du fichier :"), this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    NomFic = new QLineEdit(this);
    NomFic->setObjectName(QStringLiteral("NomFic"));
    Etiquette1->setBuddy(NomFic);
    ListeRep = new plat::ListeDossiers(this);
    ListeRep->setObjectName(QStringLiteral("ListeRep"));
    ListeRep->setAccessibleName(QStringLiteral("Dossiers"));
    ListeFic = new plat::ListeFichiers(this);
    ListeFic->setObjectName(QStringLiteral("ListeFic"));
    ListeFic->setAccessibleName(QStringLiteral("Fichiers"));
    Coche1 = new QCheckBox(QStringLiteral("Lancer tableur"), this);
    Coche1->setObjectName(QStringLiteral("Coche1"));
    Coche2 = new QCheckBox(QStringLiteral("Titres de colonnes"), this);
    Coche2->setObjectName(QStringLiteral("Coche2"));
    Commande1 = new QPushButton(QStringLiteral("&Valider"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Panel = new QProgressBar(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setRange(0, 100);
    Panel->setAccessibleName(QStringLiteral("Avancement"));
    Panel->hide();

    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(Etiquette1, 0, 0);
    g->addWidget(NomFic, 0, 1, 1, 2);
    g->addWidget(ListeRep, 1, 0, 1, 2);
    g->addWidget(ListeFic, 1, 2);
    g->addWidget(Coche1, 2, 0);
    g->addWidget(Coche2, 2, 1);
    g->addWidget(Commande1, 2, 2);
    g->addWidget(Panel, 3, 0, 1, 3);

    connect(ListeRep, &plat::ListeDossiers::dossierChange, this,
            [this](const QString &d) { ListeFic->setDossier(d); });
    // setText does not raise textEdited, so a name picked in the list has to emit modifie itself.
    connect(ListeFic, &QListWidget::itemClicked, this, [this] {
        NomFic->setText(ListeFic->fichierChoisi());
        emit modifie();
    });
    connect(NomFic, &QLineEdit::textEdited, this, &CadreExport::modifie);
    // clicked, unlike toggled, stays silent when code calls setChecked, so a window can restore
    // its saved switches without being told they changed.
    connect(Coche1, &QCheckBox::clicked, this, &CadreExport::modifie);
    connect(Coche2, &QCheckBox::clicked, this, &CadreExport::modifie);
}

void CadreExport::setDossier(const QString &dossier)
{
    ListeRep->setDossier(dossier);
    ListeFic->setDossier(dossier);
}

QString CadreExport::dossier() const
{
    return ListeRep->dossier();
}

// The part after the last "|" is kept, so the example below gives "*.txt"; a pattern without "|"
// is taken whole.
void CadreExport::setMotif(const QString &motif)
{
    // A pattern written with its description ("Fichiers texte (*.txt)|*.txt") lists by its last
    // part.
    ListeFic->setMotif(motif.section(QLatin1Char('|'), -1).trimmed());
}

void CadreExport::garderEntreeDossiers(plat::FenetreFille *fenetre)
{
    m_fenetre = fenetre;
    ListeRep->installEventFilter(this);
}

bool CadreExport::eventFilter(QObject *o, QEvent *e)
{
    // Nothing is done while "Commande1" is disabled. The event is only observed: it still goes on
    // to the list through the base class.
    if (o == ListeRep && m_fenetre && reglageOui(etat().ToucheRetour) && Commande1->isEnabled()) {
        if (e->type() == QEvent::FocusIn)
            m_fenetre->setBoutonDefaut(nullptr);
        else if (e->type() == QEvent::FocusOut)
            m_fenetre->setBoutonDefaut(Commande1);
    }
    return QWidget::eventFilter(o, e);
}

// Common way out of a failed export. The panel is hidden and the cursor restored before the
// message box, which waits for the user.
void CadreExport::erreur(int numero, const QString &texte)
{
    Panel->hide();
    CurseurNormal();
    plat::MsgBox(QStringLiteral(" %1 %2").arg(numero).arg(texte), plat::vbCritical);
}

bool CadreExport::exporter(const Etapes &etapes, bool extensionDefaut)
{
    Etat &e = etat();
    if (NomFic->text().trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Vous devez donner un nom de fichier"), plat::vbExclamation);
        NomFic->setFocus();
        return false;
    }
    // The box is rewritten with the name actually used, so the question, the closing message and
    // FichierExport all show the same text.
    NomFic->setText(tableur::texteChemin(NomFic->text(), dossier()));
    if (extensionDefaut)
        NomFic->setText(tableur::extensionParDefaut(NomFic->text(), e.ExtensionExport));
    // Stored before preparer runs, so the caller's functions can already read it in the shared
    // state.
    e.FichierExport = NomFic->text();
    const QString chemin = tableur::cheminExport(NomFic->text(), dossier());

    // Preparing comes before the file check: a query that fails stops here, without asking the
    // user to replace a file that would not be written.
    try {
        if (etapes.preparer)
            etapes.preparer();
    } catch (const plat::ErreurBase &err) {
        erreur(err.numero(), err.texte());
        return false;
    }

    if (QFileInfo(chemin).isFile()) {
        const int r =
            plat::MsgBox(NomFic->text().toUpper() + QStringLiteral(" existe déjà\r") +
                             QStringLiteral("Voulez-vous le remplacer ?"),
                         plat::vbExclamation | plat::vbYesNo, QStringLiteral("Contrôle fichier"));
        if (r != plat::vbYes)
            return false; // the former file stays as it was
    }

    CurseurAttente();
    // Matches the 0 just below, so the panel is first redrawn when the figure reaches 1.
    m_pourcent = 0;
    Panel->setValue(0);
    Panel->show();
    Panel->repaint();
    // The new file replaces the former one only once complete.
    tableur::FichierTableur fichier;
    QString texte;
    // From here on, each way out has to hide the panel and restore the cursor; erreur does both.
    if (!fichier.ouvrir(chemin, &texte)) {
        erreur(ErreurFichier, texte);
        return false;
    }
    try {
        if (Coche2->isChecked() && etapes.titres)
            fichier.ligne(etapes.titres());
        if (etapes.lignes)
            etapes.lignes(fichier, [this](qint64 n, qint64 total) {
                // Whole percent, rounded down: row 1 of 3 gives 33, row 2 gives 66, row 3 gives
                // 100. The product is made in 64 bits before the cast, and a total of 0 gives 100
                // instead of a division by zero.
                const int p = total > 0 ? int(n * 100 / total) : 100;
                if (p != m_pourcent) { // redrawn only when the figure changes
                    m_pourcent = p;
                    Panel->setValue(p);
                    Panel->repaint();
                }
            });
    } catch (const plat::ErreurBase &err) {
        // The unfinished file is given up before the message is shown, so the former one is not
        // replaced by a partial export.
        fichier.abandonner();
        erreur(err.numero(), err.texte());
        return false;
    }
    if (!fichier.terminer(&texte)) {
        erreur(ErreurFichier, texte);
        return false;
    }
    // The list is read again so that a newly created file appears in it.
    ListeFic->actualiser();
    Panel->hide();
    // Lets the hidden panel be repainted at once, but leaves clicks and keys waiting, so that a
    // second export cannot start from inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    CurseurNormal();

    if (Coche1->isChecked()) {
        const QStringList arguments =
            etapes.arguments ? etapes.arguments(chemin) : tableur::argumentsTableur(chemin);
        // The setting may quote the program's path; the file is its own argument, no shell.
        QString programme = e.Tableur.trimmed();
        // Only a pair of enclosing quotes is removed; the size test keeps a lone quote from being
        // taken for both ends.
        if (programme.size() >= 2 && programme.startsWith(QLatin1Char('"')) &&
            programme.endsWith(QLatin1Char('"')))
            programme = programme.mid(1, programme.size() - 2);
        // The export file is already complete here: a program that cannot be started makes the
        // result false but leaves the file in place.
        if (!plat::lancerProgramme(programme, arguments, QString(), &texte)) {
            erreur(ErreurProgramme, texte);
            return false;
        }
    } else {
        plat::MsgBox(QStringLiteral("Constitution du fichier\n") +
                         NomFic->text().trimmed().toUpper() + QStringLiteral("\n\tterminée !"),
                     plat::vbInformation);
    }
    return true;
}
