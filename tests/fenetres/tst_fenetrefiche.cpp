// The record-window pattern on a window of its own over the legal forms, recording each hook it
// is asked for and what it was handed: what the base calls and when, what it writes, what a
// refused check or reference leaves, a move over unsaved edits, and Quitter.
#include "fixturefiches.h"
#include "fenetres/fenetrefiche.h"
#include "commun/etat.h"
#include "platform/ui/msgbox.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class FicheEssai : public FenetreFiche
{
public:
    FicheEssai() : FenetreFiche(valeursEssai())
    {
        QGroupBox *c = cadre(QStringLiteral("Cadre1"));
        QGridLayout *g = grille(c);
        placerCle(g, 0);
        libelle = champ(g, 1, 1, QStringLiteral("Libellé :"), QStringLiteral("texte1"),
                        QStringLiteral("libelle_forme"), 30);
        disposer({c});
    }

    QLineEdit *libelle = nullptr;
    QStringList appels;              // the hooks, in the order they were called
    bool refuserSaisie = false;      // ControleSaisie refuses
    bool verifierReferences = false; // ControleReferences looks for the companies of the form

protected:
    static Valeurs valeursEssai()
    {
        Valeurs v;
        v.nom = QStringLiteral("fessai");
        v.titre = QStringLiteral("Essai");
        v.table = QStringLiteral("formes");
        v.cle = QStringLiteral("forme");
        v.largeurCle = 6;
        v.legende = QStringLiteral("Formes");
        v.libelleCle = QStringLiteral("Forme :");
        v.hauteur = 3000;
        return v;
    }
    void noter(const QString &crochet) { appels << crochet; }

    void ControleSaisie() override
    {
        noter(QStringLiteral("ControleSaisie:") + cleCourante() + QLatin1Char('|') +
              libelle->text());
        if (refuserSaisie)
            echec(QStringLiteral("Libellé refusé"), libelle);
    }
    void ControleReferences() override
    {
        noter(QStringLiteral("ControleReferences:") + clef0->text());
        if (verifierReferences)
            referencee(QStringLiteral("societes"), QStringLiteral("forme"),
                       QStringLiteral("Des sociétés ont cette forme"));
    }
    QWidget *premierControle() const override { return libelle; }
    void chargementPropre() override { noter(QStringLiteral("chargementPropre")); }
    void repositionDebut() override { noter(QStringLiteral("repositionDebut:") + clef0->text()); }
    void repositionFin() override { noter(QStringLiteral("repositionFin")); }
    void avantNouveau() override { noter(QStringLiteral("avantNouveau")); }
    void preremplirNouveau() override
    {
        noter(QStringLiteral("preremplirNouveau"));
        libelle->setText(QStringLiteral("Par défaut"));
    }
    void avantControle() override { noter(QStringLiteral("avantControle")); }
    void avantEcriture() override { noter(QStringLiteral("avantEcriture:") + libelle->text()); }
    void apresEcriture() override { noter(QStringLiteral("apresEcriture")); }
    void avantSuppression() override { noter(QStringLiteral("avantSuppression:") + clef0->text()); }
    void changementEtat(bool nouveau) override
    {
        noter(nouveau ? QStringLiteral("changementEtat:nouveau")
                      : QStringLiteral("changementEtat:consultation"));
    }
    void apresCommande(Commande c) override
    {
        noter(QStringLiteral("apresCommande:") + QString::number(int(c)));
    }
};

using namespace utilisateur;

void allerAuSuivant(QWidget *f)
{
    cliquer(controle<QToolButton>(f, "suivant"));
}

} // namespace

class tst_fenetrefiche : public QObject, FixtureFiches
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(preparer());
        executer("INSERT INTO formes (forme, libelle_forme) VALUES ('SA', 'Société anonyme'), "
                 "('SARL', 'Responsabilité limitée')");
        executer("INSERT INTO societes (societe, raison_soc, forme) VALUES ('ALPHA', 'Alpha', "
                 "'SA')");
    }
    void cleanup() { finir(); }

    // Opening, then Nouveau, typing and Mettre à jour: each hook in its turn, the presets typed
    // over, the row written with the typed values.
    void nouveauEtMiseAJour()
    {
        auto f = ouvrir<FicheEssai>();
        QCOMPARE(f->appels, (QStringList{"chargementPropre", "changementEtat:consultation",
                                         "repositionDebut:SA", "repositionFin"}));
        f->appels.clear();

        cliquer(f.get(), "Cde_Nouv");
        // The empty new row is shown (reposition with no key) before the presets.
        QCOMPARE(f->appels, (QStringList{"changementEtat:nouveau", "avantNouveau",
                                         "repositionDebut:", "repositionFin", "preremplirNouveau",
                                         "apresCommande:0"}));
        QVERIFY(f->enNouveau());
        QCOMPARE(f->libelle->text(), QString("Par défaut"));
        QCOMPARE(f->focusWidget(), f->texte0);
        f->appels.clear();

        utilisateur::taper(f.get(), "texte0", "eurl");
        utilisateur::taper(f->libelle, "Unipersonnelle");
        cliquer(f.get(), "Cde_Maj");
        // The written row gives way to the source's current one before apresEcriture.
        QCOMPARE(f->appels,
                 (QStringList{"avantControle", "ControleSaisie:EURL|Unipersonnelle",
                              "avantEcriture:Unipersonnelle", "repositionDebut:SA", "repositionFin",
                              "apresEcriture", "changementEtat:consultation", "apresCommande:1"}));
        QVERIFY(f->ligneEcrite());
        QVERIFY(!f->enNouveau());
        QCOMPARE(compter("formes", "forme = 'EURL' AND libelle_forme = 'Unipersonnelle'"), 1);
        QCOMPARE(messages().nombre(), 0);
    }

    // A refused check writes nothing, shows its message, puts the focus on the field and leaves
    // the window in entry, without the hooks of a write.
    void controleRefuse()
    {
        auto f = ouvrir<FicheEssai>();
        f->refuserSaisie = true;
        cliquer(f.get(), "Cde_Nouv");
        utilisateur::taper(f.get(), "texte0", "EURL");
        f->appels.clear();
        cliquer(f.get(), "Cde_Maj");
        QCOMPARE(f->appels, (QStringList{"avantControle", "ControleSaisie:EURL|Par défaut"}));
        QCOMPARE(dernierMessage(messages()), QString("Libellé refusé"));
        QCOMPARE(messages().dernier().icone(), int(plat::vbExclamation));
        QCOMPARE(f->focusWidget(), f->libelle);
        QVERIFY(etat().EtatControle == ControleEtat::Refuse);
        QVERIFY(!f->ligneEcrite());
        QVERIFY(f->enNouveau());
        QCOMPARE(compter("formes"), 2);
    }

    void suppression_data()
    {
        QTest::addColumn<bool>("references");
        QTest::addColumn<int>("reponse");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("appels");
        QTest::addColumn<int>("restantes");
        QTest::newRow("confirmée")
            << false << int(plat::vbYes) << "Confirmez-vous la suppression ?"
            << QStringList{"ControleReferences:SA", "avantSuppression:SA"} << 1;
        QTest::newRow("refusée par l'utilisateur")
            << false << int(plat::vbNo) << "Confirmez-vous la suppression ?"
            << QStringList{"ControleReferences:SA", "apresCommande:2"} << 2;
        QTest::newRow("forme référencée")
            << true << int(plat::vbYes) << "Suppression impossible\nDes sociétés ont cette forme"
            << QStringList{"ControleReferences:SA"} << 2;
    }

    // Supprimer asks first, deletes on Yes only; a key still referred to is kept, no question.
    void suppression()
    {
        QFETCH(bool, references);
        QFETCH(int, reponse);
        QFETCH(QString, message);
        QFETCH(QStringList, appels);
        QFETCH(int, restantes);
        auto f = ouvrir<FicheEssai>();
        f->verifierReferences = references;
        f->appels.clear();
        messages().repondre(reponse);
        cliquer(f.get(), "Cde_Supp");
        QCOMPARE(f->appels.mid(0, appels.size()), appels);
        QCOMPARE(f->appels.last(), references ? appels.last() : QString("apresCommande:2"));
        QCOMPARE(messages().textes(), QStringList{message});
        QCOMPARE(compter("formes"), restantes);
        QCOMPARE(compter("formes", "forme = 'SA'"), restantes - 1);
        if (references)
            QVERIFY(etat().EtatControle == ControleEtat::Refuse);
        else
            QCOMPARE(messages().dernier().titre, QString("Formes"));
    }

    // Moving away from a row typed over drops the edit without a question: the stored row
    // stays, the next row is shown.
    void deplacementSurModification()
    {
        auto f = ouvrir<FicheEssai>();
        utilisateur::taper(f->libelle, "Modifiée");
        f->appels.clear();
        allerAuSuivant(f.get());
        QCOMPARE(messages().nombre(), 0);
        QCOMPARE(f->clef0->text(), QString("SARL"));
        QCOMPARE(f->libelle->text(), QString("Responsabilité limitée"));
        QVERIFY(f->appels.contains("repositionDebut:SARL"));
        QVERIFY(!f->appels.contains("ControleSaisie:SA|Modifiée"));
        QCOMPARE(valeur("SELECT libelle_forme FROM formes WHERE forme = 'SA'").toString(),
                 QString("Société anonyme"));
    }

    // Quitter runs its hook, then closes the window.
    void quitter()
    {
        auto f = ouvrir<FicheEssai>();
        f->appels.clear();
        cliquer(f.get(), "Cde_Quit");
        QCOMPARE(f->appels.value(0), QString("apresCommande:5"));
        QVERIFY(!f->isVisible());
    }
};

QTEST_MAIN(tst_fenetrefiche)
#include "tst_fenetrefiche.moc"
