/*
 * Exports the work in progress of one project, one client or one company to a spreadsheet file.
 * The user picks a level, then a code; choisirCode fills in the client and company above it and
 * enables the export. ExporteEncours reads the period and hands CadreExport the steps that write
 * the rows, and lignes walks down from company to clients to projects. EcritProjetEncours does the
 * writing for one project at all three levels. The kinds of rows and the columns come from the
 * shared choice in Etat, which the rencours dialog edits.
 */
#include "analysis/sencours.h"
#include "analysis/rencours.h"
#include "commun/etat.h"
#include "commun/journee.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "fenetres/cadreexport.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/listesfichiers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

using encours::Genre;
using encours::Niveau;
using plat::twips;

namespace {

// Reads a yes/no setting whatever its case or outer blanks: " oui " is true, an empty setting is
// false.
bool oui(const QString &s)
{
    return plat::UCase(plat::Trim(s)) == QLatin1String("OUI");
}

// A code as the database compares it (its columns ignore case), for the tables read once.
QString cle(const QVariant &v)
{
    // Filling a table and searching it both go through this form, so "ab1 " and "AB1" meet in one
    // entry. If two rows give the same key, the last one read replaces the first.
    return v.toString().trimmed().toUpper();
}

// The entry of a code in such a table; null for a Null or unknown code.
template <class T> const T *trouver(const QHash<QString, T> &table, const QVariant &code)
{
    // Without this test a Null would become the empty key and could match a row whose code is
    // blank.
    if (code.isNull())
        return nullptr;
    const auto i = table.constFind(cle(code));
    // The pointer leads into the table itself and holds only while the table is unchanged. lignes
    // fills both tables before the first project is written.
    return i == table.cend() ? nullptr : &*i;
}

// Puts the normal cursor back first, since the message box waits for the user.
void erreurBase(const plat::ErreurBase &err)
{
    CurseurNormal();
    plat::MsgBox(QStringLiteral(" %1 %2").arg(err.numero()).arg(err.texte()), plat::vbCritical);
}

} // namespace

// All that one export carries from method to method. The file and the progress callback are
// references to objects of the caller, so a Travail must not outlive the step that made it. The
// choices are copies, which keeps the titles and the rows on the same columns, level and currency.
struct sencours::Travail
{
    Travail(tableur::FichierTableur &f, const CadreExport::Avancement &a, const encours::Periode &p)
        : fichier(f), avancer(a), periode(p)
    {
    }
    tableur::FichierTableur &fichier;
    const CadreExport::Avancement &avancer;
    encours::Periode periode;
    encours::Colonnes colonnes{};
    std::array<bool, 3> genres{};
    Niveau niveau = Niveau::Projet;
    encours::Monnaie monnaie = encours::Monnaie::Francs;
    QString nature1;
    QString donneur; // the current client
    struct Individu
    {
        // Kept as QVariant so that a Null in the database reaches the row as a Null, not as an
        // empty text.
        QVariant nom, societe;
    };
    struct Type
    {
        QVariant libelle, nature;
        bool ajoute = true;
    };
    QHash<QString, Individu> individus;
    QHash<QString, Type> types;
};

// Builds the widgets and their connections without reading the database. The texts that depend on
// the settings, the code lists and the starting level are set later by Form_Load.
sencours::sencours(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("sencours"));
    setWindowTitle(QStringLiteral("Encours préparation de facture"));

    auto *niveaux = new QFrame(this);
    niveaux->setObjectName(QStringLiteral("Cadre1"));
    auto *ln = new QHBoxLayout(niveaux);
    // Button i stands for Niveau(i) in the connection below, so the buttons must keep the order of
    // that enumeration. The buttons have their own parent frame, which keeps their exclusive
    // choice apart from the period and currency buttons.
    for (int i = 0; i < 3; ++i) {
        Option[i] = new QRadioButton(niveaux);
        Option[i]->setObjectName(QStringLiteral("Option(%1)").arg(i));
        ln->addWidget(Option[i]);
    }
    ln->addStretch(1);

    auto etiquette = [this](const char *nom) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nom));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(twips(1200));
        return l;
    };
    auto liste = [this](const char *nom) {
        auto *c = new plat::ComboSaisie(this);
        c->setObjectName(QString::fromLatin1(nom));
        c->setTrie(true);
        c->setMinimumWidth(twips(1500));
        return c;
    };
    for (int i = 0; i < 3; ++i) {
        Etiquette[i] = new QLabel(this);
        Etiquette[i]->setObjectName(QStringLiteral("Etiquette(%1)").arg(i));
    }
    ListeProjet = liste("ListeProjet");
    ListeDonneur = liste("ListeDonneur");
    ListeSociete = liste("ListeSociete");
    Etiquette[0]->setBuddy(ListeProjet);
    Etiquette[1]->setBuddy(ListeDonneur);
    Etiquette[2]->setBuddy(ListeSociete);
    IntituleProjet = etiquette("IntituleProjet");
    CodeDonneur = etiquette("CodeDonneur");
    NomDonneur = etiquette("NomDonneur");
    CodeSociete = etiquette("CodeSociete");
    NomSociete = etiquette("NomSociete");

    Periode = new QGroupBox(this);
    Periode->setObjectName(QStringLiteral("Periode"));
    NonLettrees = new QRadioButton(QStringLiteral("Opérations &non lettrées"), Periode);
    NonLettrees->setObjectName(QStringLiteral("NonLettrees"));
    Toutes = new QRadioButton(QStringLiteral("&Toutes opérations du :"), Periode);
    Toutes->setObjectName(QStringLiteral("Toutes"));
    Du = new QLineEdit(Periode);
    Du->setObjectName(QStringLiteral("Du"));
    Du->setAccessibleName(QStringLiteral("Toutes opérations du"));
    // Ten characters hold a full day such as 31/12/2001.
    Du->setMaxLength(10);
    EtiquetteAu = new QLabel(QStringLiteral("a&u :"), Periode);
    EtiquetteAu->setObjectName(QStringLiteral("EtiquetteAu"));
    Au = new QLineEdit(Periode);
    Au->setObjectName(QStringLiteral("Au"));
    Au->setMaxLength(10);
    EtiquetteAu->setBuddy(Au);
    auto *lp = new QGridLayout(Periode);
    lp->addWidget(NonLettrees, 0, 0, 1, 4);
    lp->addWidget(Toutes, 1, 0);
    lp->addWidget(Du, 1, 1);
    lp->addWidget(EtiquetteAu, 1, 2);
    lp->addWidget(Au, 1, 3);

    Coche3 = new QCheckBox(QStringLiteral("Formatage tableau"), this);
    Coche3->setObjectName(QStringLiteral("Coche3"));
    PanelEuro = new QFrame(this);
    PanelEuro->setObjectName(QStringLiteral("PanelEuro"));
    PanelEuro->setFrameShape(QFrame::Panel);
    auto *le = new QHBoxLayout(PanelEuro);
    // monnaie() reads these buttons by index: 0 francs, 1 euros, 2 both.
    const char *devises[] = {"Francs", "Euros", "Les deux"};
    for (int i = 0; i < 3; ++i) {
        Voir[i] = new QRadioButton(QString::fromUtf8(devises[i]), PanelEuro);
        Voir[i]->setObjectName(QStringLiteral("Voir(%1)").arg(i));
        le->addWidget(Voir[i]);
    }

    cadre = new CadreExport(this);
    PanelDonneur = new QProgressBar(this);
    PanelDonneur->setObjectName(QStringLiteral("PanelDonneur"));
    PanelDonneur->setRange(0, 100);
    PanelDonneur->setAccessibleName(QStringLiteral("Avancement des clients"));
    PanelDonneur->hide();
    cadre->Panel->setAccessibleName(QStringLiteral("Avancement du projet"));

    Selection = new QPushButton(QStringLiteral("&Sélection..."), this);
    Selection->setObjectName(QStringLiteral("Selection"));
    Quitter = new QPushButton(QStringLiteral("&Quitter"), this);
    Quitter->setObjectName(QStringLiteral("Quitter"));

    auto *codes = new QGridLayout;
    codes->addWidget(Etiquette[0], 0, 0);
    codes->addWidget(ListeProjet, 0, 1);
    codes->addWidget(IntituleProjet, 0, 2);
    codes->addWidget(Etiquette[1], 1, 0);
    codes->addWidget(ListeDonneur, 1, 1);
    // The list and the code label share one cell, here and for the company below. choisirNiveau
    // shows at most one of the two, so they do not cover each other.
    codes->addWidget(CodeDonneur, 1, 1);
    codes->addWidget(NomDonneur, 1, 2);
    codes->addWidget(Etiquette[2], 2, 0);
    codes->addWidget(ListeSociete, 2, 1);
    codes->addWidget(CodeSociete, 2, 1);
    codes->addWidget(NomSociete, 2, 2);
    codes->setColumnStretch(2, 1);
    auto *boutons = new QVBoxLayout;
    boutons->addWidget(Selection);
    boutons->addWidget(Quitter);
    boutons->addStretch(1);
    auto *haut = new QHBoxLayout;
    haut->addWidget(niveaux, 1);
    haut->addLayout(boutons);
    auto *options = new QHBoxLayout;
    options->addWidget(Coche3);
    options->addStretch(1);
    options->addWidget(PanelEuro);
    auto *tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addLayout(codes);
    tout->addWidget(Periode);
    tout->addLayout(options);
    tout->addWidget(cadre, 1);
    tout->addWidget(PanelDonneur);

    // clicked is sent for the user's action, not for setChecked, so code that checks a level
    // button must call choisirNiveau itself, as Form_Load does.
    for (int i = 0; i < 3; ++i)
        connect(Option[i], &QRadioButton::clicked, this, [this, i] { choisirNiveau(Niveau(i)); });
    connect(ListeProjet, &plat::ComboSaisie::choisi, this, [this] { choisirCode(Niveau::Projet); });
    connect(ListeDonneur, &plat::ComboSaisie::choisi, this,
            [this] { choisirCode(Niveau::Donneur); });
    connect(ListeSociete, &plat::ComboSaisie::choisi, this,
            [this] { choisirCode(Niveau::Societe); });
    // The two dates count only for "Toutes", so they can be edited only while it is checked.
    connect(Toutes, &QRadioButton::toggled, this, [this](bool tout) {
        Du->setEnabled(tout);
        Au->setEnabled(tout);
    });
    connect(cadre->Coche1, &QCheckBox::toggled, this, &sencours::regleFormatage);
    connect(cadre->Coche2, &QCheckBox::toggled, this, &sencours::regleFormatage);
    connect(cadre->Commande1, &QPushButton::clicked, this, &sencours::ExporteEncours);
    connect(Selection, &QPushButton::clicked, this, [this] {
        // The dialog puts the normal cursor back before it shows. Its result is not needed here:
        // it writes the validated choice to Etat, where lignes reads it.
        CurseurAttente();
        rencours::choisir(this);
    });
    connect(Quitter, &QPushButton::clicked, this, &QWidget::close);
    cadre->garderEntreeDossiers(this);

    // As the window is drawn: the project level, the three boxes checked, nothing to export yet.
    Option[0]->setChecked(true);
    cadre->Coche1->setChecked(true);
    cadre->Coche2->setChecked(true);
    Coche3->setChecked(true);
    activerExport(false);
}

sencours::~sencours() = default;

// Sets the texts and the currency from the settings, opens the database and fills the lists, then
// enters the starting level. choisirNiveau comes last because it may select a company at once,
// which needs both the open database and the filled list.
void sencours::Form_Load()
{
    Etat &e = etat();
    if (e.TermesPerso) {
        // The numbers of the terms for project, client and company, in the order of the buttons
        // and labels.
        const int termes[3] = {2, 3, 1};
        for (int i = 0; i < 3; ++i) {
            Option[i]->setText(QStringLiteral("&") + terme(termes[i]));
            Etiquette[i]->setText(QStringLiteral(" ") + terme(termes[i]) + QStringLiteral(" :"));
        }
    } else {
        Option[0]->setText(QStringLiteral("&projet"));
        Option[1]->setText(QStringLiteral("&Donneur d'ordre"));
        Option[2]->setText(QStringLiteral("S&ociété"));
        Etiquette[0]->setText(QStringLiteral(" Projet :"));
        Etiquette[1]->setText(QStringLiteral(" Donneur d'ordre :"));
        Etiquette[2]->setText(QStringLiteral(" Société :"));
    }
    // The panel may be hidden, but its buttons still decide the currency of the export: the main
    // currency is checked here and monnaie() reads it in either case.
    PanelEuro->setVisible(oui(e.AutEuros));
    (plat::UCase(e.Monnaie) == QLatin1String("FRANC") ? Voir[0] : Voir[1])->setChecked(true);
    resize(twips(8350), twips(5760));
    if (QWidget *p = parentWidget())
        move((p->width() - width()) / 2, twips(240));

    // A database error is shown and the window still opens; lists not yet reached at that point
    // stay unfilled.
    try {
        m_base = plat::Base::ouvrir(e.BaseNom, e.BaseConnect);
        // Returns the first field of each row, which is all that a list of codes needs.
        auto codes = [this](const QString &sql) {
            QStringList r;
            QSqlQuery q = m_base.executer(sql);
            while (q.next())
                r << q.value(0).toString();
            return r;
        };
        if (oui(e.AutProjet))
            ListeProjet->remplir(codes(QStringLiteral("SELECT projet FROM projets")));
        ListeDonneur->remplir(codes(QStringLiteral("SELECT donneur FROM donneurs")));
        ListeSociete->remplir(codes(QStringLiteral("SELECT societe FROM societes")));
    } catch (const plat::ErreurBase &err) {
        erreurBase(err);
    }
    cadre->setMotif(e.ExtensionExport);
    cadre->setDossier(QDir::currentPath());

    e.ExprRequete.clear();
    // The period starts as the whole current year, 1 January to 31 December, written with the
    // program's date separator.
    const int annee = plat::aujourdhui().year();
    Du->setText(saisie::ecrireJour(QDate(annee, 1, 1), e.SepDate));
    Au->setText(saisie::ecrireJour(QDate(annee, 12, 31), e.SepDate));
    NonLettrees->setChecked(true);
    // "Toutes" has not been checked, so its toggled signal has not run; the dates are disabled
    // directly.
    Du->setEnabled(false);
    Au->setEnabled(false);
    Selection->setVisible(oui(e.EncoursPerso));
    plat::installerSelectionFocus(this, [] { SelectionnerTexte(); });

    // Without projects the first level disappears and the window starts on the client. setChecked
    // does not send clicked, hence the direct call to choisirNiveau.
    if (plat::UCase(plat::Trim(e.AutProjet)) == QLatin1String("NON")) {
        Option[1]->setChecked(true);
        Option[0]->hide();
        choisirNiveau(Niveau::Donneur);
    } else {
        choisirNiveau(Niveau::Projet);
    }
    CurseurNormal();
}

// Reads the formatting macro's name each time it runs. If the name is empty or "NONE", the
// formatting box is unchecked and hidden, and m_sansFormatage keeps regleFormatage from checking
// the hidden box again.
void sencours::Form_Activate()
{
    Etat &e = etat();
    e.MacroFormatage = LireCle(QStringLiteral("Logiciels"), QStringLiteral("Formatage"));
    const QString m = plat::Trim(e.MacroFormatage);
    if (m.isEmpty() || plat::UCase(m) == QLatin1String("NONE")) {
        m_sansFormatage = true;
        Coche3->setChecked(false);
        Coche3->hide();
    }
}

// Formatting requires both boxes of the export frame. Unchecking one also unchecks and disables
// Coche3; checking both again checks it, even if the user had unchecked it before.
void sencours::regleFormatage()
{
    const bool deux = cadre->Coche1->isChecked() && cadre->Coche2->isChecked();
    Coche3->setEnabled(deux);
    Coche3->setChecked(deux && !m_sansFormatage);
}

// Switches the period, the export button and the column choice together. The parameter hides the
// function of the same name, so the function is called as ::oui. The export becomes the default
// button only if the ToucheRetour setting is yes, and passing null takes that role away.
void sencours::activerExport(bool oui)
{
    Periode->setEnabled(oui);
    cadre->Commande1->setEnabled(oui);
    Selection->setEnabled(oui);
    if (::oui(etat().ToucheRetour))
        setBoutonDefaut(oui ? cadre->Commande1 : nullptr);
}

Niveau sencours::niveau() const
{
    if (Option[2]->isChecked())
        return Niveau::Societe;
    return Option[1]->isChecked() ? Niveau::Donneur : Niveau::Projet;
}

encours::Monnaie sencours::monnaie() const
{
    // "Les deux" is tested first; what is neither both nor francs is euros.
    if (Voir[2]->isChecked())
        return encours::Monnaie::LesDeux;
    return Voir[0]->isChecked() ? encours::Monnaie::Francs : encours::Monnaie::Euros;
}

// Empties what the previous level had chosen and disables the export until choisirCode runs.
// Without the clearing, a client or company left from the former level could end up in the titles
// or the row filter.
void sencours::choisirNiveau(Niveau n)
{
    for (plat::ComboSaisie *c : {ListeProjet, ListeDonneur, ListeSociete}) {
        c->setTexte(QString());
        c->setCurrentIndex(-1);
    }
    for (QLabel *l : {IntituleProjet, CodeDonneur, NomDonneur, CodeSociete, NomSociete})
        l->clear();
    m_projet.clear();
    m_donneur.clear();
    m_societe.clear();
    activerExport(false);

    // This writes to the shared choice: each change of level sets these two columns again, over
    // what the user had picked. At project level the project code is the same on every row, so the
    // person is shown instead; at the other levels it is the reverse. The rencours dialog can
    // change both afterwards.
    auto &colonnes = etat().EncoursColonnes;
    colonnes[encours::CIndividu] = n == Niveau::Projet;
    colonnes[encours::CProjet] = n != Niveau::Projet;
    // The client's name shows at project and client level. Its code is a label under a project, a
    // list at client level and absent at company level.
    const bool projet = n == Niveau::Projet, donneur = n != Niveau::Societe;
    for (QWidget *w : {static_cast<QWidget *>(Etiquette[0]), static_cast<QWidget *>(ListeProjet),
                       static_cast<QWidget *>(IntituleProjet)})
        w->setVisible(projet);
    for (QWidget *w : {static_cast<QWidget *>(Etiquette[1]), static_cast<QWidget *>(NomDonneur)})
        w->setVisible(donneur);
    ListeDonneur->setVisible(n == Niveau::Donneur);
    CodeDonneur->setVisible(projet);
    ListeSociete->setVisible(n == Niveau::Societe);
    CodeSociete->setVisible(n != Niveau::Societe);
    // A single company leaves nothing to choose, so it is taken at once. Its text must be set
    // before choisirCode, which reads the code from there.
    if (n == Niveau::Societe && ListeSociete->count() == 1) {
        ListeSociete->setCurrentIndex(0);
        ListeSociete->setTexte(ListeSociete->itemText(0));
        choisirCode(Niveau::Societe);
    }
}

// Follows the chosen code upwards: a project gives its client, a client gives its company. Each
// step fills the member used by the export and the labels on screen.
void sencours::choisirCode(Niveau n)
{
    try {
        // Returns the first row as a list, or an empty list if there is none. value(i) past the
        // end of a list gives an empty QVariant, so a missing row clears the labels without a
        // separate test.
        auto ligne = [this](const QString &sql, const QString &code) {
            QSqlQuery q = m_base.executer(sql, {code});
            QVariantList r;
            if (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    r << q.value(i);
            return r;
        };
        auto societe = [&](const QVariant &code) {
            m_societe = plat::Trim(code.toString());
            CodeSociete->setText(m_societe);
            NomSociete->setText(
                ligne(QStringLiteral("SELECT raison_soc FROM societes WHERE societe = ?"),
                      m_societe)
                    .value(0)
                    .toString());
        };
        auto donneur = [&](const QString &code) {
            const QVariantList d = ligne(
                QStringLiteral(
                    "SELECT donneur, raison_sociale, societe FROM donneurs WHERE donneur = ?"),
                code);
            // A known client takes the spelling stored in the database; an unknown one keeps the
            // code as given, with an empty name and an empty company.
            m_donneur = d.isEmpty() ? code : plat::Trim(d.value(0).toString());
            CodeDonneur->setText(m_donneur);
            NomDonneur->setText(d.value(1).toString());
            societe(d.value(2));
        };
        if (n == Niveau::Projet) {
            m_projet = plat::Trim(ListeProjet->texte());
            const QVariantList p = ligne(
                QStringLiteral("SELECT intitule, donneur FROM projets WHERE projet = ?"), m_projet);
            IntituleProjet->setText(p.value(0).toString());
            donneur(plat::Trim(p.value(1).toString()));
        } else if (n == Niveau::Donneur) {
            donneur(plat::Trim(ListeDonneur->texte()));
        } else {
            societe(ListeSociete->texte());
        }
    } catch (const plat::ErreurBase &err) {
        erreurBase(err);
    }
    activerExport(true);
}

// Checks the period, then lets CadreExport run the two steps given to it: one writes the rows, the
// other builds the arguments for the spreadsheet program.
void sencours::ExporteEncours()
{
    const Etat &e = etat();
    QString message;
    const auto periode =
        encours::lirePeriode(Toutes->isChecked(), Du->text(), Au->text(), e.SepDate, &message);
    // lirePeriode returns nothing when it refuses the dates and leaves the reason in message. The
    // focus goes to the first date if that does not read as a day, otherwise to the second.
    if (!periode) {
        // Nothing is touched: the dates are read before the file is looked at.
        plat::MsgBox(message, plat::vbExclamation);
        (saisie::lireJour(Du->text().trimmed(), e.SepDate).isValid() ? Au : Du)->setFocus();
        return;
    }
    CadreExport::Etapes etapes;
    // periode is a local captured by reference, so this step may run only while ExporteEncours is
    // still active. Each run makes its own Travail.
    etapes.lignes = [this, &periode](tableur::FichierTableur &f, const CadreExport::Avancement &a) {
        Travail t(f, a, *periode);
        lignes(t);
    };
    // Without formatting the file's path is the only argument; with it, the macro and the current
    // folder are passed on as well.
    etapes.arguments = [this](const QString &chemin) {
        if (!Coche3->isChecked())
            return QStringList{chemin};
        return tableur::argumentsTableur(chemin, true, etat().MacroFormatage, QDir::currentPath());
    };
    cadre->exporter(etapes);
    PanelDonneur->hide();
}

// Takes a copy of the choices, writes the titles, loads the small tables, then goes down the
// branch of the chosen level. The titles must come first because the rows are added to the same
// file in order.
void sencours::lignes(Travail &t)
{
    const Etat &e = etat();
    t.colonnes = e.EncoursColonnes;
    t.genres = e.EncoursEvnt;
    t.niveau = niveau();
    t.monnaie = monnaie();
    t.nature1 = e.Natures[0];
    // The client bar goes with the export: hidden again whatever way the rows end.
    struct Masquer
    {
        QProgressBar *b;
        ~Masquer() { b->hide(); }
    } masquer{PanelDonneur};
    // Only the company level walks through several clients, so only there is the second bar shown.
    // repaint draws it at once, without waiting for the event loop.
    if (t.niveau == Niveau::Societe) {
        PanelDonneur->setValue(0);
        PanelDonneur->show();
        PanelDonneur->repaint();
    }
    if (cadre->Coche2->isChecked())
        EcritTitresEncours(t);

    // The small tables once.
    {
        // Held in memory so that a row finds its person without a query of its own. The block ends
        // this query before the next one starts.
        QSqlQuery q =
            m_base.executer(QStringLiteral("SELECT individu, nom, societe FROM individus"));
        while (q.next())
            t.individus.insert(cle(q.value(0)), {q.value(1), q.value(2)});
    }
    {
        QSqlQuery q = m_base.executer(
            QStringLiteral("SELECT type_operation, libelle_typop, nature, ajoute FROM typop"));
        // A Null in ajoute converts to 0 and therefore counts as false, whereas a type that is not
        // in the table at all counts as true in EcritProjetEncours.
        while (q.next())
            t.types.insert(cle(q.value(0)), {q.value(1), q.value(2), q.value(3).toInt() != 0});
    }

    // The client was already found by choisirCode. If the project row is not found, p stays empty
    // and the title and budgets of the rows are empty too.
    if (t.niveau == Niveau::Projet) {
        t.donneur = m_donneur;
        QSqlQuery q = m_base.executer(
            QStringLiteral("SELECT intitule, budget, budget_Euro FROM projets WHERE projet = ?"),
            {m_projet});
        QVariantList p;
        if (q.next())
            p = {q.value(0), q.value(1), q.value(2)};
        EcritProjetEncours(t, m_projet, p);
    } else if (t.niveau == Niveau::Donneur) {
        EncoursDonneur(t);
    } else {
        EncoursSociete(t);
    }
}

// With formatting, four texts come before the column headings: the chosen codes, a blank, the
// title and a blank. At project or client level the first one holds the company, five tabs, then
// the project or client. Without formatting only the headings are written.
void sencours::EcritTitresEncours(Travail &t)
{
    if (Coche3->isChecked()) {
        QString niveau = termeOuDefaut(1) + QStringLiteral(" : ") + m_societe;
        if (t.niveau == Niveau::Projet)
            niveau +=
                QStringLiteral("\t\t\t\t\t") + termeOuDefaut(2) + QStringLiteral(" : ") + m_projet;
        else if (t.niveau == Niveau::Donneur)
            niveau +=
                QStringLiteral("\t\t\t\t\t") + termeOuDefaut(3) + QStringLiteral(" : ") + m_donneur;
        t.fichier.texte(niveau);
        t.fichier.texte(QString());
        t.fichier.texte(QStringLiteral("Encours préparation de facture"));
        t.fichier.texte(QString());
    }
    t.fichier.texte(
        encours::ligneTitres(encours::titres(t.colonnes, t.niveau, t.monnaie, termeOuDefaut(2),
                                             termeOuDefaut(3), termeOuDefaut(4), t.nature1)));
}

void sencours::EncoursSociete(Travail &t)
{
    // The client codes are read in full and the query closed before the projects and rows are
    // queried; the count is also needed for the percentage.
    QStringList donneurs;
    {
        QSqlQuery q =
            m_base.executer(QStringLiteral("SELECT donneur FROM donneurs WHERE societe = ?") +
                                plat::Base::ordreEcriture(),
                            {m_societe});
        while (q.next())
            donneurs << q.value(0).toString();
    }
    for (int i = 0; i < donneurs.size(); ++i) {
        // The bar moves when a client begins: three clients give 33, 66 and 100, so it stands at
        // 100 while the last is written. With no client the loop does not run and nothing is
        // divided by zero.
        PanelDonneur->setValue(int((i + 1) * 100 / donneurs.size()));
        PanelDonneur->repaint();
        // Sets the project bar back to zero for the new client.
        t.avancer(0, 1);
        t.donneur = donneurs.at(i);
        EncoursProjetsDonneur(t);
    }
}

void sencours::EncoursDonneur(Travail &t)
{
    const QVariant d = m_base.valeur(
        QStringLiteral("SELECT donneur FROM donneurs WHERE donneur = ?"), {plat::Trim(m_donneur)});
    if (d.isNull())
        return; // the client is gone: the file keeps its titles
    // The rows carry the code as stored in the database, not the trimmed one used for the search.
    t.donneur = d.toString();
    EncoursProjetsDonneur(t);
}

void sencours::EncoursProjetsDonneur(Travail &t)
{
    // Read whole first: the rows of each project are read while the projects are walked.
    QVector<std::pair<QString, QVariantList>> projets;
    {
        QSqlQuery q = m_base.executer(
            QStringLiteral("SELECT projet, intitule, budget, budget_Euro FROM projets "
                           "WHERE donneur = ?") +
                plat::Base::ordreEcriture(),
            {plat::Trim(t.donneur)});
        // The list holds title, francs budget and euro budget in that order, the same as in
        // lignes; EcritProjetEncours reads them by position.
        while (q.next())
            projets.push_back({q.value(0).toString(), {q.value(1), q.value(2), q.value(3)}});
    }
    for (const auto &[code, ligne] : projets)
        EcritProjetEncours(t, code, ligne);
}

// Writes the rows of one project, kind after kind: time, disbursements, other operations. It
// counts the rows first for the progress bar, then fills one record per row and writes those that
// encours::retenue accepts.
void sencours::EcritProjetEncours(Travail &t, const QString &projet, const QVariantList &ligne)
{
    Etat &e = etat();
    e.ProjetCourant = projet;
    // The searches use the trimmed code, while the row and ProjetCourant keep the code as
    // received.
    const QString code = plat::Trim(projet);
    static const char *const tables[3] = {"travailler", "debourser", "operations"};
    // The three lists name ten fields with the same meaning at each position, with NULL where a
    // table has no such field, so one loop reads them all. Position 1, for example, is
    // date_travail, date_debours or date_operation.
    static const char *const champs[3] = {"individu, date_travail, temps_travail, tarif_travail, "
                                          "tarif_euro, montant_travail, Mnt_Euro, lettrage, "
                                          "NULL, NULL",
                                          "individu, date_debours, NULL, NULL, NULL, "
                                          "montant_debours, debours_euro, lettrage, NULL, NULL",
                                          "NULL, date_operation, temps_operation, tarif_operation, "
                                          "tarif_euro, mnt_operation, Mnt_Euro, lettrage, "
                                          "societe, type_operation"};
    // Counts just the kinds that the loop below reads, so that n ends at total: 40 time rows and
    // 10 disbursements give 50. Rows later refused by the filter are counted on both sides.
    qint64 total = 0;
    for (int g = 0; g < 3; ++g)
        if (t.genres[g])
            total += m_base
                         .valeur(QStringLiteral("SELECT count(*) FROM %1 WHERE projet = ?")
                                     .arg(QLatin1String(tables[g])),
                                 {code})
                         .toLongLong();
    qint64 n = 0;
    t.avancer(0, total);
    // One record serves the whole project. The project's fields are set once here; the loop must
    // set each of the others for every row, or a value of the previous row would remain.
    encours::Ligne l;
    l.donneur = t.donneur;
    l.projet = projet;
    l.intitule = ligne.value(0);
    l.budgetF = ligne.value(1);
    l.budgetE = ligne.value(2);
    for (int g = 0; g < 3; ++g) {
        if (!t.genres[g])
            continue;
        // The index is also the value of the enumeration, so tables, champs, the flags in t.genres
        // and Genre must keep one order.
        l.genre = Genre(g);
        QSqlQuery q =
            m_base.executer(QStringLiteral("SELECT %1 FROM %2 WHERE projet = ?")
                                    .arg(QLatin1String(champs[g]), QLatin1String(tables[g])) +
                                plat::Base::ordreEcriture(),
                            {code});
        while (q.next()) {
            t.avancer(++n, total);
            l.individu = q.value(0);
            // Other operations select NULL as the person, so ind is null for them, as for an
            // unknown code; name and company of the person are then empty.
            const auto *ind = trouver(t.individus, l.individu);
            l.individuConnu = ind;
            l.nomIndividu = ind ? ind->nom : QVariant();
            l.societeIndividu = ind ? ind->societe : QVariant();
            l.date = q.value(1);
            l.temps = q.value(2);
            l.tarifF = q.value(3);
            l.tarifE = q.value(4);
            l.montantF = q.value(5);
            l.montantE = q.value(6);
            l.lettrage = q.value(7);
            l.societe = q.value(8);
            l.typeCode = q.value(9);
            // Only operations have a type code. Time and disbursement rows select NULL there and
            // get no type.
            const auto *type = trouver(t.types, l.typeCode);
            l.typeConnu = type;
            l.typeLibelle = type ? type->libelle : QVariant();
            l.typeNature = type ? type->nature : QVariant();
            // A row without a known type counts as added; only a type found in the table can say
            // otherwise.
            l.ajoute = !type || type->ajoute;
            // The filter comes after all the fields are set, since it judges the complete row
            // against the period and the company. A refused row has already moved the progress
            // bar.
            if (encours::retenue(l, t.periode, m_societe))
                t.fichier.ligne(encours::champs(l, t.colonnes, t.niveau, t.monnaie, t.nature1));
        }
    }
}
