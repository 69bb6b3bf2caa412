#include "platform/report/sortie.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace plat {

namespace {

QPageLayout miseEnPagePdf(bool paysage)
{
    return QPageLayout(QPageSize(QPageSize::A4), paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QFont policeGrille(const QRectF &zone, int colonnes, int lignes, QPaintDevice *device)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    const qreal largeurCar = zone.width() / colonnes;
    const qreal hauteurLigne = zone.height() / lignes;
    f.setPixelSize(qMax(1, int(hauteurLigne * 0.8)));
    const QFontMetricsF m(f, device);
    const qreal avance = m.horizontalAdvance(QLatin1Char('M'));
    if (avance > largeurCar)
        f.setPixelSize(qMax(1, int(f.pixelSize() * largeurCar / avance)));
    return f;
}

void peindre(QPainter &p, QPagedPaintDevice &device, const EditionMiseEnPage &e, int resolution)
{
    const QRect zone = device.pageLayout().paintRectPixels(resolution);
    for (int i = 0; i < e.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        dessinerPage(p, e, i, QRectF(QPointF(0, 0), QSizeF(zone.size())));
    }
}

} // namespace

void dessinerPage(QPainter &p, const EditionMiseEnPage &e, int index, const QRectF &zone)
{
    if (index < 0 || index >= e.pages.size() || e.colonnes <= 0 || e.lignesParPage <= 0)
        return;
    const PageEditee &page = e.pages.at(index);
    p.save();
    p.setFont(policeGrille(zone, e.colonnes, e.lignesParPage, p.device()));
    p.setPen(Qt::black);
    const qreal h = zone.height() / e.lignesParPage;
    const QFontMetricsF m(p.font(), p.device());
    auto ligne = [&](int rang, const QString &t) {
        p.drawText(QPointF(zone.left(), zone.top() + rang * h + m.ascent()), t);
    };
    int rang = 0;
    for (const QString &t : page.entete)
        ligne(rang++, t);
    for (const QString &t : page.corps)
        ligne(rang++, t);
    rang = e.lignesParPage - int(page.pied.size());
    for (const QString &t : page.pied)
        ligne(rang++, t);
    p.restore();
}

void ecrirePdf(const EditionMiseEnPage &e, const QString &chemin)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    auto refus = [&]() {
        return ErreurEdition(erreursEdition::FichierSortie,
                             QStringLiteral("Impossible d'écrire le fichier %1").arg(chemin));
    };
    // The PDF writer does not see a failed write (a full disk): the file is saved whole or not
    // at all, and a file of that name already there stays as it was on failure.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        throw refus();
    {
        QPdfWriter pdf(&fichier);
        pdf.setResolution(300);
        pdf.setTitle(e.titre);
        pdf.setCreator(QStringLiteral("Quillon 2000"));
        pdf.setPageLayout(miseEnPagePdf(e.paysage));
        QPainter p;
        if (!p.begin(&pdf))
            throw refus();
        peindre(p, pdf, e, pdf.resolution());
        if (!p.end())
            throw refus();
    }
    // The last buffered bytes are written here: commit() would not see that write fail.
    if (!fichier.flush() || !fichier.commit())
        throw refus();
}

QPrinter &imprimante()
{
    static QPrinter *imp = new QPrinter(QPrinter::HighResolution);
    return *imp;
}

bool imprimanteInstallee()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

void imprimerSur(QPrinter &imp, const EditionMiseEnPage &e)
{
    imp.setDocName(e.titre);
    imp.setPageOrientation(e.paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
    auto refus = [&]() {
        return ErreurEdition(erreursEdition::Impression,
                             QStringLiteral("Impression impossible sur l'imprimante %1").arg(imp.printerName()));
    };
    QPainter p;
    if (!p.begin(&imp))
        throw refus();
    peindre(p, imp, e, imp.resolution());
    if (!p.end() || imp.printerState() == QPrinter::Error)
        throw refus();
}

QString nouveauFichierPdf(const QString &titre)
{
    QString nom;
    for (const QChar c : titre.trimmed())
        nom += (c.isLetterOrNumber() || c == QLatin1Char('-')) ? c : QLatin1Char('_');
    if (nom.isEmpty())
        nom = QStringLiteral("Edition");
    const QDir dossier(DemandeEdition::dossierPdf());
    const QString base = nom + QLatin1Char('-')
                       + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString chemin = dossier.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(chemin); ++n)
        chemin = dossier.filePath(base + QStringLiteral("-%1.pdf").arg(n));
    return chemin;
}

QString imprimerOuEnregistrer(const EditionMiseEnPage &e)
{
    if (imprimanteInstallee()) {
        imprimerSur(imprimante(), e);
        return QString();
    }
    const QString chemin = nouveauFichierPdf(e.titre);
    ecrirePdf(e, chemin);
    const bool attente = curseurEnAttente();
    if (attente)
        curseurNormal();
    MsgBox(QStringLiteral("Aucune imprimante n'est installée : l'édition a été enregistrée "
                          "dans le fichier\n%1").arg(QDir::toNativeSeparators(chemin)),
           vbInformation);
    if (attente)
        curseurAttente();
    return chemin;
}

void configurerImprimante(QWidget *parent)
{
    QPrintDialog dialogue(&imprimante(), parent);
    dialogue.setWindowTitle(QStringLiteral("Configuration de l'impression"));
    dialogue.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // The set-up chooses; it does not print.
    if (auto *boutons = dialogue.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = boutons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    montrerModal(&dialogue);
}

ApercuEdition::ApercuEdition(const EditionMiseEnPage &e, QWidget *parent)
    : QWidget(parent, Qt::Window), m_edition(e)
{
    setObjectName(QStringLiteral("ApercuEdition"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A preview left open does not keep the program running once its main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(e.titre);
    m_imprimanteApercu = new QPrinter(QPrinter::ScreenResolution);
    m_imprimanteApercu->setOutputFormat(QPrinter::PdfFormat);
    m_imprimanteApercu->setPageLayout(miseEnPagePdf(e.paysage));
    m_vue = new QPrintPreviewWidget(m_imprimanteApercu, this);
    m_vue->setObjectName(QStringLiteral("Vue"));
    connect(m_vue, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *imp) {
        QPainter p(imp);
        peindre(p, *imp, m_edition, imp->resolution());
    });

    Cde_Imprimer = new QPushButton(QStringLiteral("&Imprimer"), this);
    Cde_Imprimer->setObjectName(QStringLiteral("Cde_Imprimer"));
    Cde_Pdf = new QPushButton(QStringLiteral("Enregistrer en &PDF..."), this);
    Cde_Pdf->setObjectName(QStringLiteral("Cde_Pdf"));
    // Access keys: I, P, C, S, F (one each).
    auto *precedente = new QPushButton(QStringLiteral("< Pré&cédente"), this);
    precedente->setObjectName(QStringLiteral("Cde_Precedente"));
    auto *suivante = new QPushButton(QStringLiteral("&Suivante >"), this);
    suivante->setObjectName(QStringLiteral("Cde_Suivante"));
    Cde_Fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    Cde_Fermer->setObjectName(QStringLiteral("Cde_Fermer"));
    m_pages = new QLabel(this);
    m_pages->setObjectName(QStringLiteral("Pages"));

    auto *barre = new QHBoxLayout;
    barre->addWidget(Cde_Imprimer);
    barre->addWidget(Cde_Pdf);
    barre->addSpacing(12);
    barre->addWidget(precedente);
    barre->addWidget(suivante);
    barre->addWidget(m_pages);
    barre->addStretch(1);
    barre->addWidget(Cde_Fermer);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(4, 4, 4, 4);
    // The place the request gives holds, whatever the width of the buttons in the user's font.
    colonne->setSizeConstraint(QLayout::SetNoConstraint);
    colonne->addLayout(barre);
    colonne->addWidget(m_vue, 1);

    connect(Cde_Imprimer, &QPushButton::clicked, this, &ApercuEdition::Cde_Imprimer_Click);
    connect(Cde_Pdf, &QPushButton::clicked, this, &ApercuEdition::Cde_Pdf_Click);
    connect(Cde_Fermer, &QPushButton::clicked, this, &QWidget::close);
    // The label follows the page moved to at once; it follows the wheel and the scroll bar too.
    auto numeroter = [this](int page) {
        const int n = int(qMax<qsizetype>(1, m_edition.pages.size()));
        m_pages->setText(QStringLiteral("Page %1 sur %2").arg(qBound(1, page, n)).arg(m_edition.pages.size()));
    };
    auto aller = [this, numeroter](int page) {
        page = qBound(1, page, int(qMax<qsizetype>(1, m_edition.pages.size())));
        m_vue->setCurrentPage(page);
        numeroter(page);
        m_pageVoulue = page;
    };
    connect(precedente, &QPushButton::clicked, this, [this, aller]() { aller(m_pageVoulue - 1); });
    connect(suivante, &QPushButton::clicked, this, [this, aller]() { aller(m_pageVoulue + 1); });
    connect(m_vue, &QPrintPreviewWidget::previewChanged, this, [this, numeroter]() {
        m_pageVoulue = m_vue->currentPage();
        numeroter(m_pageVoulue);
    });
    m_vue->setZoomMode(QPrintPreviewWidget::FitToWidth);
    numeroter(1);
}

ApercuEdition::~ApercuEdition()
{
    delete m_vue;
    delete m_imprimanteApercu;
}

// An output of the preview under the hourglass, given back on every path; a failure shows the
// standard error box.
static void sortirSousAttente(const std::function<void()> &sortie)
{
    curseurAttente();
    try {
        sortie();
    } catch (const ErreurEdition &err) {
        curseurNormal();
        afficherErreur(err.numero(), err.texte());
        return;
    } catch (...) {
        curseurNormal();
        throw;
    }
    curseurNormal();
}

void ApercuEdition::Cde_Imprimer_Click()
{
    sortirSousAttente([this]() { imprimerOuEnregistrer(m_edition); });
}

void ApercuEdition::Cde_Pdf_Click()
{
    QFileDialog dialogue(this, QStringLiteral("Enregistrer l'édition en PDF"), DemandeEdition::dossierPdf(),
                         QStringLiteral("Fichiers PDF (*.pdf)"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("pdf"));
    dialogue.selectFile(QFileInfo(nouveauFichierPdf(m_edition.titre)).fileName());
    if (montrerModal(&dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    const QString chemin = dialogue.selectedFiles().first();
    sortirSousAttente([this, &chemin]() { ecrirePdf(m_edition, chemin); });
}

} // namespace plat
