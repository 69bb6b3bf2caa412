/*
 * Builds the entry window for the rows of table projets and opens the budget, schedule,
 * subscription and association dialogs on the project shown. The client drives the company, which
 * filters the signatories, and the product supplies its family. Moving to a row refills these
 * dependent parts, and a save first runs ControleSaisie, which brings up the page holding a wrong
 * field. Switches in etat() hide whole parts of the window and relax the matching checks.
 * EtatControle and NouvelleFiche in etat() carry the result of a check and the state of a new
 * record between the steps, so the dialogs open after a save attempt.
 */
#include "masterdata/fprojets.h"
#include "masterdata/fabonne.h"
#include "masterdata/fassoc2.h"
#include "masterdata/fbudgets.h"
#include "masterdata/fecheanc.h"
#include "masterdata/reglesfiches.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/horloge.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

// Called in the initializer list, before the members exist, which is why it is a free function
// without access to the window. The names of table and key must match the database.
static FenetreFiche::Valeurs valeursProjets()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("fprojets");
    v.titre = QStringLiteral("Projets");
    v.table = QStringLiteral("projets");
    v.cle = QStringLiteral("projet");
    v.largeurCle = 8;
    v.legende = QStringLiteral("Projets");
    v.libelleCle = QStringLiteral("Projet :");
    v.terme = 2;
    v.hauteur = 6560;
    v.largeur = 8745;
    return v;
}

// Heights the hidden parts give back.
static constexpr int kHauteurLettre = 300;
// Same unit as hauteurTwips(), from which chargementPropre subtracts both values: with billing and
// products switched off the window becomes 300 + 720 = 1020 twips lower.
static constexpr int kHauteurProduit = 720;

// Today's date in the short form with the separator from the settings, so that the pre-filled
// dates and the defaults of the date checks are written alike.
static QString dateDuJour()
{
    return plat::dateCourte(plat::aujourdhui(), etat().SepDate);
}

// The combos are made first and placed in their frames later, so the order of creation is
// independent of the order on screen. Some callbacks set on the way read Soc and m_familleProduit,
// which are created further down; none of them may run before the constructor has reached those
// lines.
fprojets::fprojets(QWidget *parent) : FenetreFiche(valeursProjets(), parent)
{
    // Combos in the order their labels are looked up: client, type, manager, signatory,
    // product, family.
    Etiquette_client = etiquette(QStringLiteral("Donneur d'ordres :"));
    m_client =
        &comboCode(QStringLiteral("Box1"), QStringLiteral("texte1"), QStringLiteral("donneur"), 8,
                   QStringLiteral("DONNEURS"), QStringLiteral("donneurs"),
                   QStringLiteral("donneur"), QStringLiteral("raison_sociale"), Etiquette_client);
    Etiquette_type = etiquette(QStringLiteral("Type de projet :"));
    m_type = &comboCode(QStringLiteral("Box2"), QStringLiteral("texte2"),
                        QStringLiteral("type_de_projet"), 2, QStringLiteral("TYPPROJ"),
                        QStringLiteral("typproj"), QStringLiteral("type_de_projet"),
                        QStringLiteral("libelle_typproj"), Etiquette_type, QString(), false);
    Etiquette_responsable = etiquette(QStringLiteral("Responsable du projet :"));
    m_responsable = &comboCode(QStringLiteral("Box11"), QStringLiteral("texte11"),
                               QStringLiteral("responsable"), 30, QStringLiteral("RESPONSABLE"),
                               QStringLiteral("individus"), QStringLiteral("individu"),
                               QStringLiteral("nom"), Etiquette_responsable);
    auto *lSignataire = etiquette(QStringLiteral("Signataire :"));
    m_signataire =
        &comboCode(QStringLiteral("Box13"), QStringLiteral("Texte13"), QStringLiteral("individu"),
                   8, QStringLiteral("INDIVIDUS"), QStringLiteral("individus"),
                   QStringLiteral("individu"), QStringLiteral("nom"), lSignataire);
    Etiquette_produit = etiquette(QStringLiteral("Produit :"));
    m_produit =
        &comboCode(QStringLiteral("Box17"), QStringLiteral("Texte17"), QStringLiteral("produit"), 4,
                   QStringLiteral("PRODUITS"), QStringLiteral("produits"),
                   QStringLiteral("produit"), QStringLiteral("libelle_prod"), Etiquette_produit);
    Etiquette_famille = etiquette(QStringLiteral("Famille de produit :"));
    m_famille = &comboCode(QStringLiteral("Box18"), QStringLiteral("Texte18"),
                           QStringLiteral("famille_prod"), 4, QStringLiteral("FAMPROD"),
                           QStringLiteral("famprod"), QStringLiteral("famille_prod"),
                           QStringLiteral("libelle_fam"), Etiquette_famille);
    Box1 = m_client->combo;
    texte1 = m_client->cache;
    Box2 = m_type->combo;
    texte2 = m_type->cache;
    Box11 = m_responsable->combo;
    texte11 = m_responsable->cache;
    Box13 = m_signataire->combo;
    Texte13 = m_signataire->cache;
    Etiquette19 = m_signataire->libelle;
    // The label comes from inside the ComboCode and is named here, because it is also cleared by
    // hand when no row is shown.
    Etiquette19->setObjectName(QStringLiteral("Etiquette19"));
    Box17 = m_produit->combo;
    Texte17 = m_produit->cache;
    Box18 = m_famille->combo;
    Texte18 = m_famille->cache;
    // Read-only, because this box also serves as the plain display of the family when the family
    // combo is hidden; its code then comes from the chosen product.
    Texte18->setReadOnly(true);
    libelle_fam = m_famille->libelle;
    libelle_fam->setObjectName(QStringLiteral("libelle_fam"));
    // The signatory is one of the individuals of the client's company.
    m_signataire->garder = [this](const QSqlQuery &q) {
        return plat::Trim(q.value(QStringLiteral("societe")).toString()) == plat::Trim(Soc->text());
    };
    // Another client may belong to another company, so the list of signatories has to be filled
    // again after the choice.
    m_client->apresChoix = [this] { RemplirSignataires(); };
    // A product brings its own family. The code goes to the combo for display and to Texte18 for
    // the column, then lireLibelle fetches the wording that belongs to it.
    m_produit->apresChoix = [this] {
        Box18->setTexte(m_familleProduit->text());
        Texte18->setText(m_familleProduit->text());
        lireLibelle(*m_famille);
    };
    // A family picked by hand replaces the one taken from the product, in the bound box as well.
    m_famille->apresChoix = [this] { Texte18->setText(Box18->texte()); };

    // Key, client and type
    Cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g1 = grille(Cadre1);
    placerCle(g1, 0);
    Clos1 = champ(QStringLiteral("Clos1"), QStringLiteral("statut"), 0, nullptr);
    Clos1->setReadOnly(true);
    Clos1->setAccessibleName(QStringLiteral("Statut"));
    Clos1->setToolTip(QStringLiteral("Cliquer pour rouvrir un projet soldé"));
    // A read-only line edit has no click signal, so the window watches its events and eventFilter
    // turns a click or the space bar into Clos1_Click.
    Clos1->installEventFilter(this);
    g1->addWidget(Clos1, 0, 2);
    Etiquette_societe = etiquette(QStringLiteral("Société :"));
    Soc = etiquette(QString());
    Soc->setObjectName(QStringLiteral("Soc"));
    Soc->setFrameShape(QFrame::Panel);
    Soc->setFrameShadow(QFrame::Sunken);
    Etiquette_societe->setBuddy(Soc);
    // Soc is filled from the client's row, not from the project: column societe of table donneurs.
    // It is the value that the signatory filter compares with.
    m_client->recherche->lier(Soc, QStringLiteral("societe"));
    g1->addWidget(Etiquette_societe, 1, 0);
    g1->addWidget(Soc, 1, 1);
    placer(g1, 2, Etiquette_client, *m_client);
    placer(g1, 3, Etiquette_type, *m_type);

    // Title, descriptions, manager, signatory, letter template
    Cadre2 = cadre(QStringLiteral("Cadre2"));
    QGridLayout *g2 = grille(Cadre2);
    Etiquette_intitule = etiquette(QStringLiteral("Intitulé du projet :"));
    g2->addWidget(Etiquette_intitule, 0, 0);
    texte3 = champ(QStringLiteral("texte3"), QStringLiteral("intitule"), 30, Etiquette_intitule);
    g2->addWidget(texte3, 0, 1, 1, 3);
    Etiquette_description = etiquette(QStringLiteral("Description du projet :"));
    g2->addWidget(Etiquette_description, 1, 0);
    texte4 =
        champ(QStringLiteral("texte4"), QStringLiteral("descriptif_1"), 50, Etiquette_description);
    g2->addWidget(texte4, 1, 1, 1, 3);
    texte5 =
        champ(g2, 2, 1, QString(), QStringLiteral("texte5"), QStringLiteral("descriptif_2"), 50, 3);
    texte5->setAccessibleName(QStringLiteral("Description, suite"));
    placer(g2, 3, Etiquette_responsable, *m_responsable);
    placer(g2, 4, lSignataire, *m_signataire);
    Etiquette_lettre = etiquette(QStringLiteral("Lettre type :"));
    Box12 = new plat::ComboSaisie(this);
    Box12->setObjectName(QStringLiteral("Box12"));
    Box12->setTrie(true);
    Etiquette_lettre->setBuddy(Box12);
    // Typed or chosen, the template goes to the column as it stands.
    donnees->lier(Box12, QStringLiteral("lettre_type"));
    g2->addWidget(Etiquette_lettre, 5, 0);
    g2->addWidget(Box12, 5, 1);
    // Hidden but bound: the creation date is written by preremplirNouveau and travels with the row
    // without the user seeing it.
    texte10 = champ(QStringLiteral("texte10"), QStringLiteral("date_creation"), 0, nullptr);
    texte10->hide();

    // Product and family
    Cadre3 = cadre(QStringLiteral("Cadre3"));
    QGridLayout *g3 = grille(Cadre3);
    placer(g3, 0, Etiquette_produit, *m_produit);
    placer(g3, 1, Etiquette_famille, *m_famille);
    // Texte18 gets a cell of its own in the family row; chargementPropre shows either this box or
    // Box18, never both.
    g3->addWidget(Texte18, 1, 1);
    // A hidden label used as storage: the product lookup writes the product's family code here,
    // and the product callback and repositionFin read it back.
    m_familleProduit = new QLabel(this);
    m_familleProduit->hide();
    m_produit->recherche->lier(m_familleProduit, QStringLiteral("famille_prod"));

    // The Budgets page and the accounts page, at the same place
    m_pages = new QStackedWidget(this);
    Cadre4 = cadre(QStringLiteral("Cadre4"));
    QGridLayout *g4 = grille(Cadre4);
    texte14 = champ(g4, 0, 1, QStringLiteral("Date début :"), QStringLiteral("texte14"),
                    QStringLiteral("date_debut"), 10);
    texte15 = champ(g4, 0, 3, QStringLiteral("Date fin :"), QStringLiteral("texte15"),
                    QStringLiteral("date_fin"), 10);
    texte6 = champ(g4, 1, 1, QStringLiteral("Temps prévu :"), QStringLiteral("texte6"),
                   QStringLiteral("temps_prevu"), 8);
    texte6->setAlignment(Qt::AlignRight);
    unit = etiquette(QString());
    unit->setObjectName(QStringLiteral("unit"));
    g4->addWidget(unit, 1, 2);
    Monnaies::Options budgetNonRogne;
    budgetNonRogne.rogner = false;
    const auto budget =
        paireMontants(g4, 2, 1, QStringLiteral("Budget prévu :"), QStringLiteral("texte7"),
                      QStringLiteral("budget"), QStringLiteral("Texte7E"),
                      QStringLiteral("budget_Euro"), 12, budgetNonRogne);
    texte7 = budget.francs;
    Texte7E = budget.euros;
    Cde_Bud = new QPushButton(QStringLiteral("&Budgets..."), this);
    Cde_Bud->setObjectName(QStringLiteral("Cde_Bud"));
    Cde_Bud->setAutoDefault(false);
    g4->addWidget(Cde_Bud, 2, 3, Qt::AlignRight);
    m_pages->addWidget(Cadre4);
    Cadre5 = cadre(QStringLiteral("Cadre5"));
    QGridLayout *g5 = grille(Cadre5);
    Etiquette_debours = etiquette(QStringLiteral("Compte de débours :"));
    g5->addWidget(Etiquette_debours, 0, 0);
    texte9 = champ(QStringLiteral("texte9"), QStringLiteral("cpt_debours"), 8, Etiquette_debours);
    g5->addWidget(texte9, 0, 1);
    auto *lVente = etiquette(QStringLiteral("Compte général vente :"));
    cptVente = etiquette(QString());
    cptVente->setObjectName(QStringLiteral("cpt_vente"));
    cptVente->setFrameShape(QFrame::Panel);
    cptVente->setFrameShadow(QFrame::Sunken);
    lVente->setBuddy(cptVente);
    // The sales account belongs to the project type, so it is read through the type's lookup and
    // shown in a label; the user cannot edit it here.
    m_type->recherche->lier(cptVente, QStringLiteral("cpt_vente"));
    g5->addWidget(lVente, 0, 2);
    g5->addWidget(cptVente, 0, 3);
    texte8 = champ(g5, 1, 1, QStringLiteral("Compte analytique :"), QStringLiteral("texte8"),
                   QStringLiteral("analytique"), 6);
    texte16 = champ(g5, 2, 1, QStringLiteral("Date cloture :"), QStringLiteral("texte16"),
                    QStringLiteral("cloture"), 10);
    Clos2 = etiquette(QStringLiteral("Dernière facture :"));
    Clos2->setObjectName(QStringLiteral("Clos2"));
    // The last invoice is more than a display: Clos1_Click reads this box to decide whether a
    // closed project may be reopened.
    Clos3 = champ(QStringLiteral("Clos3"), QStringLiteral("derniere_piece"), 0, Clos2);
    Clos3->setReadOnly(true);
    g5->addWidget(Clos2, 2, 2);
    g5->addWidget(Clos3, 2, 3);
    m_pages->addWidget(Cadre5);

    // The bottom panel: the schedule, the page switch, the subscription
    Bas = new QWidget(this);
    Bas->setObjectName(QStringLiteral("Bas"));
    auto *hb = new QHBoxLayout(Bas);
    hb->setContentsMargins(0, 0, 0, 0);
    Cde_Ech = new QPushButton(QStringLiteral("         &Echéancier..."), Bas);
    Cde_Ech->setObjectName(QStringLiteral("Cde_Ech"));
    Cde_Ech->setAutoDefault(false);
    Opt1 = new QRadioButton(QStringLiteral("Bu&dgets"), Bas);
    Opt1->setObjectName(QStringLiteral("Opt1"));
    Opt2 = new QRadioButton(QStringLiteral("C&omptes"), Bas);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    Cde_Crit = new QToolButton(Bas);
    Cde_Crit->setObjectName(QStringLiteral("Cde_Crit"));
    Cde_Crit->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Cde_Crit->setAccessibleName(QStringLiteral("Critères d'abonnement"));
    Cde_Crit->setToolTip(Cde_Crit->accessibleName());
    hb->addWidget(Cde_Ech);
    hb->addStretch(1);
    hb->addWidget(Opt1);
    hb->addWidget(Opt2);
    hb->addStretch(1);
    hb->addWidget(Cde_Crit);

    Cde_Assoc = new QPushButton(QStringLiteral("Asso&cier..."), this);
    Cde_Assoc->setObjectName(QStringLiteral("Cde_Assoc"));
    Cde_Assoc->setAutoDefault(false);
    rangeeBoutons()->addWidget(Cde_Assoc);

    // The connections use clicked, which setChecked does not emit. So montrerPage can tick a
    // button from code without starting Opt1_Click or Opt2_Click and moving the focus.
    connect(Opt1, &QRadioButton::clicked, this, [this] { Opt1_Click(); });
    connect(Opt2, &QRadioButton::clicked, this, [this] { Opt2_Click(); });
    connect(Cde_Assoc, &QPushButton::clicked, this, [this] { Cde_Assoc_Click(); });
    connect(Cde_Ech, &QPushButton::clicked, this, [this] { Cde_Ech_Click(); });
    connect(Cde_Crit, &QToolButton::clicked, this, [this] { Cde_Crit_Click(); });
    connect(Cde_Bud, &QPushButton::clicked, this, [this] { Cde_Bud_Click(); });

    disposer({Cadre1, Cadre2, Cadre3, m_pages, Bas});
    setProperty("HelpContextID", 53);
}

// A product (or family) switch missing from the settings counts as "OUI": the lists are
// filled and checked, so a project can be saved.
bool fprojets::produits()
{
    // Upper case is applied first, so "non" and "Non" also switch products off; an empty or
    // unknown value leaves them on.
    return etat().AutProduit.toUpper() != QLatin1String("NON");
}

// Families depend on products: with AutProduit at "NON" the result is false whatever AutFamille
// holds.
bool fprojets::familles()
{
    return produits() && etat().AutFamille.toUpper() != QLatin1String("NON");
}

// Rewrites the labels with the user's own terms. With terme(2) equal to "Dossier", the title label
// becomes "Intitulé Dossier :" and the record bar shows "Dossier".
void fprojets::appliquerTermes()
{
    const QString projet = terme(2);
    Data1->setCaption(projet);
    Etiquette_client->setText(terme(3) + QStringLiteral(" :"));
    Etiquette_type->setText(QStringLiteral("Type ") + projet + QStringLiteral(" :"));
    Etiquette_intitule->setText(QStringLiteral("Intitulé ") + projet + QStringLiteral(" :"));
    Etiquette_description->setText(QStringLiteral("Description ") + projet + QStringLiteral(" :"));
    // The order matters: Initiale is set from the first letter of terme(6), CalculerElision runs,
    // and only then is Elision read for the label. For "frais" the initial is "f".
    etat().Initiale = terme(6).left(1);
    CalculerElision();
    Etiquette_debours->setText(QStringLiteral("Compte ") + etat().Elision + terme(6) +
                               QStringLiteral(" :"));
    Etiquette_responsable->setText(QStringLiteral("Responsable ") + projet + QStringLiteral(" :"));
    Etiquette_societe->setText(terme(1) + QStringLiteral(" :"));
    Etiquette_produit->setText(terme(11) + QStringLiteral(" :"));
    Etiquette_famille->setText(QStringLiteral("Famille de ") + terme(12) + QStringLiteral(" :"));
    if (terme(9) != QLatin1String("Abonnement")) {
        // A tool button in its default style shows its text only when it has no icon, so the icon
        // goes first. The accessible name is emptied to let the new text speak for the button.
        Cde_Crit->setIcon(QIcon());
        Cde_Crit->setText(QStringLiteral("&Critères ") + terme(9) + QStringLiteral("..."));
        Cde_Crit->setAccessibleName(QString());
    }
}

// Fits the window to the settings: it fills the letter list, hides the parts that are switched
// off, and adds up the height to give back before applying it once at the end.
void fprojets::chargementPropre()
{
    unit->setText(QStringLiteral("(En ") + etat().Unite + QStringLiteral(")"));
    // The templates of covering letters in the folder of the program's start, read once.
    QDir dossier(QDir::currentPath());
    m_lettres.clear();
    // QDir name filters ignore case by default, so both "lettre1.rpt" and "LETTRE1.RPT" enter the
    // list, while "facture.rpt" does not. The list is cleared first, so a repeated call does not
    // double the names.
    for (const QString &f : dossier.entryList({QStringLiteral("l*.rpt")}, QDir::Files))
        m_lettres << plat::Trim(f);
    Box12->remplir(m_lettres);

    int hauteur = hauteurTwips();
    // Hiding this button gives no height back, since it shares the bottom row with other controls.
    if (etat().AutAbonnement.toUpper() == QLatin1String("NON"))
        Cde_Crit->hide();
    if (etat().AutFacturation.toUpper() == QLatin1String("NON")) {
        // The casts give the braced list a single element type; without them the loop could not
        // deduce one from labels, buttons and combos.
        for (QWidget *w : {static_cast<QWidget *>(Etiquette_lettre), static_cast<QWidget *>(Box12),
                           static_cast<QWidget *>(Opt1), static_cast<QWidget *>(Opt2),
                           static_cast<QWidget *>(Cde_Crit), static_cast<QWidget *>(Cde_Ech)})
            w->hide();
        hauteur -= kHauteurLettre;
    }
    if (!produits()) {
        Cadre3->hide();
        hauteur -= kHauteurProduit;
    }
    const bool famille = familles();
    // With families off, the user still sees the code in the read-only box but has no list to
    // choose from.
    Box18->setVisible(famille);
    Texte18->setVisible(!famille);
    if (etat().AutTache.toUpper() == QLatin1String("NON"))
        Cde_Bud->hide();
    setHauteur(hauteur);
    // The window opens on the Budgets page, with the radio button set to match.
    montrerPage(false);
    etat().NouvelleFiche = false;
}

bool fprojets::pageComptes() const
{
    return m_pages->currentWidget() == Cadre5;
}

// The one place that changes the page: it moves the stack and the radio button together, so the
// two cannot disagree. Code that wants another page should call this and not touch m_pages
// directly.
void fprojets::montrerPage(bool comptes)
{
    m_pages->setCurrentWidget(comptes ? static_cast<QWidget *>(Cadre5) : Cadre4);
    (comptes ? Opt2 : Opt1)->setChecked(true);
}

// The page is shown before the focus moves, since a widget on a hidden page cannot receive it.
void fprojets::Opt1_Click()
{
    montrerPage(false);
    mettreFocus(texte14);
}

void fprojets::Opt2_Click()
{
    montrerPage(true);
    mettreFocus(texte9);
}

// Rewrites both budget amounts in the display pattern as a row arrives. A text that lireMonnaie
// cannot read is left as it is, and the guard stands until both boxes are done.
void fprojets::repositionDebut()
{
    GardeControle remplissage;
    for (QLineEdit *b : {texte7, Texte7E})
        if (const auto m = plat::lireMonnaie(b->text()))
            b->setText(plat::Format(*m, plat::MotifMontant));
}

// Completes the parts that depend on other boxes, once the row is in place: family, signatories
// and closing fields.
void fprojets::repositionFin()
{
    if (produits() && familles()) {
        // The family shown is the product's.
        Box18->setTexte(m_familleProduit->text());
        lireLibelle(*m_famille);
    }
    // The list is filled first and the code put back afterwards from Texte13, the bound box. In
    // the reverse order, refilling could disturb what the combo shows.
    RemplirSignataires();
    Box13->setTexte(Texte13->text());
    // The comparison ignores case but not spaces. The last invoice and its label appear only for a
    // closed project.
    const bool clos = Clos1->text().toUpper() == QLatin1String("CLOS");
    Clos2->setVisible(clos);
    Clos3->setVisible(clos);
}

// Reloads the list through the garder filter set in the constructor. With "S1" in Soc, an
// individual whose company is "S1 " is kept, since both sides are trimmed, and one of "S2" is left
// out.
void fprojets::RemplirSignataires()
{
    chargerListe(*m_signataire);
}

// Clears the displays that could keep the previous project's wording when no row is left. A code
// in clef0 means that a row is shown, and nothing is touched.
void fprojets::viderSansLigne()
{
    if (!plat::Trim(clef0->text()).isEmpty())
        return;
    Etiquette19->clear();
    Box18->setTexte(QString());
    libelle_fam->clear();
}

// Gives a new project values that can pass the date and number checks at once: today as creation
// and start date, an end date computed from today, and zero for time and budget.
void fprojets::preremplirNouveau()
{
    const auto d = fiches::datesProjetDonneur(plat::aujourdhui());
    texte10->setText(dateDuJour());
    texte14->setText(dateDuJour());
    texte15->setText(plat::dateCourte(d.fin, etat().SepDate));
    texte6->setText(QStringLiteral("0"));
    texte7->setText(QStringLiteral("0")); // the euros follow only while francs are shown
    texte9->setText(etat().CompteDebours);
    // The far date stands for a project not yet closed; ControleSaisie uses the same text as the
    // default for this box.
    texte16->setText(QStringLiteral("31/12/2999"));
    // The signatory's name and the family are cleared by hand, or the new project would show those
    // of the row seen before.
    Etiquette19->clear();
    Box18->setTexte(QString());
    libelle_fam->clear();
}

// Brings the Budgets page forward before the checks when billing is set to "OUI"; a failure on the
// accounts page switches over again through echecSurPage.
void fprojets::avantControle()
{
    if (etat().AutFacturation.toUpper() == QLatin1String("OUI"))
        montrerPage(false);
}

void fprojets::apresCommande(Commande c)
{
    switch (c) {
    case Commande::Nouveau:
        // The flag stays up until a save succeeds or the record is abandoned by another command.
        etat().NouvelleFiche = true;
        break;
    case Commande::MiseAJour:
        viderSansLigne();
        // A row the database refused is still to be saved before a dialog opens on it.
        if (ligneEcrite())
            etat().NouvelleFiche = false;
        break;
    case Commande::Suppression:
        // Deleting the last project leaves no row to overwrite the old wording, so it is cleared
        // here.
        viderSansLigne();
        etat().NouvelleFiche = false;
        break;
    case Commande::Actualisation:
    case Commande::Recherche:
    case Commande::Quitter:
        etat().NouvelleFiche = false;
        break;
    }
}

QWidget *fprojets::premierControle() const
{
    // The client box comes first among the fields, since the company and the list of signatories
    // follow from it.
    return Box1;
}

// Reports a failed check on a field that may sit on the hidden page. For texte16, inside Cadre5,
// the accounts page comes up; for texte14, inside Cadre4, the Budgets page does; a field outside
// both leaves the page alone.
void fprojets::echecSurPage(const QString &message, QWidget *champ)
{
    // A field of the page not shown is brought into view first.
    if (Cadre5->isAncestorOf(champ))
        montrerPage(true);
    else if (Cadre4->isAncestorOf(champ))
        montrerPage(false);
    echec(message, champ);
}

// Returns true when dateRelue accepts the box, with parDefaut as the fallback it is given. On
// false the failure has already been reported, so the caller only has to return. The text in debut
// opens the message and names the date concerned.
bool fprojets::controlerDate(QLineEdit *champ, const QString &debut, const QString &parDefaut)
{
    if (dateRelue(champ, parDefaut))
        return true;
    echecSurPage(fiches::messageDate(debut, etat().SepDate), champ);
    return false;
}

// Tests the fields in order and leaves at the first failure, so the user gets one message at a
// time. Fields of the upper frames use echec, since those frames are not paged; fields of the two
// pages go through echecSurPage.
void fprojets::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
    const bool perso = termesPerso();
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("projet")), texte0);
    if (!dansListe(*m_client))
        return echec(perso ? terme(3) + QStringLiteral(" invalide")
                           : QStringLiteral("Donneur d'ordres inconnu"),
                     Box1);
    if (!dansListe(*m_type))
        return echec(perso ? QStringLiteral("Type de ") + terme(2) + QStringLiteral(" invalide")
                           : QStringLiteral("Type de projet inconnu"),
                     Box2);
    // Trailing spaces are dropped before the test, so a title made of blanks is refused.
    if (plat::RTrim(texte3->text()).isEmpty())
        return echec(QStringLiteral("Vous devez saisir un intitulé"), texte3);
    if (!dansListe(*m_responsable))
        return echec(QStringLiteral("Responsable inconnu"), Box11);
    if (!dansListe(*m_signataire))
        return echec(QStringLiteral("Signataire inconnu"), Box13);
    // Tested only while products are in use: with the frame hidden, the user would have no way to
    // correct a refused product.
    if (produits() && !dansListe(*m_produit))
        return echec(perso ? terme(11) + QStringLiteral(" invalide")
                           : QStringLiteral("Produit inconnu"),
                     Box17);
    // The same holds for the family, which can be chosen only while its combo is visible.
    if (familles() && !dansListe(*m_famille))
        return echec(perso ? QStringLiteral("Famille de ") + terme(12) + QStringLiteral(" invalide")
                           : QStringLiteral("Famille de produit inconnue"),
                     Box18);
    // Start and end dates fall back on today, the closing date on the far date in 2999. Each call
    // reports its own failure, hence the bare returns.
    if (!controlerDate(texte14, QStringLiteral("La date de début "), dateDuJour()))
        return;
    if (!controlerDate(texte15, QStringLiteral("La date de fin "), dateDuJour()))
        return;
    if (!controlerDate(texte16, QStringLiteral("La date  de cloture"),
                       QStringLiteral("31/12/2999")))
        return;
    if (!plat::IsNumeric(texte6->text()))
        return echecSurPage(QStringLiteral("Le temps prévu doit être numérique"), texte6);
    if (!plat::IsNumeric(texte7->text()))
        return echecSurPage(QStringLiteral("Le budget prévu doit être numérique"),
                            Voir->isChecked() ? texte7 : Texte7E);
}

// Lists the tables where the project's code may still be in use, each with the message for that
// case. The subscription, budget lines and schedule are absent on purpose: avantSuppression
// deletes them together with the project.
void fprojets::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    const QString projet = QStringLiteral("projet");
    const bool perso = termesPerso();
    referencee(
        {{QStringLiteral("affecter"), projet, QStringLiteral("Des tarifs existent")},
         {QStringLiteral("travailler"), projet, QStringLiteral("Des lignes de temps existent")},
         {QStringLiteral("associer"), projet, QStringLiteral("Des associations existent")},
         {QStringLiteral("debourser"), projet,
          perso ? QStringLiteral("Des lignes de ") + terme(6) + QStringLiteral(" existent")
                : QStringLiteral("Des lignes de débours existent")},
         {QStringLiteral("operations"), projet,
          perso ? QStringLiteral("Des ") + terme(8) + QStringLiteral(" existent")
                : QStringLiteral("Des opérations existent")}});
}

void fprojets::avantSuppression()
{
    // With the project, in its transaction: its subscription, its budget lines and its billing
    // schedule, which a later project of the same code would otherwise inherit.
    const QString code = cleCourante();
    // The table name is put into the text because SQL cannot bind an identifier; it comes from
    // this fixed list. The code is bound as a parameter, giving for example "DELETE FROM budgets
    // WHERE projet = ?". A new table that belongs to the project must be added here.
    for (const char *table : {"abonnement", "budgets", "echeances"})
        base().executerModif(
            QStringLiteral("DELETE FROM %1 WHERE projet = ?").arg(QLatin1String(table)), {code});
}

// Handles the two gestures on the status box and passes the rest to the base class, whose own
// filtering must keep working.
bool fprojets::eventFilter(QObject *o, QEvent *e)
{
    if (o == Clos1) {
        const bool clic = e->type() == QEvent::MouseButtonRelease;
        const bool touche =
            e->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space);
        if (clic || touche) {
            Clos1_Click();
            // The space key is consumed, but the mouse release goes on to the line edit, which
            // still needs it to finish its own click handling.
            return touche;
        }
    }
    return FenetreFiche::eventFilter(o, e);
}

// Empties the status only when it is filled and no last invoice exists. "CLOS" with an empty Clos3
// becomes empty; "CLOS" with an invoice number stays.
void fprojets::Clos1_Click()
{
    // A project closed by a final invoice stays closed; one closed in bulk reopens at the save.
    if (!plat::Trim(Clos1->text()).isEmpty() && plat::Trim(Clos3->text()).isEmpty())
        Clos1->clear();
}

// Gives the code on which a dialog may open, or an empty string when it must not. The save comes
// first because it can change the answer: a new record that has been written has a code, while one
// still unsaved gives nothing.
QString fprojets::codePourDialogue()
{
    if (!enregistrerAvantDialogue())
        return QString();
    if (donnees->estVide() || enNouveau())
        return QString();
    return cleCourante();
}

void fprojets::Cde_Assoc_Click()
{
    const QString code = codePourDialogue();
    if (!code.isEmpty())
        Fassoc2::ouvrir(this, code);
}

// Opens the subscription criteria on the saved project. An empty code ends the method before the
// wait cursor is set, so no cursor is left behind.
void fprojets::Cde_Crit_Click()
{
    const QString code = codePourDialogue();
    if (code.isEmpty())
        return;
    CurseurAttente();
    fabonne::ouvrir(this, code);
    plat::libererVerrous();
}

void fprojets::Cde_Ech_Click()
{
    const QString code = codePourDialogue();
    if (code.isEmpty())
        return;
    CurseurAttente();
    Fecheanc::ouvrir(this, code);
    // The locks are released after ouvrir returns, as in Cde_Crit_Click.
    plat::libererVerrous();
}

// Opens the budget dialog and receives its pending lines in a callback. It does not use
// codePourDialogue, because there an empty code means stop, whereas here it is a valid argument.
void fprojets::Cde_Bud_Click()
{
    if (!enregistrerAvantDialogue())
        return;
    // Without a project shown the dialog lets the user choose one, and hands nothing back.
    const QString code = donnees->estVide() || enNouveau() ? QString() : cleCourante();
    Fbudgets::ouvrir(this, code, [this](const Fbudgets &dialogue) {
        // The question is put before the transaction begins, so the database is not held while the
        // user thinks. The answer decides only about the totals; the lines are written either way.
        const bool totaux = plat::MsgBox(QStringLiteral("Mise à jour du budget ?"),
                                         plat::vbYesNo | plat::vbQuestion) == plat::vbYes;
        try {
            // The budget lines, and the project's totals when they are taken, together.
            plat::Transaction tr(base());
            // The lines are written inside the transaction but are not final until valider is
            // called below.
            dialogue.ecrireEnAttente(base());
            bool ecrire = true;
            if (totaux) {
                {
                    // The guard covers the three boxes and ends with this inner block, before the
                    // save runs. Francs and euros are each set from their own total, so neither
                    // amount is recalculated from the other.
                    GardeControle remplissage;
                    texte6->setText(plat::texteNombre(etat().TotalTempsPrevu, etat().SepDecimal));
                    texte7->setText(plat::Format(etat().TotalBudget, plat::MotifMontant));
                    Texte7E->setText(plat::Format(etat().TotalBudgetEuro, plat::MotifMontant));
                }
                // Saved as any save of the row: its checks, then the row. A row the database
                // refuses takes the lines back with it; a failed check leaves the totals in the
                // boxes for the user to mend, the lines written.
                Cde_Maj_Click();
                // Three outcomes: a written row commits; a failed check also commits, for the
                // lines alone; a row that passed its checks but was not written leaves ecrire
                // false. When the totals were declined, the starting value true commits the lines.
                ecrire = ligneEcrite() || etat().EtatControle != ControleEtat::Passe;
            }
            // Without this call the transaction object leaves its block unconfirmed, and the
            // budget lines are not kept.
            if (ecrire)
                tr.valider();
        } catch (const plat::ErreurBase &e) {
            // The transaction object belongs to the try block, so it is already destroyed when the
            // message appears and stays closed while the user reads it.
            plat::afficherErreur(e.numero(), e.texte());
        }
        // Placed after the try and catch so that the locks are released after a commit, a refusal
        // or a reported database error alike.
        plat::libererVerrous();
    });
    // The save inside the callback may have left a failed check in the shared state; it is put
    // back so that later steps do not take it for their own.
    etat().EtatControle = ControleEtat::Passe;
}
