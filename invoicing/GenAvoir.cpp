/*
 * Turns a chosen source piece into a credit note or a new invoice. ChoixPiece drives the window:
 * choosing a company refills the client list, and reading a piece sets its client and enables
 * Cde_Val. Cde_Val_Click then packs the source, kind and client into one request and leaves the
 * generation to facturation::GenerePiece. m_base, opened in Form_Load, serves the choice, the
 * client list and the generation.
 */
#include "invoicing/GenAvoir.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "fenetres/choixpiece.h"
#include "invoicing/generation.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

GenAvoir::GenAvoir(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("GenAvoir"));
    setWindowTitle(QStringLiteral("Génération Avoir"));
    setProperty("HelpContextID", 72);
    auto *v = new QVBoxLayout(this);
    Bandeau = new QLabel(
        QStringLiteral("Vous voulez générer une pièce à partir d'une autre pièce..."), this);
    Bandeau->setObjectName(QStringLiteral("Bandeau"));
    v->addWidget(Bandeau);
    choix = new ChoixPiece(QStringLiteral("Numéro de pièce origine :"), this);
    v->addWidget(choix);

    auto *bas = new QHBoxLayout;
    Cadre1 = new QGroupBox(QStringLiteral("Génération"), this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    auto *vg = new QVBoxLayout(Cadre1);
    gen[0] = new QRadioButton(QStringLiteral("d'un &avoir"), Cadre1);
    gen[1] = new QRadioButton(QStringLiteral("d'une &facture"), Cadre1);
    // The array counts from 0 but the object names and gen_Click count from 1: gen[0] is "gen(1)",
    // the credit note, and gen[1] is "gen(2)", the invoice.
    for (int i = 0; i < 2; ++i) {
        gen[size_t(i)]->setObjectName(QStringLiteral("gen(%1)").arg(i + 1));
        vg->addWidget(gen[size_t(i)]);
        connect(gen[size_t(i)], &QRadioButton::clicked, this, [this, i] { gen_Click(i + 1); });
    }
    bas->addWidget(Cadre1);
    Saisie = new QGroupBox(this);
    Saisie->setObjectName(QStringLiteral("Saisie"));
    auto *hs = new QHBoxLayout(Saisie);
    Etiquette_donneur = new QLabel(
        etat().TermesPerso ? terme(3) + QStringLiteral(" :") : QStringLiteral("Donneur :"), Saisie);
    Combo1 = new plat::ComboSaisie(Saisie);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Etiquette_donneur->setBuddy(Combo1);
    hs->addWidget(Etiquette_donneur);
    hs->addWidget(Combo1, 1);
    bas->addWidget(Saisie, 1);
    v->addLayout(bas);

    auto *boutons = new QHBoxLayout;
    Cde_Val = new QPushButton(QStringLiteral("&Valider"), this);
    Cde_Val->setObjectName(QStringLiteral("Cde_Val"));
    Commande4 = new QPushButton(QStringLiteral("&Quitter"), this);
    Commande4->setObjectName(QStringLiteral("Commande4"));
    for (QPushButton *b : {Cde_Val, Commande4}) {
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    // Nothing to generate from until a source piece is chosen.
    Cde_Val->setEnabled(false);
    v->addLayout(boutons);

    connect(choix, &ChoixPiece::societeChoisie, this,
            [this](const QString &s) { ChargerDonneurs(s); });
    // A newly read piece replaces any client already typed in Combo1 with its own, so another
    // client has to be entered after the piece is chosen.
    connect(choix, &ChoixPiece::pieceLue, this, [this] {
        Combo1->setTexte(choix->piece().value(QStringLiteral("donneur")).toString());
        Cde_Val->setEnabled(true);
    });
    connect(Cde_Val, &QPushButton::clicked, this, [this] { Cde_Val_Click(); });
    connect(Commande4, &QPushButton::clicked, this, [this] { close(); });
}

void GenAvoir::Form_Load()
{
    move(plat::twips(1), plat::twips(1));
    resize(plat::twips(7920), plat::twips(4540));
    try {
        // The base must be open before ChargeSocietes receives it.
        m_base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        choix->ChargeSocietes(m_base);
    } catch (const plat::ErreurBase &) {
        // as the original: the load goes on; the lists stay empty
    }
    CurseurNormal();
}

void GenAvoir::Form_Activate()
{
    // Tested at each activation, not just at load. Blanks and case do not count, so " oui "
    // passes, while any other value, an empty one included, closes the window.
    if (plat::UCase(plat::Trim(LireCle(QStringLiteral("Params"), QStringLiteral("Chrono")))) !=
        QLatin1String("OUI")) {
        plat::MsgBox(QStringLiteral("Génération pièce impossible!\nChronologie non gérée !"),
                     plat::vbExclamation);
        close();
    }
}

void GenAvoir::ChargerDonneurs(const QString &societe)
{
    // The text is kept aside because the list is refilled below, then put back even if the new
    // list does not hold it. After a database error the list gets only the codes read so far.
    const QString garde = Combo1->texte();
    QStringList codes;
    try {
        QSqlQuery q = m_base.executer(
            QStringLiteral("SELECT donneur FROM donneurs WHERE societe = ?"), {societe});
        while (q.next())
            codes << q.value(0).toString();
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
    Combo1->remplir(codes);
    Combo1->setTexte(garde);
}

void GenAvoir::gen_Click(int index)
{
    // A credit note goes to the client of its source piece, so choosing it restores that client
    // and locks the entry. Choosing an invoice unlocks the entry and keeps the text as the
    // starting value.
    if (index == 1 && choix->pieceChoisie())
        Combo1->setTexte(choix->piece().value(QStringLiteral("donneur")).toString());
    Saisie->setEnabled(index != 1);
}

void GenAvoir::Cde_Val_Click()
{
    // The method is public and can be called without the button, so the disabled state of Cde_Val
    // is not enough.
    if (!choix->pieceChoisie())
        return;
    const Etat &e = etat();
    facturation::DemandeGeneration d;
    d.noPiece = choix->piece().value(QStringLiteral("no_piece")).toString();
    d.societe = choix->piece().value(QStringLiteral("societe")).toString();
    d.avoir = gen[0]->isChecked();
    // For a credit note the client comes from the piece itself and not from Combo1, so edited text
    // cannot redirect it.
    d.donneur = d.avoir ? choix->piece().value(QStringLiteral("donneur")).toString()
                        : plat::Trim(Combo1->texte());
    d.aujourdhui = plat::aujourdhui();
    d.typeAvoir = plat::Trim(e.TypeAvoir);
    d.typeSolde = plat::Trim(e.TypeSolde);
    d.clauseReglement = e.ClauseReglement;
    // From here on each way out has to restore the cursor, and does so before it shows a message.
    CurseurAttente();
    std::optional<QString> numero;
    try {
        numero = facturation::GenerePiece(m_base, d);
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        plat::afficherErreur(err.numero(), err.texte());
        return;
    }
    plat::libererVerrous();
    CurseurNormal();
    // No number is an ordinary result, distinct from the database error caught above. Both leave
    // the window open with its entries, so the user can change them and try again.
    if (!numero) {
        plat::MsgBox(QStringLiteral(
                         "Génération pièce impossible!\nAucun numéro de pièce ne peut être donné"),
                     plat::vbExclamation);
        return;
    }
    close();
}
