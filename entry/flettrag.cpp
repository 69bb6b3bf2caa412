/*
 * Matches the time, disbursement and other operation lines of a project under a one-letter code,
 * so that the marked lines balance. The window has two states: in Choix the project, code and
 * filter are picked, and Cde_Val loads the lines; in Lettrage the selected lines are marked or
 * unmarked, each change moving m_solde, until the work is saved or dropped. Each Liste ties a grid
 * to a parallel list holding the bookmark and loaded values of its rows. Nothing is written before
 * Cde_Maj, which requires a zero balance in the currency shown and writes the changed lists in one
 * transaction. Cde_Equi reaches that zero by adding a pair of carry-over lines.
 */
#include "entry/flettrag.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/montants.h"
#include "commun/procedures.h"
#include "fenetres/monnaies.h"
#include "platform/db/recordset.h"
#include "platform/ui/bouton.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlQuery>
#include <QVBoxLayout>

using lettrage::Sorte;

namespace {

// Row 0 is the header and row 1 the placeholder, both 1 twip high; the lines follow.
constexpr int PremiereLigne = 2;

// Column widths (twips) and alignments; 1 hides a column. The amount columns are those of the
// currency shown, the switch hides their twins.
struct Colonnes
{
    // Indexed by grid column, like the alignments: both lists need one entry for each of the
    // nbColonnes() columns of the kind.
    QList<int> largeurs;
    QList<plat::Grille::Alignement> alignements;
    QList<std::array<int, 3>> paires; // francs column, euros column, width
};

// The layout for one kind of line. The pairs name columns by index and must follow the widths: for
// disbursements, columns 4 and 5 are 1500 wide and form the pair {4, 5, 1500}, while columns 6 and
// 7 are hidden by their width of 1. Inserting a column shifts the pairs after it.
const Colonnes &colonnes(Sorte s)
{
    using A = plat::Grille::Alignement;
    static const Colonnes temps{{1000, 1200, 1100, 1600, 1600, 1500, 1500, 600, 1, 1},
                                {A::Gauche, A::Centre, A::Droite, A::Droite, A::Droite, A::Droite,
                                 A::Droite, A::Centre, A::Gauche, A::Gauche},
                                {{3, 4, 1600}, {5, 6, 1500}}};
    static const Colonnes debours{{1000, 1200, 700, 1998, 1500, 1500, 1, 1, 600},
                                  {A::Gauche, A::Centre, A::Gauche, A::Gauche, A::Droite, A::Droite,
                                   A::Gauche, A::Gauche, A::Centre},
                                  {{4, 5, 1500}}};
    static const Colonnes operations{{1000, 1, 1200, 600, 2070, 1, 1, 1500, 1500, 1, 1, 600},
                                     {A::Gauche, A::Gauche, A::Centre, A::Gauche, A::Gauche,
                                      A::Gauche, A::Gauche, A::Droite, A::Droite, A::Gauche,
                                      A::Gauche, A::Centre},
                                     {{7, 8, 1500}}};
    return lettrage::selonSorte(s, temps, debours, operations);
}

// Key of the type and expense maps: " ab" and "AB" give the same entry. Filling and lookup both go
// through it, otherwise codes typed in another case would lose their label and sign.
QString cle(const QString &code)
{
    return plat::Trim(code).toUpper();
}

// The save found a loaded row removed or changed by another window since the loading.
struct LignesChangees
{
};

// Copies the current row, field by field, because the recordset moves on while the copy stays with
// the line until the save, where memesValeurs() compares it.
QSqlRecord enregistrement(const plat::Recordset &rs)
{
    QSqlRecord r;
    for (const QString &c : rs.champs()) {
        QSqlField f(c);
        f.setValue(rs.valeur(c));
        r.append(f);
    }
    return r;
}

// Compares by column name each field kept at loading, and one difference is enough to fail, even
// in a column the window does not show. This is what stops a save from overwriting work done
// elsewhere.
bool memesValeurs(const plat::Recordset &rs, const QSqlRecord &lu)
{
    for (int i = 0; i < lu.count(); ++i)
        if (rs.valeur(lu.fieldName(i)) != lu.value(i))
            return false;
    return true;
}

QLabel *panneau(QWidget *parent, const QString &nom)
{
    auto *p = new QLabel(parent);
    p->setObjectName(nom);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    return p;
}

} // namespace

flettrag::flettrag(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("flettrag"));
    setWindowTitle(QStringLiteral("Lettrage toutes opérations"));
    // The kinds are set before construire(), which reads them to size the grids. Their order must
    // be that of the Sorte values, since liste() uses the value as an index.
    m_listes[0].sorte = Sorte::Temps;
    m_listes[1].sorte = Sorte::Debours;
    m_listes[2].sorte = Sorte::Operations;
    setProperty("HelpContextID", 61);
    construire();
}

flettrag::~flettrag()
{
    // The grids' last focus events must not reach the lists going with the window.
    for (Liste &l : m_listes)
        l.grille->removeEventFilter(this);
}

void flettrag::construire()
{
    auto bouton = [](const char *nom, const QString &legende, QWidget *parent) {
        return plat::bouton(parent, nom, legende);
    };

    // The choice: project, code, filter.
    Cadre1 = new QGroupBox(this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    auto *choix = new QGridLayout(Cadre1);
    Etiquette_projet = new QLabel(QStringLiteral("    Projet :"), Cadre1);
    Box1 = new plat::ComboSaisie(Cadre1);
    Box1->setObjectName(QStringLiteral("Box1"));
    Box1->setTrie(true);
    Box1->setMinimumWidth(plat::twips(1500));
    Etiquette_projet->setBuddy(Box1);
    texte1 = new QLineEdit(Cadre1);
    texte1->setObjectName(QStringLiteral("texte1"));
    // Holds the project really chosen. The queries read this hidden box and not Box1, so a text in
    // Box1 that was not chosen has no effect on them.
    texte1->hide();
    Intitule = panneau(Cadre1, QStringLiteral("Intitule"));
    Etiquette_lettre = new QLabel(QStringLiteral("    Lettre :"), Cadre1);
    Texte2 = new QLineEdit(Cadre1);
    Texte2->setObjectName(QStringLiteral("Texte2"));
    Texte2->setMaximumWidth(plat::twips(600));
    // A code is a single character, which is also all that the marking puts on a line.
    plat::limiterSaisie(Texte2, 1);
    Etiquette_lettre->setBuddy(Texte2);
    Panneau_operations = new QGroupBox(QStringLiteral("Opérations :"), Cadre1);
    Panneau_operations->setObjectName(QStringLiteral("Panneau_operations"));
    auto *options = new QHBoxLayout(Panneau_operations);
    Option1 = new QRadioButton(QStringLiteral("Non lettrées"), Panneau_operations);
    Option2 = new QRadioButton(QStringLiteral("Lettrées"), Panneau_operations);
    Option3 = new QRadioButton(QStringLiteral("Toutes"), Panneau_operations);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    Option1->setChecked(true);
    for (QRadioButton *o : {Option1, Option2, Option3})
        options->addWidget(o);
    Cde_Val = bouton("Cde_Val", QStringLiteral("&Valider"), Cadre1);
    Cde_Quit = bouton("Cde_Quit", QStringLiteral("&Quitter"), Cadre1);
    choix->addWidget(Etiquette_projet, 0, 0);
    choix->addWidget(Box1, 0, 1);
    choix->addWidget(Intitule, 0, 2, 1, 2);
    choix->addWidget(Etiquette_lettre, 1, 0);
    choix->addWidget(Texte2, 1, 1, Qt::AlignLeft);
    choix->addWidget(Panneau_operations, 1, 2);
    choix->addWidget(Cde_Val, 0, 4);
    choix->addWidget(Cde_Quit, 1, 4);
    choix->setColumnStretch(3, 1);

    // The matching: three grids, the balance, the commands.
    Cadre2 = new QGroupBox(this);
    Cadre2->setObjectName(QStringLiteral("Cadre2"));
    auto *lettres = new QVBoxLayout(Cadre2);
    const std::array<QString, 3> titres{QStringLiteral("Temps"), QStringLiteral("Débours"),
                                        QStringLiteral("Autres opérations")};
    const std::array<const char *, 3> nomsTitres{"Titre_temps", "Titre_debours",
                                                 "Titre_operations"};
    const std::array<const char *, 3> nomsGrilles{"Grid1", "Grid2", "Grid3"};
    std::array<QLabel *, 3> t{};
    for (int i = 0; i < 3; ++i) {
        t[size_t(i)] = panneau(Cadre2, QString::fromLatin1(nomsTitres[size_t(i)]));
        t[size_t(i)]->setText(titres[size_t(i)]);
        auto *g = new plat::Grille(Cadre2);
        g->setObjectName(QString::fromLatin1(nomsGrilles[size_t(i)]));
        const Sorte s = m_listes[size_t(i)].sorte;
        g->setCols(lettrage::nbColonnes(s));
        // An empty grid keeps its two thin rows; lines are added below them, from row 2 on.
        g->setRows(PremiereLigne);
        g->setHauteurLigne(0, 1);
        g->setHauteurLigne(1, 1);
        g->setSelectionLigneEntiere(true);
        g->setChoixParEspace(true);
        g->setSurbrillance(false);
        g->setAccessibleName(titres[size_t(i)]);
        for (int c = 0; c < g->Cols(); ++c) {
            // value() gives a default for a missing entry, so a list shorter than the grid would
            // show a wrong column instead of stopping the program.
            g->setAlignementColonne(c, colonnes(s).alignements.value(c));
            g->setLargeurColonne(c, colonnes(s).largeurs.value(c));
        }
        t[size_t(i)]->setBuddy(g);
        // Sends the grid's focus events to eventFilter(), which turns the highlight on and off.
        g->installEventFilter(this);
        m_listes[size_t(i)].grille = g;
        // The index is captured by value; the reference to the list is taken at each signal, from
        // the member array that lives as long as the window.
        connect(g, &plat::Grille::selectionUtilisateur, this,
                [this, i] { PointerLignes(m_listes[size_t(i)]); });
        lettres->addWidget(t[size_t(i)]);
        lettres->addWidget(g, 1);
    }
    Titre_temps = t[0];
    Titre_debours = t[1];
    Titre_operations = t[2];
    Grid1 = m_listes[0].grille;
    Grid2 = m_listes[1].grille;
    Grid3 = m_listes[2].grille;

    auto *bas = new QHBoxLayout;
    Etiquette_solde = new QLabel(QStringLiteral("Solde :"), Cadre2);
    sld = panneau(Cadre2, QStringLiteral("sld"));
    SldEur = panneau(Cadre2, QStringLiteral("SldEur"));
    for (QLabel *p : {sld, SldEur}) {
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p->setMinimumWidth(plat::twips(1500));
    }
    Etiquette_solde->setBuddy(sld);
    // The switch shows the amount columns and the balance of one currency.
    m_monnaies = new Monnaies(Cadre2);
    Voir = m_monnaies->Voir;
    // The grids must exist by now. Each pair goes in with its width, for example columns 3 and 4
    // of the time grid with 1600, so that the column switched on can get its width back.
    for (const Liste &l : m_listes)
        for (const auto &p : colonnes(l.sorte).paires)
            m_monnaies->ajouterColonnes(l.grille, p[0], p[1], p[2]);
    m_monnaies->ajouterElements(sld, SldEur);
    // The two currencies may not reach zero together, so Cde_Equi is judged again after a switch.
    // The label's shortcut target follows the visible panel.
    m_monnaies->surBascule = [this](bool francs) {
        Etiquette_solde->setBuddy(francs ? sld : SldEur);
        ActiverEquilibrer();
    };
    Cde_Maj = bouton("Cde_Maj", QStringLiteral("Mettre à &jour"), Cadre2);
    Cde_Aband = bouton("Cde_Aband", QStringLiteral("&Abandon"), Cadre2);
    Cde_Equi = bouton("Cde_Equi", QStringLiteral("&Equilibrer"), Cadre2);
    bas->addWidget(Etiquette_solde);
    bas->addWidget(sld);
    bas->addWidget(SldEur);
    bas->addWidget(Voir);
    bas->addStretch(1);
    bas->addWidget(Cde_Maj);
    bas->addWidget(Cde_Aband);
    bas->addWidget(Cde_Equi);
    lettres->addLayout(bas);

    auto *tout = new QVBoxLayout(this);
    tout->setContentsMargins(4, 4, 4, 4);
    tout->addWidget(Cadre1);
    tout->addWidget(Cadre2, 1);

    connect(Box1, &plat::ComboSaisie::choisi, this, [this] {
        // texte1 is set first because LireProjet() looks the project up from it.
        texte1->setText(Box1->texte());
        LireProjet();
        Texte2->setFocus();
    });
    // The code shows in capitals, whoever changed it.
    connect(Texte2, &QLineEdit::textChanged, this, [this](const QString &t) {
        // setText() emits the same signal again; the second time the text is already in capitals,
        // so the test ends the loop. Typing "a" gives one more call, with "A".
        if (t != t.toUpper())
            Texte2->setText(t.toUpper());
    });
    connect(Cde_Val, &QPushButton::clicked, this, [this] { Cde_Val_Click(); });
    connect(Cde_Quit, &QPushButton::clicked, this, [this] { Cde_Quit_Click(); });
    connect(Cde_Maj, &QPushButton::clicked, this, [this] { Cde_Maj_Click(); });
    connect(Cde_Aband, &QPushButton::clicked, this, [this] { Cde_Aband_Click(); });
    connect(Cde_Equi, &QPushButton::clicked, this, [this] { Cde_Equi_Click(); });
}

// ---------------------------------------------------------------------------------------
// Opening

void flettrag::Form_Load()
{
    // The standard captions are those set by construire(); they are replaced just when the firm
    // uses its own terms.
    const Etat &e = etat();
    if (e.TermesPerso) {
        setWindowTitle(QStringLiteral("Lettrage"));
        Etiquette_projet->setText(terme(2) + QStringLiteral(" :"));
        Titre_debours->setText(terme(6));
        Titre_operations->setText(terme(8));
        Grid2->setAccessibleName(terme(6));
        Grid3->setAccessibleName(terme(8));
        Panneau_operations->setTitle(terme(8) + QStringLiteral(" :"));
        Option1->setText(QStringLiteral("Non lettré"));
        Option2->setText(QStringLiteral("Lettré"));
        Option3->setText(QStringLiteral("Tout"));
    }
    m_monnaies->charger();
    move(0, 0);
    setFixedSize(plat::twips(9400), plat::twips(6620));
    // A failed opening is reported but does not stop the window, which comes up with whatever
    // projects were read, possibly none.
    try {
        m_base = plat::Base::ouvrir(e.BaseNom, e.BaseConnect);
        RemplirProjets();
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        plat::afficherErreur(err.numero(), err.texte());
    }
    plat::installerSelectionFocus(this, [] { SelectionnerTexte(); });
    // Called last among the settings, once the buttons and the currency switch it depends on are
    // ready.
    passerA(EtatLettrage::Choix);
    Cadre2->setEnabled(true);
    CurseurNormal();
}

void flettrag::RemplirProjets()
{
    QStringList projets;
    QSqlQuery q = m_base.executer(QStringLiteral("SELECT projet, statut FROM projets"));
    while (q.next()) {
        const QVariant statut = q.value(1);
        // Open projects; a status written in another case counts as open.
        if (statut.isNull() || statut.toString() != QLatin1String("Clos"))
            projets << q.value(0).toString();
    }
    // Reached only when the whole list was read: an error on the way leaves Box1 as it was.
    Box1->remplir(projets);
}

void flettrag::LireProjet()
{
    // Both are emptied first, so an unknown project or a failed read cannot leave the title or the
    // client of the previous one. The client is needed later, when Cde_Equi looks up the company.
    Intitule->clear();
    m_donneur.clear();
    try {
        QSqlQuery q = m_base.executer(
            QStringLiteral("SELECT intitule, donneur FROM projets WHERE projet = ?"),
            {texte1->text()});
        if (q.next()) {
            Intitule->setText(q.value(0).toString());
            m_donneur = q.value(1).toString();
        }
    } catch (const plat::ErreurBase &) {
        // the title stays blank
    }
}

// ---------------------------------------------------------------------------------------
// States

void flettrag::passerA(EtatLettrage e)
{
    // Stored before anything else, since ActiverEquilibrer() reads it at the end. Choosing and
    // matching exclude each other: the buttons of one side are disabled while the other is in use.
    m_etat = e;
    const bool lettrage = e == EtatLettrage::Lettrage;
    Cadre1->setEnabled(!lettrage);
    Cde_Val->setEnabled(!lettrage);
    Cde_Quit->setEnabled(!lettrage);
    Cde_Maj->setEnabled(lettrage);
    Cde_Aband->setEnabled(lettrage);
    ActiverEquilibrer();
}

void flettrag::ActiverEquilibrer()
{
    // Called after each change of the balance, the state or the currency, as the button depends on
    // all three.
    Cde_Equi->setEnabled(m_etat == EtatLettrage::Lettrage && !m_solde.equilibre(francsAffiches()));
}

bool flettrag::francsAffiches() const
{
    return m_monnaies->enFrancs();
}

QString flettrag::sepDate() const
{
    // An empty setting falls back to a slash. The cells are built and read back with this same
    // separator, so it must not differ between loading and saving.
    return etat().SepDate.isEmpty() ? QStringLiteral("/") : etat().SepDate;
}

lettrage::Filtre flettrag::filtre() const
{
    if (Option2->isChecked())
        return lettrage::Filtre::Lettrees;
    if (Option3->isChecked())
        return lettrage::Filtre::Toutes;
    // Also the answer when neither of the other two is checked, as at opening.
    return lettrage::Filtre::NonLettrees;
}

flettrag::Liste &flettrag::liste(Sorte s)
{
    // The enum value is the index: a new kind needs a place in m_listes and the same rank in the
    // constructor.
    return m_listes[size_t(s)];
}

const flettrag::Liste &flettrag::liste(Sorte s) const
{
    return m_listes[size_t(s)];
}

plat::Grille *flettrag::grille(Sorte s) const
{
    return liste(s).grille;
}

int flettrag::nbLignes(Sorte s) const
{
    return int(liste(s).lignes.size());
}

QStringList flettrag::ligne(Sorte s, int i) const
{
    QStringList c;
    for (int col = 0; col < lettrage::nbColonnes(s); ++col)
        c << grille(s)->texte(i + PremiereLigne, col);
    return c;
}

bool flettrag::modifiee(Sorte s) const
{
    return liste(s).modifiee;
}

// ---------------------------------------------------------------------------------------
// Loading

void flettrag::Cde_Val_Click()
{
    // Repeats the state test of the button, so that a call from elsewhere cannot reload over marks
    // in progress.
    if (m_etat != EtatLettrage::Choix)
        return;
    const Etat &e = etat();
    if (plat::RTrim(texte1->text()).isEmpty()) {
        if (e.TermesPerso)
            plat::MsgBox(QStringLiteral("Vous devez choisir un code ") + terme(2),
                         plat::vbExclamation);
        else
            plat::MsgBox(QStringLiteral("Vous devez choisir un projet"));
        Box1->setFocus();
        return;
    }
    // A space fits in the one-character box but is no code; it is refused here and cleared.
    const QString code = plat::Trim(Texte2->text());
    if (code.isEmpty()) {
        plat::MsgBox(QStringLiteral("Vous devez indiquer un lettrage"), plat::vbExclamation);
        Texte2->clear();
        Texte2->setFocus();
        return;
    }
    CurseurAttente();
    // Nothing else can start while the lines load.
    setEnabled(false);
    // Cde_Aband_Click() leaves this frame disabled. Enabled now, it becomes usable when the window
    // itself is enabled again.
    Cadre2->setEnabled(true);
    // Emptied before loading, because Charger() appends: lines of an earlier load would otherwise
    // stay in front.
    viderGrilles();
    bool ok = true;
    try {
        // Read before the lines, whose label cells are filled from these maps, and again at each
        // loading so that changed types are seen.
        lireTypes();
        for (Liste &l : m_listes)
            Charger(l, filtre(), code);
    } catch (const plat::ErreurBase &err) {
        // A failure halfway drops the lines already loaded, so no partial project can be matched.
        // The window is enabled again before the message, and the state is still Choix.
        ok = false;
        viderGrilles();
        setEnabled(true);
        CurseurNormal();
        plat::afficherErreur(err.numero(), err.texte());
    }
    setEnabled(true);
    if (!ok)
        return;
    // With no line at all the state does not change, so another project, code or filter can be
    // tried at once.
    if (nbLignes(Sorte::Temps) + nbLignes(Sorte::Debours) + nbLignes(Sorte::Operations) == 0) {
        CurseurNormal();
        QString m = QStringLiteral("Aucunes opérations pour ce projet");
        if (filtre() == lettrage::Filtre::NonLettrees)
            m = QStringLiteral("Aucunes opérations non lettrées pour ce projet");
        else if (filtre() == lettrage::Filtre::Lettrees)
            m = QStringLiteral("Aucunes opérations lettrées '") + code +
                QStringLiteral("' pour ce projet");
        plat::MsgBox(m, plat::vbExclamation);
        return;
    }
    // Starts from zero even when lines already carrying the code are loaded: the balance follows
    // the marks changed from here on, not the lines as they were.
    m_solde = {};
    for (Liste &l : m_listes)
        l.modifiee = false;
    afficherSoldes();
    passerA(EtatLettrage::Lettrage);
    // The focus goes to the first grid with lines, so the keyboard can be used at once. It comes
    // after passerA(), which disables the frame holding the focus until then.
    for (Liste &l : m_listes)
        if (!l.lignes.isEmpty()) {
            l.grille->setFocus();
            break;
        }
    CurseurNormal();
}

void flettrag::lireTypes()
{
    // Errors are left to Cde_Val_Click(), which drops the whole load.
    m_types.clear();
    m_frais.clear();
    QSqlQuery t =
        m_base.executer(QStringLiteral("SELECT type_operation, libelle_typop, ajoute FROM typop"));
    while (t.next())
        m_types.insert(cle(t.value(0).toString()),
                       {t.value(1).toString(), t.value(2).toLongLong() != 0});
    QSqlQuery f =
        m_base.executer(QStringLiteral("SELECT type_de_frais, libelle_frais FROM typfrais"));
    while (f.next())
        m_frais.insert(cle(f.value(0).toString()), f.value(1).toString());
}

bool flettrag::ajoute(const QString &typeOperation) const
{
    // A type without a row counts against time, as a type whose switch is not set.
    return m_types.value(cle(typeOperation)).ajoute;
}

QString flettrag::libelleType(const QString &typeOperation) const
{
    return m_types.value(cle(typeOperation)).libelle;
}

void flettrag::Charger(Liste &l, lettrage::Filtre f, const QString &code)
{
    // The query takes all lines of the project; the filter on the code is applied row by row
    // below. An error is thrown to the caller.
    plat::Recordset rs(m_base,
                       QStringLiteral("SELECT * FROM ") +
                           plat::Base::citer(lettrage::table(l.sorte)) +
                           QStringLiteral(" WHERE projet = ?"),
                       {plat::Trim(texte1->text())});
    const int libelle = lettrage::colonneLibelle(l.sorte);
    const int type = lettrage::colonneType(l.sorte);
    for (; !rs.eof(); rs.moveNext()) {
        if (!lettrage::offerte(f, rs.valeur(QStringLiteral("lettrage")), code))
            continue;
        const QSqlRecord r = enregistrement(rs);
        QStringList c = lettrage::cellules(l.sorte, r, sepDate());
        // A negative index means that this kind has no label column. The label comes from the
        // operation types or the expense types, and stays empty for a code with no row.
        if (libelle >= 0)
            c[libelle] = l.sorte == Sorte::Operations ? libelleType(c.at(type))
                                                      : m_frais.value(cle(c.at(type)));
        // The bookmark finds the row again at the save and the copy shows whether it has changed
        // since.
        ajouterLigne(l, c, {rs.bookmark(), r});
    }
}

void flettrag::ajouterLigne(Liste &l, const QStringList &cellules, const Ligne &ligne)
{
    // Both additions go together: line i of the list must remain grid row i + 2, on which ligne()
    // and the save rely.
    l.grille->ajouterLigne(plat::Grille::ligne(cellules));
    l.lignes.append(ligne);
}

void flettrag::viderGrilles()
{
    for (Liste &l : m_listes) {
        // Cutting back to two rows removes the lines and keeps the header and placeholder. The
        // balance is not touched here, so callers reset it themselves.
        l.grille->setRows(PremiereLigne);
        l.grille->setHauteurLigne(1, 1);
        l.lignes.clear();
        l.modifiee = false;
    }
}

// ---------------------------------------------------------------------------------------
// Marking

void flettrag::PointerLignes(Liste &l)
{
    // Toggles each line of the selection between marked and unmarked, the balance moving with it.
    // Without lines the clamping below would have no valid range, hence the early return.
    const int n = int(l.lignes.size());
    if (m_etat != EtatLettrage::Lettrage || n == 0)
        return;
    plat::Grille *g = l.grille;
    // With 3 lines the last row is 4. A selection from row 0 to row 3 then becomes 2 to 3, and one
    // made upwards, from 4 to 3, is put in order as 3 to 4.
    const int derniere = PremiereLigne + n - 1;
    // A selection from the header or the placeholder starts at the first line.
    const int debut =
        std::clamp(std::min(g->SelStartRow(), g->SelEndRow()), PremiereLigne, derniere);
    const int fin = std::clamp(std::max(g->SelStartRow(), g->SelEndRow()), PremiereLigne, derniere);
    g->selectionner(debut, 0, fin, lettrage::derniereColonneSurlignee(l.sorte));
    const int colCode = lettrage::colonneCode(l.sorte);
    const int colType = lettrage::colonneType(l.sorte);
    for (int r = debut; r <= fin; ++r) {
        QStringList c = ligne(l.sorte, r - PremiereLigne);
        // The sign of a type matters for other operations alone; for the two other kinds it is
        // passed as false.
        const bool signe = l.sorte == Sorte::Operations && ajoute(c.at(colType));
        // Changes both the cells in c and m_solde. Only the code cell is then copied back to the
        // grid, so skipping that copy would leave the balance and the marks at odds.
        lettrage::basculer(l.sorte, c, Texte2->text(), signe, m_solde);
        g->setTexte(r, colCode, c.at(colCode));
    }
    afficherSoldes();
    // Stays set even when a line is marked and then unmarked: the list is still written at the
    // save, with the values it shows.
    l.modifiee = true;
    ActiverEquilibrer();
}

void flettrag::afficherSoldes()
{
    // Both currencies are refreshed together, though one is visible, so a switch needs no
    // recomputing.
    sld->setText(saisie::formater(m_solde.francs));
    SldEur->setText(saisie::formater(m_solde.euros));
}

bool flettrag::eventFilter(QObject *o, QEvent *e)
{
    // The marked block is highlighted while its grid has the focus.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        for (Liste &l : m_listes)
            if (o == l.grille)
                l.grille->setSurbrillance(e->type() == QEvent::FocusIn);
    // The event is passed on in every case: the grid still handles its own focus.
    return plat::FenetreFille::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------
// Balancing, saving, leaving

void flettrag::Cde_Equi_Click()
{
    // Nothing to add once the currency shown is at zero, even if the other one is not.
    if (m_etat != EtatLettrage::Lettrage || m_solde.equilibre(francsAffiches()))
        return;
    lettrage::Generation g;
    g.type = plat::Trim(etat().TypeGenere);
    // Without its type the pair could not be signed: refused before anything is added.
    QSqlQuery t;
    // Stays false for a blank setting, a failed query and an unknown type alike; the three end in
    // the same message, with the type named when there is one.
    bool trouve = false;
    if (!g.type.isEmpty()) {
        try {
            t = m_base.executer(
                QStringLiteral("SELECT libelle_typop, ajoute FROM typop WHERE type_operation = ?"),
                {g.type});
            trouve = t.next();
        } catch (const plat::ErreurBase &) {
        }
    }
    if (!trouve) {
        plat::MsgBox(
            QStringLiteral("Type d'opération de report inconnu") +
                (g.type.isEmpty() ? QString() : QStringLiteral(" : ") + g.type) +
                QStringLiteral("\nVérifiez Généré dans la section [Opérations] des paramètres"),
            plat::vbExclamation);
        return;
    }
    g.libelle = t.value(0).toString();
    g.ajoute = t.value(1).toLongLong() != 0;
    // Added to the map because the new lines can be marked or unmarked later: PointerLignes() then
    // finds their sign there, even for a type created after the loading.
    m_types.insert(cle(g.type), {g.libelle, g.ajoute});
    try {
        // A missing company does not prevent the balancing, unlike a missing type.
        g.societe = m_base
                        .valeur(QStringLiteral("SELECT societe FROM donneurs WHERE donneur = ?"),
                                {plat::Trim(m_donneur)})
                        .toString();
    } catch (const plat::ErreurBase &) {
        // no company: left blank
    }
    g.jour = plat::aujourdhui();
    g.code = Texte2->text();
    g.sepDate = sepDate();
    // Uses the balance as it stands, so it must come before the reset below. It returns two lines,
    // the one matched under the code and the one carried over.
    const lettrage::Report r = lettrage::equilibrer(m_solde, g);
    Liste &ops = liste(Sorte::Operations);
    // The empty Ligne has a null bookmark, by which ecrire() knows that the row must be added and
    // not replaced.
    ajouterLigne(ops, r.lettree, {});
    ajouterLigne(ops, r.reportee, {});
    // The matched line offsets what was left, so both currencies go back to zero and Cde_Maj will
    // accept the save.
    m_solde = {};
    ops.modifiee = true;
    afficherSoldes();
    ActiverEquilibrer();
}

void flettrag::Cde_Maj_Click()
{
    if (m_etat != EtatLettrage::Lettrage)
        return;
    // After a successful save the grids are emptied and the choice comes back. After a refusal or
    // an error the marks stay, to be corrected or dropped.
    if (EnregistrerLettrage())
        Cde_Aband_Click();
}

bool flettrag::EnregistrerLettrage()
{
    // Judged in the currency shown, by the same test as Cde_Equi, so a save is possible exactly
    // when that button is disabled.
    if (!m_solde.equilibre(francsAffiches())) {
        plat::MsgBox(QStringLiteral("Lettrage non équilibré !\nCorrigez ou Abandonnez"),
                     plat::vbExclamation);
        return false;
    }
    CurseurAttente();
    setEnabled(false);
    bool ok = false;
    try {
        // All the tables together or none.
        plat::Transaction tr(m_base);
        // Lists never marked are skipped. In a changed list each line is checked and written, not
        // just the marked ones, so a change elsewhere to any loaded line of that table stops the
        // save.
        for (const Liste &l : m_listes)
            if (l.modifiee)
                ecrire(l);
        // Reached only when each list was written: an exception from ecrire() leaves the block
        // before it.
        tr.valider();
        ok = true;
    } catch (const LignesChangees &) {
        // Enabled before the message, since the user must go back to the window to abandon. The
        // marks are kept until then.
        setEnabled(true);
        CurseurNormal();
        plat::MsgBox(
            QStringLiteral(
                "Des opérations du projet ont été modifiées ou supprimées depuis leur chargement"
                "\nAbandonnez puis validez à nouveau"),
            plat::vbExclamation);
    } catch (const plat::ErreurBase &e) {
        setEnabled(true);
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
    }
    setEnabled(true);
    if (ok) {
        plat::libererVerrous();
        CurseurNormal();
    }
    return ok;
}

void flettrag::ecrire(const Liste &l)
{
    const QString projet = plat::Trim(texte1->text());
    // The same query as in Charger(), as the bookmarks taken there are set on this recordset.
    plat::Recordset rs(m_base,
                       QStringLiteral("SELECT * FROM ") +
                           plat::Base::citer(lettrage::table(l.sorte)) +
                           QStringLiteral(" WHERE projet = ?"),
                       {projet});
    for (int i = 0; i < l.lignes.size(); ++i) {
        const Ligne &lg = l.lignes.at(i);
        // No bookmark: a line made by Cde_Equi, with no earlier values to compare.
        if (lg.signet.isNull()) {
            rs.addNew();
        } else {
            // Only the row loaded is replaced, and only as it was loaded.
            try {
                rs.setBookmark(lg.signet);
            } catch (const plat::ErreurBase &e) {
                // An invalid bookmark means that the row is gone and becomes the "changed lines"
                // message. Other database errors go on unchanged and are shown with their number.
                if (e.numero() == plat::erreurs::SignetInvalide)
                    throw LignesChangees{};
                throw;
            }
            // Compared before edit(), while the recordset still gives the stored values.
            if (!memesValeurs(rs, lg.lu))
                throw LignesChangees{};
            rs.edit();
        }
        // The values come from the cells shown, with the loaded record beside them; for an added
        // line that record is empty.
        for (const lettrage::Valeur &v :
             lettrage::valeursEcrites(l.sorte, ligne(l.sorte, i), projet, lg.lu, sepDate()))
            rs.setValeur(v.colonne, v.valeur);
        rs.update();
    }
}

void flettrag::Cde_Aband_Click()
{
    // Serves both to drop the marks and to clear the window after a save. It touches no table:
    // what was not saved is simply forgotten.
    CurseurAttente();
    viderGrilles();
    m_solde = {};
    sld->clear();
    SldEur->clear();
    passerA(EtatLettrage::Choix);
    // Follows passerA(), because Box1 is in a frame disabled during the matching and could not
    // take the focus before.
    Box1->setFocus();
    // The empty grids stay out of reach until the next loading enables the frame again.
    Cadre2->setEnabled(false);
    if (plat::UCase(plat::Trim(etat().ToucheRetour)) == QLatin1String("OUI"))
        setBoutonDefaut(Cde_Val);
    CurseurNormal();
}

void flettrag::Cde_Quit_Click()
{
    // Ignored while matching, so marks in progress have to be saved or abandoned before this
    // button closes the window.
    if (m_etat == EtatLettrage::Choix)
        close();
}
