#include "platform/report/sortie.h"
#include "platform/report/ecrivainpdf.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

namespace plat {

namespace {

QPageLayout miseEnPagePdf(bool paysage)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// Each printed line of a page with its rank on the grid: the header from the top, then the body,
// the footer at the foot of the page.
template <typename F>
void pourChaqueLigne(const PageEditee &page, int lignes, F &&f)
{
    int rang = 0;
    for (const QString &t : page.entete)
        f(rang++, t);
    for (const QString &t : page.corps)
        f(rang++, t);
    rang = lignes - int(page.pied.size());
    for (const QString &t : page.pied)
        f(rang++, t);
}

// The fixed-pitch font of a grid drawn in a zone, with what placing its lines needs; worked out
// once for all the pages drawn alike. `device` gives the metrics; none: the font's own (the
// font is sized in pixels, so they are the same).
struct TraceGrille
{
    TraceGrille(const QRectF &zone, int colonnes, int lignes, const QPaintDevice *device)
        : police(QStringLiteral("DejaVu Sans Mono")), hauteur(zone.height() / lignes)
    {
        police.setStyleHint(QFont::Monospace);
        police.setFixedPitch(true);
        const qreal largeurCar = zone.width() / colonnes;
        police.setPixelSize(qMax(1, int(hauteur * 0.8)));
        auto metriques = [&]() {
            return device ? QFontMetricsF(police, device) : QFontMetricsF(police);
        };
        const qreal avance = metriques().horizontalAdvance(QLatin1Char('M'));
        if (avance > largeurCar)
            police.setPixelSize(qMax(1, int(police.pixelSize() * largeurCar / avance)));
        ascent = metriques().ascent();
        glyphes.emplace(QRawFont::fromFont(police));
        pas = glyphes->police()
                  .advancesForGlyphIndexes({glyphes->glyphe(QLatin1Char('M'))})
                  .value(0)
                  .x();
    }

    void dessiner(QPainter &p, const PageEditee &page, int lignes, const QRectF &zone) const
    {
        p.save();
        p.setFont(police);
        p.setPen(Qt::black);
        // The font is fixed-pitch: each character has its cell, no shaping needed.
        QVector<quint32> indices;
        QVector<QPointF> positions;
        pourChaqueLigne(page, lignes, [&](int rang, const QString &t) {
            if (t.isEmpty())
                return;
            // A blank draws nothing: only the other characters go to the page, each in its cell.
            indices.resize(0);
            positions.resize(0);
            for (qsizetype i = 0; i < t.size(); ++i)
                if (t.at(i) != QLatin1Char(' ')) {
                    indices.append(glyphes->glyphe(t.at(i)));
                    positions.append(QPointF(i * pas, 0));
                }
            QGlyphRun run;
            run.setRawFont(glyphes->police());
            run.setGlyphIndexes(indices);
            run.setPositions(positions);
            p.drawGlyphRun(QPointF(zone.left(), zone.top() + rang * hauteur + ascent), run);
        });
        p.restore();
    }

    QFont police;
    qreal hauteur;
    qreal ascent = 0;
    std::optional<GlyphesPolice> glyphes;
    qreal pas = 0; // advance of every character
};

// Every page, laid out one at a time as it is drawn.
void peindre(QPainter &p, QPagedPaintDevice &device, const Composition &c, int resolution)
{
    const QRect pixels = device.pageLayout().paintRectPixels(resolution);
    const QRectF zone(QPointF(0, 0), QSizeF(pixels.size()));
    const TraceGrille grille(zone, c.colonnes(), c.lignesParPage(), p.device());
    c.parcourir([&](int i, const PageEditee &page) {
        if (i > 0)
            device.newPage();
        grille.dessiner(p, page, c.lignesParPage(), zone);
    });
}

} // namespace

void dessinerPage(QPainter &p, const PageEditee &page, int colonnes, int lignes, const QRectF &zone)
{
    if (colonnes <= 0 || lignes <= 0)
        return;
    TraceGrille(zone, colonnes, lignes, p.device()).dessiner(p, page, lignes, zone);
}

void ecrirePdf(const Composition &c, const QString &chemin)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    auto refus = [&]() {
        return ErreurEdition(erreursEdition::FichierSortie,
                             QStringLiteral("Impossible d'écrire le fichier %1").arg(chemin));
    };
    // The file is saved whole or not at all, and a file of that name already there stays as it
    // was on failure (a full disk).
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        throw refus();
    const QString createur = QStringLiteral("Quillon 2000");
    const QPageLayout miseEnPage = miseEnPagePdf(c.paysage());
    // The grid as it is drawn on a page of 300 dots an inch, then in points.
    constexpr int kResolution = 300;
    const QRect pixels = miseEnPage.paintRectPixels(kResolution);
    const TraceGrille grille(QRectF(QPointF(0, 0), QSizeF(pixels.size())),
                             qMax(1, c.colonnes()), qMax(1, c.lignesParPage()), nullptr);
    if (EcrivainPdf::policeAdmise(grille.glyphes->police())) {
        const qreal point = 72.0 / kResolution;
        EcrivainPdf::Trame trame;
        trame.page = miseEnPage.fullRectPoints().size();
        trame.origine = QPointF(pixels.topLeft()) * point;
        trame.taille = grille.police.pixelSize() * point;
        trame.pas = grille.pas * point;
        trame.interligne = grille.hauteur * point;
        trame.ascent = grille.ascent * point;
        EcrivainPdf pdf(fichier, grille.glyphes->police(), trame, c.titre(), createur);
        c.parcourir([&](int, const PageEditee &page) {
            pdf.commencerPage();
            pourChaqueLigne(page, c.lignesParPage(),
                            [&](int rang, const QString &t) { pdf.ligne(rang, t); });
            pdf.finirPage();
        });
        if (!pdf.terminer())
            throw refus();
    } else {
        // A font that cannot be embedded as TrueType outlines: Qt's writer embeds it its way.
        QPdfWriter pdf(&fichier);
        pdf.setResolution(kResolution);
        pdf.setTitle(c.titre());
        pdf.setCreator(createur);
        pdf.setPageLayout(miseEnPage);
        QPainter p;
        if (!p.begin(&pdf))
            throw refus();
        peindre(p, pdf, c, pdf.resolution());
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

void imprimerSur(QPrinter &imp, const Composition &c)
{
    imp.setDocName(c.titre());
    imp.setPageOrientation(c.paysage() ? QPageLayout::Landscape : QPageLayout::Portrait);
    auto refus = [&]() {
        return ErreurEdition(
            erreursEdition::Impression,
            QStringLiteral("Impression impossible sur l'imprimante %1").arg(imp.printerName()));
    };
    QPainter p;
    if (!p.begin(&imp))
        throw refus();
    peindre(p, imp, c, imp.resolution());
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
    const QString base = nom + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString chemin = dossier.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(chemin); ++n)
        chemin = dossier.filePath(base + QStringLiteral("-%1.pdf").arg(n));
    return chemin;
}

QString imprimerOuEnregistrer(const Composition &c)
{
    if (imprimanteInstallee()) {
        imprimerSur(imprimante(), c);
        return QString();
    }
    const QString chemin = nouveauFichierPdf(c.titre());
    ecrirePdf(c, chemin);
    const bool attente = curseurEnAttente();
    if (attente)
        curseurNormal();
    MsgBox(QStringLiteral("Aucune imprimante n'est installée : l'édition a été enregistrée "
                          "dans le fichier\n%1")
               .arg(QDir::toNativeSeparators(chemin)),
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

// ---------------------------------------------------------------------------------------
// The preview

VuePage::VuePage(std::shared_ptr<const Composition> c, QWidget *parent)
    : QWidget(parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("Vue"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Page de l'édition"));
    setMinimumSize(120, 160);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(fond);
}

int VuePage::nombrePages() const
{
    return qMax(1, m_c->nombrePages());
}

void VuePage::allerA(int page)
{
    page = qBound(1, page, nombrePages());
    if (page == m_page)
        return;
    m_page = page;
    update();
    emit pageChangee(m_page);
}

void VuePage::paintEvent(QPaintEvent *)
{
    // The sheet: A4 in the template's orientation, as large as the view allows.
    const QSizeF a4 = m_c->paysage() ? QSizeF(297, 210) : QSizeF(210, 297);
    const QRectF dispo = QRectF(rect()).adjusted(8, 8, -8, -8);
    if (dispo.width() <= 0 || dispo.height() <= 0)
        return;
    const qreal echelle = qMin(dispo.width() / a4.width(), dispo.height() / a4.height());
    const QSizeF taille = a4 * echelle;
    const QRectF feuille(dispo.left() + (dispo.width() - taille.width()) / 2, dispo.top(),
                         taille.width(), taille.height());
    QPainter p(this);
    p.fillRect(feuille.translated(3, 3), QColor(0x40, 0x40, 0x40));
    p.fillRect(feuille, Qt::white);
    if (m_pageDessinee != m_page || !m_dessinee) {
        m_dessinee = m_c->page(m_page - 1);
        m_pageDessinee = m_page;
    }
    const qreal marge = 10 * echelle;
    dessinerPage(p, *m_dessinee, m_c->colonnes(), m_c->lignesParPage(),
                 feuille.adjusted(marge, marge, -marge, -marge));
}

void VuePage::wheelEvent(QWheelEvent *e)
{
    // A notch of the wheel turns a page.
    m_molette += e->angleDelta().y();
    while (m_molette <= -120) {
        m_molette += 120;
        allerA(m_page + 1);
    }
    while (m_molette >= 120) {
        m_molette -= 120;
        allerA(m_page - 1);
    }
    e->accept();
}

void VuePage::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        allerA(m_page + 1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        allerA(m_page - 1);
        break;
    case Qt::Key_Home:
        allerA(1);
        break;
    case Qt::Key_End:
        allerA(nombrePages());
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

ApercuEdition::ApercuEdition(std::shared_ptr<const Composition> c, QWidget *parent)
    : QWidget(parent, Qt::Window), m_c(std::move(c))
{
    setObjectName(QStringLiteral("ApercuEdition"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A preview left open does not keep the program running once its main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(m_c->titre());
    m_vue = new VuePage(m_c, this);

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
    m_pages->setBuddy(m_vue);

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
    connect(precedente, &QPushButton::clicked, this,
            [this]() { m_vue->allerA(m_vue->page() - 1); });
    connect(suivante, &QPushButton::clicked, this, [this]() { m_vue->allerA(m_vue->page() + 1); });
    // The label follows the page shown, whether moved by a button, the wheel or a key.
    auto numeroter = [this](int page) {
        m_pages->setText(QStringLiteral("Page %1 sur %2").arg(page).arg(m_c->nombrePages()));
    };
    connect(m_vue, &VuePage::pageChangee, this, numeroter);
    numeroter(1);
}

ApercuEdition::~ApercuEdition() = default;

const EditionMiseEnPage &ApercuEdition::edition() const
{
    if (!m_edition)
        m_edition = m_c->tout();
    return *m_edition;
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
    sortirSousAttente([this]() { imprimerOuEnregistrer(*m_c); });
}

void ApercuEdition::Cde_Pdf_Click()
{
    QFileDialog dialogue(this, QStringLiteral("Enregistrer l'édition en PDF"),
                         DemandeEdition::dossierPdf(), QStringLiteral("Fichiers PDF (*.pdf)"));
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setDefaultSuffix(QStringLiteral("pdf"));
    dialogue.selectFile(QFileInfo(nouveauFichierPdf(m_c->titre())).fileName());
    if (montrerModal(&dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    const QString chemin = dialogue.selectedFiles().first();
    sortirSousAttente([this, &chemin]() { ecrirePdf(*m_c, chemin); });
}

} // namespace plat
