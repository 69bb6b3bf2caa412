/*
 * Edits the lines of one invoicing piece in a modal window: the piece, client and type are left in
 * the shared Etat, and the queries here take their key from there. lireCle loads the header and
 * has to run before lignesDeLaCle, which needs the company it stores. The totals start from the
 * figures stored with the piece and are then moved by the amounts of each line added, changed or
 * removed, with VAT worked out again each time. Lines can also be drawn from the client's
 * unmatched time or disbursements, which fill the same entry boxes and go through the same add.
 * remplacerLignes hands lines, totals and the last-invoice flag to the write in a single call.
 */
#include "invoicing/flignes.h"
#include "fenetres/controle.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "invoicing/ecriturepiece.h"
#include "invoicing/generation.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

using plat::Currency;

namespace {

// Two decimals are always shown, even for zero, with the decimal separator the editor uses
// elsewhere. It serves the rates and the totals panels; line amounts go through montantTexte.
QString tarifTexte(const Currency &c)
{
    return plat::Format(c, QStringLiteral("#,##0.00"), EditeurGrille::sepDecimal());
}

// The trim removes any blanks the amount pattern leaves around the figure, so that a cell or a box
// holds the number alone.
QString montantTexte(const Currency &c)
{
    return plat::Trim(plat::Format(c, plat::MotifMontant, EditeurGrille::sepDecimal()));
}

// Text that yields no currency value becomes zero instead of an error. A caller that must refuse
// bad text has to test it beforehand, as ControleLigne does with IsNumeric.
Currency monnaie(const QString &texte)
{
    return Currency::fromText(texte).value_or(Currency());
}

// A label is used instead of a line edit, so the user can read the value but not type in it. The
// sunken frame makes it look like a field.
QLabel *panneau(QWidget *parent, const QString &nom)
{
    auto *l = new QLabel(parent);
    l->setObjectName(nom);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

} // namespace

// The dialog takes no key argument, so the three values must be in Etat before it is built. They
// are held at a fixed width of 8, which is why the queries trim them before comparing. The dialog
// lives on the stack and relies on montrerModal keeping this call open until the window closes.
void flignes::ouvrir(QWidget *parent, const QString &piece, const QString &donneur,
                     const QString &type)
{
    Etat &e = etat();
    e.NoPiece = plat::texteFixe(piece, 8);
    e.DonneurPiece = plat::texteFixe(donneur, 8);
    e.TypePiece = plat::texteFixe(type, 8);
    flignes dialogue(parent);
    plat::montrerModal(&dialogue);
}

flignes::flignes(QWidget *parent) : DialogueEditeur(parent), EditeurGrille(this)
{
    setObjectName(QStringLiteral("flignes"));
    setWindowTitle(QStringLiteral("Saisie des lignes de factures"));
    setProperty("HelpContextID", 71);
    Modele m;
    m.ligneActiveOuverture = false;
    // The piece is set by the caller and supplied through cleImposee, so the user has no key to
    // choose here; the key panel is hidden below for the same reason.
    m.imposable = true;
    construireEditeur(m);
    grille->setSelectionLigneEntiere(true);
    Etiquette0->setText(QStringLiteral("No pièce :"));
    panneauCle->hide();
    Cde_Dim->hide();

    // The piece, read-only
    auto *entete = new QGroupBox(this);
    entete->setObjectName(QStringLiteral("CadreEntete"));
    auto *ge = new QGridLayout(entete);
    // Each field takes two grid columns, caption then value, so callers pass 0 or 2: with col = 2
    // the caption sits in column 2 and the value in column 3. Both widgets are returned, but only
    // the company and client captions are kept, because chargerFenetre may rename them.
    auto champ = [&](const QString &legende, const char *nom, int ligne, int col) {
        auto *e = new QLabel(legende, entete);
        QLabel *p = panneau(entete, QString::fromLatin1(nom));
        e->setBuddy(p);
        ge->addWidget(e, ligne, col);
        ge->addWidget(p, ligne, col + 1);
        return std::pair{e, p};
    };
    std::tie(Etiquette_societe, societe) = champ(QStringLiteral("Société :"), "societe", 0, 0);
    std::tie(Etiquette_donneur, donneur) =
        champ(QStringLiteral("Donneur d'ordres :"), "donneur", 0, 2);
    typePiece = champ(QStringLiteral("Type pièce :"), "type_piece", 1, 0).second;
    datePiece = champ(QStringLiteral("Date pièce :"), "date_piece", 1, 2).second;
    compteClient = champ(QStringLiteral("Compte client :"), "cpt_client", 2, 0).second;
    tva = champ(QStringLiteral("Soumis à Tva :"), "soumis", 2, 2).second;
    interfacee = champ(QStringLiteral("Interfacée :"), "interface", 3, 0).second;
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, entete);

    // The line editor beside the project
    auto *g = new QGridLayout;
    EtiquetteProjet = new QLabel(QStringLiteral("Projet :"), Cadre1);
    EtiquetteProjet->setBuddy(Box1);
    EtiquetteType = new QLabel(QStringLiteral("Type opération :"), Cadre1);
    Box2 = new plat::ComboSaisie(Cadre1);
    Box2->setObjectName(QStringLiteral("Box2"));
    Box2->setTrie(true);
    EtiquetteType->setBuddy(Box2);
    libelle = panneau(Cadre1, QStringLiteral("libelle"));
    g->addWidget(EtiquetteType, 0, 0);
    g->addWidget(Box2, 0, 1);
    g->addWidget(libelle, 0, 2, 1, 2);
    EtiquetteTemps = new QLabel(QStringLiteral("Temps :"), Cadre1);
    texte3 = new QLineEdit(Cadre1);
    texte3->setObjectName(QStringLiteral("texte3"));
    plat::limiterSaisie(texte3, 12);
    texte3->setAlignment(Qt::AlignRight);
    EtiquetteTemps->setBuddy(texte3);
    g->addWidget(EtiquetteTemps, 1, 0);
    g->addWidget(texte3, 1, 1);
    EtiquetteTarif = new QLabel(QStringLiteral("Taux en Francs :"), Cadre1);
    // The line's own rule derives the twins (CalculMontantLigne), not the pair.
    monnaies = new Monnaies(Cadre1);
    Monnaies::Options sansConversion;
    sansConversion.conversion = false;
    tarif = monnaies->creerBoites(Cadre1, QStringLiteral("texte4"), QStringLiteral("texte5"), 12,
                                  1160, sansConversion);
    monnaies->surBascule = [this](bool f) { appliquerMonnaie(f); };
    g->addWidget(EtiquetteTarif, 2, 0);
    g->addWidget(tarif.zone, 2, 1, 1, 3);
    EtiquetteMontant = new QLabel(QStringLiteral("Montant en Francs :"), Cadre1);
    texte6 = new QLineEdit(Cadre1);
    texte6->setObjectName(QStringLiteral("texte6"));
    texte7 = new QLineEdit(Cadre1);
    texte7->setObjectName(QStringLiteral("texte7"));
    auto *zm = new QHBoxLayout;
    // Both amount boxes share one place in the layout. appliquerMonnaie shows one of them at a
    // time, while the other keeps its text and is still read by the calculation and the checks.
    for (QLineEdit *e : {texte6, texte7}) {
        plat::limiterSaisie(e, 12);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(plat::twips(1160));
        zm->addWidget(e);
    }
    zm->addStretch(1);
    g->addWidget(EtiquetteMontant, 3, 0);
    g->addLayout(zm, 3, 1, 1, 3);
    EtiquetteTexte = new QLabel(QStringLiteral("Texte :"), Cadre1);
    texte8 = new QLineEdit(Cadre1);
    texte8->setObjectName(QStringLiteral("texte8"));
    plat::limiterSaisie(texte8, 30);
    EtiquetteTexte->setBuddy(texte8);
    g->addWidget(EtiquetteTexte, 4, 0);
    g->addWidget(texte8, 4, 1, 1, 3);
    Cde_Gen = new QPushButton(QStringLiteral("&Générer..."), Cadre1);
    Cde_Gen->setObjectName(QStringLiteral("Cde_Gen"));
    // Without this, Qt could treat the button as the dialog's default, and Enter pressed in an
    // entry box would open the generation panel.
    Cde_Gen->setAutoDefault(false);
    g->addWidget(Cde_Gen, 5, 3);
    zoneLigne()->addLayout(g);

    // Totals, one panel by currency, and the last-invoice flag
    auto *bas = new QHBoxLayout;
    CadreFrancs = new QGroupBox(this);
    CadreFrancs->setObjectName(QStringLiteral("CadreFrancs"));
    CadreEuros = new QGroupBox(this);
    CadreEuros->setObjectName(QStringLiteral("CadreEuros"));
    auto *gf = new QGridLayout(CadreFrancs);
    auto *geu = new QGridLayout(CadreEuros);
    const char *const noms[8] = {"HT_honoraires", "HT_debours",      "TVA",      "TTC",
                                 "HT_Euro_Hono",  "HT_Euro_Debours", "TVA_Euro", "TTC_Euro"};
    // Indexes 0 to 3 are francs and 4 to 7 euros, each panel laid out two by two. For i = 5 the
    // panel is CadreEuros, the row is (5 % 4) / 2 = 0, the caption goes in column 2 and the value
    // in column 3. afficherTotaux and the captions in chargerFenetre depend on this same order.
    for (int i = 0; i < 8; ++i) {
        QGroupBox *c = i < 4 ? CadreFrancs : CadreEuros;
        QGridLayout *gc = i < 4 ? gf : geu;
        etiquettesTotaux[size_t(i)] = new QLabel(c);
        totaux[size_t(i)] = panneau(c, QString::fromLatin1(noms[i]));
        totaux[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiquettesTotaux[size_t(i)]->setBuddy(totaux[size_t(i)]);
        gc->addWidget(etiquettesTotaux[size_t(i)], (i % 4) / 2, 2 * (i % 2));
        gc->addWidget(totaux[size_t(i)], (i % 4) / 2, 2 * (i % 2) + 1);
    }
    bas->addWidget(CadreFrancs, 1);
    bas->addWidget(CadreEuros, 1);
    Check1 = new QCheckBox(QStringLiteral("Dernière facture"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    bas->addWidget(Check1);
    static_cast<QVBoxLayout *>(layout())->addLayout(bas);

    // The generation panel, hidden until "Générer..."
    CadreGeneration = new QGroupBox(this);
    CadreGeneration->setObjectName(QStringLiteral("CadreGeneration"));
    auto *vg = new QVBoxLayout(CadreGeneration);
    auto *options = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("&Temps"), CadreGeneration);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("&Débours"), CadreGeneration);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    Voir2 = new QCheckBox(QStringLiteral("Francs"), CadreGeneration);
    Voir2->setObjectName(QStringLiteral("Voir2"));
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addStretch(1);
    options->addWidget(Voir2);
    vg->addLayout(options);
    auto *legendes = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        legendesGeneration[size_t(i)] = new QLabel(CadreGeneration);
        legendes->addWidget(legendesGeneration[size_t(i)]);
    }
    legendes->addStretch(1);
    vg->addLayout(legendes);
    // Builds one of the two generation lists. Drawn lines start at row 2: the selection handler,
    // the loaders and Cde_Val_Click all count on it, so a change to the number of leading rows
    // must be made in each of them.
    auto grilleGen = [&](const char *nom, int colonnes) {
        auto *g = new plat::Grille(CadreGeneration);
        g->setObjectName(QString::fromLatin1(nom));
        g->setCols(colonnes);
        g->horizontalHeader()->hide();
        g->setHauteurLigne(1, 1);
        g->setSelectionLigneEntiere(true);
        vg->addWidget(g, 1);
        // A click on any cell is widened to the whole row. A click in the two leading rows is
        // ignored, so it cannot enable Cde_Val without a line to draw.
        connect(g, &plat::Grille::selectionUtilisateur, this, [this, g] {
            const int r = g->SelStartRow();
            if (r < 2 || r >= g->Rows())
                return;
            g->selectionner(r, 0, r, g->Cols() - 1);
            Cde_Val->setEnabled(true);
        });
        return g;
    };
    grilleTemps = grilleGen("grilleTemps", 8);
    grilleDebours = grilleGen("grilleDebours", 9);
    legendesGeneration[0]->setBuddy(grilleTemps);
    progression = new QProgressBar(CadreGeneration);
    progression->setObjectName(QStringLiteral("progression"));
    progression->hide();
    vg->addWidget(progression);
    auto *boutons = new QHBoxLayout;
    Cde_Val = new QPushButton(QStringLiteral("&Valider"), CadreGeneration);
    Cde_Val->setObjectName(QStringLiteral("Cde_Val"));
    Cde_Abandonner = new QPushButton(QStringLiteral("&Abandonner"), CadreGeneration);
    Cde_Abandonner->setObjectName(QStringLiteral("Cde_Abandonner"));
    for (QPushButton *b : {Cde_Val, Cde_Abandonner}) {
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    boutons->addStretch(1);
    vg->addLayout(boutons);
    CadreGeneration->hide();
    static_cast<QVBoxLayout *>(layout())->addWidget(CadreGeneration, 1);

    connect(Cde_Gen, &QPushButton::clicked, this, [this] { Cde_Gen_Click(); });
    connect(Cde_Val, &QPushButton::clicked, this, [this] { Cde_Val_Click(); });
    connect(Cde_Abandonner, &QPushButton::clicked, this, [this] { Cde_Abandonner_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option_Click(); });
    // The two switches always show the same currency.
    connect(Voir2, &QCheckBox::clicked, this, [this] {
        // setChecked does not emit clicked, so the switch's own handler has to be called by hand.
        // For the same reason appliquerMonnaie can set Voir2 in return without starting this
        // handler again.
        monnaies->Voir->setChecked(Voir2->isChecked());
        monnaies->Voir_Click();
    });
    connect(Box2, &plat::ComboSaisie::choisi, this, [this] { Box2_Click(); });
    // textEdited fires for typing only, not for setText. The calculation can therefore write the
    // derived boxes, and chargerLigne can fill them all from the grid, without setting off further
    // calculations.
    connect(texte3, &QLineEdit::textEdited, this,
            [this] { CalculMontantLigne(facturation::ChampLigne::Temps); });
    for (QLineEdit *e : {tarif.francs, tarif.euros})
        connect(e, &QLineEdit::textEdited, this,
                [this] { CalculMontantLigne(facturation::ChampLigne::Tarif); });
    for (QLineEdit *e : {texte6, texte7})
        connect(e, &QLineEdit::textEdited, this,
                [this] { CalculMontantLigne(facturation::ChampLigne::Montant); });
}

QString flignes::cleImposee() const
{
    return etat().NoPiece;
}

bool flignes::francs() const
{
    return monnaies->enFrancs();
}

// Custom terms replace the fixed captions only when TermesPerso is on; otherwise those set in the
// constructor stay. The captions of the totals are set in both cases, since they carry the two
// nature names held in Etat.
void flignes::chargerFenetre()
{
    if (etat().TermesPerso) {
        EtiquetteProjet->setText(terme(2, QString()) + QStringLiteral(" :"));
        EtiquetteType->setText(QStringLiteral("Type ") + terme(8, QString()) +
                               QStringLiteral(" :"));
        Etiquette_donneur->setText(terme(3, QString()) + QStringLiteral(" :"));
        Etiquette_societe->setText(terme(1, QString()) + QStringLiteral(" :"));
        // The ampersand makes the first letter the keyboard shortcut. colonnesGeneration reuses
        // this text for a heading and strips the ampersand there.
        Option2->setText(QStringLiteral("&") + terme(6, QString()));
    }
    // The first pass fills captions 0 to 3 for francs and the second 4 to 7 for euros. With i = 1,
    // the VAT caption is at 4 * 1 + 2 = 6.
    for (int i = 0; i < 2; ++i) {
        const QString suffixe = i == 0 ? QStringLiteral(" Francs :") : QStringLiteral(" Euros :");
        etiquettesTotaux[size_t(4 * i)]->setText(QStringLiteral("HT ") +
                                                 plat::Trim(etat().Natures[0]) + suffixe);
        etiquettesTotaux[size_t(4 * i + 1)]->setText(QStringLiteral("HT ") +
                                                     plat::Trim(etat().Natures[1]) + suffixe);
        etiquettesTotaux[size_t(4 * i + 2)]->setText(QStringLiteral("TVA") + suffixe);
        etiquettesTotaux[size_t(4 * i + 3)]->setText(QStringLiteral("TTC") + suffixe);
    }
    move(plat::twips(1), plat::twips(563));
    resize(plat::twips(9520), plat::twips(6600));
    chargerEditeur();
}

// A modal dialog is activated once, right after its load.
void flignes::activerFenetre()
{
    activerEditeur();
    monnaies->charger();
    CurseurNormal();
}

// ---------------------------------------------------------------------------------------
// Lists, header and lines

void flignes::remplirListes()
{
    ChargeProjetsClient();
    ChargeTypesOperation();
}

void flignes::ChargeProjetsClient()
{
    // The client's projects and those any client may use, open or closed by this very piece
    // (a project closed otherwise, in bulk included, is not offered).
    QStringList codes;
    QSqlQuery q = base().executer(QStringLiteral("SELECT projet, statut, derniere_piece FROM "
                                                 "projets WHERE donneur = ? OR donneur = 'DIVERS'"),
                                  {plat::Trim(etat().DonneurPiece)});
    // The piece number is padded to its fixed width in Etat, so both sides are right-trimmed and
    // compared without regard to case: a closed project whose derniere_piece is "f0012" matches
    // "F0012   ". A null statut counts as open.
    const QString piece = plat::RTrim(etat().NoPiece);
    while (q.next()) {
        const QVariant statut = q.value(1);
        const bool clos = !statut.isNull() && statut.toString() == QLatin1String("Clos");
        if (!clos || plat::RTrim(q.value(2).toString()).compare(piece, Qt::CaseInsensitive) == 0)
            codes << q.value(0).toString();
    }
    Box1->remplir(codes);
}

// Reads the operation types once for three uses: the nature of every type, the choices of Box2,
// and the types given to drawn lines. It must run before amounts are added to the totals, because
// montantsLigne finds the nature of a line in m_natures.
void flignes::ChargeTypesOperation()
{
    m_natures.clear();
    m_typeHonoraires.clear();
    m_typeDebours.clear();
    QStringList codes;
    const QString colonnePiece =
        base().nomColonne(QStringLiteral("typop"), QStringLiteral("code_pièce"));
    QSqlQuery q = base().executer(QStringLiteral("SELECT * FROM typop"));
    const QString typePiece = plat::Trim(etat().TypePiece);
    const QString hono = plat::Trim(etat().Natures[0]);
    const QString debours = plat::Trim(etat().Natures[1]);
    while (q.next()) {
        const QString code = q.value(QStringLiteral("type_operation")).toString();
        const QString nature = q.value(QStringLiteral("nature")).toString();
        // Stored before the filter below, so a line whose type is not offered for this kind of
        // piece still finds its nature. The key is trimmed and in upper case, the form natureDe
        // uses to look it up.
        m_natures.insert(plat::Trim(code).toUpper(), nature);
        if (q.value(colonnePiece).toLongLong() == 0 ||
            plat::Trim(q.value(QStringLiteral("type_piece")).toString())
                    .compare(typePiece, Qt::CaseInsensitive) != 0)
            continue;
        codes << code;
        // If several offered types share the fee nature, the last one read is kept; if there is
        // none, the code stays empty. The disbursement type below follows the same rule.
        if (plat::Trim(nature) == hono)
            m_typeHonoraires = code;
        if (plat::Trim(nature) == debours)
            m_typeDebours = code;
    }
    Box2->remplir(codes);
}

// Loads the header into both the read-only labels and the members used later: company and date for
// the write, m_soumis and m_taux for VAT, m_exportee for locking the window. If no row matches
// both the piece and the client, it returns early and leaves them untouched.
void flignes::lireCle()
{
    const Etat &e = etat();
    QSqlQuery q =
        base().executer(QStringLiteral("SELECT * FROM factures WHERE no_piece = ? AND donneur = ?"),
                        {plat::RTrim(e.NoPiece), plat::Trim(e.DonneurPiece)});
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    auto v = [&r](const char *c) { return r.value(QString::fromLatin1(c)); };
    m_societe = v("societe").toString();
    // A date that cannot be read becomes an invalid QDate, and m_date is later passed to the write
    // as part of the piece's key data.
    m_date = plat::lireDateIso(v("date_piece").toString()).value_or(QDate());
    m_soumis = v("soumis").toLongLong() != 0;
    m_exportee = v("interface").toLongLong() != 0;
    m_taux = facturation::tauxDeLaPiece(v("taux_tva"), e.TauxTVA);
    societe->setText(m_societe);
    donneur->setText(v("donneur").toString());
    typePiece->setText(v("type_piece").toString());
    datePiece->setText(
        plat::dateCourte(m_date, e.SepDate.isEmpty() ? QStringLiteral("/") : e.SepDate));
    compteClient->setText(v("cpt_client").toString());
    tva->setText(m_soumis ? QStringLiteral("Oui  ") + plat::texteNombre(m_taux, sepDecimal())
                          : QStringLiteral("Non"));
    interfacee->setText(m_exportee ? QStringLiteral("Oui") : QStringLiteral("Non"));
    // These stored figures are the starting point for the session. Later changes add or subtract
    // line amounts and do not sum the grid again, so they have to be loaded before any line is
    // edited.
    m_totaux.htHonoraires = Currency::fromVariant(v("HT_honoraires"));
    m_totaux.htDebours = Currency::fromVariant(v("HT_debours"));
    m_totaux.tva = Currency::fromVariant(v("TVA"));
    m_totaux.ttc = Currency::fromVariant(v("TTC"));
    m_totaux.htHonorairesEuro = Currency::fromVariant(v("HT_Euro_Hono"));
    m_totaux.htDeboursEuro = Currency::fromVariant(v("HT_Euro_Debours"));
    m_totaux.tvaEuro = Currency::fromVariant(v("TVA_Euro"));
    m_totaux.ttcEuro = Currency::fromVariant(v("TTC_Euro"));
    Check1->setChecked(v("derniere").toLongLong() != 0);
    // Positions 2 and 6 are the VAT in francs and in euros. They are hidden when the piece bears
    // no VAT, while the other totals stay.
    for (int i : {2, 6}) {
        etiquettesTotaux[size_t(i)]->setVisible(m_soumis);
        totaux[size_t(i)]->setVisible(m_soumis);
    }
    afficherTotaux();
}

// The order of this list is what the Col constants index, and lignesDeLaCle and ligneEditee return
// their values in the same order; a column moved here must be moved in both. lettrage comes last
// and has no entry box, so it travels with the line without being typed.
QList<EditeurLignes::Colonne> flignes::colonnes() const
{
    using F = EditeurLignes::Format;
    const auto d = plat::Grille::Droite;
    QList<EditeurLignes::Colonne> l{
        {.champ = QStringLiteral("projet"),
         .largeur = 1550,
         .entete = terme(2, QStringLiteral("Projet")),
         .code = &codeLigne},
        {.champ = QStringLiteral("type_operation"),
         .largeur = 1000,
         .alignement = plat::Grille::Centre,
         .entete = etat().TermesPerso ? QStringLiteral("Type ") + terme(8, QString())
                                      : QStringLiteral("Type opération"),
         .boite = Box2},
        {.champ = QStringLiteral("temps_operation"),
         .largeur = 750,
         .format = F::Temps,
         .alignement = d,
         .entete = QStringLiteral("Temps"),
         .boite = texte3}};
    l += montants(QStringLiteral("tarif_operation"), QStringLiteral("tarif_euro"), 1160,
                  tarif.francs, tarif.euros, F::Taux);
    l += montants(QStringLiteral("mnt_operation"), QStringLiteral("Mnt_Euro"), 1160, texte6, texte7);
    // The franc and euro pairs come from montants, so their headings are set afterwards by index.
    // This works only once both pairs are in the list.
    l[ColTarif].entete = QStringLiteral("Taux en Francs");
    l[ColTarifEuro].entete = QStringLiteral("Taux en Euros");
    l[ColMontant].entete = QStringLiteral("Montant en Francs");
    l[ColMontantEuro].entete = QStringLiteral("Montant en Euros");
    l << EditeurLignes::Colonne{.champ = QStringLiteral("texte_operation"),
                                .largeur = 3127,
                                .entete = QStringLiteral("Texte"),
                                .boite = texte8}
      << EditeurLignes::Colonne{.champ = QStringLiteral("lettrage")};
    return l;
}

// The key argument is not used: the piece comes from Etat and the company from lireCle. The nine
// values follow the order of colonnes.
QList<QVariantList> flignes::lignesDeLaCle(const QString &)
{
    QList<QVariantList> r;
    for (const facturation::LignePiece &l :
         facturation::EcriturePiece(base()).lignes(etat().NoPiece, m_societe))
        r.append({l.projet, l.typeOperation, l.temps.toVariant(), l.tarif.toVariant(),
                  l.tarifEuro.toVariant(), l.montant.toVariant(), l.montantEuro.toVariant(),
                  l.texte, l.lettrage});
    return r;
}

// Reads the amounts from the grid row and not from the entry boxes, so the row must already hold
// its new values when this is called after an add or a change.
facturation::MontantsLigne flignes::montantsLigne(int ligne) const
{
    return {natureDe(valeur(ligne, ColType).toString()),
            Currency::fromVariant(valeur(ligne, ColMontant)),
            Currency::fromVariant(valeur(ligne, ColMontantEuro))};
}

void flignes::dimensionnerGrille()
{
    const bool f = francs();
    grille->setLargeurColonne(ColProjet, 1550);
    grille->setLargeurColonne(ColType, 1000);
    grille->setLargeurColonne(ColTemps, 750);
    grille->setLargeurColonne(ColTexte, 3127);
    // The flag says whether the column belongs to the displayed currency. In francs, the franc
    // rate and amount get 1160 and their euro twins 0; in euros it is the reverse. The matching
    // code is hidden in both cases but stays in the row, where ligneChargeable reads it.
    const std::pair<int, bool> monnaies[] = {{ColTarif, f},
                                             {ColMontant, f},
                                             {ColTarifEuro, !f},
                                             {ColMontantEuro, !f},
                                             {ColLettrage, false}};
    for (const auto &[c, montree] : monnaies) {
        grille->setLargeurColonne(c, montree ? 1160 : 0);
        grille->setColumnHidden(c, !montree);
    }
}

// Changes only what is shown: both currencies stay in the grid and in the boxes, so switching back
// and forth converts nothing and loses no decimals.
void flignes::appliquerMonnaie(bool f)
{
    dimensionnerGrille();
    EtiquetteTarif->setText(f ? QStringLiteral("Taux en Francs :")
                              : QStringLiteral("Taux en Euros :"));
    EtiquetteTarif->setBuddy(f ? tarif.francs : tarif.euros);
    EtiquetteMontant->setText(f ? QStringLiteral("Montant en Francs :")
                                : QStringLiteral("Montant en Euros :"));
    EtiquetteMontant->setBuddy(f ? texte6 : texte7);
    texte6->setVisible(f);
    texte7->setVisible(!f);
    // While the generation panel is open the totals must stay hidden, even if the currency is
    // switched from Voir2. Cde_Abandonner_Click brings back the right one when the panel closes.
    const bool panneau = CadreGeneration->isVisible();
    CadreFrancs->setVisible(f && !panneau);
    CadreEuros->setVisible(!f && !panneau);
    Voir2->setChecked(f);
    Voir2->setText(f ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    colonnesGeneration();
}

void flignes::apresCleChoisie()
{
    // m_exportee was read from the header by lireCle. The currency switch is not among the
    // controls disabled below, so an exported piece can still be viewed in francs or euros, and
    // the focus goes to Cde_Aband, which that list leaves enabled.
    if (!m_exportee) {
        focus(Box1);
        return;
    }
    // An exported piece is only shown.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Cde_Ajout, Cde_Nouv, Cde_Mod, Cde_Supp, Cde_Gen, Cde_Maj, Box1, Box2, texte3,
             tarif.francs, tarif.euros, texte6, texte7, texte8, Check1})
        w->setEnabled(false);
    focus(Cde_Aband);
}

// ---------------------------------------------------------------------------------------
// Line editor

void flignes::lireLigne()
{
    // The project is taken from texte1, so callers must fill it first, as chargerLigne and
    // Cde_Val_Click do. They also wrap this call in surBase, which lireType does for itself.
    panneauLigne->setText(
        base()
            .valeur(QStringLiteral("SELECT intitule FROM projets WHERE projet = ?"),
                    {plat::Trim(texte1->text())})
            .toString());
}

void flignes::apresChoixValeur()
{
    focus(Box2);
}

void flignes::lireType()
{
    surBase([this] {
        libelle->setText(
            base()
                .valeur(QStringLiteral("SELECT libelle_typop FROM typop WHERE type_operation = ?"),
                        {plat::Trim(Box2->texte())})
                .toString());
    });
}

void flignes::Box2_Click()
{
    lireType();
    focus(texte3);
}

QString flignes::natureDe(const QString &type) const
{
    // A type missing from typop gives an empty nature, since value() returns a default string for
    // an unknown key.
    return m_natures.value(plat::Trim(type).toUpper());
}

void flignes::viderLigne()
{
    // The base clears its own boxes; the label of the operation type is not one of the column
    // boxes, so it would keep the previous line's text if it were not cleared here.
    EditeurGrille::viderLigne();
    libelle->clear();
}

// A line that carries a matching code must not be loaded for editing; blanks alone count as no
// code. ligneRefusee tells the user and then leaves the line through Cde_Nouv_Click.
bool flignes::ligneChargeable(int ligne) const
{
    return plat::Trim(valeur(ligne, ColLettrage).toString()).isEmpty();
}

void flignes::ligneRefusee(int)
{
    plat::MsgBox(QStringLiteral("Ligne de facture lettrée "), plat::vbExclamation);
    Cde_Nouv_Click();
}

// Copies the row's text as it stands, without recalculating, so stored amounts survive even when
// they differ from time multiplied by rate. The project and the type are set before their labels
// are read, because those reads take the codes from the boxes.
void flignes::chargerLigne(int r)
{
    texte1->setText(grille->texte(r, ColProjet));
    surBase([this] { lireLigne(); });
    Box2->setTexte(grille->texte(r, ColType));
    lireType();
    texte3->setText(grille->texte(r, ColTemps));
    tarif.francs->setText(grille->texte(r, ColTarif));
    tarif.euros->setText(grille->texte(r, ColTarifEuro));
    texte6->setText(grille->texte(r, ColMontant));
    texte7->setText(grille->texte(r, ColMontantEuro));
    texte8->setText(grille->texte(r, ColTexte));
    // Keeps the line's amounts as they were when it was loaded. apresModification and
    // avantSuppression subtract exactly these, so they must be taken before the row changes.
    m_choisie = montantsLigne(r);
}

void flignes::CalculMontantLigne(facturation::ChampLigne champ)
{
    // The calculation works on a copy of the five texts. The boxes are then updated one by one,
    // according to which field was typed and which currency is shown.
    facturation::SaisieLigne l{texte3->text(), tarif.francs->text(), tarif.euros->text(),
                               texte6->text(), texte7->text()};
    facturation::CalculMontantLigne(l, champ, francs(), etat().TauxEuro, sepDecimal());
    // Only the derived boxes change: what the user is typing keeps its text and caret.
    const bool f = francs();
    // Typing a time leaves both rates alone. Otherwise only the rate of the hidden currency is
    // written: in francs, the euro rate.
    if (champ != facturation::ChampLigne::Temps)
        (f ? tarif.euros : tarif.francs)->setText(f ? l.tarifEuro : l.tarif);
    // An amount box is left alone when its text is already right or when it is the one being typed
    // in, since setText would send the caret to the end. Typing an amount in francs thus updates
    // texte7 only, while typing a time or a rate may update both.
    if (texte6->text() != l.montant && !(champ == facturation::ChampLigne::Montant && f))
        texte6->setText(l.montant);
    if (texte7->text() != l.montantEuro && !(champ == facturation::ChampLigne::Montant && !f))
        texte7->setText(l.montantEuro);
}

bool flignes::ControleLigne()
{
    Etat &e = etat();
    // Starts from a passed state on each check, so the result of an earlier refusal does not
    // linger. The first failed test ends the method, with its message and the field concerned.
    e.EtatControle = ControleEtat::Passe;
    const bool perso = e.TermesPerso;
    auto refus = [](const QString &message, QWidget *champ) {
        return kit::refuser(message, champ);
    };
    if (plat::Trim(Box1->texte()).isEmpty())
        return refus(perso ? QStringLiteral("Vous devez saisir un code ") + terme(2, QString())
                           : QStringLiteral("Vous devez saisir un projet"),
                     Box1);
    if (plat::Trim(Box2->texte()).isEmpty())
        return refus(perso ? QStringLiteral("Vous devez saisir un type ") + terme(8, QString())
                           : QStringLiteral("Vous devez saisir un type d'opération"),
                     Box2);
    // A blank time is taken as zero and written back to the box, so the user sees the value that
    // will be stored. The rate below gets the same treatment, but the amounts have no such
    // default.
    if (plat::Trim(texte3->text()).isEmpty())
        texte3->setText(QStringLiteral("0"));
    if (!plat::IsNumeric(texte3->text()))
        return refus(QStringLiteral("Le temps doit être numérique ou blanc"), texte3);
    // The franc box decides for the pair: if it is blank, both rates are set to zero so that
    // neither currency keeps a figure without its twin.
    if (plat::Trim(tarif.francs->text()).isEmpty()) {
        const QString zero = QStringLiteral("0") + sepDecimal() + QStringLiteral("00");
        tarif.francs->setText(zero);
        tarif.euros->setText(zero);
    }
    // Both currencies are tested, but the refusal points to the box on screen, as the hidden twin
    // cannot take the focus.
    if (!plat::IsNumeric(tarif.francs->text()) || !plat::IsNumeric(tarif.euros->text()))
        return refus(QStringLiteral("Le taux doit être numérique ou blanc"), monnaies->affichee());
    if (!plat::IsNumeric(texte6->text()) || !plat::IsNumeric(texte7->text()))
        return refus(QStringLiteral("Le montant doit être numérique"), francs() ? texte6 : texte7);
    // The codes as they will be written, without the blanks typed around them.
    texte1->setText(plat::Trim(Box1->texte()));
    Box2->setTexte(plat::Trim(Box2->texte()));
    return true;
}

// A zero where a box is blank; the text cut at its length. A modified line keeps its matching
// code.
QStringList flignes::ligneEditee() const
{
    // Eight values in the order of colonnes, stopping before the matching code. Rates and amounts
    // are read as currency and formatted again, so a rate typed as 12 enters the grid with two
    // decimals.
    return {plat::Trim(Box1->texte()),
            plat::Trim(Box2->texte()),
            plat::Trim(texte3->text()),
            tarifTexte(monnaie(tarif.francs->text())),
            tarifTexte(monnaie(tarif.euros->text())),
            montantTexte(monnaie(texte6->text())),
            montantTexte(monnaie(texte7->text())),
            plat::Left(texte8->text(), 30)};
}

void flignes::apresAjout(int r)
{
    facturation::ajouterLigne(m_totaux, montantsLigne(r), etat().Natures[0]);
    CalculTvaLignes();
}

// Takes the old amounts out and puts the new ones in. With fees of 1000, a fee line changed from
// 100 to 150 gives 900, then 1050. The nature is held with each set of amounts, so a line changed
// from fees to disbursements leaves one total and enters the other.
void flignes::apresModification(int r)
{
    facturation::ajouterLigne(m_totaux, m_choisie, etat().Natures[0], -1);
    facturation::ajouterLigne(m_totaux, montantsLigne(r), etat().Natures[0]);
    CalculTvaLignes();
}

// Runs on the amounts kept in m_choisie, not on the row number it receives, so it counts on the
// line to be deleted being the one last loaded.
void flignes::avantSuppression(int)
{
    facturation::ajouterLigne(m_totaux, m_choisie, etat().Natures[0], -1);
    CalculTvaLignes();
}

// VAT is worked out from the updated totals and not line by line, so this has to come after the
// amounts excluding VAT have changed.
void flignes::CalculTvaLignes()
{
    facturation::CalculTva(m_totaux, m_soumis, m_taux);
    afficherTotaux();
}

void flignes::afficherTotaux()
{
    const facturation::Totaux &t = m_totaux;
    // Same order as the panels built in the constructor; swapping two entries here would put a
    // figure under the wrong caption.
    const Currency valeurs[8] = {t.htHonoraires,     t.htDebours,     t.tva,     t.ttc,
                                 t.htHonorairesEuro, t.htDeboursEuro, t.tvaEuro, t.ttcEuro};
    for (int i = 0; i < 8; ++i)
        totaux[size_t(i)]->setText(tarifTexte(valeurs[i]));
}

// ---------------------------------------------------------------------------------------
// Save

void flignes::remplacerLignes(const QString &)
{
    // Builds typed lines from the grid, both currencies included, whichever one is displayed. The
    // hidden matching code is copied too; left out, it would reach the write empty. The company
    // and date come from lireCle, the other keys from Etat without their padding.
    const Etat &e = etat();
    QList<facturation::LignePiece> lignes;
    for (const QVariantList &v : EditeurLignes::lignes()) {
        facturation::LignePiece l;
        l.projet = v.value(ColProjet).toString();
        l.typeOperation = v.value(ColType).toString();
        l.temps = Currency::fromVariant(v.value(ColTemps));
        l.tarif = Currency::fromVariant(v.value(ColTarif));
        l.tarifEuro = Currency::fromVariant(v.value(ColTarifEuro));
        l.montant = Currency::fromVariant(v.value(ColMontant));
        l.montantEuro = Currency::fromVariant(v.value(ColMontantEuro));
        l.texte = v.value(ColTexte).toString();
        l.lettrage = v.value(ColLettrage).toString();
        lignes << l;
    }
    facturation::EcriturePiece(base()).enregistrerLignes(
        {plat::RTrim(e.NoPiece), m_societe, plat::Trim(e.DonneurPiece), m_date}, lignes, m_totaux,
        Check1->isChecked());
}

// ---------------------------------------------------------------------------------------
// Lines drawn from the client's unmatched time and disbursements

plat::Grille *flignes::grilleGeneration() const
{
    return Option2->isChecked() ? grilleDebours : grilleTemps;
}

void flignes::colonnesGeneration()
{
    // Called whenever the currency or the chosen list changes, so that visible grid, widths and
    // headings stay in step.
    const bool f = francs();
    const bool debours = Option2->isChecked();
    grilleTemps->setVisible(!debours);
    grilleDebours->setVisible(debours);
    // Time: project, date, time, rate F, rate EUR, amount F, amount EUR, individual.
    const int temps[8] = {1500,         1200,         1000,         f ? 1200 : 0,
                          f ? 0 : 1200, f ? 1200 : 0, f ? 0 : 1200, 900};
    // A width of 0 also means hidden, so this table settles both. In francs, columns 3 and 5 get
    // 1200 and columns 4 and 6 disappear; the hidden cells keep their text, which Cde_Val_Click
    // copies as well.
    for (int c = 0; c < 8; ++c) {
        grilleTemps->setLargeurColonne(c, temps[c]);
        grilleTemps->setColumnHidden(c, temps[c] == 0);
    }
    // Disbursements: project, date, type, label, amount F, amount EUR, document, subcontractor,
    // individual.
    const int debour[9] = {1500, 1200, 600, 1598, f ? 1200 : 0, f ? 0 : 1200, 0, 0, 900};
    for (int c = 0; c < 9; ++c) {
        grilleDebours->setLargeurColonne(c, debour[c]);
        grilleDebours->setColumnHidden(c, debour[c] == 0);
    }
    for (plat::Grille *g : {grilleTemps, grilleDebours}) {
        g->setAlignementColonne(1, plat::Grille::Centre);
        // The individual is the last column of both lists, at 7 for time and 8 for disbursements,
        // which is why it is reached from the column count.
        g->setAlignementColonne(g->Cols() - 1, plat::Grille::Centre);
    }
    grilleTemps->setAlignementColonne(2, plat::Grille::Droite);
    for (int c = 3; c < 7; ++c)
        grilleTemps->setAlignementColonne(c, plat::Grille::Droite);
    grilleDebours->setAlignementColonne(2, plat::Grille::Centre);
    grilleDebours->setAlignementColonne(4, plat::Grille::Droite);
    grilleDebours->setAlignementColonne(5, plat::Grille::Droite);
    // Six headings serve both lists. The third changes with the list, and the rate heading is
    // hidden below for disbursements, which have no rate.
    const QStringList legendes{terme(2, QStringLiteral("Projet")),
                               QStringLiteral("Date"),
                               debours ? QStringLiteral("Type ") +
                                             Option2->text().remove(QLatin1Char('&'))
                                       : QStringLiteral("Temps"),
                               QStringLiteral("Taux"),
                               QStringLiteral("Montant"),
                               terme(4, QStringLiteral("Individu"))};
    for (int i = 0; i < 6; ++i)
        legendesGeneration[size_t(i)]->setText(legendes.at(i));
    legendesGeneration[3]->setVisible(!debours);
    legendesGeneration[0]->setBuddy(grilleGeneration());
}

void flignes::ChargeTempsNonLettres()
{
    // Rows from 2 on are removed and the two leading ones kept. The lines are first gathered in a
    // local list and put in the grid only after the database work has ended.
    grilleTemps->supprimerLignesDepuis(2);
    QList<QStringList> lignes;
    surBase([&] {
        lignes =
            facturation::tempsNonLettres(base(), etat().DonneurPiece, sepDecimal(), [this](int n) {
                progression->setValue(n);
                plat::libererVerrous();
            });
    });
    // as_const keeps the loop from detaching, and so copying, the Qt list.
    for (const QStringList &l : std::as_const(lignes))
        grilleTemps->ajouterLigne(plat::Grille::ligne(l));
}

void flignes::ChargeDeboursNonLettres()
{
    // Same path as the time list, but with other columns: Cde_Val_Click expects the amounts at 4
    // and 5 and the individual at 8.
    grilleDebours->supprimerLignesDepuis(2);
    QList<QStringList> lignes;
    surBase([&] {
        lignes = facturation::deboursNonLettres(base(), etat().DonneurPiece, sepDecimal(),
                                                [this](int n) {
                                                    progression->setValue(n);
                                                    plat::libererVerrous();
                                                });
    });
    for (const QStringList &l : std::as_const(lignes))
        grilleDebours->ajouterLigne(plat::Grille::ligne(l));
}

void flignes::Cde_Gen_Click()
{
    CurseurAttente();
    Cde_Gen->hide();
    Cadre2->hide();
    CadreFrancs->hide();
    CadreEuros->hide();
    Check1->hide();
    CadreGeneration->show();
    // Nothing can be validated until a line is picked: the button is enabled only by a click on a
    // data row.
    Cde_Val->setEnabled(false);
    colonnesGeneration();
    // The lists are read once for each opening of the lines window.
    if (!m_listesChargees) {
        // Set before the reads, so that a read which ends early is not started again from the next
        // opening of the panel. Since the lists are not reloaded, lines already drawn stay out of
        // them.
        m_listesChargees = true;
        // A moving bar while the two lists are read, repainted every few hundred rows.
        progression->setRange(0, 0);
        progression->show();
        ChargeTempsNonLettres();
        ChargeDeboursNonLettres();
        progression->hide();
    }
    focus(Option2->isChecked() ? Option2 : Option1);
    CurseurNormal();
}

void flignes::Option_Click()
{
    colonnesGeneration();
    // A line picked in the other list no longer counts, so the user must pick one in the list now
    // shown.
    Cde_Val->setEnabled(false);
}

void flignes::Cde_Abandonner_Click()
{
    // Undoes what Cde_Gen_Click hid, showing only the totals of the current currency. It leaves
    // the entry boxes alone, which lets Cde_Val_Click use it to close the panel after filling
    // them.
    CadreGeneration->hide();
    Cadre2->show();
    Check1->show();
    CadreFrancs->setVisible(francs());
    CadreEuros->setVisible(!francs());
    Cde_Gen->show();
}

void flignes::Cde_Val_Click()
{
    plat::Grille *g = grilleGeneration();
    const int r = g->SelStartRow();
    // The selection is checked again here, because the row count may have changed since the click
    // that enabled the button.
    if (r < 2 || r >= g->Rows())
        return;
    const bool debours = g == grilleDebours;
    QStringList c;
    // The row is copied, hidden cells included, before anything else happens, since it is deleted
    // from the grid further down.
    for (int i = 0; i < g->Cols(); ++i)
        c << g->texte(r, i);
    viderLigne();
    texte1->setText(c.at(0));
    const Etat &e = etat();
    // The type is the one found by ChargeTypesOperation for this kind of piece, and is left empty
    // when no offered type has the matching nature.
    Box2->setTexte(debours ? m_typeDebours : m_typeHonoraires);
    QString individu;
    if (debours) {
        const QString zero = QStringLiteral("0") + sepDecimal() + QStringLiteral("00");
        // A disbursement has neither time nor rate, so these are zeroed and the line rests on its
        // two amounts alone.
        texte3->setText(QStringLiteral("0"));
        tarif.francs->setText(zero);
        tarif.euros->setText(zero);
        texte6->setText(c.at(4));
        texte7->setText(c.at(5));
        individu = c.at(8);
    } else {
        // The amounts are copied as listed. setText does not emit textEdited, so they are not
        // recalculated from the time and the rate.
        texte3->setText(c.at(2));
        tarif.francs->setText(c.at(3));
        tarif.euros->setText(c.at(4));
        texte6->setText(c.at(5));
        texte7->setText(c.at(6));
        individu = c.at(7);
    }
    QString prenom, nom;
    surBase([&] {
        QSqlQuery q =
            base().executer(QStringLiteral("SELECT prenom, Nom FROM individus WHERE individu = ?"),
                            {plat::Trim(individu)});
        if (q.next()) {
            prenom = q.value(0).toString();
            nom = q.value(1).toString();
        }
    });
    // Nature 0 is fees and 1 disbursements. If the individual is not found, the two names stay
    // empty and the code itself is still passed on.
    texte8->setText(
        facturation::texteLigneTiree(e.Natures[debours ? 1 : 0], prenom, nom, individu));
    // The row leaves its list for this opening: it cannot be drawn twice.
    g->supprimerLigne(r);
    surBase([this] { lireLigne(); });
    lireType();
    // The panel is closed first, then the line is added through the ordinary button handler, so a
    // drawn line follows the same path as a typed one. The add must come last, once the boxes are
    // filled.
    Cde_Abandonner_Click();
    Cde_Ajout_Click();
}
