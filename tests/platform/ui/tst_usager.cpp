// The checks of a window tried as a new user tries it, on small windows holding each fault.
#include "usager.h"
#include "platform/ui/msgbox.h"
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using Fabrique = std::function<void(QWidget *w, QGridLayout *g)>;
Q_DECLARE_METATYPE(Fabrique)

class TstDefautsUsager : public QObject
{
    Q_OBJECT
private slots:
    void defauts_data()
    {
        QTest::addColumn<Fabrique>("fabrique");
        QTest::addColumn<QStringList>("attendus");
        auto etiquette = [](QWidget *w, QGridLayout *g, const QString &texte, QWidget *champ,
                            bool compagnon) {
            auto *l = new QLabel(texte, w);
            l->setObjectName("etiquette");
            champ->setObjectName("champ");
            g->addWidget(l, 0, 0);
            g->addWidget(champ, 0, 1);
            if (compagnon)
                l->setBuddy(champ);
        };
        QTest::newRow("étiquette et compagnon") << Fabrique([=](QWidget *w, QGridLayout *g) {
            etiquette(w, g, "&Nom :", new QLineEdit(w), true);
        }) << QStringList{};
        QTest::newRow("étiquette sans compagnon") << Fabrique([=](QWidget *w, QGridLayout *g) {
            auto *c = new QComboBox(w);
            etiquette(w, g, "Ville :", c, false);
            c->setAccessibleName("Ville");
        }) << QStringList{"étiquette sans compagnon : etiquette « Ville : » devant champ"};
        QTest::newRow("boîte sans nom") << Fabrique([=](QWidget *w, QGridLayout *g) {
            etiquette(w, g, "Nom", new QLineEdit(w), false);
        }) << QStringList{"champ sans nom : champ"};
        QTest::newRow("touche d'accès sans compagnon") << Fabrique([](QWidget *w, QGridLayout *g) {
            auto *l = new QLabel("&Total", w);
            l->setObjectName("total");
            g->addWidget(l, 0, 0);
        }) << QStringList{"touche d'accès sans compagnon : total « &Total »"};
        QTest::newRow("boutons") << Fabrique([](QWidget *w, QGridLayout *g) {
            int n = 0;
            for (const char *texte : {"&Quitter", "Ok", "&Valider", "Vé&rifier", "&Voir", ""}) {
                auto *b = new QPushButton(texte, w);
                b->setObjectName(QString("b%1").arg(++n));
                g->addWidget(b, 1, n);
            }
            auto *cache = new QPushButton("Caché", w);
            cache->hide();
        })
                                 << QStringList{"bouton sans touche d'accès : b2 « Ok »",
                                                "touche Alt+V de deux boutons : b3 « &Valider » et "
                                                "b5 « &Voir »",
                                                "bouton sans légende : b6"};
        QTest::newRow("flèches") << Fabrique([](QWidget *w, QGridLayout *g) {
            auto *avec = new QPushButton("<<", w);
            avec->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
            avec->setAccessibleName("Semaine précédente");
            auto *sans = new QPushButton(">>", w);
            sans->setObjectName("sans");
            g->addWidget(avec, 0, 0);
            g->addWidget(sans, 0, 1);
        }) << QStringList{"bouton sans touche d'accès : sans « >> »"};
    }
    void defauts()
    {
        QFETCH(Fabrique, fabrique);
        QFETCH(QStringList, attendus);
        QWidget w;
        auto *g = new QGridLayout(&w);
        fabrique(&w, g);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(support::defautsUsager(&w), attendus);
    }

    // A modal dialog is played by the modal driver, closed by its closing button; a dialog that
    // keeps a window open behind it, or opens none, is reported.
    void essayer()
    {
        plat::EnregistreurMessages rec;
        auto dialogue = [](bool fermable) {
            QDialog d;
            d.setObjectName("dial");
            auto *q = new QPushButton("&Fermer", &d);
            if (fermable)
                QObject::connect(q, &QPushButton::clicked, &d, &QDialog::accept);
            plat::montrerModal(&d);
        };
        QCOMPARE(support::essayer("dial", [&] { dialogue(true); }), QStringList{});
        QCOMPARE(support::essayer("dial", [&] { dialogue(false); }),
                 QStringList{"ouverte : reste montrée après sa fermeture"});
        QWidget *reste = nullptr;
        const QStringList echecs = support::essayer("seule", [&] {
            reste = new QWidget;
            reste->setObjectName("seule");
            auto *q = new QPushButton("&Quitter", reste);
            QObject::connect(q, &QPushButton::clicked, reste, [reste] { reste->hide(); });
            auto *derriere = new QWidget(reste, Qt::Window);
            derriere->show();
            reste->show();
        });
        QCOMPARE(
            echecs,
            QStringList{"ouverte : laisse 1 fenêtres, 0 cadres au lieu de 0 fenêtres, 0 cadres"});
        delete reste;
        QCOMPARE(support::essayer("aucune", [] {}),
                 QStringList{"ouverte : aucune fenêtre montrée"});
    }
};

QTEST_MAIN(TstDefautsUsager)
#include "tst_usager.moc"
