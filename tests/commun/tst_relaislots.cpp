// Lots read in one thread, made by several and written in their order: the order kept whatever
// order the workers finish in, the memory bound, a failure stopping the reader.
#include "commun/relaislots.h"
#include <QTest>
#include <atomic>
#include <chrono>
#include <stdexcept>

namespace {

struct Lot
{
    int numero = -1;
    int fait = -1; // what `faire` made of it
};

// Workers finish out of order: a lot's work lasts by its number.
void attendre(int numero)
{
    std::this_thread::sleep_for(std::chrono::microseconds((numero * 7919) % 400));
}

} // namespace

class TstRelaisLots : public QObject
{
    Q_OBJECT

private slots:
    void ordreGarde_data()
    {
        QTest::addColumn<int>("ouvriers");
        QTest::addColumn<int>("lots");
        QTest::addColumn<int>("nombre");
        QTest::newRow("un ouvrier") << 1 << 2 << 60;
        QTest::newRow("quatre ouvriers") << 4 << 14 << 400;
        QTest::newRow("plus d'ouvriers que de lots utiles") << 8 << 9 << 200;
        QTest::newRow("aucun lot") << 3 << 5 << 0;
    }
    void ordreGarde()
    {
        QFETCH(int, ouvriers);
        QFETCH(int, lots);
        QFETCH(int, nombre);
        std::vector<int> ecrits; // written one at a time: no lock needed
        std::atomic<int> nEcrits{0}, fautes{0};
        RelaisLots<Lot> relais(
            ouvriers, lots,
            [&fautes, ouvriers](Lot &l, int ouvrier) {
                if (ouvrier < 0 || ouvrier >= ouvriers)
                    ++fautes;
                attendre(l.numero);
                l.fait = l.numero * 2;
            },
            [&](Lot &l) {
                if (l.fait != l.numero * 2)
                    ++fautes; // written before it was made
                ecrits.push_back(l.numero);
                ++nEcrits;
            });
        for (int i = 0; i < nombre; ++i) {
            Lot *l = relais.libre();
            QVERIFY(l);
            // Never more lots out than the relay holds: the reader waited for one written.
            QVERIFY(i + 1 - nEcrits.load() <= std::max(lots, ouvriers + 1));
            l->numero = i;
            l->fait = -1;
            relais.remettre(l);
        }
        relais.finir();
        std::vector<int> attendus(static_cast<size_t>(nombre));
        for (int i = 0; i < nombre; ++i)
            attendus[size_t(i)] = i;
        QCOMPARE(ecrits, attendus);
        QCOMPARE(fautes.load(), 0);
    }

    // A worker's failure: the reader is told (no lot more), nothing after the failed lot is
    // written, and finir() throws it again.
    void echecArreteTout_data()
    {
        QTest::addColumn<bool>("enEcrivant");
        QTest::newRow("en faisant") << false;
        QTest::newRow("en ecrivant") << true;
    }
    void echecArreteTout()
    {
        QFETCH(bool, enEcrivant);
        constexpr int kEchec = 7;
        std::vector<int> ecrits;
        RelaisLots<Lot> relais(
            3, 6,
            [enEcrivant](Lot &l, int) {
                attendre(l.numero);
                if (!enEcrivant && l.numero == kEchec)
                    throw std::runtime_error("lot perdu");
            },
            [&ecrits, enEcrivant](Lot &l) {
                if (enEcrivant && l.numero == kEchec)
                    throw std::runtime_error("lot perdu");
                ecrits.push_back(l.numero);
            });
        int remis = 0;
        while (Lot *l = relais.libre()) {
            QVERIFY2(remis < 1000, "the reader was never stopped");
            l->numero = remis++;
            relais.remettre(l);
        }
        QVERIFY(remis > kEchec);
        try {
            relais.finir();
            QFAIL("the failure was not thrown again");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QByteArray(e.what()), QByteArray("lot perdu"));
        }
        std::vector<int> avant;
        for (int i = 0; i < kEchec; ++i)
            avant.push_back(i);
        QCOMPARE(ecrits, avant); // every lot before it, in order, and none after
    }

    // The reader leaving without finir() (its own failure): the relay stops and frees its
    // threads at once, whatever it still holds.
    void lecteurEnEchec()
    {
        std::atomic<int> ecrits{0};
        {
            RelaisLots<Lot> relais(
                2, 4, [](Lot &, int) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); },
                [&ecrits](Lot &) { ++ecrits; });
            for (int i = 0; i < 3; ++i) {
                Lot *l = relais.libre();
                QVERIFY(l);
                l->numero = i;
                relais.remettre(l);
            }
        }
        QVERIFY(ecrits.load() <= 3);
    }
};

QTEST_GUILESS_MAIN(TstRelaisLots)
#include "tst_relaislots.moc"
