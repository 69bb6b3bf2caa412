/*
 * Drives the entry window for one row of the factures table: bound fields, its own checks and the
 * steps around a write, run through hooks overridden from FenetreFiche. Choosing a company sets
 * the number and the client list; choosing a client fills the address, clause and due date from
 * m_client, which the next due date reuses. An exported piece is closed to entry, and the stored
 * flag is read again before a recalculation, a paste or a write. Amounts live as text in the
 * totaux fields and are parsed back when the VAT is worked out. The lines window opens once the
 * piece is stored, and etat() carries the bookmark and currency between the two.
 */
#include "invoicing/ffacture.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "invoicing/ecriturepiece.h"
#include "invoicing/flignes.h"
#include "invoicing/numeropiece.h"
#include "invoicing/totauxpiece.h"
#include "platform/files/fichiers.h"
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
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

using plat::Currency;

namespace {

const QString MotifTotal = QStringLiteral("#,##0.00");
// The order is a convention used all over the window: 0 to 3 are francs and 4 to 7 euros, each in
// the sequence fees, disbursements, VAT, total with VAT. Index 6 is therefore TVA_Euro. Each name
// serves both as the object name and as the bound column, so a reordering must be carried into
// every totaux[n] below.
const char *const ColonnesTotaux[8] = {"HT_honoraires", "HT_debours",      "TVA",      "TTC",
                                       "HT_Euro_Hono",  "HT_Euro_Debours", "TVA_Euro", "TTC_Euro"};
// repositionFin picks between these two texts: entry for an open piece, viewing for an exported
// one.
const QString LigneSaisie = QStringLiteral("        Saisie &lignes...");
const QString LigneVoir = QStringLiteral("        &Voir lignes...");

// Handed to the base constructor before any widget of this window exists. The key width of 8
// matches the cut applied to proposed numbers in proposerNumero and avantEcriture; the three must
// change together.
FenetreFiche::Valeurs valeursFactures()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("ffacture");
    v.titre = QStringLiteral("Saisie facture");
    v.table = QStringLiteral("factures");
    v.cle = QStringLiteral("no_piece");
    v.largeurCle = 8;
    v.legende = QStringLiteral("Factures");
    v.libelleCle = QStringLiteral("No pièce :");
    v.hauteur = 6577;
    v.largeur = 9540;
    v.resteEnSaisieSurRefus = true;
    return v;
}

// An empty setting falls back to the comma, so the totals have a decimal separator even when none
// is configured.
QString sepDecimal()
{
    return etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal;
}

// The same fallback for dates, with the slash. Reading, checking and writing a date all go through
// this function, so a date written here can be read back with the same separator.
QString sepDate()
{
    return etat().SepDate.isEmpty() ? QStringLiteral("/") : etat().SepDate;
}

QString total(const Currency &c)
{
    return plat::Format(c, MotifTotal, sepDecimal());
}

// Text that does not parse as an amount, an empty field included, counts as zero instead of
// stopping the calculation.
Currency lu(const QLineEdit *champ)
{
    return Currency::fromText(champ->text()).value_or(Currency());
}

} // namespace

// Builds the widgets, binds them to their columns, lays them out, then connects the signals.
// Several pairs share one grid cell, a combo for a new piece over a label for a stored one, and
// changementEtat decides which of the two shows.
ffacture::ffacture(QWidget *parent) : FenetreFiche(valeursFactures(), parent)
{
    setProperty("HelpContextID", 70);
    // Piece identity
    QGroupBox *Cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g1 = grille(Cadre1);
    Etiquette_societe = etiquette(QStringLiteral("Société :"));
    // The combo is what the user picks from, while texte2 holds the company code that the queries
    // and the client filter read.
    m_societe =
        &comboCode(QStringLiteral("Box2"), QStringLiteral("texte2"), QStringLiteral("societe"), 8,
                   QStringLiteral("SOCIETES"), QStringLiteral("societes"),
                   QStringLiteral("societe"), QStringLiteral("raison_soc"), Etiquette_societe);
    Box2 = m_societe->combo;
    texte2 = m_societe->cache;
    m_societe->libelle->hide();
    clef2 = new QLabel(this);
    clef2->setObjectName(QStringLiteral("clef2"));
    clef2->setFrameShape(QFrame::Panel);
    clef2->setFrameShadow(QFrame::Sunken);
    donnees->lier(clef2, QStringLiteral("societe"));
    g1->addWidget(Etiquette_societe, 0, 0);
    g1->addWidget(Box2, 0, 1);
    g1->addWidget(clef2, 0, 1);
    g1->addWidget(etiquetteCle, 0, 2);
    g1->addWidget(zoneCle(), 0, 3);

    Etiquette_donneur = etiquette(QStringLiteral("Donneur d'ordres :"));
    m_donneur =
        &comboCode(QStringLiteral("Box1"), QStringLiteral("texte1"), QStringLiteral("donneur"), 8,
                   QStringLiteral("DONNEURS"), QStringLiteral("donneurs"),
                   QStringLiteral("donneur"), QStringLiteral("raison_sociale"), Etiquette_donneur);
    Box1 = m_donneur->combo;
    texte1 = m_donneur->cache;
    m_donneur->libelle->hide();
    // The clients of the company shown.
    m_donneur->garder = [this](const QSqlQuery &q) {
        // texte2 is read when a row is tested, not when the filter is installed, so it must hold
        // the new company before ChargerDonneurs runs. Case and surrounding spaces are ignored:
        // "abc " matches "ABC".
        return plat::Trim(q.value(QStringLiteral("societe")).toString())
                   .compare(plat::Trim(texte2->text()), Qt::CaseInsensitive) == 0;
    };
    g1->addWidget(Etiquette_donneur, 1, 0);
    g1->addWidget(Box1, 1, 1);
    Etiquette_type = etiquette(QStringLiteral("Type pièce :"));
    box21 = new plat::ComboSaisie(this);
    box21->setObjectName(QStringLiteral("box21"));
    Etiquette_type->setBuddy(box21);
    donnees->lier(static_cast<QComboBox *>(box21), QStringLiteral("type_piece"));
    clef21 = new QLabel(this);
    clef21->setObjectName(QStringLiteral("clef21"));
    clef21->setFrameShape(QFrame::Panel);
    clef21->setFrameShadow(QFrame::Sunken);
    donnees->lier(clef21, QStringLiteral("type_piece"));
    g1->addWidget(Etiquette_type, 1, 2);
    g1->addWidget(box21, 1, 3);
    g1->addWidget(clef21, 1, 3);

    texte3 = champ(g1, 2, 1, QStringLiteral("Date pièce :"), QStringLiteral("texte3"),
                   QStringLiteral("date_piece"), 10);
    texte8 = champ(g1, 2, 3, QStringLiteral("Compte client :"), QStringLiteral("texte8"),
                   QStringLiteral("cpt_client"), 8);
    Texte14 = new QCheckBox(QStringLiteral("Interfacée :"), this);
    Texte14->setObjectName(QStringLiteral("Texte14"));
    donnees->lier(Texte14, QStringLiteral("interface"));
    Texte9 = new QCheckBox(QStringLiteral("Soumis à Tva :"), this);
    Texte9->setObjectName(QStringLiteral("Texte9"));
    donnees->lier(Texte9, QStringLiteral("soumis"));
    g1->addWidget(Texte14, 3, 0);
    g1->addWidget(Texte9, 3, 1);
    Etiquette_taux = etiquette(QStringLiteral("Taux TVA :"));
    Texte10 = champ(QStringLiteral("Texte10"), QStringLiteral("taux_tva"), 10, Etiquette_taux);
    // Read-only because CalculTvaFacture sets the rate from the VAT checkbox.
    Texte10->setReadOnly(true);
    g1->addWidget(Etiquette_taux, 3, 2);
    g1->addWidget(Texte10, 3, 3);
    Texte23 = champ(g1, 4, 1, QStringLiteral("Règlement :"), QStringLiteral("Texte23"),
                    QStringLiteral("ligne5"), 80, 3);

    // Address block
    QGroupBox *Cadre2 = cadre(QStringLiteral("Cadre2"));
    Cadre2->setTitle(QStringLiteral("Adressé à"));
    QGridLayout *g2 = grille(Cadre2);
    QLabel *eDest = etiquette(QStringLiteral("Adressé à :"));
    box3 = new plat::ComboSaisie(this);
    box3->setObjectName(QStringLiteral("box3"));
    box3->setTrie(true);
    eDest->setBuddy(box3);
    g2->addWidget(eDest, 0, 0);
    g2->addWidget(box3, 0, 1);
    texte17 = champ(g2, 0, 3, QStringLiteral("Echéance :"), QStringLiteral("texte17"),
                    QStringLiteral("date_echeance"), 10);
    // Read-only because calculerEcheance derives it from the piece date and the payment days.
    texte17->setReadOnly(true);
    texte11 = champ(g2, 1, 1, QStringLiteral("Nom :"), QStringLiteral("texte11"),
                    QStringLiteral("raison_sociale"), 30, 3);
    texte12 = champ(g2, 2, 1, QStringLiteral("Adresse :"), QStringLiteral("texte12"),
                    QStringLiteral("adresse_1"), 30, 3);
    texte13 = champ(g2, 3, 1, QStringLiteral("Adresse (suite) :"), QStringLiteral("texte13"),
                    QStringLiteral("adresse_2"), 30, 3);
    texte15 = champ(g2, 4, 1, QStringLiteral("Code postal :"), QStringLiteral("texte15"),
                    QStringLiteral("code_postal"), 6);
    texte16 = champ(g2, 4, 3, QStringLiteral("Ville :"), QStringLiteral("texte16"),
                    QStringLiteral("ville"), 30);

    // Free text lines and their copy through a file
    QGroupBox *Cadre3 = cadre(QStringLiteral("Cadre3"));
    QGridLayout *g3 = grille(Cadre3);
    // Names and columns are offset: i = 0 gives field texte4 bound to ligne1, i = 3 gives texte7
    // bound to ligne4. The column ligne5 is not part of this array; it holds the payment clause in
    // Texte23.
    for (int i = 0; i < 4; ++i)
        lignes[size_t(i)] = champ(g3, i, 1, QStringLiteral("Ligne %1 :").arg(i + 1),
                                  QStringLiteral("texte%1").arg(i + 4),
                                  QStringLiteral("ligne%1").arg(i + 1), 80, 2);
    CopCol[0] = new QPushButton(QStringLiteral("Co&pier"), this);
    CopCol[1] = new QPushButton(QStringLiteral("C&oller"), this);
    for (int i = 0; i < 2; ++i) {
        CopCol[size_t(i)]->setObjectName(QStringLiteral("CopCol(%1)").arg(i));
        CopCol[size_t(i)]->setAutoDefault(false);
        g3->addWidget(CopCol[size_t(i)], i, 3);
        connect(CopCol[size_t(i)], &QPushButton::clicked, this, [this, i] { CopCol_Click(i); });
    }

    // Totals, one panel by currency, the down payment and the commands
    QGroupBox *Cadre4 = cadre(QStringLiteral("Cadre4"));
    QGridLayout *g4 = grille(Cadre4);
    CadreFrancs = cadre(QStringLiteral("CadreFrancs"));
    CadreEuros = cadre(QStringLiteral("CadreEuros"));
    const char *const libelles[4] = {"HT honoraires", "HT débours", "TVA", "TTC"};
    // i % 4 gives the place inside a panel, filled two by two. For i = 6 the panel is euros and i
    // % 4 is 2, so the label goes to row 1, column 0 and the field to row 1, column 1.
    for (int i = 0; i < 8; ++i) {
        const bool euro = i >= 4;
        QGridLayout *g = grille(euro ? CadreEuros : CadreFrancs);
        const QString libelle = QString::fromUtf8(libelles[i % 4]) +
                                (euro ? QStringLiteral(" Euros :") : QStringLiteral(" Francs :"));
        etiquettesTotaux[size_t(i)] = new QLabel(libelle, euro ? CadreEuros : CadreFrancs);
        totaux[size_t(i)] =
            champ(QString::fromLatin1(ColonnesTotaux[i]), QString::fromLatin1(ColonnesTotaux[i]),
                  20, etiquettesTotaux[size_t(i)]);
        // The field must belong to its currency panel, so that hiding the panel in montrerMonnaie
        // hides it too.
        totaux[size_t(i)]->setParent(euro ? CadreEuros : CadreFrancs);
        totaux[size_t(i)]->setReadOnly(true);
        totaux[size_t(i)]->setAlignment(Qt::AlignRight);
        g->addWidget(etiquettesTotaux[size_t(i)], (i % 4) / 2, 2 * (i % 2));
        g->addWidget(totaux[size_t(i)], (i % 4) / 2, 2 * (i % 2) + 1);
    }
    // Both panels take the same cells; montrerMonnaie keeps one of them visible.
    g4->addWidget(CadreFrancs, 0, 0, 1, 4);
    g4->addWidget(CadreEuros, 0, 0, 1, 4);
    Etiquette_acompte = etiquette(QStringLiteral("Acompte Francs :"));
    Texte18 = champ(QStringLiteral("Texte18"), QStringLiteral("acompte"), 12, Etiquette_acompte);
    Texte19 = champ(QStringLiteral("Texte19"), QStringLiteral("acompte_Euro"), 12, nullptr);
    Texte18->setAlignment(Qt::AlignRight);
    Texte19->setAlignment(Qt::AlignRight);
    interrupteurMonnaie(Texte18, Texte19);
    g4->addWidget(Etiquette_acompte, 1, 0);
    g4->addWidget(Texte18, 1, 1);
    g4->addWidget(Texte19, 1, 1);
    g4->addWidget(Voir, 1, 2);
    Cde_Ligne = new QPushButton(LigneSaisie, this);
    Cde_Ligne->setObjectName(QStringLiteral("Cde_Ligne"));
    Cde_Ligne->setAutoDefault(false);
    g4->addWidget(Cde_Ligne, 2, 0, 1, 2);
    Etiquette_derniere = new QLabel(QStringLiteral("Dernière   facture !"), this);
    Etiquette_derniere->setObjectName(QStringLiteral("Etiquette_derniere"));
    Etiquette_derniere->hide();
    g4->addWidget(Etiquette_derniere, 2, 2, 1, 2);

    disposer({Cadre1, Cadre2, Cadre3, Cadre4});

    connect(Box2, &plat::ComboSaisie::choisi, this, [this] { Box2_Click(); });
    connect(Box1, &plat::ComboSaisie::choisi, this, [this] { Box1_Click(); });
    connect(box3, &plat::ComboSaisie::choisi, this, [this] { box3_Click(); });
    connect(Texte9, &QCheckBox::clicked, this, [this] { Texte9_Click(); });
    connect(Cde_Ligne, &QPushButton::clicked, this, [this] { Cde_Ligne_Click(); });
    connect(Voir, &QCheckBox::clicked, this, [this] { montrerMonnaie(); });
    // Comes last because it shows, hides and attaches labels to widgets that must all exist by
    // now. The window starts in the state of a stored piece.
    changementEtat(false);
}

QWidget *ffacture::premierControle() const
{
    return Box1;
}

// Terms 1 and 3 are the configured words for the company and the client; ControleFacture uses the
// same two in its messages.
void ffacture::appliquerTermes()
{
    Etiquette_donneur->setText(terme(3) + QStringLiteral(" :"));
    Etiquette_societe->setText(terme(1) + QStringLiteral(" :"));
}

// The labels built in the constructor are replaced by the configured natures. With i = 1 the
// indexes are 4 and 5, the two euro amounts before VAT; the VAT and total labels keep their text.
void ffacture::chargementPropre()
{
    box21->remplir({QStringLiteral("Facture"), QStringLiteral("Avoir")});
    const QString hono = plat::Trim(etat().Natures[0]);
    const QString debours = plat::Trim(etat().Natures[1]);
    for (int i = 0; i < 2; ++i) {
        const QString suffixe = i == 0 ? QStringLiteral(" Francs :") : QStringLiteral(" Euros :");
        etiquettesTotaux[size_t(4 * i)]->setText(QStringLiteral("HT ") + hono + suffixe);
        etiquettesTotaux[size_t(4 * i + 1)]->setText(QStringLiteral("HT ") + debours + suffixe);
    }
    montrerMonnaie();
    if (boutonDefautSuitLeTravail())
        setBoutonDefaut(Cde_Nouv);
}

void ffacture::Form_Load()
{
    FenetreFiche::Form_Load();
    // The window opens on the last piece.
    try {
        // estOuverte is tested first, so that an unopened source is not asked whether it is empty.
        if (donnees->estOuverte() && !donnees->estVide())
            donnees->dernier();
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
}

// The numbering setting is read again at each activation, so a change made elsewhere takes effect
// on return to this window. Anything but "oui", in whatever case, turns automatic numbers off. The
// addressee list is copied from Box1 after the base activation, to match what Box1 holds by then.
void ffacture::Form_Activate()
{
    m_chrono =
        plat::UCase(plat::Trim(LireCle(QStringLiteral("Params"), QStringLiteral("Chrono")))) ==
        QLatin1String("OUI");
    FenetreFiche::Form_Activate();
    box3->remplir(Box1->elements());
}

// Company and type can be chosen only while the piece is new; afterwards they are shown as labels.
// Leaving the new state also drops the proposed number, so a later write cannot take it for a
// proposal still pending.
void ffacture::changementEtat(bool nouveau)
{
    Box2->setVisible(nouveau);
    clef2->setVisible(!nouveau);
    box21->setVisible(nouveau);
    clef21->setVisible(!nouveau);
    Etiquette_societe->setBuddy(nouveau ? static_cast<QWidget *>(Box2) : clef2);
    Etiquette_type->setBuddy(nouveau ? static_cast<QWidget *>(box21) : clef21);
    if (!nouveau)
        m_proposition.clear();
}

// Voir checked means francs, unchecked means euros. The shortcut of the down payment label has to
// follow the field of the same currency.
void ffacture::montrerMonnaie()
{
    const bool francs = Voir->isChecked();
    CadreFrancs->setVisible(francs);
    CadreEuros->setVisible(!francs);
    Etiquette_acompte->setText(francs ? QStringLiteral("Acompte Francs :")
                                      : QStringLiteral("Acompte Euros :"));
    Etiquette_acompte->setBuddy(francs ? Texte18 : Texte19);
}

// Indexes 2 and 6 are the VAT amounts in francs and euros. The fields are hidden, not emptied:
// their values stay bound to the piece.
void ffacture::montrerTva(bool soumis)
{
    for (int i : {2, 6}) {
        etiquettesTotaux[size_t(i)]->setVisible(soumis);
        totaux[size_t(i)]->setVisible(soumis);
    }
    Etiquette_taux->setVisible(soumis);
    Texte10->setVisible(soumis);
}

// Of the two copy buttons, just the paste one is in the list: copying the text of an exported
// piece remains possible.
void ffacture::activerSaisie(bool oui)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             Box1, texte3, texte8, Texte14, Texte9, Texte23, box3, texte11, texte12, texte13,
             texte15, texte16, Texte18, Texte19, CopCol[1]})
        w->setEnabled(oui);
    for (QLineEdit *l : lignes)
        l->setEnabled(oui);
}

void ffacture::repositionFin()
{
    // box3 is bound to no column, so the addressee picked for the previous piece would otherwise
    // stay on display.
    box3->setTexte(QString());
    const bool ligne = donnees->recordset().aLigneCourante() || donnees->nouvelleLigne();
    if (!ligne) {
        Cde_Ligne->setEnabled(false);
        Etiquette_derniere->hide();
        return;
    }
    {
        // Stored amounts are rewritten in the display format, for instance 1234.5 as 1 thousand
        // 234 with two decimals. Text that does not parse is left as it is. The guard covers this
        // block alone.
        GardeControle remplissage;
        for (QLineEdit *t : totaux)
            if (const auto v = Currency::fromText(t->text()))
                t->setText(total(*v));
    }
    Cde_Ligne->setEnabled(true);
    // A new row has no stored flag to read, so it is excluded before the recordset is asked.
    Etiquette_derniere->setVisible(!donnees->nouvelleLigne() &&
                                   donnees->recordset().ouiNon(QStringLiteral("derniere")));
    const bool exportee = Texte14->isChecked();
    activerSaisie(!exportee);
    Cde_Ligne->setText(exportee ? LigneVoir : LigneSaisie);
    // The client is loaded for an editable piece because its payment days are needed when the due
    // date is worked out again at the write.
    if (!exportee)
        LireDonneur();
    montrerTva(Texte9->isChecked());
}

// ---------------------------------------------------------------------------------------
// Lookups

QVariantMap ffacture::lireClient(const QString &code) const
{
    // An unknown code or a failed query gives an empty map, which callers read as empty texts and
    // no payment days.
    QVariantMap r;
    try {
        QSqlQuery q = base().executer(QStringLiteral("SELECT * FROM donneurs WHERE donneur = ?"),
                                      {plat::Trim(code)});
        if (q.next()) {
            const QSqlRecord rec = q.record();
            // Keys are lowered so that lookups such as "jours_paiement" succeed whatever case the
            // driver reports for the column names.
            for (int i = 0; i < rec.count(); ++i)
                r.insert(rec.fieldName(i).toLower(), rec.value(i));
        }
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
    return r;
}

// Takes the client of the piece, not the addressee in box3. This replaces whatever client
// box3_Click had put in m_client.
void ffacture::LireDonneur()
{
    m_client = lireClient(texte1->text());
}

// The letter is cleared before the query, so a failure leaves it empty rather than holding that of
// the previous company.
void ffacture::LireSociete()
{
    m_lettre.clear();
    try {
        m_lettre =
            base()
                .valeur(QStringLiteral("SELECT lettre_chrono FROM societes WHERE societe = ?"),
                        {plat::Trim(texte2->text())})
                .toString();
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
}

// The order matters: box3 copies the items of Box1, which must first be reloaded for the company
// in texte2.
void ffacture::ChargerDonneurs()
{
    chargerListe(*m_donneur);
    box3->remplir(Box1->elements());
}

// Acts just for a new piece with automatic numbering on. The number is kept in m_proposition as
// well as shown, which lets avantEcriture tell an untouched proposal from a typed number. When no
// number comes back, the field keeps its content.
void ffacture::proposerNumero()
{
    if (!m_chrono || !enNouveau())
        return;
    CurseurAttente();
    try {
        if (const auto n =
                facturation::prochainNumero(base(), texte2->text(), plat::aujourdhui())) {
            m_proposition = plat::Left(*n, 8);
            texte0->setText(m_proposition);
        }
    } catch (const plat::ErreurBase &e) {
        // The normal cursor is restored before the message, so that the user does not answer it
        // under the wait cursor.
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
    }
    CurseurNormal();
    mettreFocus(texte0);
}

// A column missing from the map gives an empty text, so an unknown client clears the block instead
// of leaving the previous address.
void ffacture::copierAdresse(const QVariantMap &client)
{
    auto texte = [&client](const char *colonne) {
        return client.value(QString::fromLatin1(colonne)).toString();
    };
    texte11->setText(texte("raison_sociale"));
    texte12->setText(texte("adresse_1"));
    texte13->setText(texte("adresse_2"));
    texte15->setText(texte("code_postal"));
    texte16->setText(texte("ville"));
    texte8->setText(texte("cpt_client"));
}

// Adds the client's payment days to the piece date as calendar days: 20 January with 30 days gives
// 19 February. Without a readable number of days the due date equals the piece date; with an
// unreadable piece date the field is left alone.
void ffacture::calculerEcheance()
{
    const auto date = plat::lireDate(texte3->text(), sepDate());
    if (!date)
        return;
    QDate echeance = *date;
    if (const auto jours =
            plat::lireEntier32(m_client.value(QStringLiteral("jours_paiement")).toString()))
        echeance = echeance.addDays(*jours);
    texte17->setText(plat::dateCourte(echeance, sepDate()));
}

// ---------------------------------------------------------------------------------------
// Choices

void ffacture::Box2_Click()
{
    // A stored piece keeps its company. For a new one, the letter, the number and the client list
    // all depend on texte2 and are renewed together.
    if (!enNouveau())
        return;
    LireSociete();
    proposerNumero();
    ChargerDonneurs();
}

// The client becomes the addressee too, until another is picked in box3. LireDonneur must run
// first, since the address, the clause and the due date are all taken from m_client.
void ffacture::Box1_Click()
{
    LireDonneur();
    box3->setTexte(texte1->text());
    copierAdresse(m_client);
    const QVariant clause = m_client.value(QStringLiteral("clause_paiement"));
    // The general clause replaces a null one, which includes a client not found. A clause stored
    // as an empty text is not null and is kept empty.
    Texte23->setText(clause.isNull() ? etat().ClauseReglement : clause.toString());
    calculerEcheance();
}

void ffacture::box3_Click()
{
    // The addressee's block and account; the client, clause and due date stay. Its payment
    // days serve the next due date.
    m_client = lireClient(box3->texte());
    copierAdresse(m_client);
}

void ffacture::Texte9_Click()
{
    CalculTvaFacture();
}

// Takes the amounts before VAT from the fields, in both currencies, and rewrites the VAT and the
// totals; the amounts before VAT are not touched. An exported piece is left as stored, rate
// included.
void ffacture::CalculTvaFacture()
{
    if (estInterfacee())
        return;
    const bool soumis = Texte9->isChecked();
    // The rate field is set before the calculation because tauxDeLaPiece reads it just below.
    Texte10->setText(soumis ? etat().TauxTVA : QStringLiteral("0"));
    facturation::Totaux t;
    t.htHonoraires = lu(totaux[0]);
    t.htDebours = lu(totaux[1]);
    t.htHonorairesEuro = lu(totaux[4]);
    t.htDeboursEuro = lu(totaux[5]);
    facturation::CalculTva(t, soumis, facturation::tauxDeLaPiece(Texte10->text(), etat().TauxTVA));
    totaux[2]->setText(total(t.tva));
    totaux[3]->setText(total(t.ttc));
    totaux[6]->setText(total(t.tvaEuro));
    totaux[7]->setText(total(t.ttcEuro));
    montrerTva(soumis);
}

// ---------------------------------------------------------------------------------------
// New piece, checks and writes

void ffacture::preremplirNouveau()
{
    {
        GardeControle remplissage;
        const QStringList societes = Box2->elements();
        // value(0) gives an empty text when there is no company, where a plain index would be out
        // of range. The check in ControleFacture then deals with the company.
        const QString premiere = societes.value(0);
        Box2->setTexte(premiere);
        // Must precede LireSociete and ChargerDonneurs, which both read the company from texte2.
        texte2->setText(premiere);
        LireSociete();
        ChargerDonneurs();
        texte3->setText(plat::dateCourte(plat::aujourdhui(), sepDate()));
        Texte23->setText(etat().ClauseReglement);
        for (QLineEdit *t : totaux)
            t->setText(total(Currency()));
        Texte18->setText(QStringLiteral("0"));
        Texte19->setText(QStringLiteral("0"));
        Texte9->setChecked(true);
        box21->setTexte(QStringLiteral("Facture"));
    }
    // setChecked does not emit clicked, so Texte9_Click has not run and the rate and VAT display
    // must be set here.
    CalculTvaFacture();
    Etiquette_derniere->hide();
    activerSaisie(true);
    Cde_Ligne->setText(LigneSaisie);
    Cde_Ligne->setEnabled(true);
    // Until a client is chosen, the payment days of the piece shown before must not enter a due
    // date.
    m_client.clear();
    mettreFocus(texte0);
    // Last, because it needs the company set above and replaces the number in the key field.
    proposerNumero();
}

// Stops at the first failure, reports it on the field concerned and returns false. Company, number
// and type are tested for a new piece alone, since they are not open to change later.
// ControleSaisie and Cde_Ligne_Click both rely on it.
bool ffacture::ControleFacture()
{
    etat().EtatControle = ControleEtat::Passe;
    const bool perso = termesPerso();
    if (enNouveau()) {
        if (!dansListe(*m_societe)) {
            echec(perso ? terme(1) + QStringLiteral(" invalide")
                        : QStringLiteral("Société inconnue"),
                  Box2);
            return false;
        }
        if (cleVide()) {
            echec(QStringLiteral("Vous devez saisir un numéro de pièce"), texte0);
            return false;
        }
        if (!box21->estDansListe()) {
            echec(QStringLiteral("Type de pièce inconnu"), box21);
            return false;
        }
        // The trimmed text is put back because box21 is bound to type_piece.
        box21->setTexte(plat::Trim(box21->texte()));
    }
    if (!dansListe(*m_donneur)) {
        echec(perso ? terme(3) + QStringLiteral(" invalide")
                    : QStringLiteral("Donneur d'ordres inconnu"),
              Box1);
        return false;
    }
    if (!plat::estDate(texte3->text(), sepDate())) {
        const QString s = sepDate();
        echec(QStringLiteral("La date de facture\ndoit être au format jj") + s +
                  QStringLiteral("mm") + s + QStringLiteral("aaaa !"),
              texte3);
        // After the message, the refused date gives way to today's, so the user restarts from a
        // valid one.
        texte3->setText(plat::dateCourte(plat::aujourdhui(), s));
        return false;
    }
    // Both down payments are tested, even though one currency is displayed, because both are bound
    // to columns. One bad value resets the two to 0, and the focus goes to the field of the
    // displayed currency.
    if (!plat::IsNumeric(Texte18->text()) || !plat::IsNumeric(Texte19->text())) {
        const bool francs = Voir->isChecked();
        echec(QStringLiteral("L'acompte\ndoit être numérique !"), nullptr);
        Texte18->setText(QStringLiteral("0"));
        Texte19->setText(QStringLiteral("0"));
        mettreFocus(francs ? Texte18 : Texte19);
        return false;
    }
    return true;
}

// Asks the database rather than the checkbox, which may have been ticked without being saved or be
// out of date if the piece was exported since it was loaded. A new row has nothing stored and
// counts as open, without a query.
bool ffacture::estInterfacee() const
{
    if (donnees->nouvelleLigne())
        return false;
    try {
        return base()
                   .valeur(QStringLiteral("SELECT interface FROM factures WHERE no_piece = ?"),
                           {plat::RTrim(clef0->text())})
                   .toLongLong() != 0;
    } catch (const plat::ErreurBase &) {
        return true; // unable to tell: treat the piece as locked
    }
}

// The export test comes after the field checks, so a piece with an invalid field gets that message
// first.
void ffacture::ControleSaisie()
{
    if (!ControleFacture())
        return;
    if (estInterfacee())
        echec(QStringLiteral("Pièce déja interfacée"), nullptr);
}

void ffacture::avantEcriture()
{
    // A number proposed and left as it was is taken again here, inside the write's
    // transaction, so that a piece saved meanwhile by another user does not make it a
    // duplicate.
    if (enNouveau() && m_chrono && !m_proposition.isEmpty() && cleCourante() == m_proposition) {
        if (const auto n =
                facturation::prochainNumero(base(), texte2->text(), plat::aujourdhui())) {
            m_proposition = plat::Left(*n, 8);
            // The key is rewritten just when the number has moved on. A number typed by the user
            // differs from m_proposition and does not reach this point.
            if (m_proposition != cleCourante())
                texte0->setText(m_proposition);
        }
    }
    const auto date = plat::lireDate(texte3->text(), sepDate());
    if (!enNouveau() && date) {
        const QString numero = plat::RTrim(clef0->text());
        // The row is not written yet, so the query still returns the old date and a change can be
        // detected. An unreadable stored date counts as changed. Database errors are not caught
        // here and go up to the caller.
        const auto stockee = plat::lireDateIso(
            base()
                .valeur(QStringLiteral("SELECT date_piece FROM factures WHERE no_piece = ?"),
                        {numero})
                .toString());
        if (!stockee || *stockee != *date)
            facturation::EcriturePiece(base()).reporterDate(
                {numero, texte2->text(), texte1->text(), *date}, *date);
    }
    // Done at each write, because the piece date can be edited without any client being chosen
    // again.
    calculerEcheance();
}

// True means the message has been shown here. Every error other than a duplicate key returns false
// and is left to the caller.
bool ffacture::erreurEcriture(const plat::ErreurBase &e)
{
    if (e.numero() != plat::erreurs::Doublon)
        return false;
    plat::MsgBox(QStringLiteral("Numéro de facture déjà existant"), plat::vbCritical);
    return true;
}

// Guards a deletion: the piece must be a stored current row, not exported, and without lettered
// lines. With no row, the refusal is set without a message. If the lettering cannot be checked,
// the deletion is refused as well.
void ffacture::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    if (donnees->nouvelleLigne() || !donnees->recordset().aLigneCourante()) {
        etat().EtatControle = ControleEtat::Refuse;
        return;
    }
    if (estInterfacee())
        return echec(QStringLiteral("Pièce déja interfacée"), nullptr);
    try {
        if (facturation::EcriturePiece(base()).aLignesLettrees(clef0->text(), texte2->text())) {
            echec(QStringLiteral("Suppression impossible\nDes lignes lettrées existent"), nullptr);
        }
    } catch (const plat::ErreurBase &e) {
        etat().EtatControle = ControleEtat::Refuse;
        plat::afficherErreur(e.numero(), e.texte());
    }
}

// The lines and project entries go before the piece itself, while its number, company and client
// can still be read from the fields. The date is left null.
void ffacture::avantSuppression()
{
    facturation::EcriturePiece(base()).supprimerLignesEtProjets(
        {clef0->text(), texte2->text(), texte1->text(), QDate()});
}

// A selection made of spaces counts as no condition. Other commands, and a search with a
// condition, leave the current row where it is.
void ffacture::apresCommande(Commande c)
{
    // Refreshing, a search without a condition and a deletion show the last piece.
    const bool dernier = c == Commande::Actualisation || c == Commande::Suppression ||
                         (c == Commande::Recherche && plat::Trim(etat().ExprSelection).isEmpty());
    if (!dernier)
        return;
    try {
        if (!donnees->estVide())
            donnees->dernier();
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
}

// ---------------------------------------------------------------------------------------
// Lines

void ffacture::Cde_Ligne_Click()
{
    // The lines are attached to a stored piece, so the fields are checked and the piece written
    // before the lines window opens. An exported piece skips the write and is opened as it stands.
    if (!ControleFacture())
        return;
    const bool exportee = estInterfacee();
    // Read before ecrireFiche, because after the write the row is no longer a new one.
    const bool nouvelle = donnees->nouvelleLigne();
    if (!exportee && !ecrireFiche())
        return;
    passerEnConsultation();
    // A new piece once written: the source shows it, not the row shown before Nouveau.
    if (nouvelle) {
        try {
            const QVariant signet = donnees->dernierModifie();
            if (signet.isValid() && !signet.isNull())
                donnees->allerAuSignet(signet);
        } catch (const plat::ErreurBase &err) {
            plat::afficherErreur(err.numero(), err.texte());
            return;
        }
    }
    Etat &e = etat();
    // Taken after the write, since avantEcriture may have replaced the proposed number.
    const QString piece = plat::RTrim(clef0->text());
    const QString donneur = plat::Trim(texte1->text());
    CurseurAttente();
    try {
        // The source is narrowed to this one piece, and its bookmark is put in the shared state so
        // that the row can be found again after the lines window.
        donnees->ouvrir(QStringLiteral("SELECT * FROM factures WHERE no_piece = ? AND donneur = ?"),
                        {piece, donneur});
        e.SignetFacture = donnees->signet();
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        plat::afficherErreur(err.numero(), err.texte());
        return;
    }
    // This window stays hidden for as long as flignes::ouvrir runs and is shown again when it
    // returns.
    hide();
    flignes::ouvrir(this, piece, donneur, plat::Trim(clef21->text()));
    show();
    // Takes up the currency held in the shared state. setChecked emits no clicked signal, hence
    // the explicit calls that follow.
    Voir->setChecked(plat::UCase(e.Monnaie) == QLatin1String("FRANC"));
    Voir_Click();
    montrerMonnaie();
    try {
        // The piece is read again because its row may have changed while the lines window was
        // open. The bookmark is used after this refresh, not before, to return to the piece.
        donnees->rafraichir();
        if (e.SignetFacture.isValid() && !e.SignetFacture.isNull())
            donnees->allerAuSignet(e.SignetFacture);
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
    }
    passerEnConsultation();
    CurseurNormal();
}

// ---------------------------------------------------------------------------------------
// Copied text lines

QString ffacture::FichierLignesFacture()
{
    // The name is fixed, so lines copied from one piece can be pasted into another, and each copy
    // replaces the last. Without TEMP, a folder under the user's cache location is used and
    // created if needed.
    QString dossier = qEnvironmentVariable("TEMP");
    if (dossier.isEmpty()) {
        dossier = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                  QStringLiteral("/quillon");
        QDir().mkpath(dossier);
    }
    return QDir(dossier).filePath(QStringLiteral("~libfact.tmp"));
}

// Index 0 copies the four text lines to the file, index 1 pastes them back. Copying takes the text
// as it stands in the fields, saved or not.
void ffacture::CopCol_Click(int index)
{
    const QString chemin = FichierLignesFacture();
    if (index == 0) {
        // A link planted under the name is replaced, never followed.
        QString erreur;
        if (QFileInfo(chemin).isSymLink() && !QFile::remove(chemin)) {
            plat::afficherErreur(75, QStringLiteral("Erreur d'accès au fichier ") + chemin);
            return;
        }
        QStringList textes;
        for (QLineEdit *l : lignes)
            textes << l->text();
        if (!plat::ecrireLignes(chemin, textes, &erreur))
            plat::afficherErreur(75, erreur);
        return;
    }
    // Pasting changes the piece, so the stored export flag is checked again here, besides the
    // button being disabled. A refusal or a file that cannot be read ends without a message.
    if (estInterfacee() || QFileInfo(chemin).isSymLink())
        return;
    const auto lus = plat::lireLignes(chemin);
    if (!lus)
        return;
    // Bounded by both the fields and the file: a file of two lines replaces the first two fields
    // and leaves the other two unchanged, and lines beyond the fourth are ignored.
    for (int i = 0; i < 4 && i < lus->size(); ++i)
        lignes[size_t(i)]->setText(lus->at(i));
}
