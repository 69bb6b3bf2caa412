/*
 * Edits the labels of a table's columns on top of the shared grid editor, to which it supplies the
 * layout, the lists, the grid columns and the checks. Opening the window leaves the two entry
 * buttons disabled; choosing a table fills the column list from the database and enables them.
 * Choosing a column already in the grid selects its row, and chargerLigne copies a row back to the
 * entry boxes. Both constructors share construire and differ in the database that ouvrirBase
 * opens.
 */
#include "tableadmin/fdico.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Fdico::Fdico(QWidget *parent) : FenetreEditeur(parent), EditeurGrille(this)
{
    construire();
}

Fdico::Fdico(const QString &chemin, const QString &connect, QWidget *parent)
    : FenetreEditeur(parent), EditeurGrille(this), m_baseDonnee(true), m_chemin(chemin),
      m_connect(connect)
{
    construire();
}

void Fdico::construire()
{
    setObjectName(QStringLiteral("Fdico"));
    setWindowTitle(QStringLiteral("Gestion dictionnaire"));
    // Its place in the main window, which the main window reads when it shows it.
    setProperty("place", QPoint(plat::twips(1000), plat::twips(1000)));
    // The object names run opposite to the member names: the key box, member Box0, is named
    // "Box1", and the line box, member Box1, is named "Box0". Code here uses the members, whereas
    // a lookup by object name needs the other number.
    Modele m;
    m.longueurCle = 16;
    m.longueurLigne = 16;
    m.nomBoiteCle = QStringLiteral("Box1");
    m.nomCacheCle = QStringLiteral("texte1");
    m.nomBoiteLigne = QStringLiteral("Box0");
    m.nomCacheLigne = QStringLiteral("texte0");
    m.panneaux = false;
    m.ligneActiveOuverture = false;
    m.listesTriees = false;
    // The lines below use Box0, Box1 and Cadre1, so the editor has to be built first.
    construireEditeur(m);
    Etiquette0->setText(QStringLiteral("          Table :"));
    Box0->setFixedWidth(plat::twips(2400));
    Box1->setFixedWidth(plat::twips(2400));
    auto *ligne = new QHBoxLayout;
    auto *l = new QLabel(QStringLiteral("Libellé :"), Cadre1);
    texte2 = new QLineEdit(Cadre1);
    texte2->setObjectName(QStringLiteral("texte2"));
    plat::limiterSaisie(texte2, 30);
    l->setBuddy(texte2);
    ligne->addWidget(l);
    ligne->addWidget(texte2, 1);
    zoneLigne()->addLayout(ligne);
    // The column combo has no label of its own on the original; it gets one for assistive tools.
    Box1->setAccessibleName(QStringLiteral("Colonne"));
    // Limited to the label box; the handler does nothing when the focus is elsewhere.
    plat::installerSelectionFocus(this, [this] {
        if (QApplication::focusWidget() == texte2)
            SelectionnerTexte();
    });
}

// The flag decides, not the path, so an empty path given to the second constructor is still used
// as given.
plat::Base Fdico::ouvrirBase() const
{
    if (m_baseDonnee)
        return plat::Base::ouvrir(m_chemin, m_connect);
    return EditeurGrille::ouvrirBase();
}

void Fdico::chargerFenetre()
{
    resize(plat::twips(7665), plat::twips(5085));
    // The buttons are disabled after this call so that the load can't leave them enabled.
    chargerEditeur();
    // Nothing to edit before a table is chosen.
    Cde_Ajout->setEnabled(false);
    Cde_Nouv->setEnabled(false);
}

// The dictionary's own table is left out, whatever the case of its name.
void Fdico::remplirListes()
{
    QStringList tables;
    for (const QString &t : base().tables())
        if (plat::UCase(plat::Trim(t)) != QLatin1String("DICO"))
            tables << plat::Trim(t);
    Box0->remplir(tables);
}

// The order matters: index 0 is the column and index 1 the label, and the width, search and row
// loading code rely on these numbers.
QList<EditeurLignes::Colonne> Fdico::colonnes() const
{
    return {{.champ = QStringLiteral("colonne"), .entete = QStringLiteral("Colonne"),
             .code = &codeLigne},
            {.champ = QStringLiteral("libelle"), .entete = QStringLiteral("Libellé"),
             .boite = texte2}};
}

// Widget widths are in pixels and the grid takes twips, hence the conversion; the grid columns
// line up in width with the boxes.
void Fdico::dimensionnerGrille()
{
    grille->setLargeurColonne(0, plat::enTwips(Box1->width()));
    grille->setLargeurColonne(1, plat::enTwips(texte2->width()));
}

// The key is turned into the database's own table name before its columns are read. If no table
// matches, the list is emptied, but the buttons are enabled all the same.
void Fdico::apresCleChoisie()
{
    QStringList colonnes;
    surBase([&] {
        const QString table = base().nomTable(plat::UCase(cle()));
        if (!table.isEmpty())
            for (const QString &c : base().colonnes(table))
                colonnes << plat::UCase(plat::Trim(c));
    });
    Box1->remplir(colonnes);
    Cde_Ajout->setEnabled(true);
    Cde_Nouv->setEnabled(true);
}

void Fdico::apresChoixValeur()
{
    // A column already in the grid: its row becomes the selected one.
    const QString c = plat::Trim(texte1->text());
    // The search starts after the header rows and stops at the first match, comparing trimmed text
    // with case respected. With no match the selection stays as it was.
    for (int r = PremiereLigne; r < grille->Rows(); ++r) {
        if (plat::Trim(valeur(r, 0).toString()) == c) {
            grille->selectionner(r, 0, r, grille->Cols() - 1);
            // Called by hand so that the editor follows the selection just set.
            grille_SelChange();
            return;
        }
    }
}

void Fdico::chargerLigne(int ligne)
{
    texte1->setText(grille->texte(ligne, 0));
    texte2->setText(grille->texte(ligne, 1));
}

bool Fdico::controlerLigne()
{
    // The state starts as passed, then the column is checked before the table; the first failure
    // ends the check with its message and the box concerned.
    etat().EtatControle = ControleEtat::Passe;
    if (!codeLigne.prendre())
        return refuser(QStringLiteral("colonne invalide"), Box1);
    if (!codeCle.prendre())
        return refuser(QStringLiteral("table invalide"), Box0);
    return true;
}
