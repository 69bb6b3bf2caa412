// The day-sheet pattern on a sheet of its own that records each hook it is asked for: what the
// base calls and when, the values of a line it hands over to be written, and the day replaced
// whole or not at all.
#include "support/basetest.h"
#include "support/fixturefiches.h"
#include "support/ouvrir.h"
#include "support/utilisateur.h"
#include "fenetres/feuillejour.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/values/horloge.h"
#include "commun/etat.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Disbursements by expense type: the type as a plain box, the amount pair, the matching code.
class FeuilleEssai : public FeuilleJour
{
public:
    FeuilleEssai() : FeuilleJour(particularites()) {}

    QLineEdit *type = nullptr;
    QLineEdit *francs = nullptr;
    QLineEdit *euros = nullptr;
    QLabel *total = nullptr;
    QStringList appels;          // the hooks, in the order they were called
    QList<QVariantList> ecrites; // the values handed to ecrireLigne
    bool refuser = false;        // the line check refuses
    int echecALaLigne = -1;      // ecrireLigne fails on this line (0 = first)

protected:
    static Particularites particularites()
    {
        return {.nom = QStringLiteral("essai"),
                .titre = QStringLiteral("Essai"),
                .largeur = 8000,
                .hauteur = 5000,
                .table = QStringLiteral("debourser"),
                .colonneDate = QStringLiteral("date_debours"),
                .individus = Offerts::Tous,
                .styleSansIndividu = plat::vbOKOnly,
                .ligneLettree = QStringLiteral("Lettrée"),
                .termeLettree = 6};
    }
    int construireEditeur(QGridLayout *d) override
    {
        appels << QStringLiteral("construireEditeur");
        type = creerBoite(Cadre1, "type", 4);
        francs = creerBoite(Cadre1, "francs", 12);
        euros = creerBoite(Cadre1, "euros", 12);
        total = creerEtiquette(Cadre1, "total", QString());
        ajouterTotal(total, 2);
        monnaies()->ajouterBoites(francs, euros);
        d->addWidget(type, 1, 0);
        d->addWidget(francs, 1, 1);
        d->addWidget(euros, 1, 2);
        d->addWidget(total, 1, 3);
        return 2;
    }
    QList<Colonne> colonnes() const override
    {
        return QList<Colonne>{
                   {.champ = QStringLiteral("type_de_frais"), .largeur = 900, .boite = type}} +
               montants(QStringLiteral("montant_debours"), QStringLiteral("debours_euro"), 1500,
                        francs, euros);
    }
    void preparer() override { appels << QStringLiteral("preparer"); }
    void activationSuite() override { appels << QStringLiteral("activationSuite"); }
    void individuChoisiSuite() override { appels << QStringLiteral("individuChoisiSuite"); }
    void apresChoixValeur() override { appels << QStringLiteral("apresChoixValeur"); }
    bool controlerLigne() override
    {
        appels << QStringLiteral("controlerLigne");
        return refuser ? refuserLigne(type, QStringLiteral("Refusée"), plat::vbExclamation) : true;
    }
    void chargerLigne(int ligne) override
    {
        const QStringList c = cellulesLigne(ligne);
        appels << QStringLiteral("chargerLigne:") + c.join(QLatin1Char('|'));
        type->setText(c.value(1));
        francs->setText(c.value(2));
        euros->setText(c.value(3));
    }
    void ecrireLigne(const QVariantList &v, const QString &individu, const QDate &jour) override
    {
        if (int(ecrites.size()) == echecALaLigne)
            throw plat::ErreurBase(3022, QStringLiteral("ligne refusée"));
        ecrites << v;
        base().executerModif(
            QStringLiteral("INSERT INTO debourser (individu, date_debours, projet, type_de_frais, "
                           "montant_debours, debours_euro, lettrage) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {individu, jour.toString(Qt::ISODate), v.value(0), v.value(1), v.value(2), v.value(3),
             texteEcrit(v.value(4).toString())});
    }
};

// The same sheet with the core's line hooks of its own: the type shown in small letters, typed
// in capitals whatever is typed, and the emptying of the editor noted.
class FeuilleMinuscules : public FeuilleEssai
{
protected:
    QString afficherCellule(int colonne, const QVariantList &ligne) const override
    {
        const QString t = FeuilleEssai::afficherCellule(colonne, ligne);
        return colonne == 1 ? t.toLower() : t;
    }
    QStringList ligneEditee() const override
    {
        QStringList l = FeuilleEssai::ligneEditee();
        l[1] = l.at(1).toUpper();
        return l;
    }
    void viderLigne() override
    {
        appels << QStringLiteral("viderLigne");
        FeuilleEssai::viderLigne();
    }
};

using namespace utilisateur;

// The user clicks line `ligne` (0 = first line) of the grid.
void choisirLigne(QWidget *w, int ligne)
{
    auto *g = controle<plat::Grille>(w, "Grid1");
    g->selectionner(ligne + 2, 0, ligne + 2, g->Cols() - 1);
    emit g->selectionUtilisateur();
}

// A disbursement of this type, 7,50 F on P1, typed and added.
void ajouterSur(QWidget *w, const QString &type)
{
    choisir(w, "Box1", "P1");
    taper(w, "type", type);
    taper(w, "francs", "7,5");
    cliquer(w, "Cde_Ajout");
}

QStringList ligneGrille(QWidget *w, int ligne)
{
    return lignes(controle<plat::Grille>(w, "Grid1")).value(ligne).split(QLatin1Char('\t'));
}

} // namespace

class tst_feuillejour : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void crochetsEtValeursEcrites();
    void controleRefuseNAjouteRien();
    void ligneLettree_data();
    void ligneLettree();
    void echecDUneLigneGardeLaJournee();
    void crochetsDeLaLigne();

private:
    // The sheet opened on DUPONT's 1 February 2001.
    template <class F = FeuilleEssai> std::unique_ptr<F> ouvrirJour();
    QStringList rangees();

    std::unique_ptr<QTemporaryDir> m_dossier;
    plat::Base m_base;
};

void tst_feuillejour::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    const QString chemin = support::creerBaseTest(m_dossier->path());
    QVERIFY(!chemin.isEmpty());
    m_base = plat::Base::ouvrir(chemin, QString());
    FixtureFiches::etatFrancsEuros(chemin);
    plat::fixerAujourdhui(QDate(2026, 12, 21));
    m_base.executerModif("INSERT INTO individus (individu, nom) VALUES ('DUPONT', 'Dupont')");
    m_base.executerModif("INSERT INTO projets (projet, intitule) VALUES ('P1', 'Projet un')");
    m_base.executerModif("INSERT INTO associer (individu, projet) VALUES ('DUPONT', 'P1')");
    m_base.executerModif(
        "INSERT INTO debourser (individu, date_debours, projet, type_de_frais, montant_debours, "
        "debours_euro, lettrage) VALUES ('DUPONT', '2001-02-01', 'P1', 'KM', 12.345, 1.88, NULL), "
        "('DUPONT', '2001-02-01', 'P1', 'REP', 50, 7.62, 'A')");
}

void tst_feuillejour::cleanup()
{
    m_base = plat::Base();
    m_dossier.reset();
}

template <class F> std::unique_ptr<F> tst_feuillejour::ouvrirJour()
{
    auto f = support::ouvrir<F>();
    choisir(f.get(), "Box0", "DUPONT");
    taper(f.get(), "texte2", "01/02/2001");
    cliquer(f.get(), "Cde_Val");
    return f;
}

QStringList tst_feuillejour::rangees()
{
    return support::rangees(
        m_base,
        "SELECT projet, type_de_frais, montant_debours, debours_euro, lettrage FROM debourser "
        "ORDER BY rowid",
        {}, QStringLiteral("NULL"));
}

// Each hook in its turn; the lines read keep their values as shown (to the cent), a typed line
// its typed values, and the save hands those over, the matching code kept.
void tst_feuillejour::crochetsEtValeursEcrites()
{
    auto f = ouvrirJour();
    QCOMPARE(f->appels, (QStringList{"construireEditeur", "preparer", "activationSuite",
                                     "individuChoisiSuite"}));
    QCOMPARE(ligneGrille(f.get(), 0), (QStringList{"P1", "KM", "12,35", "1,88", ""}));
    QCOMPARE(controle<QLabel>(f.get(), "total")->text(), QString("62,35"));

    f->appels.clear();
    ajouterSur(f.get(), "TAXI");
    QCOMPARE(ligneGrille(f.get(), 2), (QStringList{"P1", "TAXI", "7,50", "1,14", ""}));
    QCOMPARE(controle<QLabel>(f.get(), "total")->text(), QString("69,85"));
    // Nouveau after Ajouter: the editor's boxes emptied by the pattern.
    QVERIFY(f->type->text().isEmpty() && f->francs->text().isEmpty());

    choisirLigne(f.get(), 0);
    QCOMPARE(f->appels,
             (QStringList{"apresChoixValeur", "controlerLigne", "chargerLigne:P1|KM|12,35|1,88|"}));
    taper(f.get(), "type", "KM2");
    cliquer(f.get(), "Cde_Mod");
    cliquer(f.get(), "Cde_Maj");

    QCOMPARE(f->ecrites.size(), 3);
    QCOMPARE(f->ecrites.at(0), (QVariantList{"P1", "KM2", 12.35, 1.88, QString()}));
    QCOMPARE(f->ecrites.at(1), (QVariantList{"P1", "REP", 50.0, 7.62, "A"}));
    QCOMPARE(f->ecrites.at(2).mid(0, 4), (QVariantList{"P1", "TAXI", 7.5, 1.14}));
    QCOMPARE(rangees(),
             (QStringList{"P1|KM2|12.35|1.88|", "P1|REP|50|7.62|A", "P1|TAXI|7.5|1.14|"}));
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::Choix);
}

void tst_feuillejour::controleRefuseNAjouteRien()
{
    plat::EnregistreurMessages messages;
    auto f = ouvrirJour();
    f->refuser = true;
    choisir(f.get(), "Box1", "P1");
    taper(f.get(), "francs", "3");
    cliquer(f.get(), "Cde_Ajout");
    QCOMPARE(messages.textes(), QStringList{"Refusée"});
    QCOMPARE(controle<plat::Grille>(f.get(), "Grid1")->Rows(), 4);
    QCOMPARE(f->francs->text(), QString("3"));
}

void tst_feuillejour::ligneLettree_data()
{
    QTest::addColumn<bool>("perso");
    QTest::addColumn<QString>("message");
    QTest::newRow("termes d'origine") << false << "Lettrée";
    QTest::newRow("termes personnalisés") << true << "Ligne de Frais lettrée";
}

// A matched line is not taken into the editor: the sheet's message, in its customised form when
// the sheet names a term.
void tst_feuillejour::ligneLettree()
{
    QFETCH(bool, perso);
    QFETCH(QString, message);
    etat().TermesPerso = perso;
    etat().Termes[6] = QStringLiteral("Frais");
    plat::EnregistreurMessages messages;
    auto f = ouvrirJour();
    choisirLigne(f.get(), 1);
    QCOMPARE(messages.textes(), QStringList{message});
    QCOMPARE(messages.dernier().icone(), int(plat::vbExclamation));
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::NouvelleLigne);
    QVERIFY(f->francs->text().isEmpty());
}

// A line that cannot be written leaves the day's stored rows and the grid as they were.
void tst_feuillejour::echecDUneLigneGardeLaJournee()
{
    plat::EnregistreurMessages messages;
    const QStringList avant = rangees();
    auto f = ouvrirJour();
    f->echecALaLigne = 1;
    cliquer(f.get(), "Cde_Maj");
    QCOMPARE(messages.nombre(), 1);
    QCOMPARE(rangees(), avant);
    QCOMPARE(controle<plat::Grille>(f.get(), "Grid1")->Rows(), 4);
    QCOMPARE(f->etatFeuille(), FeuilleJour::EtatFeuille::NouvelleLigne);
}

// The line hooks a sheet may state: a cell drawn otherwise shows so without changing the value
// written, the editor's line is what Ajouter adds and writes, the emptying is the sheet's.
void tst_feuillejour::crochetsDeLaLigne()
{
    auto f = ouvrirJour<FeuilleMinuscules>();
    QCOMPARE(ligneGrille(f.get(), 0), (QStringList{"P1", "km", "12,35", "1,88", ""}));
    f->appels.clear();
    ajouterSur(f.get(), "taxi");
    QCOMPARE(ligneGrille(f.get(), 2), (QStringList{"P1", "TAXI", "7,50", "1,14", ""}));
    QCOMPARE(f->appels, (QStringList{"apresChoixValeur", "controlerLigne", "viderLigne"}));
    cliquer(f.get(), "Cde_Maj");
    QCOMPARE(rangees(),
             (QStringList{"P1|KM|12.35|1.88|", "P1|REP|50|7.62|A", "P1|TAXI|7.5|1.14|"}));
}

QTEST_MAIN(tst_feuillejour)
#include "tst_feuillejour.moc"
