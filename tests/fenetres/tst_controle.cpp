// What every window does the same way: a refused check, the focus it gives, the Enter key.
#include "fenetres/controle.h"
#include "commun/etat.h"
#include "platform/ui/fenetrefille.h"
#include "platform/ui/msgbox.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Drives the helpers that refuse a check, give the focus, choose the default button and read the
// Enter key setting. Each test builds its own small window, calls one helper, then reads the
// result from the widgets, the recorded messages or the shared state behind etat(). That state
// outlives a test, so init() resets it first. Tests that look at the application's focus must wait
// until their window is active.
class TstControle : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row too, so neither EtatControle nor ToucheRetour passes
    // from one row to the next.
    void init() { Etat::reinitialiser(); }

    // The state, the message with its style, then the focus on the field at fault; a field
    // that cannot take the focus leaves it where it was.
    void refuser_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<bool>("focusSurLeChamp");
        QTest::newRow("champ montré") << "montre" << true;
        QTest::newRow("champ caché") << "cache" << false;
        QTest::newRow("champ inactif") << "inactif" << false;
        QTest::newRow("sans champ") << "" << false;
    }
    void refuser()
    {
        QFETCH(QString, champ);
        QFETCH(bool, focusSurLeChamp);
        QWidget w;
        auto *avant = new QLineEdit(&w);
        QLineEdit *boites[3];
        const char *noms[3] = {"montre", "cache", "inactif"};
        for (int i = 0; i < 3; ++i) {
            boites[i] = new QLineEdit(&w);
            boites[i]->setObjectName(QString::fromLatin1(noms[i]));
        }
        // An explicit hide() made before w.show() holds: showing the parent does not bring this
        // child back.
        boites[1]->hide();
        boites[2]->setEnabled(false);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A known starting point: the rows that expect no move need some other field to hold the
        // focus.
        avant->setFocus();
        auto *cible = w.findChild<QLineEdit *>(champ);
        // The recorder must exist before the call whose message it is asked about.
        plat::EnregistreurMessages messages;
        QVERIFY(!kit::refuser(QStringLiteral("Code invalide"), cible));
        QCOMPARE(etat().EtatControle, qint16(-1));
        QCOMPARE(messages.textes(), QStringList{"Code invalide"});
        QCOMPARE(messages.dernier().icone(), int(plat::vbExclamation));
        // The cast gives both sides of QCOMPARE the type QWidget *, which its template needs.
        QCOMPARE(QApplication::focusWidget(),
                 focusSurLeChamp ? static_cast<QWidget *>(cible) : avant);

        // A null field is accepted, and an explicit style replaces the exclamation icon: vbOKOnly
        // gives icon 0.
        kit::refuser(QStringLiteral("Sans icône"), nullptr, plat::vbOKOnly);
        QCOMPARE(messages.dernier().icone(), 0);
    }

    // A window not shown yet: its control takes the focus only when the window is named.
    void focusAvantAffichage()
    {
        QWidget w;
        auto *b = new QLineEdit(&w);
        kit::focus(b);
        QCOMPARE(w.focusWidget(), nullptr);
        kit::focus(b, &w);
        QCOMPARE(w.focusWidget(), b);
    }

    void defautSuitLeTravail_data()
    {
        QTest::addColumn<QString>("retour");
        QTest::addColumn<bool>("suit");
        QTest::newRow("OUI") << "OUI" << true;
        // Case and surrounding blanks do not count: " oui " is read as OUI.
        QTest::newRow("oui entouré de blancs") << " oui " << true;
        QTest::newRow("NON") << "NON" << false;
        QTest::newRow("absent") << "" << false;
    }
    void defautSuitLeTravail()
    {
        QFETCH(QString, retour);
        QFETCH(bool, suit);
        etat().ToucheRetour = retour;
        QCOMPARE(kit::defautSuitLeTravail(), suit);
    }

    // Enter presses the one default button, in a dialog as in an MDI child.
    void boutonDefaut_data()
    {
        QTest::addColumn<bool>("fille");
        QTest::newRow("dialogue") << false;
        QTest::newRow("fenêtre fille") << true;
    }
    void boutonDefaut()
    {
        QFETCH(bool, fille);
        // Both branches are cast to QWidget * so that the conditional has one type.
        std::unique_ptr<QWidget> w(fille ? static_cast<QWidget *>(new plat::FenetreFille)
                                         : static_cast<QWidget *>(new QDialog));
        auto *boite = new QLineEdit(w.get());
        auto *a = new QPushButton(QStringLiteral("&Ajouter"), w.get());
        auto *m = new QPushButton(QStringLiteral("&Modifier"), w.get());
        int ajouts = 0, modifications = 0;
        connect(a, &QPushButton::clicked, [&] { ++ajouts; });
        connect(m, &QPushButton::clicked, [&] { ++modifications; });
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        boite->setFocus();
        kit::definirBoutonDefaut(w.get(), a);
        // The second call must also take the default away from the first button, as the two checks
        // below show.
        kit::definirBoutonDefaut(w.get(), m);
        QVERIFY(m->isDefault());
        QVERIFY(!a->isDefault());
        // The key goes to the text field, not to a button, so a click can come only through the
        // default.
        QTest::keyClick(boite, Qt::Key_Return);
        QCOMPARE(modifications, 1);
        QCOMPARE(ajouts, 0);
    }
};

QTEST_MAIN(TstControle)
#include "tst_controle.moc"
