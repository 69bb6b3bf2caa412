/*
 * Turns settings into menu state keyed by control name, without touching any widget. One function
 * builds captions from the terms; the other edits the caller's visibility map in place. Switches
 * are compared exactly with "OUI" or "NON", so another value, empty included, triggers no rule.
 */
#include "sedrilo/menus.h"
#include "commun/etat.h"
#include "tableadmin/fenetrescodes.h"

QHash<QString, QString> legendesMenusAdmin(const std::array<QString, 15> &t)
{
    auto e = [&t](int n) { return elision(t[size_t(n)]); };
    // No space is added between the elision and the term, so any separator has to come from
    // elision() itself.
    auto types = [&](int n) {
        return QStringLiteral("Types ") + e(n) + t[size_t(n)] + QStringLiteral("...");
    };
    return {
        {QStringLiteral("M0"), types(7)},
        {QStringLiteral("M1"), types(3)},
        {QStringLiteral("M2"), types(2)},
        {QStringLiteral("M3"), types(4)},
        {QStringLiteral("M4"), types(5)},
        {QStringLiteral("M5"), types(6)},
        {QStringLiteral("M6"), types(8)},
        {QStringLiteral("M7"),
         QStringLiteral("&Regroupements ") + e(3) + t[3] + QStringLiteral("...")},
        {QStringLiteral("mpt"), t[9] + QStringLiteral("...")},
        {QStringLiteral("mfp"),
         QStringLiteral("F&amille ") + e(10) + t[10] + QStringLiteral("...")},
        {QStringLiteral("mt1"), QStringLiteral("&Liste ") + e(11) + t[11] + QStringLiteral("...")},
        {QStringLiteral("special(2)"), QStringLiteral("Exporter ") + t[4] + QStringLiteral("...")},
        {QStringLiteral("special(3)"), QStringLiteral("Exporter ") + t[2] + QStringLiteral("...")},
        {QStringLiteral("special(4)"), QStringLiteral("Exporter ") + t[11] + QStringLiteral("...")},
    };
}

void appliquerVisibilitesAdmin(const Etat &e, QHash<QString, bool> &v)
{
    const auto non = [](const QString &s) { return s == QLatin1String("NON"); };
    const auto oui = [](const QString &s) { return s == QLatin1String("OUI"); };
    if (non(e.AutContact))
        v[QStringLiteral("M4")] = false;
    if (non(e.AutDebours))
        v[QStringLiteral("M5")] = false;
    if (oui(e.AutTache)) {
        v[QStringLiteral("mt1")] = true;
        v[QStringLiteral("special(4)")] = true;
    }
    // One of the three switches differing from "NON" is enough to keep M6.
    if (non(e.AutOperations) && non(e.AutLettrage) && non(e.AutFacturation))
        v[QStringLiteral("M6")] = false;
    if (non(e.AutProduit))
        v[QStringLiteral("mpt")] = false;
    if (non(e.AutFamille))
        v[QStringLiteral("mfp")] = false;
    // Must come after the rules for M4, M5 and M6, whose results it reads. A name missing from the
    // map reads as false and so counts as hidden; with M4 and M5 false but M6 true, tiret2 keeps
    // its state.
    if (!v.value(QStringLiteral("M4")) && !v.value(QStringLiteral("M5")) &&
        !v.value(QStringLiteral("M6")))
        v[QStringLiteral("tiret2")] = false;
    if (oui(e.Special))
        v[QStringLiteral("Special")] = true;
    if (oui(e.AutPurge)) {
        v[QStringLiteral("special(10)")] = true;
        v[QStringLiteral("special(11)")] = true;
    }
}
