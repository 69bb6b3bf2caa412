// The sheets' rules without widgets: calendar, cells, totals, the rows each save writes.
#include "timesheet/reglesfeuille.h"
#include <QTest>

using feuille::LigneMois;
using plat::Currency;

namespace {
// The result of fromText is dereferenced unchecked, so pass only literals that are valid amounts,
// such as "7.5".
Currency c(const char *t)
{
    return *Currency::fromText(QString::fromLatin1(t));
}
} // namespace

// A slot ending in _data fills a table, and the slot with the same name without the suffix then
// runs once per row. The slots without such a partner run once.
class tst_reglesfeuille : public QObject
{
    Q_OBJECT
private slots:
    void mois_data();
    void mois();
    void semaine_data();
    void semaine();
    void cellule_data();
    void cellule();
    void capacite_data();
    void capacite();
    void total();
    void lignesMois();
    void lignesSemaine();
    void decouperElement_data();
    void decouperElement();
};

void tst_reglesfeuille::mois_data()
{
    // A header is the French initial of the weekday followed by the day number, so M stands for
    // both mardi and mercredi: February 2023 begins on a Wednesday, "M 1", and ends on a Tuesday,
    // "M 28".
    QTest::addColumn<QDate>("premier");
    QTest::addColumn<int>("jours");
    QTest::addColumn<QString>("premiereEntete");
    QTest::addColumn<QString>("derniereEntete");
    QTest::newRow("février bissextile") << QDate(2024, 2, 1) << 29 << "J 1"
                                        << "J 29";
    QTest::newRow("février") << QDate(2023, 2, 1) << 28 << "M 1"
                             << "M 28";
    // 1900 is divisible by 100 but not by 400, so it is no leap year. A rule that looked only at
    // division by 4 would give 29 days here.
    QTest::newRow("février 1900 non bissextile") << QDate(1900, 2, 1) << 28 << "J 1"
                                                 << "M 28";
    QTest::newRow("septembre commence un dimanche") << QDate(2024, 9, 1) << 30 << "D 1"
                                                    << "L 30";
    QTest::newRow("décembre") << QDate(2024, 12, 1) << 31 << "D 1"
                              << "M 31";
    QTest::newRow("janvier, un samedi") << QDate(2000, 1, 1) << 31 << "S 1"
                                        << "L 31";
}

void tst_reglesfeuille::mois()
{
    QFETCH(QDate, premier);
    QFETCH(int, jours);
    const QStringList e = feuille::enteteJours(premier);
    QCOMPARE(feuille::joursDuMois(premier), jours);
    // Checked before first() and last(), which need a list that is not empty; a failed QCOMPARE
    // leaves the function at once.
    QCOMPARE(e.size(), jours);
    QFETCH(QString, premiereEntete);
    QFETCH(QString, derniereEntete);
    QCOMPARE(e.first(), premiereEntete);
    QCOMPARE(e.last(), derniereEntete);
}

void tst_reglesfeuille::semaine_data()
{
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QDate>("lundi");
    // The first Monday of the month that the day belongs to, which may come after the day itself.
    // For Sunday 1 September 2024 the week began on 26 August, while the month's first Monday is 2
    // September.
    QTest::addColumn<QDate>("premierLundi");
    QTest::addColumn<int>("numero");
    QTest::newRow("dimanche 7 janvier 2024")
        << QDate(2024, 1, 7) << QDate(2024, 1, 1) << QDate(2024, 1, 1) << 1;
    QTest::newRow("lundi 8 janvier 2024")
        << QDate(2024, 1, 8) << QDate(2024, 1, 8) << QDate(2024, 1, 1) << 2;
    QTest::newRow("septembre 2024 commence un dimanche")
        << QDate(2024, 9, 1) << QDate(2024, 8, 26) << QDate(2024, 9, 2) << 35;
    QTest::newRow("juillet 2024 commence un lundi")
        << QDate(2024, 7, 1) << QDate(2024, 7, 1) << QDate(2024, 7, 1) << 27;
    QTest::newRow("octobre 2024 commence un mardi")
        << QDate(2024, 10, 1) << QDate(2024, 9, 30) << QDate(2024, 10, 7) << 40;
    QTest::newRow("samedi 6 janvier 2024")
        << QDate(2024, 1, 6) << QDate(2024, 1, 1) << QDate(2024, 1, 1) << 1;
    // The expected number goes with the Monday, 26 December 2022, and not with the new year. If
    // the week holding Saturday 1 January 2022 is week 1, then 3 January opens week 2 and 26
    // December, 51 weeks later, opens week 53. ISO 8601 numbering would give 52.
    QTest::newRow("dimanche 1er janvier 2023")
        << QDate(2023, 1, 1) << QDate(2022, 12, 26) << QDate(2023, 1, 2) << 53;
}

void tst_reglesfeuille::semaine()
{
    QFETCH(QDate, jour);
    QFETCH(QDate, lundi);
    QFETCH(QDate, premierLundi);
    QFETCH(int, numero);
    QCOMPARE(feuille::LundiDeLaSemaine(jour), lundi);
    QCOMPARE(feuille::PremierLundi(jour), premierLundi);
    QCOMPARE(feuille::numeroSemaine(jour), numero);
}

void tst_reglesfeuille::cellule_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("valide");
    // The amount as text, written with a comma whatever separator was typed: "7.25" comes back as
    // "7,25". It stays empty for refused cells, where it is not compared.
    QTest::addColumn<QString>("valeur");
    // A cell left empty or holding only blanks is a valid zero, not an error, so an unfilled day
    // does not have to be typed.
    QTest::newRow("vide") << "" << true << "0";
    QTest::newRow("blancs") << "   " << true << "0";
    QTest::newRow("entier") << "8" << true << "8";
    QTest::newRow("virgule") << "7,5" << true << "7,5";
    QTest::newRow("point collé") << "7.25" << true << "7,25";
    QTest::newRow("séparateur seul en tête") << ",5" << true << "0,5";
    QTest::newRow("lettre") << "a" << false << "";
    QTest::newRow("deux séparateurs") << "1,2,3" << false << "";
    // A separator needs at least one digit: ",5" is read as 0,5 but "," alone is refused.
    QTest::newRow("séparateur seul") << "," << false << "";
    // Signs are refused altogether, so a cell cannot hold negative time.
    QTest::newRow("signe") << "-3" << false << "";
    QTest::newRow("texte collé") << "7 h" << false << "";
}

void tst_reglesfeuille::cellule()
{
    QFETCH(QString, texte);
    QFETCH(bool, valide);
    QFETCH(QString, valeur);
    const auto v = feuille::valeurCellule(texte);
    QCOMPARE(v.has_value(), valide);
    // A refused cell gives an empty optional, which must not be dereferenced.
    if (valide)
        QCOMPARE(v->toString(), valeur);
}

void tst_reglesfeuille::capacite_data()
{
    QTest::addColumn<QString>("maxmois");
    // An invalid QVariant means that there is no calendar value, which is not the same as a
    // calendar value of zero.
    QTest::addColumn<QVariant>("calendrier");
    QTest::addColumn<QString>("capacite"); // "" = no check
    // The calendar wins over the setting when both are present: 152, not 20. The setting is used
    // only without a calendar.
    QTest::newRow("calendrier d'abord") << "20" << QVariant(152.0) << "152";
    QTest::newRow("sans calendrier : le réglage") << "20" << QVariant() << "20";
    QTest::newRow("réglage décimal") << "17,5" << QVariant() << "17,5";
    QTest::newRow("réglage vide : pas de contrôle") << "" << QVariant() << "";
    // A setting that cannot be read as a number turns the check off, just as an empty one does; it
    // does not become a limit of zero.
    QTest::newRow("réglage non numérique : pas de contrôle") << "beaucoup" << QVariant() << "";
}

void tst_reglesfeuille::capacite()
{
    QFETCH(QString, maxmois);
    QFETCH(QVariant, calendrier);
    QFETCH(QString, capacite);
    const auto r = feuille::capaciteMois(maxmois, calendrier.isValid()
                                                      ? std::optional<double>(calendrier.toDouble())
                                                      : std::nullopt);
    // No capacity is turned into an empty string so that it can be compared with the "" of the
    // data table.
    QCOMPARE(r ? r->toString() : QString(), capacite);
    // Without a setting a cell may hold up to 24; a setting replaces that limit. These two checks
    // do not depend on the data row.
    QCOMPARE(feuille::maxiCellule(QString()), Currency::fromInt(24));
    QCOMPARE(feuille::maxiCellule("10"), Currency::fromInt(10));
}

void tst_reglesfeuille::total()
{
    // 3,3 three times and 0,1: exactly 10, where a binary sum drifts.
    QCOMPARE(feuille::totalCellules({"3,3", "3,3", "3,3", "0,1"}), Currency::fromInt(10));
    // In a total, an empty cell and an unreadable one both count as zero: 7,5 + 0 + 3 + 0 = 10,5.
    // valeurCellule() on its own refuses such a text as "x".
    QCOMPARE(feuille::totalCellules({"7,5", "", "3", "x"}), c("10.5"));
}

void tst_reglesfeuille::lignesMois()
{
    // Cell 0 holds the project and cell n holds day n, which goes to jours[n - 1]. The first row
    // has all 31 day cells, with a 9 in the last two, beyond the 29 days passed as the second
    // argument. The second row has no day cells at all, and the missing ones must be read as zero.
    const QVector<LigneMois> r = feuille::lignesMois({{"LUMCPT   Comptes",
                                                       "7,5",
                                                       "3",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "9",
                                                       "9"},
                                                      {"DUPCAC Audit"}},
                                                     29);
    QCOMPARE(r.size(), 2);
    QCOMPARE(r.at(0).projet, QString("LUMCPT"));
    QCOMPARE(r.at(0).jours[0], c("7.5"));
    QCOMPARE(r.at(0).jours[1], Currency::fromInt(3));
    // The cells for these days held 9, so the zeros prove that the length of the month decides and
    // not the content of the grid.
    QCOMPARE(r.at(0).jours[29], Currency()); // days 30 and 31 of February: 0
    QCOMPARE(r.at(0).jours[30], Currency());
    QCOMPARE(r.at(1).projet, QString("DUPCAC")); // an all-zero row is written too
    for (const Currency &j : r.at(1).jours)
        QCOMPARE(j, Currency());
}

void tst_reglesfeuille::lignesSemaine()
{
    // Indexed by day, then row, then column. Column 0 is the project, columns 1 and 2 the time
    // spent on the two tasks passed below, and column 3 the comment.
    std::array<feuille::GrilleJour, 7> jours;
    for (int j = 0; j < 7; ++j)
        jours[j] = {{"GARCONS Garçons", "", "", ""}, {"BOISCPT Bois", "", "", ""}};
    jours[0][0][1] = "6,5";
    jours[1][0][2] = "2";
    jours[1][0][3] = "Réunion";
    jours[6][0][1] = "1";
    // The tasks are given in the order of their columns, so the 2 typed in column 2 belongs to
    // "Bilan". The code comes out in capitals, as BILAN.
    const auto r = feuille::lignesSemaine(jours, {"REUN", "Bilan"});
    // One row per project and task with some time in the week: GARCONS has one for each of its two
    // tasks, BOISCPT none. lignesMois() differs, as it keeps rows of zeros.
    QCOMPARE(r.size(), 2); // the project whose seven days are 0 leaves no row
    QCOMPARE(r.at(0).projet, QString("GARCONS"));
    QCOMPARE(r.at(0).tache, QString("REUN"));
    QCOMPARE(r.at(0).jours[0], c("6.5"));
    QCOMPARE(r.at(0).jours[6], Currency::fromInt(1));
    QCOMPARE(r.at(1).tache, QString("BILAN"));
    QCOMPARE(r.at(1).jours[1], Currency::fromInt(2));
    // The 3 is the column that holds the comments. Of the fourteen cells in it only one is filled,
    // and only that one is returned, with its day counted from 0.
    const auto com = feuille::commentairesSemaine(jours, 3);
    QCOMPARE(com.size(), 1);
    QCOMPARE(com.at(0).jour, 1);
    QCOMPARE(com.at(0).commentaire, QString("Réunion"));
}

void tst_reglesfeuille::decouperElement_data()
{
    // The code ends at the first blank or after 8 characters, whichever comes first, and the label
    // is what remains without the separating blank.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("libelle");
    QTest::newRow("code et libellé") << "LUMCPT Comptes Lumière"
                                     << "LUMCPT"
                                     << "Comptes Lumière";
    QTest::newRow("code de 8") << "ABCDEFGH Titre"
                               << "ABCDEFGH"
                               << "Titre";
    // With no blank to mark the end, the cut falls after the eighth character and nothing is lost:
    // "IJ" becomes the label. Dropping a ninth character as if it were the separator would leave
    // just "J".
    QTest::newRow("sans blanc") << "ABCDEFGHIJ"
                                << "ABCDEFGH"
                                << "IJ";
    QTest::newRow("code seul") << "DIVERS"
                               << "DIVERS"
                               << "";
}

void tst_reglesfeuille::decouperElement()
{
    QFETCH(QString, element);
    QFETCH(QString, code);
    QFETCH(QString, libelle);
    const auto r = feuille::decouperElement(element);
    QCOMPARE(r.first, code);
    QCOMPARE(r.second, libelle);
}

// No application object is created: these rules work on values alone and need neither widgets nor
// an event loop.
QTEST_APPLESS_MAIN(tst_reglesfeuille)
#include "tst_reglesfeuille.moc"
