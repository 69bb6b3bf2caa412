/*
 * Runs a record window over one database table: it builds the buttons, key box and navigation bar,
 * binds the fields to a data source and carries out the commands. A derived window adds its
 * controls while it is being constructed, then Form_Load opens the base, gives it to the sources
 * and opens the table. From then on the main source drives the display: Data1_Validate runs when
 * it is about to act on the row, Data1_Reposition when another row is in place. Checks give their
 * verdict through the shared etat().EtatControle, which the commands read before writing or
 * deleting. m_remplissage is true while the source fills the fields, so that the currency code can
 * tell loaded text from typed text, and failure paths must lower it too.
 */
#include "fenetres/fenetrefiche.h"
#include "fenetres/controle.h"
#include "commun/etat.h"
#include "fenetres/fexpr.h"
#include "commun/procedures.h"
#include "platform/db/condition.h"
#include "platform/ui/bouton.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/nombre.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/jumeau.h"
#include "platform/values/texte.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using plat::twips;

FenetreFiche::FenetreFiche(const Valeurs &v, QWidget *parent)
    : plat::FenetreFille(parent), m_valeurs(v)
{
    setObjectName(v.nom);
    setWindowTitle(v.titre);

    auto bouton = [this](const char *nom, const char *texte) {
        QPushButton *b = plat::bouton(this, nom, QString::fromUtf8(texte));
        m_boutons->addWidget(b);
        return b;
    };
    // The lambda above adds each button to this layout, so it has to exist before the first button
    // is made. It has no parent until disposer() puts it in the window's layout.
    m_boutons = new QHBoxLayout;
    m_boutons->setSpacing(2);
    Cde_Nouv = bouton("Cde_Nouv", "&Nouveau");
    Cde_Maj = bouton("Cde_Maj", "&Mettre à jour");
    Cde_Supp = bouton("Cde_Supp", "&Supprimer");
    Cde_Actu = bouton("Cde_Actu", "&Actualiser");
    Cde_Rech = bouton("Cde_Rech", "&Rechercher");
    Cde_Quit = bouton("Cde_Quit", "&Quitter");
    connect(Cde_Nouv, &QPushButton::clicked, this, [this] { Cde_Nouv_Click(); });
    connect(Cde_Maj, &QPushButton::clicked, this, [this] { Cde_Maj_Click(); });
    connect(Cde_Supp, &QPushButton::clicked, this, [this] { Cde_Supp_Click(); });
    connect(Cde_Actu, &QPushButton::clicked, this, [this] { Cde_Actu_Click(); });
    connect(Cde_Rech, &QPushButton::clicked, this, [this] { Cde_Rech_Click(); });
    connect(Cde_Quit, &QPushButton::clicked, this, [this] { Cde_Quit_Click(); });

    donnees = new plat::SourceDonnees(this);
    donnees->setObjectName(v.table);
    Data1 = new plat::BarreNavigation(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data1->setCaption(v.legende);
    donnees->setBarre(Data1);
    donnees->setValidation([this](int action, bool &sauver) { Data1_Validate(action, sauver); });
    // The flag drops before Data1_Reposition, so the reposition code and the hooks it calls run
    // with remplissage() false.
    donnees->setReposition([this] {
        m_remplissage = false;
        Data1_Reposition();
    });
    // An error can end a fill that no reposition will follow. Were the flag left raised, later
    // typing would pass for loaded data.
    donnees->setErreur([this](const plat::ErreurBase &e) {
        m_remplissage = false;
        plat::afficherErreur(e.numero(), e.texte());
    });

    // Key box and panel at the same place; the box only for a new row.
    m_zoneCle = new QWidget(this);
    if (!v.cle.isEmpty()) {
        auto *zc = new QGridLayout(m_zoneCle);
        zc->setContentsMargins(0, 0, 0, 0);
        etiquetteCle = new QLabel(v.libelleCle, this);
        texte0 = new QLineEdit(m_zoneCle);
        texte0->setObjectName(QStringLiteral("texte0"));
        plat::limiterSaisie(texte0, v.largeurCle);
        clef0 = new QLabel(m_zoneCle);
        clef0->setObjectName(QStringLiteral("clef0"));
        clef0->setFrameShape(QFrame::Panel);
        clef0->setFrameShadow(QFrame::Sunken);
        etiquetteCle->setBuddy(texte0);
        zc->addWidget(texte0, 0, 0);
        zc->addWidget(clef0, 0, 0);
        // Box and panel are bound to the same column: the panel shows the key of a row being
        // browsed, the box takes the key of a new one.
        donnees->lier(texte0, v.cle);
        donnees->lier(clef0, v.cle);
        majusculesALaSaisie(texte0);
        // The window starts in the browsing state; passerEnNouveau() and passerEnConsultation()
        // swap box and panel.
        texte0->hide();
    }

    plat::installerSelectionFocus(this, [] {
        const QWidget *f = QApplication::focusWidget();
        // A widget without the property gives an invalid variant, which reads as false, so
        // selection on focus is the default and sansSelectionAuFocus() is the exception.
        if (f && f->property("sansSelectionAuFocus").toBool())
            return;
        SelectionnerTexte();
    });
    setHauteur(v.hauteur);
}

FenetreFiche::~FenetreFiche()
{
    // The controls outlive this part of the window: their last events (focus leaving as the
    // window goes) must not reach the combo descriptions destroyed with it.
    for (auto &c : m_combos) {
        c->combo->disconnect(this);
        c->cache->disconnect(this);
    }
    if (texte0)
        texte0->disconnect(this);
}

void FenetreFiche::sansSelectionAuFocus(QWidget *champ)
{
    champ->setProperty("sansSelectionAuFocus", true);
}

void FenetreFiche::majusculesALaSaisie(QLineEdit *champ)
{
    // setText() raises textChanged again from inside this handler. Typing "ab1" sets "AB1"; the
    // nested call finds its text already converted and stops there. Any change to the conversion
    // must keep that property, that converting twice gives the same text as once, or the calls
    // would not end.
    connect(champ, &QLineEdit::textChanged, champ, [champ](const QString &t) {
        const QString c = plat::sansBlancs(t).toUpper();
        if (c != t) {
            champ->setText(c);
            champ->setCursorPosition(int(c.size()));
        }
    });
}

void FenetreFiche::setHauteur(int t)
{
    m_hauteur = t;
    // The size is fixed, so the user cannot resize the window. The width comes from the window's
    // values; the height can be changed later through this method and is kept in twips for
    // hauteurTwips().
    setFixedSize(twips(m_valeurs.largeur), twips(t));
}

QLineEdit *FenetreFiche::champ(const QString &nom, const QString &colonne, int largeur,
                               QLabel *etiquette)
{
    auto *c = new QLineEdit(this);
    c->setObjectName(nom);
    plat::limiterSaisie(c, largeur);
    if (etiquette)
        etiquette->setBuddy(c);
    donnees->lier(c, colonne);
    return c;
}

QLineEdit *FenetreFiche::champ(QGridLayout *g, int ligne, int col, const QString &libelle,
                               const QString &nom, const QString &colonne, int largeur, int etendue)
{
    QLabel *l = nullptr;
    if (!libelle.isEmpty()) {
        l = etiquette(libelle);
        // The label goes one column to the left, so a field with a label needs col to be at least
        // 1: with col 1 the label is in column 0.
        g->addWidget(l, ligne, col - 1);
    }
    QLineEdit *c = champ(nom, colonne, largeur, l);
    g->addWidget(c, ligne, col, 1, etendue);
    return c;
}

QLabel *FenetreFiche::etiquette(const QString &texte)
{
    return new QLabel(texte, this);
}

QGroupBox *FenetreFiche::cadre(const QString &nom)
{
    auto *c = new QGroupBox(this);
    c->setObjectName(nom);
    auto *g = new QGridLayout(c);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return c;
}

QGridLayout *FenetreFiche::grille(QGroupBox *cadre)
{
    // The cast is not checked at run time: pass a frame made by cadre(), whose layout is a grid.
    return static_cast<QGridLayout *>(cadre->layout());
}

void FenetreFiche::placerCle(QGridLayout *g, int ligne)
{
    // For a window with a key column; without one etiquetteCle is null and there is nothing to
    // place.
    g->addWidget(etiquetteCle, ligne, 0);
    g->addWidget(m_zoneCle, ligne, 1);
}

void FenetreFiche::placer(QGridLayout *g, int ligne, QLabel *etiquette, const ComboCode &c)
{
    g->addWidget(etiquette, ligne, 0);
    g->addWidget(c.combo, ligne, 1);
    // The label panel spans columns 2 and 3, in line with the four-column grid that cadre()
    // prepares.
    g->addWidget(c.libelle, ligne, 2, 1, 2);
}

void FenetreFiche::disposer(const QList<QWidget *> &cadres)
{
    // A widget takes a single top-level layout, so this is called once, when the frames are ready.
    auto *tout = new QVBoxLayout(this);
    tout->setContentsMargins(4, 4, 4, 4);
    tout->setSpacing(2);
    tout->addLayout(m_boutons);
    for (QWidget *c : cadres)
        tout->addWidget(c);
    tout->addWidget(Data1);
    tout->addStretch(1);
}

FenetreFiche::ComboCode &
FenetreFiche::comboCode(const QString &nomCombo, const QString &nomCache, const QString &colonne,
                        int largeur, const QString &nomRecherche, const QString &tableCodes,
                        const QString &colonneCode, const QString &colonneLibelle,
                        QLabel *etiquette, const QString &filtre, bool trie)
{
    // The description is allocated on its own because its address is kept: the choice handler
    // below captures it and the caller receives a reference. Growth of m_combos moves the
    // pointers, not the objects.
    auto cc = std::make_unique<ComboCode>();
    ComboCode *c = cc.get();
    SaisieCode::Options o;
    o.longueur = largeur;
    o.trie = trie;
    o.cadreLibelle = true;
    o.legende = etiquette;
    // Assigns the SaisieCode part alone; the members ComboCode adds are filled in below.
    static_cast<SaisieCode &>(*c) =
        SaisieCode(this, {nomCombo, nomCache, nomCombo + QStringLiteral("_libelle")}, o);
    donnees->lier(c->cache, colonne);
    c->recherche = new plat::SourceDonnees(this);
    c->recherche->setObjectName(nomRecherche);
    c->recherche->lier(c->libelle, colonneLibelle);
    // The lookup source is there to display a label. Refusing the save at each validation keeps it
    // from writing to the code table.
    c->recherche->setValidation([](int, bool &sauver) { sauver = false; });
    c->tableCodes = tableCodes;
    c->colonneCode = colonneCode;
    c->filtre = filtre;
    // apresChoix is tested when a choice is made, not here, so a window can set it on the returned
    // reference. The label is looked up first, so the hook finds it up to date.
    c->surChoix(this, [this, c] {
        lireLibelle(*c);
        if (c->apresChoix)
            c->apresChoix();
    });
    m_combos.push_back(std::move(cc));
    return *c;
}

void FenetreFiche::interrupteurMonnaie(QLineEdit *francs, QLineEdit *euros,
                                       Monnaies::Options options)
{
    if (!m_monnaies) {
        m_monnaies = new Monnaies(this);
        // Passed as a function rather than a value, so the switch sees the flag as it stands at
        // each change of text.
        m_monnaies->remplissage = [this] { return m_remplissage; };
        Voir = m_monnaies->Voir;
    }
    m_monnaies->ajouterBoites(francs, euros, options);
}

FenetreFiche::PaireMontants
FenetreFiche::paireMontants(QGridLayout *g, int ligne, int col, const QString &libelle,
                            const QString &nomFrancs, const QString &colonneFrancs,
                            const QString &nomEuros, const QString &colonneEuros, int largeur,
                            Monnaies::Options options)
{
    PaireMontants p;
    // Both boxes go in the same cell, and the second gets no label since the first has it. With
    // col 1 the label is in column 0, the boxes in column 1 and the switch in column 2.
    p.francs = champ(g, ligne, col, libelle, nomFrancs, colonneFrancs, largeur);
    p.euros = champ(g, ligne, col, QString(), nomEuros, colonneEuros, largeur);
    p.francs->setAlignment(Qt::AlignRight);
    p.euros->setAlignment(Qt::AlignRight);
    // Has to come before Voir is placed: the first pair registered is what creates the switch.
    interrupteurMonnaie(p.francs, p.euros, options);
    g->addWidget(Voir, ligne, col + 1);
    return p;
}

void FenetreFiche::Voir_Click()
{
    if (m_monnaies)
        m_monnaies->Voir_Click();
}

// ---------------------------------------------------------------------------------------
// Life cycle

bool FenetreFiche::termesPerso()
{
    return etat().TermesPerso;
}

void FenetreFiche::Form_Load()
{
    // A term number of 0 means the window has no term of its own, and its fixed captions stay.
    if (termesPerso() && m_valeurs.terme > 0) {
        const QString t = terme(m_valeurs.terme);
        setWindowTitle(t);
        if (etiquetteCle)
            etiquetteCle->setText(t + QStringLiteral(" :"));
        Data1->setCaption(QStringLiteral("Fichier ") + t);
    }
    if (termesPerso())
        appliquerTermes();
    if (m_monnaies)
        m_monnaies->charger();
    move(twips(m_valeurs.gauche), twips(m_valeurs.haut));
    setHauteur(m_valeurs.hauteur);
    if (m_valeurs.consultation)
        appliquerConsultation();
    chargementPropre();

    passerEnConsultation();
    try {
        // The order matters: opening the table shows a row, and Data1_Reposition then looks up the
        // labels, which needs m_base open and each lookup source attached to it.
        m_base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        donnees->setBase(m_base);
        for (auto &c : m_combos)
            c->recherche->setBase(m_base);
        // Otherwise Form_Activate loads the lists, at each activation.
        if (!m_valeurs.listesAChaqueActivation)
            for (auto &c : m_combos)
                chargerListe(*c);
        ouvrirSource({m_valeurs.table, {}});
    } catch (const plat::ErreurBase &e) {
        m_remplissage = false;
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
    }
    CurseurNormal();
}

void FenetreFiche::appliquerConsultation()
{
    for (QPushButton *b : {Cde_Nouv, Cde_Maj, Cde_Supp})
        b->setEnabled(false);
    // The search goes down through the frames and includes hidden boxes, so it has to run once the
    // derived window has built its fields, as it does from Form_Load.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setReadOnly(true);
    for (auto &c : m_combos)
        c->combo->setEnabled(false);
}

void FenetreFiche::Form_Activate()
{
    if (!m_valeurs.listesAChaqueActivation)
        return;
    CurseurAttente();
    // chargerListe() absorbs database errors itself, so one unreadable code table does not stop
    // the other lists or leave the wait cursor on.
    for (auto &c : m_combos)
        chargerListe(*c);
    CurseurNormal();
}

void FenetreFiche::Form_Unload()
{
    try {
        donnees->decharger();
    } catch (const plat::ErreurBase &) {
        // the window goes all the same; nothing was to be kept
    }
}

void FenetreFiche::ouvrirSource(const plat::ConditionSql &requete)
{
    // Raised around the open so that the fields being filled are not taken for typing, and lowered
    // on the error path as well before the caller gets the error.
    m_remplissage = true;
    try {
        donnees->ouvrir(requete);
    } catch (...) {
        m_remplissage = false;
        throw;
    }
    m_remplissage = false;
}

void FenetreFiche::Data1_Validate(int action, bool &sauver)
{
    // Mettre à jour leaves the new-row state itself, once the row is written.
    if (action != plat::SourceDonnees::Nouveau && action != plat::SourceDonnees::MiseAJour)
        passerEnConsultation();
    // In a read-only window the checks are not run at all: the save is simply turned off.
    // Elsewhere ControlerSauvegarde receives sauver and can change it.
    if (m_valeurs.consultation)
        sauver = false;
    else
        ControlerSauvegarde(qint16(action), sauver);
    // What the source shows next is stored data, not typing.
    if (action != plat::SourceDonnees::Aucune)
        m_remplissage = true;
}

// The order counts: the combos are first brought back to their hidden boxes, because the label
// lookups query with the combo's text. repositionDebut() runs before those lookups and can still
// alter a combo; repositionFin() finds the lookups done.
void FenetreFiche::Data1_Reposition()
{
    // A text typed in a combo and not taken is dropped like any other edit: the row shown
    // may hold the same code as the hidden box already did, which raises no change.
    for (auto &c : m_combos)
        if (c->combo->texte() != c->cache->text())
            c->combo->setTexte(c->cache->text());
    // Only typing converts; a pair converted at display has its hidden twin made the shown
    // box's conversion, whatever order the source filled the two in.
    if (m_monnaies) {
        m_monnaies->formaterAffiches();
        m_monnaies->convertirAffiches();
    }
    repositionDebut();
    for (auto &c : m_combos)
        lireLibelle(*c);
    repositionFin();
}

// Called from many places, often when the window is already browsing, and changementEtat(false) is
// raised each time. An override must therefore accept repeated calls without a real change of
// state. texte0 and clef0 are created together, so one test covers both.
void FenetreFiche::passerEnConsultation()
{
    m_nouveau = false;
    if (texte0) {
        texte0->hide();
        clef0->show();
    }
    changementEtat(false);
}

void FenetreFiche::passerEnNouveau()
{
    m_nouveau = true;
    if (texte0) {
        clef0->hide();
        texte0->show();
    }
    changementEtat(true);
}

void FenetreFiche::mettreFocus(QWidget *w)
{
    kit::focus(w);
}

// ---------------------------------------------------------------------------------------
// Code lists and labels

void FenetreFiche::chargerListe(ComboCode &c)
{
    QStringList codes;
    try {
        const QString table = m_base.nomTable(c.tableCodes);
        // Every column is read so that the rows come in the table's order.
        QSqlQuery q = m_base.executer(QStringLiteral("SELECT * FROM ") + plat::Base::citer(table));
        const QString col = m_base.nomColonne(table, c.colonneCode);
        const QString filtre = c.filtre.isEmpty() ? QString() : m_base.nomColonne(table, c.filtre);
        while (q.next()) {
            if (!filtre.isEmpty() && q.value(filtre).toLongLong() == 0)
                continue; // Null or false: not offered
            // garder is asked after filtre, so it sees just the rows that filtre let through. It
            // is read at each load, so a window may set it after comboCode() has returned.
            if (c.garder && !c.garder(q))
                continue;
            const QVariant v = q.value(col);
            if (!v.isNull())
                codes << v.toString();
        }
    } catch (const plat::ErreurBase &) {
        // an unreadable code table leaves an empty list; the save then refuses the code
    }
    c.combo->remplir(codes);
}

// The code is passed as a parameter and not pasted into the SQL, so a code such as A'1 is compared
// as it stands. The query uses the text shown in the combo, not the hidden box.
void FenetreFiche::lireLibelle(ComboCode &c)
{
    try {
        const QString table = m_base.nomTable(c.tableCodes);
        c.recherche->ouvrir(QStringLiteral("SELECT * FROM ") + plat::Base::citer(table) +
                                QStringLiteral(" WHERE ") + plat::Base::citer(c.colonneCode) +
                                QStringLiteral(" = ?"),
                            {c.combo->texte()});
    } catch (const plat::ErreurBase &) {
        // Without this the label of the previous code would stay beside the new one.
        c.libelle->clear();
    }
}

// ---------------------------------------------------------------------------------------
// Checks

void FenetreFiche::echec(const QString &message, QWidget *champ)
{
    kit::refuser(message, champ);
}

bool FenetreFiche::dansListe(ComboCode &c)
{
    return c.prendre();
}

// Without a key box the result is an empty string, so cleVide() is true in a window that has no
// key.
QString FenetreFiche::cleCourante() const
{
    return texte0 ? plat::sansBlancs(texte0->text()) : QString();
}

bool FenetreFiche::cleVide() const
{
    return cleCourante().isEmpty();
}

QString FenetreFiche::messageCodeVide(const QString &motFixe) const
{
    return QStringLiteral("Vous devez saisir un code ") +
           (termesPerso() ? terme(m_valeurs.terme) : motFixe);
}

bool FenetreFiche::referencee(const QString &table, const QString &colonne, const QString &raison)
{
    return referenceeDans(m_base, table, colonne, raison);
}

bool FenetreFiche::referenceeDans(const plat::Base &base, const QString &table,
                                  const QString &colonne, const QString &raison)
{
    bool trouve = false;
    try {
        const QString t = base.nomTable(table);
        // Selecting the constant 1 makes a null result mean that no row matched, whatever the
        // row's own columns hold. LIMIT 1 is enough since one reference already forbids the
        // deletion.
        trouve = !base.valeur(QStringLiteral("SELECT 1 FROM ") + plat::Base::citer(t) +
                                  QStringLiteral(" WHERE ") + plat::Base::citer(colonne) +
                                  QStringLiteral(" = ? LIMIT 1"),
                              {cleCourante()})
                      .isNull();
    } catch (const plat::ErreurBase &e) {
        // Unable to look: refuse rather than delete a row that may still be referred to.
        etat().EtatControle = ControleEtat::Refuse;
        plat::afficherErreur(e.numero(), e.texte());
        return true;
    }
    if (trouve) {
        kit::refuser(QStringLiteral("Suppression impossible\n") + raison);
    }
    return trouve;
}

bool FenetreFiche::referencee(std::initializer_list<Reference> references)
{
    return referencee(m_base, references);
}

bool FenetreFiche::referencee(const plat::Base &base, std::initializer_list<Reference> references)
{
    // A lookup that fails also returns true, so the loop ends there and the user gets one message
    // rather than one for each remaining table.
    for (const Reference &r : references)
        if (referenceeDans(base, r.table, r.colonne, r.raison))
            return true;
    return false;
}

bool FenetreFiche::dateRelue(QLineEdit *champ, const QString &parDefaut)
{
    const auto d = plat::lireDate(champ->text(), etat().SepDate);
    if (!d) {
        // The typed text is gone once this returns false; a caller that needs it for its message
        // must read it beforehand.
        champ->setText(parDefaut);
        return false;
    }
    const QString t = plat::dateCourte(*d, etat().SepDate);
    // Writing back just when the form differs matters because setText() moves the caret and clears
    // the undo history.
    if (t != champ->text())
        champ->setText(t);
    return true;
}

// ---------------------------------------------------------------------------------------
// Commands

void FenetreFiche::erreurBase(const plat::ErreurBase &e)
{
    plat::afficherErreur(e.numero(), e.texte());
}

bool FenetreFiche::boutonDefautSuitLeTravail() const
{
    return kit::defautSuitLeTravail();
}

void FenetreFiche::Cde_Nouv_Click()
{
    // The state changes before the source is asked for a row. Data1_Validate leaves it alone for
    // the Nouveau action, so the key box stays visible.
    passerEnNouveau();
    avantNouveau();
    try {
        donnees->nouveau();
    } catch (const plat::ErreurBase &) {
        // as the original: the command goes on
    }
    // Data1_Validate may have raised the flag, and a failed nouveau() may not lead to a
    // reposition. It is lowered here so that the presets count as typing.
    m_remplissage = false;
    preremplirNouveau();
    // The presets count as typed: the shown box of each pair gives its twin.
    if (m_monnaies)
        m_monnaies->convertirAffiches(true);
    mettreFocus(texte0 ? static_cast<QWidget *>(texte0) : premierControle());
    if (boutonDefautSuitLeTravail())
        setBoutonDefaut(Cde_Maj);
    apresCommande(Commande::Nouveau);
}

bool FenetreFiche::Cde_Maj_Click()
{
    // Cleared before the check, so ligneEcrite() does not report an earlier save when this one
    // stops at the check.
    m_ligneEcrite = false;
    avantControle();
    ControleSaisie();
    // A failed check returns at once: the window stays in its state, focus stays where the check
    // left it, and neither apresCommande() nor the change of default button takes place.
    if (etat().EtatControle != ControleEtat::Passe)
        return false;
    const bool ok = ecrireFiche();
    // The window stays in entry in one case: the write failed, the row is new and
    // resteEnSaisieSurRefus is set. A refused change to an existing row goes back to browsing, as
    // does a successful write.
    if (ok || !donnees->nouvelleLigne() || !m_valeurs.resteEnSaisieSurRefus)
        passerEnConsultation();
    apresCommande(Commande::MiseAJour);
    mettreFocus(premierControle());
    if (boutonDefautSuitLeTravail())
        setBoutonDefaut(Cde_Nouv);
    return ok;
}

bool FenetreFiche::ecrireFiche()
{
    bool ok = true;
    // Tells a refusal of the row itself from a failure after it was taken, in apresEcriture() or
    // the commit. The second case alone needs the source to be read again.
    bool ligneEcrite = false;
    try {
        // The row and what goes with it are written together or not at all.
        plat::Transaction tr(m_base);
        avantEcriture();
        ligneEcrite = donnees->mettreAJour();
        apresEcriture();
        tr.valider();
        // Reached after the commit, so an error in either hook or in the commit leaves it unset.
        m_ligneEcrite = true;
    } catch (const plat::ErreurBase &e) {
        // The transaction object has already been destroyed when this handler runs, so the message
        // box and the re-read below happen outside it.
        ok = false;
        m_remplissage = false;
        if (!erreurEcriture(e))
            erreurBase(e);
        if (ligneEcrite) {
            // The row was taken, then undone with the rest: read the source again, so that
            // it shows no row that is not in the table.
            try {
                m_remplissage = true;
                donnees->rafraichir();
            } catch (const plat::ErreurBase &) {
            }
            m_remplissage = false;
        }
    }
    m_remplissage = false;
    plat::libererVerrous();
    return ok;
}

bool FenetreFiche::enregistrerAvantDialogue()
{
    if (!etat().NouvelleFiche)
        return true;
    // Declining the save also declines the dialog, since it would open on a row that is not in the
    // table.
    if (plat::MsgBox(QStringLiteral("Mettre à jour ?"), plat::vbYesNo | plat::vbQuestion) !=
        plat::vbYes)
        return false;
    // EtatControle is read again because the hooks that run after the write may have changed it.
    if (!Cde_Maj_Click() || etat().EtatControle != ControleEtat::Passe)
        return false;
    try {
        const QVariant signet = donnees->dernierModifie();
        // With no bookmark the source stays on its current row, and the dialog may still open.
        if (signet.isValid() && !signet.isNull())
            donnees->allerAuSignet(signet);
    } catch (const plat::ErreurBase &e) {
        // The move goes through Data1_Validate, which raises the flag; a failed move may not reach
        // the reposition that lowers it.
        m_remplissage = false;
        plat::afficherErreur(e.numero(), e.texte());
        return false;
    }
    return true;
}

void FenetreFiche::Cde_Supp_Click()
{
    // The references are checked before the question, so the user is not asked to confirm a
    // deletion that would be refused.
    ControleReferences();
    if (etat().EtatControle != ControleEtat::Passe)
        return;
    // The second button, No, is the default: pressing Enter by reflex does not delete.
    const int r =
        plat::MsgBox(QStringLiteral("Confirmez-vous la suppression ?"),
                     plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2, Data1->caption());
    if (r != plat::vbNo) {
        try {
            // The row and what goes with it go together or not at all.
            plat::Transaction tr(m_base);
            // Runs while the row is still there, so the window can use its key to remove what
            // depends on it.
            avantSuppression();
            donnees->supprimer();
            tr.valider();
        } catch (const plat::ErreurBase &e) {
            // the rows stay as they were
            if (signalerErreurSuppression())
                plat::afficherErreur(e.numero(), e.texte());
        }
        // The re-read is done whether or not the deletion succeeded, so the window shows what the
        // table now holds. The flag is raised because the fields are filled again.
        try {
            m_remplissage = true;
            donnees->rafraichir();
        } catch (const plat::ErreurBase &) {
        }
        m_remplissage = false;
        passerEnConsultation();
        plat::libererVerrous();
    }
    apresCommande(Commande::Suppression);
    mettreFocus(premierControle());
}

void FenetreFiche::Cde_Actu_Click()
{
    passerEnConsultation();
    try {
        // Opens the table without a condition, so a selection made earlier by Rechercher is
        // dropped and all the rows come back.
        ouvrirSource({m_valeurs.table, {}});
    } catch (const plat::ErreurBase &e) {
        erreurBase(e);
    }
    apresCommande(Commande::Actualisation);
    mettreFocus(premierControle());
}

void FenetreFiche::Cde_Rech_Click()
{
    // Entry of a new row is abandoned before the search dialog opens, even if the search then
    // changes nothing.
    passerEnConsultation();
    // The search starts from the last condition asked for.
    const QString condition =
        Fexpr::chercher(m_valeurs.table, etat().ExprSelection, this).trimmed();
    CurseurNormal();
    plat::libererVerrous();
    // The condition was trimmed above, so one made of blanks counts as empty: it reopens the whole
    // table if rechercheVideRouvre is set and otherwise leaves the current rows in place.
    if (!condition.isEmpty() || m_valeurs.rechercheVideRouvre) {
        try {
            // The condition reaches the database only through the translator, which refuses
            // anything outside the dialect; a blank one gives the whole table.
            ouvrirSource(plat::requeteSelection(m_base, m_valeurs.table, condition));
        } catch (const plat::ErreurBase &e) {
            erreurBase(e);
        }
    }
    apresCommande(Commande::Recherche);
    mettreFocus(premierControle());
}

void FenetreFiche::Cde_Quit_Click()
{
    apresCommande(Commande::Quitter);
    close();
}
