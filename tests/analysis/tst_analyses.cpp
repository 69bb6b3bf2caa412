// The work-in-progress and time analysis windows as a user drives them: the rows written to the
// analysis database, the questions asked, what reaches the report engine and what it prints.
#include "analysis/etps.h"
#include "analysis/ewip.h"
#include "analysis/graphiq1.h"
#include "firme.h"
#include "platform/report/edition.h"
#include "support/fixturefiches.h"
#include "support/support.h"
#include "platform/values/horloge.h"
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>

using firme::M;
using plat::Currency;

// Each test starts from the same firm and an empty analysis database, drives a window through its
// widgets, then reads the analysis database and the recorded messages. `init` sets the shared
// `etat()`, the date and the settings file; message boxes are answered in advance through `m_fx`.
// QtTest runs the slots in the order they are declared.
class TstAnalyses : public QObject
{
    Q_OBJECT
    FixtureFiches m_fx;
    // Lives as long as the test object, so files written by one test can still be there for the
    // next.
    QTemporaryDir m_dir;
    QString m_ana;

    plat::Base ana() const { return plat::Base::ouvrir(m_ana, QString()); }
    // Looks a row up by project alone, so a project read through it should have a single row in
    // WIP.
    Currency encours(const char *projet) const
    {
        return Currency::fromVariant(
            ana().valeur(QStringLiteral("SELECT encours FROM WIP WHERE projet = ?"),
                         {QString::fromUtf8(projet)}));
    }
    // Counts all files in the folder, and `wip` compares with absolute numbers: a printing test
    // declared before it could shift them.
    int pdfs() const
    {
        return int(QDir(m_dir.filePath(QStringLiteral("pdf"))).entryList(QDir::Files).size());
    }
    // Writes the settings file and points `etat()` at it, so `m_ana` must be set first. `analyse`
    // is inserted inside the [Analyse] section and must end with a line break, or the next section
    // header would be joined to its last line.
    void reglages(const QByteArray &analyse, const QByteArray &modeleTemps = "temps.rpt")
    {
        const QByteArray modeles =
            (support::dossierSource() + QStringLiteral("/templates/")).toUtf8();
        etat().FichierIni = support::ecrireFichier(
            m_dir.path(), QStringLiteral("KALVERO.INI"),
            "[Analyse]\r\nDBName=" + m_ana.toUtf8() + "\r\n" + analyse +
                "[Editions]\r\nwip=" + modeles + "wip.rpt\r\ntemps=" + modeles + modeleTemps +
                "\r\nrepart=" + modeles + "repart.rpt\r\n[Wip]\r\nEcart=\r\n");
    }
    // The messages but the one saying where the print went when no printer is installed.
    QStringList messages()
    {
        QStringList r;
        for (const plat::MessageEnregistre &m : m_fx.messages().messages())
            if (!m.texte.startsWith(QStringLiteral("Aucune imprimante")))
                r << m.texte;
        return r;
    }
    // Yes/No/Cancel with the window's caption.
    void verifierQuestion(const QString &texte, const QString &titre)
    {
        // Checks that the question is the only message apart from the printer notice, then looks
        // at its buttons, icon and title. The messages are cleared at the end so that the next
        // check starts from none.
        QCOMPARE(messages(), QStringList{texte});
        plat::MessageEnregistre m;
        for (const plat::MessageEnregistre &x : m_fx.messages().messages())
            if (x.texte == texte)
                m = x;
        QCOMPARE(m.texte, texte);
        QCOMPARE(m.boutons(), int(plat::vbYesNoCancel));
        QCOMPARE(m.icone(), int(plat::vbQuestion));
        QCOMPARE(m.titre, titre);
        m_fx.messages().effacer();
    }

private slots:
    void init()
    {
        QVERIFY(m_fx.preparer());
        m_ana = support::creerBaseTest(m_dir.path(), schema::Type::Analyse);
        QVERIFY(!m_ana.isEmpty());
        firme::remplir(m_fx.base());
        etat().AutEuros = QStringLiteral("OUI");
        etat().Monnaie = QStringLiteral("FRANC");
        etat().Natures = firme::Natures;
        // With the date fixed at 15 March 2024, the windows propose Mars and 2024 whatever day the
        // tests run.
        plat::fixerAujourdhui(QDate(2024, 3, 15));
        plat::DemandeEdition::definirDossierPdf(m_dir.filePath(QStringLiteral("pdf")));
        // Comes last because the file contains the path in `m_ana`. `tempsProjets` calls it again
        // with its own settings before it opens a window.
        reglages({});
    }
    // QtTest calls this after each test, failed ones included, so the analysis database does not
    // outlive its test.
    void cleanup()
    {
        m_fx.finir();
        QFile::remove(m_ana);
    }

    // Goes through the possible outcomes in one window, each step relying on the rows the step
    // before it left: first computation, then No, Cancel, Yes, a failed write and refused input.
    void wip()
    {
        auto f = FixtureFiches::ouvrir<EWip>();
        QCOMPARE(f->windowTitle(), QStringLiteral("Analyse WIP"));
        QVERIFY(!f->Commande2->isEnabled());
        QVERIFY(FixtureFiches::choisir(f->Box2, QStringLiteral("DURAND")));
        QVERIFY(f->Commande2->isEnabled());
        QCOMPARE(f->Mois->texte(), QStringLiteral("Mars"));
        QCOMPARE(f->Annee->text(), QStringLiteral("2024"));
        QVERIFY(f->Voir->isChecked());
        QCOMPARE(f->Voir->text(), QStringLiteral("&Francs"));
        QVERIFY(!f->Panel->isVisible());

        f->Commande2->click();
        QVERIFY(messages().isEmpty());
        // Time up to 31 March is 450 + 3375 + 1300 = 5125; less the fees 2000 + 1500, plus the
        // adjustment of 100, that gives 1725. The April and undated time, the provision, the
        // disbursement and the INCO operation do not enter into it.
        QCOMPARE(encours("DUPCAC"), M("1725"));
        QCOMPARE(
            f->edition().formuleSelection(),
            QStringLiteral("{wip.societe} = 'DURAND' and {wip.date_wip} = Date (2024, 03, 01)"));
        QCOMPARE(f->edition().formules(),
                 QStringList({"DateMois = 'Mars 2024'", "Societe = 'DURAND'"}));
        QCOMPARE(f->edition().fichierDonnees(0), m_ana);
        const QString texte = f->edition().derniereEdition().texte();
        // The provision of 5000 is left out of the 1725 but is printed, with a minus sign.
        QVERIFY2(texte.contains(QStringLiteral("Mars 2024")) &&
                     texte.contains(QStringLiteral("DUPCAC")) &&
                     texte.contains(QStringLiteral("1 725,00")) &&
                     texte.contains(QStringLiteral("-5 000,00")),
                 qPrintable(texte));
        QCOMPARE(pdfs(), 1);

        // No: the stored rows print unchanged.
        m_fx.messages().effacer();
        // 42 is a value no computation would give, so it shows whether the stored row was used or
        // computed again. The two rows added next differ from the current one by company or by
        // month.
        ana().executerModif(QStringLiteral("UPDATE WIP SET encours = 42 WHERE projet = 'DUPCAC'"));
        ana().executerModif(
            QStringLiteral("INSERT INTO WIP (societe, date_wip, projet, encours) VALUES "
                           "('AUTRE','2024-03-01','X',1), ('DURAND','2024-02-01','Y',2)"));
        const QString question =
            QStringLiteral("Calcul déjà effectué pour ce mois\nVoulez-vous recalculer ?");
        // The answer is set before the click because the question is asked and answered while the
        // click is being handled.
        m_fx.messages().repondre(plat::vbNo);
        f->Commande2->click();
        verifierQuestion(question, QStringLiteral("Analyse WIP"));
        QCOMPARE(encours("DUPCAC"), M("42"));
        QVERIFY(f->edition().derniereEdition().texte().contains(QStringLiteral("42,00")));
        QCOMPARE(pdfs(), 2);

        // Cancel: nothing computed or printed.
        m_fx.messages().repondre(plat::vbCancel);
        f->Commande2->click();
        verifierQuestion(question, QStringLiteral("Analyse WIP"));
        // The refusal is also passed on through the shared `etat()`, as -1.
        QCOMPARE(etat().EtatControle, qint16(-1));
        QCOMPARE(encours("DUPCAC"), M("42"));
        QCOMPARE(pdfs(), 2);

        // Yes, in euros: that company and month only are replaced.
        f->Voir->click();
        // The box switches the shared currency as well as its own caption; `init` puts it back to
        // francs for the next test.
        QCOMPARE(f->Voir->text(), QStringLiteral("&Euros"));
        QCOMPARE(etat().Monnaie, QStringLiteral("EURO"));
        m_fx.messages().repondre(plat::vbYes);
        f->Commande2->click();
        verifierQuestion(question, QStringLiteral("Analyse WIP"));
        // The same sum in euros: 68,60 + 514,50 + 198,18 = 781,28, less 304,90 + 228,67, plus
        // 15,24, gives 262,95.
        QCOMPARE(encours("DUPCAC"), M("262,95"));
        // X is of another company and Y of another month, so both must survive the recalculation.
        QCOMPARE(encours("X"), M("1"));
        QCOMPARE(encours("Y"), M("2"));
        QCOMPARE(pdfs(), 3);

        // A failure while writing: the error box, the former rows whole, nothing printed.
        ana().executerModif(QStringLiteral(
            "CREATE TRIGGER panne BEFORE INSERT ON WIP BEGIN SELECT RAISE(ABORT, 'panne'); END"));
        m_fx.messages().repondre(plat::vbYes);
        f->Commande2->click();
        // The question and the error box. The trigger refuses every insert, so the old amount can
        // still be read below only if removing the old rows was undone along with the failed
        // write.
        QCOMPARE(m_fx.messages().nombre(), 2);
        QVERIFY(m_fx.messages().dernier().texte.startsWith(QStringLiteral("Erreur N°")));
        QCOMPARE(m_fx.messages().dernier().icone(), int(plat::vbCritical));
        QCOMPARE(encours("DUPCAC"), M("262,95"));
        QCOMPARE(pdfs(), 3);
        QVERIFY(!f->Panel->isVisible());
        m_fx.messages().effacer();

        // Month and year refused before anything is read.
        for (const char *mauvais : {"Août", "mars"}) {
            // The accented "Août" and the lower-case "mars" are both refused: the name must match
            // exactly.
            f->Mois->setTexte(QString::fromUtf8(mauvais));
            f->Commande2->click();
            QCOMPARE(messages(), QStringList({"le mois est invalide !"}));
            m_fx.messages().effacer();
        }
        // Spaces around the month are accepted: the message that follows is about the year, so the
        // month has passed.
        f->Mois->setTexte(QStringLiteral(" Mars "));
        FixtureFiches::taper(f->Annee, QStringLiteral("20"));
        f->Commande2->click();
        QCOMPARE(messages(), QStringList({"l'année est invalide !"}));
        QCOMPARE(pdfs(), 3);
    }

    void tempsIndividus()
    {
        // Nine hours on the last day of 2023, which must not count in 2024.
        firme::temps(m_fx.base(), "JDURAND", "2023-12-31", "DUPCAC", "9", "0", "0");
        auto f = FixtureFiches::ouvrir<ETps>();
        QCOMPARE(f->windowTitle(), QStringLiteral("Analyse Temps"));
        // The settings written by `init` have no Temps entry, which gives the analysis by person,
        // without the choice of period or month.
        QVERIFY(!f->modeProjets());
        QVERIFY(!f->Etat->isVisible());
        QVERIFY(!f->Mois->isVisible());
        QStringList annees;
        // The current year and the ten before it, newest first.
        for (int a = 2024; a >= 2014; --a)
            annees << QString::number(a);
        QCOMPARE(f->Annee->elements(), annees);
        QCOMPARE(f->Annee->texte(), QStringLiteral("2024"));
        QVERIFY(FixtureFiches::choisir(f->Box2, QStringLiteral("DURAND")));
        f->Commande2->click();
        QVERIFY(messages().isEmpty());
        // One row each for JDURAND and SOUS; the other people of DURAND have no time and get none.
        QCOMPARE(ana()
                     .valeur(QStringLiteral(
                         "SELECT COUNT(*) FROM tps WHERE societe = 'DURAND' AND annee = '2024'"))
                     .toInt(),
                 2);
        // March for JDURAND: 7,5 on DUPCAC plus 1 on CLOS1. The closed project counts here too.
        QCOMPARE(Currency::fromVariant(ana().valeur(
                     QStringLiteral("SELECT tps3 FROM tps WHERE individu = 'JDURAND'"))),
                 M("8,5"));
        QCOMPARE(f->edition().formuleSelection(),
                 QStringLiteral("{tps.societe} = 'DURAND' and {tps.annee} = '2024'"));
        QCOMPARE(f->edition().fichierDonnees(0), m_ana);
        QVERIFY(f->edition().fichierEdition().endsWith(QStringLiteral("temps.rpt")));
        const QString texte = f->edition().derniereEdition().texte();
        QVERIFY2(texte.contains(QStringLiteral("JDURAND")) &&
                     texte.contains(QStringLiteral("SOUS")),
                 qPrintable(texte));

        // A failure while writing keeps the year's former rows.
        m_fx.messages().effacer();
        ana().executerModif(QStringLiteral(
            "CREATE TRIGGER panne BEFORE INSERT ON tps BEGIN SELECT RAISE(ABORT, 'panne'); END"));
        m_fx.messages().repondre(plat::vbYes);
        f->Commande2->click();
        QCOMPARE(m_fx.messages().nombre(), 2);
        QCOMPARE(m_fx.messages().messages().first().texte,
                 QStringLiteral("Calcul déjà effectué pour cette année\nVoulez-vous recalculer ?"));
        QVERIFY(m_fx.messages().dernier().texte.startsWith(QStringLiteral("Erreur N°")));
        // The two rows of the first run are still there although the second run failed while
        // replacing them.
        QCOMPARE(ana().valeur(QStringLiteral("SELECT COUNT(*) FROM tps")).toInt(), 2);
        m_fx.messages().effacer();
        f->Annee->setTexte(QStringLiteral("24"));
        f->Commande2->click();
        QCOMPARE(messages(), QStringList({"l'année est invalide !"}));
    }

    void tempsProjets()
    {
        // An entry names a project, as DUPCAC does, or a project type when a comma and T follow;
        // small t and a space before T are tried too. cumul04 is left empty.
        reglages("Temps=projets\r\ncumul01=DUPCAC\r\ncumul02=AU,t\r\ncumul03=CO, "
                 "T\r\ncumul04=\r\nrepart01=AU,T\r\n",
                 "cumproj.rpt");
        firme::temps(m_fx.base(), "SOUS", "2024-03-07", "DUPCAC", "4", "0", "0");
        auto f = FixtureFiches::ouvrir<ETps>();
        QVERIFY(f->modeProjets());
        QVERIFY(f->Etat->isVisible() && f->Mensuel->isChecked() && f->Mois->isVisible());
        QVERIFY(FixtureFiches::choisir(f->Box2, QStringLiteral("DURAND")));

        // Without a calendar row for the year the run stops at the message and stores nothing,
        // which is why the next click asks no question about recalculating.
        f->Commande2->click();
        QCOMPARE(messages(), QStringList({"Calendrier 2024 non renseigné !"}));
        QCOMPARE(ana().valeur(QStringLiteral("SELECT COUNT(*) FROM cumproj")).toInt(), 0);
        m_fx.messages().effacer();

        m_fx.executer(
            QStringLiteral("INSERT INTO calendrier (annee, capacite3) VALUES ('2024', 0)"));
        // A capacity of 0 gives a warning, not a refusal: the rows are computed and the report
        // receives 1 in its place.
        f->Commande2->click();
        QCOMPARE(messages(), QStringList({"ATTENTION! Vérifiez le calendrier"}));
        QCOMPARE(m_fx.messages().messages().first().style, int(plat::vbOKOnly));
        m_fx.messages().effacer();
        m_fx.messages().effacer();
        QCOMPARE(f->edition().formule(0), QStringLiteral("Cal = 1"));
        QCOMPARE(
            f->edition().formuleSelection(),
            QStringLiteral(
                "{cumproj.societe} = 'DURAND' and {cumproj.annee_mois} in Date (2024, 03, 01) to "
                "Date (2024, 03, 01)"));
        QSqlQuery q = ana().executer(
            QStringLiteral("SELECT individu, cumul1, cumul2, cumul3, cumul4 FROM cumproj"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("JDURAND"));
        // DUPCAC alone gives 7,5; type AU adds the hour on CLOS1, giving 8,5. The third total is
        // zero because DEB1, of type CO, has no time in March.
        QCOMPARE(Currency::fromVariant(q.value(1)), M("7,5"));
        QCOMPARE(Currency::fromVariant(q.value(2)), M("8,5"));
        QCOMPARE(Currency::fromVariant(q.value(3)), Currency());
        QCOMPARE(Currency::fromVariant(q.value(4)), Currency());
        // No second row, although SOUS has 3 and 4 hours on DUPCAC in March: its type is marked
        // `sous_traitant`.
        QVERIFY(!q.next());

        // Only the calendar changes, and the answer is No: the rows are reused, yet the report
        // must get the new capacity, written with a decimal point.
        m_fx.executer(QStringLiteral("UPDATE calendrier SET capacite3 = 151.5"));
        m_fx.messages().repondre(plat::vbNo);
        f->Commande2->click();
        verifierQuestion(
            QStringLiteral("Calcul déjà effectué pour Mars 2024\nVoulez-vous recalculer ?"),
            QStringLiteral("Analyse Temps"));
        QCOMPARE(f->edition().formule(0), QStringLiteral("Cal = 151.5"));
        const QString mensuel = f->edition().derniereEdition().texte();
        QVERIFY2(mensuel.contains(QStringLiteral("JDURAND")) &&
                     mensuel.contains(QStringLiteral("7,5")),
                 qPrintable(mensuel));

        f->Annuel->click();
        QVERIFY(!f->Mois->isVisible());
        f->Commande2->click();
        // The yearly analysis has its own table, still empty, so the stored monthly rows raise no
        // question.
        QVERIFY(messages().isEmpty());
        QVERIFY(f->edition().formule(0).isEmpty());
        QVERIFY(f->edition().fichierEdition().endsWith(QStringLiteral("repart.rpt")));
        QCOMPARE(
            f->edition().formuleSelection(),
            QStringLiteral(
                "{annproj.societe} = 'DURAND' and {annproj.annee_mois} in Date (2024, 01, 01) to "
                "Date (2024, 12, 31)"));
        // Matches the three months of 2024 in which JDURAND has dated time: February, March and
        // April.
        QCOMPARE(ana().valeur(QStringLiteral("SELECT COUNT(*) FROM annproj")).toInt(), 3);
        const QString annuel = f->edition().derniereEdition().texte();
        QVERIFY2(annuel.contains(QStringLiteral("8,5")), qPrintable(annuel));
        // The yearly rows now exist, so this click asks, and the text names the year without a
        // month.
        m_fx.messages().repondre(plat::vbCancel);
        f->Commande2->click();
        verifierQuestion(QStringLiteral("Calcul déjà effectué pour 2024\nVoulez-vous recalculer ?"),
                         QStringLiteral("Analyse Temps"));
        QCOMPARE(etat().EtatControle, qint16(-1));
        f->Mensuel->click();
        QVERIFY(f->Mois->isVisible());
    }

    void graphique()
    {
        m_fx.executer(
            QStringLiteral("INSERT INTO individus (individu, societe) VALUES ('AGRAPH', 'AUTRE')"));
        // Two days in March add up to 7,5 and 31 December 2024 gives 1,25; the nine hours of 31
        // December 2023 belong to another year.
        for (const char *l :
             {"2024-03-02|3,5", "2024-03-15|4", "2023-12-31|9", "2024-12-31|1,25"}) {
            const QStringList p = QString::fromUtf8(l).split(QLatin1Char('|'));
            firme::temps(m_fx.base(), "AGRAPH", p[0].toUtf8().constData(), "DUPCAC",
                         p[1].toUtf8().constData(), "0", "0");
        }
        auto f = FixtureFiches::ouvrir<graphiq1>();
        QCOMPARE(f->windowTitle(), QStringLiteral("Temps passés"));
        QCOMPARE(f->ind->elements().first(), QStringLiteral("AGRAPH"));
        // The six people of the firm plus AGRAPH, so both companies are listed together.
        QCOMPARE(f->ind->count(), 7);
        QCOMPARE(f->annee->count(), 11);
        QCOMPARE(f->annee->itemText(0), QStringLiteral("2024"));
        QCOMPARE(f->annee->itemText(10), QStringLiteral("2014"));
        QVERIFY(!f->Commande1->isEnabled());
        QVERIFY(FixtureFiches::choisir(f->ind, QStringLiteral("AGRAPH")));
        QVERIFY(f->Commande1->isEnabled());
        f->Commande1->click();
        QVERIFY(f->Cadre2->isVisible());
        QVERIFY(!f->Cadre1->isEnabled());
        QVERIFY(f->Option2->isChecked());
        // One label per month from January, with "0" for months without time.
        QCOMPARE(f->etiquettes(),
                 (QStringList{"0", "0", "7,5", "0", "0", "0", "0", "0", "0", "0", "0", "1,25"}));
        // Depth faces exist in 3D only: the count must fall to 0 in 2D and come back to 24.
        QCOMPARE(f->facesProfondeur(), 24);

        // 2D and 3D draw the same values again without the database.
        etat().BaseNom = m_dir.filePath(QStringLiteral("absente.db"));
        // The database name now points to a file that does not exist, so reading it again would
        // fail; the values must come from what the window already holds.
        f->Option1->click();
        QCOMPARE(f->facesProfondeur(), 0);
        f->Option2->click();
        QCOMPARE(f->facesProfondeur(), 24);
        QCOMPARE(f->totaux()[2], M("7,5"));
        QVERIFY(m_fx.messages().vide());

        // No printer: a PDF in the report engine's folder, and the user is told where.
        f->Commande4->click();
        QVERIFY2(QFile::exists(f->dernierPdf()),
                 qPrintable(m_fx.messages().textes().join("|") + f->dernierPdf()));
        QVERIFY(f->dernierPdf().startsWith(m_dir.filePath(QStringLiteral("pdf"))));
        QCOMPARE(m_fx.messages().nombre(), 1);
        QVERIFY(
            m_fx.messages().dernier().texte.contains(QDir::toNativeSeparators(f->dernierPdf())));
        const QString outil = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The test fails, and is not skipped, where this tool is not installed.
        QVERIFY2(!outil.isEmpty(), "pdftotext (poppler-utils)");
        QProcess p;
        p.start(outil, {f->dernierPdf(), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString texte = QString::fromUtf8(p.readAllStandardOutput());
        // The labels are looked for as the chart prints them, "Aout" without its accent and "Déce"
        // with it.
        for (const char *m : {"Janv", "Mars", "Aout", "Déce", "7,5"})
            QVERIFY2(texte.contains(QString::fromUtf8(m)), qPrintable(texte));

        const QString png = m_dir.filePath(QStringLiteral("graphique.png"));
        QVERIFY(f->enregistrerGraphique(png));
        QFile fichier(png);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        // The first four bytes of the PNG signature. The hexadecimal escape ends before P, which
        // is not a hexadecimal digit.
        QCOMPARE(fichier.read(4), QByteArray("\x89PNG"));

        // Leaving the chart hides its frame and makes the choice of person and year usable again.
        f->Commande3->click();
        QVERIFY(!f->Cadre2->isVisible());
        QVERIFY(f->Cadre1->isEnabled() && f->Commande1->isEnabled());
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TstAnalyses)
#include "tst_analyses.moc"
