/*
 * Shows an individual's time per month of a year as a bar chart that can be printed or saved. The
 * window has two states: the selection frame, then the chart frame with the selection locked.
 * Commande1_Click reads the monthly totals into m_totaux and switches to the chart;
 * Commande3_Click switches back. dessiner builds the bars from m_totaux, and dessinerProfondeur
 * lays the "3D" faces over them, again after a change of plot area or of the 2D/3D choice.
 */
#include "analysis/graphiq1.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/report/edition.h"
#include "platform/report/sortie.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFrame>
#include <QGraphicsPolygonItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {
const QStringList Mois = {"Janv", "Févr", "Mars", "Avri", "Mai",  "Juin",
                          "Juil", "Aout", "Sept", "Octo", "Nove", "Déce"};

// Uses the decimal separator of the settings, or a comma when none is set.
QString texteValeur(const plat::Currency &c)
{
    return c.toString(etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal);
}
} // namespace

graphiq1::graphiq1(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("graphiq1"));
    setWindowTitle(QStringLiteral("Temps passés"));
    resize(plat::twips(4410), plat::twips(2085));
    auto bouton = [this](const char *nom, const char *texte, QWidget *dans) {
        auto *b = new QPushButton(QString::fromUtf8(texte), dans);
        b->setObjectName(QString::fromLatin1(nom));
        return b;
    };
    Cadre1 = new QFrame(this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    annee = new plat::ComboSaisie(Cadre1);
    annee->setObjectName(QStringLiteral("annee"));
    Etiquette2 = new QLabel(QStringLiteral("A&nnée :"), Cadre1);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    Etiquette2->setBuddy(annee);
    ind = new plat::ComboSaisie(Cadre1);
    ind->setObjectName(QStringLiteral("ind"));
    ind->setTrie(true);
    Etiquette1 = new QLabel(QStringLiteral("&Individu :"), Cadre1);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Etiquette1->setBuddy(ind);
    Commande1 = bouton("Commande1", "&Graphique...", Cadre1);
    // Stays disabled until an individual is picked from the list, through the choisi connection
    // below.
    Commande1->setEnabled(false);
    Commande2 = bouton("Commande2", "&Quitter", Cadre1);
    auto *g1 = new QGridLayout(Cadre1);
    g1->addWidget(Etiquette2, 0, 0);
    g1->addWidget(annee, 0, 1);
    g1->addWidget(Etiquette1, 1, 0);
    g1->addWidget(ind, 1, 1);
    g1->addWidget(Commande1, 0, 2);
    g1->addWidget(Commande2, 1, 2);

    Cadre2 = new QWidget(this);
    Cadre2->setObjectName(QStringLiteral("Cadre2"));
    // The chart takes ownership of the series and axes added to it, and the view takes ownership
    // of the chart. An axis must be added to the chart before the series is attached to it.
    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setLocalizeNumbers(true);
    m_chart->setLocale(QLocale(QLocale::French, QLocale::France));
    m_series = new QBarSeries;
    m_series->setLabelsVisible(true);
    m_series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    m_chart->addSeries(m_series);
    auto *axeX = new QBarCategoryAxis;
    // Categories match bars by position, so the twelve names must keep the January to December
    // order of the totals.
    axeX->append(Mois);
    axeX->setTruncateLabels(false);
    m_chart->addAxis(axeX, Qt::AlignBottom);
    m_series->attachAxis(axeX);
    auto *axeY = new QValueAxis;
    axeY->setLabelFormat(QStringLiteral("%.1f"));
    m_chart->addAxis(axeY, Qt::AlignLeft);
    m_series->attachAxis(axeY);
    Graph1 = new QChartView(m_chart, Cadre2);
    Graph1->setObjectName(QStringLiteral("Graph1"));
    Graph1->setAccessibleName(QStringLiteral("Graphique des temps passés"));
    Graph1->setRenderHint(QPainter::Antialiasing);
    Graph1->setMinimumSize(plat::twips(9300), plat::twips(3600));
    Graph1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Graph1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        QAction *png = menu.addAction(QStringLiteral("Enregistrer en &PNG..."));
        menu.addAction(QStringLiteral("Enregistrer en P&DF..."));
        // exec returns null when the menu is dismissed. With two entries, a choice other than PNG
        // is PDF.
        QAction *choix = menu.exec(Graph1->mapToGlobal(p));
        if (!choix)
            return;
        const bool enPng = choix == png;
        QFileDialog d(this, QStringLiteral("Enregistrer le graphique"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setNameFilter(enPng ? QStringLiteral("Images (*.png)")
                              : QStringLiteral("Documents PDF (*.pdf)"));
        // Completes a name typed without a suffix, which matters because enregistrerGraphique
        // recognises a PDF by the end of the name.
        d.setDefaultSuffix(enPng ? QStringLiteral("png") : QStringLiteral("pdf"));
        if (plat::montrerModal(&d) == QDialog::Accepted && !d.selectedFiles().isEmpty())
            enregistrerGraphique(d.selectedFiles().first());
    });
    // The faces are placed at computed positions and do not follow the bars, so a resize or a new
    // layout of the plot must draw them again.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] { dessinerProfondeur(); });
    Option1 = new QRadioButton(QStringLiteral("&2D"), Cadre2);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("&3D"), Cadre2);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setChecked(true);
    Commande3 = bouton("Commande3", "&Autre sélection", Cadre2);
    Commande4 = bouton("Commande4", "&Imprime écran", Cadre2);
    auto *g2 = new QGridLayout(Cadre2);
    g2->addWidget(Graph1, 0, 0, 1, 4);
    g2->addWidget(Option1, 1, 0);
    g2->addWidget(Option2, 1, 1);
    g2->addWidget(Commande3, 1, 2);
    g2->addWidget(Commande4, 1, 3);
    Cadre2->hide();

    auto *v = new QVBoxLayout(this);
    v->addWidget(Cadre1, 0, Qt::AlignLeft);
    v->addWidget(Cadre2, 1);
    connect(ind, &plat::ComboSaisie::choisi, this, [this](int) { Commande1->setEnabled(true); });
    connect(Commande1, &QPushButton::clicked, this, &graphiq1::Commande1_Click);
    connect(Commande2, &QPushButton::clicked, this, &QWidget::close);
    connect(Commande3, &QPushButton::clicked, this, &graphiq1::Commande3_Click);
    connect(Commande4, &QPushButton::clicked, this, &graphiq1::Commande4_Click);
    // Option1 and Option2 exclude each other, so Option1 toggles whichever is chosen, and one
    // connection covers both directions.
    connect(Option1, &QRadioButton::toggled, this, [this] { dessinerProfondeur(); });
    // Termes must hold at least five entries when TermesPerso is set.
    if (etat().TermesPerso)
        Etiquette1->setText(etat().Termes.at(4) + QStringLiteral(" :"));
}

graphiq1::~graphiq1() = default;

void graphiq1::Form_Load()
{
    QStringList codes;
    // A database error is shown but does not stop the loading: the list keeps the codes read so
    // far, and the years are still filled. Null codes are skipped.
    try {
        const plat::Base b = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        QSqlQuery q = b.executer(QStringLiteral("SELECT individu FROM individus"));
        while (q.next())
            if (!q.value(0).isNull())
                codes << q.value(0).toString();
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
    }
    ind->remplir(codes);
    const int an = plat::aujourdhui().year();
    QStringList annees;
    for (int a = an; a >= an - 10; --a)
        annees << QString::number(a);
    annee->remplir(annees);
    annee->setCurrentIndex(0);
    annee->setTexte(annees.first());
    CurseurNormal();
}

void graphiq1::Commande1_Click()
{
    CurseurAttente();
    try {
        const plat::Base b = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        // The selection frame stays in use if this read fails, since the switch to the chart comes
        // after it.
        m_totaux = analyse::tempsParMois(b, plat::Trim(ind->texte()), annee->texte());
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        plat::afficherErreur(err.numero(), err.texte());
        return;
    }
    // Drawn before the window is maximised; the change of plot area that follows places the faces
    // again at the final size.
    dessiner();
    Cadre2->show();
    Commande1->setEnabled(false);
    Commande2->setEnabled(false);
    Cadre1->setEnabled(false);
    showMaximized();
    CurseurNormal();
}

void graphiq1::Commande3_Click()
{
    // Enabling the frame is not enough: a button disabled by its own call stays disabled when its
    // parent is enabled, so both are enabled here too.
    Cadre1->setEnabled(true);
    Commande1->setEnabled(true);
    Commande2->setEnabled(true);
    Cadre2->hide();
    showNormal();
    resize(plat::twips(4410), plat::twips(2085));
}

void graphiq1::dessiner()
{
    // clear also deletes the previous bar set, and append gives the new one to the series, so
    // neither needs deleting here.
    m_series->clear();
    auto *set = new QBarSet(QStringLiteral("Temps"));
    double max = 0;
    for (const plat::Currency &c : m_totaux) {
        set->append(c.toDouble());
        max = qMax(max, c.toDouble());
    }
    m_series->append(set);
    // The 15 % of headroom leaves space for the labels above the bars: a highest total of 20 gives
    // an axis up to 23. With no positive total the axis runs from 0 to 1, which avoids an empty
    // range.
    if (auto *axeY = qobject_cast<QValueAxis *>(m_chart->axes(Qt::Vertical).value(0)))
        axeY->setRange(0, max > 0 ? max * 1.15 : 1);
    // Needed even with the plotAreaChanged connection: new totals can leave the plot area
    // unchanged, and the signal would then not come.
    dessinerProfondeur();
}

// The chart module has no 3D bars: "3D" adds to each bar a top and a side face, drawn from the
// bar's place on the plot, so it also prints.
void graphiq1::dessinerProfondeur()
{
    // Done before the early return, so that choosing 2D removes the faces. Deleting a graphics
    // item also takes it out of its parent and scene.
    qDeleteAll(m_faces);
    m_faces.clear();
    // The layout can change before the first chart is drawn; without bars, reading the first bar
    // set below would be invalid.
    if (!Option2->isChecked() || m_series->count() == 0)
        return;
    const qreal largeur = m_series->barWidth();
    const QColor couleur = m_series->barSets().first()->color();
    const QPointF zero = m_chart->mapToPosition(QPointF(0, 0), m_series);
    const QPointF un = m_chart->mapToPosition(QPointF(1, 0), m_series);
    // The depth is 12 % of the width of one month on the plot, with a minimum of 3: a month 50
    // wide gives 6, and one 20 wide gives 3 instead of 2.4.
    const qreal profondeur = qMax<qreal>(3, (un.x() - zero.x()) * 0.12);
    for (int i = 0; i < 12; ++i) {
        const double v = m_totaux[i].toDouble();
        // Bar i is centred on x = i and its width is a fraction of a month: with a width of 0.5,
        // March (i = 2) runs from 1.75 to 2.25. The three points are the top left, top right and
        // bottom right corners.
        const QPointF hg = m_chart->mapToPosition(QPointF(i - largeur / 2, v), m_series);
        const QPointF hd = m_chart->mapToPosition(QPointF(i + largeur / 2, v), m_series);
        const QPointF bd = m_chart->mapToPosition(QPointF(i + largeur / 2, 0), m_series);
        // The vertical axis of the scene points down, so the negative y moves the back edge up as
        // well as to the right.
        const QPointF d(profondeur, -profondeur);
        // The faces are children of the chart, which deletes them with itself; m_faces keeps the
        // pointers for the next redraw.
        auto *dessus = new QGraphicsPolygonItem(QPolygonF({hg, hd, hd + d, hg + d}), m_chart);
        dessus->setBrush(couleur.lighter(130));
        dessus->setPen(QPen(couleur.darker(130), 0.5));
        auto *cote = new QGraphicsPolygonItem(QPolygonF({hd, bd, bd + d, hd + d}), m_chart);
        cote->setBrush(couleur.darker(140));
        cote->setPen(QPen(couleur.darker(160), 0.5));
        m_faces << dessus << cote;
    }
}

// Gives the totals as text in month order, with the separator of the settings; the labels drawn on
// the chart are formatted by the chart itself.
QStringList graphiq1::etiquettes() const
{
    QStringList r;
    for (const plat::Currency &c : m_totaux)
        r << texteValeur(c);
    return r;
}

int graphiq1::facesProfondeur() const
{
    // Two faces per month: 24 once a chart is drawn in 3D, 0 in 2D or before the first chart.
    return int(m_faces.size());
}

void graphiq1::Commande4_Click()
{
    if (plat::imprimanteInstallee()) {
        QPainter p(&plat::imprimante());
        const QRect page = p.viewport();
        // The window is enlarged or reduced to fit the page without distortion: 1200 by 800 on a
        // page of 3000 by 4000 prints at 3000 by 2000. setWindow then lets render work in the
        // window's own pixels.
        const QSize taille = size().scaled(page.size(), Qt::KeepAspectRatio);
        p.setViewport(QRect(page.topLeft(), taille));
        p.setWindow(rect());
        render(&p);
        return;
    }
    m_pdf = plat::nouveauFichierPdf(windowTitle());
    // The PDF writer does not create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(m_pdf).absolutePath());
    QPdfWriter pdf(m_pdf);
    pdf.setPageOrientation(QPageLayout::Landscape);
    {
        // The inner block ends the painter, and so completes the PDF, before the message announces
        // the file.
        QPainter p(&pdf);
        if (!p.isActive()) {
            plat::MsgBox(QStringLiteral("Le fichier %1 ne peut pas être écrit.")
                             .arg(QDir::toNativeSeparators(m_pdf)),
                         plat::vbExclamation);
            // Cleared so that m_pdf does not name a file that could not be written.
            m_pdf.clear();
            return;
        }
        const QRect page = p.viewport();
        const QSize taille = size().scaled(page.size(), Qt::KeepAspectRatio);
        p.setViewport(QRect(page.topLeft(), taille));
        p.setWindow(rect());
        render(&p);
    }
    plat::MsgBox(
        QStringLiteral(
            "Aucune imprimante n'est installée : l'écran a été enregistré dans le fichier\n%1")
            .arg(QDir::toNativeSeparators(m_pdf)),
        plat::vbInformation);
}

bool graphiq1::enregistrerGraphique(const QString &chemin)
{
    bool ok;
    // The ending decides the format, without regard to case; a name not ending in .pdf is written
    // as PNG data.
    if (chemin.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter pdf(chemin);
        pdf.setPageOrientation(QPageLayout::Landscape);
        QPainter p(&pdf);
        ok = p.isActive();
        // The render of a graphics view fits its contents to the page by itself, so no viewport is
        // set here, unlike in Commande4_Click. The painter is declared after the writer and is
        // therefore destroyed first, as it must be.
        if (ok)
            Graph1->render(&p);
    } else {
        ok = Graph1->grab().save(chemin, "PNG");
    }
    if (!ok)
        plat::MsgBox(QStringLiteral("Le fichier %1 ne peut pas être écrit.")
                         .arg(QDir::toNativeSeparators(chemin)),
                     plat::vbExclamation);
    return ok;
}
