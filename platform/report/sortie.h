#pragma once
// Where laid-out pages go: painted on a page, a PDF file, the printer, the preview window.
// Pages are drawn on the template's text grid with a fixed-pitch font scaled to the page, so
// what prints is line for line the engine's text rendering. Each page is laid out when it is
// drawn and dropped afterwards.
#include "platform/report/composition.h"
#include "platform/report/edition.h"
#include <QWidget>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;
class QLabel;
class QPushButton;

namespace plat {

// Draws one page of `colonnes` x `lignes` characters in `zone` (device coordinates).
void dessinerPage(QPainter &p, const PageEditee &page, int colonnes, int lignes,
                  const QRectF &zone);
// Draws every page on a printer already set up; throws ErreurEdition 9030 when it refuses.
void imprimerSur(QPrinter &imprimante, const Composition &c);
// Writes the edition as a PDF file (A4 in the template's orientation); throws 9031.
void ecrirePdf(const Composition &c, const QString &chemin);

// The printer of the program, as the printer set-up dialog left it.
QPrinter &imprimante();
bool imprimanteInstallee();
// The printer set-up dialog (printer, paper): governs later printing. The orientation stays
// the template's, as its columns are laid out for it.
void configurerImprimante(QWidget *parent = nullptr);
// Prints on the program's printer or, when none is installed, writes a PDF file in
// DemandeEdition::dossierPdf() and tells the user where. Returns the PDF path, or "".
QString imprimerOuEnregistrer(const Composition &c);
// Path of a new time-stamped PDF file in DemandeEdition::dossierPdf().
QString nouveauFichierPdf(const QString &titre);

// One page at a time, drawn on an A4 sheet fitted to the view when it is shown.
class VuePage : public QWidget
{
    Q_OBJECT
public:
    explicit VuePage(std::shared_ptr<const Composition> c, QWidget *parent = nullptr);
    int page() const { return m_page; } // 1-based
    int nombrePages() const;
    void allerA(int page); // bounded to the pages there are

signals:
    void pageChangee(int page);

protected:
    void paintEvent(QPaintEvent *) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::shared_ptr<const Composition> m_c;
    int m_page = 1;
    mutable std::optional<PageEditee> m_dessinee; // the page shown, laid out once
    int m_pageDessinee = 0;
    int m_molette = 0;
};

// The preview window of one run: not modal, deleted when closed.
class ApercuEdition : public QWidget
{
    Q_OBJECT
public:
    explicit ApercuEdition(std::shared_ptr<const Composition> c, QWidget *parent = nullptr);
    ~ApercuEdition() override;
    // Every page laid out (checks and tests).
    const EditionMiseEnPage &edition() const;
    const Composition &composition() const { return *m_c; }

    QPushButton *Cde_Imprimer = nullptr;
    QPushButton *Cde_Pdf = nullptr;
    QPushButton *Cde_Fermer = nullptr;

    void Cde_Imprimer_Click();
    void Cde_Pdf_Click();

private:
    std::shared_ptr<const Composition> m_c;
    mutable std::optional<EditionMiseEnPage> m_edition;
    VuePage *m_vue = nullptr;
    QLabel *m_pages = nullptr;
};

} // namespace plat
