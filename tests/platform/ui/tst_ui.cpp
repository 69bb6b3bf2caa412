/*
 * Checks the platform's Qt widgets and input helpers by driving them as code and as a user would,
 * then comparing their state and the signals they sent. Qt Test runs each private slot as a test
 * of its own, and a slot ending in _data supplies rows to the test of the same name. There is no
 * shared fixture: a test builds its widgets locally, so the order of the tests does not matter.
 * Within a test the steps build on each other, and signal counts are cumulative from the moment
 * the spy is created. Tests that send mouse clicks or depend on focus first show the window and
 * wait until it is exposed or active.
 */
#include <QtTest>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QHeaderView>
#include "platform/ui/combosaisie.h"
#include "platform/ui/fenetrefille.h"
#include "platform/ui/grille.h"
#include "platform/ui/listesfichiers.h"
#include "platform/ui/listetriee.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"

// Qt Test finds the tests through the meta-object, so a new test must be declared under private
// slots or it will not run. A _data slot is matched to its test by name alone.
class TstUi : public QObject
{
    Q_OBJECT
private slots:
    void twipsEnPixels_data();
    void twipsEnPixels();
    void grilleLignesParNumero();
    void grilleDerniereLigneGardee();
    void grilleSelectionParCode();
    void grilleSelectionUtilisateur();
    void grilleLargeursEtAlignement();
    void grilleChoixParEspace();
    void comboTexteParCodeCommeSaisie();
    void comboChoixDansLaListe();
    void comboRemplirGardeLeTexte();
    void comboEstDansListe_data();
    void comboEstDansListe();
    void comboListeFermee();
    void saisieLimitee();
    void saisieMajuscules();
    void selectionAuFocus();
    void listeTriee();
    void listesFichiers();
    void fenetreFilleToucheEntree();
};

void TstUi::twipsEnPixels_data()
{
    // QFETCH looks columns up by name at run time, so the names and types here must agree with
    // those fetched in twipsEnPixels().
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("px");
    // The rows rest on 15 twips to a pixel: 1980 / 15 = 132. One twip is 0.07 pixel and becomes 0,
    // which the grid tests use to hide rows and columns; 8 is the first whole value above the half
    // (7.5) and becomes 1.
    QTest::newRow("1 twip") << 1 << 0;
    QTest::newRow("15") << 15 << 1;
    QTest::newRow("1875 rate box") << 1875 << 125;
    QTest::newRow("1980") << 1980 << 132;
    QTest::newRow("6675") << 6675 << 445;
    QTest::newRow("half rounds up") << 8 << 1;
}

void TstUi::twipsEnPixels()
{
    QFETCH(int, t);
    QFETCH(int, px);
    QCOMPARE(plat::twips(t), px);
}

void TstUi::grilleLignesParNumero()
{
    // Grid row numbers include the header: row 0 is the header and the data rows start at 1.
    // Rows() counts the header too.
    plat::Grille g;
    g.setCols(3);
    QCOMPARE(g.Rows(), 2); // header + one row, as the original kept
    g.setTexte(0, 0, QStringLiteral("Projet"));
    // Tabs separate the cells. The initial row 1 stays empty and is not filled by the first add,
    // so A, B and C land in rows 2, 3 and 4.
    g.ajouterLigne(QStringLiteral("A\t1,00\t0,15"));
    g.ajouterLigne(QStringLiteral("B\t2,00"));
    g.ajouterLigne(QStringLiteral("C\t3,00\t0,46\textra"));
    QCOMPARE(g.Rows(), 5);
    QCOMPARE(g.texte(0, 0), QStringLiteral("Projet"));
    QCOMPARE(g.texte(2, 0), QStringLiteral("A"));
    QCOMPARE(g.texte(3, 2), QString());                         // missing cell is empty
    QCOMPARE(g.texteLigne(4), QStringLiteral("C\t3,00\t0,46")); // cells beyond Cols dropped
    // Removing B moves C from row 4 to row 3. Four rows are left, numbered 0 to 3, so row 4 is
    // refused further down.
    QVERIFY(g.supprimerLigne(3));
    QCOMPARE(g.Rows(), 4);
    QCOMPARE(g.texte(3, 0), QStringLiteral("C"));
    QVERIFY(!g.supprimerLigne(0)); // the header is not a row
    QVERIFY(!g.supprimerLigne(4));
    g.ajouterLigne(QStringLiteral("Z"), 2); // insert before row 2
    QCOMPARE(g.texte(2, 0), QStringLiteral("Z"));
    QCOMPARE(g.texte(3, 0), QStringLiteral("A"));
    // Removes row 2 and everything after it, which leaves the header and the empty row 1.
    g.supprimerLignesDepuis(2);
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.texte(0, 0), QStringLiteral("Projet"));

    // A tab pasted into a cell's text stays in its cell.
    g.ajouterLigne(
        plat::Grille::ligne({QStringLiteral("F\tZ"), QStringLiteral("2,00"), QString()}));
    // If the tab had survived, the text would have split into F and Z and pushed 2,00 into column
    // 2.
    QCOMPARE(g.texte(2, 0), QStringLiteral("F Z"));
    QCOMPARE(g.texte(2, 1), QStringLiteral("2,00"));
    QCOMPARE(g.texte(2, 2), QString());
}

void TstUi::grilleDerniereLigneGardee()
{
    plat::Grille g;
    g.setCols(2);
    // Row 1 is the only row under the header here, the one case where supprimerLigne() succeeds
    // without lowering Rows().
    g.setTexte(1, 0, QStringLiteral("x"));
    g.setHauteurLigne(1, 1);
    QVERIFY(g.supprimerLigne(1)); // emptied, not removed
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.texte(1, 0), QString());
    g.ajouterLigne(QStringLiteral("L2"));
    QCOMPARE(g.hauteurLigne(1), 1); // the placeholder keeps its height
    // rowHeight() is the Qt table's own method and does not count the header, so its row 0 is grid
    // row 1. The height of 1 twip comes to 0 pixels: the row is hidden but still there.
    QCOMPARE(g.rowHeight(0), 0);
    QVERIFY(g.rowHeight(1) > 0);
}

void TstUi::grilleSelectionParCode()
{
    plat::Grille g;
    g.setCols(3);
    QSignalSpy spy(&g, &plat::Grille::selectionUtilisateur);
    // Row 1 is already present, so the labels L2 to L5 match the grid rows they land in.
    for (int i = 0; i < 4; ++i)
        g.ajouterLigne(QStringLiteral("L%1\ta\tb").arg(i + 2));
    g.setSelStartRow(3);
    g.setSelEndRow(4);
    g.setSelStartCol(0);
    g.setSelEndCol(2);
    QCOMPARE(g.SelStartRow(), 3);
    QCOMPARE(g.SelEndRow(), 4);
    QCOMPARE(g.SelEndCol(), 2);
    // Rows 3 to 4 by columns 0 to 2 make 2 x 3 = 6 selected cells.
    QCOMPARE(g.selectionModel()->selectedIndexes().size(), 6);
    g.setSurbrillance(false); // highlight off keeps the selection
    QCOMPARE(g.SelStartRow(), 3);
    QCOMPARE(g.selectionModel()->selectedIndexes().size(), 6);
    // The selection is made invisible by painting it in the background colour, so the selection
    // model need not be touched.
    QVERIFY(g.palette().color(QPalette::Active, QPalette::Highlight) ==
            g.palette().color(QPalette::Active, QPalette::Base));
    g.setSurbrillance(true);
    QVERIFY(g.palette().color(QPalette::Active, QPalette::Highlight) !=
            g.palette().color(QPalette::Active, QPalette::Base));
    // The rows go from the bottom up: six rows become four, the last one is row 3, and the end of
    // the selection, which was 4, has to follow.
    g.supprimerLigne(5);
    g.supprimerLigne(4); // selection pulled back inside the grid
    QCOMPARE(g.SelEndRow(), 3);
    QCOMPARE(spy.count(), 0); // nothing of this is the user's
}

void TstUi::grilleSelectionUtilisateur()
{
    plat::Grille g;
    g.setCols(3);
    g.resize(400, 300);
    for (int i = 0; i < 3; ++i)
        g.ajouterLigne(QStringLiteral("L%1\ta\tb").arg(i + 2));
    g.show();
    // The cell rectangles used for the clicks are only meaningful once the grid has been laid out
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy spy(&g, &plat::Grille::selectionUtilisateur);

    // Model indexes leave out the header, so model row 2 is grid row 3.
    const QRect r = g.visualRect(g.model()->index(2, 1)); // grid row 3, column 1
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(g.SelStartRow(), 3);
    QCOMPARE(g.SelStartCol(), 1);

    // The handler widens the selection: code, no event.
    g.selectionner(3, 0, 3, 2);
    // Because selectionner() is silent, a handler can call it without setting off its own signal
    // again.
    QCOMPARE(spy.count(), 1);
    // A second click on a cell of the same selection is still a choice.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(spy.count(), 2);

    // Keyboard: moving down selects the next row.
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    // Only a lower bound is checked, as one key press may report more than once; the header check
    // below therefore compares with a saved count.
    QVERIFY(spy.count() >= 3);
    QCOMPARE(g.SelStartRow(), 4);

    // The header row selects nothing.
    const int avant = spy.count();
    QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(spy.count(), avant);
    QCOMPARE(g.SelStartRow(), 4);

    // Whole rows.
    g.setSelectionLigneEntiere(true);
    const QRect r2 = g.visualRect(g.model()->index(1, 0));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r2.center());
    // Model row 1 is grid row 2. The click was on column 0 alone, yet the selection reaches column
    // 2, the last of the three.
    QCOMPARE(g.SelStartRow(), 2);
    QCOMPARE(g.SelStartCol(), 0);
    QCOMPARE(g.SelEndCol(), 2);
}

// Marking grids: the arrows only move; the space bar chooses the row, or the block selected
// with Shift; the mouse still chooses at once.
void TstUi::grilleChoixParEspace()
{
    plat::Grille g;
    g.setCols(2);
    g.setChoixParEspace(true);
    g.setSelectionLigneEntiere(true);
    g.resize(400, 300);
    for (int i = 0; i < 4; ++i)
        g.ajouterLigne(QStringLiteral("L%1\ta").arg(i + 1));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy spy(&g, &plat::Grille::selectionUtilisateur);
    g.setFocus();
    // Selecting by code sets the starting point: Down then goes from row 2 to row 3, and neither
    // step counts as a choice.
    g.selectionner(2, 0, 2, 1);
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(g.SelStartRow(), 3);
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(g.SelStartRow(), 3);
    QCOMPARE(g.SelEndRow(), 3);
    // Shift with Down stretches the block to rows 3 and 4 but still chooses nothing; the next
    // space reports the whole block once.
    QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(spy.count(), 2);
    // Start and end may come in either order after a keyboard extension, so only the bounds of the
    // block are compared.
    QCOMPARE(std::min(g.SelStartRow(), g.SelEndRow()), 3);
    QCOMPARE(std::max(g.SelStartRow(), g.SelEndRow()), 4);
    const QRect r = g.visualRect(g.model()->index(0, 0));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(spy.count(), 3);
    QCOMPARE(g.SelStartRow(), 1);
}

void TstUi::grilleLargeursEtAlignement()
{
    plat::Grille g;
    g.setCols(3);
    g.setLargeurColonne(0, 1980);
    g.setLargeurColonne(2, 1);
    QCOMPARE(g.largeurColonne(0), 1980); // reads back in twips
    QCOMPARE(g.columnWidth(0), 132);
    QCOMPARE(g.columnWidth(2), 0); // 1 twip hides the column
    g.ajouterLigne(QStringLiteral("A\t1,00"));
    // Set between two additions on purpose: the alignment must reach the row already there, the
    // row added later and the header cell.
    g.setAlignementColonne(1, plat::Grille::Droite);
    g.ajouterLigne(QStringLiteral("B\t2,00"));
    // item() leaves out the header as well: item(1, 1) belongs to the A line in grid row 2,
    // item(2, 1) to the B line in grid row 3.
    QVERIFY(g.item(1, 1)->textAlignment() & Qt::AlignRight);
    QVERIFY(g.item(2, 1)->textAlignment() & Qt::AlignRight);
    QVERIFY(g.horizontalHeaderItem(1)->textAlignment() & Qt::AlignRight);
    QVERIFY(g.item(1, 0)->textAlignment() & Qt::AlignLeft);
}

void TstUi::comboTexteParCodeCommeSaisie()
{
    plat::ComboSaisie c;
    c.show();
    // Two signals are kept apart throughout the combo tests: texteModifie for a change of text, by
    // code or by typing, and choisi for a pick from the list.
    QSignalSpy change(&c, &plat::ComboSaisie::texteModifie);
    QSignalSpy choix(&c, &plat::ComboSaisie::choisi);
    c.setTexte(QStringLiteral("P01"));
    QCOMPARE(change.count(), 1);
    QCOMPARE(c.texte(), QStringLiteral("P01"));
    c.setTexte(QStringLiteral("P01")); // unchanged text: no change
    QCOMPARE(change.count(), 1);
    c.setFocus();
    QTest::keyClicks(c.lineEdit(), QStringLiteral("x"));
    QCOMPARE(change.count(), 2);
    // The x is added at the end, so neither setTexte() nor the focus may leave the text selected;
    // otherwise the key would replace P01.
    QCOMPARE(c.texte(), QStringLiteral("P01x")); // no completion, no re-casing
    QCOMPARE(choix.count(), 0);
}

void TstUi::comboChoixDansLaListe()
{
    plat::ComboSaisie c;
    c.setTrie(true);
    c.remplir({QStringLiteral("b2"), QStringLiteral("A1"), QStringLiteral("a0")});
    // The order ignores case. A case-sensitive sort would put A1 before a0.
    QCOMPARE(c.elements(),
             (QStringList{QStringLiteral("a0"), QStringLiteral("A1"), QStringLiteral("b2")}));
    QSignalSpy change(&c, &plat::ComboSaisie::texteModifie);
    QSignalSpy choix(&c, &plat::ComboSaisie::choisi);
    c.show();
    c.setFocus();
    QTest::keyClick(&c, Qt::Key_Down); // the user steps into the list
    QCOMPARE(choix.count(), 1);
    QCOMPARE(change.count(), 0);
    // The first argument of choisi is the index of the item picked.
    QCOMPARE(c.texte(), c.itemText(choix.at(0).at(0).toInt()));
    // Typing "A" on its own does not complete to "A1".
    c.lineEdit()->clear();
    QTest::keyClicks(c.lineEdit(), QStringLiteral("A"));
    QCOMPARE(c.texte(), QStringLiteral("A"));
    // A code typed whole and left (Enter, focus out) is typed text, not a choice.
    QTest::keyClicks(c.lineEdit(), QStringLiteral("1"));
    QTest::keyClick(c.lineEdit(), Qt::Key_Return);
    // Sent by hand to stand for leaving the field, without having to move the focus.
    emit c.lineEdit()->editingFinished();
    QCOMPARE(choix.count(), 1);
    // The two typed characters make the two changes. Clearing the line edit directly, Return and
    // editingFinished add none.
    QCOMPARE(change.count(), 2);
    QCOMPARE(c.texte(), QStringLiteral("A1"));
    c.lineEdit()->clear();
    QTest::keyClicks(c.lineEdit(), QStringLiteral("A"));
    c.ajouterElement(QStringLiteral("a5"));
    // Sorting also applies to a single addition: a0, A1, a5, b2 puts a5 at index 2.
    QCOMPARE(c.itemText(2), QStringLiteral("a5"));
    QVERIFY(c.retirerElement(QStringLiteral("A1")));
    QVERIFY(!c.retirerElement(QStringLiteral("zz")));
    QCOMPARE(c.texte(), QStringLiteral("A")); // list changes keep the text
}

void TstUi::comboRemplirGardeLeTexte()
{
    plat::ComboSaisie c;
    c.remplir({QStringLiteral("X1"), QStringLiteral("X2")});
    c.setTexte(QStringLiteral("X2"));
    QSignalSpy change(&c, &plat::ComboSaisie::texteModifie);
    QSignalSpy choix(&c, &plat::ComboSaisie::choisi);
    // A refill replaces the items but must leave the text alone, whether or not it is in the new
    // list, and must send neither signal.
    c.remplir({QStringLiteral("X3"), QStringLiteral("X2"), QStringLiteral("X1")});
    QCOMPARE(c.texte(), QStringLiteral("X2"));
    c.setTexte(QStringLiteral("pas dans la liste"));
    c.remplir({QStringLiteral("X1")});
    QCOMPARE(c.texte(), QStringLiteral("pas dans la liste"));
    QCOMPARE(change.count(), 1); // only the setTexte
    QCOMPARE(choix.count(), 0);
}

void TstUi::comboEstDansListe_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("dans");
    // These rows are judged against the list AB, "CD  " and EF filled in comboEstDansListe().
    // Spaces at both ends are ignored on the text and on the item; case, inner spaces and tabs
    // count, and the whole item must match.
    QTest::newRow("exact") << "AB" << true;
    QTest::newRow("blanks around") << "  AB  " << true;
    QTest::newRow("item with blanks") << "CD" << true;
    QTest::newRow("lower case") << "ab" << false;
    QTest::newRow("prefix") << "A" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("inner blank kept") << "A B" << false;
    QTest::newRow("tab is not a blank") << "AB\t" << false;
}

void TstUi::comboEstDansListe()
{
    QFETCH(QString, texte);
    QFETCH(bool, dans);
    plat::ComboSaisie c;
    c.remplir({QStringLiteral("AB"), QStringLiteral("CD  "), QStringLiteral("EF")});
    c.setTexte(texte);
    QCOMPARE(c.estDansListe(), dans);
}

void TstUi::comboListeFermee()
{
    plat::ComboSaisie c(nullptr, plat::ComboSaisie::Mode::ListeFermee);
    // A combo that is not editable has no line edit: lineEdit() returns null, which matters to
    // code that handles both modes.
    QVERIFY(!c.isEditable());
    c.remplir({QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("Like")});
    QSignalSpy change(&c, &plat::ComboSaisie::texteModifie);
    c.setTexte(QStringLiteral("<>"));
    QCOMPARE(c.texte(), QStringLiteral("<>"));
    QCOMPARE(change.count(), 1);
    c.setTexte(QStringLiteral("hors liste")); // a closed list only shows its items
    QVERIFY(c.texte().isEmpty());
}

void TstUi::saisieLimitee()
{
    QLineEdit e;
    plat::limiterSaisie(&e, 4);
    e.show();
    e.setFocus();
    QTest::keyClicks(&e, QStringLiteral("ABCDEF"));
    QCOMPARE(e.text(), QStringLiteral("ABCD"));
    // The limit of 4 binds the user, not the code: this text has 12 characters. QLineEdit's own
    // maximum length would cut it on setText().
    e.setText(QStringLiteral("1 234 567,89")); // code-set formatted amount survives
    QCOMPARE(e.text(), QStringLiteral("1 234 567,89"));
    // The cursor goes to the end with nothing selected, so the next key could only lengthen the
    // text.
    e.end(false);
    QTest::keyClicks(&e, QStringLiteral("0")); // but does not grow by typing
    QCOMPARE(e.text(), QStringLiteral("1 234 567,89"));
    e.insert(QStringLiteral("0")); // nor by a paste
    QCOMPARE(e.text(), QStringLiteral("1 234 567,89"));
    QTest::keyClick(&e, Qt::Key_Backspace); // and can be shortened
    QCOMPARE(e.text(), QStringLiteral("1 234 567,8"));
    e.selectAll();
    // The first key replaces all 11 characters, so the length falls to 1 and then grows to 2,
    // within the limit.
    QTest::keyClicks(&e, QStringLiteral("12")); // typing over a selection
    QCOMPARE(e.text(), QStringLiteral("12"));
}

void TstUi::saisieMajuscules()
{
    QLineEdit e;
    plat::limiterSaisie(&e, 8);
    plat::majusculesSaisie(&e);
    e.show();
    e.setFocus();
    QTest::keyClicks(&e, QStringLiteral("ab c-z1234x"));
    // Eleven characters are typed and the first eight are kept, the space and the hyphen included.
    QCOMPARE(e.text(), QStringLiteral("AB C-Z12")); // both behaviours on one box
    e.setText(QStringLiteral("code mixte"));
    // Text set by code keeps its case, and its 10 characters exceed the limit of 8 without being
    // cut.
    QCOMPARE(e.text(), QStringLiteral("code mixte"));
}

void TstUi::selectionAuFocus()
{
    QWidget fenetre;
    auto *lay = new QVBoxLayout(&fenetre);
    auto *texte = new QLineEdit(QStringLiteral("AB  "), &fenetre);
    auto *combo = new plat::ComboSaisie(&fenetre);
    auto *bouton = new QPushButton(QStringLiteral("OK"), &fenetre);
    auto *ferme = new plat::ComboSaisie(&fenetre, plat::ComboSaisie::Mode::ListeFermee);
    lay->addWidget(texte);
    lay->addWidget(combo);
    lay->addWidget(bouton);
    lay->addWidget(ferme);
    combo->setTexte(QStringLiteral("  P1 "));
    QList<QWidget *> appels;
    // Stands in for the shell's procedure: it works on the application's focus widget.
    plat::installerSelectionFocus(&fenetre, [&appels] {
        QWidget *w = QApplication::focusWidget();
        appels << w;
        QLineEdit *le = qobject_cast<QLineEdit *>(w);
        // With an editable combo the focus widget is the combo itself, not its inner line edit, so
        // the editor has to be fetched from it. For a closed list this gives null and the step
        // below is skipped.
        if (auto *cb = qobject_cast<QComboBox *>(w))
            le = cb->lineEdit();
        if (le) {
            le->setText(plat::sansBlancs(le->text()));
            le->selectAll();
        }
    });
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    // Showing the window may already have given a field the focus. Moving to the button, clearing
    // the record and restoring the blanks give a known start, so that texte->setFocus() is a real
    // focus change.
    bouton->setFocus();
    appels.clear();
    texte->setText(QStringLiteral("AB  "));
    QVERIFY(appels.isEmpty()); // a button: nothing
    ferme->setFocus();
    QVERIFY(appels.isEmpty()); // a closed list is no text box
    texte->setFocus();
    QCOMPARE(appels.size(), 1);
    QCOMPARE(appels.at(0), texte);
    QCOMPARE(texte->text(), QStringLiteral("AB"));
    QCOMPARE(texte->selectedText(), QStringLiteral("AB"));
    combo->setFocus();
    QCOMPARE(appels.size(), 2);
    QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("P1"));
    // A click that gives the focus keeps the selection.
    QTest::mouseClick(texte, Qt::LeftButton, {}, QPoint(3, texte->height() / 2));
    // Lets events still pending after the click run before the selection is checked, since a plain
    // click in a line edit would normally drop it.
    QTest::qWait(20);
    QCOMPARE(texte->selectedText(), QStringLiteral("AB"));
}

void TstUi::listeTriee()
{
    plat::ListeTriee t;
    // b and B are the same code when case is ignored, so the text after the tab decides: deux
    // before trois. A tab (9) sorts below a space (32), which puts the a line before the A * line.
    for (const char *s : {"b\tdeux", "A *\tclos", "a\tun", "B\ttrois", "C\tquatre"})
        t.ajouter(QString::fromUtf8(s));
    // Without regard to case; the tab after a code sorts before the closed mark.
    QCOMPARE(t.elements(), (QStringList{QStringLiteral("a\tun"), QStringLiteral("A *\tclos"),
                                        QStringLiteral("b\tdeux"), QStringLiteral("B\ttrois"),
                                        QStringLiteral("C\tquatre")}));
    t.vider();
    QCOMPARE(t.nombre(), 0);
}

void TstUi::listesFichiers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir d(dir.path());
    d.mkdir(QStringLiteral("sous"));
    for (const char *n : {"b.req", "A.REQ", "c.txt"}) {
        // Opening for writing creates an empty file, and the destructor closes it at the end of
        // each pass.
        QFile f(d.filePath(QString::fromLatin1(n)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    plat::ListeFichiers lf;
    lf.setDossier(dir.path());
    lf.setMotif(QStringLiteral("*.req"));
    // The pattern ignores case, so *.req also finds A.REQ, and the names are sorted. The folder
    // sous is never counted, not even under *.* below.
    QCOMPARE(lf.count(), 2);
    QCOMPARE(lf.item(0)->text(), QStringLiteral("A.REQ"));
    lf.setCurrentRow(1);
    QCOMPARE(lf.cheminChoisi(), d.filePath(QStringLiteral("b.req")));
    lf.setMotif(QStringLiteral("*.*"));
    QCOMPARE(lf.count(), 3);

    plat::ListeDossiers ld;
    ld.setDossier(dir.path());
    QCOMPARE(ld.item(0)->text(), QStringLiteral(".."));
    QCOMPARE(ld.item(1)->text(), QStringLiteral("sous"));
    QSignalSpy spy(&ld, &plat::ListeDossiers::dossierChange);
    // Stands for the user activating the entry; the list must then move into that folder and
    // announce it.
    emit ld.itemActivated(ld.item(1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(ld.dossier(), d.filePath(QStringLiteral("sous")));
}

void TstUi::fenetreFilleToucheEntree()
{
    QMdiArea principale;
    principale.resize(800, 600);
    // Plain pointers that own nothing: the child window owns its fields, and the MDI area takes
    // over the child through addSubWindow().
    struct Fille
    {
        plat::FenetreFille *f;
        QLineEdit *texte;
        QPlainTextEdit *memo;
        QPushButton *bouton;
    };
    auto creer = [&principale] {
        auto *f = new plat::FenetreFille;
        auto *lay = new QVBoxLayout(f);
        Fille r{f, new QLineEdit(f), new QPlainTextEdit(f),
                new QPushButton(QStringLiteral("Aj&outer"), f)};
        lay->addWidget(r.texte);
        lay->addWidget(r.memo);
        lay->addWidget(r.bouton);
        principale.addSubWindow(f)->show();
        return r;
    };
    const Fille a = creer();
    const Fille b = creer();
    principale.show();
    // Focus only takes effect in an active window, and ecouteEntree() is expected to follow the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&principale));
    QSignalSpy clicsA(a.bouton, &QPushButton::clicked);
    QSignalSpy clicsB(b.bouton, &QPushButton::clicked);

    // Without a default button nothing listens, even with the focus inside.
    a.texte->setFocus();
    QVERIFY(!a.f->ecouteEntree());
    QTest::keyClick(a.texte, Qt::Key_Return);
    QCOMPARE(clicsA.count(), 0);

    a.f->setBoutonDefaut(a.bouton);
    // Listening starts at once when the button is set while the focus is already inside; no new
    // focus change is needed.
    QVERIFY(a.f->ecouteEntree());
    QTest::keyClick(a.texte, Qt::Key_Return);
    QCOMPARE(clicsA.count(), 1);
    // The keypad's Enter carries KeypadModifier and still counts as a plain Enter, unlike the
    // Control combination below.
    QTest::keyClick(a.texte, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicsA.count(), 2);
    QTest::keyClick(a.texte, Qt::Key_Return, Qt::ControlModifier); // not a plain Enter
    QCOMPARE(clicsA.count(), 2);
    a.memo->setFocus();
    QTest::keyClick(a.memo, Qt::Key_Return); // the memo keeps its Enter
    QCOMPARE(clicsA.count(), 2);
    QCOMPARE(a.memo->toPlainText(), QStringLiteral("\n"));
    // Enter on another button presses that button, not the default one.
    auto *autre = new QPushButton(QStringLiteral("&Nouveau"), a.f);
    // Keeps the expected click from depending on QPushButton's own auto-default handling of
    // Return.
    autre->setAutoDefault(false);
    a.f->layout()->addWidget(autre);
    // A widget added to a window that is already visible stays hidden until shown, and could not
    // take the focus.
    autre->show();
    QSignalSpy clicsAutre(autre, &QPushButton::clicked);
    autre->setFocus();
    QTest::keyClick(autre, Qt::Key_Return);
    QCOMPARE(clicsAutre.count(), 1);
    QCOMPARE(clicsA.count(), 2);
    // A disabled default button must not be pressed. It is enabled again afterwards because later
    // steps count on it.
    a.bouton->setEnabled(false);
    a.texte->setFocus();
    QTest::keyClick(a.texte, Qt::Key_Return);
    QCOMPARE(clicsA.count(), 2);
    a.bouton->setEnabled(true);

    // Another child with the focus: the first one stops listening; its Enter is its own.
    b.texte->setFocus();
    QVERIFY(!a.f->ecouteEntree());
    QTest::keyClick(b.texte, Qt::Key_Return);
    QCOMPARE(clicsA.count(), 2);
    b.f->setBoutonDefaut(b.bouton);
    QTest::keyClick(b.texte, Qt::Key_Return);
    QCOMPARE(clicsB.count(), 1);
    QCOMPARE(clicsA.count(), 2);

    // Back in the first child, then the child goes: it no longer listens.
    a.texte->setFocus();
    QVERIFY(a.f->ecouteEntree());
    QTest::keyClick(a.texte, Qt::Key_Return);
    QCOMPARE(clicsA.count(), 3);
    // QPointer turns null when the window is destroyed, which makes the deletion observable.
    QPointer<plat::FenetreFille> partie = a.f;
    QVERIFY(a.f->close());
    // The window must stop listening as soon as it is closed. It still exists here, as its
    // deletion waits for the event loop, which QTRY_VERIFY keeps running; after that the pointers
    // in a must not be used.
    QVERIFY(!a.f->ecouteEntree());
    QTRY_VERIFY(partie.isNull());
    b.f->setBoutonDefaut(nullptr);
    QVERIFY(!b.f->ecouteEntree());
}

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstUi)
#include "tst_ui.moc"
