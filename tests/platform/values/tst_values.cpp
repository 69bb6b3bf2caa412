// Value semantics: money, number formats and reader, single-precision twins, dates, texts.
#include "platform/values/currency.h"
#include "platform/values/dates.h"
#include "platform/values/decimal.h"
#include "platform/values/format.h"
#include "platform/values/horloge.h"
#include "platform/values/nombre.h"
#include "platform/values/jumeau.h"
#include "platform/values/texte.h"
#include <QtTest>
#include <limits>

using plat::Currency;

namespace {
Currency cur(const char *texte)
{
    return *Currency::fromText(QString::fromLatin1(texte));
}
} // namespace

class TstValues : public QObject
{
    Q_OBJECT
private slots:
    void monnaieDepuisTexte_data();
    void monnaieDepuisTexte();
    void monnaieDepuisDouble_data();
    void monnaieDepuisDouble();
    void monnaieDepuisDoubleDecimal_data();
    void monnaieDepuisDoubleDecimal();
    void monnaieDepuisDoubleBalayage();
    void monnaieAllerRetour_data();
    void monnaieAllerRetour();
    void monnaieArithmetique_data();
    void monnaieArithmetique();
    void monnaieDepassement();
    void arrondiCentime_data();
    void arrondiCentime();
    void monnaieVariant();

    void formatNombre_data();
    void formatNombre();
    void motifNombre_data();
    void motifNombre();
    void formatRelu_data();
    void formatRelu();
    void texteNombre_data();
    void texteNombre();
    void isNumeric_data();
    void isNumeric();
    void val_data();
    void val();
    void entiers_data();
    void entiers();

    void jumeau_data();
    void jumeau();
    void jumeauMonnaie();

    void lireDate_data();
    void lireDate();
    void formatDate_data();
    void formatDate();
    void formatDateAnnees_data();
    void formatDateAnnees();
    void datesDiverses();

    void textes();
    void nomsFrancais();
    void encodages_data();
    void encodages();
    void windows1252();
    void horloge();
};

// ---- money --------------------------------------------------------------------------------

void TstValues::monnaieDepuisTexte_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("numerique");
    QTest::addColumn<qint64>("brut");
    QTest::newRow("groupes et virgule") << "1 234,50" << true << qint64(12345000);
    QTest::newRow("point") << "1234.5" << true << qint64(12345000);
    QTest::newRow("negatif") << "-3,25" << true << qint64(-32500);
    QTest::newRow("format montant") << " 12,50" << true << qint64(125000);
    QTest::newRow("format negatif") << "- 12,50" << true << qint64(-125000);
    QTest::newRow("million") << "1234 567,80" << true << qint64(12345678000);
    QTest::newRow("blancs autour") << "  7  " << true << qint64(70000);
    QTest::newRow("plus") << "+2" << true << qint64(20000);
    QTest::newRow("exposant") << "1,5E+3" << true << qint64(15000000);
    QTest::newRow("sans entier") << ",5" << true << qint64(5000);
    QTest::newRow("demi pair bas") << "0,00005" << true << qint64(0);
    QTest::newRow("demi pair haut") << "0,00015" << true << qint64(2);
    QTest::newRow("demi pair 25") << "0,00025" << true << qint64(2);
    QTest::newRow("demi pair negatif") << "-0,00015" << true << qint64(-2);
    QTest::newRow("au-dela de la moitie") << "0,000250001" << true << qint64(3);
    QTest::newRow("retenue") << "9,99995" << true << qint64(100000);
    QTest::newRow("limite") << "922337203685477,5807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("hors limite") << "922337203685477,5808" << false << qint64(0);
    QTest::newRow("vide") << "" << false << qint64(0);
    QTest::newRow("blancs") << "   " << false << qint64(0);
    QTest::newRow("lettres") << "abc" << false << qint64(0);
    QTest::newRow("deux separateurs") << "1.234,5" << false << qint64(0);
    QTest::newRow("trois nombres") << "1,2,3" << false << qint64(0);
    QTest::newRow("signe seul") << "-" << false << qint64(0);
    QTest::newRow("separateur seul") << "," << false << qint64(0);
    QTest::newRow("blanc avant virgule") << "1 ,5" << false << qint64(0);
    QTest::newRow("suffixe") << "12F" << false << qint64(0);
}

void TstValues::monnaieDepuisTexte()
{
    QFETCH(QString, texte);
    QFETCH(bool, numerique);
    QFETCH(qint64, brut);
    const auto c = Currency::fromText(texte);
    QCOMPARE(c.has_value(), numerique);
    bool ok = !numerique;
    QCOMPARE(Currency::fromText(texte, &ok).raw(), brut);
    QCOMPARE(ok, numerique);
}

void TstValues::monnaieDepuisDouble_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<qint64>("brut");
    QTest::newRow("1.005 reste exact") << 1.005 << qint64(10050);
    QTest::newRow("0.1+0.2") << (0.1 + 0.2) << qint64(3000);
    QTest::newRow("demi pair bas") << 2.00005 << qint64(20000);
    QTest::newRow("demi pair haut") << 2.00015 << qint64(20002);
    QTest::newRow("demi pair negatif") << -2.00015 << qint64(-20002);
    // The double nearest 1.00015 lies below it; its shortest text is still 1.00015.
    QTest::newRow("texte le plus court") << 1.00015 << qint64(10002);
    QTest::newRow("petit") << 1e-5 << qint64(0);
    QTest::newRow("grand") << 123456789.12345 << qint64(1234567891234);
    QTest::newRow("zero negatif") << -0.0 << qint64(0);
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

void TstValues::monnaieDepuisDouble()
{
    QFETCH(double, v);
    QFETCH(qint64, brut);
    QCOMPARE(Currency::fromDouble(v).raw(), brut);
}

// The double read from its digits as integers gives what the decimal reading of its shortest
// text gives, the range's limits and what rounds away included.
void TstValues::monnaieDepuisDoubleDecimal_data()
{
    QTest::addColumn<double>("v");
    QTest::newRow("demi dix-millieme") << 0.00005;
    QTest::newRow("trois demis") << 0.00015;
    QTest::newRow("trois demis negatif") << -0.00015;
    QTest::newRow("cinq demis") << 0.00025;
    QTest::newRow("sous la moitie") << 4.9999e-5;
    QTest::newRow("presque un") << 9.99995e-5;
    QTest::newRow("un dix-millieme") << 1e-4;
    QTest::newRow("centimes") << 1234.56785;
    QTest::newRow("negatif") << -1234.5678;
    QTest::newRow("0.1*3") << 0.1 * 3;
    QTest::newRow("douze chiffres") << 123456789012.3456;
    QTest::newRow("haut de la plage") << 922337203685477.5;
    QTest::newRow("bas de la plage") << -922337203685477.5;
    QTest::newRow("au-dela") << 922337203685478.0;
    QTest::newRow("1e17") << 1e17;
    QTest::newRow("1e300") << 1e300;
    QTest::newRow("minuscule") << 1e-300;
    QTest::newRow("denormal") << 5e-324;
    QTest::newRow("plus grand double") << std::numeric_limits<double>::max();
    QTest::newRow("entier") << 1000.0;
    QTest::newRow("zero") << 0.0;
    QTest::newRow("1.00015 sous la moitie en binaire") << 1.00015;
    QTest::newRow("2.00005") << 2.00005;
    QTest::newRow("123.45675") << 123.45675;
    QTest::newRow("2^52 dix-milliemes") << 0x1p52 / 10000;
    QTest::newRow("moitie au-dela de 2^52") << 450359962737.04965;
}

void TstValues::monnaieDepuisDoubleDecimal()
{
    QFETCH(double, v);
    const std::optional<qint64> attendu =
        plat::detail::versDixMillieme(plat::detail::depuisDouble(v));
    if (!attendu)
        QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie, Currency::fromDouble(v));
    else
        QCOMPARE(Currency::fromDouble(v).raw(), *attendu);
}

// Many doubles, halves of a ten-thousandth and their neighbours among them, against the
// decimal reading of their shortest text.
void TstValues::monnaieDepuisDoubleBalayage()
{
    for (int i = -20000; i <= 20000; ++i) {
        const double a = i * 0.00005, b = i * 1.2345678e-3 + 0.00005, c = i * 977.00015;
        for (const double v : {a, b, c, std::nextafter(a, 1e9), std::nextafter(a, -1e9),
                               std::nextafter(c, 1e300)}) {
            const qint64 attendu = *plat::detail::versDixMillieme(plat::detail::depuisDouble(v));
            if (Currency::fromDouble(v).raw() != attendu)
                QFAIL(qPrintable(QString::number(v, 'g', 17)));
        }
    }
}

void TstValues::monnaieAllerRetour_data()
{
    QTest::addColumn<qint64>("brut");
    QTest::addColumn<QString>("texte");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("un dix-millieme") << qint64(1) << "0,0001";
    QTest::newRow("moins un dix-millieme") << qint64(-1) << "-0,0001";
    QTest::newRow("sans zeros inutiles") << qint64(12345000) << "1234,5";
    QTest::newRow("entier negatif") << qint64(-30000) << "-3";
    QTest::newRow("milliards") << qint64(123456789012345) << "12345678901,2345";
    QTest::newRow("plus petit") << std::numeric_limits<qint64>::min() << "-922337203685477,5808";
}

void TstValues::monnaieAllerRetour()
{
    QFETCH(qint64, brut);
    QFETCH(QString, texte);
    const Currency c = Currency::fromRaw(brut);
    QCOMPARE(c.toString(), texte);
    QCOMPARE(plat::texteNombre(c), texte);
    QCOMPARE(Currency::fromText(texte), std::optional<Currency>(c));
    if (qAbs(double(brut)) < 9e15) { // exact in a double
        QCOMPARE(Currency::fromDouble(c.toDouble()), c);
        QCOMPARE(Currency::fromVariant(c.toVariant()), c);
    }
}

void TstValues::monnaieArithmetique_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Currency>("resultat");
    QTest::addColumn<Currency>("attendu");
    QTest::newRow("somme") << "+" << cur("0,1") + cur("0,2") << cur("0,3");
    QTest::newRow("difference") << "-" << cur("10") - cur("12,5") << cur("-2,5");
    QTest::newRow("oppose") << "-x" << -cur("3,25") << cur("-3,25");
    QTest::newRow("temps x taux") << "*" << cur("7,5") * cur("120") << cur("900");
    QTest::newRow("produit demi pair bas") << "*" << cur("0,0001") * cur("0,5") << cur("0");
    QTest::newRow("produit demi pair haut") << "*" << cur("0,0003") * cur("0,5") << cur("0,0002");
    QTest::newRow("produit negatif") << "*" << cur("-0,0003") * cur("0,5") << cur("-0,0002");
    QTest::newRow("produit 4 decimales")
        << "*" << cur("1234,5678") * cur("6,5596") << cur("8098,2709");
    QTest::newRow("par un double") << "*d" << cur("1234,5678") * 6.55957 << cur("8098,2339");
    QTest::newRow("taux de TVA") << "*d" << cur("1000") * 20.6 / 100.0 << cur("206");
    QTest::newRow("double a gauche") << "d*" << 0.5 * cur("0,0003") << cur("0,0002");
    // A float operand counts with its binary value: 0.1f is 0.100000001490116...
    QTest::newRow("par un float") << "*f" << cur("100000") * 0.1f << cur("10000,0001");
    QTest::newRow("quotient") << "/" << cur("1") / cur("3") << cur("0,3333");
    QTest::newRow("quotient arrondi") << "/" << cur("2") / cur("3") << cur("0,6667");
    QTest::newRow("quotient demi pair") << "/" << cur("0,0001") / cur("2") << cur("0");
    QTest::newRow("par le taux euro") << "/d" << cur("100") / 6.55957 << cur("15,2449");
    QTest::newRow("par un petit double") << "/d" << cur("1") / 0.0001 << cur("10000");
    QTest::newRow("division par zero") << "/0" << cur("5") / cur("0") << cur("0");
    QTest::newRow("division par zero double") << "/0d" << cur("5") / 0.0 << cur("0");
}

void TstValues::monnaieArithmetique()
{
    QFETCH(Currency, resultat);
    QFETCH(Currency, attendu);
    QCOMPARE(resultat.raw(), attendu.raw());
}

void TstValues::monnaieDepassement()
{
    // Leaving the range is reported, never clamped to a plausible-looking amount.
    const Currency max = Currency::fromRaw(std::numeric_limits<qint64>::max());
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie, max + cur("1"));
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie, -max - cur("5"));
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie,
                             -Currency::fromRaw(std::numeric_limits<qint64>::min()));
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie, max * cur("2"));
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie, max * -1e10);
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie, cur("9e14") * cur("500"));
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie, max / 0.5);
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie, Currency::fromDouble(1e30));
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie,
                             Currency::fromDouble(-std::numeric_limits<double>::infinity()));
    QVERIFY_THROWS_EXCEPTION(plat::DepassementMonnaie,
                             Currency::fromInt(std::numeric_limits<qint64>::max() / 1000));
    QCOMPARE(Currency::produit(cur("9e14"), cur("500")), std::nullopt);
    QCOMPARE(Currency::produit(cur("1e10"), cur("2")), std::optional<Currency>(cur("2e10")));
    QCOMPARE(Currency::somme(max, cur("0,0001")), std::nullopt);
    QCOMPARE((max - cur("1") + cur("1")).raw(), std::numeric_limits<qint64>::max());
    QVERIFY(cur("1") < cur("1,0001"));
    QVERIFY(cur("-2") < cur("-1"));
    QVERIFY(cur("0,00") == Currency());
    QVERIFY(cur("0,00004").isZero());
}

void TstValues::arrondiCentime_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("1.005") << "1,005"
                           << "1,01";
    QTest::newRow("1.0049") << "1,0049"
                            << "1";
    QTest::newRow("2.675") << "2,675"
                           << "2,68";
    QTest::newRow("19.995") << "19,995"
                            << "20";
    QTest::newRow("deja au centime") << "3,1"
                                     << "3,1";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("-1.005 (plancher)") << "-1,005"
                                       << "-1";
    QTest::newRow("-1.006") << "-1,006"
                            << "-1,01";
    QTest::newRow("-0.005") << "-0,005"
                            << "0";
    QTest::newRow("-0.0051") << "-0,0051"
                             << "-0,01";
}

void TstValues::arrondiCentime()
{
    QFETCH(QString, x);
    QFETCH(QString, attendu);
    QCOMPARE(Currency::arrondiCentime(*Currency::fromText(x)).toString(), attendu);
}

void TstValues::monnaieVariant()
{
    QCOMPARE(Currency::fromVariant(QVariant()), Currency());
    QCOMPARE(Currency::fromVariant(QVariant(QMetaType::fromType<double>())), Currency());
    QCOMPARE(Currency::fromVariant(QVariant(12.3456)), cur("12,3456"));
    QCOMPARE(Currency::fromVariant(QVariant(qlonglong(42))), cur("42"));
    QCOMPARE(Currency::fromVariant(QVariant(QStringLiteral("1 234,5"))), cur("1234,5"));
    QCOMPARE(Currency::fromVariant(QVariant(QStringLiteral("n/a"))), Currency());
    QCOMPARE(Currency::fromVariant(QVariant::fromValue(cur("-15,2449"))), cur("-15,2449"));
    QCOMPARE(Currency::fromVariant(QVariant(true)), cur("-1"));
    QCOMPARE(cur("15,2449").toVariant().typeId(), int(QMetaType::Double));
    QCOMPARE(cur("15,2449").toVariant().toDouble(), 15.2449);
}

// ---- number formats and reader -------------------------------------------------------------

void TstValues::formatNombre_data()
{
    QTest::addColumn<QVariant>("valeur"); // double, float, int or Currency
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("attendu");
    const QString m = QStringLiteral("# ##0.00"), g = QStringLiteral("#,##0.00");
    const QString v = QStringLiteral(",");
    QTest::newRow("12.5") << QVariant(12.5) << m << v << " 12,50";
    QTest::newRow("1234.5") << QVariant(1234.5) << m << v << "1 234,50";
    QTest::newRow("1234567.8") << QVariant(1234567.8) << m << v << "1234 567,80";
    QTest::newRow("0") << QVariant(0.0) << m << v << " 0,00";
    QTest::newRow("0.5") << QVariant(0.5) << m << v << " 0,50";
    QTest::newRow("999") << QVariant(999.0) << m << v << " 999,00";
    QTest::newRow("1000") << QVariant(1000.0) << m << v << "1 000,00";
    QTest::newRow("negatif") << QVariant(-1234.5) << m << v << "-1 234,50";
    QTest::newRow("negatif court") << QVariant(-12.5) << m << v << "- 12,50";
    QTest::newRow("moitie loin de zero") << QVariant(0.005) << m << v << " 0,01";
    QTest::newRow("moitie negative") << QVariant(-0.005) << m << v << "- 0,01";
    QTest::newRow("2.675 decimal") << QVariant(2.675) << m << v << " 2,68";
    QTest::newRow("1.005 decimal") << QVariant(1.005) << "0.00" << v << "1,01";
    QTest::newRow("1.015 calcule") << QVariant(1.0 + 0.015) << m << v << " 1,02";
    QTest::newRow("retenue jusqu'au millier") << QVariant(999.995) << m << v << "1 000,00";
    QTest::newRow("zero negatif sans signe") << QVariant(-0.001) << m << v << " 0,00";
    QTest::newRow("separateur point") << QVariant(1234.5) << m << "."
                                      << "1 234.50";
    QTest::newRow("groupe 12.5") << QVariant(12.5) << g << v << "12,50";
    QTest::newRow("groupe 1234567.8") << QVariant(1234567.8) << g << v << "1 234 567,80";
    QTest::newRow("groupe 0") << QVariant(0.0) << g << v << "0,00";
    QTest::newRow("groupe negatif") << QVariant(-1234.5) << g << v << "-1 234,50";
    QTest::newRow("groupe 999.999") << QVariant(999.999) << g << v << "1 000,00";
    QTest::newRow("#0.00") << QVariant(1234567.8) << "#0.00" << v << "1234567,80";
    QTest::newRow("#0.00 petit") << QVariant(0.5) << "#0.00" << v << "0,50";
    QTest::newRow("#0.00 negatif") << QVariant(-0.126) << "#0.00" << v << "-0,13";
    QTest::newRow("#0.00 sage") << QVariant(1234.5) << "#0.00"
                                << "."
                                << "1234.50";
    QTest::newRow("0.00 zero") << QVariant(0.0) << "0.00" << v << "0,00";
    QTest::newRow("000 sequence") << QVariant(7) << "000" << v << "007";
    QTest::newRow("000 long") << QVariant(1234) << "000" << v << "1234";
    QTest::newRow("0 entier") << QVariant(2.5) << "0" << v << "3";
    QTest::newRow("# optionnels") << QVariant(0.5) << "#.##" << v << ",5";
    QTest::newRow("entier") << QVariant(1234) << m << v << "1 234,00";
    QTest::newRow("sans motif") << QVariant(-1234.5) << "" << v << "-1234,5";
    QTest::newRow("sans motif monnaie")
        << QVariant::fromValue(cur("0,0001")) << "" << v << "0,0001";
    QTest::newRow("monnaie 1.005") << QVariant::fromValue(cur("1,005")) << "0.00" << v << "1,01";
    QTest::newRow("monnaie") << QVariant::fromValue(cur("-1234567,895")) << m << v
                             << "-1234 567,90";
    // A float counts by its 7 digits: 29.755f is 29.7549991...
    QTest::newRow("float 29.755") << QVariant(29.755f) << m << v << " 29,76";
    QTest::newRow("float 0.1") << QVariant(0.1f) << "0.000000000" << v << "0,100000000";
}

void TstValues::formatNombre()
{
    QFETCH(QVariant, valeur);
    QFETCH(QString, motif);
    QFETCH(QString, sep);
    QFETCH(QString, attendu);
    QString s;
    if (valeur.canConvert<Currency>() && valeur.typeId() == qMetaTypeId<Currency>())
        s = plat::Format(valeur.value<Currency>(), motif, sep);
    else if (valeur.typeId() == QMetaType::Float)
        s = plat::Format(valeur.toFloat(), motif, sep);
    else if (valeur.typeId() == QMetaType::Int)
        s = plat::Format(valeur.toInt(), motif, sep);
    else
        s = plat::Format(valeur.toDouble(), motif, sep);
    QCOMPARE(s, attendu);
}

// A pattern read once writes an amount from its ten-thousandths as Format writes it from its
// decimal digits: every pattern against zero, signs, half a cent either way, carries and the
// range's ends.
void TstValues::motifNombre_data()
{
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<qint64>("brut");
    const char *const motifs[] = {"# ##0.00", "#,##0.00", "#0.00",    "0.00", "0",
                                  "#",        "#.##",     "000",      "#,##0", "0.0",
                                  "0.000000", ".00",      "(#0.00) F", "0.",   "# ##0.0#"};
    const qint64 bruts[] = {0,
                            1,
                            49,
                            50,
                            -49,
                            -50,
                            -51,
                            5000,
                            -5000,
                            12345,
                            26750,
                            1049999,
                            9999950,
                            10000000,
                            -12345678,
                            12345678901234567LL,
                            std::numeric_limits<qint64>::max(),
                            std::numeric_limits<qint64>::min()};
    for (const char *m : motifs)
        for (const qint64 b : bruts)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(m)).arg(b)))
                << QString::fromLatin1(m) << QStringLiteral(",") << b;
    QTest::newRow("point") << QStringLiteral("# ##0.00") << QStringLiteral(".")
                           << qint64(-12345678);
    QTest::newRow("sans motif") << QString() << QStringLiteral(",") << qint64(-12345678);
}

void TstValues::motifNombre()
{
    QFETCH(QString, motif);
    QFETCH(QString, sep);
    QFETCH(qint64, brut);
    const Currency c = Currency::fromRaw(brut);
    QString s = QStringLiteral("x|");
    plat::MotifNombre(motif, sep).ecrire(s, c);
    QCOMPARE(s, QStringLiteral("x|") + plat::Format(c, motif, sep));
}

void TstValues::formatRelu_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("motif");
    const QStringList motifs{"# ##0.00", "#,##0.00", "#0.00", "0.00"};
    const double valeurs[] = {0,         12.5,       -12.5, 1234.5, -1234.5,
                              1234567.8, -1234567.8, 0.07,  -0.07,  999999.999};
    for (const QString &m : motifs)
        for (double x : valeurs)
            QTest::addRow("%s %g", qPrintable(m), x) << x << m;
}

void TstValues::formatRelu()
{
    QFETCH(double, v);
    QFETCH(QString, motif);
    const QString texte = plat::Format(v, motif);
    const Currency attendu = Currency::arrondiCentime(Currency::fromDouble(qAbs(v)));
    const Currency signe = v < 0 ? -attendu : attendu;
    QVERIFY2(plat::IsNumeric(texte), qPrintable(texte));
    QCOMPARE(Currency::fromText(texte), std::optional<Currency>(signe));
    QCOMPARE(plat::Val(texte), signe.toDouble());
    QVERIFY2(plat::IsNumeric(plat::Trim(texte)), qPrintable(texte));
}

void TstValues::texteNombre_data()
{
    QTest::addColumn<QVariant>("valeur");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("0.1+0.2") << QVariant(0.1 + 0.2) << "0,3";
    QTest::newRow("decimal") << QVariant(1234.5) << "1234,5";
    QTest::newRow("entier") << QVariant(100.0) << "100";
    QTest::newRow("negatif") << QVariant(-0.25) << "-0,25";
    QTest::newRow("zero") << QVariant(0.0) << "0";
    QTest::newRow("15 chiffres") << QVariant(123456789012345.0) << "123456789012345";
    QTest::newRow("1E+15") << QVariant(1e15) << "1E+15";
    QTest::newRow("1,5E+16") << QVariant(1.5e16) << "1,5E+16";
    QTest::newRow("0,00001") << QVariant(1e-5) << "0,00001";
    QTest::newRow("1E-06") << QVariant(1e-6) << "1E-06";
    QTest::newRow("tiers") << QVariant(1.0 / 3) << "0,333333333333333";
    QTest::newRow("float tiers") << QVariant(1.0f / 3) << "0,3333333";
    QTest::newRow("float 0.1") << QVariant(0.1f) << "0,1";
    QTest::newRow("float euros") << QVariant(100.0f / 6.55957f) << "15,2449";
    QTest::newRow("float grand") << QVariant(12345678.0f) << "1,234568E+07";
}

void TstValues::texteNombre()
{
    QFETCH(QVariant, valeur);
    QFETCH(QString, attendu);
    const QString s = valeur.typeId() == QMetaType::Float ? plat::texteNombre(valeur.toFloat())
                                                          : plat::texteNombre(valeur.toDouble());
    QCOMPARE(s, attendu);
    QVERIFY(plat::IsNumeric(s));
    if (valeur.typeId() == QMetaType::Double && !s.contains(QLatin1Char('E')) && s.size() < 16)
        QCOMPARE(plat::Val(s), valeur.toDouble());
}

void TstValues::isNumeric_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("numerique");
    for (const char *t : {"12", " 12,50", "1 234,50", "1234 567,80", "-1 234,50", "- 12,50", "1.5",
                          ",5", "12,", "+3", "1E3", "1,5E+16", "0", "  -0,00  ", "1\u00a0234,5"})
        QTest::newRow(t) << QString::fromUtf8(t) << true;
    for (const char *t : {"", " ", "-", ",", "1,2,3", "1.234,5", "12a", "a12", "1 ,5", "--1", "1-",
                          "1e", "0x10", "\t12", "12 %", "1E400", "E5", "1 2 3,4 5"})
        QTest::newRow(t[0] ? t : "vide") << QString::fromUtf8(t) << false;
}

void TstValues::isNumeric()
{
    QFETCH(QString, texte);
    QFETCH(bool, numerique);
    QCOMPARE(plat::IsNumeric(texte), numerique);
    QCOMPARE(plat::lireNombre(texte).has_value(), numerique);
}

void TstValues::val_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("attendu");
    QTest::newRow("groupes") << "1 234,50" << 1234.5;
    QTest::newRow("point") << "20.6" << 20.6;
    QTest::newRow("negatif") << "-3,25" << -3.25;
    QTest::newRow("debut numerique") << "12 jours" << 12.0;
    QTest::newRow("deux virgules") << "1,5,6" << 1.5;
    QTest::newRow("rien de numerique") << "abc" << 0.0;
    QTest::newRow("vide") << "" << 0.0;
    QTest::newRow("grand") << "123456789012,3456" << 123456789012.3456;
}

void TstValues::val()
{
    QFETCH(QString, texte);
    QFETCH(double, attendu);
    QCOMPARE(plat::Val(texte), attendu);
}

void TstValues::entiers_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("attendu"); // INT_MIN: no value
    const int aucun = std::numeric_limits<int>::min();
    QTest::newRow("250") << "250" << 250;
    QTest::newRow("demi pair bas") << "2,5" << 2;
    QTest::newRow("demi pair haut") << "3,5" << 4;
    QTest::newRow("negatif") << "-5" << -5;
    QTest::newRow("maximum") << "32767" << 32767;
    QTest::newRow("minimum arrondi") << "-32768,4" << -32768;
    QTest::newRow("trop grand") << "32768" << aucun;
    QTest::newRow("texte") << "cent" << aucun;
    QTest::newRow("vide") << "" << aucun;
}

void TstValues::entiers()
{
    QFETCH(QString, texte);
    QFETCH(int, attendu);
    const auto v = plat::lireEntier16(texte);
    QCOMPARE(v.has_value(), attendu != std::numeric_limits<int>::min());
    if (v)
        QCOMPARE(int(*v), attendu);
    QCOMPARE(plat::lireEntier32(QStringLiteral("70000,5")), std::optional<qint32>(70000));
    QCOMPARE(plat::lireEntier32(QStringLiteral("3000000000")), std::optional<qint32>());
}

// ---- francs/euros twins ----------------------------------------------------------------

void TstValues::jumeau_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("taux");
    QTest::addColumn<bool>("versEuros");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("100 F") << "100"
                           << "6.55957" << true << "15,24";
    QTest::newRow("100 EUR") << "100"
                             << "6,55957" << false << "655,96";
    QTest::newRow("15,24 EUR") << "15,24"
                               << "6.55957" << false << "99,97";
    QTest::newRow("groupes") << "1 234,50"
                             << "6,55957" << true << "188,20";
    QTest::newRow("negatif") << "-100"
                             << "6,55957" << true << "- 15,24";
    // Exact in decimal: a binary float gives 6,51, 33,59 and 152 449,00.
    QTest::newRow("exact 42,67 F") << "42,67"
                                   << "6,55957" << true << "6,50";
    QTest::newRow("exact 5,12 EUR") << "5,12"
                                    << "6,55957" << false << "33,58";
    QTest::newRow("exact million") << "1000000"
                                   << "6,55957" << true << "152 449,02";
    QTest::newRow("exact 300 F") << "300"
                                 << "6,55957" << true << "45,73";
    // Half a cent goes away from zero.
    QTest::newRow("demi centime") << "0,01"
                                  << "0,5" << false << "0,01";
    QTest::newRow("demi centime negatif") << "-0,01"
                                          << "0,5" << false << "- 0,01";
    QTest::newRow("taux entier") << "100"
                                 << "2" << true << "50,00";
    QTest::newRow("taux exposant") << "100"
                                   << "6.55957E0" << true << "15,24";
    QTest::newRow("saisie vide") << ""
                                 << "6,55957" << true << "";
    QTest::newRow("saisie non numerique") << "12a"
                                          << "6,55957" << true << "";
    QTest::newRow("taux vide") << "100"
                               << "" << true << "";
    QTest::newRow("taux non numerique") << "100"
                                        << "EURO" << false << "";
    QTest::newRow("taux zero") << "100"
                               << "0,00" << true << "";
}

void TstValues::jumeau()
{
    QFETCH(QString, saisie);
    QFETCH(QString, taux);
    QFETCH(bool, versEuros);
    QFETCH(QString, attendu);
    QCOMPARE(plat::convertirJumeau(saisie, taux, versEuros), attendu);
}

void TstValues::jumeauMonnaie()
{
    QCOMPARE(plat::convertirJumeau(cur("100"), QStringLiteral("6.55957"), true),
             std::optional<Currency>(cur("15,24")));
    QCOMPARE(plat::convertirJumeau(cur("1000000"), QStringLiteral("6.55957"), true),
             std::optional<Currency>(cur("152449,02")));
    QCOMPARE(plat::convertirJumeau(cur("42,67"), QStringLiteral("6,55957"), true),
             std::optional<Currency>(cur("6,50")));
    QCOMPARE(plat::convertirJumeau(cur("45,73"), QStringLiteral("6,55957"), false),
             std::optional<Currency>(cur("299,97")));
    QCOMPARE(plat::convertirJumeau(cur("100"), QStringLiteral(""), true),
             std::optional<Currency>());
    QCOMPARE(plat::convertirJumeau(cur("100"), QStringLiteral("0"), false),
             std::optional<Currency>());
    QVERIFY(plat::tauxUtilisable(QStringLiteral("6,55957")));
    QVERIFY(!plat::tauxUtilisable(QStringLiteral("x")));
}

// ---- dates ---------------------------------------------------------------------------------

void TstValues::lireDate_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QDate>("attendu"); // invalid: refused
    const QString s = QStringLiteral("/");
    QTest::newRow("barres") << "25/12/1998" << s << QDate(1998, 12, 25);
    QTest::newRow("un chiffre") << "1/2/2000" << s << QDate(2000, 2, 1);
    QTest::newRow("tirets") << "25-12-1998" << s << QDate(1998, 12, 25);
    QTest::newRow("points") << "25.12.1998" << s << QDate(1998, 12, 25);
    QTest::newRow("blancs autour") << " 25/12/1998 " << s << QDate(1998, 12, 25);
    QTest::newRow("separateur donne") << "25;12;1998"
                                      << ";" << QDate(1998, 12, 25);
    QTest::newRow("29 fevrier bissextile") << "29/02/2000" << s << QDate(2000, 2, 29);
    QTest::newRow("sans fin") << "31/12/9999" << s << QDate(9999, 12, 31);
    QTest::newRow("31 fevrier") << "31/02/2000" << s << QDate();
    QTest::newRow("29 fevrier 1900") << "29/02/1900" << s << QDate();
    QTest::newRow("31 avril") << "31/04/2001" << s << QDate();
    QTest::newRow("jour zero") << "00/12/1998" << s << QDate();
    QTest::newRow("mois 13") << "25/13/1998" << s << QDate();
    QTest::newRow("annee sur deux") << "25/12/98" << s << QDate();
    QTest::newRow("sans annee") << "25/12" << s << QDate();
    QTest::newRow("separateurs melanges") << "25/12-1998" << s << QDate();
    QTest::newRow("separateur non donne") << "25;12;1998" << s << QDate();
    QTest::newRow("queue") << "25/12/1998x" << s << QDate();
    QTest::newRow("jour a trois chiffres") << "125/12/1998" << s << QDate();
    QTest::newRow("chiffres seuls") << "25121998" << s << QDate();
    QTest::newRow("vide") << "" << s << QDate();
    QTest::newRow("mois en mots") << "25/déc/1998" << s << QDate();
}

void TstValues::lireDate()
{
    QFETCH(QString, texte);
    QFETCH(QString, sep);
    QFETCH(QDate, attendu);
    const auto d = plat::lireDate(texte, sep);
    QCOMPARE(d.has_value(), attendu.isValid());
    if (d)
        QCOMPARE(*d, attendu);
    QCOMPARE(plat::estDate(texte, sep), attendu.isValid());
}

void TstValues::formatDate_data()
{
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QString>("sep");
    QTest::addColumn<QString>("attendu");
    const QString s = QStringLiteral("/");
    QTest::newRow("dd/mm/yyyy") << "dd/mm/yyyy" << s << "05/01/1998";
    QTest::newRow("separateur windows") << "dd/mm/yyyy"
                                        << "-"
                                        << "05-01-1998";
    QTest::newRow("ddmmyy") << "ddmmyy" << s << "050198";
    QTest::newRow("yyyymmdd") << "yyyymmdd" << s << "19980105";
    QTest::newRow("YYMM") << "YYMM" << s << "9801";
    QTest::newRow("mm/yyyy") << "mm/yyyy" << s << "01/1998";
    QTest::newRow("d/m/yy") << "d/m/yy" << s << "5/1/98";
    QTest::newRow("noms") << "dddd d mmmm yyyy" << s << "lundi 5 janvier 1998";
    QTest::newRow("abreges") << "ddd mmm" << s << "lun. janv.";
    QTest::newRow("jour de l'annee") << "y" << s << "5";
}

// Years outside four digits: zeros before a short one, every digit of a long one.
void TstValues::formatDateAnnees_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("an 999") << QDate(999, 3, 7) << "dd/mm/yyyy" << "07/03/0999";
    QTest::newRow("an 999 court") << QDate(999, 3, 7) << "yy" << "99";
    QTest::newRow("an 2005 court") << QDate(2005, 12, 31) << "dd/mm/yy" << "31/12/05";
    QTest::newRow("an 10000") << QDate(10000, 1, 1) << "yyyy" << "10000";
    QTest::newRow("an 10000 court") << QDate(10000, 1, 1) << "yy" << "00";
}

void TstValues::formatDateAnnees()
{
    QFETCH(QDate, date);
    QFETCH(QString, motif);
    QFETCH(QString, attendu);
    QCOMPARE(plat::Format(date, motif), attendu);
}

void TstValues::formatDate()
{
    QFETCH(QString, motif);
    QFETCH(QString, sep);
    QFETCH(QString, attendu);
    QCOMPARE(plat::Format(QDate(1998, 1, 5), motif, sep), attendu);
}

void TstValues::datesDiverses()
{
    QCOMPARE(plat::Format(QDate(), QStringLiteral("dd/mm/yyyy")), QString());
    QCOMPARE(plat::Format(QVariant(), QStringLiteral("# ##0.00")), QString());
    QCOMPARE(plat::Format(QVariant(QDate(2000, 2, 29)), QStringLiteral("ddmmyy")),
             QStringLiteral("290200"));
    // A stored value in any of the forms the programs hold it.
    QCOMPARE(plat::Format(QVariant::fromValue(cur("1234,5")), QStringLiteral("# ##0.00")),
             QStringLiteral("1 234,50"));
    QCOMPARE(plat::Format(QVariant(QStringLiteral("1234,5")), QStringLiteral("# ##0.00")),
             QStringLiteral("1 234,50"));
    QCOMPARE(plat::Format(QVariant(1234.5), QStringLiteral("#0.00"), QStringLiteral(".")),
             QStringLiteral("1234.50"));
    QCOMPARE(plat::Format(QVariant(QStringLiteral("n/a")), QStringLiteral("# ##0.00")),
             QStringLiteral("n/a"));
    QCOMPARE(plat::Format(QVariant(true), QStringLiteral("0")), QStringLiteral("-1"));
    QCOMPARE(plat::litteralDateSql(QDate(1998, 12, 25)), QStringLiteral("#12/25/1998#"));
    QCOMPARE(plat::litteralDateSql(QDate(2000, 1, 2)), QStringLiteral("#01/02/2000#"));
    QCOMPARE(plat::dateCourte(QDate(2000, 1, 2)), QStringLiteral("02/01/2000"));
    QCOMPARE(plat::dateCourte(QDate(2000, 1, 2), QStringLiteral(".")),
             QStringLiteral("02.01.2000"));
    QCOMPARE(plat::dateIso(QDate(2000, 1, 2)), QStringLiteral("2000-01-02"));
    QCOMPARE(plat::dateIso(QDate()), QString());
    QCOMPARE(plat::lireDateIso(QStringLiteral("2000-02-29")),
             std::optional<QDate>(QDate(2000, 2, 29)));
    QCOMPARE(plat::lireDateIso(QStringLiteral("1998-12-25 00:00:00")),
             std::optional<QDate>(QDate(1998, 12, 25)));
    QCOMPARE(plat::lireDateIso(QStringLiteral("2000-02-30")), std::optional<QDate>());
    QCOMPARE(plat::lireDateIso(QStringLiteral("25/12/1998")), std::optional<QDate>());
    // Sunday = 1
    QCOMPARE(plat::jourSemaine(QDate(2000, 1, 2)), 1);
    QCOMPARE(plat::jourSemaine(QDate(2000, 1, 3)), 2);
    QCOMPARE(plat::jourSemaine(QDate(2000, 1, 1)), 7);
    // 1 January 2000 is a Saturday: the 2nd (Sunday) starts week 2.
    QCOMPARE(plat::semaineDeLAnnee(QDate(2000, 1, 1)), 1);
    QCOMPARE(plat::semaineDeLAnnee(QDate(2000, 1, 2)), 2);
    QCOMPARE(plat::semaineDeLAnnee(QDate(2000, 12, 31)), 54);
    QCOMPARE(plat::semaineDeLAnnee(QDate(2006, 1, 7)), 1); // 1 January 2006 is a Sunday
    QCOMPARE(plat::semaineDeLAnnee(QDate(2006, 1, 8)), 2);
    QCOMPARE(plat::joursDansMois(2000, 2), 29);
    QCOMPARE(plat::joursDansMois(1900, 2), 28);
}

// ---- texts ---------------------------------------------------------------------------------

void TstValues::textes()
{
    QCOMPARE(plat::texteFixe(QStringLiteral("Débours"), 10), QStringLiteral("Débours   "));
    QCOMPARE(plat::texteFixe(QStringLiteral("Honoraires divers"), 10),
             QStringLiteral("Honoraires"));
    QCOMPARE(plat::texteFixe(QString(), 4), QStringLiteral("    "));
    QCOMPARE(plat::texteFixe(QStringLiteral("GENERE"), 4), QStringLiteral("GENE"));
    QCOMPARE(plat::texteFixeDroite(QStringLiteral("12.50"), 8), QStringLiteral("   12.50"));
    QCOMPARE(plat::texteFixeDroite(QStringLiteral("123456"), 4), QStringLiteral("1234"));
    // Blanks only: a tab stays.
    QCOMPARE(plat::Trim(QStringLiteral("  a b\t  ")), QStringLiteral("a b\t"));
    QCOMPARE(plat::LTrim(QStringLiteral("  a  ")), QStringLiteral("a  "));
    QCOMPARE(plat::RTrim(QStringLiteral("  a  ")), QStringLiteral("  a"));
    QCOMPARE(plat::UCase(QStringLiteral("débours")), QStringLiteral("DÉBOURS"));
    QCOMPARE(plat::Left(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    QCOMPARE(plat::Left(QStringLiteral("abc"), -1), QString());
    QCOMPARE(plat::Right(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    QCOMPARE(plat::Mid(QStringLiteral("25/12/1998"), 4, 2), QStringLiteral("12"));
    QCOMPARE(plat::Mid(QStringLiteral("25/12/1998"), 7), QStringLiteral("1998"));
    QCOMPARE(plat::Mid(QStringLiteral("abc"), 9), QString());
}

void TstValues::nomsFrancais()
{
    QCOMPARE(plat::nomMois(1), QStringLiteral("janvier"));
    QCOMPARE(plat::nomMois(8), QStringLiteral("août"));
    QCOMPARE(plat::nomMois(12), QStringLiteral("décembre"));
    QCOMPARE(plat::nomMois(13), QString());
    QCOMPARE(plat::nomJour(1), QStringLiteral("lundi"));
    QCOMPARE(plat::nomJour(7), QStringLiteral("dimanche"));
    QCOMPARE(plat::capitaliser(plat::nomJour(QDate(1998, 12, 25).dayOfWeek())),
             QStringLiteral("Vendredi"));
    const QStringList l = plat::listeMois();
    QCOMPARE(l.size(), 12);
    QCOMPARE(l.at(0), QStringLiteral("Janvier"));
    QCOMPARE(l.at(1), QStringLiteral("Février"));
    QCOMPARE(l.at(7), QStringLiteral("Aout"));
    QCOMPARE(l.at(11), QStringLiteral("Décembre"));
}

void TstValues::encodages_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("texte");
    QTest::newRow("utf-8") << QByteArray("D\xc3\xa9"
                                         "bours")
                           << QStringLiteral("Débours");
    QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbf"
                                             "a\xc3\xa9")
                               << QStringLiteral("aé");
    QTest::newRow("cp1252") << QByteArray("D\xe9"
                                          "bours")
                            << QStringLiteral("Débours");
    QTest::newRow("cp1252 euro") << QByteArray("\x80 \x9c") << QStringLiteral("€ œ");
    QTest::newRow("ascii") << QByteArray("abc") << QStringLiteral("abc");
    // A byte-order mark counts even where the rest would not pass as UTF-8.
    QTest::newRow("bom then invalid") << QByteArray("\xef\xbb\xbf"
                                                    "a\xe9")
                                      << QStringLiteral("a\ufffd");
    QTest::newRow("bom only") << QByteArray("\xef\xbb\xbf") << QString();
}

// A file of the code page reads back as written, even when its bytes pass for UTF-8.
void TstValues::windows1252()
{
    const QString ecrit = QStringLiteral("Ã©tÃ© € œ");
    QCOMPARE(plat::decoderWindows1252(plat::encoderWindows1252(ecrit)), ecrit);
    QCOMPARE(plat::decoderWindows1252(QByteArray("\xef\xbb\xbf")), QStringLiteral("ï»¿"));
}

void TstValues::encodages()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, texte);
    QCOMPARE(plat::decoderTexteEdite(octets), texte);
    QCOMPARE(plat::encoderWindows1252(QStringLiteral("a\u03a9b")), QByteArray("a?b"));
    if (!octets.startsWith("\xef\xbb\xbf") && !octets.contains("\xc3"))
        QCOMPARE(plat::encoderWindows1252(texte), octets);
}

void TstValues::horloge()
{
    plat::fixerAujourdhui(QDate(1999, 12, 31));
    QCOMPARE(plat::aujourdhui(), QDate(1999, 12, 31));
    QCOMPARE(plat::maintenant().date(), QDate(1999, 12, 31));
    const QDateTime moment(QDate(2000, 1, 1), QTime(8, 30));
    plat::fixerMaintenant(moment);
    QCOMPARE(plat::maintenant(), moment);
    QCOMPARE(plat::aujourdhui(), QDate(2000, 1, 1));
    plat::horlogeReelle();
    QVERIFY(qAbs(plat::aujourdhui().daysTo(QDate::currentDate())) <= 1);
}

QTEST_GUILESS_MAIN(TstValues)
#include "tst_values.moc"
