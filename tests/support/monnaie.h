#pragma once
// A test over the currency settings: AutEuros and Monnaie as read ("autEuros", "monnaie"),
// whether the francs/euros switch shows ("voirVisible") and whether the amounts show in francs
// ("francs").
#include "commun/etat.h"
#include <QString>
#include <QTest>

namespace support {

// The rows: one for each way, in the settings' usual spelling.
inline void lignesMonnaieAffichee()
{
    QTest::addColumn<QString>("autEuros");
    QTest::addColumn<QString>("monnaie");
    QTest::addColumn<bool>("voirVisible");
    QTest::addColumn<bool>("francs");
    QTest::newRow("switch, francs") << "OUI"
                                    << "FRANC" << true << true;
    QTest::newRow("switch, euros") << "OUI"
                                   << "EURO" << true << false;
    QTest::newRow("no switch, francs") << "NON"
                                       << "FRANC" << false << true;
    QTest::newRow("no switch, euros") << ""
                                      << "EURO" << false << false;
}

// In the test of a row: its settings put into the shared state, and what it expects.
struct MonnaieAttendue
{
    bool voirVisible;
    bool francs;
};
inline MonnaieAttendue appliquerMonnaie()
{
    QFETCH(QString, autEuros);
    QFETCH(QString, monnaie);
    QFETCH(bool, voirVisible);
    QFETCH(bool, francs);
    etat().AutEuros = autEuros;
    etat().Monnaie = monnaie;
    return {voirVisible, francs};
}

} // namespace support
