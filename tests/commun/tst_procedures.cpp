// Shared procedures: the save rule, the focus selection, the elision.
#include "commun/etat.h"
#include "commun/procedures.h"
#include "fenetres/saprop.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Most of these procedures pass values through the shared state: a test sets a field of etat() or
// the focus, calls the procedure and reads another field back. Modal boxes are driven by a pilot
// installed beforehand, and messages are caught by a recorder instead of being shown.
class TstProcedures : public QObject
{
    Q_OBJECT
private slots:
    void sauvegarde_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("avant");
        QTest::addColumn<bool>("apres");
        // Indexed by the action code: 0, 6, 7 and 8 leave the save flag as it was, the other codes
        // up to 11 clear it.
        const bool gardes[12] = {true, false, false, false, false, false,
                                 true, true,  true,  false, false, false};
        for (int a = 0; a <= 11; ++a) {
            QTest::addRow("action %d, modifié", a) << a << true << gardes[a];
            // An unmodified record stays unmodified whatever the action: the procedure may clear
            // the flag but not raise it.
            QTest::addRow("action %d, intact", a) << a << false << false;
        }
        // Codes outside 0 to 11 leave the flag alone, so changes are not lost on an action the
        // rule does not know.
        QTest::newRow("code inconnu") << 42 << true << true;
        QTest::newRow("annulation") << -1 << true << true;
    }
    void sauvegarde()
    {
        QFETCH(int, action);
        QFETCH(bool, avant);
        QFETCH(bool, apres);
        bool sauver = avant;
        ControlerSauvegarde(qint16(action), sauver);
        QCOMPARE(sauver, apres);
    }

    void selection()
    {
        Etat::reinitialiser();
        QWidget f;
        auto *texte = new QLineEdit(&f);
        auto *bouton = new QPushButton("Ok", &f);
        f.show();
        texte->setText("AB12  ");
        texte->setFocus();
        QApplication::setActiveWindow(&f);
        // Focus arrives through the event loop and needs an active window, so the test waits for
        // it before calling the procedure that looks for the focused control.
        QTRY_VERIFY(texte->hasFocus());
        SelectionnerTexte();
        // Trailing blanks are removed from the field itself before the selection, and the trimmed
        // text is kept in ValeurEntree.
        QCOMPARE(texte->text(), QString("AB12"));
        QCOMPARE(texte->selectedText(), QString("AB12"));
        QCOMPARE(etat().ValeurEntree, QString("AB12"));
        bouton->setFocus();
        QTRY_VERIFY(bouton->hasFocus());
        SelectionnerTexte(); // a control without a text: nothing happens
        QCOMPARE(etat().ValeurEntree, QString("AB12"));
    }

    void elision_data()
    {
        QTest::addColumn<QString>("initiale");
        QTest::addColumn<QString>("elision");
        for (const char *v : {"A", "e", "I", "o", "U", "y"})
            QTest::newRow(v) << QString(v) << "d' ";
        // An empty initial takes "de ". Its row is named "vide" so that it can be told apart in
        // the log.
        for (const char *c : {"B", "p", "", "1"})
            QTest::newRow(c[0] ? c : "vide") << QString(c) << "de ";
        // The projects window hands over the first letter of a term.
        const struct
        {
            const char *terme;
            const char *elision;
        } termes[] = {{"Achats", "d' "},  {"Débours", "de "},   {"Immobilisations", "d' "},
                      {"Yaourts", "d' "}, {"Écritures", "de "}, {"achats", "d' "}};
        // The conversion comes before left(1): the first byte alone of "É" in UTF-8 is not a
        // letter. "É" takes "de ", as accented vowels are not in the list, while "y" is.
        for (const auto &t : termes)
            QTest::newRow(t.terme) << QString::fromUtf8(t.terme).left(1) << t.elision;
    }
    void elision()
    {
        QFETCH(QString, initiale);
        QFETCH(QString, elision);
        etat().Initiale = initiale;
        CalculerElision();
        QCOMPARE(etat().Elision, elision);
    }

    void curseur()
    {
        CurseurAttente();
        CurseurAttente();
        QVERIFY(plat::curseurEnAttente());
        CurseurNormal(); // one setting: a single reset ends it
        QVERIFY(!plat::curseurEnAttente());
    }

    void aPropos()
    {
        // The wait cursor is set on purpose: showing the box must end it, as the last check
        // requires.
        CurseurAttente();
        QString version, titre;
        // Installed before montrerModal(), which returns once the click on Commande1 has closed
        // the box.
        plat::PiloteModal pilote([&](QDialog *d) {
            titre = d->windowTitle();
            version = d->findChild<QLabel *>("version")->text();
            d->findChild<QPushButton *>("Commande1")->click();
        });
        SaProp boite;
        QCOMPARE(plat::montrerModal(&boite), int(QDialog::Accepted));
        QCOMPARE(titre, QString("A propos de Quillon 2000"));
        QCOMPARE(version, QString("Version 20.01"));
        QVERIFY(!plat::curseurEnAttente());
    }

    void messages()
    {
        plat::EnregistreurMessages rec;
        // One answer is queued and the first question uses it up. The next two get their default
        // button: No for vbDefaultButton2, Yes when none is named.
        rec.repondre(plat::vbNo);
        QCOMPARE(plat::MsgBox("Confirmez-vous la suppression ?",
                              plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2),
                 int(plat::vbNo));
        QCOMPARE(plat::MsgBox("Sans réponse", plat::vbYesNo | plat::vbDefaultButton2),
                 int(plat::vbNo));
        QCOMPARE(plat::MsgBox("Oui par défaut", plat::vbYesNoCancel), int(plat::vbYes));
        plat::afficherErreur(3022, "Doublon");
        // afficherErreur() goes through the same recorder, so it is the fourth message after the
        // three questions.
        QCOMPARE(rec.nombre(), 4);
        QCOMPARE(rec.dernier().texte, QString("Erreur N°3022\nDoublon"));
        QCOMPARE(rec.dernier().icone(), int(plat::vbCritical));
        QCOMPARE(rec.messages().first().icone(), int(plat::vbQuestion));
    }
};

QTEST_MAIN(TstProcedures)
#include "tst_procedures.moc"
