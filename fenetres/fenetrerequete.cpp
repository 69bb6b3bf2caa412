/*
 * Lets the user tick columns, pick a currency and state a condition, then exports the matching
 * rows to a spreadsheet file; the choices can be saved to a .req file and read back. A Description
 * made by m_fabrique drives the boxes, headings and look-ups. On export, the condition becomes
 * m_sql and m_params, which lignes() needs, and titres() and lignes() walk the same column order
 * so headings and values agree. m_enregistree records whether the query has unsaved changes, and
 * Nouveau, Ouvrir and Form_QueryUnload() consult it before going on.
 */
#include "fenetres/fenetrerequete.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "commun/relaislots.h"
#include "fenetres/fichierrequete.h"
#include "fenetres/rexpr.h"
#include "platform/db/condition.h"
#include "platform/db/lecture.h"
#include "platform/files/fichiers.h"
#include "platform/ui/listesfichiers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/currency.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QThread>

using plat::twips;

namespace {

// A code as the look-ups compare it (trimmed, capitals); codes are mostly stored so already.
QString code(const QVariant &v)
{
    const QString s = v.toString();
    // Text with no outer space and no small letter is returned as it is, which spares two new
    // strings for most codes: "AB1" passes straight through, " ab1 " becomes "AB1".
    bool tel = s.isEmpty() || (!s.front().isSpace() && !s.back().isSpace());
    for (int i = 0; tel && i < s.size(); ++i)
        tel = !s.at(i).isLower();
    return tel ? s : s.trimmed().toUpper();
}

bool oui(const QString &s)
{
    return s.toUpper() == QLatin1String("OUI");
}

// Values copied out of the engine's rows, for threads that cannot ask the engine: each value
// in a cell, the texts' bytes one after the other.
class Valeurs
{
public:
    struct Cellule
    {
        plat::Lecture::Genre genre = plat::Lecture::Genre::Nul;
        qint64 entier = 0; // a total's ten-thousandths too
        double reel = 0;
        // An offset, not a pointer, so it stays right if the text buffer moves while growing.
        qsizetype debut = 0, taille = 0; // a text's bytes
    };

    // Cells are sized but not cleared: only those filled since by copier() or total() mean
    // anything.
    void vider(qsizetype cellules)
    {
        m_cellules.resize(cellules);
        m_textes.ramener(0);
    }
    // Growth at least doubles, so a table of unknown length moves its cells only a few times: with
    // 100 cells, asking for 101 gives 200, and asking for 300 gives 300.
    void agrandir(qsizetype cellules)
    {
        if (cellules > m_cellules.size())
            m_cellules.resize(std::max(cellules, 2 * m_cellules.size()));
    }
    // The cell must already exist, through vider() or agrandir(); only the text buffer grows here.
    void copier(qsizetype i, const plat::Lecture::Brut &b)
    {
        Cellule &c = m_cellules[i];
        c.genre = b.genre;
        c.entier = b.entier;
        c.reel = b.reel;
        c.debut = m_textes.taille();
        c.taille = b.octets.size();
        m_textes.ajouter(b.octets);
    }
    // The total travels as its raw integer, so 12.5 is held as 125000, and lignes() turns it back
    // with fromRaw().
    void total(qsizetype i, plat::Currency t)
    {
        Cellule &c = m_cellules[i];
        c.genre = plat::Lecture::Genre::Entier;
        c.entier = t.raw();
        c.taille = 0;
    }
    const Cellule &cellule(qsizetype i) const { return m_cellules.at(i); }
    // The bytes are a view into m_textes, good only until the next copier() or vider().
    plat::Lecture::Brut brut(qsizetype i) const
    {
        const Cellule &c = m_cellules.at(i);
        plat::Lecture::Brut b;
        b.genre = c.genre;
        b.entier = c.entier;
        b.reel = c.reel;
        b.octets = octets(i);
        return b;
    }
    QByteArrayView octets(qsizetype i) const
    {
        const Cellule &c = m_cellules.at(i);
        return QByteArrayView(m_textes.donnees() + c.debut, c.taille);
    }

private:
    QVector<Cellule> m_cellules;
    tableur::Tampon m_textes;
};

// Rows read, on their way to the threads that make their lines: the values the lines need, row
// after row, and the lines made, until they are written.
struct LotLignes
{
    Valeurs valeurs;
    int lignes = 0;
    tableur::FichierTableur sortie;
};

} // namespace

// The description is made here for the widgets and again in Form_Load(). Boxes and columns are
// matched by index, so the factory must give the same columns in the same order each time.
FenetreRequete::FenetreRequete(Description description, QWidget *parent)
    : plat::FenetreFille(parent), m_fabrique(std::move(description))
{
    m_desc = m_fabrique();
    setObjectName(m_desc.nom);
    setProperty("HelpContextID", 44);
    setWindowTitle(m_desc.titre);

    auto bouton = [this](const char *nom, const char *texte) {
        auto *b = new QPushButton(QString::fromUtf8(texte), this);
        b->setObjectName(QString::fromLatin1(nom));
        return b;
    };
    M10 = bouton("M10", "&Nouveau");
    M11 = bouton("M11", "&Ouvrir...");
    M12 = bouton("M12", "&Enregistrer...");
    M13 = bouton("M13", "&Quitter");
    SelExp = bouton("SelExp", "Expression de &sélection...");
    auto *haut = new QHBoxLayout;
    for (QPushButton *b : {M10, M11, M12, M13})
        haut->addWidget(b);
    haut->addStretch(1);

    auto *cases = new QGridLayout;
    const int n = int(m_desc.colonnes.size());
    // Rounded up so that every box has a place: 10 boxes in 3 columns give (10 + 2) / 3 = 4 rows,
    // and box 5 goes to row 1, column 1. colonnesCases must not be 0.
    const int parColonne = (n + m_desc.colonnesCases - 1) / m_desc.colonnesCases;
    for (int i = 0; i < n; ++i) {
        auto *c = new QCheckBox(m_desc.colonnes.at(i).legende, this);
        c->setObjectName(QStringLiteral("Coche(%1)").arg(i));
        cases->addWidget(c, i % parColonne, i / parColonne);
        // clicked comes from the user only; setChecked() in Nouveau and Ouvrir does not send it,
        // so filling the boxes does not mark the query as changed.
        connect(c, &QCheckBox::clicked, this, [this] { m_enregistree = false; });
        Coche << c;
    }

    PanelEuro = new QFrame(this);
    PanelEuro->setObjectName(QStringLiteral("PanelEuro"));
    PanelEuro->setFrameShape(QFrame::Panel);
    auto *euros = new QHBoxLayout(PanelEuro);
    const char *devises[] = {"Francs", "Euros", "Les deux"};
    for (int i = 0; i < 3; ++i) {
        Voir[i] = new QRadioButton(QString::fromUtf8(devises[i]), PanelEuro);
        Voir[i]->setObjectName(QStringLiteral("Voir(%1)").arg(i));
        euros->addWidget(Voir[i]);
    }

    cadre = new CadreExport(this);
    auto *bas = new QHBoxLayout;
    bas->addWidget(PanelEuro);
    bas->addStretch(1);

    auto *tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addWidget(SelExp, 0, Qt::AlignLeft);
    tout->addLayout(cases);
    tout->addLayout(bas);
    tout->addWidget(cadre, 1);

    connect(M10, &QPushButton::clicked, this, &FenetreRequete::M10_Click);
    connect(M11, &QPushButton::clicked, this, &FenetreRequete::M11_Click);
    connect(M12, &QPushButton::clicked, this, [this] { M12_Click(); });
    connect(M13, &QPushButton::clicked, this, &FenetreRequete::M13_Click);
    connect(SelExp, &QPushButton::clicked, this, &FenetreRequete::SelExp_Click);
    connect(cadre->Commande1, &QPushButton::clicked, this, &FenetreRequete::ExporteRequete);
    connect(cadre, &CadreExport::modifie, this, [this] { m_enregistree = false; });
    if (m_desc.dossierSansDefaut)
        cadre->garderEntreeDossiers(this);
}

FenetreRequete::~FenetreRequete() = default;

void FenetreRequete::Form_Load()
{
    CurseurAttente();
    const Etat &e = etat();
    m_desc = m_fabrique(); // captions from the terms, hidden boxes from the switches
    setWindowTitle(m_desc.titre);
    for (int i = 0; i < Coche.size(); ++i)
        Coche[i]->setText(m_desc.colonnes.at(i).legende);
    // Hiding the panel removes the choice, not its effect: devise() still reads the button checked
    // below, which is Francs for "FRANC" in any case and Euros for anything else.
    PanelEuro->setVisible(m_desc.devise && oui(e.AutEuros));
    (e.Monnaie.toUpper() == QLatin1String("FRANC") ? Voir[0] : Voir[1])->setChecked(true);
    resize(twips(m_desc.largeur), twips(m_desc.hauteur));
    try {
        // An empty m_desc.base stands for the program's current base.
        m_base = m_desc.base.isEmpty() ? plat::Base::ouvrir(e.BaseNom, e.BaseConnect)
                                       : plat::Base::ouvrir(m_desc.base, m_desc.connect);
    } catch (const plat::ErreurBase &) {
        // the export reports it
    }
    cadre->setMotif(e.ExtensionExport);
    // Indexes outside the boxes are passed over. A hidden box is also unticked, because titres()
    // and lignes() look at the tick and not at what is visible.
    for (int i : m_desc.cachees)
        if (i >= 0 && i < Coche.size()) {
            Coche[i]->setChecked(false);
            Coche[i]->hide();
        }
    if (m_desc.selectionNom)
        plat::installerSelectionFocus(this, [] { SelectionnerTexte(); });
    if (oui(e.ToucheRetour)) {
        // textEdited is sent for typing but not for setText(), so with defautSurSaisie the button
        // becomes the default only once the user types a file name.
        if (m_desc.defautSurSaisie)
            connect(cadre->NomFic, &QLineEdit::textEdited, this,
                    [this] { setBoutonDefaut(cadre->Commande1); });
        else
            setBoutonDefaut(cadre->Commande1);
    }
    // The boxes stand as after Nouveau.
    m_enregistree = true;
    // With m_enregistree just set, this goes through without asking to save.
    M10_Click();
    CurseurNormal();
}

// How many boxes, from the first, a .req file carries. A negative setting means all of them, and a
// setting above the number of boxes is cut to that number.
int FenetreRequete::casesGardees() const
{
    return m_desc.casesGardees < 0 ? int(Coche.size())
                                   : qMin(m_desc.casesGardees, int(Coche.size()));
}

FenetreRequete::Devise FenetreRequete::devise() const
{
    if (Voir[2]->isChecked())
        return LesDeux;
    return Voir[0]->isChecked() ? Francs : Euros;
}

// Has to give one heading for each value lignes() writes, by the same tests and in the same order.
// A column with a euro counterpart gives two headings for LesDeux, francs first, and one
// otherwise.
QStringList FenetreRequete::titres() const
{
    QStringList t;
    const Devise d = devise();
    for (int i : m_desc.ordre) {
        if (!Coche.at(i)->isChecked())
            continue;
        const ColonneRequete &c = m_desc.colonnes.at(i);
        if (m_desc.devise && !c.colonneEuro.isEmpty()) {
            if (d != Euros)
                t << c.titreFrancs;
            if (d != Francs)
                t << c.titreEuros;
        } else {
            t << (c.titre.isEmpty() ? c.legende : c.titre);
        }
    }
    return t;
}

// Works in stages: ticked boxes become sources, look-up tables are read into memory, the cells of
// a row are laid out, then the rows are walked and handed over in lots. The threads read the
// results of the first three stages without a lock, so sources, tables and the layout must be
// complete before the first lot leaves and must not change afterwards.
void FenetreRequete::lignes(tableur::FichierTableur &f, const CadreExport::Avancement &avancer)
{
    // What each checked box writes: one or two (column, lookup) pairs.
    struct Source
    {
        const ColonneRequete *c = nullptr;
        QString colonne;
        tableur::Rendu rendu;
        int index = -1;     // in the lookup's values
        int table = -1;     // lookup, -1 for the row
        int place = -1;     // among the lookup's fields
        int cellule = -1;   // the row's value (or total) it writes, among the row's cells
        QVector<int> somme; // a total: the row's columns it adds
    };
    // A looked-up table, read once: its rows' values (`colonnes`, row after row), found by
    // their codes.
    struct Table
    {
        const RechercheRequete *r = nullptr;
        QStringList colonnes;
        QVector<int> sources; // the sources it serves, by their place
        QVector<int> cles;    // cells of the row's codes (-1: a code the row lacks)
        Valeurs valeurs;
        QHash<QString, int> lignes;    // the row of each codes' text
        QVector<QByteArray> manquants; // the fields without a row found
    };
    // What a thread making lines keeps of one lookup: the row found last (-1: none) and its
    // codes, and the rows found by the codes' bytes as the rows give them (each code ended by
    // 0x1f): the same bytes find the same row without making the codes' texts again.
    struct Recherche
    {
        int trouvee = -1;
        QString derniere;
        QHash<QByteArray, int> parOctets;
        QByteArray octets, derniersOctets;
    };
    QVector<Source> sources;
    QVector<Table> tables;
    const Devise d = devise();
    for (int i : m_desc.ordre) {
        if (!Coche.at(i)->isChecked())
            continue;
        const ColonneRequete &c = m_desc.colonnes.at(i);
        QStringList noms;
        if (m_desc.devise && !c.colonneEuro.isEmpty()) {
            if (d != Euros)
                noms << c.colonne;
            if (d != Francs)
                noms << c.colonneEuro;
        } else {
            noms << c.colonne;
        }
        // Columns that name the same look-up share one Table, so it is read once however many of
        // its fields are ticked. -1 stands for a column of the row itself.
        int t = -1;
        if (!c.recherche.isEmpty()) {
            for (int k = 0; k < tables.size(); ++k)
                if (tables.at(k).r->nom == c.recherche)
                    t = k;
            if (t < 0) {
                for (const RechercheRequete &r : m_desc.recherches)
                    if (r.nom == c.recherche) {
                        Table tb;
                        tb.r = &r;
                        tables.push_back(tb);
                    }
                t = int(tables.size()) - 1;
            }
        }
        for (const QString &nom : noms) {
            Source s;
            // Sources and tables point into m_desc, so the description must not be made again
            // while lines are being written.
            s.c = &c;
            s.colonne = nom;
            s.rendu = tableur::Rendu(c.genre, c.manquant);
            s.table = t;
            if (t >= 0) {
                Table &tb = tables[t];
                // Two sources may share one field of the table through index, while place is
                // separate for each source.
                s.index = int(tb.colonnes.indexOf(nom));
                if (s.index < 0) {
                    s.index = int(tb.colonnes.size());
                    tb.colonnes << nom;
                }
                s.place = int(tb.sources.size());
                tb.sources << int(sources.size());
                // The bytes for "no row found" are made once here, for each source, because two
                // sources of the same field can render a missing value differently.
                tb.manquants << tableur::FichierTableur::octetsValeur(QVariant(), s.rendu);
            }
            sources << s;
        }
    }

    // Reading the rows and making their lines share the work: this thread walks the rows (the
    // engine's connection stays in the thread that opened it) and copies the values the lines
    // need; other threads make the lines, lot after lot, and write them in the rows' order.
    // Beyond four threads making lines, the walk of the rows is what the export waits for.
    const int ouvriers = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
    constexpr int kLignesParLot = 512;

    // Each lookup table read once, by its codes.
    for (Table &tb : tables) {
        // The codes come first in the SELECT and the fields after them, which is why field i is
        // read at nCles + i below.
        QStringList champs;
        for (const QString &k : tb.r->clesTable)
            champs << plat::Base::citer(k);
        for (const QString &c : tb.colonnes)
            champs << plat::Base::citer(c);
        plat::Lecture q(m_base, QStringLiteral("SELECT ") + champs.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM ") + plat::Base::citer(tb.r->table));
        const int nCles = int(tb.r->clesTable.size());
        const qsizetype nColonnes = tb.colonnes.size();
        QString k;
        int n = 0;
        while (q.suivante()) {
            k.clear();
            for (int i = 0; i < nCles; ++i) {
                // The separator keeps the codes apart: without it "AB" with "C" and "A" with "BC"
                // would make the same key.
                if (i > 0)
                    k += QChar(0x1f);
                k += code(q.valeur(i));
            }
            if (tb.lignes.contains(k))
                continue; // the first row, as a look-up by code finds it
            // n counts only the rows kept, so the number stored here times nColonnes is the row's
            // first cell in valeurs.
            tb.lignes.insert(k, n);
            tb.valeurs.agrandir((n + 1) * nColonnes);
            for (int i = 0; i < nColonnes; ++i)
                tb.valeurs.copier(n * nColonnes + i, q.brut(nCles + i));
            ++n;
        }
    }

    // The bar. A condition no index serves walks the whole table in rowid order: the rowid of
    // the row read tells how far the walk is, where counting the rows first would walk it
    // twice. A condition an index serves is counted, through that index.
    const Parcours p = parcours();
    plat::Lecture q(m_base, p.sql, m_params);
    // parcours() adds the rowid at the end of the select list, so it is the last column.
    const int colonneRowid = p.parRowid ? q.colonnes() - 1 : -1;

    // The row's cells: the columns copied, then the totals.
    QVector<int> lues;
    // Gives each column of the query one cell however often it is used: asking for columns 4, 7
    // and 4 gives cells 0, 1 and 0. A column the query lacks gives -1.
    const auto cellule = [&lues](int colonne) {
        if (colonne < 0)
            return -1;
        qsizetype k = lues.indexOf(colonne);
        if (k < 0) {
            k = lues.size();
            lues << colonne;
        }
        return int(k);
    };
    for (Source &s : sources)
        if (s.table < 0 && s.c->somme.isEmpty())
            s.cellule = cellule(q.indexDe(s.colonne));
    // The codes of the look-ups take cells too, even when their columns are not ticked. This has
    // to come before nLues is fixed, as the totals start right after the last copied column.
    for (Table &tb : tables)
        for (const QString &k : tb.r->clesLigne)
            tb.cles << cellule(q.indexDe(k));
    const int nLues = int(lues.size());
    int nCellules = nLues;
    // With 5 copied columns and 2 totals, the copied ones hold cells 0 to 4, the totals 5 and 6,
    // and nCellules ends at 7.
    for (Source &s : sources)
        if (!s.c->somme.isEmpty()) {
            for (const QString &c : s.c->somme)
                s.somme << q.indexDe(c);
            s.cellule = nCellules++;
        }

    // Each thread has its own set, picked by its number, so what it remembers of the look-ups
    // needs no lock.
    std::vector<QVector<Recherche>> recherches(size_t(ouvriers), QVector<Recherche>(tables.size()));
    // Makes the lines of one lot, on whichever thread takes it. For each row the look-ups are
    // settled first, one found row per table, and the sources then write their values in order.
    const auto faire = [&](LotLignes &lot, int ouvrier) {
        QVector<Recherche> &rs = recherches[size_t(ouvrier)];
        tableur::FichierTableur &o = lot.sortie;
        const Valeurs &v = lot.valeurs;
        // ligne is the first cell of row r: with 7 cells a row, row 2 starts at cell 14.
        for (qsizetype r = 0, ligne = 0; r < lot.lignes; ++r, ligne += nCellules) {
            for (int t = 0; t < tables.size(); ++t) {
                // Read through at() and as_const: a non-const access to a shared Qt container may
                // detach it, which threads reading it together must not do.
                const Table &tb = tables.at(t);
                Recherche &e = rs[t];
                bool textes = true; // codes held as texts (or Null): their bytes serve
                e.octets.resize(0);
                for (int k : tb.cles) {
                    const auto genre =
                        k < 0 ? plat::Lecture::Genre::Nul : v.cellule(ligne + k).genre;
                    if (genre == plat::Lecture::Genre::Texte)
                        e.octets.append(v.octets(ligne + k));
                    else if (genre != plat::Lecture::Genre::Nul)
                        textes = false;
                    e.octets.append(char(0x1f));
                }
                if (textes) {
                    if (e.octets == e.derniersOctets)
                        continue; // the same codes as the row before: the same row found
                    // Bytes met earlier by this thread give their answer directly, -1 for "no row"
                    // included.
                    if (const auto it = e.parOctets.constFind(e.octets); it != e.parOctets.cend()) {
                        e.trouvee = it.value();
                        std::swap(e.octets, e.derniersOctets); // both kept unshared
                        // derniere must always go with trouvee. If it still held "A" after the row
                        // of "B" was found by bytes, a later "A" made from a text would keep the
                        // row of "B".
                        e.derniere.clear();
                        continue;
                    }
                }
                // Emptied so that the next row is not compared with bytes older than this one. A
                // row's own bytes are not empty, since each code adds its 0x1f.
                e.derniersOctets.resize(0);
                const auto codeDe = [&](int k) {
                    // Goes through code(), as the keys of tb.lignes did, so spaces and small
                    // letters do not stop a match.
                    return k < 0 ? QString() : code(v.brut(ligne + k).valeur());
                };
                QString k;
                bool vide = false;
                if (tb.cles.size() == 1) {
                    k = codeDe(tb.cles.first());
                    vide = k.isEmpty();
                } else {
                    for (int j = 0; j < tb.cles.size(); ++j) {
                        const QString c = codeDe(tb.cles.at(j));
                        vide = vide || c.isEmpty();
                        if (j > 0)
                            k += QChar(0x1f);
                        k += c;
                    }
                }
                // A row without its code (a time line without a task) has no looked-up row.
                if (vide) {
                    e.trouvee = -1;
                    e.derniere.clear();
                } else if (k != e.derniere) {
                    e.trouvee = tb.lignes.value(k, -1);
                    e.derniere = k;
                }
                if (textes) {
                    // Kept even when nothing was found, so a code without a row is searched for
                    // once by each thread.
                    e.parOctets.insert(e.octets, e.trouvee);
                    std::swap(e.octets, e.derniersOctets);
                }
            }
            for (const Source &s : std::as_const(sources)) {
                if (!s.somme.isEmpty()) {
                    o.champ(
                        plat::Currency::fromRaw(v.cellule(ligne + s.cellule).entier).toVariant(),
                        s.rendu);
                } else if (s.table >= 0) {
                    const Table &tb = tables.at(s.table);
                    // l is the table's row and index the field within it: row 3 of a table with 4
                    // fields read starts at cell 12.
                    if (const int l = rs.at(s.table).trouvee; l >= 0)
                        o.champ(tb.valeurs.brut(l * tb.colonnes.size() + s.index), s.rendu);
                    else
                        o.champOctets(tb.manquants.at(s.place));
                } else if (s.cellule >= 0) {
                    o.champ(v.brut(ligne + s.cellule), s.rendu);
                } else {
                    // A column the query does not return writes the source's own missing value, so
                    // the line keeps its number of fields.
                    o.champOctets(s.rendu.octetsManquant);
                }
            }
            o.finLigne();
        }
    };
    // The lines are forgotten once written, because the lot is filled again with other rows.
    const auto ecrire = [&f](LotLignes &lot) {
        f.ecrireLignes(lot.sortie.lignesFaites());
        lot.sortie.oublierLignes();
    };
    // Declared after everything faire and ecrire refer to, so it is destroyed before them if an
    // exception leaves this function.
    RelaisLots<LotLignes> relais(ouvriers, 3 * ouvriers + 2, faire, ecrire);

    qint64 n = 0;
    LotLignes *lot = nullptr;
    while (q.suivante()) {
        ++n;
        // With rowids from 101 to 300 the total is 200, and reading rowid 150 shows 150 - 101 + 1
        // = 50.
        if (colonneRowid >= 0)
            avancer(q.entier(colonneRowid) - p.debut + 1, p.total);
        else
            avancer(n, p.total);
        if (!lot) {
            lot = relais.libre();
            if (!lot)
                break; // a thread making lines failed: finir() says why
            // Room is made for a full lot at once, so copier() and total() never meet a missing
            // cell while it is filled.
            lot->valeurs.vider(kLignesParLot * nCellules);
            lot->lignes = 0;
        }
        // The cells are filled in the order they were numbered: the columns of lues, then the
        // totals in the order of sources. Changing one order without the other would put values
        // under the wrong headings.
        qsizetype c = qsizetype(lot->lignes) * nCellules;
        for (int i : std::as_const(lues))
            lot->valeurs.copier(c++, q.brut(i));
        for (const Source &s : std::as_const(sources)) {
            if (s.somme.isEmpty())
                continue;
            // Nulls and columns the query lacks add nothing, so a total with no value at all is
            // written as 0, not as missing.
            plat::Currency t;
            for (int i : std::as_const(s.somme))
                if (i >= 0 && !q.estNul(i))
                    t += plat::Currency::fromVariant(q.valeur(i));
            lot->valeurs.total(c++, t);
        }
        if (++lot->lignes == kLignesParLot) {
            // The lot now belongs to the threads; clearing the pointer makes the next row ask for
            // another one.
            relais.remettre(lot);
            lot = nullptr;
        }
    }
    // The last lot is usually not full: 1000 rows make one of 512 and one of 488.
    if (lot)
        relais.remettre(lot);
    relais.finir();
    avancer(1, 1); // the last row read is not always the walk's last
}

// Chooses how progress is measured, and with it the statement lignes() runs: by rowid for a plain
// walk of one table, by a count of the rows otherwise.
FenetreRequete::Parcours FenetreRequete::parcours() const
{
    Parcours p;
    p.sql = m_sql;
    const QString tout = QStringLiteral("SELECT * FROM ");
    // The statement is rewritten as text below, so only this exact beginning is accepted.
    if (m_sql.startsWith(tout)) {
        try {
            QSqlQuery plan =
                m_base.executer(QStringLiteral("EXPLAIN QUERY PLAN ") + m_sql, m_params);
            int etapes = 0;
            bool balayage = false;
            while (plan.next()) {
                // Column 3 of SQLite's EXPLAIN QUERY PLAN holds the description of the step.
                const QString detail = plan.value(3).toString();
                ++etapes;
                // "SCAN" without "USING" is a walk of the table itself; "SEARCH", or "SCAN" with
                // an index, is not. Only the last step's answer is kept, which is enough because a
                // plan of more than one step is refused below.
                balayage = detail.startsWith(QLatin1String("SCAN ")) &&
                           !detail.contains(QLatin1String("USING"));
            }
            if (etapes == 1 && balayage) {
                const int fin = int(m_sql.indexOf(QLatin1String(" WHERE ")));
                // The table's name, quotes included, is what stands between the prefix and " WHERE
                // ", or all the rest when there is no condition.
                const QString table = m_sql.mid(tout.size(), fin < 0 ? -1 : fin - tout.size());
                // Two subqueries: the engine finds min() or max() alone at one end of the
                // table, but both in one select walk the whole of it.
                QSqlQuery b = m_base.executer(
                    QStringLiteral("SELECT (SELECT min(rowid) FROM ") + table +
                    QStringLiteral("), (SELECT max(rowid) FROM ") + table + QLatin1Char(')'));
                if (b.next()) {
                    p.parRowid = true;
                    p.debut = b.value(0).toLongLong();
                    // min() over an empty table is Null, which gives a total of 0. Gaps left by
                    // deleted rows make this total larger than the number of rows, so it measures
                    // distance and not a count.
                    p.total = b.isNull(0) ? 0 : b.value(1).toLongLong() - p.debut + 1;
                    // The rowid goes after the star, so the table's own columns keep their places.
                    p.sql = QStringLiteral("SELECT *, rowid FROM ") + m_sql.mid(tout.size());
                    return p;
                }
            }
        } catch (const plat::ErreurBase &) {
            // A table without rowid: counted below.
        }
    }
    p.total =
        m_base.valeur(QStringLiteral("SELECT count(*) FROM (") + m_sql + QLatin1Char(')'), m_params)
            .toLongLong();
    return p;
}

void FenetreRequete::ExporteRequete()
{
    CadreExport::Etapes etapes;
    // Has to run before the lignes step, which reads m_sql and m_params. m_condition stays as it
    // was stated, since that is the form saved in the .req file.
    etapes.preparer = [this] {
        // The condition reaches the database only through the translator.
        const plat::ConditionSql r = plat::requeteSelection(m_base, m_desc.table, m_condition);
        m_sql = r.sql;
        m_params = r.params;
    };
    etapes.titres = [this] { return titres(); };
    etapes.lignes = [this](tableur::FichierTableur &f, const CadreExport::Avancement &a) {
        lignes(f, a);
    };
    cadre->exporter(etapes, m_desc.extensionDefaut);
}

void FenetreRequete::SelExp_Click()
{
    // The query counts as changed once the selection is opened, even if the condition comes back
    // the same.
    m_enregistree = false;
    m_condition = Rexpr::selectionner(m_desc.table, m_condition, this, m_desc.base, m_desc.connect);
}

// Puts the window back to an empty query. If the user cancels or the save does not succeed,
// nothing is touched.
void FenetreRequete::M10_Click()
{
    if (!ControleRequeteEnregistree())
        return;
    m_condition.clear();
    cadre->NomFic->clear();
    for (int i = 0; i < Coche.size(); ++i)
        Coche[i]->setChecked(!m_desc.cachees.contains(i) && !m_desc.decocheesNouveau.contains(i));
    cadre->Coche1->setChecked(true);
    cadre->Coche2->setChecked(true);
    // Without a current file, the next Enregistrer proposes no name.
    m_fichierCourant.clear();
    // Set last, because the changes made to the export frame above may report themselves through
    // modifie, which clears it.
    m_enregistree = true;
}

// True means the caller may go on: nothing to save, saved now, or the user declined. Cancelling,
// or a save that was abandoned or failed, gives false. Declining leaves m_enregistree false, and
// the callers set it themselves when they are done.
bool FenetreRequete::ControleRequeteEnregistree()
{
    if (m_enregistree)
        return true;
    const int r = plat::MsgBox(
        QStringLiteral("Vous n'avez pas enregistré votre requête. Enregistrer maintenant ?"),
        plat::vbQuestion | plat::vbYesNoCancel);
    if (r == plat::vbYes)
        return M12_Click();
    return r == plat::vbNo;
}

// Gives an empty string when the user cancels. An existing file is not asked about here;
// M12_Click() does it.
QString FenetreRequete::choisirFichier(bool enregistrer, const QString &nom)
{
    QFileDialog d(this,
                  enregistrer ? QStringLiteral("Enregistrer la requête")
                              : QStringLiteral("Ouvrir une requête"),
                  QDir::currentPath(), QStringLiteral("Requêtes (*.req)"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::ReadOnly, false);
    d.setOption(QFileDialog::DontConfirmOverwrite); // asked below, as every question is
    d.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("req"));
    // A name with a star is a pattern, such as the "*.req" M11_Click() passes, so no file is
    // selected beforehand.
    if (nom.isEmpty() || nom.contains(QLatin1Char('*')))
        d.selectFile(QString());
    else
        d.selectFile(nom);
    if (plat::montrerModal(&d) != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    QString chemin = d.selectedFiles().constFirst();
    // "clients" becomes "clients.req", while "clients.txt" and "clients." stay as typed.
    if (QFileInfo(chemin).suffix().isEmpty() && !chemin.endsWith(QLatin1Char('.')))
        chemin += QStringLiteral(".req");
    return chemin;
}

// Shows the message itself, so the callers only have to offer the file choice again. Capitals do
// not matter: "a.REQ" is accepted.
bool FenetreRequete::extensionRefusee(const QString &chemin)
{
    if (!m_desc.controleExtension ||
        QFileInfo(chemin).suffix().compare(QLatin1String("req"), Qt::CaseInsensitive) == 0)
        return false;
    plat::MsgBox(QStringLiteral("Nom de fichier non valide"), plat::vbExclamation,
                 QStringLiteral("Erreur"));
    return true;
}

// A refused extension or a declined replacement returns to the file choice; cancelling or a failed
// write ends with false. True is given only once the file is written, which
// ControleRequeteEnregistree() relies on before letting the query be discarded.
bool FenetreRequete::M12_Click()
{
    for (;;) {
        const QString chemin = choisirFichier(true, m_fichierCourant);
        if (chemin.isEmpty())
            return false;
        if (extensionRefusee(chemin))
            continue;
        if (QFileInfo(chemin).exists() &&
            plat::MsgBox(chemin + QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?"),
                         plat::vbExclamation | plat::vbYesNo,
                         QStringLiteral("Enregistrer la requête")) != plat::vbYes)
            continue;
        QVector<bool> cases;
        // Only the first casesGardees() boxes are saved, the same number M11_Click() sets again.
        for (int i = 0; i < casesGardees(); ++i)
            cases << Coche.at(i)->isChecked();
        const requete::FichierRequete r{
            m_desc.table, requete::ligneCases(cases),
            tableur::texteChemin(cadre->NomFic->text(), cadre->dossier()), m_condition};
        QString erreur;
        const auto octets = requete::octets(r, &erreur);
        CurseurAttente();
        // Nothing is written when the query could not be turned into bytes; erreur then holds the
        // reason from whichever step failed.
        const bool ok = octets && plat::ecrireOctets(chemin, *octets, &erreur);
        CurseurNormal();
        if (!ok) {
            // The former file, if any, is left as it was.
            plat::MsgBox(QStringLiteral("La requête n'a pas été enregistrée.\n") + erreur,
                         plat::vbExclamation);
            return false;
        }
        // Changed only after a successful write, so a failure keeps the former file name and the
        // query still counts as unsaved.
        m_fichierCourant = chemin;
        m_enregistree = true;
        return true;
    }
}

// Reads a saved query into the window. Each refused or unreadable file leads back to the file
// choice, and the window keeps its present query until a file has been accepted.
void FenetreRequete::M11_Click()
{
    if (!ControleRequeteEnregistree())
        return;
    for (;;) {
        const QString chemin = choisirFichier(false, QStringLiteral("*.req"));
        if (chemin.isEmpty())
            return;
        if (extensionRefusee(chemin))
            continue;
        CurseurAttente();
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) {
            CurseurNormal();
            plat::MsgBox(QStringLiteral("Le fichier ") + chemin +
                             QStringLiteral(" ne peut pas être lu : ") + f.errorString(),
                         plat::vbExclamation);
            continue;
        }
        const requete::Lecture l =
            requete::lire(f.readAll(), m_desc.memeTable ? m_desc.table : QString());
        CurseurNormal();
        if (l.issue == requete::Issue::AutreTable) {
            plat::MsgBox(m_desc.autreTable, plat::vbExclamation);
            continue;
        }
        if (l.issue == requete::Issue::Refusee) {
            plat::MsgBox(l.message, plat::vbExclamation);
            continue;
        }
        // Boxes beyond casesGardees() are not in the file's charge and keep their present state.
        for (int i = 0; i < casesGardees(); ++i)
            Coche[i]->setChecked(requete::caseCochee(l.requete.cases, i, m_desc.seulUnCoche));
        cadre->NomFic->setText(l.requete.fichier);
        m_condition = l.requete.condition;
        m_fichierCourant = chemin;
        // Comes after the file name is set, since that change may be reported as a modification.
        m_enregistree = true;
        return;
    }
}

void FenetreRequete::M13_Click()
{
    close();
}

bool FenetreRequete::Form_QueryUnload()
{
    if (!ControleRequeteEnregistree())
        return false;
    // After a "No" the flag is still false; setting it keeps a second request to close from asking
    // again.
    m_enregistree = true;
    return true;
}
