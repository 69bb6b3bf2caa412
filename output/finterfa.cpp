#include "output/finterfa.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "output/interfacecompta.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>

namespace {

plat::Base ouvrirBase()
{
    return plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
}

// The file named in the settings as a local path: backslashes are folder separators and a
// relative name is taken from the current folder.
QString cheminLocal(const QString &fichier)
{
    QString c = fichier;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return c;
}

// Position of a text in a list kept in text order without regard to case.
int rangTrie(const QListWidget *liste, const QString &texte)
{
    int i = 0;
    while (i < liste->count() &&
           QString::compare(liste->item(i)->text(), texte, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

} // namespace

finterfa::finterfa(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("finterfa"));
    setWindowTitle(QStringLiteral("Interface comptable"));
    setFixedSize(plat::twips(6600), plat::twips(4650));
    // Opened at its place in the main window's work area.
    setProperty("place", QPoint(plat::twips(2310), plat::twips(765)));

    Etiquette1 = new QLabel(QStringLiteral("Société :"), this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Etiquette1->setGeometry(12, 14, 110, 20);
    Box2 = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
    Box2->setObjectName(QStringLiteral("Box2"));
    Box2->setTrie(true);
    Box2->setGeometry(126, 12, 150, 24);
    Etiquette1->setBuddy(Box2);

    Cadre1 =
        new QGroupBox(QStringLiteral("Vous pouvez comptabiliser une ou plusieurs pièces..."), this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    Cadre1->setGeometry(8, 46, 424, 230);
    Etiquette2 = new QLabel(QStringLiteral("Pièces non comptabilisées"), Cadre1);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    Etiquette2->setGeometry(10, 22, 160, 32);
    faclist = new QListWidget(Cadre1);
    faclist->setObjectName(QStringLiteral("faclist"));
    faclist->setGeometry(10, 56, 140, 164);
    faclist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Etiquette2->setBuddy(faclist);
    Etiquette3 = new QLabel(QStringLiteral("Pièces à\ninterfacer"), Cadre1);
    Etiquette3->setObjectName(QStringLiteral("Etiquette3"));
    Etiquette3->setGeometry(274, 22, 140, 32);
    intlist = new QListWidget(Cadre1);
    intlist->setObjectName(QStringLiteral("intlist"));
    intlist->setGeometry(274, 56, 140, 164);
    intlist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Etiquette3->setBuddy(intlist);

    auto bouton = [](QWidget *parent, const char *nom, const char *texte, const QRect &r) {
        auto *b = new QPushButton(QString::fromUtf8(texte), parent);
        b->setObjectName(QString::fromLatin1(nom));
        b->setGeometry(r);
        return b;
    };
    Cde_Ajout = bouton(Cadre1, "Cde_Ajout", "&Ajouter >>", QRect(160, 90, 104, 30));
    Cde_Enleve = bouton(Cadre1, "Cde_Enleve", "<< &Enlever", QRect(160, 140, 104, 30));
    Cde_Inter = bouton(this, "Cde_Inter", "&Interfacer", QRect(300, 282, 132, 30));
    Cde_Quit = bouton(this, "Cde_Quit", "&Quitter", QRect(300, 12, 132, 30));
    Progression = new QProgressBar(this);
    Progression->setObjectName(QStringLiteral("Progression"));
    Progression->setGeometry(8, 286, 280, 22);
    Progression->setVisible(false);

    connect(Box2, &plat::ComboSaisie::choisi, this, [this](int) { Box2_Click(); });
    connect(faclist, &QListWidget::itemSelectionChanged, this, [this] {
        if (faclist->hasFocus())
            faclist_Click();
    });
    connect(faclist, &QListWidget::itemClicked, this, &finterfa::faclist_Click);
    connect(intlist, &QListWidget::itemSelectionChanged, this, [this] {
        if (intlist->hasFocus())
            intlist_Click();
    });
    connect(intlist, &QListWidget::itemClicked, this, &finterfa::intlist_Click);
    connect(Cde_Ajout, &QPushButton::clicked, this, &finterfa::Cde_Ajout_Click);
    connect(Cde_Enleve, &QPushButton::clicked, this, &finterfa::Cde_Enleve_Click);
    connect(Cde_Inter, &QPushButton::clicked, this, &finterfa::Cde_Inter_Click);
    connect(Cde_Quit, &QPushButton::clicked, this, &finterfa::Cde_Quit_Click);

    Cde_Ajout->setEnabled(false);
    Cde_Enleve->setEnabled(false);
    Cde_Inter->setEnabled(false);
}

void finterfa::Form_Load()
{
    const Etat &e = etat();
    if (e.TermesPerso)
        Etiquette1->setText(e.Termes.at(1) + QStringLiteral(" :"));
    QStringList societes;
    try {
        QSqlQuery q = ouvrirBase().executer(QStringLiteral("SELECT societe FROM societes"));
        while (q.next())
            if (!q.value(0).isNull())
                societes << q.value(0).toString();
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
    }
    Box2->remplir(societes);
    if (Box2->count() == 1) {
        Box2->setCurrentIndex(0);
        Box2_Click();
    }
    CurseurNormal();
}

void finterfa::Form_Activate()
{
    const QString section = QStringLiteral("Interface");
    m_reglages.compta = plat::UCase(LireCle(section, QStringLiteral("Compta")));
    m_reglages.journal = plat::UCase(LireCle(section, QStringLiteral("Journal")));
    // The path is used as read: upper-casing it would name another file here.
    m_reglages.fichier = LireCle(section, QStringLiteral("Fichier"));
    m_reglages.tva = plat::UCase(LireCle(section, QStringLiteral("TVA")));
    m_reglages.treso = LireCle(section, QStringLiteral("Treso"));
    m_reglages.banque = LireCle(section, QStringLiteral("Banque"));
    etat().FichierExport = m_reglages.fichier;
}

void finterfa::Box2_Click()
{
    faclist->clear();
    intlist->clear();
    Cde_Inter->setEnabled(false);
    Cde_Ajout->setEnabled(false);
    Cde_Enleve->setEnabled(false);
    try {
        faclist->addItems(
            exportcompta::piecesNonInterfacees(ouvrirBase(), plat::Trim(Box2->texte())));
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
    }
}

void finterfa::faclist_Click()
{
    Cde_Ajout->setEnabled(true);
    Cde_Enleve->setEnabled(false);
}

void finterfa::intlist_Click()
{
    Cde_Enleve->setEnabled(true);
    Cde_Ajout->setEnabled(false);
}

void finterfa::deplacer(QListWidget *de, QListWidget *vers)
{
    const QList<QListWidgetItem *> choisis = de->selectedItems();
    for (QListWidgetItem *item : choisis) {
        const QString texte = item->text();
        delete de->takeItem(de->row(item));
        vers->insertItem(rangTrie(vers, texte), texte);
    }
}

QStringList finterfa::elements(const QListWidget *liste) const
{
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}

void finterfa::Cde_Ajout_Click()
{
    deplacer(faclist, intlist);
    Cde_Inter->setEnabled(true);
    Cde_Ajout->setEnabled(false);
}

void finterfa::Cde_Enleve_Click()
{
    deplacer(intlist, faclist);
    Cde_Enleve->setEnabled(false);
    if (intlist->count() == 0)
        Cde_Inter->setEnabled(false);
}

void finterfa::Cde_Inter_Click()
{
    CurseurAttente();
    const Etat &e = etat();
    exportcompta::Demande d;
    d.contexte.reglages = m_reglages;
    d.contexte.sepDecimal = e.SepDecimal.isEmpty() ? QStringLiteral(",") : e.SepDecimal;
    d.contexte.jour = plat::aujourdhui();
    d.chemin = cheminLocal(m_reglages.fichier);
    d.societe = plat::Trim(Box2->texte());
    d.pieces = elements(intlist);
    d.natureHonoraires = e.Natures.at(0);
    d.compteDebours = e.CompteDebours;

    // A layout that does not exist, no file or a read-only one: said before anything is asked.
    const QString refus = exportcompta::controlerDemande(d);
    if (!refus.isEmpty()) {
        CurseurNormal();
        plat::MsgBox(refus, plat::vbExclamation);
        return;
    }
    if (QFileInfo::exists(d.chemin)) {
        const QString question = QStringLiteral("Le fichier ") + plat::UCase(m_reglages.fichier) +
                                 QStringLiteral(" existe déjà !\nVoulez-vous le remplacer ?");
        if (plat::MsgBox(question, plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2) !=
            plat::vbYes) {
            CurseurNormal();
            return;
        }
    }

    setEnabled(false);
    Progression->setRange(0, int(d.pieces.size()));
    Progression->setValue(0);
    Progression->setVisible(true);
    d.progression = [this](int fait, int) {
        Progression->setValue(fait);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    exportcompta::Resultat r;
    try {
        r = exportcompta::interfacer(ouvrirBase(), d);
    } catch (const plat::ErreurBase &err) {
        r.erreur = QStringLiteral("Erreur N°%1\n%2").arg(err.numero()).arg(err.texte());
    }
    Progression->setVisible(false);
    setEnabled(true);
    CurseurNormal();

    for (const QString &numero : std::as_const(r.refusees))
        plat::MsgBox(exportcompta::messagePieceIncorrecte(numero), plat::vbExclamation);
    if (!r.ok) {
        plat::MsgBox(r.erreur, plat::vbCritical);
        return;
    }
    close();
}

void finterfa::Cde_Quit_Click()
{
    close();
}
