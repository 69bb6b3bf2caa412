// The timesheet program's record windows, associations dialog and dictionary, opened through the
// program's registry and driven as a user drives them, in both modes: on its own (the two DBName
// equal: the copies of the timesheet database) and beside the main database (read only).
#include "support/basetest.h"
#include "support/fixturefiches.h"
#include "support/support.h"
#include "timesheet/findiv.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/registrerapport.h"
#include "vestrane/registre.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/data/sourcedonnees.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/horloge.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include "support/utilisateur.h"

namespace {

using utilisateur::choisir;
using utilisateur::cliquer;
using utilisateur::controle;
using utilisateur::taper;

// Handles labels and line edits, so that a test can read a key or a box by name alike. A control
// of another class must not be passed: the last cast would give null.
QString texte(QWidget *w, const QString &nom)
{
    QWidget *c = controle<QWidget>(w, nom);
    if (auto *l = qobject_cast<QLabel *>(c))
        return l->text();
    return qobject_cast<QLineEdit *>(c)->text();
}

} // namespace

// Windows are opened by name through the registry, on two databases that init() fills with the
// same rows. A test then changes one of them, so that what a window shows or writes tells which
// database it uses. modes() sets the two paths and must be called before ouvrir(), because a
// window takes its mode when it opens. Modal dialogs are driven by a pilot created before the call
// that opens them. The windows, the recorder and both connections are members, released by
// cleanup() in that order.
class tst_fichesrapport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void consultation_data();
    void consultation();
    void associationsEnConsultation();
    void individu_controles_data();
    void individu_controles();
    void projet_controles();
    void suppression_data();
    void suppression();
    void echecSuppressionDit();
    void refusGardeLaSaisie();
    void importer();
    void associationsSurLaCopie();
    void dictionnaireLocal();
    void termesPersonnalises();

private:
    // The program on its own (equal) or beside the main database.
    void modes(bool separe, const QString &rapport = QStringLiteral("MENSUEL"));
    QWidget *ouvrir(const QString &nom);
    int compter(const plat::Base &b, const QString &sql) const { return b.valeur(sql).toInt(); }

    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_principale, m_locale;
    plat::Base m_bp, m_bl;
    std::unique_ptr<plat::EnregistreurMessages> m_messages;
    // Guarded pointers: a window destroyed before cleanup() turns into null here, and deleting
    // null does nothing.
    QList<QPointer<QWidget>> m_fenetres;
};

void tst_fichesrapport::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    m_principale = support::creerBaseTest(m_dossier->path(), schema::Type::Principale);
    m_locale = support::creerBaseTest(m_dossier->path(), schema::Type::Rapport);
    QVERIFY(!m_principale.isEmpty() && !m_locale.isEmpty());
    m_bp = plat::Base::ouvrir(m_principale, QString());
    m_bl = plat::Base::ouvrir(m_locale, QString());
    // Both databases get the same rows, so a difference seen later comes from the test itself.
    for (const plat::Base &b : {m_bp, m_bl}) {
        // PMARTIN goes in before JDURAND: the windows and lists show table order, so PMARTIN must
        // come first although it sorts after.
        b.executerModif(
            "INSERT INTO individus (individu, societe, titre, type_individu, nom, tarif_usuel, "
            "tarif_Euro, taux_presence) VALUES ('PMARTIN', 'DURAND', 'M', 'EM', 'Martin', 450, "
            "68.6, 100), "
            "('JDURAND', 'DURAND', 'M', 'EM', 'Durand', 1000, 152.45, 80)");
        // JDURAND is both responsable and individu of the two projects. Nothing here names
        // PMARTIN, so tests that need PMARTIN held by a project change DUPCAC first.
        b.executerModif(
            "INSERT INTO projets (projet, donneur, type_de_projet, intitule, responsable, "
            "individu) "
            "VALUES ('LUMCPT', 'LUMIERE', 'CO', 'Comptes Lumière', 'JDURAND', 'JDURAND'), "
            "('DUPCAC', 'DUPONT', 'CO', 'Commissariat Dupont', 'JDURAND', 'JDURAND')");
        b.executerModif(
            "INSERT INTO taches (tache, libelle) VALUES ('REUN', 'Réunion'), ('BILAN', 'Bilan')");
        b.executerModif("INSERT INTO associer (individu, projet) VALUES ('PMARTIN', 'LUMCPT')");
    }
    Etat::reinitialiser();
    etat().SepDate = QStringLiteral("/");
    etat().SepDecimal = QStringLiteral(",");
    // Francs for one euro; projet_controles() relies on it when 1000 francs become 152,45.
    etat().TauxEuro = QStringLiteral("6.55957");
    etat().Monnaie = QStringLiteral("FRANC");
    etat().AutEuros = QStringLiteral("OUI");
    etat().Unite = QStringLiteral("heures");
    // The registry is shared by the whole program and importer() replaces its content, so it is
    // emptied and filled again before each test.
    registre::vider();
    enregistrerFenetresVestrane();
    // The default dates of a new project depend on today, so the day is fixed here and the real
    // clock comes back in cleanup().
    plat::fixerAujourdhui(QDate(2024, 2, 14));
    m_messages = std::make_unique<plat::EnregistreurMessages>();
    // On its own is the starting mode; tests beside the main database call modes(true) before
    // opening a window.
    modes(false);
}

void tst_fichesrapport::cleanup()
{
    // The windows go first, while the connections and the message recorder they may still use
    // exist.
    for (const QPointer<QWidget> &w : std::as_const(m_fenetres))
        delete w.data();
    m_fenetres.clear();
    m_messages.reset();
    m_bp = plat::Base();
    m_bl = plat::Base();
    plat::horlogeReelle();
}

void tst_fichesrapport::modes(bool separe, const QString &rapport)
{
    // The same path in both fields means that the program runs on its own. BaseNom follows the
    // main path, so it has to be set after it.
    etat().BaseLocale = m_locale;
    etat().BasePrincipale = separe ? m_principale : m_locale;
    etat().BaseNom = etat().BasePrincipale;
    etat().TypeRapport = rapport;
}

QWidget *tst_fichesrapport::ouvrir(const QString &nom)
{
    QWidget *w = registre::ouvrir(nom);
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer.
    // An unknown name stops the program instead.
    if (!w)
        qFatal("window %s not registered", qPrintable(nom));
    // The window is kept for cleanup(), so the tests do not delete what they open.
    m_fenetres << w;
    return w;
}

// Beside the main database every window shows its rows and changes none.
void tst_fichesrapport::consultation_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("premier"); // key shown first
    QTest::addColumn<QString>("suivant"); // after "next"
    QTest::addColumn<QString>("champ");   // a box that must be read only
    QTest::addColumn<int>("largeur");     // twips
    QTest::addColumn<int>("hauteur");
    QTest::newRow("individus") << "findiv"
                               << "PMARTIN"
                               << "JDURAND"
                               << "texte4" << 7650 << 4470;
    QTest::newRow("projets") << "fproj"
                             << "LUMCPT"
                             << "DUPCAC"
                             << "texte3" << 8260 << 7000;
    // This window shows the same table as the projects one, hence the same two keys, but in a
    // smaller form.
    QTest::newRow("dossiers") << "fdos"
                              << "LUMCPT"
                              << "DUPCAC"
                              << "texte1" << 7535 << 2880;
    QTest::newRow("tâches") << "Ftach"
                            << "REUN"
                            << "BILAN"
                            << "texte1" << 7590 << 2385;
}

void tst_fichesrapport::consultation()
{
    QFETCH(QString, fenetre);
    QFETCH(QString, premier);
    QFETCH(QString, suivant);
    QFETCH(QString, champ);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    // The main database holds one more row than the copy: the window reads the main one.
    m_bp.executerModif("UPDATE individus SET nom = 'Martin principal' WHERE individu = 'PMARTIN'");
    // Set after the name has been changed in the main database and before the window opens.
    // "Martin principal" can then come from the main database alone, as the copy still says
    // "Martin".
    modes(true);
    QWidget *w = ouvrir(fenetre);
    QCOMPARE(w->size(), QSize(plat::twips(largeur), plat::twips(hauteur)));
    // New, save and delete are closed. Refreshing changes nothing in the database and stays open.
    for (const char *b : {"Cde_Nouv", "Cde_Maj", "Cde_Supp"})
        QVERIFY2(!controle<QPushButton>(w, b)->isEnabled(), b);
    QVERIFY(controle<QPushButton>(w, "Cde_Actu")->isEnabled());
    QCOMPARE(texte(w, "clef0"), premier);
    QCOMPARE(FixtureFiches::sansNom(w), QStringList());
    auto *boite = controle<QLineEdit>(w, champ);
    // Closed buttons are not enough: the box itself must refuse typing.
    QVERIFY(boite->isReadOnly());
    if (fenetre == QLatin1String("findiv"))
        QCOMPARE(boite->text(), QStringLiteral("Martin principal"));
    // Moving between rows must still work when changing them does not.
    QTest::mouseClick(controle<plat::BarreNavigation>(w, "Data1")->boutonSuivant(), Qt::LeftButton);
    QCOMPARE(texte(w, "clef0"), suivant);
    QVERIFY(m_messages->vide());
}

void tst_fichesrapport::associationsEnConsultation()
{
    modes(true);
    etat().CodeImpose =
        QStringLiteral("PMARTIN"); // left by kalvero's way of opening: not used here
    // Set at the end of the pilot. A dialog that never came, or checks that stopped halfway, would
    // leave it false.
    bool vu = false;
    plat::PiloteModal pilote([&](QDialog *d) {
        QCOMPARE(d->size().height(), plat::twips(4850));
        QVERIFY(controle<QWidget>(d, "Box0")->isVisible()); // a free choice of the individual
        choisir(d, "Box0", QStringLiteral("PMARTIN"));
        // A grid row is read as its cells joined by tabs; PMARTIN has the single association put
        // in by init().
        QCOMPARE(controle<plat::Grille>(d, "grille")->texteLigne(2),
                 QStringLiteral("LUMCPT\tComptes Lumière"));
        for (const char *b : {"Cde_Nouv", "Cde_Ajout", "Cde_Supp", "Cde_Maj", "Cde_Aband"})
            QVERIFY2(!controle<QPushButton>(d, b)->isEnabled(), b);
        // DUPCAC is not yet associated, so it could be added if the mode allowed it. The button
        // has to stay disabled even then.
        choisir(d, "Box1", QStringLiteral("DUPCAC"));
        QVERIFY(!controle<QPushButton>(d, "Cde_Ajout")->isEnabled());
        vu = true;
    });
    QVERIFY(registre::ouvrirModal(QStringLiteral("Fassoc")));
    QVERIFY(vu);
}

void tst_fichesrapport::individu_controles_data()
{
    // Each row spoils one box of an entry that is otherwise valid, so a single message is
    // expected.
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::newRow("sans société") << "texte1"
                                  << ""
                                  << "Vous devez saisir un code société";
    // A lone blank counts as an empty title.
    QTest::newRow("sans titre") << "texte2"
                                << " "
                                << "Vous devez saisir un titre";
    QTest::newRow("sans type") << "texte3"
                               << ""
                               << "Vous devez saisir un type d'individu";
    QTest::newRow("sans nom") << "texte4"
                              << ""
                              << "Vous devez saisir un nom";
    QTest::newRow("tarif") << "texte6"
                           << "abc"
                           << "Le tarif doit être numérique";
    QTest::newRow("taux non numérique") << "texte7"
                                        << "x"
                                        << "Le taux doit être numérique";
    QTest::newRow("taux négatif") << "texte7"
                                  << "-1"
                                  << "Le taux doit être compris entre 0 et 100 %";
    // Written with the decimal comma, 100,5 is a number, so it is the range that refuses it and
    // not the numeric check.
    QTest::newRow("taux au-delà") << "texte7"
                                  << "100,5"
                                  << "Le taux doit être compris entre 0 et 100 %";
    // 100 and, in the next row, 0 are accepted: both ends belong to the range.
    QTest::newRow("taux 100") << "texte7"
                              << "100"
                              << "";
    QTest::newRow("taux 0") << "texte7"
                            << "0"
                            << "";
}

void tst_fichesrapport::individu_controles()
{
    QFETCH(QString, champ);
    QFETCH(QString, valeur);
    QFETCH(QString, message);
    QWidget *w = ouvrir(QStringLiteral("findiv"));
    cliquer(w, "Cde_Nouv");
    // A new row starts with a rate of 0 and a presence of 100, so these boxes need no typing to be
    // valid.
    QCOMPARE(texte(w, "texte6"), QStringLiteral("0"));
    QCOMPARE(texte(w, "texte7"), QStringLiteral("100"));
    // Codes and the boxes marked so are upper-cased as typed, their blanks dropped.
    taper(w, "texte0", "cpetit ");
    QCOMPARE(texte(w, "texte0"), QStringLiteral("CPETIT"));
    // CPETIT has six letters: rewriting the text in capitals must leave the cursor after the last
    // one, so that typing goes on in order.
    QCOMPARE(controle<QLineEdit>(w, "texte0")->cursorPosition(), 6);
    taper(w, "texte1", "durand");
    QCOMPARE(texte(w, "texte1"), QStringLiteral("DURAND"));
    taper(w, "texte2", "mme");
    taper(w, "texte3", "em");
    taper(w, "texte4", "Petit");
    // The box under test is typed last, over the valid value it was given above or its default.
    taper(w, qPrintable(champ), valeur);
    cliquer(w, "Cde_Maj");
    // CPETIT is not among the rows of init(), so this count is 1 when the entry was saved and 0
    // when it was refused.
    const int rangees = compter(m_bl, "SELECT COUNT(*) FROM individus WHERE individu = 'CPETIT'");
    if (message.isEmpty()) {
        QVERIFY2(m_messages->vide(), qPrintable(m_messages->textes().join('|')));
        QCOMPARE(rangees, 1);
        QCOMPARE(m_bl.valeur("SELECT titre FROM individus WHERE individu = 'CPETIT'").toString(),
                 QStringLiteral("MME"));
        // 0 and 100 come back from the database as the text that was typed, so the same variable
        // serves for both.
        QCOMPARE(
            m_bl.valeur("SELECT taux_presence FROM individus WHERE individu = 'CPETIT'").toString(),
            valeur);
    } else {
        QCOMPARE(m_messages->textes(), QStringList{message});
        QCOMPARE(m_messages->dernier().icone(), int(plat::vbExclamation));
        QCOMPARE(rangees, 0);
        // The focus goes to the box at fault, ready for the correction.
        QCOMPARE(w->focusWidget(), controle<QWidget>(w, champ));
    }
}

void tst_fichesrapport::projet_controles()
{
    QWidget *w = ouvrir(QStringLiteral("fproj"));
    // Both lists hold the individuals' codes in table order; the name shows beside.
    QCOMPARE(controle<plat::ComboSaisie>(w, "Box11")->elements(),
             (QStringList{"PMARTIN", "JDURAND"}));
    // The window opens on LUMCPT, whose individu is JDURAND, so the label shows the name Durand.
    QCOMPARE(texte(w, "Box13_libelle"), QStringLiteral("Durand"));
    cliquer(w, "Cde_Nouv");
    // The defaults follow the fixed day of 14 February 2024: start today, end on 31/12/2099,
    // closing on the last day of the current year.
    QCOMPARE(texte(w, "texte14"), QStringLiteral("14/02/2024"));
    QCOMPARE(texte(w, "texte15"), QStringLiteral("31/12/2099"));
    QCOMPARE(texte(w, "texte16"), QStringLiteral("31/12/2024"));
    taper(w, "texte0", "boiscpt");
    taper(w, "texte1", "bois");
    taper(w, "texte2", "co");
    taper(w, "texte3", "Comptes Bois");
    cliquer(w, "Cde_Maj");
    // The responsable was left empty, and this is told like an unknown code.
    QCOMPARE(m_messages->textes(), QStringList{"Responsable inconnu"});
    choisir(w, "Box11", QStringLiteral("PMARTIN"));
    QCOMPARE(texte(w, "Box11_libelle"), QStringLiteral("Martin"));
    choisir(w, "Box13", QStringLiteral("JDURAND"));
    // Well formed, but February has no 31st: the check is on the date itself and not only on its
    // shape.
    taper(w, "texte14", "31/02/2024");
    // The recorder is emptied before each new attempt, so that the next comparison sees the
    // messages of that attempt alone.
    m_messages->effacer();
    cliquer(w, "Cde_Maj");
    QCOMPARE(m_messages->textes(),
             QStringList{"La date de début de projet\ndoit être au format jj/mm/aaaa !"});
    // The refused date is replaced by the one the box held before, so the last save below succeeds
    // without typing it again.
    QCOMPARE(texte(w, "texte14"), QStringLiteral("14/02/2024"));
    QCOMPARE(w->focusWidget(), controle<QWidget>(w, "texte14"));
    m_messages->effacer();
    taper(w, "texte7", "1000");
    // 1000 / 6.55957 = 152.449, rounded to 152,45. The euro box follows the franc box before the
    // row is saved.
    QCOMPARE(texte(w, "Texte7E"), QStringLiteral("152,45"));
    cliquer(w, "Cde_Maj");
    QVERIFY2(m_messages->vide(), qPrintable(m_messages->textes().join('|')));
    QSqlQuery q = m_bl.executer(
        "SELECT donneur, responsable, individu, date_debut, date_fin, cloture, budget, "
        "budget_Euro FROM projets WHERE projet = 'BOISCPT'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("BOIS"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("PMARTIN"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("JDURAND"));
    // Dates typed as day/month/year are stored as year-month-day.
    QCOMPARE(q.value(3).toString(), QStringLiteral("2024-02-14"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("2099-12-31"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("2024-12-31"));
    QCOMPARE(q.value(6).toDouble(), 1000.0);
    QCOMPARE(q.value(7).toDouble(), 152.45);
}

// Any sheet naming the row blocks its deletion, the program's own sheet type looked at first;
// tasks are named by the weekly sheets only.
void tst_fichesrapport::suppression_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("rapport");
    QTest::addColumn<QString>("feuille"); // a sheet row put in the timesheet database
    QTest::addColumn<QString>("message"); // the second line, empty: deleted
    const QString mois = "INSERT INTO rapports (individu, mois_rapport, projet) VALUES ('PMARTIN', "
                         "'2024-02-01', 'LUMCPT')";
    const QString semaine = "INSERT INTO hebdos (individu, projet, semaine, tache, lundi) "
                            "VALUES ('PMARTIN', 'LUMCPT', '2024-03-04', 'REUN', 6.5)";
    // The session is weekly but the sheet is monthly: the kind of report in use must not hide
    // sheets of the other kind.
    QTest::newRow("individu, un mois, sous HEBDO")
        << "findiv"
        << "HEBDO" << mois << "Des feuilles mensuelles existent";
    QTest::newRow("individu, une semaine, mensuel")
        << "findiv"
        << "MENSUEL" << semaine << "Des feuilles hebdos existent";
    // No sheet and no message are given. suppression() recognises this case by the empty sheet,
    // names PMARTIN in a project and sets the message itself.
    QTest::newRow("individu responsable") << "findiv"
                                          << "MENSUEL"
                                          << ""
                                          << "";
    QTest::newRow("projet, un mois, sous HEBDO")
        << "fproj"
        << "HEBDO" << mois << "Des feuilles mensuelles existent";
    // The report type is in lower case here, and the weekly sheet must still be found.
    QTest::newRow("dossier, une semaine") << "fdos"
                                          << "mensuel" << semaine << "Des feuilles hebdos existent";
    QTest::newRow("projet sans feuille") << "fdos"
                                         << "HEBDO"
                                         << ""
                                         << "";
    QTest::newRow("tâche, une semaine, mensuel")
        << "Ftach"
        << "MENSUEL" << semaine << "Des références sur HEBDOS existent";
    // A monthly row has no task, so it does not hold REUN back and the deletion goes through.
    QTest::newRow("tâche, un mois") << "Ftach"
                                    << "HEBDO" << mois << "";
}

void tst_fichesrapport::suppression()
{
    QFETCH(QString, fenetre);
    QFETCH(QString, rapport);
    QFETCH(QString, feuille);
    QFETCH(QString, message);
    // The mode and the sheet row are both in place before the window opens.
    modes(false, rapport);
    if (!feuille.isEmpty())
        m_bl.executerModif(feuille);
    const bool individu = fenetre == QLatin1String("findiv");
    if (individu && feuille.isEmpty()) {
        // JDURAND signs and leads both projects; PMARTIN leads one of them.
        m_bl.executerModif("UPDATE projets SET responsable = 'PMARTIN' WHERE projet = 'DUPCAC'");
        // Filling the message sends this case to the refusal branch below.
        message = "Des projets existent (responsable)";
    }
    // Two windows work on projets, so anything that is neither findiv nor Ftach is counted there.
    const QString table = individu                            ? "individus"
                          : fenetre == QLatin1String("Ftach") ? "taches"
                                                              : "projets";
    const int avant = compter(m_bl, "SELECT COUNT(*) FROM " + table);
    QWidget *w = ouvrir(fenetre);
    // Queued in the refused cases as well, where it stays unused because no question is asked.
    m_messages->repondre(plat::vbYes);
    cliquer(w, "Cde_Supp");
    if (message.isEmpty()) {
        QCOMPARE(m_messages->textes(), QStringList{"Confirmez-vous la suppression ?"});
        QCOMPARE(compter(m_bl, "SELECT COUNT(*) FROM " + table), avant - 1);
    } else {
        // The refusal is the only message: references are looked for before the user is asked to
        // confirm.
        QCOMPARE(m_messages->textes(), QStringList{"Suppression impossible\n" + message});
        QCOMPARE(compter(m_bl, "SELECT COUNT(*) FROM " + table), avant);
    }
}

void tst_fichesrapport::echecSuppressionDit()
{
    // The lock is in the database, so the window's own checks pass and the failure comes after the
    // confirmation.
    m_bl.executerModif("CREATE TRIGGER garde BEFORE DELETE ON taches BEGIN SELECT RAISE(ABORT, "
                       "'verrouillée'); END");
    QWidget *w = ouvrir(QStringLiteral("Ftach"));
    m_messages->repondre(plat::vbYes);
    cliquer(w, "Cde_Supp");
    // The confirmation, then the error, which must carry the text given by the database.
    QCOMPARE(m_messages->nombre(), 2);
    QCOMPARE(m_messages->dernier().icone(), int(plat::vbCritical));
    QVERIFY(m_messages->dernier().texte.contains(QStringLiteral("verrouillée")));
    QCOMPARE(compter(m_bl, "SELECT COUNT(*) FROM taches"), 2);
    // The window stays on the row that could not be deleted.
    QCOMPARE(texte(w, "clef0"), QStringLiteral("REUN"));
}

// A code already used: the error is told and the typed row stays in entry, to be corrected.
void tst_fichesrapport::refusGardeLaSaisie()
{
    QWidget *w = ouvrir(QStringLiteral("Ftach"));
    cliquer(w, "Cde_Nouv");
    // Typed in small letters but turned into REUN, a key that init() already used.
    taper(w, "texte0", "reun");
    taper(w, "texte1", "Revue des comptes");
    cliquer(w, "Cde_Maj");
    QCOMPARE(m_messages->nombre(), 1);
    QCOMPARE(m_messages->dernier().icone(), int(plat::vbCritical));
    // The entry box still being shown means that the window has not gone back to reading rows.
    QVERIFY(controle<QLineEdit>(w, "texte0")->isVisible());
    QCOMPARE(texte(w, "texte0"), QStringLiteral("REUN"));
    QCOMPARE(texte(w, "texte1"), QStringLiteral("Revue des comptes"));
    taper(w, "texte0", "revue");
    cliquer(w, "Cde_Maj");
    // Still the one message of the first attempt: the second save raised none. The label was not
    // typed again, so it comes from the entry that was kept.
    QCOMPARE(m_messages->nombre(), 1);
    QCOMPARE(m_bl.valeur("SELECT libelle FROM taches WHERE tache = 'REVUE'").toString(),
             QStringLiteral("Revue des comptes"));
    QCOMPARE(m_bl.valeur("SELECT libelle FROM taches WHERE tache = 'REUN'").toString(),
             QStringLiteral("Réunion"));
}

// While the copy is empty when it opens, the window offers the imports, which the registry opens
// by name; opened once a row is there, or beside the main database, it does not.
void tst_fichesrapport::importer()
{
    m_bl.executerModif("DELETE FROM individus");
    int ouvertures = 0;
    // Only the window and one import registered: the other items stay disabled.
    registre::vider();
    registre::enregistrer(QStringLiteral("findiv"), [] { return new findiv; });
    // Plays the part of an import: it adds a row, as a real one would, and returns a bare dialog
    // for the pilot to accept.
    registre::enregistrer(QStringLiteral("ImportIndividus"), [&] {
        ++ouvertures;
        m_bl.executerModif("INSERT INTO individus (individu, nom) VALUES ('STBLANC', 'Blanc')");
        return new QDialog;
    });
    auto *w = qobject_cast<findiv *>(ouvrir(QStringLiteral("findiv")));
    QVERIFY(w);
    QVERIFY(w->importerVisible());
    QVERIFY(w->barreMenus->isVisible());
    // 4700 twips against 4470 without the imports: the window is taller when it shows its menu
    // bar.
    QCOMPARE(w->height(), plat::twips(4700));
    QVERIFY(w->mImpIndividus->isEnabled());
    QVERIFY(!w->mImpProjets->isEnabled()); // not registered
    plat::PiloteModal pilote([](QDialog *d) { d->accept(); });
    w->mImpIndividus->trigger();
    QCOMPARE(ouvertures, 1);
    // Nobody pressed the refresh button, so the window itself has read the table again after the
    // import.
    QCOMPARE(texte(w, "clef0"), QStringLiteral("STBLANC"));
    // Decided when the window opens: the same visit can go on with the other files.
    QVERIFY(w->importerVisible());
    QCOMPARE(w->height(), plat::twips(4700));
    // A second window, opened now that the copy has a row, comes without the imports while the
    // first one keeps them.
    auto *w1 = qobject_cast<findiv *>(ouvrir(QStringLiteral("findiv")));
    QVERIFY(!w1->importerVisible());
    QCOMPARE(w1->height(), plat::twips(4470));

    // The main database is emptied as well, so an absent menu can be put down to the mode and not
    // to rows found there.
    m_bp.executerModif("DELETE FROM individus");
    modes(true);
    auto *w2 = qobject_cast<findiv *>(ouvrir(QStringLiteral("findiv")));
    QVERIFY(!w2->importerVisible());
}

// On its own the program keeps the associations of its copy; the line check speaks its words.
void tst_fichesrapport::associationsSurLaCopie()
{
    bool vu = false;
    plat::PiloteModal pilote([&](QDialog *d) {
        choisir(d, "Box0", QStringLiteral("PMARTIN"));
        // Typed and not picked, since the code is not in the list. The line is refused when it is
        // added, before any save.
        taper(d, "Box1", QStringLiteral("ZZZ"));
        cliquer(d, "Cde_Ajout");
        QCOMPARE(m_messages->textes(), QStringList{"projet invalide"});
        choisir(d, "Box1", QStringLiteral("DUPCAC"));
        cliquer(d, "Cde_Ajout");
        // Adding puts the line in the grid, and saving writes the grid to the database, so both
        // clicks are needed.
        cliquer(d, "Cde_Maj");
        vu = true;
    });
    QVERIFY(registre::ouvrirModal(QStringLiteral("Fassoc")));
    QVERIFY(vu);
    // The association of init() plus the new one in the copy; the main database still has its
    // single one.
    QCOMPARE(compter(m_bl, "SELECT COUNT(*) FROM associer WHERE individu = 'PMARTIN'"), 2);
    QCOMPARE(compter(m_bp, "SELECT COUNT(*) FROM associer WHERE individu = 'PMARTIN'"), 1);
}

// The dictionary is the timesheet database's, in both modes.
void tst_fichesrapport::dictionnaireLocal()
{
    // Run in the mode where the windows above are read only, so that a successful save shows that
    // the dictionary does not follow them.
    modes(true);
    QWidget *d = ouvrir(QStringLiteral("Fdico"));
    auto *tables = controle<plat::ComboSaisie>(d, "Box1");
    QVERIFY(tables->elements().contains(QStringLiteral("hebdos"))); // a table of its own
    // The table is chosen before the column, as the second list offers the columns of that table.
    choisir(d, "Box1", QStringLiteral("hebdos"));
    choisir(d, "Box0", QStringLiteral("LUNDI"));
    taper(d, "texte2", QStringLiteral("Lundi"));
    cliquer(d, "Cde_Ajout");
    cliquer(d, "Cde_Maj");
    QCOMPARE(
        m_bl.valeur("SELECT libelle FROM dico WHERE \"table\" = 'hebdos' AND colonne = 'LUNDI'")
            .toString(),
        QStringLiteral("Lundi"));
    // The rows of the two databases are counted apart: nothing was written to the main one.
    QCOMPARE(compter(m_bp, "SELECT COUNT(*) FROM dico"), 0);
    QVERIFY(m_messages->vide());
}

// Under a customised terminology the windows, their bar, labels, menu and messages take the terms.
void tst_fichesrapport::termesPersonnalises()
{
    // The terms are numbered from 1 to 11. All are given their default first, so that just the two
    // changed below differ.
    for (int n = 1; n <= 11; ++n)
        etat().Termes[size_t(n)] = TermeRapportParDefaut(n);
    etat().Termes[2] = QStringLiteral("Mission");
    etat().Termes[4] = QStringLiteral("Collaborateur");
    // The flag and the terms must be set before the window opens, since it is then that it takes
    // its titles.
    etat().TermesPerso = true;
    // Gives PMARTIN a project to lead, so that the deletion tried further down is refused.
    m_bl.executerModif("UPDATE projets SET responsable = 'PMARTIN' WHERE projet = 'DUPCAC'");
    // An empty copy is what makes the window offer the imports, whose menu texts are checked too.
    m_bl.executerModif("DELETE FROM individus");
    auto *w = qobject_cast<findiv *>(ouvrir(QStringLiteral("findiv")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Collaborateur"));
    QCOMPARE(w->Data1->caption(), QStringLiteral("Fichier Collaborateur"));
    QCOMPARE(w->Etiquette_type->text(), QStringLiteral("Type Collaborateur :"));
    QCOMPARE(w->mImpProjets->text(), QStringLiteral("Importation Mission..."));
    // This term was left at its default, so the item keeps its usual wording and shortcut.
    QCOMPARE(w->mImpAssoc->text(), QStringLiteral("Importation &Associations..."));
    // The row is put back behind the window's back and has to be read with the refresh button
    // before it can be deleted.
    m_bl.executerModif("INSERT INTO individus (individu, nom) VALUES ('PMARTIN', 'Martin')");
    w->Cde_Actu->click();
    QVERIFY(w->importerVisible()); // decided when the window opened
    cliquer(w, "Cde_Supp");
    // The sentence itself changes with the terms: the usual wording is "Des projets existent
    // (responsable)".
    QCOMPARE(m_messages->textes(),
             QStringList{"Suppression impossible\nDes références Mission existent (responsable)"});
    m_messages->effacer();
    cliquer(w, "Cde_Nouv");
    cliquer(w, "Cde_Maj");
    // The entry is empty, and the code is the first box checked, so this is the one message.
    QCOMPARE(m_messages->textes(), QStringList{"Vous devez saisir un code Collaborateur"});
}

QTEST_MAIN(tst_fichesrapport)
#include "tst_fichesrapport.moc"
