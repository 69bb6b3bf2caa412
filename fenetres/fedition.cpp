/*
 * Narrows one printed list to a company and a range of codes, all driven by the row of kTables
 * that matches m_table. ChargerTable copies the table name out of the shared etat(), resets the
 * controls, then either loads the codes at once or waits for a company, whose choice runs
 * Box2_Click and loads them. When a print button is clicked, the base class calls remplirDemande,
 * which turns the current choices into a selection formula. The template is looked up under the
 * same table name, at each set-up and again at each activation.
 */
#include "fenetres/fedition.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/db/base.h"
#include "platform/report/formule.h"
#include "platform/report/sortie.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// What each table of the "Editions" menu lists (the company row is shown for the four tables
// that belong to a company), the codes offered in "De" and "à", and the report fields that the
// selection formula tests (the company's: none for companies and tasks).
struct TableEdition
{
    const char *table;
    bool parSociete;
    const char *titre;
    const char *cadre;
    int aide;
    // Index into etat().Termes of the word that replaces the built-in title and frame caption when
    // TermesPerso is set.
    int terme;
    const char *codes; // SQL; '?' is the chosen company
    // Null where the list has no company condition; FormuleSelection then leaves that part out.
    const char *champSociete;
    const char *champCode;
};

// A '?' in the SQL and parSociete are independent: contacts waits for a company yet its query
// takes no parameter. Projects and contacts have no company field of their own here, so their
// formula tests the one of donneurs.
const TableEdition kTables[] = {
    {"societes", false, "Edition sociétés", "Société :", 37, 1, "SELECT societe FROM societes",
     nullptr, "{societes.societe}"},
    {"individus", true, "Edition individus", "Individu :", 38, 4,
     "SELECT individu FROM individus WHERE societe = ?", "{individus.societe}",
     "{individus.individu}"},
    {"donneurs", true, "Edition donneurs d'ordres", "Donneur d'ordres :", 39, 3,
     "SELECT donneur FROM donneurs WHERE societe = ?", "{donneurs.societe}", "{donneurs.donneur}"},
    {"projets", true, "Edition projets", "Projet :", 40, 2,
     "SELECT projet FROM projets WHERE donneur IN (SELECT donneur FROM donneurs WHERE societe = ?)",
     "{donneurs.societe}", "{projets.projet}"},
    // Every contact is offered; the formula keeps those of the company's clients.
    {"contacts", true, "Edition contacts", "Contact :", 41, 5, "SELECT contact FROM contacts",
     "{donneurs.societe}", "{contacts.contact}"},
    {"taches", false, "Edition tâches", "Tâche :", 40, 13, "SELECT tache FROM taches", nullptr,
     "{taches.tache}"},
};

// Exact, case-sensitive match, hence the trimming of the name before it gets here. Null for an
// unknown or empty name, which callers must test; otherwise the pointer stays valid, as it points
// into a static array.
const TableEdition *trouverTable(const QString &t)
{
    for (const TableEdition &d : kTables)
        if (t == QLatin1String(d.table))
            return &d;
    return nullptr;
}

} // namespace

Fedition::Fedition(QWidget *parent)
    : FenetreEdition(QStringLiteral("Edition de ..."), QStringLiteral("Etiquette3"), parent)
{
    setObjectName(QStringLiteral("Fedition"));
    setFixedSize(plat::twips(6285), plat::twips(2895));

    // Second name for the base's label, not a new control: hiding or renaming either one acts on
    // both.
    Etiquette3 = EtiquetteSociete;
    Etiquette3->setGeometry(10, 14, 90, 20);
    Box2->setGeometry(104, 12, 160, 24);

    critere = new QGroupBox(QStringLiteral("Critère"), this);
    critere->setObjectName(QStringLiteral("critere"));
    critere->setGeometry(8, 46, 270, 98);
    Etiquette1 = new QLabel(QStringLiteral("De : "), critere);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Etiquette1->setGeometry(10, 30, 40, 20);
    Texte1 = new plat::ComboSaisie(critere);
    Texte1->setObjectName(QStringLiteral("Texte1"));
    Texte1->setTrie(true);
    Texte1->setGeometry(54, 28, 200, 24);
    Etiquette1->setBuddy(Texte1);
    Etiquette2 = new QLabel(QStringLiteral("à :"), critere);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    Etiquette2->setGeometry(10, 64, 40, 20);
    Texte2 = new plat::ComboSaisie(critere);
    Texte2->setObjectName(QStringLiteral("Texte2"));
    Texte2->setTrie(true);
    Texte2->setGeometry(54, 62, 200, 24);
    Etiquette2->setBuddy(Texte2);

    int rang = 0;
    // Tops at 12, 56, 100 and 144, in the order of the list.
    for (QPushButton *b : {Commande1, Commande2, Commande3, Commande4})
        b->setGeometry(296, 12 + rang++ * 44, 112, 30);

    // Both a pick in the list and typed text must reach Texte1_Change, or "à" would keep an older
    // code.
    connect(Texte1, &plat::ComboSaisie::choisi, this, [this](int) { Texte1_Change(); });
    connect(Texte1, &plat::ComboSaisie::texteModifie, this, &Fedition::Texte1_Change);
    // Focus may arrive on the combo or on its inner edit box, so both are watched; eventFilter
    // accepts either.
    for (plat::ComboSaisie *c : {Texte1, Texte2}) {
        c->installEventFilter(this);
        if (c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }
    etatConception();
}

// Builds the controls, then only stores the table name; the set-up waits for Form_Load. Without a
// "table" entry the name is empty, no row matches and the window keeps its neutral captions.
Fedition::Fedition(const Entrees &entrees, QWidget *parent) : Fedition(parent)
{
    etat().NomTable = entrees.value(EntreeTable).toString();
}

Fedition::~Fedition() = default;

// The earlier company and codes are dropped, since ChargerTable starts from the blank state.
void Fedition::reprendre(const Entrees &entrees)
{
    etat().NomTable = entrees.value(EntreeTable).toString();
    ChargerTable();
    activer(); // its template key is the table's: read it again
}

// Blank state from which each set-up starts, so nothing of a previous table remains, such as a
// company row hidden for tasks or a code that would enter the next formula. Both print buttons end
// up enabled; ChargerTable disables them afterwards where a company is needed.
void Fedition::etatConception()
{
    setWindowTitle(QStringLiteral("Edition de ..."));
    critere->setTitle(QStringLiteral("Critère"));
    Etiquette3->setText(QStringLiteral("Société :"));
    Etiquette3->setVisible(true);
    Box2->setVisible(true);
    Box2->viderListe();
    Box2->setTexte(QString());
    Texte1->viderListe();
    Texte1->setTexte(QString());
    Texte2->viderListe();
    Texte2->setTexte(QString());
    Commande1->setEnabled(true);
    Commande2->setEnabled(true);
    setProperty("HelpContextID", 0);
}

void Fedition::Form_Load()
{
    ChargerTable();
}

// An unknown table stops after the reset: neutral captions, empty lists, print buttons enabled.
// The template is still looked up under that name.
void Fedition::ChargerTable()
{
    const Etat &e = etat();
    etatConception();
    // The window keeps its own table: other windows also hand tables over in NomTable.
    m_table = plat::Trim(e.NomTable);
    const TableEdition *d = trouverTable(m_table);
    if (d) {
        critere->setTitle(QString::fromUtf8(d->cadre));
        setWindowTitle(QString::fromUtf8(d->titre));
        // Overrides the captions just set, so it has to come after them. For tasks the word is
        // Termes.at(13), used in the title and, followed by " :", on the frame; the company label
        // takes Termes.at(1).
        if (e.TermesPerso) {
            const QString terme = e.Termes.at(d->terme);
            setWindowTitle(QStringLiteral("Edition ") + terme);
            critere->setTitle(terme + QStringLiteral(" :"));
            Etiquette3->setText(e.Termes.at(1) + QStringLiteral(" :"));
        }
        setProperty("HelpContextID", d->aide);
        if (!d->parSociete) {
            Etiquette3->setVisible(false);
            Box2->setVisible(false);
            chargerCodes();
        } else {
            // Disable before loading: with a single company ChargeSocietes calls Box2_Click, which
            // enables the buttons again. In the reverse order they would stay disabled with the
            // company already chosen.
            Commande1->setEnabled(false);
            Commande2->setEnabled(false);
            ChargeSocietes(false);
        }
    }
    // Set up again while open, the window may not be activated anew: its template follows the
    // new table at once.
    m_fichierEdition = LireCle(QStringLiteral("Editions"), m_table);
    CurseurNormal();
}

// Codes are gathered first and the combos refilled after the try block, so a failed read still
// clears the choices of the former company.
void Fedition::chargerCodes()
{
    QStringList codes;
    if (const TableEdition *d = trouverTable(m_table)) {
        try {
            const plat::Base b = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
            const QString sql = QString::fromLatin1(d->codes);
            QVariantList params;
            // The company is bound only if the query has a place for it, keeping the number of
            // values equal to the number of placeholders.
            if (sql.contains(QLatin1Char('?')))
                params << plat::Trim(Box2->texte());
            QSqlQuery q = b.executer(sql, params);
            while (q.next())
                if (!q.value(0).isNull())
                    codes << q.value(0).toString();
        } catch (const plat::ErreurBase &) {
            // Found by the report engine when the list is printed.
        }
    }
    Texte1->viderListe();
    Texte1->setTexte(QString());
    Texte2->viderListe();
    Texte2->setTexte(QString());
    Texte1->remplir(codes);
    Texte2->remplir(codes);
}

// Reached by a choice in the list or directly from ChargeSocietes when there is one company. For
// the tables of a company this is what makes printing possible.
void Fedition::Box2_Click()
{
    chargerCodes();
    Commande1->setEnabled(true);
    Commande2->setEnabled(true);
}

// Overwrites "à" whatever it held, so choosing P1 gives the range P1 to P1; a wider range is made
// by changing "à" afterwards.
void Fedition::Texte1_Change()
{
    Texte2->setTexte(Texte1->texte());
}

void Fedition::Form_Activate()
{
    m_fichierEdition = LireCle(QStringLiteral("Editions"), m_table);
}

// For projects, company A and codes P1 to P3 give {donneurs.societe} = A and {projets.projet} in
// P1 to P3, each value written by texteFormule. An empty "De" drops the range and "à" is then
// ignored. With no condition at all the formula is empty.
QString Fedition::FormuleSelection() const
{
    const TableEdition *d = trouverTable(m_table);
    if (!d)
        return QString();
    const QString de = plat::Trim(Texte1->texte());
    QStringList conditions;
    if (d->champSociete)
        conditions << QString::fromLatin1(d->champSociete) + QStringLiteral(" = ") +
                          plat::texteFormule(plat::Trim(Box2->texte()));
    if (!de.isEmpty())
        conditions << QString::fromLatin1(d->champCode) + QStringLiteral(" in ") +
                          plat::texteFormule(de) + QStringLiteral(" to ") +
                          plat::texteFormule(plat::Trim(Texte2->texte()));
    return conditions.join(QStringLiteral(" and "));
}

// Runs at each print click, so the title, formula and database follow the current state of the
// window. Projects alone fill a second data file entry, with the same database.
void Fedition::remplirDemande(plat::DemandeEdition &e)
{
    e.setFichierEdition(m_fichierEdition);
    e.setTitreFenetre(windowTitle());
    e.setFormuleSelection(FormuleSelection());
    e.setConnect(etat().BaseConnect);
    e.setFichierDonnees(0, etat().BaseNom);
    if (m_table == QLatin1String("projets"))
        e.setFichierDonnees(1, etat().BaseNom);
}

void Fedition::showEvent(QShowEvent *e)
{
    plat::FenetreFille::showEvent(e);
    // Placed in the main window's client area, fixed border, no maximise button.
    if (!m_place) {
        // Done once, so a window the user has moved stays there when shown again. m_place is set
        // before show() because that call can bring control back here. The show() itself is
        // needed: changing window flags hides a widget.
        if (auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            m_place = true;
            sw->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
            sw->move(plat::twips(1740), plat::twips(1125));
            sw->show();
        }
    }
}

bool Fedition::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        for (plat::ComboSaisie *c : {Texte1, Texte2}) {
            if ((o == c || o == c->lineEdit()) && c->lineEdit()) {
                QLineEdit *le = c->lineEdit();
                const int n = int(plat::Trim(le->text()).size());
                // Queued so that it runs after the focus handling, which could otherwise replace
                // the selection. The length is that of the trimmed text: "AB" followed by two
                // blanks selects 2 characters. The edit box is the context object, so the call is
                // dropped if the box is destroyed first.
                QMetaObject::invokeMethod(
                    le, [le, n]() { le->setSelection(0, n); }, Qt::QueuedConnection);
            }
        }
    }
    // The event is passed on, never swallowed here, so normal focus handling still takes place.
    return plat::FenetreFille::eventFilter(o, e);
}
