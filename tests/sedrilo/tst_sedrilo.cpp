// sedrilo from its start: the settings it reads, the identification, its menus.
#include "commun/etat.h"
#include "commun/parametres.h"
#include "platform/profile/profile.h"
#include "platform/profile/secret.h"
#include "platform/ui/curseur.h"
#include "platform/ui/msgbox.h"
#include "sedrilo/demarrage.h"
#include "sedrilo/menus.h"
#include "sedrilo/sedrilo.h"
#include "basetest.h"
#include "support.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Opens without the Text flag, so line endings come back untouched, which the byte comparisons of
// the settings file rely on. A file that cannot be opened gives an empty array, the same as an
// empty file.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the user does in the identification window.
using Geste = std::function<void(QLineEdit *psw, QDialog *d)>;
// The text and the flag are captured by value because the gesture is stored in a data row and runs
// long after this call returns. It validates with Return inside the box or with a click on
// Cde_Val.
Geste taper(const QString &texte, bool entree = false)
{
    return [texte, entree](QLineEdit *psw, QDialog *d) {
        QTest::keyClicks(psw, texte);
        if (entree)
            QTest::keyClick(psw, Qt::Key_Return);
        else
            d->findChild<QPushButton *>("Cde_Val")->click();
    };
}
} // namespace
// Lets the test table carry a gesture as a column, through addColumn and QFETCH. It has to stand
// at global scope, hence outside the unnamed namespace.
Q_DECLARE_METATYPE(Geste)

class TstSedrilo : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dossier;
    // m_ancien is the folder to go back to at the end; m_ini is the path of the last settings file
    // written, which the tests read back to see what the program did to it.
    QString m_ancien, m_ini;

    // The settings file named by specialx.ini of the current folder.
    void parametres(const QByteArray &ini)
    {
        // The settings file comes first because its returned path is what specialx.ini must
        // contain.
        m_ini = support::ecrireFichier(m_dossier.filePath("cabinet"), "KALVERO.INI", ini);
        support::ecrireFichier(m_dossier.path(), "specialx.ini", m_ini.toUtf8() + "\r\n");
        // The state is shared by the whole process, so it is reset here to keep the settings of
        // one test or row from reaching the next.
        Etat::reinitialiser();
    }
    // Starts the program, the identification window played by `geste`; the main window or null.
    std::unique_ptr<sedrilo> demarrer(const Geste &geste, QString *vu = nullptr)
    {
        // The pilot must exist before the start: the identification is modal and blocks
        // demarrerSedrilo, so the gesture can run only from inside that call.
        plat::PiloteModal pilote([&](QDialog *d) {
            auto *psw = d->findChild<QLineEdit *>("psw");
            // A failed check here leaves the lambda alone, not the test that called it; the
            // failure is still recorded.
            QVERIFY(psw);
            psw->setFocus();
            geste(psw, d);
            // Read after the gesture, and as displayed rather than as held, so the caller gets the
            // mask characters and not the entry.
            if (vu)
                *vu = psw->displayText();
        });
        return demarrerSedrilo();
    }

private slots:
    void initTestCase()
    {
        // Kept before the change of folder. The program looks for specialx.ini in the current
        // folder, so the tests must run from the temporary one.
        m_ancien = QDir::currentPath();
        QDir::setCurrent(m_dossier.path());
        // Points the Windows folder into the temporary directory, so that the tests do not depend
        // on the settings of the machine.
        plat::definirDossierWindows(m_dossier.filePath("windows"));
    }
    // Runs before the temporary directory is destroyed with the test object, so the process is no
    // longer standing in the folder being removed.
    void cleanupTestCase() { QDir::setCurrent(m_ancien); }

    // The keys of its own, read through "specialx.ini", and nothing of kalvero's.
    void lireParametresAdmin()
    {
        // The values mix cases, outer blanks, an empty key, a text too long and a number too
        // large, each matched by an expectation below.
        parametres(
            "[DataBase]\r\nConnect=;PWD=x\r\nDBName=/d/q.db\r\n[Logiciels]\r\nTableur=calc\r\n"
            "Extension=Texte (*.txt)|*.txt\r\n[Params]\r\nUnité=heures\r\nUser= a B \r\n"
            "Spécial=oui\r\nPurge=Oui\r\nValmax=250\r\nTVA=20.6\r\n[Opérations]\r\nNature2=\r\n"
            "Nature3=Frais divers et autres\r\n[Autorisations]\r\nDébours=non\r\nTache=oui\r\n"
            "Euros=OUI\r\n[Terminologie]\r\nTache=Mission\r\nFamille=gamme\r\nWIP=Encours\r\n");
        LireParametresAdmin();
        const Etat &e = etat();
        QCOMPARE(e.FichierIni, m_ini);
        QCOMPARE(e.BaseConnect, QString(";PWD=x"));
        QCOMPARE(e.BaseNom, QString("/d/q.db"));
        QCOMPARE(e.Tableur, QString("calc"));
        QCOMPARE(e.ExtensionExport, QString("Texte (*.txt)|*.txt"));
        QCOMPARE(e.Unite, QString("heures"));
        // Outer blanks go, but the inner blank and the case stay: " a B " gives "a B". The
        // switches, on the contrary, are put in capitals, "oui" giving "OUI".
        QCOMPARE(e.Identifiant, QString("a B"));
        QCOMPARE(e.Special, QString("OUI"));
        QCOMPARE(e.AutPurge, QString("OUI"));
        // Natures holds ten characters per entry, at the key's number less one. The empty Nature2
        // falls back to "Débours" padded with three blanks; Nature3 is cut after "Frais dive".
        QCOMPARE(e.Natures[1], QString("Débours   "));
        QCOMPARE(e.Natures[2], QString("Frais dive"));
        QCOMPARE(e.AutDebours, QString("NON"));
        QCOMPARE(e.AutTache, QString("OUI"));
        // 250 is brought down to the ceiling of 100.
        QCOMPARE(e.ValMax, qint16(100));
        // TVA and Euros are present in the file, yet their fields stay empty: this program does
        // not read them.
        QVERIFY(e.TauxTVA.isEmpty());
        QVERIFY(e.AutEuros.isEmpty());
        // One term given in [Terminologie] is enough to set the flag. Terms without a key there,
        // such as 9 and 2, keep their default word.
        QVERIFY(e.TermesPerso);
        QCOMPARE(e.Termes[11], QString("Mission"));
        QCOMPARE(e.Termes[10], QString("gamme"));
        QCOMPARE(e.Termes[9], QString("Produit"));
        QCOMPARE(e.Termes[2], QString("Projet"));
        QVERIFY(!plat::curseurEnAttente());
    }

    void termesDossier_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("terme2");
        QTest::addColumn<bool>("perso");
        // Projet=non changes term 2 to "Dossier" and also sets the flag, though no [Terminologie]
        // key exists. A word given there wins over "Dossier", as the next row shows.
        QTest::newRow("sans projets")
            << QByteArray("[Autorisations]\r\nProjet=non\r\n") << "Dossier" << true;
        QTest::newRow("sans projets, terme donné")
            << QByteArray("[Autorisations]\r\nProjet=NON\r\n[Terminologie]\r\nProjet=Affaire\r\n")
            << "Affaire" << true;
        QTest::newRow("avec projets")
            << QByteArray("[Autorisations]\r\nProjet=OUI\r\n") << "Projet" << false;
        QTest::newRow("rien") << QByteArray() << "Projet" << false;
    }
    void termesDossier()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, terme2);
        QFETCH(bool, perso);
        parametres(ini);
        LireParametresAdmin();
        QCOMPARE(etat().Termes[2], terme2);
        QCOMPARE(etat().TermesPerso, perso);
    }

    void identification_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<Geste>("geste");
        QTest::addColumn<bool>("ouvre");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("affiche");
        // The comparison respects case: "secret" does not open "Secret", and the refusal comes
        // without a message.
        QTest::newRow("autre casse") << "Secret" << taper("secret") << false << ""
                                     << "";
        QTest::newRow("par Entrée") << "Secret" << taper("Secret", true) << true << ""
                                    << "";
        QTest::newRow("vide") << "Secret" << taper("") << false << "Vous devez vous identifier !"
                              << "";
        // Blanks count as no entry and bring the same message as an empty box, but they stay in
        // the box, where three of them show as "###".
        QTest::newRow("blancs") << "Secret" << taper("   ") << false
                                << "Vous devez vous identifier !"
                                << "###";
        // The mask character is also a legal character of the identification, so the box must tell
        // a typed "#" from a displayed one.
        QTest::newRow("dièse") << "a#b" << taper("a#b") << true << ""
                               << "";
        // Editing must act on the real entry and not on its mask: "abx" less one character, then
        // "c", has to give "abc".
        QTest::newRow("retour arrière") << "abc" << Geste([](QLineEdit *p, QDialog *d) {
            QTest::keyClicks(p, "abx");
            QTest::keyClick(p, Qt::Key_Backspace);
            QTest::keyClicks(p, "c");
            d->findChild<QPushButton *>("Cde_Val")->click();
        }) << true << ""
                                        << "";
        QTest::newRow("collé") << "Secret" << Geste([](QLineEdit *p, QDialog *d) {
            QGuiApplication::clipboard()->setText("Secret");
            QTest::keyClick(p, Qt::Key_V, Qt::ControlModifier);
            if (p->text().isEmpty())
                p->insert("Secret"); // a platform without clipboard: what the paste does
            d->findChild<QPushButton *>("Cde_Val")->click();
        }) << true << ""
                               << "";
        // Nothing is validated here; the row looks at the mask alone and expects no main window
        // and no message.
        QTest::newRow("trois caractères masqués")
            << "Secret" << Geste([](QLineEdit *p, QDialog *) { QTest::keyClicks(p, "abc"); })
            << false << ""
            << "###";
        // The entry is right, but leaving by Cde_Quit must still not open the program.
        QTest::newRow("Quitter") << "Secret" << Geste([](QLineEdit *p, QDialog *d) {
            QTest::keyClicks(p, "Secret");
            d->findChild<QPushButton *>("Cde_Quit")->click();
        }) << false << ""
                                 << "";
        // An empty User in the settings gives neither a main window nor a message.
        QTest::newRow("pas d'identifiant") << "" << taper("x") << false << ""
                                           << "";
    }
    void identification()
    {
        QFETCH(QString, user);
        QFETCH(Geste, geste);
        QFETCH(bool, ouvre);
        QFETCH(QString, message);
        QFETCH(QString, affiche);
        parametres("; cabinet\r\n[DataBase]\r\nDBName=x.db\r\n[Params]\r\nUser=" + user.toUtf8() +
                   "\r\nRetour=OUI\r\n");
        // Set up before the start, since the messages to be counted are raised while the
        // identification is running.
        plat::EnregistreurMessages rec;
        QString vu;
        const auto s = demarrer(geste, &vu);
        QCOMPARE(bool(s), ouvre);
        if (message.isEmpty()) {
            QVERIFY(rec.vide());
        } else {
            QCOMPARE(rec.nombre(), 1);
            QCOMPARE(rec.dernier().texte, message);
            QCOMPARE(rec.dernier().icone(), int(plat::vbExclamation));
        }
        // An empty "affiche" means that the displayed text is not checked for this row, not that
        // the box must be empty.
        if (!affiche.isEmpty())
            QCOMPARE(vu, affiche);
        // Nothing of the identification is left on screen.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || w == s.get(), qPrintable(w->objectName()));
        if (s)
            QVERIFY(!plat::curseurEnAttente());
    }

    // An empty entry leaves the window open, the focus in the box; the box hides what it holds.
    void videPuisSaisie()
    {
        parametres("[Params]\r\nUser=Secret\r\n");
        plat::EnregistreurMessages rec;
        bool focusGarde = false;
        QString accessible;
        const auto s = demarrer([&](QLineEdit *p, QDialog *d) {
            d->findChild<QPushButton *>("Cde_Val")->click();
            // Noted while the window is still open and checked after the start, once the lambda is
            // over.
            focusGarde = d->isVisible() && d->focusWidget() == p;
            QTest::keyClicks(p, "Secret");
            // Asks for the text that assistive tools would read, which must not give away the
            // entry. Without an interface the string stays empty.
            if (QAccessibleInterface *i = QAccessible::queryAccessibleInterface(p))
                accessible = i->text(QAccessible::Value);
            // Enter of the numeric keypad, a different key code from the Return used by taper;
            // both must validate.
            QTest::keyClick(p, Qt::Key_Enter);
        });
        QVERIFY(s);
        QVERIFY(focusGarde);
        // The single message comes from the first, empty click; the second attempt adds none.
        QCOMPARE(rec.nombre(), 1);
        QVERIFY(!accessible.contains("Secret"));
    }

    // The identification in clear becomes its hash at the first match, every other byte kept.
    void identifiantChiffre()
    {
        // The content is irregular on purpose: accented bytes, blanks around the equals sign and
        // after the value, and one line ending in a bare line feed. A rewrite that tidied the file
        // would alter them.
        const QByteArray avant =
            "; cabinet Dupr\xc3\xa9\r\n[Params]\r\nUnit\xc3\xa9=heures\r\nUser = Secret \r\n"
            "Retour=OUI\n[Autorisations]\r\nTache=OUI\r\n";
        parametres(avant);
        // The returned window is a temporary, destroyed at the end of this check, so the file is
        // read after the program has closed.
        QVERIFY(demarrer(taper("Secret")));
        const QByteArray apres = lire(m_ini);
        QVERIFY(!apres.contains("Secret"));
        const qsizetype debut = avant.indexOf("Secret");
        QCOMPARE(apres.left(debut), avant.left(debut));
        // 6 is the length of "Secret". The tail, from the blank after the value onwards, must be
        // identical, and so must the head before it.
        QCOMPARE(apres.right(avant.size() - debut - 6), avant.mid(debut + 6));
        // The new value's length is deduced from the growth of the file: 6 bytes plus the
        // difference in size. A file 50 bytes longer, for instance, would hold a value of 56
        // bytes.
        const QString valeur = QString::fromUtf8(apres.mid(debut, apres.size() - avant.size() + 6));
        QVERIFY2(plat::estEmpreinte(valeur), qPrintable(valeur));

        // Restarted: the hash opens to the same identification, and only to it.
        Etat::reinitialiser();
        QVERIFY(demarrer(taper("Secret")));
        // A value already hashed is left alone: the second successful start must not change a
        // byte.
        QCOMPARE(lire(m_ini), apres);
        Etat::reinitialiser();
        // One letter short is refused, and a refused start does not touch the file either.
        QVERIFY(!demarrer(taper("Secre")));
        QCOMPARE(lire(m_ini), apres);
    }

    // A file that cannot be written: the program opens, the file stays as it was.
    void fichierProtege()
    {
        const QByteArray avant = "[Params]\r\nUser=Secret\r\n";
        parametres(avant);
        QFile::setPermissions(m_ini, QFile::ReadOwner | QFile::ReadGroup);
        QVERIFY(demarrer(taper("Secret")));
        QCOMPARE(lire(m_ini), avant);
        // Write access is given back because parametres writes to this same path in the tests that
        // follow.
        QFile::setPermissions(m_ini, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Captions from the terms: elision with its blank, no access key.
    void legendes_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<int>("terme");
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("legende");
        // Before a vowel "de" becomes "d'", and the blank after the apostrophe is kept.
        QTest::newRow("voyelle") << "M3" << 4 << "Individu"
                                 << "Types d' Individu...";
        // Y counts as a vowel here, in lower case too.
        QTest::newRow("Y") << "M1" << 3 << "yacht"
                           << "Types d' yacht...";
        QTest::newRow("consonne") << "M2" << 2 << "Dossier"
                                  << "Types de Dossier...";
        QTest::newRow("minuscule voyelle") << "M0" << 7 << "entité"
                                           << "Types d' entité...";
        // The fixed part of a caption may keep its "&"; the term put into it brings none.
        QTest::newRow("regroupements") << "M7" << 3 << "Client"
                                       << "&Regroupements de Client...";
        QTest::newRow("produits") << "mpt" << 9 << "Article"
                                  << "Article...";
        QTest::newRow("familles") << "mfp" << 10 << "article"
                                  << "F&amille d' article...";
        QTest::newRow("tâches") << "mt1" << 11 << "Mission"
                                << "&Liste de Mission...";
        // The exports take the bare term, with no "de" or "d'", so a vowel would change nothing.
        QTest::newRow("export individus") << "special(2)" << 4 << "Collaborateur"
                                          << "Exporter Collaborateur...";
        QTest::newRow("export projets") << "special(3)" << 2 << "Dossier"
                                        << "Exporter Dossier...";
        QTest::newRow("export tâches") << "special(4)" << 11 << "Mission"
                                       << "Exporter Mission...";
    }
    void legendes()
    {
        QFETCH(QString, controle);
        QFETCH(int, terme);
        QFETCH(QString, mot);
        QFETCH(QString, legende);
        // Terms are numbered from 1 while the table of defaults starts at 0, hence the shift.
        // Entry 0 and those above 11 stay empty. The row then replaces one word, such as term 4 by
        // "Individu".
        std::array<QString, 15> t;
        for (int n = 1; n <= 11; ++n)
            t[size_t(n)] = QString::fromUtf8(termesSedrilo()[size_t(n - 1)].defaut);
        t[size_t(terme)] = mot;
        // The captions are computed from the terms alone, so no window is started.
        QCOMPARE(legendesMenusAdmin(t).value(controle), legende);
    }

    // The menus of the real window, from the settings at each activation.
    void menus_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("visibles");
        QTest::addColumn<QStringList>("caches");
        QTest::addColumn<QStringList>("legendes"); // control=caption
        // With no term of its own, the menu keeps its built-in captions, plural and access key
        // included.
        QTest::newRow("rien") << QByteArray()
                              << QStringList{"M4", "M5", "M6", "tiret2", "mpt", "mfp"}
                              << QStringList{"Special", "mt1", "special(4)", "special(11)", "M38"}
                              << QStringList{"M3=Types d'&individus...",
                                             "special(3)=Exporter &Projets..."};
        // Special shows the menu but not the purges inside it, special(10) and special(11), which
        // need Purge=OUI as well. An empty Purge is not enough.
        QTest::newRow("spécial oui")
            << QByteArray("[Params]\r\nSpécial=oui\r\n") << QStringList{"Special", "special(9)"}
            << QStringList{"special(10)", "special(11)", "special(4)"} << QStringList{};
        QTest::newRow("purge vide")
            << QByteArray("[Params]\r\nSpécial=OUI\r\nPurge=\r\n") << QStringList{"Special"}
            << QStringList{"special(11)"} << QStringList{};
        QTest::newRow("purge oui")
            << QByteArray("[Params]\r\nSpécial=OUI\r\nPurge=OUI\r\n")
            << QStringList{"special(10)", "special(11)"} << QStringList{} << QStringList{};
        QTest::newRow("tâches oui")
            << QByteArray("[Autorisations]\r\nTache=OUI\r\n") << QStringList{"mt1", "special(4)"}
            << QStringList{} << QStringList{};
        QTest::newRow("tâches non")
            << QByteArray("[Autorisations]\r\nTache=NON\r\n") << QStringList{}
            << QStringList{"mt1", "special(4)"} << QStringList{};
        // Changing one term rebuilds the other captions too: M3 loses its plural and its access
        // key although its own word is the default.
        QTest::newRow("sans projets")
            << QByteArray("[Autorisations]\r\nProjet=NON\r\n") << QStringList{} << QStringList{}
            << QStringList{"M2=Types de Dossier...", "M3=Types d' Individu...",
                           "special(3)=Exporter Dossier...", "M0=Types de Forme juridique..."};
        QTest::newRow("quatre interrupteurs non")
            << QByteArray("[Autorisations]\r\nContact=NON\r\nDébours=non\r\nOpérations="
                          "NON\r\nLettrage=NON\r\nFacturation=NON\r\n")
            << QStringList{"M7"} << QStringList{"M4", "M5", "M6", "tiret2"} << QStringList{};
        // Compared with the row above, Lettrage and Facturation are not refused, and M6 stays. The
        // separator stays with it, since it goes when M4, M5 and M6 are hidden together.
        QTest::newRow("opérations seules non")
            << QByteArray("[Autorisations]\r\nContact=NON\r\nDébours=NON\r\nOpérations=NON\r\n")
            << QStringList{"M6", "tiret2"} << QStringList{"M4", "M5"} << QStringList{};
        QTest::newRow("produits, familles non")
            << QByteArray("[Autorisations]\r\nProduit=NON\r\nFamille=NON\r\n") << QStringList{}
            << QStringList{"mpt", "mfp"} << QStringList{};
    }
    void menus()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, visibles);
        QFETCH(QStringList, caches);
        QFETCH(QStringList, legendes);
        // The program needs a User to open. It is slipped under an existing [Params] header, so
        // that the section is not written twice, or put in front with a header of its own.
        QByteArray avecUser = ini;
        if (avecUser.contains("[Params]\r\n"))
            avecUser.replace("[Params]\r\n", "[Params]\r\nUser=a\r\n");
        else
            avecUser.prepend("[Params]\r\nUser=a\r\n");
        parametres(avecUser);
        const auto s = demarrer(taper("a"));
        QVERIFY(s);
        s->show();
        s->activateWindow();
        s->adapterMenus(); // a second activation changes nothing
        // "Special" is a submenu, so its visibility is held by the action that represents it; the
        // other names are plain actions.
        auto visible = [&](const QString &c) {
            return c == "Special" ? s->menu("Special")->menuAction()->isVisible()
                                  : s->action(c)->isVisible();
        };
        for (const QString &c : visibles)
            QVERIFY2(visible(c), qPrintable(c));
        for (const QString &c : caches)
            QVERIFY2(!visible(c), qPrintable(c));
        for (const QString &l : legendes) {
            // The name is what precedes the first equals sign, and the caption everything after
            // it.
            const QString c = l.section('=', 0, 0);
            QCOMPARE(s->action(c)->text(), l.section('=', 1));
        }
    }

    // Each rule acts in its own direction: nothing shows again what a switch hid.
    void visibilitesSensUnique()
    {
        Etat e;
        e.AutContact = "OUI";
        e.AutTache = "NON";
        e.Special = "NON";
        // Starting states chosen against the switches: M4 hidden though Contact is OUI, mt1 and
        // Special visible though theirs are NON. A rule that simply copied the switch would flip
        // all three.
        QHash<QString, bool> v{
            {"M4", false}, {"mt1", true}, {"Special", true}, {"M5", true}, {"M6", true}};
        appliquerVisibilitesAdmin(e, v);
        QCOMPARE(v.value("M4"), false);
        QCOMPARE(v.value("mt1"), true);
        QCOMPARE(v.value("Special"), true);
    }

    // The items open their windows, once each; those of the runs still to come are disabled.
    void items()
    {
        // The items open windows on a database, so a real one is created and named in the
        // settings.
        const QString base = support::creerBaseTest(m_dossier.filePath("bases"));
        QVERIFY(!base.isEmpty());
        parametres("[DataBase]\r\nDBName=" + base.toUtf8() +
                   "\r\n[Params]\r\nUser=a\r\nSpécial=OUI\r\n"
                   "Purge=OUI\r\n[Autorisations]\r\nTache=OUI\r\n");
        plat::EnregistreurMessages rec;
        const auto s = demarrer(taper("a"));
        QVERIFY(s);
        s->resize(1200, 900);
        s->show();
        const QStringList items{"M0", "M1",         "M2",         "M3",  "M4",  "M5",
                                "M6", "M7",         "M8",         "mt1", "mfp", "mpt",
                                "M9", "special(9)", "special(7)", "Expt"};
        for (const QString &c : items) {
            QAction *a = s->action(c);
            QVERIFY2(a->isEnabled(), qPrintable(c));
            a->trigger();
            QWidget *w = s->fenetreOuverte(s->fenetreDe(c));
            QVERIFY2(w, qPrintable(c));
            QCOMPARE(w->objectName(), s->fenetreDe(c));
            // A second trigger must find the window already open. The count of subwindows after
            // the loop proves it, and also that no two items share a window.
            a->trigger();
            QVERIFY(!plat::curseurEnAttente());
        }
        QCOMPARE(int(s->zone()->subWindowList().size()), int(items.size()));
        QVERIFY2(rec.vide(), qPrintable(rec.textes().join(" | ")));
        // The export's options are the items' captions less "...", the tasks' one shown with its
        // item.
        QWidget *fx = s->fenetreOuverte("fexcel");
        QCOMPARE(fx->findChild<QRadioButton *>("Opt(0)")->text(), QString("Types de &sociétés"));
        // isVisibleTo asks whether the option would show if its window did, whatever the real
        // state of the window on screen. It is there because Tache is OUI.
        QVERIFY(fx->findChild<QRadioButton *>("Opt(9)")->isVisibleTo(fx));
        // The purges open modally and leave nothing behind.
        QString titre;
        {
            // The block limits the pilot to this one dialog. The window is left by Cde_Quit,
            // without validating the purge.
            plat::PiloteModal pilote([&](QDialog *d) {
                titre = d->windowTitle();
                d->findChild<QPushButton *>("Cde_Quit")->click();
            });
            QVERIFY(s->action("special(11)")->isEnabled());
            s->action("special(11)")->trigger();
            QCOMPARE(pilote.nombreOuverts(), 1);
        }
        QCOMPARE(titre, QString("Purge base"));
        QVERIFY(!plat::curseurEnAttente());
        // The count has not moved: the purge is a dialog of its own and does not join the main
        // window's area.
        QCOMPARE(int(s->zone()->subWindowList().size()), int(items.size()));
        QCOMPARE(s->action("M0")->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(s->windowTitle(), QString("Quillon 2000"));
        // "Familles..." of the products window opens the families window in the main window.
        s->sousFenetre("Ffamprod")->close();
        // Closing may finish only in the event loop, hence the wait. The families window was
        // opened by the loop above and must be gone first, or the last check would pass without
        // the button.
        QTRY_VERIFY(!s->fenetreOuverte("Ffamprod"));
        s->fenetreOuverte("fproduit")->findChild<QPushButton *>("Cde_Suite")->click();
        QVERIFY(s->fenetreOuverte("Ffamprod"));
    }
};

// Builds the application object that widgets require. The moc file is included below because the
// class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstSedrilo)
#include "tst_sedrilo.moc"
