/*
 * Edits the rows a table holds for one key: the key is chosen, its rows are read into a grid,
 * changed there in memory, then written back as a whole. Box0_Click opens a key and etatSansCle
 * returns to the state before a choice; between them, Cde_Ajout_Click, Cde_Mod_Click and
 * Cde_Supp_Click touch the grid only, and sauver alone writes. m_ligneChoisie holds the row being
 * edited, m_cleDesLignes the key the grid was read for, and m_cleChargee whether that read
 * succeeded. construireEditeur must run before chargerEditeur.
 */
#include "fenetres/editeurgrille.h"
#include "fenetres/controle.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include "commun/etat.h"
#include "commun/montants.h"
#include "commun/procedures.h"
#include "platform/ui/bouton.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

EditeurGrille::EditeurGrille(QWidget *hote) : m_hote(hote) {}

EditeurGrille::~EditeurGrille() = default;

namespace {
// The key's and the line's code, with the name panel beside it.
SaisieCode saisieCode(QWidget *parent, const SaisieCode::Noms &noms, int longueur, bool trie,
                      QLabel *legende)
{
    SaisieCode::Options o;
    o.longueur = longueur;
    o.trie = trie;
    o.cadreLibelle = true;
    o.legende = legende;
    SaisieCode c(parent, noms, o);
    c.libelle->setMinimumWidth(plat::twips(1500));
    return c;
}
} // namespace

// Builds the controls and their layouts inside the host window. The key goes into Cadre3 only when
// the model asks for a frame; otherwise Cadre3 is never created here, which is why later methods
// test it before use.
void EditeurGrille::construireEditeur(const Modele &modele)
{
    m_modele = modele;
    QWidget *h = m_hote;
    auto *racine = new QVBoxLayout(h);

    // Key: in its frame, or on the window itself.
    QWidget *porteCle = h;
    QHBoxLayout *ligneCle = new QHBoxLayout;
    if (modele.cadreCle) {
        Cadre3 = new QGroupBox(h);
        Cadre3->setObjectName(QStringLiteral("Cadre3"));
        Cadre3->setLayout(ligneCle);
        porteCle = Cadre3;
        racine->addWidget(Cadre3);
    } else {
        racine->addLayout(ligneCle);
    }
    Etiquette0 = new QLabel(porteCle);
    Etiquette0->setObjectName(QStringLiteral("Etiquette0"));
    codeCle = saisieCode(porteCle, {modele.nomBoiteCle, modele.nomCacheCle, modele.panneauCle},
                         modele.longueurCle, modele.listesTriees, Etiquette0);
    codeCle.exposer(Box0, texte0, panneauCle);
    Box0->setFixedWidth(plat::twips(1400));
    texte0->setFixedWidth(plat::twips(1400));
    ligneCle->addWidget(Etiquette0);
    ligneCle->addWidget(Box0);
    ligneCle->addWidget(texte0);
    ligneCle->addWidget(panneauCle, 1);

    // Lines.
    Cadre1 = new QGroupBox(h);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    auto *vLigne = new QVBoxLayout(Cadre1);
    grille = new plat::Grille(Cadre1);
    grille->setObjectName(QStringLiteral("grille"));
    vLigne->addWidget(grille, 1);
    auto *ligneValeur = new QHBoxLayout;
    codeLigne =
        saisieCode(Cadre1, {modele.nomBoiteLigne, modele.nomCacheLigne, modele.panneauLigne},
                   modele.longueurLigne, modele.listesTriees, nullptr);
    codeLigne.exposer(Box1, texte1, panneauLigne);
    ligneValeur->addWidget(Box1);
    nommerParColonne(Box1, 0);
    ligneValeur->addWidget(texte1);
    ligneValeur->addWidget(panneauLigne, 1);
    vLigne->addLayout(ligneValeur);
    // Left empty here, between the line's code and the buttons, as room for further line controls.
    m_zoneLigne = new QVBoxLayout;
    vLigne->addLayout(m_zoneLigne);
    Cadre2 = new QGroupBox(h);
    Cadre2->setObjectName(QStringLiteral("Cadre2"));
    // Cadre1 and Cadre2 are passed as parents, so both must exist by now, and the layouts below
    // need the buttons it creates. Cde_Mod can be null, hence the tests on it throughout.
    creerCommandes(Cadre1, Cadre2, h, modele.avecModifier, h);
    auto *commandes = new QHBoxLayout;
    commandes->addWidget(Cde_Ajout);
    if (Cde_Mod)
        commandes->addWidget(Cde_Mod);
    commandes->addWidget(Cde_Supp);
    commandes->addWidget(Cde_Nouv);
    vLigne->addLayout(commandes);
    racine->addWidget(Cadre1, 1);

    // Key commands and Quitter.
    auto *bas = new QHBoxLayout;
    auto *hCmd = new QHBoxLayout(Cadre2);
    Cde_Dim = plat::bouton(Cadre2, "Cde_Dim", QStringLiteral("&Dimension"));
    hCmd->addWidget(Cde_Maj);
    hCmd->addWidget(Cde_Aband);
    hCmd->addWidget(Cde_Dim);
    bas->addWidget(Cadre2);
    bas->addStretch(1);
    bas->addWidget(Cde_Quit);
    racine->addLayout(bas);

    // The host is the context of these connections, so they end when it is destroyed.
    codeCle.surChoix(h, [this] { Box0_Click(); });
    codeLigne.surChoix(h, [this] { Box1_Click(); });
    QObject::connect(grille, &plat::Grille::selectionUtilisateur, h,
                     [this] { grille_SelChange(); });
    QObject::connect(Cde_Dim, &QPushButton::clicked, h, [this] { Cde_Dim_Click(); });
}

QString EditeurGrille::sepDecimal()
{
    return saisie::separateurDecimal();
}

QString EditeurGrille::cle() const
{
    return plat::Trim(texte0->text());
}

void EditeurGrille::focus(QWidget *w)
{
    kit::focus(w, m_hote);
}

bool EditeurGrille::refuser(const QString &message, QWidget *champ, int style)
{
    return kit::refuser(message, champ, style, m_hote);
}

void EditeurGrille::afficherErreurBase(const plat::ErreurBase &e)
{
    CurseurNormal();
    plat::afficherErreur(e.numero(), e.texte());
}

plat::Base EditeurGrille::ouvrirBase() const
{
    return plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
}

// Puts the editor in its opening state: database opened, columns linked to the grid, commands set
// for a window without a key. A key imposed by the caller is then opened at once.
void EditeurGrille::chargerEditeur()
{
    if (monnaies())
        monnaies()->charger();
    surBase([this] { m_base = ouvrirBase(); });
    lierLignes(grille, colonnes());
    // Each control takes the heading of its column, in grid row 0, as its accessible name, so this
    // has to follow lierLignes.
    for (const auto &[boite, colonne] : std::as_const(m_nommes))
        boite->setAccessibleName(plat::Trim(grille->texte(0, colonne)));
    grille->setHauteurLigne(1, 1);
    dimensionnerGrille();
    panneauCle->clear();
    panneauLigne->clear();
    panneauCle->setVisible(m_modele.panneaux);
    panneauLigne->setVisible(m_modele.panneaux);

    Cadre1->setEnabled(m_modele.ligneActiveOuverture);
    Cadre2->setVisible(!m_modele.commandesCachees);
    Cadre2->setEnabled(true);
    // Nothing to replace until a key's rows are in the grid (the association dialogs show
    // their commands from the start).
    Cde_Maj->setEnabled(false);
    Cde_Ajout->setEnabled(true);
    if (Cde_Mod)
        Cde_Mod->setEnabled(false);
    Cde_Supp->setEnabled(false);
    Cde_Nouv->setEnabled(true);

    m_cleImposee = m_modele.imposable ? plat::Trim(cleImposee()) : QString();
    m_impose = m_modele.imposable && estImposee(m_cleImposee);
    // An imposed key is shown in the disabled text box in place of the list, and opened as if the
    // user had chosen it. This comes after the command settings above because Box0_Click changes
    // them again.
    if (m_impose) {
        Box0->setTexte(m_cleImposee);
        Box0->hide();
        Etiquette0->setBuddy(texte0);
        texte0->setText(m_cleImposee);
        texte0->setEnabled(false);
        texte0->show();
        Cde_Quit->hide();
        Box0_Click();
    }
    CurseurNormal();
}

void EditeurGrille::activerEditeur()
{
    CurseurAttente();
    surBase([this] { remplirListes(); });
    CurseurNormal();
}

// Replaces the grid's content with the rows stored for the current key. A blank key is read as
// "0": when lireProjetCle puts a single space in the box, cle() trims it to nothing and the rows
// of "0" are loaded.
void EditeurGrille::chargerGrille()
{
    viderLignes();
    QString k = cle();
    if (k.isEmpty())
        k = QStringLiteral("0");
    QList<QVariantList> lues;
    // A grid that could not be read is no picture of the key's rows: saving it would delete
    // them, so there is then nothing to save.
    m_cleChargee = surBase([&] { lues = lignesDeLaCle(k); });
    // Rows enter the grid only once the whole read is over.
    for (const QVariantList &l : std::as_const(lues))
        ajouterLue(l);
    // Remembered apart from the key box, and with the "0" already substituted, because sauver
    // replaces the rows of this very key.
    m_cleDesLignes = k;
}

void EditeurGrille::dimensionnerGrille()
{
    dessinerColonnes(grille, colonnesLignes(), nullptr);
    if (monnaies())
        monnaies()->dimensionnerColonnes();
}

// Shows the project's title beside the key; a code without a row in projets leaves the panel
// blank.
void EditeurGrille::lireProjetCle()
{
    if (cle().isEmpty()) {
        texte0->setText(QStringLiteral(" "));
        return;
    }
    panneauCle->setText(
        base()
            .valeur(QStringLiteral("SELECT intitule FROM projets WHERE projet = ?"), {cle()})
            .toString());
}

QStringList EditeurGrille::codes(const QString &sql) const
{
    QStringList l;
    QSqlQuery q = m_base.executer(sql);
    while (q.next())
        l << q.value(0).toString();
    return l;
}

// Returns one list per stored row, with one value per grid column. The names are quoted into the
// statement and the key is bound.
QList<QVariantList> EditeurGrille::lignesDeLaCle(const QString &k)
{
    QStringList champs;
    for (const QString &c : champsEcrits())
        champs << plat::Base::citer(c);
    QSqlQuery q = m_base.executer(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
            .arg(champs.join(QStringLiteral(", ")), plat::Base::citer(tableEcrite()),
                 plat::Base::citer(colonneCle()), plat::Base::ordreEcriture()),
        {k});
    QList<QVariantList> lignes;
    while (q.next()) {
        QVariantList l;
        int i = 0;
        // A column without a field gets an empty value and does not advance `i`. With fields A,
        // none, B the query returns A and B, and the row becomes A, empty, B. This needs
        // champsEcrits to follow the order of the grid columns.
        for (const Colonne &c : colonnesLignes())
            l << (c.champ.isEmpty() ? QVariant() : q.value(i++));
        lignes << l;
    }
    return lignes;
}

void EditeurGrille::Box0_Click()
{
    // First, because cle() reads this box and both lireCle and chargerGrille depend on it.
    texte0->setText(Box0->texte());
    surBase([this] { lireCle(); });
    // The key is locked while its rows are being edited; etatSansCle frees it again.
    if (Cadre3)
        Cadre3->setEnabled(false);
    Cadre1->setEnabled(true);
    Cadre2->setEnabled(true);
    Cadre2->show();
    m_ligneChoisie = AucuneLigne;
    chargerGrille();
    // After a failed read, saving stays disabled, though the line commands are available.
    Cde_Maj->setEnabled(m_cleChargee);
    if (Cde_Mod)
        Cde_Mod->setEnabled(false);
    Cde_Supp->setEnabled(false);
    Cde_Ajout->setEnabled(true);
    Cde_Nouv->setEnabled(true);
    apresCleChoisie();
    focus(champLigne());
}

// Copies the chosen code to the text box before lireLigne runs, so that the read can use it.
void EditeurGrille::Box1_Click()
{
    texte1->setText(Box1->texte());
    avantLectureLigne();
    surBase([this] { lireLigne(); });
    apresChoixValeur();
}

bool EditeurGrille::ligneChargeable(int) const
{
    return true;
}

// Brings a grid row back into the edit controls; column 0 holds the line's code.
void EditeurGrille::chargerLigne(int ligne)
{
    texte1->setText(grille->texte(ligne, 0));
    surBase([this] { lireLigne(); });
}

QWidget *EditeurGrille::champLigne() const
{
    return Box1;
}

void EditeurGrille::focusApresChoixRangee()
{
    focus(champLigne());
}

// Turns a click in the grid into the choice of a row to change or delete. The highlight is removed
// first, so a click outside the lines, or on a row that is refused, leaves none.
void EditeurGrille::grille_SelChange()
{
    grille->setSurbrillance(false);
    if (!choixRangeesPermis())
        return;
    const int r = grille->SelStartRow();
    if (!estLigne(grille, r))
        return;
    // Set before the row is tested, so it already names the row when ligneRefusee runs.
    m_ligneChoisie = r;
    grille->selectionner(r, 0, r, grille->Cols() - 1);
    if (!ligneChargeable(r)) {
        ligneRefusee(r);
        return;
    }
    grille->setSurbrillance(true);
    chargerLigne(r);
    if (Cde_Mod)
        Cde_Mod->setEnabled(true);
    Cde_Supp->setEnabled(true);
    // The controls now hold an existing row, so adding is off until Cde_Nouv_Click, lest the row
    // be entered twice.
    Cde_Ajout->setEnabled(false);
    if (QPushButton *b = boutonApresChoixRangee(); b && kit::defautSuitLeTravail())
        definirBoutonDefaut(b);
    focusApresChoixRangee();
}

void EditeurGrille::viderLigne()
{
    codeLigne.vider();
    EditeurLignes::viderLigne();
}

// Returns to entering a new line: controls emptied, no row chosen, only adding possible. Adding,
// changing and deleting all end here.
void EditeurGrille::Cde_Nouv_Click()
{
    viderLigne();
    focus(champLigne());
    m_ligneChoisie = AucuneLigne;
    if (Cde_Mod)
        Cde_Mod->setEnabled(false);
    Cde_Supp->setEnabled(false);
    Cde_Ajout->setEnabled(true);
    if (kit::defautSuitLeTravail())
        definirBoutonDefaut(Cde_Ajout);
}

// A line refused by controlerLigne stays in the controls for correction. An accepted one goes to
// the end of the grid, which is why apresAjout receives the last row.
void EditeurGrille::Cde_Ajout_Click()
{
    if (!controlerLigne())
        return;
    ajouterEditee(ligneEditee());
    apresAjout(grille->Rows() - 1);
    Cde_Nouv_Click();
}

void EditeurGrille::Cde_Mod_Click()
{
    if (!controlerLigne())
        return;
    const int r = m_ligneChoisie;
    // Without a valid chosen row nothing is changed, but the controls are still cleared.
    if (estLigne(grille, r)) {
        modifierEditee(r, ligneEditee());
        apresModification(r);
    }
    Cde_Nouv_Click();
}

void EditeurGrille::Cde_Supp_Click()
{
    const int r = m_ligneChoisie;
    if (estLigne(grille, r)) {
        // Called while the row is still in the grid, since its content cannot be read there once
        // it is removed.
        avantSuppression(r);
        retirerLigne(r);
    }
    // After a removal, the same number could designate the following row, so it is forgotten at
    // once.
    m_ligneChoisie = AucuneLigne;
    Cde_Nouv_Click();
}

// Closes the current key and waits for another: the line area and the commands are disabled or
// hidden, and the key frame is enabled again.
void EditeurGrille::etatSansCle()
{
    viderLigne();
    Box0->setTexte(QString());
    panneauCle->clear();
    m_ligneChoisie = AucuneLigne;
    // Makes sauver do nothing until another key has been read successfully.
    m_cleChargee = false;
    Cde_Maj->setEnabled(false);
    Cde_Ajout->setEnabled(false);
    if (Cde_Mod)
        Cde_Mod->setEnabled(false);
    Cde_Supp->setEnabled(false);
    Cde_Nouv->setEnabled(false);
    Cadre1->setEnabled(false);
    if (m_modele.commandesCachees)
        Cadre2->hide();
    else
        Cadre2->setEnabled(false);
    if (Cadre3)
        Cadre3->setEnabled(true);
    // Must follow the enabling of Cadre3: the focus passes over a control whose frame is disabled.
    focus(Box0);
}

void EditeurGrille::Cde_Maj_Click()
{
    sauver();
}

void EditeurGrille::sauver()
{
    // The key's rows are replaced as a whole: either every line of the grid is written or the
    // table keeps the rows it had, and the grid stays for another try. The key is the one whose
    // rows the grid holds, not a code typed in the key box since.
    if (!m_cleChargee)
        return;
    CurseurAttente();
    const QString k = m_cleDesLignes;
    const bool ecrit = surBase([&] { remplacerLignes(k); });
    // Leaves before the grid is emptied, so the user's lines are kept.
    if (!ecrit)
        return;
    plat::libererVerrous();
    viderLignes();
    etatSansCle();
    CurseurNormal();
    // A window opened for one imposed key has no other to offer, so it closes after the save; true
    // tells avantFermetureImposee that the rows were written.
    if (m_impose) {
        avantFermetureImposee(true);
        fermerFenetre();
    }
}

void EditeurGrille::remplacerLignes(const QString &k)
{
    // The values are taken from the grid before the stored rows are touched; the insertion is
    // passed as a function, for remplacerRangees to run as part of the replacement.
    const QList<QVariantList> lignes = lignesEcrites();
    remplacerRangees(m_base, tableEcrite(), {colonneCle()}, {k},
                     [&] { insererLignes(m_base, k, lignes); });
}

QList<QVariantList> EditeurGrille::lignesEcrites() const
{
    QList<QVariantList> l;
    for (const QVariantList &ligne : lignes())
        l << valeursEcrites(ligne);
    return l;
}

void EditeurGrille::ecrireLignes(const plat::Base &b, const QString &k,
                                 const QList<QVariantList> &lignes) const
{
    // The deletion comes first; in the other order it would also remove the rows just inserted, as
    // they carry the same key.
    supprimerRangees(b, tableEcrite(), {colonneCle()}, {k});
    insererLignes(b, k, lignes);
}

// Inserts one row per line, the key always first. With two written fields the statement has three
// columns and "?, ?, ?", so each line must hold exactly the values of champsEcrits, in that order.
// An empty list inserts nothing and leaves the key without new rows.
void EditeurGrille::insererLignes(const plat::Base &b, const QString &k,
                                  const QList<QVariantList> &lignes) const
{
    const QString table = plat::Base::citer(tableEcrite());
    QStringList colonnes{plat::Base::citer(colonneCle())};
    for (const QString &c : champsEcrits())
        colonnes << plat::Base::citer(c);
    const QString insertion =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, colonnes.join(QStringLiteral(", ")),
                 QStringList(colonnes.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    for (const QVariantList &l : lignes) {
        QVariantList valeurs{k};
        valeurs += l;
        b.executerModif(insertion, valeurs);
    }
}

// Drops the changes without writing: the stored rows were never touched while the grid was edited.
// With an imposed key the window closes, false telling avantFermetureImposee that nothing was
// saved.
void EditeurGrille::Cde_Aband_Click()
{
    if (m_impose) {
        avantFermetureImposee(false);
        fermerFenetre();
        return;
    }
    viderLignes();
    etatSansCle();
}

void EditeurGrille::Cde_Dim_Click()
{
    dimensionnerGrille();
}

void EditeurGrille::Cde_Quit_Click()
{
    fermerFenetre();
}

void EditeurGrille::fermerFenetre()
{
    // A dialog ends as accepted even when the edit was abandoned, so its result does not tell a
    // save from a cancel.
    if (auto *d = qobject_cast<QDialog *>(m_hote))
        d->accept();
    else
        m_hote->close();
}

void EditeurGrille::definirBoutonDefaut(QPushButton *b)
{
    kit::definirBoutonDefaut(m_hote, b);
}

// The host is the editor's window: the editor is the other half of the same object.
void FenetreEditeur::Form_Load()
{
    // A cast across to the other base of the same object; it gives null, and nothing is loaded,
    // when the window is not also an EditeurGrille.
    if (auto *e = dynamic_cast<EditeurGrille *>(this))
        e->chargerFenetre();
}

void FenetreEditeur::Form_Activate()
{
    if (auto *e = dynamic_cast<EditeurGrille *>(this))
        e->activerFenetre();
}

void DialogueEditeur::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    // A dialog hidden and shown again keeps its state. The flag is set before loading, so that a
    // show event arriving during the load does not start it a second time.
    if (m_charge)
        return;
    m_charge = true;
    if (auto *e = dynamic_cast<EditeurGrille *>(this)) {
        e->chargerFenetre();
        e->activerFenetre();
    }
}
