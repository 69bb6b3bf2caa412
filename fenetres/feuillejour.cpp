/*
 * Lets the user pick an individual and a day, loads that pair's rows from the sheet's table into a
 * grid, edits them there, and writes the day back as a whole. The sheet moves between three
 * states: Choix, where the individual and day are chosen, then NouvelleLigne and LigneChoisie,
 * where lines are added or changed. Edits touch the grid alone until EnregistrerJournee runs, and
 * Cde_Aband_Click drops them and returns to Choix. m_jour, m_ligneChoisie and m_individu carry the
 * context from one click to the next. Form_Load must run construire before anything else uses the
 * widgets.
 */
#include "fenetres/feuillejour.h"
#include "fenetres/controle.h"
#include "fenetres/dialogues.h"
#include "commun/journee.h"
#include "commun/etat.h"
#include "commun/montants.h"
#include "commun/procedures.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include "platform/ui/bouton.h"
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

// Trims the right side only, so a code made of blanks becomes empty and counts as not entered,
// while leading blanks are kept.
QString FeuilleJour::droiteSansBlancs(const QString &s)
{
    return plat::RTrim(s);
}

// Qt binds a null QString as SQL NULL, so a null cell is turned into an empty, non-null string
// before it is written.
QVariant FeuilleJour::texteEcrit(const QString &cellule)
{
    return cellule.isNull() ? QVariant(QStringLiteral("")) : QVariant(cellule);
}

bool FeuilleJour::refuserLigne(QWidget *champ, const QString &message, int style)
{
    return kit::refuser(message, champ, style);
}

// Sets only the name, title and size. The widget members are filled by construire, which Form_Load
// calls, so they must not be used before the load.
FeuilleJour::FeuilleJour(const Particularites &p, QWidget *parent)
    : plat::FenetreFille(parent), m_p(p)
{
    setObjectName(p.nom);
    setWindowTitle(p.titre);
    resize(plat::twips(p.largeur), plat::twips(p.hauteur));
}

// Builds the caption and the code entry that goes with it. The caption is created first because
// the options point to it, and it is handed back through the reference argument so that the caller
// can place it in a layout.
SaisieCode FeuilleJour::creerComboCode(QWidget *parent, const QString &legende,
                                       const NomsCombo &noms, int longueurCode, QLabel *&etiquette)
{
    etiquette = new QLabel(legende, parent);
    etiquette->setObjectName(QString::fromLatin1(noms.etiquette));
    SaisieCode::Options o;
    o.longueur = longueurCode;
    o.legende = etiquette;
    SaisieCode c(parent,
                 {QString::fromLatin1(noms.combo), QString::fromLatin1(noms.code),
                  QString::fromLatin1(noms.libelle)},
                 o);
    c.combo->setMinimumWidth(plat::twips(1800));
    // A code set from the list is cut at its length too.
    c.cache->setMaxLength(longueurCode);
    return c;
}

QLabel *FeuilleJour::creerEtiquette(QWidget *parent, const char *nom, const QString &texte,
                                    QWidget *copain)
{
    auto *l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    if (copain)
        l->setBuddy(copain);
    return l;
}

QLineEdit *FeuilleJour::creerBoite(QWidget *parent, const char *nom, int longueur)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setAlignment(Qt::AlignRight);
    plat::limiterSaisie(b, longueur);
    return b;
}

void FeuilleJour::construire()
{
    // Called first because the layouts below place Cde_Quit and the line buttons, which are not
    // created in this function.
    creerCommandes(this, this, this, true, this);

    // Choice frame: the individual and the day.
    Cadre0 = new QFrame(this);
    Cadre0->setObjectName(QStringLiteral("Cadre0"));
    Cadre0->setFrameShape(QFrame::StyledPanel);
    auto *choix = new QGridLayout(Cadre0);
    codeIndividu = creerComboCode(Cadre0, QStringLiteral("Individu :"),
                                  {"Etiquette0", "Box0", "texte0", "Etiquette18"}, 8, Etiquette0);
    // The rest of the class reads the individual through these members: Box0 is the list, texte0
    // the code kept from it, Etiquette18 the name shown beside it.
    codeIndividu.exposer(Box0, texte0, Etiquette18);
    Etiquette2 = new QLabel(QStringLiteral("Date :"), Cadre0);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    texte2 = new plat::ComboSaisie(Cadre0);
    texte2->setObjectName(QStringLiteral("texte2"));
    Etiquette2->setBuddy(texte2);
    Cde_Val = plat::bouton(this, "Cde_Val", QStringLiteral("&Valider"));
    texte2->setMinimumWidth(plat::twips(1800));
    choix->addWidget(Etiquette0, 0, 0);
    choix->addWidget(Box0, 0, 1);
    choix->addWidget(Etiquette18, 0, 2, 1, 3);
    choix->addWidget(Etiquette2, 1, 0);
    choix->addWidget(texte2, 1, 1);
    // Adding a button to this layout makes Cadre0 its parent, although it was created on the
    // window. Cde_Val and Cde_Quit are therefore disabled together with the frame while a day is
    // open.
    choix->addWidget(Cde_Val, 1, 2);
    choix->addWidget(Cde_Quit, 1, 3);
    choix->setColumnStretch(4, 1);

    // Line frame: the editor, the grid and the commands on the lines.
    Cadre1 = new QFrame(this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    Cadre1->setFrameShape(QFrame::StyledPanel);
    auto *lignes = new QGridLayout(Cadre1);
    codeProjet =
        creerComboCode(Cadre1, QStringLiteral("Projet"),
                       {"EtiquetteProjet", "Box1", "texte1", "Etiquette15"}, 8, EtiquetteProjet);
    codeProjet.exposer(Box1, texte1, Etiquette15);
    setMonnaies(new Monnaies(Cadre1));
    Voir = monnaies()->Voir;
    lignes->addWidget(EtiquetteProjet, 0, 0);
    lignes->addWidget(Box1, 0, 1);
    lignes->addWidget(Etiquette15, 0, 2, 1, 3);
    lignes->addWidget(Voir, 0, 5);
    // The sheet's editor returns the first free row of the layout. If it returns 3, the grid takes
    // row 3 with all the stretch and the buttons take row 4.
    const int suite = construireEditeur(lignes);
    Grid1 = new plat::Grille(Cadre1);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // The project first, the sheet's own columns, the matching code last (out of sight).
    QList<Colonne> table{{.champ = QStringLiteral("projet"), .largeur = 1980, .code = &codeProjet}};
    table += colonnes();
    table << Colonne{.champ = QStringLiteral("lettrage"), .largeur = 1};
    // Index of the matching code, also used as the count of cells before it. With four columns of
    // the sheet's own, the table has six entries and m_lettrage is 5, so mid(0, 5) keeps cells 0
    // to 4: the project and the sheet's columns. The code has to stay last for this to hold.
    m_lettrage = int(table.size()) - 1;
    lierLignes(Grid1, table);
    Grid1->setRows(2);
    Grid1->setHauteurLigne(0, 1);
    Grid1->setHauteurLigne(1, 1);
    Grid1->setSelectionLigneEntiere(true);
    lignes->addWidget(Grid1, suite, 0, 1, 6);
    lignes->setRowStretch(suite, 1);

    Cde_Assoc = plat::bouton(this, "Cde_Assoc", QStringLiteral("Asso&cier..."));
    auto *commandes = new QHBoxLayout;
    for (QPushButton *b : {Cde_Ajout, Cde_Mod, Cde_Supp, Cde_Nouv, Cde_Maj, Cde_Aband, Cde_Assoc})
        commandes->addWidget(b);
    lignes->addLayout(commandes, suite + 1, 0, 1, 6);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(Cadre0);
    principal->addWidget(Cadre1, 1);

    codeIndividu.surChoix(this, [this] { Box0_Click(); });
    codeProjet.surChoix(this, [this] { Box1_Click(); });
    connect(Cde_Val, &QPushButton::clicked, this, [this] { Cde_Val_Click(); });
    connect(Cde_Assoc, &QPushButton::clicked, this, [this] { Cde_Assoc_Click(); });
    connect(Grid1, &plat::Grille::selectionUtilisateur, this, [this] { Grid1_SelChange(); });
}

// ---------------------------------------------------------------- load and activation

void FeuilleJour::Form_Load()
{
    CurseurAttente();
    // Built here rather than in the constructor: each sheet adds its own editor.
    construire();
    // The database: a failure shows the standard box; the sheet then stays empty.
    try {
        // If opening fails, the load goes on. listeCodes, LireIndividu and tauxDuProjet test
        // estOuverte before they query, so they give empty results instead of a second error box.
        m_base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
    preparer();
    monnaies()->charger();
    texte2->setTexte(saisie::ecrireJour(plat::aujourdhui(), etat().SepDate));
    // Form_Activate tests the same flag the other way round, so the list is filled either here
    // once or at each activation, not at both places.
    if (!m_p.individusAChaqueActivation)
        RemplirIndividus();
    plat::installerSelectionFocus(this, [] { SelectionnerTexte(); });
    passerA(EtatFeuille::Choix);
    placerDefaut(Cde_Val);
    CurseurNormal();
}

void FeuilleJour::Form_Activate()
{
    CurseurAttente();
    if (m_p.individusAChaqueActivation)
        RemplirIndividus();
    activationSuite();
    CurseurNormal();
}

// ---------------------------------------------------------------- states

void FeuilleJour::passerA(EtatFeuille e)
{
    m_etat = e;
    const bool jour = e != EtatFeuille::Choix;
    Cadre0->setEnabled(!jour);
    Cadre1->setEnabled(jour);
    Cde_Ajout->setEnabled(e == EtatFeuille::NouvelleLigne);
    Cde_Mod->setEnabled(e == EtatFeuille::LigneChoisie);
    Cde_Supp->setEnabled(e == EtatFeuille::LigneChoisie);
    for (QPushButton *b : {Cde_Nouv, Cde_Maj, Cde_Aband, Cde_Assoc})
        b->setEnabled(jour);
}

// The sheet's own flag wins; without it, the general setting decides whether the default button
// follows the work. When this is false, placerDefaut does nothing.
bool FeuilleJour::deplacerDefaut() const
{
    return m_p.defautToujoursDeplace || kit::defautSuitLeTravail();
}

void FeuilleJour::placerDefaut(QPushButton *bouton)
{
    if (deplacerDefaut())
        setBoutonDefaut(bouton);
}

bool FeuilleJour::francsAffiches() const
{
    return monnaies()->enFrancs();
}

// ---------------------------------------------------------------- lists

QStringList FeuilleJour::listeCodes(const QString &sql, const QVariantList &params) const
{
    QStringList codes;
    if (!m_base.estOuverte())
        return codes;
    try {
        QSqlQuery q = m_base.executer(sql, params);
        while (q.next())
            codes << q.value(0).toString();
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
    return codes;
}

void FeuilleJour::RemplirIndividus()
{
    // The left join keeps individuals whose type has no row in typind. Any value of m_p.individus
    // other than the two tested below adds no condition, so everybody is offered.
    QString sql = QStringLiteral("SELECT i.individu FROM individus i "
                                 "LEFT JOIN typind t ON t.type_individu = i.type_individu");
    // A type without a row counts as not a subcontractor type.
    if (m_p.individus == Offerts::Personnel)
        sql += QStringLiteral(" WHERE COALESCE(t.sous_traitant, 0) = 0");
    else if (m_p.individus == Offerts::SousTraitants)
        sql += QStringLiteral(" WHERE COALESCE(t.sous_traitant, 0) <> 0");
    Box0->remplir(listeCodes(sql));
}

void FeuilleJour::RemplirDates()
{
    // Each day once, newest first, read from the (individual, day) index.
    QStringList jours;
    // The table and column names come from the sheet's description, since names cannot be bound as
    // parameters; the individual is bound. Days are compared as ISO text, so 2024-02-01 correctly
    // comes before 2024-01-31 in the descending order.
    const QStringList lus = listeCodes(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE individu = ? AND %1 IS NOT NULL "
                       "ORDER BY %1 DESC")
            .arg(m_p.colonneDate, m_p.table),
        {plat::sansBlancs(Box0->texte())});
    for (const QString &t : lus) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        // A stored value that does not read as a date is left out of the list.
        if (d.isValid())
            jours << saisie::ecrireJour(d, etat().SepDate);
    }
    // Sorting is turned off before filling, otherwise the list would order the days by their
    // displayed text and lose the newest-first order of the query.
    texte2->setTrie(false);
    texte2->remplir(jours);
}

void FeuilleJour::RemplirProjetsAssocies()
{
    // Closed projects are not offered. The NULL test is needed because NULL <> 'Clos' is not true
    // in SQL, and a project without a status would otherwise disappear from the list.
    Box1->remplir(listeCodes(
        QStringLiteral("SELECT a.projet FROM associer a JOIN projets p ON p.projet = a.projet "
                       "WHERE a.individu = ? AND (p.statut IS NULL OR p.statut <> 'Clos')"),
        {plat::sansBlancs(texte0->text())}));
}

// ---------------------------------------------------------------- lookups

void FeuilleJour::LireIndividu()
{
    // Emptied first, so that an unknown code or a failed read leaves no fields of the previous
    // individual for champIndividu to return.
    m_individu = QSqlRecord();
    if (!m_base.estOuverte())
        return;
    try {
        QSqlQuery q = m_base.executer(QStringLiteral("SELECT * FROM individus WHERE individu = ?"),
                                      {plat::sansBlancs(texte0->text())});
        if (q.next()) {
            m_individu = q.record();
            Etiquette18->setText(m_individu.value(QStringLiteral("nom")).toString());
        }
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
}

// Gives a null value both when the column does not exist and when no individual has been read, so
// callers need no separate test.
QVariant FeuilleJour::champIndividu(const QString &colonne) const
{
    const int i = m_individu.indexOf(colonne);
    return i < 0 ? QVariant() : m_individu.value(i);
}

void FeuilleJour::LireProjet()
{
    codeProjet.lireLibelle(base(), QStringLiteral("SELECT intitule FROM projets WHERE projet = ?"),
                           {texte1->text()});
}

// True when a project code is present; otherwise the message is shown and the refusal's result is
// returned. styleSimple applies only to the plain wording: with custom terms the box always has
// the exclamation style.
bool FeuilleJour::projetSaisi(const QString &prefixeTerme, int styleSimple)
{
    if (!droiteSansBlancs(texte1->text()).isEmpty())
        return true;
    if (etat().TermesPerso)
        return refuserLigne(Box1, prefixeTerme + terme(2, QString()), plat::vbExclamation);
    return refuserLigne(Box1, QStringLiteral("Vous devez saisir un projet"), styleSimple);
}

void FeuilleJour::ecrireTravail(const QString &individu, const QDate &jour, const QString &projet,
                                const QString &tache, const plat::Currency &temps,
                                const plat::Currency &tarif, const plat::Currency &tarifEuro,
                                const plat::Currency &montant, const plat::Currency &montantEuro,
                                const QString &lettrage)
{
    // The donneur is taken from the project at the time of writing, not from the grid. If none is
    // found, a single blank is stored instead of NULL. Database errors are not caught here but
    // passed on to the caller.
    QVariant donneur =
        m_base.valeur(QStringLiteral("SELECT donneur FROM projets WHERE projet = ?"), {projet});
    if (donneur.isNull())
        donneur = QStringLiteral(" ");
    m_base.executerModif(
        QStringLiteral(
            "INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, "
            "temps_travail, tarif_travail, tarif_euro, montant_travail, Mnt_Euro, lettrage) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {individu, jour.toString(Qt::ISODate), projet, donneur, tache, temps.toVariant(),
         tarif.toVariant(), tarifEuro.toVariant(), montant.toVariant(), montantEuro.toVariant(),
         texteEcrit(lettrage)});
}

saisie::Taux FeuilleJour::tauxDuProjet() const
{
    // Tells a missing affecter row from a row whose rates are NULL. regleTarif receives this flag
    // with both pairs of rates, the individual's usual ones and those of the project, and makes
    // the choice.
    bool lu = false;
    QVariant tarif, tarifEuro;
    if (m_base.estOuverte()) {
        try {
            QSqlQuery q = m_base.executer(
                QStringLiteral(
                    "SELECT tarif, tarif_euro FROM affecter WHERE individu = ? AND projet = ?"),
                {plat::sansBlancs(texte0->text()), texte1->text()});
            if (q.next()) {
                lu = true;
                tarif = q.value(0);
                tarifEuro = q.value(1);
            }
        } catch (const plat::ErreurBase &e) {
            plat::afficherErreur(e.numero(), e.texte());
        }
    }
    return saisie::regleTarif(champIndividu(QStringLiteral("tarif_usuel")),
                              champIndividu(QStringLiteral("tarif_Euro")), lu, tarif, tarifEuro);
}

// ---------------------------------------------------------------- choice of individual and day

void FeuilleJour::Box0_Click()
{
    if (m_p.sablierSurIndividu)
        CurseurAttente();
    // The code is copied first because LireIndividu and RemplirProjetsAssocies read texte0, not
    // the list. individuChoisiSuite comes after LireIndividu, so the sheet's own step can already
    // use champIndividu.
    texte0->setText(Box0->texte());
    LireIndividu();
    individuChoisiSuite();
    RemplirDates();
    texte2->setTexte(saisie::ecrireJour(plat::aujourdhui(), etat().SepDate));
    RemplirProjetsAssocies();
    texte2->setFocus();
    // The proposed day is selected so that typing replaces it.
    if (texte2->lineEdit())
        texte2->lineEdit()->selectAll();
    if (m_p.sablierSurIndividu)
        CurseurNormal();
}

void FeuilleJour::Cde_Val_Click()
{
    ChargerJournee();
}

void FeuilleJour::ChargerJournee()
{
    if (droiteSansBlancs(texte0->text()).isEmpty()) {
        messageSansIndividu();
        Box0->setFocus();
        return;
    }
    const QString sep = etat().SepDate;
    // A shortened entry is expanded before it is parsed. If the result is still not a date,
    // today's is put back and nothing is loaded; otherwise the day is rewritten in its normal
    // form.
    texte2->setTexte(saisie::developperJour(texte2->texte(), sep));
    const QDate jour = saisie::lireJour(texte2->texte(), sep);
    if (!jour.isValid()) {
        plat::MsgBox(saisie::messageFormatJour(sep), plat::vbExclamation);
        texte2->setTexte(saisie::ecrireJour(plat::aujourdhui(), sep));
        texte2->setFocus();
        return;
    }
    texte2->setTexte(saisie::ecrireJour(jour, sep));

    CurseurAttente();
    // The day is remembered here, and EnregistrerJournee saves under m_jour rather than the text
    // of the box, so the rows go back to the day they were loaded for.
    m_jour = jour;
    viderGrille();
    try {
        QSqlQuery q =
            m_base.executer(QStringLiteral("SELECT * FROM %1 WHERE individu = ? AND %2 = ?%3")
                                .arg(m_p.table, m_p.colonneDate, plat::Base::ordreEcriture()),
                            {droiteSansBlancs(texte0->text()), jour.toString(Qt::ISODate)});
        while (q.next()) {
            // A line read keeps its values as the grid shows them: amounts to the cent.
            const QSqlRecord r = q.record();
            // Values are collected in the order of the grid's columns, project first and matching
            // code last, whatever the order of the columns in the table.
            QVariantList valeurs;
            for (const Colonne &c : colonnesLignes())
                valeurs << r.value(c.champ);
            ajouterLue(valeurs);
        }
    } catch (const plat::ErreurBase &e) {
        // The sheet stays in Choix and the lines already read are dropped. Keeping a partly read
        // day would be dangerous, since saving it would replace the complete one.
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
        viderGrille();
        return;
    }
    afficherTotaux();
    passerA(EtatFeuille::NouvelleLigne);
    m_ligneChoisie = AucuneLigne;
    Box1->setFocus();
    placerDefaut(Cde_Ajout);
    CurseurNormal();
}

// ---------------------------------------------------------------- the line editor

void FeuilleJour::Box1_Click()
{
    texte1->setText(Box1->texte());
    LireProjet();
    apresChoixValeur();
}

// A refused line leaves the editor as it is for correction. An accepted one goes into the grid,
// and Cde_Nouv_Click then clears the editor for the next entry.
void FeuilleJour::Cde_Ajout_Click()
{
    if (!controlerLigne())
        return;
    // A new line is unmatched: its matching code is empty.
    ajouterEditee(ligneEditee().mid(0, m_lettrage));
    afficherTotaux();
    Cde_Nouv_Click();
}

void FeuilleJour::Cde_Mod_Click()
{
    if (!estLigne(Grid1, m_ligneChoisie))
        return;
    if (!controlerLigne())
        return;
    // The matching code stays as it is.
    modifierEditee(m_ligneChoisie, ligneEditee().mid(0, m_lettrage));
    afficherTotaux();
    Cde_Nouv_Click();
}

void FeuilleJour::Cde_Supp_Click()
{
    // Only the grid loses the line; the stored row goes when the day is saved.
    retirerLigne(m_ligneChoisie);
    afficherTotaux();
    Cde_Nouv_Click();
}

// Common ending of adding, changing and deleting, and also used when a matched line is clicked. It
// forgets the chosen line, so a later change cannot hit a row index left over from before.
void FeuilleJour::Cde_Nouv_Click()
{
    codeProjet.vider();
    viderLigne();
    m_ligneChoisie = AucuneLigne;
    passerA(EtatFeuille::NouvelleLigne);
    Box1->setFocus();
    placerDefaut(Cde_Ajout);
}

void FeuilleJour::Grid1_SelChange()
{
    if (m_etat == EtatFeuille::Choix || nbLignes(Grid1) == 0)
        return;
    // The header (or the placeholder) hit: the first line.
    const int ligne = qMax(int(PremiereLigne), Grid1->SelStartRow());
    if (!estLigne(Grid1, ligne))
        return;
    Grid1->selectionner(ligne, 0, ligne, nbColonnes() - 1);
    const QStringList lue = cellulesLigne(ligne);
    // A matched line cannot be opened for change or deletion: the message is shown and the editor
    // goes back to a new line. It still stays in the grid, because saving rewrites the whole day
    // from there.
    if (!plat::sansBlancs(lue.value(m_lettrage)).isEmpty()) {
        messageLigneLettree();
        Cde_Nouv_Click();
        return;
    }
    m_ligneChoisie = ligne;
    // The code is shown before LireProjet, which looks up the title from texte1; the sheet then
    // loads its own fields.
    codeProjet.montrer(lue.value(0));
    LireProjet();
    chargerLigne(ligne);
    passerA(EtatFeuille::LigneChoisie);
    Box1->setFocus();
    placerDefaut(Cde_Mod);
}

// ---------------------------------------------------------------- save, abandon

void FeuilleJour::Cde_Maj_Click()
{
    // The sheet is emptied only after a successful save. On failure the lines stay in the grid and
    // the user can try again.
    if (EnregistrerJournee())
        Cde_Aband_Click();
}

bool FeuilleJour::EnregistrerJournee()
{
    CurseurAttente();
    const QString individu = plat::sansBlancs(texte0->text());
    // The day is replaced whole or not at all: a failure on any line leaves the stored rows
    // and the grid as they were.
    try {
        // The two key columns and their two values select the rows to replace, and the callback
        // then writes one row per grid line. With an empty grid it writes nothing, which is how a
        // whole day is removed. An error thrown by ecrireLigne must leave the callback for the
        // replacement to be undone.
        remplacerRangees(m_base, m_p.table, {QStringLiteral("individu"), m_p.colonneDate},
                         {droiteSansBlancs(texte0->text()), m_jour.toString(Qt::ISODate)}, [&] {
                             for (const QVariantList &valeurs : lignes())
                                 ecrireLigne(valeurs, individu, m_jour);
                         });
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
        return false;
    }
    plat::libererVerrous();
    CurseurNormal();
    return true;
}

void FeuilleJour::Cde_Aband_Click()
{
    CurseurAttente();
    viderGrille();
    // This puts the sheet in NouvelleLigne and the focus on the project, so the move to Choix and
    // the focus on Box0 have to come after it.
    Cde_Nouv_Click();
    viderTotaux();
    passerA(EtatFeuille::Choix);
    // The days are read again because a save may just have added a day or removed the last rows of
    // one.
    RemplirDates();
    texte2->setTexte(saisie::ecrireJour(plat::aujourdhui(), etat().SepDate));
    Box0->setFocus();
    placerDefaut(Cde_Val);
    CurseurNormal();
}

void FeuilleJour::Cde_Assoc_Click()
{
    Etiquette15->clear();
    dialogues::associationsIndividu(this, plat::sansBlancs(texte0->text()));
    // The dialog can change which projects are associated with the individual, so the list is read
    // again afterwards.
    RemplirProjetsAssocies();
}

void FeuilleJour::Cde_Quit_Click()
{
    close();
}

void FeuilleJour::Voir_Click()
{
    monnaies()->Voir_Click();
}

// ---------------------------------------------------------------- grid

void FeuilleJour::ajouterTotal(QLabel *etiquette, int colonne)
{
    m_totaux << qMakePair(etiquette, colonne);
}

void FeuilleJour::afficherTotaux()
{
    // Each total is summed again from the grid's cells rather than adjusted by the edited line, so
    // it cannot drift after changes and deletions. Times and amounts are written by different
    // functions, chosen by the column's format.
    for (const auto &[etiquette, c] : std::as_const(m_totaux)) {
        const plat::Currency t = saisie::totaliser(colonne(Grid1, c));
        etiquette->setText(colonnesLignes().at(c).format == Format::Temps ? saisie::imprimer(t)
                                                                          : saisie::formater(t));
    }
}

void FeuilleJour::viderTotaux()
{
    for (const auto &t : std::as_const(m_totaux))
        t.first->clear();
}

void FeuilleJour::messageSansIndividu()
{
    if (etat().TermesPerso)
        plat::MsgBox(m_p.prefixeSansIndividu + terme(4, QString()), plat::vbExclamation);
    else
        plat::MsgBox(QStringLiteral("Vous devez choisir un individu"), m_p.styleSansIndividu);
}

void FeuilleJour::messageLigneLettree()
{
    // The custom wording needs both the option and a term number other than 0; in the other cases
    // the sheet's fixed text is shown.
    plat::MsgBox(etat().TermesPerso && m_p.termeLettree
                     ? QStringLiteral("Ligne de ") + terme(m_p.termeLettree, QString()) +
                           QStringLiteral(" lettrée")
                     : m_p.ligneLettree,
                 plat::vbExclamation);
}

void FeuilleJour::viderGrille()
{
    // Row 1 gets its height of 1 again after the lines are removed, as in construire. The chosen
    // line is forgotten because its index no longer refers to anything. Totals are left to the
    // caller.
    viderLignes();
    Grid1->setHauteurLigne(1, 1);
    m_ligneChoisie = AucuneLigne;
}
