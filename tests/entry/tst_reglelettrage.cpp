// The matching rules without a window: the filters, the balance of the marked lines, the
// carry-forward pair and what a line writes back.
#include "entry/reglelettrage.h"
#include "commun/etat.h"
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using lettrage::Filtre;
using lettrage::Solde;
using lettrage::Sorte;
// The enums travel through addColumn and QFETCH as meta-type values. The declarations stay at
// global scope, outside the anonymous namespace below, as the macro requires.
Q_DECLARE_METATYPE(Filtre)
Q_DECLARE_METATYPE(Sorte)

namespace {

// A grid line of the kind with its two amounts in place.
QStringList ligne(Sorte s, const QString &francs, const QString &euros)
{
    // The width depends on the kind: the round-trip tables below show 10 cells for a time line, 9
    // for a disbursement and 12 for an operation. Amounts and code sit at different places in
    // each, so the tests ask the column functions instead of using fixed indexes.
    QStringList c;
    for (int i = 0; i < lettrage::nbColonnes(s); ++i)
        c << QString();
    // Every other cell stays empty, the code included, so a fresh line counts as unmarked and the
    // first basculer on it marks it.
    c[lettrage::colonneFrancs(s)] = francs;
    c[lettrage::colonneEuros(s)] = euros;
    return c;
}

// The result of fromText is dereferenced directly, so a text given here has to be one that parses
// as an amount.
plat::Currency m(const char *texte)
{
    return *plat::Currency::fromText(QString::fromUtf8(texte));
}

QSqlRecord enregistrement(const QList<QPair<QString, QVariant>> &champs)
{
    QSqlRecord r;
    for (const auto &c : champs) {
        // A QVariant() has no type of its own, so its field is declared as text. The value itself
        // stays Null, which is what the Null rows need.
        QSqlField f(c.first,
                    c.second.isValid() ? c.second.metaType() : QMetaType(QMetaType::QString));
        f.setValue(c.second);
        r.append(f);
    }
    return r;
}

// Finds the value written for a column, by exact name including case. The first match wins.
QVariant valeur(const QList<lettrage::Valeur> &v, const QString &colonne)
{
    for (const auto &e : v)
        if (e.colonne == colonne)
            return e.valeur;
    // A column that is not written must not look like one written as Null. This text is not Null,
    // so a test expecting Null fails when the column is missing.
    return QStringLiteral("<absent>");
}

} // namespace

// A slot with a _data twin runs once per row of its table. The column names and types given to
// addColumn must match the QFETCH calls exactly, or the test aborts at run time.
class tst_reglelettrage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each row, so no row sees state left
    // by another.
    void init()
    {
        Etat::reinitialiser();
        // The amounts in the tables are written with a decimal comma. The separator is set after
        // the reset so that the reset cannot undo it.
        etat().SepDecimal = QStringLiteral(",");
    }

    void offerte_data()
    {
        // The code looked for is fixed to "A" in offerte(), so the rows vary only the filter and
        // the stored code.
        QTest::addColumn<Filtre>("filtre");
        QTest::addColumn<QVariant>("lettrage");
        QTest::addColumn<bool>("attendu");
        // A default QVariant is Null, as a database column without a value would be.
        const QVariant null;
        QTest::newRow("non lettrées: Null") << Filtre::NonLettrees << null << true;
        // A blank, an empty text and a Null all mean "no code". Testing for Null alone would hide
        // lines whose code was stored as a blank.
        QTest::newRow("non lettrées: one blank") << Filtre::NonLettrees << QVariant(" ") << true;
        QTest::newRow("non lettrées: empty") << Filtre::NonLettrees << QVariant("") << true;
        QTest::newRow("non lettrées: a code") << Filtre::NonLettrees << QVariant("A") << false;
        QTest::newRow("lettrées: the code") << Filtre::Lettrees << QVariant("A") << true;
        QTest::newRow("lettrées: another code") << Filtre::Lettrees << QVariant("B") << false;
        // The comparison is exact: "a" and "A" are two different codes, so a comparison that
        // ignores case would fail here.
        QTest::newRow("lettrées: another case") << Filtre::Lettrees << QVariant("a") << false;
        QTest::newRow("lettrées: Null") << Filtre::Lettrees << null << false;
        // A line without a code does not belong to the group "A", even though this filter shows
        // marked lines.
        QTest::newRow("lettrées: blank") << Filtre::Lettrees << QVariant(" ") << false;
        QTest::newRow("toutes: Null") << Filtre::Toutes << null << true;
        QTest::newRow("toutes: another code") << Filtre::Toutes << QVariant("B") << true;
    }
    void offerte()
    {
        QFETCH(Filtre, filtre);
        QFETCH(QVariant, lettrage);
        QFETCH(bool, attendu);
        QCOMPARE(lettrage::offerte(filtre, lettrage, QStringLiteral("A")), attendu);
    }

    // Lines marked one after the other: the balance adds them with their sign; marking them
    // all again brings it back to zero and clears every code.
    void solde_data()
    {
        // The three lists are read with the same index, one entry per line, so they need the same
        // length. The loops run on sortes.
        QTest::addColumn<QList<Sorte>>("sortes");
        QTest::addColumn<QStringList>("montants"); // "francs|euros" per line
        QTest::addColumn<QList<bool>>("ajoutes");
        QTest::addColumn<QString>("francs");
        QTest::addColumn<QString>("euros");
        // A time line counts as +100,00. An operation whose ajoute is false counts as -100,00, so
        // francs give 100 - 100 = 0 and euros 15,24 - 15,24 = 0.
        QTest::newRow("time against an invoice line that does not add")
            << QList<Sorte>{Sorte::Temps, Sorte::Operations}
            << QStringList{"100,00|15,24", "100,00|15,24"} << QList<bool>{false, false} << "0"
            << "0";
        // With ajoute true the operation keeps its sign: 100 + 100 = 200 and 15,24 + 15,24 =
        // 30,48.
        QTest::newRow("time and an operation that adds")
            << QList<Sorte>{Sorte::Temps, Sorte::Operations}
            << QStringList{"100,00|15,24", "100,00|15,24"} << QList<bool>{false, true} << "200"
            << "30,48";
        // Both flags are false, yet both amounts are added: 100 + 12,50 = 112,5 and 15,24 + 1,91 =
        // 17,15. The flag matters for operations, not for time or disbursements.
        QTest::newRow("time sign does not depend on ajoute")
            << QList<Sorte>{Sorte::Temps, Sorte::Debours}
            << QStringList{"100,00|15,24", "12,50|1,91"} << QList<bool>{false, false} << "112,5"
            << "17,15";
        QTest::newRow("twins balanced")
            << QList<Sorte>{Sorte::Temps, Sorte::Temps, Sorte::Operations}
            << QStringList{"50,00|7,62", "50,00|7,62", "100,00|15,24"}
            << QList<bool>{false, false, false} << "0"
            << "0";
        // Francs give 10,00 - 10,00 = 0 but euros give 1,52 - 1,53 = -0,01. This is the row where
        // the two currencies disagree on whether the selection is balanced.
        QTest::newRow("rounded twins leave a cent in euros")
            << QList<Sorte>{Sorte::Debours, Sorte::Operations}
            << QStringList{"10,00|1,52", "10,00|1,53"} << QList<bool>{false, false} << "0"
            << "-0,01";
        // The cell's own sign is kept and the space between thousands is accepted: -1 250 + 250 =
        // -1000 and -190,56 + 38,11 = -152,45.
        QTest::newRow("negative amount and thousands")
            << QList<Sorte>{Sorte::Operations, Sorte::Temps}
            << QStringList{"-1 250,00|-190,56", "250,00|38,11"} << QList<bool>{true, false}
            << "-1000"
            << "-152,45";
        // The text "|" gives two empty cells. They add zero, but the line still takes the code
        // like the others.
        QTest::newRow("blank amount counts for nothing")
            << QList<Sorte>{Sorte::Temps, Sorte::Temps} << QStringList{"|", "10,00|1,52"}
            << QList<bool>{false, false} << "10"
            << "1,52";
    }
    void solde()
    {
        QFETCH(QList<Sorte>, sortes);
        QFETCH(QStringList, montants);
        QFETCH(QList<bool>, ajoutes);
        QFETCH(QString, francs);
        QFETCH(QString, euros);
        QList<QStringList> lignes;
        for (int i = 0; i < sortes.size(); ++i) {
            // split() keeps empty parts, so "|" yields two empty strings and p.at(1) exists for
            // the blank row as well.
            const QStringList p = montants.at(i).split('|');
            lignes << ligne(sortes.at(i), p.at(0), p.at(1));
        }
        // A new Solde starts at zero, so the totals checked below come from the marked lines
        // alone.
        Solde s;
        for (int i = 0; i < lignes.size(); ++i) {
            // basculer changes both the line and the balance, so it gets the element of the list
            // itself and not a copy. The second pass depends on the code written here.
            lettrage::basculer(sortes.at(i), lignes[i], QStringLiteral("A"), ajoutes.at(i), s);
            QCOMPARE(lignes[i].at(lettrage::colonneCode(sortes.at(i))), QStringLiteral("A"));
        }
        // toString drops trailing zeros, hence "112,5" and not "112,50" in the table.
        QCOMPARE(s.francs.toString(), francs);
        QCOMPARE(s.euros.toString(), euros);
        // The argument picks the currency that decides: true looks at francs, false at euros. A
        // one-cent gap in euros therefore does not stop a balance in francs.
        QCOMPARE(s.equilibre(true), s.francs.isZero());
        QCOMPARE(s.equilibre(false), s.euros.isZero());
        // Each line now carries "A", so the same call unmarks it and takes its amount off. The
        // flag must be the one used for marking: an operation of 100 added with true and removed
        // with false would leave 200.
        for (int i = 0; i < lignes.size(); ++i)
            lettrage::basculer(sortes.at(i), lignes[i], QStringLiteral("A"), ajoutes.at(i), s);
        QVERIFY(s.francs.isZero());
        QVERIFY(s.euros.isZero());
        for (int i = 0; i < lignes.size(); ++i)
            QCOMPARE(lignes[i].at(lettrage::colonneCode(sortes.at(i))), QString());
    }

    // A line already carrying another code is unmarked by a selection, and subtracted.
    void autreCodeDemarque()
    {
        QStringList l = ligne(Sorte::Temps, "40,00", "6,10");
        // The line enters with a code that differs from the one being given, and the balance has
        // not counted it yet.
        l[lettrage::colonneCode(Sorte::Temps)] = QStringLiteral("B");
        Solde s;
        lettrage::basculer(Sorte::Temps, l, QStringLiteral("A"), false, s);
        // The old code is cleared and not replaced by "A"; a further call would be needed to mark
        // the line.
        QCOMPARE(l.at(lettrage::colonneCode(Sorte::Temps)), QString());
        // Starting from zero, removing a line of 40,00 and 6,10 takes the balance below zero.
        QCOMPARE(s.francs, -m("40"));
        QCOMPARE(s.euros, -m("6,10"));
    }

    // The pair balances the marked lines exactly, whatever the sign of the generated type, and
    // leaves the project's total unchanged.
    void equilibrer_data()
    {
        // The first two columns are the balance to cancel, as plain numbers. The last three are
        // cells as the grid shows them, with two decimals, spaced thousands and a space after the
        // minus sign.
        QTest::addColumn<QString>("francs");
        QTest::addColumn<QString>("euros");
        QTest::addColumn<bool>("ajoute");
        QTest::addColumn<QString>("lettreeFrancs");
        QTest::addColumn<QString>("lettreeEuros");
        QTest::addColumn<QString>("reporteeFrancs");
        // The marked line must contribute -250. This type adds, so its cell holds -250,00, and the
        // line carried forward holds the opposite, 250,00.
        QTest::newRow("type that adds") << "250"
                                        << "38,11" << true << "- 250,00"
                                        << "- 38,11"
                                        << "250,00";
        // An operation of this type counts with its sign reversed. To contribute -250 its cell
        // must hold +250,00, so both signs are swapped compared with the previous row.
        QTest::newRow("type that counts against") << "250"
                                                  << "38,11" << false << "250,00"
                                                  << "38,11"
                                                  << "- 250,00";
        QTest::newRow("negative balance") << "-1234,5"
                                          << "-188,2" << true << "1 234,50"
                                          << "188,20"
                                          << "-1 234,50";
        // A pair is needed even when only one currency is off. The balanced currency is written as
        // "0,00" and not left blank.
        QTest::newRow("only the euros off") << "0"
                                            << "0,01" << true << "0,00"
                                            << "- 0,01"
                                            << "0,00";
    }
    void equilibrer()
    {
        QFETCH(QString, francs);
        QFETCH(QString, euros);
        QFETCH(bool, ajoute);
        QFETCH(QString, lettreeFrancs);
        QFETCH(QString, lettreeEuros);
        QFETCH(QString, reporteeFrancs);
        const Solde solde{*plat::Currency::fromText(francs), *plat::Currency::fromText(euros)};
        lettrage::Generation g;
        // The trailing blank is part of the type and must reach the cell unchanged, as the
        // expected list shows.
        g.type = QStringLiteral("REP ");
        g.libelle = QStringLiteral("Report");
        g.ajoute = ajoute;
        g.societe = QStringLiteral("ALPHA");
        g.jour = QDate(2026, 12, 26);
        g.code = QStringLiteral("A");
        const lettrage::Report r = lettrage::equilibrer(solde, g);
        // The whole line is compared, so a value landing in a wrong column is caught. The libelle
        // has its own cell, apart from the sentence that holds the day.
        QCOMPARE(r.lettree,
                 (QStringList{"", "ALPHA", "26/12/2026", "REP ", "Report", "",
                              "Report au 26/12/2026", lettreeFrancs, lettreeEuros, "", "", "A"}));
        // The line carried forward has the opposite amount and no code: it stays open and can be
        // matched later.
        QCOMPARE(r.reportee.at(lettrage::colonneFrancs(Sorte::Operations)), reporteeFrancs);
        QCOMPARE(r.reportee.at(lettrage::colonneCode(Sorte::Operations)), QString());
        QCOMPARE(r.reportee.at(6), QStringLiteral("Report au 26/12/2026"));

        // Replays the marking on a copy of the balance, to prove that the generated line cancels
        // it: 250 + (-250) = 0 in the first row.
        Solde apres = solde;
        QStringList marquee = r.lettree;
        // The generated line already carries the code. Without clearing it, basculer would unmark
        // the line and subtract its amount, giving 500 instead of 0.
        marquee[lettrage::colonneCode(Sorte::Operations)].clear();
        lettrage::basculer(Sorte::Operations, marquee, g.code, ajoute, apres);
        QVERIFY(apres.francs.isZero());
        QVERIFY(apres.euros.isZero());
        // contribution gives the signed amounts without touching the lines. Their sum must be zero
        // in both currencies, since the pair is added to the project and must not change what it
        // owes.
        const Solde paire{lettrage::contribution(Sorte::Operations, r.lettree, ajoute).francs +
                              lettrage::contribution(Sorte::Operations, r.reportee, ajoute).francs,
                          lettrage::contribution(Sorte::Operations, r.lettree, ajoute).euros +
                              lettrage::contribution(Sorte::Operations, r.reportee, ajoute).euros};
        QVERIFY(paire.francs.isZero());
        QVERIFY(paire.euros.isZero());
    }

    void equilibrerSeparateurDeDate()
    {
        lettrage::Generation g;
        g.jour = QDate(2026, 1, 5);
        // The table above leaves sepDate alone and expects slashes, so the slash is the default
        // and this test covers an explicit choice.
        g.sepDate = QStringLiteral("-");
        const lettrage::Report r = lettrage::equilibrer(Solde{m("1"), m("0,15")}, g);
        QCOMPARE(r.lettree.at(2), QStringLiteral("05-01-2026"));
        // libelle is not set here and the sentence still begins with "Report", so that word does
        // not come from it.
        QCOMPARE(r.lettree.at(6), QStringLiteral("Report au 05-01-2026"));
    }

    // A stored row shown and written back: amounts and the rates of time lines to the cent,
    // the hidden times and rates whole, Nulls kept, the code blank when unmarked.
    void allerRetour_data()
    {
        // ecrit lists every column that is to be written, since allerRetour() also compares the
        // number of values.
        QTest::addColumn<Sorte>("sorte");
        QTest::addColumn<QVariantMap>("stocke");
        QTest::addColumn<QStringList>("attendues");
        QTest::addColumn<QVariantMap>("ecrit");
        const QVariant null;
        // Rounding shows in what is stored: 199.9995 becomes 200.0 and 22.8674 becomes 22.87,
        // while the time 1.3333 is kept whole. The blank after "DUP " is displayed but dropped on
        // writing, and a Null code comes back as an empty text.
        QTest::newRow("time line")
            << Sorte::Temps
            << QVariantMap{{"individu", "DUP "},
                           {"date_travail", "2026-03-04"},
                           {"projet", "P1"},
                           {"donneur", "CLI"},
                           {"TACHE", "DIVERS"},
                           {"temps_travail", 1.3333},
                           {"tarif_travail", 150.004},
                           {"tarif_euro", 22.8674},
                           {"montant_travail", 199.9995},
                           {"Mnt_Euro", 30.4893},
                           {"lettrage", null}}
            << QStringList{"DUP ",   "04/03/2026", "1,3333", "150,00", "22,87",
                           "200,00", "30,49",      "",       "DIVERS", "CLI"}
            << QVariantMap{{"individu", "DUP"},
                           {"date_travail", "2026-03-04"},
                           {"projet", "P1"},
                           {"donneur", "CLI"},
                           {"TACHE", "DIVERS"},
                           {"temps_travail", 1.3333},
                           {"tarif_travail", 150.0},
                           {"tarif_euro", 22.87},
                           {"montant_travail", 200.0},
                           {"Mnt_Euro", 30.49},
                           {"lettrage", ""}};
        // Null and empty text both show as an empty cell. On writing, the Null date stays Null and
        // the empty no_document stays empty, so neither turns into the other.
        QTest::newRow("disbursement with Nulls")
            << Sorte::Debours << QVariantMap{{"individu", "DUP"},       {"date_debours", null},
                                             {"projet", "P1"},          {"type_de_frais", "KM"},
                                             {"montant_debours", 12.5}, {"debours_euro", null},
                                             {"no_document", ""},       {"sous_traitant", null},
                                             {"lettrage", "B"}}
            << QStringList{"DUP", "", "KM", "", "12,50", "", "", "", "B"}
            << QVariantMap{
                   {"individu", "DUP"},     {"date_debours", null},    {"projet", "P1"},
                   {"type_de_frais", "KM"}, {"montant_debours", 12.5}, {"debours_euro", null},
                   {"no_document", ""},     {"sous_traitant", null},   {"lettrage", "B"}};
        // The flag -1 is shown as "Vrai" and must return as -1. A code made of one blank is shown
        // as it is but written as an empty text.
        QTest::newRow("subcontracted disbursement")
            << Sorte::Debours
            << QVariantMap{{"individu", "ST"},      {"date_debours", "2026-01-31"},
                           {"projet", "P1"},        {"type_de_frais", null},
                           {"montant_debours", 10}, {"debours_euro", 1.52},
                           {"no_document", "F12"},  {"sous_traitant", -1},
                           {"lettrage", " "}}
            << QStringList{"ST", "31/01/2026", "", "", "10,00", "1,52", "F12", "Vrai", " "}
            << QVariantMap{
                   {"individu", "ST"},      {"date_debours", "2026-01-31"}, {"projet", "P1"},
                   {"type_de_frais", null}, {"montant_debours", 10.0},      {"debours_euro", 1.52},
                   {"no_document", "F12"},  {"sous_traitant", -1},          {"lettrage", ""}};
        // Time and rate are an exception to keeping Nulls: they show blank and are written as 0.0.
        // tarif_euro keeps 22.8674 whole here, where a time line rounds it, and -15.2449 becomes
        // -15.24.
        QTest::newRow("operation with a blank time and rates")
            << Sorte::Operations
            << QVariantMap{{"no_piece", "F001"},
                           {"societe", "ALPHA"},
                           {"projet", "P1"},
                           {"type_operation", "FAC"},
                           {"date_operation", "2026-02-01"},
                           {"temps_operation", null},
                           {"tarif_operation", null},
                           {"tarif_euro", 22.8674},
                           {"mnt_operation", -100},
                           {"Mnt_Euro", -15.2449},
                           {"texte_operation", "Honoraires"},
                           {"lettrage", "A"}}
            << QStringList{"F001",       "ALPHA",    "01/02/2026", "FAC", "",        "",
                           "Honoraires", "- 100,00", "- 15,24",    "",    "22,8674", "A"}
            << QVariantMap{{"no_piece", "F001"},
                           {"societe", "ALPHA"},
                           {"projet", "P1"},
                           {"type_operation", "FAC"},
                           {"date_operation", "2026-02-01"},
                           {"temps_operation", 0.0},
                           {"tarif_operation", 0.0},
                           {"tarif_euro", 22.8674},
                           {"mnt_operation", -100.0},
                           {"Mnt_Euro", -15.24},
                           {"texte_operation", "Honoraires"},
                           {"lettrage", "A"}};
    }
    void allerRetour()
    {
        QFETCH(Sorte, sorte);
        QFETCH(QVariantMap, stocke);
        QFETCH(QStringList, attendues);
        QFETCH(QVariantMap, ecrit);
        // A QVariantMap iterates in key order, so the record's fields are not in the order of the
        // grid. The rules have to find them by name.
        QList<QPair<QString, QVariant>> champs;
        for (auto it = stocke.cbegin(); it != stocke.cend(); ++it)
            champs.append({it.key(), it.value()});
        const QSqlRecord lu = enregistrement(champs);
        // The same date separator must be used for showing and for writing back, or the day in the
        // cell could not be read again.
        const QStringList c = lettrage::cellules(sorte, lu, QStringLiteral("/"));
        QCOMPARE(c, attendues);
        // The project is passed apart because no cell shows it. The record read earlier goes along
        // with the cells, which no longer hold all that was stored.
        const QList<lettrage::Valeur> v =
            lettrage::valeursEcrites(sorte, c, QStringLiteral("P1"), lu, QStringLiteral("/"));
        // The loop below only visits expected columns, so this check is what catches an extra one.
        QCOMPARE(v.size(), ecrit.size());
        for (auto it = ecrit.cbegin(); it != ecrit.cend(); ++it) {
            const QVariant obtenu = valeur(v, it.key());
            // Checked before the value, because a Null converts to 0 or to an empty text and would
            // pass for one.
            QVERIFY2(obtenu.isNull() == it.value().isNull(), qPrintable(it.key()));
            // Doubles go through QCOMPARE's tolerant comparison. The rest is compared as text, so
            // an integer and a text holding the same digits are equal.
            if (it.value().typeId() == QMetaType::Double)
                QCOMPARE(obtenu.toDouble(), it.value().toDouble());
            else if (!it.value().isNull())
                QCOMPARE(obtenu.toString(), it.value().toString());
        }
    }

    // The carry-forward lines, written as new rows (nothing was loaded for them).
    void ligneGenereeEcrite()
    {
        lettrage::Generation g;
        g.type = QStringLiteral("REP ");
        g.societe = QStringLiteral("ALPHA");
        g.jour = QDate(2026, 12, 26);
        g.code = QStringLiteral("A");
        // g.ajoute keeps its default. The +250 expected below is what the table above gives for a
        // type that adds.
        const lettrage::Report r = lettrage::equilibrer(Solde{m("250"), m("38,11")}, g);
        // An empty record stands for a row that was never loaded, so no stored value can fill in
        // for a blank cell.
        const auto v = lettrage::valeursEcrites(Sorte::Operations, r.reportee, QStringLiteral("P1"),
                                                QSqlRecord(), QStringLiteral("/"));
        // With nothing loaded, the blank piece number is written as Null, while the blank time and
        // rate still become 0.
        QVERIFY(valeur(v, "no_piece").isNull());
        QCOMPARE(valeur(v, "societe").toString(), QStringLiteral("ALPHA"));
        QCOMPARE(valeur(v, "type_operation").toString(), QStringLiteral("REP "));
        QCOMPARE(valeur(v, "date_operation").toString(), QStringLiteral("2026-12-26"));
        QCOMPARE(valeur(v, "temps_operation").toDouble(), 0.0);
        QCOMPARE(valeur(v, "tarif_operation").toDouble(), 0.0);
        QCOMPARE(valeur(v, "mnt_operation").toDouble(), 250.0);
        QCOMPARE(valeur(v, "Mnt_Euro").toDouble(), 38.11);
        QCOMPARE(valeur(v, "texte_operation").toString(), QStringLiteral("Report au 26/12/2026"));
        // toString gives an empty text for a Null too, so the next check is needed to show that a
        // real empty text is written.
        QCOMPARE(valeur(v, "lettrage").toString(), QString());
        QVERIFY(!valeur(v, "lettrage").isNull());
    }
};

// Runs the tests without any application object, so the rules tested here must not come to need an
// event loop.
QTEST_APPLESS_MAIN(tst_reglelettrage)
#include "tst_reglelettrage.moc"
