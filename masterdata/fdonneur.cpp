/*
 * Edits one client record and, when etat().AutProjet is "NON", keeps a project row of the same
 * code in step with it. Switches held in etat() decide which fields are shown, which are checked
 * and which tables are touched. On a save, ControleSaisie tests the entry, avantEcriture notes the
 * code and name, and apresEcriture uses them to write the project. On a deletion,
 * ControleReferences looks for rows that forbid it, and avantSuppression removes the project with
 * its dependent rows. The payment clause is derived from the mode and the number of days whenever
 * the user changes either.
 */
#include "masterdata/fdonneur.h"
#include "masterdata/fabonne.h"
#include "masterdata/reglesfiches.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/dates.h"
#include "platform/values/horloge.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

// Passed to the base constructor, so it can't rely on any member of fdonneur. The height of 6550
// is for the full form: chargementPropre takes kHauteurCadreJuridique off when the legal frame is
// hidden, which leaves 5620.
static FenetreFiche::Valeurs valeursDonneurs()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("fdonneur");
    v.titre = QStringLiteral("Donneurs d'ordres");
    v.table = QStringLiteral("donneurs");
    v.cle = QStringLiteral("donneur");
    v.largeurCle = 8;
    v.legende = QStringLiteral("Donneurs");
    v.libelleCle = QStringLiteral("Donneur d'ordres :");
    v.terme = 3;
    v.hauteur = 6550;
    return v;
}

// Height the legal frame takes when it is shown.
static constexpr int kHauteurCadreJuridique = 930;

fdonneur::fdonneur(QWidget *parent) : FenetreFiche(valeursDonneurs(), parent)
{
    // The combos are declared in the order their lists load and their labels are looked up:
    // grouping, legal form, company, client type.
    auto *lRegroup = etiquette(QStringLiteral("Regroupement :"));
    m_regroupement =
        &comboCode(QStringLiteral("box1"), QStringLiteral("Texte1"), QStringLiteral("code_regroup"),
                   6, QStringLiteral("REGROUPEMENTS"), QStringLiteral("regroupements"),
                   QStringLiteral("code_regroup"), QStringLiteral("libelle_regroup"), lRegroup);
    Etiquette_forme = etiquette(QStringLiteral("Forme juridique :"));
    m_forme = &comboCode(QStringLiteral("Box2"), QStringLiteral("texte2"), QStringLiteral("forme"),
                         6, QStringLiteral("FORMES"), QStringLiteral("formes"),
                         QStringLiteral("forme"), QStringLiteral("libelle_forme"), Etiquette_forme,
                         QStringLiteral("pour_donneur"));
    Etiquette_societe = etiquette(QStringLiteral("Société :"));
    m_societe =
        &comboCode(QStringLiteral("Box3"), QStringLiteral("texte3"), QStringLiteral("societe"), 8,
                   QStringLiteral("SOCIETES"), QStringLiteral("societes"),
                   QStringLiteral("societe"), QStringLiteral("raison_soc"), Etiquette_societe);
    Etiquette_type = etiquette(QStringLiteral("Type donneur d'ordres :"));
    m_type = &comboCode(QStringLiteral("Box4"), QStringLiteral("texte4"),
                        QStringLiteral("type_donneur"), 6, QStringLiteral("TYPDONN"),
                        QStringLiteral("typdonn"), QStringLiteral("type_donneur"),
                        QStringLiteral("libelle_typdon"), Etiquette_type);
    // The public pointers are shortcuts into the four pairs; they own nothing separate. Creating
    // the pairs fixes the loading order only, since their position on the form comes from the
    // placer calls further down.
    box1 = m_regroupement->combo;
    Texte1 = m_regroupement->cache;
    Box2 = m_forme->combo;
    texte2 = m_forme->cache;
    Box3 = m_societe->combo;
    texte3 = m_societe->cache;
    Box4 = m_type->combo;
    texte4 = m_type->cache;

    // Identity
    Cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g1 = grille(Cadre1);
    placer(g1, 0, Etiquette_societe, *m_societe);
    placerCle(g1, 1);
    Etiquette_compte = etiquette(QStringLiteral("Compte général client :"));
    g1->addWidget(Etiquette_compte, 1, 2);
    // This form of champ takes no grid, so the field is placed by hand on the next line. Its label
    // was created separately as a member because chargementPropre hides label and field together
    // when billing is off.
    texte14 = champ(QStringLiteral("texte14"), QStringLiteral("cpt_client"), 8, Etiquette_compte);
    g1->addWidget(texte14, 1, 3);
    placer(g1, 2, Etiquette_forme, *m_forme);

    // Legal frame
    Cadre2 = cadre(QStringLiteral("Cadre2"));
    QGridLayout *g2 = grille(Cadre2);
    Texte16 = champ(g2, 0, 1, QStringLiteral("Statut :"), QStringLiteral("Texte16"),
                    QStringLiteral("statut"), 2);
    texte12 = champ(g2, 1, 1, QStringLiteral("Numéro SIRET :"), QStringLiteral("texte12"),
                    QStringLiteral("siret"), 14);
    texte13 = champ(g2, 1, 3, QStringLiteral("Code APE :"), QStringLiteral("texte13"),
                    QStringLiteral("ape"), 4);

    // Address, with the payment panel over the phone and fax lines
    Cadre3 = cadre(QStringLiteral("Cadre3"));
    QGridLayout *g3 = grille(Cadre3);
    texte5 = champ(g3, 0, 1, QStringLiteral("Raison sociale :"), QStringLiteral("texte5"),
                   QStringLiteral("raison_sociale"), 30, 3);
    texte6 = champ(g3, 1, 1, QStringLiteral("Adresse :"), QStringLiteral("texte6"),
                   QStringLiteral("adresse_1"), 30, 3);
    texte7 =
        champ(g3, 2, 1, QString(), QStringLiteral("texte7"), QStringLiteral("adresse_2"), 30, 3);
    texte8 = champ(g3, 3, 1, QString(), QStringLiteral("texte8"), QStringLiteral("code_postal"), 6);
    texte9 = champ(g3, 3, 2, QString(), QStringLiteral("texte9"), QStringLiteral("ville"), 30, 2);
    // The lines without a label of their own.
    texte7->setAccessibleName(QStringLiteral("Adresse, suite"));
    texte8->setAccessibleName(QStringLiteral("Code postal"));
    texte9->setAccessibleName(QStringLiteral("Ville"));

    // A stacked widget shows one page at a time, so phone and fax share row 4 of the address grid
    // with the payment panel.
    m_pilePaiement = new QStackedWidget(this);
    auto *pageTel = new QWidget(m_pilePaiement);
    auto *gt = new QGridLayout(pageTel);
    gt->setContentsMargins(0, 0, 0, 0);
    gt->setColumnStretch(1, 1);
    gt->setColumnStretch(3, 1);
    texte10 = champ(gt, 0, 1, QStringLiteral("Téléphone :"), QStringLiteral("texte10"),
                    QStringLiteral("telephone"), 12);
    texte11 = champ(gt, 0, 3, QStringLiteral("Fax :"), QStringLiteral("texte11"),
                    QStringLiteral("fax"), 12);
    // Has to be added before Cadre5: montrerPanneauPaiement(false) asks for this page by its
    // index, 0.
    m_pilePaiement->addWidget(pageTel);
    Cadre5 = cadre(QStringLiteral("Cadre5"));
    QGridLayout *g5 = grille(Cadre5);
    auto *lMode = etiquette(QStringLiteral("Mode paiement :"));
    // The mode is bound as plain text, so it has no hidden code field and no label to look up,
    // unlike the four combos made by comboCode.
    Box5 = new plat::ComboSaisie(this);
    Box5->setObjectName(QStringLiteral("Box5"));
    lMode->setBuddy(Box5);
    donnees->lier(Box5, QStringLiteral("mode_paiement"));
    g5->addWidget(lMode, 0, 0);
    g5->addWidget(Box5, 0, 1);
    Texte17 = champ(g5, 0, 3, QStringLiteral("Nombre de jours :"), QStringLiteral("Texte17"),
                    QStringLiteral("jours_paiement"), 0);
    Texte18 = champ(g5, 1, 1, QStringLiteral("Clause facture :"), QStringLiteral("Texte18"),
                    QStringLiteral("clause_paiement"), 80, 3);
    sansSelectionAuFocus(Texte17);
    sansSelectionAuFocus(Texte18);
    m_pilePaiement->addWidget(Cadre5);
    g3->addWidget(m_pilePaiement, 4, 0, 1, 4);

    Cde_Paie = new QToolButton(this);
    Cde_Paie->setObjectName(QStringLiteral("Cde_Paie"));
    SSPanel1 = etiquette(QString());
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    // The button itself has no text, so the keyboard shortcut sits in the label and reaches the
    // button through the buddy link.
    SSPanel1->setBuddy(Cde_Paie);
    Cde_Crit = new QPushButton(QStringLiteral("&Critères d'abonnement..."), this);
    Cde_Crit->setObjectName(QStringLiteral("Cde_Crit"));
    // In a QDialog a push button is auto-default unless told otherwise, and could then answer the
    // Enter key.
    Cde_Crit->setAutoDefault(false);
    g3->addWidget(SSPanel1, 5, 0);
    g3->addWidget(Cde_Paie, 5, 1, Qt::AlignLeft);
    g3->addWidget(Cde_Crit, 5, 2, 1, 2, Qt::AlignRight);
    // Has to come after the stack, the phone and fax fields, the button and its label, since it
    // touches them all. It also gives the button its first icon and the label its first text.
    montrerPanneauPaiement(false);
    connect(Cde_Paie, &QToolButton::clicked, this, [this] { Cde_Paie_Click(); });
    connect(Cde_Crit, &QPushButton::clicked, this, [this] { Cde_Crit_Click(); });
    // The clause follows every change of the mode or the days, typed or chosen; a row shown
    // keeps the clause it holds.
    connect(Box5, &QComboBox::currentTextChanged, this, [this] {
        if (!remplissage())
            CalculClause();
    });
    // CalculClause writes to Texte18 alone, so neither of these two connections can set the other
    // off or loop.
    connect(Texte17, &QLineEdit::textChanged, this, [this] {
        if (!remplissage())
            CalculClause();
    });

    // Classification
    Cadre4 = cadre(QStringLiteral("Cadre4"));
    QGridLayout *g4 = grille(Cadre4);
    placer(g4, 0, Etiquette_type, *m_type);
    placer(g4, 1, lRegroup, *m_regroupement);

    // Cadre5 is left out because it is already a page of the stack inside Cadre3.
    disposer({Cadre1, Cadre2, Cadre3, Cadre4});
    setProperty("HelpContextID", 50);
}

// The case of the setting does not matter: "non" and "Non" both count. Another value, an empty one
// included, means that projects are managed separately.
bool fdonneur::sansProjets()
{
    return etat().AutProjet.toUpper() == QLatin1String("NON");
}

void fdonneur::appliquerTermes()
{
    Etiquette_forme->setText(terme(7) + QStringLiteral(" :"));
    Etiquette_societe->setText(terme(1) + QStringLiteral(" :"));
    Etiquette_type->setText(QStringLiteral("Type ") + terme(3) + QStringLiteral(" :"));
    // setText replaces the whole caption, so the ampersand has to be given again or the button
    // loses its keyboard shortcut.
    Cde_Crit->setText(QStringLiteral("&Critères ") + terme(9) + QStringLiteral("..."));
}

// Adapts the form to the options. Billing and the legal frame stay on unless their setting is
// "NON", while subscriptions stay off unless theirs is "OUI"; with all three settings empty, the
// first two are shown and the third is not.
void fdonneur::chargementPropre()
{
    if (etat().AutFacturation.toUpper() != QLatin1String("NON")) {
        Box5->remplir(
            {QStringLiteral("Chèque"), QStringLiteral("Traite"), QStringLiteral("Virement")});
    } else {
        // The payment panel can then never be shown.
        Etiquette_compte->hide();
        texte14->hide();
        Cde_Paie->hide();
        SSPanel1->hide();
    }
    if (etat().AutJuridique.toUpper() == QLatin1String("NON")) {
        Cadre2->hide();
        // Gives back the room of the hidden frame: a height of 6550 becomes 5620.
        setHauteur(hauteurTwips() - kHauteurCadreJuridique);
    }
    // The subscription window is given the client's code, which is also a project code only in the
    // mode without projects.
    Cde_Crit->setVisible(sansProjets() && etat().AutAbonnement.toUpper() == QLatin1String("OUI"));
}

// Undoes the disabling done by avantNouveau once a record with a code is shown. With an empty code
// the button keeps the state it had.
void fdonneur::repositionFin()
{
    if (!cleVide())
        Cde_Crit->setEnabled(true);
}

void fdonneur::avantNouveau()
{
    // The subscription hangs on a client that exists.
    Cde_Crit->setEnabled(false);
}

// Proposes the first company of the list, payment by cheque and 0 days. With an empty company list
// the company is left alone, and ControleSaisie will test whatever is entered.
void fdonneur::preremplirNouveau()
{
    if (Box3->count() > 0) {
        Box3->setTexte(Box3->itemText(0));
        // texte3 is the field bound to the societe column, so it has to receive the same code as
        // the combo before the label is read.
        texte3->setText(Box3->texte());
        lireLibelle(*m_societe);
    }
    Box5->setTexte(QStringLiteral("Chèque"));
    Texte17->setText(QStringLiteral("0"));
    // Called outright because the change signals are not enough: if the mode already reads
    // "Chèque" and the days "0", setting them again emits nothing and the clause would not be
    // recomputed.
    CalculClause();
}

// With billing off, texte14 is hidden and could not take the focus, so the legal form is used
// instead.
QWidget *fdonneur::premierControle() const
{
    if (etat().AutFacturation.toUpper() == QLatin1String("NON"))
        return Box2;
    return texte14;
}

// Replaces the whole clause, including one typed by hand, at each change of mode or days. The
// fiches:: prefix is required, since the bare name would find this member and not the function.
void fdonneur::CalculClause()
{
    Texte18->setText(fiches::CalculClause(Box5->texte(), Texte17->text()));
}

// Reads the stack itself, so there is no separate flag to keep in step with the page shown.
bool fdonneur::panneauPaiementVisible() const
{
    return m_pilePaiement->currentWidget() == Cadre5;
}

void fdonneur::montrerPanneauPaiement(bool montrer)
{
    m_pilePaiement->setCurrentWidget(montrer ? static_cast<QWidget *>(Cadre5)
                                             : m_pilePaiement->widget(0));
    // Phone and fax are disabled while the payment page covers them, and enabled again when their
    // own page returns.
    texte10->setEnabled(!montrer);
    texte11->setEnabled(!montrer);
    Cde_Paie->setIcon(
        style()->standardIcon(montrer ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft));
    // Names the panel that the next click will bring, not the one on display: with the payment
    // page shown, it reads "Tél. / Fax".
    SSPanel1->setText(montrer ? QStringLiteral("&Tél. / Fax") : QStringLiteral("&Paiement"));
    // text() returns a copy, so removing the ampersand here leaves the label's shortcut intact.
    Cde_Paie->setAccessibleName(SSPanel1->text().remove(QLatin1Char('&')));
    Cde_Paie->setToolTip(Cde_Paie->accessibleName());
}

void fdonneur::Cde_Paie_Click()
{
    montrerPanneauPaiement(!panneauPaiementVisible());
}

// Expects a client already saved, which is why avantNouveau disables the button. The client's code
// goes in as the project code, the two being equal in the mode where the button is shown.
void fdonneur::Cde_Crit_Click()
{
    CurseurAttente();
    fabonne::ouvrir(this, cleCourante());
    plat::libererVerrous();
}

// Stops at the first failing test. The tests that depend on billing are skipped when it is off,
// because their fields are then out of reach and the user could not correct them.
void fdonneur::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
    const bool facturation = etat().AutFacturation.toUpper() != QLatin1String("NON");
    if (!dansListe(*m_societe))
        return echec(termesPerso() ? terme(1) + QStringLiteral(" invalide")
                                   : QStringLiteral("Société inconnue"),
                     Box3);
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("donneur d'ordres")), texte0);
    if (facturation && plat::RTrim(texte14->text()).isEmpty())
        return echec(QStringLiteral("Vous devez saisir un compte général"), texte14);
    if (!dansListe(*m_forme))
        return echec(termesPerso() ? terme(7) + QStringLiteral(" invalide")
                                   : QStringLiteral("Forme juridique inconnue"),
                     Box2);
    if (plat::RTrim(texte5->text()).isEmpty())
        return echec(QStringLiteral("Vous devez saisir une raison sociale"), texte5);
    if (!dansListe(*m_type))
        return echec(termesPerso()
                         ? QStringLiteral("Type de ") + terme(3) + QStringLiteral(" invalide")
                         : QStringLiteral("Type de donneur d'ordres inconnu"),
                     Box4);
    if (!dansListe(*m_regroupement))
        return echec(QStringLiteral("Code regroupement inconnu"), box1);
    if (facturation && !plat::IsNumeric(Texte17->text())) {
        // Texte17 may be on the covered page, so the panel is brought forward before the field is
        // handed to echec.
        montrerPanneauPaiement(true);
        return echec(QStringLiteral("Le nombre de jour doit être numérique"), Texte17);
    }
    // A new client does not take over the project of another (an existing one keeps its own).
    if (sansProjets() && enNouveau() && projetAUnAutre())
        return echec(QStringLiteral("Le ") + terme(2).toLower() + QStringLiteral(" ") +
                         cleCourante() + QStringLiteral(" appartient à un autre ") +
                         terme(3).toLower(),
                     texte0);
}

// Tells whether a project with the code being entered belongs to someone else. For code ABC: no
// project gives false, a project of client "abc " gives false, and one of client XYZ gives true.
bool fdonneur::projetAUnAutre()
{
    try {
        const QVariant client = base().valeur(
            QStringLiteral("SELECT COALESCE(donneur, '') FROM projets WHERE projet = ?"),
            {cleCourante()});
        // A null value means that no such project exists. COALESCE turns a project without a
        // client into an empty string, which differs from the code and therefore counts as
        // another's.
        return !client.isNull() &&
               plat::Trim(client.toString()).compare(cleCourante(), Qt::CaseInsensitive) != 0;
    } catch (const plat::ErreurBase &e) {
        // Unable to look: write nothing rather than take over a project.
        plat::afficherErreur(e.numero(), e.texte());
        return true;
    }
}

// Has to run before the write, as apresEcriture can no longer count on the form showing the same
// row. The trimmed name becomes the project's title.
void fdonneur::avantEcriture()
{
    m_codeEcrit = cleCourante();
    m_nomEcrit = plat::Trim(texte5->text());
}

void fdonneur::apresEcriture()
{
    if (sansProjets())
        MajProjetDonneur();
}

// Makes sure the client has a project under its own code. An existing one gets only its client and
// title refreshed; its dates, budget and closing date are left as they are.
void fdonneur::MajProjetDonneur()
{
    // Written with the client, in its transaction: an error undoes both and is reported.
    const plat::Base &b = base();
    const bool existe =
        !b.valeur(QStringLiteral("SELECT 1 FROM projets WHERE projet = ?"), {m_codeEcrit}).isNull();
    if (existe) {
        // projet is set to the code that the WHERE clause matched. Where the database compares
        // without regard to case, this brings its spelling into line with the client's.
        b.executerModif(
            QStringLiteral(
                "UPDATE projets SET projet = ?, donneur = ?, intitule = ? WHERE projet = ?"),
            {m_codeEcrit, m_codeEcrit, m_nomEcrit, m_codeEcrit});
        return;
    }
    const auto d = fiches::datesProjetDonneur(plat::aujourdhui());
    // Nine columns but seven bound values: temps_prevu and budget are literal zeros, so the
    // closing date is the last value and fills the ninth column.
    b.executerModif(
        QStringLiteral(
            "INSERT INTO projets (projet, donneur, intitule, date_creation, date_debut, "
            "date_fin, temps_prevu, budget, cloture) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?)"),
        {m_codeEcrit, m_codeEcrit, m_nomEcrit, plat::dateIso(d.creation), plat::dateIso(d.debut),
         plat::dateIso(d.fin), plat::dateIso(d.cloture)});
}

// Runs while the client is still the current record, since SupprimeProjetDonneur takes the code
// from cleCourante().
void fdonneur::avantSuppression()
{
    if (sansProjets())
        SupprimeProjetDonneur();
}

void fdonneur::SupprimeProjetDonneur()
{
    // In the client's deletion transaction: they go together or not at all. The project's
    // budget lines and billing schedule go with it, as when a project is deleted, so that a
    // later client of the same code inherits none of them.
    const plat::Base &b = base();
    // A table name can't be a bound parameter, so it is inserted from this fixed list while the
    // code stays bound. projets comes last, after the rows that refer to it.
    for (const char *table : {"abonnement", "budgets", "echeances", "projets"})
        b.executerModif(QStringLiteral("DELETE FROM %1 WHERE projet = ?").arg(QLatin1String(table)),
                        {cleCourante()});
}

// Looks for rows that still use the client and stops at the first kind found, so one reason is
// given. Invoices are looked at first, in both modes.
void fdonneur::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    const QString existent = QStringLiteral("Des références existent");
    if (referencee(QStringLiteral("factures"), QStringLiteral("donneur"),
                   QStringLiteral("Des factures existent")))
        return;
    // With separate projects, a project of the client forbids the deletion. Without them the
    // project is the client's own and will be deleted with it, so what counts is the work recorded
    // on that project.
    if (!sansProjets()) {
        if (referencee(QStringLiteral("projets"), QStringLiteral("donneur"), existent))
            return;
    } else if (ControleReferencesProjet()) {
        return;
    }
    referencee(QStringLiteral("repertorier"), QStringLiteral("donneur"), existent);
}

// Relies on the project having the client's code. Subscription, budget and billing schedule rows
// are not tested, because SupprimeProjetDonneur deletes them along with the project.
bool fdonneur::ControleReferencesProjet()
{
    const QString projet = QStringLiteral("projet");
    return referencee(
        {{QStringLiteral("affecter"), projet, QStringLiteral("Des tarifs existent")},
         {QStringLiteral("travailler"), projet, QStringLiteral("Des lignes de temps existent")},
         {QStringLiteral("debourser"), projet,
          termesPerso() ? QStringLiteral("Des lignes de ") + terme(6) + QStringLiteral(" existent")
                        : QStringLiteral("Des lignes de débours existent")},
         {QStringLiteral("operations"), projet,
          termesPerso() ? QStringLiteral("Des ") + terme(8) + QStringLiteral(" existent")
                        : QStringLiteral("Des opérations existent")}});
}
