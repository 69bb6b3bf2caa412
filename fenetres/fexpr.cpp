/*
 * Lets the user build a one-column selection condition on a table and returns it as SQL text. The
 * free functions in recherche turn a column type, an operator and typed values into literals, a
 * condition and a readable sentence, and read the values offered in the lists. The dialog holds
 * the controls and calls those functions again whenever a column, operator or value is taken.
 * Table, incoming condition and result travel through the shared etat(), so the table and
 * condition must be set there before the dialog is constructed. An empty result means the search
 * was cancelled.
 */
#include "fenetres/fexpr.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using plat::TypeChamp;

namespace recherche {

// An unset separator falls back to a slash, so reading, showing and explaining dates agree on the
// same character.
static QString separateurDate()
{
    return etat().SepDate.isEmpty() ? QStringLiteral("/") : etat().SepDate;
}

// These texts are both what the operator list shows and the keys that symbole() and estEntre()
// compare, so a wording changed here changes both together.
static const QString EGAL = QStringLiteral("égal à");
static const QString INF = QStringLiteral("inférieur à");
static const QString SUP = QStringLiteral("supérieur à");
static const QString SUPEG = QStringLiteral("supérieur ou égal à");
static const QString INFEG = QStringLiteral("inférieur ou égal à");
static const QString DIFF = QStringLiteral("différent de");
static const QString COMME = QStringLiteral("comme");
static const QString ENTRE = QStringLiteral("entre");

// "égal à" comes first for every type because LibChamp_Click selects entry 0 after filling the
// list. Memo columns get no ordering and no range, and only text and memo columns get "comme".
QStringList operateurs(TypeChamp type)
{
    switch (type) {
    case TypeChamp::Texte:
        return {EGAL, INF, SUP, SUPEG, INFEG, DIFF, COMME, ENTRE};
    case TypeChamp::Memo:
        return {EGAL, DIFF, COMME};
    case TypeChamp::Date:
        return {EGAL, INF, SUP, SUPEG, INFEG, ENTRE};
    case TypeChamp::OuiNon:
        return {EGAL, DIFF};
    case TypeChamp::Nombre:
    case TypeChamp::Monnaie:
        break;
    }
    return {EGAL, INF, SUP, SUPEG, INFEG, DIFF, ENTRE};
}

// Each symbol carries its trailing blank, so condition() can append the literal directly. An
// operator not in the list gives an empty string.
QString symbole(const QString &operateur)
{
    if (operateur == EGAL)
        return QStringLiteral("= ");
    if (operateur == INF)
        return QStringLiteral("< ");
    if (operateur == SUP)
        return QStringLiteral("> ");
    if (operateur == SUPEG)
        return QStringLiteral(">= ");
    if (operateur == INFEG)
        return QStringLiteral("<= ");
    if (operateur == DIFF)
        return QStringLiteral("<> ");
    if (operateur == COMME)
        return QStringLiteral("Like ");
    if (operateur == ENTRE)
        return QStringLiteral("Between ");
    return QString();
}

bool estEntre(const QString &operateur)
{
    return operateur.toUpper() == ENTRE.toUpper();
}

// A number literal with a point, without trailing zeros.
static QString nombreSql(double v)
{
    return plat::texteNombre(v, QStringLiteral("."));
}

// Turns a typed value into the text written in the condition. On a date or number that cannot be
// read, valide becomes false and texte is left unset. precedent is used for yes/no columns only.
Litteral litteral(TypeChamp type, const QString &valeur, bool comme, const QString &precedent)
{
    Litteral l;
    switch (type) {
    case TypeChamp::Texte:
    case TypeChamp::Memo: {
        // Quotes are doubled before the outer ones are added, so a quote inside the value does not
        // end the literal and the outer pair stays single. With "comme", l'eau becomes 'l''eau*'.
        QString v = valeur.trimmed();
        v.replace(QLatin1Char('\''), QStringLiteral("''"));
        if (comme)
            v += QLatin1Char('*');
        l.texte = QLatin1Char('\'') + v + QLatin1Char('\'');
        return l;
    }
    case TypeChamp::Date: {
        // Read as the date it denotes rather than by character positions, so that 1/12/1999
        // stays the first of December.
        const auto d = plat::lireDate(valeur.trimmed(), separateurDate());
        if (!d) {
            l.valide = false;
            return l;
        }
        l.texte = plat::litteralDateSql(*d);
        return l;
    }
    case TypeChamp::OuiNon: {
        // Case and outer blanks are ignored. Any text other than Vrai or Faux keeps the preceding
        // literal instead of marking the value invalid, so a half-typed word does not undo an
        // earlier choice.
        const QString v = valeur.trimmed().toUpper();
        if (v == QLatin1String("VRAI"))
            l.texte = QStringLiteral("True");
        else if (v == QLatin1String("FAUX"))
            l.texte = QStringLiteral("False");
        else
            l.texte = precedent;
        return l;
    }
    case TypeChamp::Nombre:
    case TypeChamp::Monnaie:
        break;
    }
    if (!plat::IsNumeric(valeur)) {
        l.valide = false;
        return l;
    }
    l.texte = nombreSql(plat::Val(valeur));
    return l;
}

// Takes literals already formatted by litteral(), not typed text. Column montant with "entre", 10
// and 20 gives "montant Between 10 And 20"; with any other operator litteral2 is ignored.
QString condition(const QString &colonne, const QString &operateur, const QString &litteral1,
                  const QString &litteral2)
{
    QString c = colonne + QLatin1Char(' ') + symbole(operateur) + litteral1;
    if (estEntre(operateur))
        c += QStringLiteral(" And ") + litteral2;
    return c;
}

// The counterpart of condition() for the user: it takes the values as typed and the operator's own
// wording, as in "Montant entre 10 et 20". It is for display and never goes to the database.
QString texteLisible(const QString &libelle, const QString &operateur, const QString &valeur1,
                     const QString &valeur2)
{
    QString t = libelle + QLatin1Char(' ') + operateur + QLatin1Char(' ') + valeur1;
    if (estEntre(operateur))
        t += QStringLiteral(" et ") + valeur2;
    return t;
}

// litteral() never marks a text or memo value invalid, so the closing numeric message serves
// number and currency columns.
QString messageValeur(TypeChamp type)
{
    switch (type) {
    case TypeChamp::Date: {
        const QString sep = separateurDate();
        return QStringLiteral("La date doit être au format jj") + sep + QStringLiteral("mm") + sep +
               QStringLiteral("aaaa !");
    }
    case TypeChamp::OuiNon:
        return QStringLiteral("La valeur doit être Vrai ou Faux");
    default:
        break;
    }
    return QStringLiteral("La valeur doit être numérique");
}

// montrer must block until the user has answered, because the result is read from the shared state
// as soon as it returns. The state is filled before the call, since the dialog reads it while
// being constructed.
QString demanderCondition(const QString &table, const QString &condition,
                          const std::function<void()> &montrer)
{
    Etat &e = etat();
    e.NomTable = table;
    e.ExprSelection = condition;
    CurseurAttente();
    montrer();
    return e.ExprSelection;
}

// Reads the number at the start of the text and ignores what follows: "12abc" gives 12, and "2,5"
// gives 2 because only a point is taken as the decimal sign. Without any digit, as in "" or "-",
// the result is 0.
qint16 lireLimite(const QString &texte)
{
    int i = 0;
    const int n = int(texte.size());
    while (i < n && (texte.at(i) == QLatin1Char(' ') || texte.at(i) == QLatin1Char('\t')))
        ++i;
    QString nombre;
    if (i < n && (texte.at(i) == QLatin1Char('-') || texte.at(i) == QLatin1Char('+')))
        nombre += texte.at(i++);
    bool chiffres = false;
    while (i < n && texte.at(i).isDigit() && texte.at(i).unicode() < 128) {
        nombre += texte.at(i++);
        chiffres = true;
    }
    if (i < n && texte.at(i) == QLatin1Char('.')) {
        nombre += texte.at(i++);
        while (i < n && texte.at(i).isDigit() && texte.at(i).unicode() < 128) {
            nombre += texte.at(i++);
            chiffres = true;
        }
    }
    if (!chiffres)
        return 0;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double v = std::nearbyint(nombre.toDouble()); // half to even, as the original
    // The clamp comes before the cast because the value may not fit 16 bits: 40000 becomes 32767.
    return qint16(std::clamp(v, -32768.0, 32767.0));
}

// Gives a stored value the form the user would type. Null becomes an empty text, and a date or
// number that cannot be read is shown as stored.
QString texteValeur(const QVariant &v, TypeChamp type)
{
    if (v.isNull())
        return QString();
    switch (type) {
    case TypeChamp::Date: {
        const auto d = plat::lireDateIso(v.toString());
        return d ? plat::dateCourte(*d, separateurDate()) : v.toString();
    }
    case TypeChamp::Nombre:
    case TypeChamp::Monnaie: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return v.toString();
        // The user's decimal separator, a comma when none is set, unlike nombreSql(), which writes
        // a point: 12.5 is shown as 12,5 but goes into the condition as 12.5.
        QString sep = etat().SepDecimal;
        if (sep.isEmpty())
            sep = QStringLiteral(",");
        return plat::texteNombre(d, sep);
    }
    case TypeChamp::OuiNon:
        // Any non-zero value counts as true, so 1 and -1 both read Vrai.
        return v.toLongLong() != 0 ? QStringLiteral("Vrai") : QStringLiteral("Faux");
    case TypeChamp::Texte:
    case TypeChamp::Memo:
        break;
    }
    return v.toString();
}

// Case is ignored first and serves only to separate equal texts, so the order is fixed even for
// "ABC" and "abc", where the capitals come first.
static bool avantTexte(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Offers the values found in the first rows of a table, as texts. A missing table throws
// ErreurBase, which the caller must catch.
QStringList valeurs(const plat::Base &b, const QString &table, const QString &colonne,
                    TypeChamp type, int limite, bool sansDoublons)
{
    // A yes/no column has just these two values, so the table is not read and the limit plays no
    // part.
    if (type == TypeChamp::OuiNon)
        return {QStringLiteral("Faux"), QStringLiteral("Vrai")};
    QStringList r;
    if (limite <= 0)
        return r;
    const QString nomTable = b.nomTable(table);
    if (nomTable.isEmpty())
        throw plat::ErreurBase(
            plat::erreurs::TableIntrouvable,
            QStringLiteral("La table « %1 » est introuvable.").arg(table.trimmed()));
    // Every column is asked for so that the rows come in the table's order, not in the order
    // of an index that would cover the one column.
    QSqlQuery q = b.executer(QStringLiteral("SELECT * FROM ") + plat::Base::citer(nomTable));
    const QString nomCol = b.nomColonne(nomTable, colonne);
    int lus = 0;
    // The limit counts rows read, not values kept. With a limit of 4 and rows A, Null, A, B, C,
    // the result without duplicates is A and B; C is never reached.
    while (lus < limite && q.next()) {
        ++lus;
        const QVariant v = q.value(nomCol);
        if (v.isNull())
            continue;
        const QString t = texteValeur(v, type);
        if (sansDoublons) {
            // Duplicates are compared without outer blanks but with case, and the first form met
            // is the one kept, blanks included.
            const QString tt = t.trimmed();
            const bool deja = std::any_of(r.cbegin(), r.cend(),
                                          [&](const QString &x) { return x.trimmed() == tt; });
            if (deja)
                continue;
        }
        r << t;
    }
    // Sorting follows the limit, so the list holds the first rows put in order, not the smallest
    // values of the table. Numbers are ordered as text here: 10 comes before 9.
    std::stable_sort(r.begin(), r.end(), avantTexte);
    return r;
}

// Looks the caption up in the dico table. Neither a null answer nor a database error is passed on:
// the column's own name is returned, so a caption can always be shown.
QString libelle(const plat::Base &b, const QString &table, const QString &colonne)
{
    try {
        const QVariant v = b.valeur(QStringLiteral("SELECT libelle FROM dico WHERE \"table\" = ? "
                                                   "AND colonne = ?"),
                                    {table.trimmed(), colonne.trimmed()});
        if (!v.isNull())
            return v.toString().trimmed();
    } catch (const plat::ErreurBase &) {
        // no dictionary: the column's own name
    }
    return colonne;
}

} // namespace recherche

// ---------------------------------------------------------------------------------------

using plat::twips;

// The dialog is built inside the callback because its constructor runs Form_Load, which reads the
// table and condition that demanderCondition() has just stored.
QString Fexpr::chercher(const QString &table, const QString &condition, QWidget *parent)
{
    return recherche::demanderCondition(table, condition, [parent] {
        Fexpr d(parent);
        plat::montrerModal(&d);
    });
}

Fexpr::Fexpr(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Fexpr"));
    setWindowTitle(QStringLiteral("Recherche d'enregistrement"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(7785), twips(3045));

    auto *grille = new QGridLayout;
    Etiquette2 = new QLabel(this);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    Etiquette2->setFrameShape(QFrame::Panel);
    auto *entetes = new QHBoxLayout(Etiquette2);
    entetes->setContentsMargins(4, 0, 4, 0);
    for (const char *t : {"Champ", "Opérateur", "Valeur"}) {
        auto *l = new QLabel(QString::fromUtf8(t), Etiquette2);
        entetes->addWidget(l, 1);
    }
    grille->addWidget(Etiquette2, 0, 0, 1, 3);

    LibChamp = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
    LibChamp->setObjectName(QStringLiteral("LibChamp"));
    Operande = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
    Operande->setObjectName(QStringLiteral("Operande"));
    Choix = new plat::ComboSaisie(this);
    Choix->setObjectName(QStringLiteral("Choix"));
    Choix->setTrie(true);
    grille->addWidget(LibChamp, 1, 0);
    grille->addWidget(Operande, 1, 1);
    grille->addWidget(Choix, 1, 2);

    Suite = new QFrame(this);
    Suite->setObjectName(QStringLiteral("Suite"));
    auto *suite = new QHBoxLayout(Suite);
    suite->setContentsMargins(0, 0, 0, 0);
    auto *et = new QLabel(QStringLiteral("  et"), Suite);
    Choix2 = new plat::ComboSaisie(Suite);
    Choix2->setObjectName(QStringLiteral("Choix2"));
    Choix2->setTrie(true);
    et->setBuddy(Choix2);
    suite->addWidget(et);
    suite->addWidget(Choix2, 1);
    grille->addWidget(Suite, 2, 2);
    // Hidden until construireTextes() finds the operator "entre", the only one that needs a second
    // value.
    Suite->hide();

    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    auto *limite = new QHBoxLayout(Panel3D1);
    limite->setContentsMargins(0, 0, 0, 0);
    auto *avant = new QLabel(QStringLiteral("Recherche sur les"), Panel3D1);
    valmax = new QLineEdit(Panel3D1);
    valmax->setObjectName(QStringLiteral("valmax"));
    valmax->setAlignment(Qt::AlignRight);
    plat::limiterSaisie(valmax, 4);
    valmax->setFixedWidth(twips(600));
    avant->setBuddy(valmax);
    limite->addWidget(avant);
    limite->addWidget(valmax);
    limite->addWidget(new QLabel(QStringLiteral("premières valeurs"), Panel3D1));
    limite->addStretch(1);
    grille->addWidget(Panel3D1, 2, 0, 1, 2);

    Etiquette1 = new QLabel(QStringLiteral("Expression de sélection :"), this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Texte2 = new QLabel(this);
    Texte2->setObjectName(QStringLiteral("Texte2"));
    Texte2->setFrameShape(QFrame::Panel);
    Texte2->setFrameShadow(QFrame::Sunken);
    Texte2->setWordWrap(true);
    Texte2->setFixedHeight(twips(500));
    Etiquette1->setBuddy(Texte2);

    Commande1 = new QPushButton(QStringLiteral("&Chercher"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    // Enter presses this button while the focus stays in a value list, so no FocusOut takes the
    // typed text; Commande1_Click therefore compares the texts itself.
    Commande1->setDefault(true);
    Commande2 = new QPushButton(QStringLiteral("&Annuler"), this);
    Commande2->setObjectName(QStringLiteral("Commande2"));
    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(Commande1);
    boutons->addWidget(Commande2);
    boutons->addStretch(1);

    auto *tout = new QVBoxLayout(this);
    tout->setContentsMargins(6, 4, 6, 4);
    tout->setSpacing(2);
    tout->addLayout(grille);
    tout->addWidget(Etiquette1);
    tout->addWidget(Texte2);
    tout->addStretch(1);
    tout->addLayout(boutons);

    connect(LibChamp, &plat::ComboSaisie::choisi, this, [this] { LibChamp_Click(); });
    connect(Operande, &plat::ComboSaisie::choisi, this, [this] { Operande_Click(); });
    connect(Choix, &plat::ComboSaisie::choisi, this, [this] { Choix_Click(); });
    connect(Choix2, &plat::ComboSaisie::choisi, this, [this] { Choix2_Click(); });
    connect(Commande1, &QPushButton::clicked, this, [this] { Commande1_Click(); });
    connect(Commande2, &QPushButton::clicked, this, [this] { Commande2_Click(); });
    // A combo and its inner line edit are separate objects and either may lose the focus, so both
    // are watched.
    Choix->installEventFilter(this);
    Choix->lineEdit()->installEventFilter(this);
    Choix2->installEventFilter(this);
    Choix2->lineEdit()->installEventFilter(this);
    // Entering a box or a value list selects its text, so typing replaces it.
    plat::installerSelectionFocus(this, [] { SelectionnerTexte(); });

    // Runs before valmax is connected, so showing the stored limit does not write it back through
    // valmax_Change().
    Form_Load();
    connect(valmax, &QLineEdit::textChanged, this, [this] { valmax_Change(); });
}

// Opens the base and lists the columns. If that fails, the error is shown and the dialog still
// opens, with the columns read so far.
void Fexpr::Form_Load()
{
    CurseurAttente();
    valmax->setText(QString::number(etat().ValMax));
    m_table = etat().NomTable;
    m_condition = etat().ExprSelection;
    try {
        m_base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        for (const QString &c : m_base.colonnes(m_table)) {
            // m_colonnes and the entries of LibChamp are filled in step: the same index gives the
            // real name and the caption. Sorting or filtering one alone would put the condition on
            // the wrong column.
            m_colonnes << c;
            LibChamp->addItem(recherche::libelle(m_base, m_table, c));
        }
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
    }
    // No column is chosen at the start, so the handlers that need one return at once and the
    // incoming condition stays as it is.
    LibChamp->setCurrentIndex(-1);
    if (const QScreen *ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
    CurseurNormal();
}

bool Fexpr::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        // A value typed is taken when the list is left (not when the focus only goes to the
        // list's own drop-down).
        auto *fe = static_cast<QFocusEvent *>(e);
        if (fe->reason() != Qt::PopupFocusReason) {
            if (o == Choix || o == Choix->lineEdit())
                Choix_Click();
            else if (o == Choix2 || o == Choix2->lineEdit())
                Choix2_Click();
        }
    }
    return QDialog::eventFilter(o, e);
}

// The order matters: the type decides the operators and how values are read, loading the values
// clears the old literals, and only then can the texts be rebuilt.
void Fexpr::LibChamp_Click()
{
    const int i = LibChamp->currentIndex();
    if (i < 0 || i >= m_colonnes.size())
        return;
    m_colonne = i;
    try {
        m_type = m_base.typeChamp(m_table, m_colonnes.at(i));
    } catch (const plat::ErreurBase &) {
        m_type = TypeChamp::Nombre; // the operators of "any other type"
    }
    Operande->remplir(recherche::operateurs(m_type));
    Operande->setCurrentIndex(0);
    chargerValeurs();
    construireTextes();
}

// Clears everything tied to the preceding column before filling both lists with the same values.
void Fexpr::chargerValeurs()
{
    CurseurAttente();
    Choix->viderListe();
    Choix2->viderListe();
    Choix->setTexte(QString());
    Choix2->setTexte(QString());
    // Without this reset, a yes/no column could inherit a literal from another column, since
    // litteral() falls back on the preceding one.
    m_lit1 = {};
    m_lit2 = {};
    m_pris1.clear();
    m_pris2.clear();
    const int limite = etat().ValMax;
    // A limit of 0 means no list is wanted: the table is not read and the message about missing
    // values is not shown.
    if (limite == 0) {
        CurseurNormal();
        return;
    }
    QStringList liste;
    try {
        // The first column keeps its duplicates; for the others they are removed.
        liste = recherche::valeurs(m_base, m_table, m_colonnes.at(m_colonne), m_type, limite,
                                   m_colonne != 0);
    } catch (const plat::ErreurBase &) {
        // an unreadable column offers nothing; a value may still be typed
    }
    Choix->remplir(liste);
    Choix2->remplir(liste);
    CurseurNormal();
    if (liste.isEmpty())
        plat::MsgBox(QStringLiteral("Aucune valeur de ") + m_colonnes.at(m_colonne).toUpper() +
                         QStringLiteral(" renseignée"),
                     plat::vbInformation);
}

// m_pris1 remembers the text the literal was made from, which is how Commande1_Click recognises a
// value typed since.
void Fexpr::formaterPremiere()
{
    const bool comme = Operande->currentText() == recherche::COMME;
    m_pris1 = Choix->texte();
    m_lit1 = recherche::litteral(m_type, m_pris1, comme, m_lit1.texte);
}

void Fexpr::formaterSeconde()
{
    // The second value serves "entre" only, so it never takes the wildcard of "comme".
    m_pris2 = Choix2->texte();
    m_lit2 = recherche::litteral(m_type, m_pris2, false, m_lit2.texte);
}

// The first literal is remade because it depends on the operator: going from "comme" to "égal à"
// turns 'DUP*' into 'DUP'. The second value restarts from the first, so a range begins as 10 to 10
// and its upper end is chosen afterwards.
void Fexpr::Operande_Click()
{
    if (m_colonne < 0)
        return;
    Choix2->setTexte(Choix->texte());
    formaterSeconde();
    formaterPremiere();
    construireTextes();
}

// Also reached when the focus leaves the first list. It goes through Operande_Click(), so the
// second value is set to the first again: the first must be entered before the second.
void Fexpr::Choix_Click()
{
    if (m_colonne < 0)
        return;
    Operande_Click();
}

void Fexpr::Choix2_Click()
{
    if (m_colonne < 0)
        return;
    formaterSeconde();
    construireTextes();
}

// Rebuilds the sentence from the typed texts and the condition from the literals, so the literals
// must be up to date before the call. Once a column is chosen, this replaces the condition
// received at opening.
void Fexpr::construireTextes()
{
    if (m_colonne < 0)
        return;
    const QString op = Operande->currentText();
    Texte2->setText(recherche::texteLisible(LibChamp->itemText(m_colonne), op, Choix->texte(),
                                            Choix2->texte()));
    m_condition = recherche::condition(m_colonnes.at(m_colonne), op, m_lit1.texte, m_lit2.texte);
    Suite->setVisible(recherche::estEntre(op));
}

void Fexpr::Commande1_Click()
{
    if (m_colonne >= 0) {
        // A value that cannot be written for its column (not a number, not a date) would give
        // a condition the database refuses: say so here and let the user correct it.
        // A value typed and not yet taken (the focus never left the list) is taken now.
        if (Choix->texte() != m_pris1)
            Choix_Click();
        // The second value is examined for "entre" only; with other operators its literal is not
        // part of the condition.
        const bool entre = recherche::estEntre(Operande->currentText());
        // Comes after the first value is taken, because Choix_Click() rewrites both the second
        // list's text and m_pris2.
        if (entre && Choix2->texte() != m_pris2)
            Choix2_Click();
        QComboBox *fautive = nullptr;
        if (!m_lit1.valide && !Choix->texte().trimmed().isEmpty())
            fautive = Choix;
        else if (entre && !m_lit2.valide && !Choix2->texte().trimmed().isEmpty())
            fautive = Choix2;
        if (fautive) {
            plat::MsgBox(recherche::messageValeur(m_type), plat::vbExclamation);
            fautive->setFocus();
            return;
        }
    }
    // When no column was chosen, m_condition is still the one received, so Chercher hands it back
    // unchanged.
    etat().ExprSelection = m_condition;
    accept();
}

void Fexpr::Commande2_Click()
{
    reject();
}

// Annuler, Escape and the window's close button all come through here, so clearing the expression
// at this point makes each of them return an empty condition.
void Fexpr::reject()
{
    etat().ExprSelection.clear();
    QDialog::reject();
}

// Stored at each keystroke and kept in the shared state, even if the dialog is then cancelled. The
// lists already shown do not change; the new limit applies when a column is next chosen.
void Fexpr::valmax_Change()
{
    etat().ValMax = recherche::lireLimite(valmax->text());
}
