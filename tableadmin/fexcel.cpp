/*
 * Offers a choice of tables as radio buttons and writes the chosen one to a spreadsheet file. The
 * constant option list ties each button index to a menu item and a table, and the checked button
 * keeps NomTable up to date. Form_Load takes captions and visibility from the menu source, when
 * there is one, and selects the first option. Commande1_Click then gives CadreExport three steps,
 * for preparation, titles and rows, which share one database connection and column list.
 */
#include "tableadmin/fexcel.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "fenetres/cadreexport.h"
#include "platform/db/base.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

struct Option
{
    const char *controle;
    const char *table;
};
// The position in this list is the button's index. The dictionary must stay last, because
// Form_Load skips the last entry when it reads the menu and the constructor gives Opt[13] its
// caption directly.
const Option kOptions[fexcel::NombreOptions] = {
    {"M0", "formes"},     {"M1", "typdonn"},  {"M2", "typproj"},  {"M3", "typind"},
    {"M4", "typcontact"}, {"M5", "typfrais"}, {"M6", "typop"},    {"M7", "regroupements"},
    {"M8", "titres"},     {"mt1", "taches"},  {"mfp", "famprod"}, {"mpt", "produits"},
    {"M9", "calendrier"}, {"", "dico"},
};

// The plain text of each column's values, trimmed: no amount pattern.
tableur::Genre genre(plat::TypeChamp t)
{
    // Money is exported as a plain number, and a type not listed here falls back to trimmed text.
    switch (t) {
    case plat::TypeChamp::Date:
        return tableur::Genre::Date;
    case plat::TypeChamp::OuiNon:
        return tableur::Genre::OuiNon;
    case plat::TypeChamp::Nombre:
    case plat::TypeChamp::Monnaie:
        return tableur::Genre::Nombre;
    default:
        return tableur::Genre::TexteRogne;
    }
}

} // namespace

QString fexcel::controleOption(int i)
{
    // The index is not checked; it must lie between 0 and NombreOptions - 1.
    return QString::fromLatin1(kOptions[i].controle);
}
QString fexcel::tableOption(int i)
{
    return QString::fromLatin1(kOptions[i].table);
}

fexcel::fexcel(SourceMenu menu, QWidget *parent)
    : plat::FenetreFille(parent), m_menu(std::move(menu))
{
    setObjectName(QStringLiteral("fexcel"));
    setWindowTitle(QStringLiteral("Export vers tableur"));
    cadre = new CadreExport(this);
    Exporter = new QGroupBox(QStringLiteral("Exporter"), this);
    Exporter->setObjectName(QStringLiteral("Exporter"));
    auto *g = new QGridLayout(Exporter);
    for (int i = 0; i < NombreOptions; ++i) {
        Opt[size_t(i)] = new QRadioButton(tableOption(i), Exporter);
        Opt[size_t(i)]->setObjectName(QStringLiteral("Opt(%1)").arg(i));
        // Seven rows, filled column by column: option 9 lands in row 2 of column 1, counting from
        // 0.
        g->addWidget(Opt[size_t(i)], i % 7, i / 7);
        // toggled fires for the button being released as well as for the one being checked, so
        // only the checked one may write NomTable.
        connect(Opt[size_t(i)], &QRadioButton::toggled, this, [this, i](bool coche) {
            if (coche)
                NomTable = tableOption(i);
        });
    }
    Opt[13]->setText(QStringLiteral("&Dictionnaire"));
    M13 = new QPushButton(QStringLiteral("&Quitter"), this);
    M13->setObjectName(QStringLiteral("M13"));
    M13->setAutoDefault(false);

    auto *tout = new QVBoxLayout(this);
    tout->addWidget(Exporter);
    tout->addWidget(cadre, 1);
    tout->addWidget(M13, 0, Qt::AlignRight);

    connect(cadre->Commande1, &QPushButton::clicked, this, &fexcel::Commande1_Click);
    connect(M13, &QPushButton::clicked, this, &QWidget::close);
}

void fexcel::Form_Load()
{
    resize(plat::twips(8820), plat::twips(5805));
    // The bound stops before the dictionary, which has no menu item and keeps the caption set in
    // the constructor.
    for (int i = 0; i + 1 < NombreOptions; ++i) {
        if (!m_menu)
            continue;
        const ItemMenu m = m_menu(controleOption(i));
        // The item's caption less its "...".
        Opt[size_t(i)]->setText(m.legende.left(m.legende.size() - 3));
        Opt[size_t(i)]->setVisible(m.visible);
    }
    Opt[0]->setChecked(true);
    // Set directly as well, because checking a button that is already checked emits no signal.
    NomTable = tableOption(0);
    cadre->setMotif(QStringLiteral("*.wk*;*.prn;*.xl*"));
    plat::installerSelectionFocus(this, [] { SelectionnerTexte(); });
    setBoutonDefaut(cadre->Commande1);
    CurseurNormal();
}

void fexcel::Commande1_Click()
{
    // A name without a dot takes the extension of the last export pattern, with its dot; a
    // pattern ending in a wildcard gives none (there is no such extension to write).
    if (!cadre->NomFic->text().trimmed().isEmpty())
        cadre->NomFic->setText(tableur::extensionParDefaut(
            cadre->NomFic->text(), etat().ExtensionExport.section(QLatin1Char(';'), -1).trimmed()));

    plat::Base base;
    QStringList colonnes;
    QList<tableur::Genre> genres;
    // A copy, so that all the steps work on the same table even if another option is picked while
    // the export runs.
    const QString table = NomTable;
    CadreExport::Etapes etapes;
    // The steps capture this function's locals by reference and must therefore run before it
    // returns. This one has to come first: it opens the connection and fills the columns and
    // genres the others read. It appends to genres, so it may run only once per click.
    etapes.preparer = [&] {
        base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        colonnes = base.colonnes(table);
        for (const QString &c : colonnes)
            genres << genre(base.typeChamp(table, c));
    };
    etapes.titres = [&] {
        // Trimming is for the titles alone; the type lookup above uses the column name exactly as
        // the database gives it.
        QStringList t;
        for (const QString &c : colonnes)
            t << c.trimmed();
        return t;
    };
    etapes.lignes = [&](tableur::FichierTableur &f, const CadreExport::Avancement &avancer) {
        const QString t = plat::Base::citer(table);
        // Counted beforehand so that progress can be reported against a total while the rows are
        // read one at a time.
        const qint64 total = base.valeur(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong();
        QSqlQuery q =
            base.executer(QStringLiteral("SELECT * FROM ") + t + plat::Base::ordreEcriture());
        QStringList valeurs;
        qint64 n = 0;
        while (q.next()) {
            valeurs.clear();
            // Values are fetched by position, so colonnes, genres and the result of SELECT * must
            // share the same column order.
            for (int i = 0; i < colonnes.size(); ++i) {
                const QVariant v = q.value(i);
                // Null is one blank, which trimming would take away.
                valeurs << (v.isNull() ? QStringLiteral(" ")
                                       : tableur::texteValeur(v, genres.at(i)).trimmed());
            }
            f.ligne(valeurs);
            avancer(++n, total);
        }
    };
    cadre->exporter(etapes, false);
}
