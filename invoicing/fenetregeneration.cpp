/*
 * Runs a window that proposes one invoice for a chosen project, lets the user correct it and
 * writes it through ecrirePieceGeneree(). A choice in Box1 unlocks the frames and calls
 * proposer(); the steps from lireProjet() to finirProposition() fill the fields and the members
 * behind them. lireClient() has to come before the numbering and the address list, because both
 * work from the company it stores. Valider checks the fields and copies them, with the stored
 * project, client and clause, into a PieceGeneree. Efface() then brings the window back to the
 * choice of a project. Francs and euros each have a field, one shown at a time, but the franc
 * field is the one written.
 */
#include "invoicing/fenetregeneration.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "invoicing/numeropiece.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/horloge.h"
#include "platform/values/jumeau.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// An empty SepDecimal falls back to a comma, as in montantChange(), so amounts set by code and
// amounts converted while typing use the same separator.
QString formater(const plat::Currency &c)
{
    return plat::Trim(
        plat::Format(c, plat::MotifMontant,
                     etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal));
}
} // namespace

// Adds a labelled field as one row of the form. addRow() moves both widgets into the group box
// that owns the layout, which is why enabling or disabling that frame later governs them. The
// buddy link lets the & letter of the legend put the focus in the field. A length of zero or less
// keeps Qt's default maximum.
QLineEdit *FenetreGeneration::champ(QFormLayout *f, const QString &legende, const QString &nom,
                                    int longueur)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(nom);
    if (longueur > 0)
        e->setMaxLength(longueur);
    auto *l = new QLabel(legende, this);
    l->setBuddy(e);
    f->addRow(l, e);
    return e;
}

// Builds the frames from top to bottom and connects them, leaving Quitter as the one usable
// button. The database is not touched before Form_Load().
FenetreGeneration::FenetreGeneration(QWidget *parent) : plat::FenetreFille(parent)
{
    auto *v = new QVBoxLayout(this);

    Cadre0 = new QGroupBox(this);
    Cadre0->setObjectName(QStringLiteral("Cadre0"));
    auto *h0 = new QHBoxLayout(Cadre0);
    Etiquette_Box1 = new QLabel(
        QStringLiteral("&") + terme(2, QStringLiteral("Projet")) + QStringLiteral(" :"), Cadre0);
    Box1 = new plat::ComboSaisie(Cadre0);
    Box1->setObjectName(QStringLiteral("Box1"));
    Box1->setTrie(true);
    Etiquette_Box1->setBuddy(Box1);
    Etiquette15 = new QLabel(Cadre0);
    Etiquette15->setObjectName(QStringLiteral("Etiquette15"));
    h0->addWidget(Etiquette_Box1);
    h0->addWidget(Box1, 1);
    h0->addWidget(Etiquette15, 2);
    v->addWidget(Cadre0);

    cadre1 = new QGroupBox(this);
    cadre1->setObjectName(QStringLiteral("cadre1"));
    auto *f1 = new QFormLayout(cadre1);
    Etiquette4 = new QLabel(cadre1);
    Etiquette4->setObjectName(QStringLiteral("Etiquette4"));
    f1->addRow(terme(1, QStringLiteral("Société")) + QStringLiteral(" :"), Etiquette4);
    texte21 = new QLabel(QStringLiteral("Facture"), cadre1);
    texte21->setObjectName(QStringLiteral("texte21"));
    f1->addRow(texte21);
    Texte2 = champ(f1, QStringLiteral("No pi&èce :"), QStringLiteral("Texte2"), 8);
    texte3 = champ(f1, QStringLiteral("&Date pièce :"), QStringLiteral("texte3"), 10);
    Etiquette6 = new QLabel(cadre1);
    Etiquette6->setObjectName(QStringLiteral("Etiquette6"));
    f1->addRow(terme(3, QStringLiteral("Donneur")) + QStringLiteral(" :"), Etiquette6);
    // Read-only because the account follows the addressee: box3_Click() fills it from the client's
    // row.
    texte20 = champ(f1, QStringLiteral("Compte client :"), QStringLiteral("texte20"), 8);
    texte20->setReadOnly(true);
    auto *hTva = new QHBoxLayout;
    Texte9 = new QCheckBox(QStringLiteral("Soumis à &Tva :    "), cadre1);
    Texte9->setObjectName(QStringLiteral("Texte9"));
    Etiquette5 = new QLabel(cadre1);
    Etiquette5->setObjectName(QStringLiteral("Etiquette5"));
    Voir = new QCheckBox(QStringLiteral("&Francs"), cadre1);
    Voir->setObjectName(QStringLiteral("Voir"));
    hTva->addWidget(Texte9);
    hTva->addWidget(Etiquette5);
    hTva->addStretch();
    hTva->addWidget(Voir);
    f1->addRow(hTva);
    v->addWidget(cadre1);

    Cadre4 = new QGroupBox(QStringLiteral("Adressé à"), this);
    Cadre4->setObjectName(QStringLiteral("Cadre4"));
    auto *f4 = new QFormLayout(Cadre4);
    box3 = new plat::ComboSaisie(Cadre4);
    box3->setObjectName(QStringLiteral("box3"));
    box3->setTrie(true);
    auto *lb3 = new QLabel(QStringLiteral("Ad&ressé à :"), Cadre4);
    lb3->setBuddy(box3);
    f4->addRow(lb3, box3);
    texte15 = champ(f4, QStringLiteral("Raison so&ciale :"), QStringLiteral("texte15"), 30);
    texte16 = champ(f4, QStringLiteral("Adresse &1 :"), QStringLiteral("texte16"), 30);
    texte17 = champ(f4, QStringLiteral("Adresse &2 :"), QStringLiteral("texte17"), 30);
    texte18 = champ(f4, QStringLiteral("Code p&ostal :"), QStringLiteral("texte18"), 6);
    texte19 = champ(f4, QStringLiteral("V&ille :"), QStringLiteral("texte19"), 30);
    v->addWidget(Cadre4);

    cadre3 = new QGroupBox(this);
    cadre3->setObjectName(QStringLiteral("cadre3"));
    auto *f3 = new QFormLayout(cadre3);
    texte4 = champ(f3, QStringLiteral("Te&xte ligne 1 :"), QStringLiteral("texte4"), 80);
    texte5 = champ(f3, QStringLiteral("Texte ligne 2 :"), QStringLiteral("texte5"), 80);
    texte6 = champ(f3, QStringLiteral("Texte ligne 3 :"), QStringLiteral("texte6"), 80);
    texte7 = champ(f3, QStringLiteral("Texte ligne 4 :"), QStringLiteral("texte7"), 80);
    v->addWidget(cadre3);

    cadre5 = new QGroupBox(this);
    cadre5->setObjectName(QStringLiteral("cadre5"));
    auto *f5 = new QFormLayout(cadre5);
    auto *hType = new QHBoxLayout;
    Etiquette10 = new QLabel(cadre5);
    Etiquette10->setObjectName(QStringLiteral("Etiquette10"));
    Etiquette11 = new QLabel(cadre5);
    Etiquette11->setObjectName(QStringLiteral("Etiquette11"));
    hType->addWidget(Etiquette10);
    hType->addWidget(Etiquette11, 1);
    f5->addRow(QStringLiteral("Type ") + terme(8, QStringLiteral("d'opération")), hType);
    auto *hm = new QHBoxLayout;
    // The two amounts share one row, so they are built here and not by champ(). Voir_Click() shows
    // one and hides the other.
    montant = new QLineEdit(cadre5);
    montant->setObjectName(QStringLiteral("montant"));
    montant->setMaxLength(12);
    mnteuro = new QLineEdit(cadre5);
    mnteuro->setObjectName(QStringLiteral("mnteuro"));
    mnteuro->setMaxLength(12);
    hm->addWidget(montant);
    hm->addWidget(mnteuro);
    Etiquette_montant = new QLabel(QStringLiteral("Fact&uré Francs"), cadre5);
    Etiquette_montant->setObjectName(QStringLiteral("Etiquette_montant"));
    Etiquette_montant->setBuddy(montant);
    f5->addRow(Etiquette_montant, hm);
    Texte10 = champ(f5, QStringLiteral("&Libellé ligne"), QStringLiteral("Texte10"), 30);
    v->addWidget(cadre5);

    auto *hb = new QHBoxLayout;
    Cde_Val = new QPushButton(QStringLiteral("&Valider"), this);
    Cde_Val->setObjectName(QStringLiteral("Cde_Val"));
    Cde_Autre =
        new QPushButton(QStringLiteral("&Autre ") + terme(2, QStringLiteral("projet")), this);
    Cde_Autre->setObjectName(QStringLiteral("Cde_Autre"));
    Cde_Situ =
        new QPushButton(QStringLiteral("&Situation ") + terme(2, QStringLiteral("projet")), this);
    Cde_Situ->setObjectName(QStringLiteral("Cde_Situ"));
    Cde_Quit = new QPushButton(QStringLiteral("&Quitter"), this);
    Cde_Quit->setObjectName(QStringLiteral("Cde_Quit"));
    // In a dialog, Enter presses an auto-default button; without this, Enter in a field could set
    // off one of these actions.
    for (QPushButton *b : {Cde_Val, Cde_Autre, Cde_Situ, Cde_Quit}) {
        b->setAutoDefault(false);
        hb->addWidget(b);
    }
    v->addLayout(hb);

    // A blank choice is ignored and leaves the window as it is. The frames are unlocked before the
    // proposal is made, because a disabled field refuses the focus that ProchainNumeroPiece()
    // gives to Texte2.
    connect(Box1, &plat::ComboSaisie::choisi, this, [this] {
        if (plat::Trim(Box1->texte()).isEmpty())
            return;
        CurseurAttente();
        ouvrirProposition();
        proposer(Box1->texte());
        CurseurNormal();
    });
    connect(box3, &plat::ComboSaisie::choisi, this, [this] { box3_Click(); });
    // clicked is emitted for the user's own clicks, not for setChecked(). Code that sets one of
    // these two boxes must therefore call its handler itself, as Form_Load(), activerTva() and
    // Efface() do.
    connect(Voir, &QCheckBox::clicked, this, [this] { Voir_Click(); });
    connect(Texte9, &QCheckBox::clicked, this, [this] { Texte9_Click(); });
    // textChanged, unlike textEdited, also fires when code sets the text, so a proposed amount is
    // converted just like a typed one.
    connect(montant, &QLineEdit::textChanged, this, [this] { montantChange(true); });
    connect(mnteuro, &QLineEdit::textChanged, this, [this] { montantChange(false); });
    connect(Cde_Val, &QPushButton::clicked, this, [this] { Cde_Val_Click(); });
    connect(Cde_Autre, &QPushButton::clicked, this, [this] { Cde_Autre_Click(); });
    connect(Cde_Situ, &QPushButton::clicked, this, [this] { Cde_Situ_Click(); });
    connect(Cde_Quit, &QPushButton::clicked, this, [this] { close(); });
    for (QPushButton *b : {Cde_Val, Cde_Autre, Cde_Situ})
        b->setEnabled(false);
}

// Once shown in the MDI area, the situation window belongs to its own subwindow and would outlive
// this one. Form_Unload() may already have deleted it; m_situation is then null and this delete
// does nothing.
FenetreGeneration::~FenetreGeneration()
{
    delete m_situation;
}

// Sets the currency from the shared state, then opens the database and fills the project list. The
// switch between currencies is offered only when AutEuros is "OUI", in upper or lower case. If the
// database fails, the error is shown and the window stays open with its list unfilled.
void FenetreGeneration::Form_Load()
{
    const Etat &e = etat();
    Voir->setVisible(plat::UCase(e.AutEuros) == QLatin1String("OUI"));
    Voir->setChecked(plat::UCase(e.Monnaie) == QLatin1String("FRANC"));
    // Called by hand because setChecked() emits no click. It also writes Monnaie back as "FRANC"
    // or "EURO", so any value other than "FRANC", an empty one included, becomes "EURO".
    Voir_Click();
    move(0, 0);
    // 6480 twips is 4.5 inches, at 1440 twips to the inch; the width is left alone.
    resize(width(), plat::twips(6480));
    try {
        m_base = plat::Base::ouvrir(e.BaseNom, e.BaseConnect);
        Box1->remplir(listeBox1());
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
    }
    CurseurNormal();
}

// The setting is read again at each call, so a change made elsewhere takes effect without
// reopening the window. Anything but "OUI", ignoring case and outer spaces, turns automatic
// numbering off.
void FenetreGeneration::Form_Activate()
{
    m_chrono =
        plat::UCase(plat::Trim(LireCle(QStringLiteral("Params"), QStringLiteral("Chrono")))) ==
        QLatin1String("OUI");
}

void FenetreGeneration::Form_Unload()
{
    delete m_situation;
}

// The day used for numbering is today, not the invoice date in texte3. A piece dated 31 January
// but written on 3 February is numbered for February. The proposal and the final write both use
// this method, so they agree on the month.
QDate FenetreGeneration::dateDuNumero() const
{
    return plat::aujourdhui();
}

void FenetreGeneration::ouvrirProposition()
{
    for (QWidget *w : {static_cast<QWidget *>(cadre1), static_cast<QWidget *>(Cadre4),
                       static_cast<QWidget *>(cadre3), static_cast<QWidget *>(cadre5)})
        w->setEnabled(true);
    // Efface() disables these three one by one, and Qt does not re-enable such a child along with
    // its frame, so enabling cadre5 alone would leave them locked.
    montant->setEnabled(true);
    mnteuro->setEnabled(true);
    Texte10->setEnabled(true);
    if (listeFigeeEnProposition())
        Cadre0->setEnabled(false);
}

// Stores the trimmed code in m_projet before reading, so the later steps have it even when no row
// is found. The last member of the result is set to true only when a row was read; after an error
// or for an unknown code the caller gets a default Projet.
FenetreGeneration::Projet FenetreGeneration::lireProjet(const QString &code)
{
    Projet p;
    m_projet = plat::Trim(code);
    try {
        QSqlQuery q = m_base.executer(
            QStringLiteral("SELECT intitule, descriptif_1, descriptif_2, donneur FROM projets "
                           "WHERE projet = ?"),
            {m_projet});
        if (q.next()) {
            p = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                 plat::Trim(q.value(3).toString()), true};
            Etiquette15->setText(p.intitule);
        }
    } catch (const plat::ErreurBase &) {
        // a step that fails is skipped
    }
    return p;
}

void FenetreGeneration::lireClient(const QString &donneur)
{
    m_donneur = donneur;
    Etiquette6->setText(donneur);
    try {
        QSqlQuery q = m_base.executer(
            QStringLiteral("SELECT societe, clause_paiement FROM donneurs WHERE donneur = ?"),
            {donneur});
        if (q.next()) {
            m_societe = plat::Trim(q.value(0).toString());
            // Only a null clause takes the general one; an empty text in the client's row is kept.
            // The result becomes the fifth text line of the invoice.
            m_clause = q.value(1).isNull() ? etat().ClauseReglement : q.value(1).toString();
            Etiquette4->setText(m_societe);
        }
    } catch (const plat::ErreurBase &) {
    }
}

// Proposes a number when numbering is automatic and remembers it in m_proposition, which lets
// Cde_Val_Click() tell an untouched proposal from a typed number. When no number can be given,
// Texte2 keeps its text. The focus goes to Texte2 in every case.
void FenetreGeneration::ProchainNumeroPiece()
{
    if (m_chrono) {
        try {
            if (const auto n = facturation::prochainNumero(m_base, m_societe, dateDuNumero())) {
                Texte2->setText(*n);
                m_proposition = *n;
            }
        } catch (const plat::ErreurBase &e) {
            plat::afficherErreur(e.numero(), e.texte());
        }
    }
    Texte2->setFocus();
}

void FenetreGeneration::activerTva()
{
    Texte9->setChecked(true);
    Texte9_Click();
}

// Lists the clients of the project's company and selects the project's own client, whose address
// is then loaded at once. Needs m_societe and m_donneur from lireClient().
void FenetreGeneration::remplirAdresses()
{
    QStringList clients;
    try {
        QSqlQuery q = m_base.executer(
            QStringLiteral("SELECT donneur FROM donneurs WHERE societe = ?"), {m_societe});
        while (q.next())
            clients << q.value(0).toString();
    } catch (const plat::ErreurBase &) {
    }
    box3->remplir(clients);
    box3->setTexte(m_donneur);
    box3_Click();
}

// Loads the address, account and payment days of the chosen addressee. m_donneur does not change,
// so an invoice addressed to another client of the company is still recorded under the project's
// client. An unknown code leaves the fields as they are.
void FenetreGeneration::box3_Click()
{
    try {
        QSqlQuery q = m_base.executer(
            QStringLiteral("SELECT raison_sociale, adresse_1, adresse_2, code_postal, ville, "
                           "cpt_client, jours_paiement FROM donneurs WHERE donneur = ?"),
            {plat::Trim(box3->texte())});
        if (!q.next())
            return;
        // The fields are listed in the order of the first six columns of the query, so the two
        // lists must change together; jours_paiement is the seventh, at index 6.
        int i = 0;
        for (QLineEdit *e : {texte15, texte16, texte17, texte18, texte19, texte20})
            e->setText(q.value(i++).toString());
        m_jours = q.value(6).toString();
    } catch (const plat::ErreurBase &) {
    }
}

void FenetreGeneration::afficherType()
{
    const QString type = typeOperation();
    // Shown before the query, so the code is visible even if reading its label fails.
    Etiquette10->setText(type);
    try {
        Etiquette11->setText(
            m_base
                .valeur(QStringLiteral("SELECT libelle_typop FROM typop WHERE type_operation = ?"),
                        {type})
                .toString());
    } catch (const plat::ErreurBase &) {
    }
}

// An invalid variant leaves its field alone. The order matters, since each setText() can set off
// montantChange(): with francs shown, the first call converts into mnteuro and the second puts the
// given euro amount over that result.
void FenetreGeneration::mettreMontants(const QVariant &francs, const QVariant &euros)
{
    if (francs.isValid())
        montant->setText(formater(plat::Currency::fromVariant(francs)));
    if (euros.isValid())
        mnteuro->setText(formater(plat::Currency::fromVariant(euros)));
}

void FenetreGeneration::finirProposition()
{
    for (QPushButton *b : {Cde_Val, Cde_Autre, Cde_Situ})
        b->setEnabled(true);
}

// Swaps the visible amount and moves the label's buddy with it, so that its shortcut reaches the
// field on screen. The choice goes to the shared Monnaie, where the next Form_Load() finds it.
void FenetreGeneration::Voir_Click()
{
    const bool francs = Voir->isChecked();
    Voir->setText(francs ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    Etiquette_montant->setText(francs ? QStringLiteral("Fact&uré Francs")
                                      : QStringLiteral("Fact&uré Euros"));
    Etiquette_montant->setBuddy(francs ? montant : mnteuro);
    montant->setVisible(francs);
    mnteuro->setVisible(!francs);
    etat().Monnaie = francs ? QStringLiteral("FRANC") : QStringLiteral("EURO");
}

void FenetreGeneration::Texte9_Click()
{
    const bool oui = Texte9->isChecked();
    Etiquette5->setText(oui ? etat().TauxTVA : QStringLiteral("0"));
    Etiquette5->setVisible(oui);
}

// `francs` tells which field changed, and only the field on screen drives the other. At a rate of
// 6.55957 francs to the euro, typing 100 in francs puts about 15.24 in mnteuro. The change this
// makes in the hidden field comes back here and stops at the first test. An empty conversion
// leaves the other field as it was.
void FenetreGeneration::montantChange(bool francs)
{
    if (m_garde || francs != Voir->isChecked())
        return;
    QLineEdit *source = francs ? montant : mnteuro;
    QLineEdit *cible = francs ? mnteuro : montant;
    const QString j = plat::convertirJumeau(source->text(), etat().TauxEuro, francs,
                                            etat().SepDecimal.isEmpty() ? QStringLiteral(",")
                                                                        : etat().SepDecimal);
    if (j.isEmpty())
        return;
    m_garde = true;
    cible->setText(j);
    m_garde = false;
}

// Checks the date, an existing invoice, the number and then the amounts, stopping at the first
// refusal with a message. It also rewrites texte3 in the short date form, which Cde_Val_Click()
// reads back.
bool FenetreGeneration::Controle()
{
    const QString sep = etat().SepDate.isEmpty() ? QStringLiteral("/") : etat().SepDate;
    const auto date = plat::lireDate(texte3->text(), sep);
    if (!date) {
        plat::MsgBox(QStringLiteral("La date de facture\ndoit être au format jj") + sep +
                         QStringLiteral("mm") + sep + QStringLiteral("aaaa !"),
                     plat::vbExclamation);
        const QString d = dateProposee();
        if (!d.isEmpty())
            texte3->setText(d);
        texte3->setFocus();
        return false;
    }
    texte3->setText(plat::dateCourte(*date, sep));
    // An empty message means that no early test is made. The test here only warns sooner;
    // ecrirePieceGeneree() repeats it inside its transaction, where it decides.
    const QString message = messageDejaFacturee();
    if (!message.isEmpty()) {
        try {
            if (facturation::dejaFacturee(m_base, m_projet, *date, typeOperation())) {
                plat::MsgBox(message, plat::vbExclamation);
                return false;
            }
        } catch (const plat::ErreurBase &e) {
            plat::afficherErreur(e.numero(), e.texte());
            return false;
        }
    }
    // A number made only of spaces counts as missing. A new one may be proposed, but the method
    // still returns false, so the user sees it and has to press Valider again.
    if (plat::RTrim(Texte2->text()).isEmpty()) {
        plat::MsgBox(QStringLiteral("Vous devez saisir un numéro de pièce"), plat::vbExclamation);
        ProchainNumeroPiece();
        Texte2->setFocus();
        return false;
    }
    // The franc amount is checked even while euros are shown, because it is the one written.
    QList<QLineEdit *> montants{montant};
    if (controleDeuxMontants())
        montants << mnteuro;
    QString refus;
    for (QLineEdit *m : montants)
        if (plat::Trim(m->text()).isEmpty())
            refus = QStringLiteral("Le montant doit être renseigné");
    // Tested only once no amount is blank, so a missing amount is reported as missing and not as
    // non-numeric.
    if (refus.isEmpty())
        for (QLineEdit *m : montants)
            if (!plat::IsNumeric(m->text()))
                refus = QStringLiteral("Le montant doit être numérique");
    // The focus goes to the visible field, even when the hidden one caused the refusal, since a
    // hidden field cannot be corrected.
    if (!refus.isEmpty()) {
        plat::MsgBox(refus, plat::vbExclamation);
        (Voir->isChecked() ? montant : mnteuro)->setFocus();
        return false;
    }
    return true;
}

void FenetreGeneration::Cde_Val_Click()
{
    if (!Controle())
        return;
    const QString sep = etat().SepDate.isEmpty() ? QStringLiteral("/") : etat().SepDate;
    facturation::PieceGeneree p;
    // Dereferenced without a test: this relies on Controle() having just accepted the date and
    // rewritten it with the same separator.
    p.date = *plat::lireDate(texte3->text(), sep);
    // A proposal left as it stands is taken again inside the write: another user may have
    // taken it meanwhile.
    if (m_chrono && !m_proposition.isEmpty() && plat::RTrim(Texte2->text()) == m_proposition)
        p.dateNumero = dateDuNumero();
    else
        p.noPiece = plat::RTrim(Texte2->text());
    p.societe = m_societe;
    p.donneur = m_donneur;
    p.projet = m_projet;
    p.echeance = p.date;
    // Payment days that do not read as an integer leave the due date equal to the invoice date.
    // With "30", an invoice of 15 January falls due on 14 February.
    if (const auto j = plat::lireEntier32(m_jours))
        p.echeance = p.date.addDays(*j);
    p.lignes = {texte4->text(), texte5->text(), texte6->text(), texte7->text(), m_clause};
    p.raisonSociale = texte15->text();
    p.adresse1 = texte16->text();
    p.adresse2 = texte17->text();
    p.codePostal = texte18->text();
    p.ville = texte19->text();
    p.cptClient = texte20->text();
    p.soumis = Texte9->isChecked();
    p.taux = p.soumis ? etat().TauxTVA : QStringLiteral("0");
    // Taken from the franc field whatever the currency shown; amounts typed in euros reach it
    // through montantChange(). The euro totals are worked out again from the rate passed to the
    // write.
    p.ht = plat::Currency::fromText(montant->text()).value_or(plat::Currency());
    p.typeOperation = plat::Trim(typeOperation());
    p.texteLigne = Texte10->text();
    CurseurAttente();
    try {
        const facturation::Creation c = facturation::ecrirePieceGeneree(m_base, p, etat().TauxEuro);
        plat::libererVerrous();
        CurseurNormal();
        // This refusal and the missing euro rate return before the clearing at the end, so the
        // entries stay in the window for correction.
        if (c.refus == facturation::Refus::DejaFacturee) {
            plat::MsgBox(messageDejaFacturee(), plat::vbExclamation);
            return;
        }
        if (c.refus == facturation::Refus::TauxEuro) {
            plat::MsgBox(QStringLiteral("Le taux de l'euro n'est pas renseigné"),
                         plat::vbExclamation);
            return;
        }
        if (c.refus == facturation::Refus::SansNumero)
            plat::MsgBox(QStringLiteral("Aucun numéro de pièce ne peut être donné"),
                         plat::vbExclamation);
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
    }
    Cde_Autre_Click();
}

void FenetreGeneration::Cde_Autre_Click()
{
    delete m_situation;
    Efface();
}

// Opens the situation of the current project, or raises the one already open when project and
// currency are unchanged. The tests on m_situation count on it turning null when the window is
// deleted, here or by the user closing it.
void FenetreGeneration::Cde_Situ_Click()
{
    CurseurAttente();
    const EntreesSituation entrees{m_projet, Voir->isChecked()};
    // Still open on another project or currency: made anew on these, never shown stale.
    if (m_situation && entrees != m_entreesSituation)
        delete m_situation;
    if (!m_situation) {
        m_entreesSituation = entrees;
        m_situation = creerSituation(entrees);
        // The parent is a subwindow only when this window sits in an MDI area; otherwise the
        // situation is shown without a frame of its own.
        if (auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget()); sw && sw->mdiArea()) {
            QMdiSubWindow *s = sw->mdiArea()->addSubWindow(
                m_situation, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            s->setAttribute(Qt::WA_DeleteOnClose);
            // Deleting the situation directly, as Efface()'s callers do, would leave its empty
            // frame in the area; this removes the frame too.
            connect(m_situation, &QObject::destroyed, s, &QObject::deleteLater);
        }
        if (auto *f = qobject_cast<plat::FenetreFille *>(m_situation.data()))
            f->charger();
    }
    m_situation->show();
    m_situation->raise();
    CurseurNormal();
}

// Returns the window to its state before a choice: fields emptied, frames and actions locked,
// project list open again.
void FenetreGeneration::Efface()
{
    // Held while both amounts are emptied, so that clearing one does not start a conversion into
    // the other.
    m_garde = true;
    for (QLineEdit *e : {Texte2, texte3, texte4, texte5, texte6, texte7, montant, mnteuro, Texte10,
                         texte15, texte16, texte17, texte18, texte19, texte20})
        e->clear();
    m_garde = false;
    Texte9->setChecked(false);
    Texte9_Click();
    // Comes after Texte9_Click(), which writes "0" into Etiquette5; the other order would leave
    // that text behind.
    for (QLabel *l : {Etiquette4, Etiquette5, Etiquette6, Etiquette10, Etiquette11, Etiquette15})
        l->clear();
    box3->setTexte(QString());
    Box1->setTexte(QString());
    m_projet.clear();
    m_proposition.clear();
    for (QWidget *w :
         std::initializer_list<QWidget *>{montant, mnteuro, Texte10, cadre1, Cadre4, cadre3, cadre5,
                                          Cde_Val, Cde_Autre, Cde_Situ})
        w->setEnabled(false);
    // Must come before the focus call below, since Box1 cannot take the focus while its frame is
    // disabled.
    Cadre0->setEnabled(true);
    effacerEnPlus();
    Box1->setFocus();
}
