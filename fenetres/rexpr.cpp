/*
 * Lets the user build a table condition from rows of column, operator and values, and leaves the
 * result in the shared etat(). Form_Load reads the table's columns and the starting condition,
 * which AnalyseExpression spreads over the rows. A change in a row runs its handler, which ends in
 * ConstruitExpression: the readable text goes to Texte2 and the condition to the hidden label
 * texte1. Commande1_Click hands back what texte1 holds, so code that must keep the starting
 * condition word for word writes it there after the last rebuild.
 */
#include "fenetres/rexpr.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "fenetres/fexpr.h"
#include "platform/db/condition.h"
#include "platform/ui/bouton.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using plat::twips;
using plat::TypeChamp;

QString Rexpr::selectionner(const QString &table, const QString &condition, QWidget *parent,
                            const QString &base, const QString &chaine)
{
    // The dialog is built inside the callback, not before it, because its constructor already
    // reads the table name and the condition from etat().
    return recherche::demanderCondition(table, condition, [parent, base, chaine] {
        Rexpr d(parent, base, chaine);
        plat::montrerModal(&d);
    });
}

Rexpr::Rexpr(QWidget *parent, const QString &base, const QString &chaine)
    : QDialog(parent), m_nomBase(base), m_connect(chaine)
{
    setObjectName(QStringLiteral("Rexpr"));
    setProperty("HelpContextID", 43);
    // No close box: the dialog is left by its commands only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);

    auto *grille = new QGridLayout;
    grille->setHorizontalSpacing(4);
    auto *entete = new QLabel(this);
    entete->setFrameShape(QFrame::Panel);
    auto *titres = new QHBoxLayout(entete);
    titres->setContentsMargins(4, 0, 4, 0);
    for (const char *t : {"Champ", "Opérateur", "Valeur"})
        titres->addWidget(new QLabel(QString::fromUtf8(t), entete), 1);
    grille->addWidget(entete, 0, 1, 1, 5);

    // Object names count from 0 and accessible names from 1: i = 0 gives "LibChamp(0)" and "Champ
    // 1".
    auto nommer = [](QWidget *w, const char *nom, int i, const QString &accessible) {
        w->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(nom)).arg(i));
        w->setAccessibleName(accessible);
    };
    for (int i = 0; i < N; ++i) {
        const int ligne = i + 1;
        const QString rang = QString::number(i + 1);
        LibChamp[i] = new plat::ComboSaisie(this);
        nommer(LibChamp[i], "LibChamp", i, QStringLiteral("Champ ") + rang);
        NomChamp[i] = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
        nommer(NomChamp[i], "NomChamp", i, QStringLiteral("Nom du champ ") + rang);
        NomChamp[i]->hide();
        operande[i] = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
        nommer(operande[i], "operande", i, QStringLiteral("Opérateur ") + rang);
        Choix[i] = new plat::ComboSaisie(this);
        nommer(Choix[i], "Choix", i, QStringLiteral("Valeur ") + rang);
        Choix[i]->setTrie(true);
        val2[i] = new QLabel(QStringLiteral("Et"), this);
        val2[i]->setObjectName(QStringLiteral("val2(%1)").arg(i));
        Choix2[i] = new plat::ComboSaisie(this);
        nommer(Choix2[i], "Choix2", i, QStringLiteral("Seconde valeur ") + rang);
        Choix2[i]->setTrie(true);
        val2[i]->setBuddy(Choix2[i]);
        val2[i]->hide();
        Choix2[i]->hide();
        valeur[i] = new QLineEdit(this);
        nommer(valeur[i], "valeur", i, QStringLiteral("Valeur écrite ") + rang);
        valeur2[i] = new QLineEdit(this);
        nommer(valeur2[i], "valeur2", i, QStringLiteral("Seconde valeur écrite ") + rang);
        // These boxes enter no layout; ConstruitExpression writes into them the literals made from
        // the row's values.
        for (QLineEdit *v : {valeur[i], valeur2[i]}) {
            v->setEnabled(false);
            v->hide();
        }
        // The row's number, buddy of its column list, so each row can be reached and named.
        auto *numero = new QLabel(QStringLiteral("&") + rang, this);
        numero->setBuddy(LibChamp[i]);
        // EtOu[i - 1] was created at the end of the previous turn of the loop; the first row has
        // nothing before it to be linked to.
        if (i > 0) {
            auto *avant = new QHBoxLayout;
            avant->setSpacing(2);
            avant->addWidget(numero);
            avant->addWidget(EtOu[i - 1]);
            grille->addLayout(avant, ligne, 0);
        } else {
            grille->addWidget(numero, ligne, 0, Qt::AlignRight);
        }
        grille->addWidget(LibChamp[i], ligne, 1);
        grille->addWidget(operande[i], ligne, 2);
        grille->addWidget(Choix[i], ligne, 3);
        grille->addWidget(val2[i], ligne, 4);
        grille->addWidget(Choix2[i], ligne, 5);
        LibChamp[i]->setMinimumWidth(twips(2400));
        operande[i]->setMinimumWidth(twips(2000));
        Choix[i]->setMinimumWidth(twips(1275));
        Choix2[i]->setMinimumWidth(twips(1275));
        if (i < N - 1) {
            // Created here, placed at the left of the next row.
            EtOu[i] = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
            nommer(EtOu[i], "EtOu", i, QStringLiteral("Liaison ") + rang);
            EtOu[i]->setFixedWidth(twips(900));
        }
    }
    grille->setColumnStretch(3, 1);
    grille->setColumnStretch(5, 1);

    auto *enCours = new QLabel(QStringLiteral("Expression de sélection en cours:"), this);
    Texte2 = new QLabel(this);
    Texte2->setObjectName(QStringLiteral("Texte2"));
    Texte2->setFrameShape(QFrame::Panel);
    Texte2->setFrameShadow(QFrame::Sunken);
    Texte2->setWordWrap(true);
    Texte2->setMinimumHeight(twips(700));
    // Without this, QLabel guesses the format, and a value that looks like a tag would be
    // interpreted instead of shown as written.
    Texte2->setTextFormat(Qt::PlainText);
    enCours->setBuddy(Texte2);
    texte1 = new QLabel(this);
    texte1->setObjectName(QStringLiteral("texte1"));
    texte1->hide();

    auto *limite = new QHBoxLayout;
    auto *avant = new QLabel(QStringLiteral("Recherche sur les"), this);
    valmax = new QLineEdit(this);
    valmax->setObjectName(QStringLiteral("valmax"));
    valmax->setAlignment(Qt::AlignRight);
    valmax->setFixedWidth(twips(600));
    plat::limiterSaisie(valmax, 4);
    avant->setBuddy(valmax);
    limite->addWidget(avant);
    limite->addWidget(valmax);
    limite->addWidget(new QLabel(QStringLiteral("premières valeurs"), this));
    limite->addStretch(1);

    auto bouton = [this](const char *nom, const char *texte) {
        return plat::bouton(this, nom, QString::fromUtf8(texte));
    };
    Commande1 = bouton("Commande1", "&Chercher");
    Commande2 = bouton("Commande2", "&Effacer");
    Commande3 = bouton("Commande3", "&Garder");
    Commande1->setDefault(true);
    limite->addWidget(Commande1);
    limite->addWidget(Commande2);
    limite->addWidget(Commande3);

    auto *tout = new QVBoxLayout(this);
    tout->setContentsMargins(8, 6, 8, 6);
    tout->addLayout(grille);
    tout->addWidget(enCours);
    tout->addWidget(Texte2);
    tout->addLayout(limite);

    // The lambdas capture i by value, since they run long after the loop has ended.
    for (int i = 0; i < N; ++i) {
        connect(LibChamp[i], &plat::ComboSaisie::choisi, this,
                [this, i](int) { LibChamp_Click(i); });
        connect(operande[i], &plat::ComboSaisie::choisi, this,
                [this, i](int) { operande_Click(i); });
        connect(Choix[i], &plat::ComboSaisie::choisi, this, [this, i](int) { Choix_Change(i); });
        connect(Choix[i], &plat::ComboSaisie::texteModifie, this, [this, i] { Choix_Change(i); });
        // The second value is taken as typed, not only when chosen from its list.
        connect(Choix2[i], &plat::ComboSaisie::choisi, this, [this, i](int) { Choix2_Change(i); });
        connect(Choix2[i], &plat::ComboSaisie::texteModifie, this, [this, i] { Choix2_Change(i); });
        if (i < N - 1)
            connect(EtOu[i], &plat::ComboSaisie::choisi, this,
                    [this](int) { ConstruitExpression(); });
    }
    connect(Commande1, &QPushButton::clicked, this, &Rexpr::Commande1_Click);
    connect(Commande2, &QPushButton::clicked, this, &Rexpr::Commande2_Click);
    connect(Commande3, &QPushButton::clicked, this, &Rexpr::Commande3_Click);
    plat::installerSelectionFocus(this, [] { SelectionnerTexte(); });

    Form_Load();
    // Connected only after Form_Load, so that showing the stored limit in valmax does not write it
    // back to etat().
    connect(valmax, &QLineEdit::textChanged, this, &Rexpr::valmax_Change);
}

// Order matters here: the columns must be read and the lists filled before AnalyseExpression,
// which looks up each column by its index. If the database cannot be read, the error is shown and
// the dialog still opens, with whatever columns were obtained, possibly none.
void Rexpr::Form_Load()
{
    CurseurAttente();
    const Etat &e = etat();
    valmax->setText(QString::number(e.ValMax));
    m_table = e.NomTable.trimmed();
    setWindowTitle(QStringLiteral("Sélection ") + e.NomTable);
    m_gardee = e.ExprSelection;
    try {
        m_base = m_nomBase.isEmpty() ? plat::Base::ouvrir(e.BaseNom, e.BaseConnect)
                                     : plat::Base::ouvrir(m_nomBase, m_connect);
        m_colonnes = selection::colonnesTable(m_base, m_table);
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        plat::afficherErreur(err.numero(), err.texte());
    }
    // Both lists follow the order of m_colonnes, so one index designates the same column in
    // NomChamp, LibChamp and m_colonnes. Sorting one of these lists would break choisirColonne.
    QStringList noms, libelles;
    for (const selection::Colonne &c : m_colonnes) {
        noms << c.nom;
        libelles << c.libelle;
    }
    for (int i = 0; i < N; ++i) {
        NomChamp[i]->remplir(noms);
        LibChamp[i]->remplir(libelles);
        NomChamp[i]->setCurrentIndex(-1);
        LibChamp[i]->setCurrentIndex(-1);
        if (i < N - 1) {
            EtOu[i]->remplir({QStringLiteral("ET"), QStringLiteral("OU")});
            EtOu[i]->setCurrentIndex(-1);
        }
    }
    AnalyseExpression();
    // Chercher without a change gives back the starting condition as it was, even a part the
    // rows cannot show.
    texte1->setText(m_gardee);
    // The size is frozen only once the rows are filled, so it takes account of the second values
    // that the starting condition makes visible.
    adjustSize();
    setFixedSize(size());
    if (const QScreen *ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
    CurseurNormal();
}

QString Rexpr::conditionTenue() const
{
    return texte1->text();
}

// Reads the controls into one Ligne per row, blank rows included, so that an index in the result
// is also a row index. The link stored in row i is the one towards row i + 1, and the last row has
// none.
QVector<selection::Ligne> Rexpr::lignes() const
{
    QVector<selection::Ligne> r;
    for (int i = 0; i < N; ++i) {
        selection::Ligne l;
        l.colonne = NomChamp[i]->currentIndex() >= 0 ? NomChamp[i]->currentText() : QString();
        l.operateur = operande[i]->currentText();
        l.valeur1 = Choix[i]->texte();
        // Choix_Change copies the first value into Choix2 even while that control is hidden. With
        // another operator, typing 12 therefore leaves 12 in both, and this test keeps the hidden
        // one out of the condition.
        if (recherche::estEntre(l.operateur))
            l.valeur2 = Choix2[i]->texte();
        if (i < N - 1)
            l.connecteur = EtOu[i]->currentText();
        r << l;
    }
    return r;
}

// Tries the condition by translating it for the table and dropping the result: only an ErreurBase,
// which is shown to the user, means refusal. A blank condition is accepted without asking, so
// Chercher with no row filled returns no restriction.
bool Rexpr::conditionAdmise(const QString &condition)
{
    if (condition.trimmed().isEmpty())
        return true;
    try {
        plat::traduireCondition(m_base, m_table, condition);
        return true;
    } catch (const plat::ErreurBase &e) {
        // Form_Load reaches this point with the wait cursor on, which must not stay over the
        // message box.
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
        return false;
    }
}

// Recomputes everything derived from the rows. It replaces the condition held in texte1, so a part
// of the starting condition that the rows cannot show is lost at the first change made in a row.
void Rexpr::ConstruitExpression()
{
    const QVector<selection::Ligne> l = lignes();
    for (int i = 0; i < N; ++i) {
        const int c = selection::indexColonne(m_colonnes, l.at(i).colonne);
        // A row without a known column gives index -1, which must not reach m_colonnes.at(); its
        // literals are simply empty.
        const selection::Litteraux lit =
            c < 0 ? selection::Litteraux{} : selection::litteraux(l.at(i), m_colonnes.at(c).type);
        valeur[i]->setText(lit.valeur1);
        valeur2[i]->setText(lit.valeur2);
    }
    const selection::Expression e = selection::construire(l, m_colonnes);
    Texte2->setText(e.lisible);
    texte1->setText(e.condition);
}

void Rexpr::LibChamp_Click(int i)
{
    choisirColonne(i, LibChamp[i]->currentIndex());
}

// Sets up row i for a column: both column lists, the operators its type allows with the first one
// selected, then the values. What the row held before is discarded, so a caller restoring a row
// must set its operator and values afterwards. An index out of range, such as -1 for an unknown
// column, changes nothing.
void Rexpr::choisirColonne(int i, int index)
{
    if (index < 0 || index >= m_colonnes.size())
        return;
    if (LibChamp[i]->currentIndex() != index)
        LibChamp[i]->setCurrentIndex(index);
    NomChamp[i]->setCurrentIndex(index);
    operande[i]->remplir(recherche::operateurs(m_colonnes.at(index).type));
    operande[i]->setCurrentIndex(0);
    // Run by hand so that the second value is shown or hidden for the new operator without relying
    // on a signal from the line above.
    operande_Click(i);
    ChargeValeursLigne(i);
    ConstruitExpression();
}

void Rexpr::operande_Click(int i)
{
    const bool entre = recherche::estEntre(operande[i]->currentText());
    // A single value may use 3075 twips; with a two-value operator the minimum falls to 1275 to
    // leave room for the label and the second box.
    Choix[i]->setMinimumWidth(twips(entre ? 1275 : 3075));
    val2[i]->setVisible(entre);
    Choix2[i]->setVisible(entre);
    ConstruitExpression();
}

// Runs at each edit of the first value, not just the first one: with 10 and 20 entered, changing
// 10 to 12 gives 12 and 12, and the second value has to be typed again.
void Rexpr::Choix_Change(int i)
{
    // The second value starts as the first.
    Choix2[i]->setTexte(Choix[i]->texte());
    ConstruitExpression();
}

void Rexpr::Choix2_Change(int)
{
    ConstruitExpression();
}

// Empties the values of row i and offers those found in its column, at most etat().ValMax of them.
// It does not rebuild the expression; choisirColonne does that right after.
void Rexpr::ChargeValeursLigne(int i)
{
    const int c = NomChamp[i]->currentIndex();
    Choix[i]->viderListe();
    Choix2[i]->viderListe();
    {
        // Blocked so that emptying the boxes does not run Choix_Change and rebuild the expression
        // from a half-reset row.
        const QSignalBlocker b1(Choix[i]), b2(Choix2[i]);
        Choix[i]->setTexte(QString());
        Choix2[i]->setTexte(QString());
    }
    if (c < 0)
        return;
    const qint16 limite = etat().ValMax;
    // A limit of 0 means no values are looked up: the lists stay empty and the user types the
    // value.
    if (limite == 0)
        return;
    const selection::Colonne &col = m_colonnes.at(c);
    // A yes/no column has its two values known in advance, so the table is not read and the limit
    // does not apply.
    if (col.type == TypeChamp::OuiNon) {
        Choix[i]->remplir({QStringLiteral("Vrai"), QStringLiteral("Faux")});
        return;
    }
    QStringList liste;
    CurseurAttente();
    try {
        liste = recherche::valeurs(m_base, m_table, col.nom, col.type, limite, true);
    } catch (const plat::ErreurBase &) {
        // an unreadable column offers nothing; a value may still be typed
    }
    Choix[i]->remplir(liste);
    Choix2[i]->remplir(liste);
    CurseurNormal();
    if (liste.isEmpty())
        plat::MsgBox(QStringLiteral("Aucune valeur de ") + col.nom.toUpper() +
                         QStringLiteral(" renseignée"),
                     plat::vbInformation);
}

// Blanks the rows without touching texte1 or Texte2, which keep the former condition until the
// caller sets them.
void Rexpr::viderLignes()
{
    for (int i = 0; i < N; ++i) {
        const QSignalBlocker b0(LibChamp[i]), b1(Choix[i]), b2(Choix2[i]);
        LibChamp[i]->setCurrentIndex(-1);
        LibChamp[i]->setTexte(QString());
        NomChamp[i]->setCurrentIndex(-1);
        operande[i]->viderListe();
        operande[i]->setCurrentIndex(-1);
        Choix[i]->viderListe();
        Choix2[i]->viderListe();
        Choix[i]->setTexte(QString());
        Choix2[i]->setTexte(QString());
        val2[i]->hide();
        Choix2[i]->hide();
        if (i < N - 1)
            EtOu[i]->setCurrentIndex(-1);
    }
}

// Fills the rows from etat().ExprSelection, not from m_gardee, so the caller must have put the
// wanted condition there. It does not clear rows beyond those it reads, and returns without a
// rebuild when the condition is blank or refused.
void Rexpr::AnalyseExpression()
{
    const QString condition = etat().ExprSelection;
    if (condition.trimmed().isEmpty())
        return;
    // What the database would refuse is said at once and read into no row.
    if (!conditionAdmise(condition))
        return;
    const selection::Lecture lu = selection::analyser(condition, m_colonnes);
    for (int i = 0; i < lu.lignes.size(); ++i) {
        const selection::Ligne &l = lu.lignes.at(i);
        // The column comes first because it refills the operator list, which findText searches
        // next, and empties the values, which are set last.
        choisirColonne(i, selection::indexColonne(m_colonnes, l.colonne));
        operande[i]->setCurrentIndex(operande[i]->findText(l.operateur));
        operande_Click(i);
        Choix[i]->setTexte(l.valeur1);
        if (recherche::estEntre(l.operateur))
            Choix2[i]->setTexte(l.valeur2);
        if (i < N - 1)
            EtOu[i]->setCurrentIndex(EtOu[i]->findText(l.connecteur));
    }
    // Needed although operande_Click already rebuilt the text: the values and links were put in
    // place after that call.
    ConstruitExpression();
}

void Rexpr::Commande1_Click()
{
    const selection::Expression e = selection::construire(lignes(), m_colonnes);
    // The faulty row matters only if the held condition is the one these rows produce. An
    // untouched starting condition differs from it when the rows cannot express it in full, and
    // then goes on to the check below.
    if (e.fautive >= 0 && conditionTenue() == e.condition) {
        // A value typed that cannot be written would silently shorten the condition.
        const int c = selection::indexColonne(m_colonnes, NomChamp[e.fautive]->currentText());
        plat::MsgBox(recherche::messageValeur(c < 0 ? TypeChamp::Nombre : m_colonnes.at(c).type),
                     plat::vbExclamation);
        Choix[e.fautive]->setFocus();
        return;
    }
    // etat() is written only after the condition is accepted; a refusal leaves the dialog open
    // with its rows as they are.
    const QString condition = conditionTenue();
    if (!conditionAdmise(condition))
        return;
    etat().ExprSelection = condition;
    etat().ExprRequete = condition;
    accept();
}

void Rexpr::Commande2_Click()
{
    etat().ExprSelection.clear();
    etat().ExprRequete.clear();
    accept();
}

// The dialog stays open. etat() is set first because AnalyseExpression reads the condition from
// there.
void Rexpr::Commande3_Click()
{
    Etat &e = etat();
    e.ExprSelection = m_gardee;
    e.ExprRequete = m_gardee;
    // The rows show the kept condition alone, and Chercher gives it back as it was.
    viderLignes();
    AnalyseExpression();
    // Must follow AnalyseExpression, whose rebuild overwrites texte1 with what the rows can
    // express.
    texte1->setText(m_gardee);
    // With a blank condition AnalyseExpression returns before any rebuild, so the old readable
    // text would remain.
    if (m_gardee.trimmed().isEmpty())
        Texte2->clear();
}

// Stores the limit at each keystroke. Lists already loaded are unchanged; the new limit applies
// when a column is next chosen.
void Rexpr::valmax_Change()
{
    etat().ValMax = recherche::lireLimite(valmax->text());
}

void Rexpr::keyPressEvent(QKeyEvent *e)
{
    // QDialog would answer Escape by rejecting the dialog, so the key is consumed here.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Rexpr::closeEvent(QCloseEvent *e)
{
    // A spontaneous event comes from the window system, for example Alt+F4, and is refused; a
    // close asked for by the program goes through.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
