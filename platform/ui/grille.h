#pragma once
// The line grid of the editors, day sheets and matching window.
//
// Rows are numbered as the windows number them: row 0 is the one fixed header row (shown as the
// table's header), rows 1 .. Rows()-1 below it; Rows() counts the header. The grid always keeps
// at least one row below its header (the editors keep it as a placeholder 1 twip high and put
// their lines from row 2). Columns 0 .. Cols()-1; no fixed column. Widths and heights in twips.
//
// The selection is one rectangle (SelStartRow .. SelEndRow, SelStartCol .. SelEndCol) that code
// reads and sets; its highlight can be switched off, the selection staying. selectionUtilisateur()
// tells that the user selected cells (mouse or keyboard); setting the selection from code does
// not raise it. The cells are not editable in place.
#include <QTableWidget>
#include <QVector>

namespace plat {

class Grille : public QTableWidget
{
    Q_OBJECT
public:
    enum Alignement { Gauche, Droite, Centre };

    explicit Grille(QWidget *parent = nullptr);

    int Rows() const { return rowCount() + 1; }
    void setRows(int n); // at least 2
    int Cols() const { return columnCount(); }
    void setCols(int n);

    QString texte(int ligne, int colonne) const;
    void setTexte(int ligne, int colonne, const QString &texte);
    // The cells of a row joined by tabs.
    QString texteLigne(int ligne) const;

    // Appends a row (or inserts it before row `avant`) whose cells are separated by tabs.
    void ajouterLigne(const QString &cellulesSepareesParTab, int avant = -1);
    // The text of a line from its cells: a tab inside a cell (pasted into a box) becomes a
    // blank, so it cannot push the next cells out of place.
    static QString ligne(const QStringList &cellules);
    static QString cellule(QString texte);
    // Removes row `ligne` (1 .. Rows()-1). The last row below the header cannot be removed: its
    // cells are emptied instead, as the original grid kept it. False when `ligne` is out of range.
    bool supprimerLigne(int ligne);
    // Removes every row from `premiere` on.
    void supprimerLignesDepuis(int premiere);

    int SelStartRow() const { return m_sel.l0; }
    int SelEndRow() const { return m_sel.l1; }
    int SelStartCol() const { return m_sel.c0; }
    int SelEndCol() const { return m_sel.c1; }
    void setSelStartRow(int v);
    void setSelEndRow(int v);
    void setSelStartCol(int v);
    void setSelEndCol(int v);
    void selectionner(int ligneDebut, int colonneDebut, int ligneFin, int colonneFin);

    bool surbrillance() const { return m_surbrillance; }
    void setSurbrillance(bool oui);

    // Rows are selected whole by the user.
    void setSelectionLigneEntiere(bool oui);

    // For grids where a choice acts on the rows (marking): the arrow keys (with Shift, a block)
    // move the selection without raising selectionUtilisateur, and the space bar raises it for
    // the rows selected, as a completed mouse selection does.
    void setChoixParEspace(bool oui) { m_choixParEspace = oui; }

    int largeurColonne(int colonne) const; // twips
    void setLargeurColonne(int colonne, int twips);
    int hauteurLigne(int ligne) const; // twips
    void setHauteurLigne(int ligne, int twips);
    // Alignment of the column's cells, header included.
    void setAlignementColonne(int colonne, Alignement a);

signals:
    void selectionUtilisateur();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    struct Sel
    {
        int l0 = 1, c0 = 0, l1 = 1, c1 = 0;
    };
    void appliquerSelection();
    void appliquerCouleurs();
    void surSelectionModele();
    bool lireSelectionModele();
    QTableWidgetItem *cellule(int ligne, int colonne, bool creer);
    Qt::Alignment alignementQt(int colonne) const;

    Sel m_sel;
    bool m_surbrillance = true;
    bool m_parCode = false;
    bool m_sourisEnfoncee = false;
    bool m_enAttente = false; // a user selection waits for the mouse button to be released
    bool m_choixParEspace = false;
    bool m_clavier = false;  // a key is moving the selection
    QVector<int> m_largeurs; // twips as set, so they read back exactly
    QVector<int> m_hauteurs; // by row number; -1 default
    QVector<Alignement> m_alignements;
};

} // namespace plat
