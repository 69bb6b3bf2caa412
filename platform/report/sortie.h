#pragma once
// Where laid-out pages go: painted on a page, a PDF file, the printer, the preview window.
// Pages are drawn on the template's text grid with a fixed-pitch font scaled to the page, so
// what prints is line for line the engine's text rendering.
#include "platform/report/edition.h"
#include <QWidget>

class QPainter;
class QPrinter;
class QPrintPreviewWidget;
class QLabel;
class QPushButton;

namespace plat {

// Draws page `index` (0-based) of the edition in `zone` (device coordinates).
void dessinerPage(QPainter &p, const EditionMiseEnPage &e, int index, const QRectF &zone);
// Draws every page on a printer already set up; throws ErreurEdition 9030 when it refuses.
void imprimerSur(QPrinter &imprimante, const EditionMiseEnPage &e);
// Writes the edition as a PDF file (A4 in the template's orientation); throws 9031.
void ecrirePdf(const EditionMiseEnPage &e, const QString &chemin);

// The printer of the program, as the printer set-up dialog left it.
QPrinter &imprimante();
bool imprimanteInstallee();
// The printer set-up dialog (printer, paper): governs later printing. The orientation stays
// the template's, as its columns are laid out for it.
void configurerImprimante(QWidget *parent = nullptr);
// Prints on the program's printer or, when none is installed, writes a PDF file in
// DemandeEdition::dossierPdf() and tells the user where. Returns the PDF path, or "".
QString imprimerOuEnregistrer(const EditionMiseEnPage &e);
// Path of a new time-stamped PDF file in DemandeEdition::dossierPdf().
QString nouveauFichierPdf(const QString &titre);

// The preview window of one run: not modal, deleted when closed.
class ApercuEdition : public QWidget
{
    Q_OBJECT
public:
    explicit ApercuEdition(const EditionMiseEnPage &e, QWidget *parent = nullptr);
    ~ApercuEdition() override;
    const EditionMiseEnPage &edition() const { return m_edition; }

    QPushButton *Cde_Imprimer = nullptr;
    QPushButton *Cde_Pdf = nullptr;
    QPushButton *Cde_Fermer = nullptr;

    void Cde_Imprimer_Click();
    void Cde_Pdf_Click();

private:
    EditionMiseEnPage m_edition;
    QPrinter *m_imprimanteApercu = nullptr;
    QPrintPreviewWidget *m_vue = nullptr;
    QLabel *m_pages = nullptr;
    int m_pageVoulue = 1;
};

} // namespace plat
