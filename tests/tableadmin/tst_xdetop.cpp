// The exported-flag reset, driven as a user drives it.
#include "tableadmin/xdetop.h"
#include "platform/ui/combosaisie.h"
#include "fixturefiches.h"
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Checks that the window sets the exported flag of the chosen invoices back to 0, and that a
// refused update leaves them all as they were. A test chooses company A, moves its pieces from
// faclist to intlist, clicks Cde_Detop, then compares the flags of the whole table, company B
// included.
class TstXdetop : public QObject, public FixtureFiches
{
    Q_OBJECT

    QString drapeaux() const
    {
        // The inner query sorts the rows before they are joined. A NULL flag is written N to keep
        // it apart from 0: "AF4=N" against "AF2=0".
        return valeur("SELECT group_concat(societe || no_piece || '=' || ifnull(interface, 'N'), ' "
                      "') FROM "
                      "(SELECT * FROM factures ORDER BY societe, no_piece)")
            .toString();
    }
    static QStringList elements(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    std::unique_ptr<xdetop> choisirA()
    {
        auto f = ouvrir<xdetop>();
        utilisateur::choisir(f->Box2, "A"); // the test fails when A is not offered
        return f;
    }
    // The list must hold at least one item, since the click is aimed at the first.
    static void toutChoisir(xdetop &f)
    {
        for (int i = 0; i < f.faclist->count(); ++i)
            f.faclist->item(i)->setSelected(true);
        QTest::mouseClick(f.faclist->viewport(), Qt::LeftButton, {},
                          f.faclist->visualItemRect(f.faclist->item(0)).center());
        // The click can toggle the first item off, so it is selected again before Cde_Ajout.
        f.faclist->item(0)->setSelected(true);
        QTest::mouseClick(f.Cde_Ajout, Qt::LeftButton);
    }

private slots:
    void init()
    {
        QVERIFY(preparer());
        executer("INSERT INTO societes (societe) VALUES ('A'), ('B')");
        // Both 1 and -1 count as exported, 0 and NULL do not. F3 is inserted before F1, so the
        // expected F1, F3 also checks the sorting.
        executer("INSERT INTO factures (no_piece, societe, interface) VALUES ('F3', 'A', 1), "
                 "('F1', 'A', -1), "
                 "('F2', 'A', 0), ('F4', 'A', NULL), ('F9', 'B', 1)");
    }
    void cleanup() { finir(); }

    void detoper()
    {
        auto f = choisirA();
        QCOMPARE(elements(f->faclist), (QStringList{"F1", "F3"}));
        // Nothing can be reset until a piece has been moved to intlist.
        QVERIFY(!f->Cde_Detop->isEnabled());
        toutChoisir(*f);
        QCOMPARE(elements(f->intlist), (QStringList{"F1", "F3"}));
        QVERIFY(f->faclist->count() == 0);
        QVERIFY(f->Cde_Detop->isEnabled());
        QTest::mouseClick(f->Cde_Detop, Qt::LeftButton);
        QVERIFY(messages().vide());
        QVERIFY(!f->isVisible());
        // A's two pieces, and only them.
        QCOMPARE(drapeaux(), QString("AF1=0 AF2=0 AF3=0 AF4=N BF9=1"));
    }

    void echec()
    {
        // Only F3 is refused. F1 could be updated alone, so its flag still at -1 shows that the
        // reset is all or nothing.
        executer("CREATE TRIGGER refus BEFORE UPDATE ON factures WHEN OLD.no_piece = 'F3' "
                 "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
        auto f = choisirA();
        toutChoisir(*f);
        QTest::mouseClick(f->Cde_Detop, Qt::LeftButton);
        QCOMPARE(messages().nombre(), 1);
        QVERIFY(messages().dernier().texte.startsWith("Aucune pièce n'a été détopée."));
        QCOMPARE(drapeaux(), QString("AF1=-1 AF2=0 AF3=1 AF4=N BF9=1"));
        // The window stays open after a failure, whereas success closes it.
        QVERIFY(f->isVisible());
    }
};

QTEST_MAIN(TstXdetop)
#include "tst_xdetop.moc"
