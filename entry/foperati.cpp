/*
 * Entry form for single rows of the operations table, built on FenetreFiche. The constructor ties
 * the boxes to columns and wires the signals: choosing a project looks up its client and company,
 * choosing a type looks up whether it is a piece type, and a change of time or rate recomputes the
 * amounts. Showing a line runs repositionDebut, which blanks the labels and formats the money, and
 * repositionFin, which redoes the lookups and locks piece lines. The flag m_piece, set by
 * LireTypeOperation, is shared by that locking and by the checks made before a save or a deletion,
 * so it must be refreshed whenever the type shown changes.
 */
#include "entry/foperati.h"
#include "commun/etat.h"
#include "commun/montants.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/horloge.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

// A free function, because its result is handed to the base constructor, which runs before any
// member of foperati is initialised.
static FenetreFiche::Valeurs valeursOperations()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("foperati");
    v.titre = QStringLiteral("Saisie autres opérations");
    v.table = QStringLiteral("operations");
    v.legende = QStringLiteral("Saisie autres opérations");
    v.terme = 8;
    v.hauteur = 5230;
    v.largeur = 7580;
    v.listesAChaqueActivation = false;
    v.rechercheVideRouvre = false;
    return v;
}

// Builds a sunken label that shows a value the user cannot type into. The parent given here owns
// it, so nothing deletes it explicitly.
static QLabel *panneau(QWidget *parent, const QString &nom)
{
    auto *p = new QLabel(parent);
    p->setObjectName(nom);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    return p;
}

// Box1 and texte1, like Box3 and texte3, are the visible list and the hidden box of one comboCode
// pair; the members are shortcuts into m_projet and m_type. Signals are connected last, once every
// box they read exists.
foperati::foperati(QWidget *parent) : FenetreFiche(valeursOperations(), parent)
{
    Cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g = grille(Cadre1);

    Etiquette_projet = etiquette(QStringLiteral("Projet :"));
    m_projet =
        &comboCode(QStringLiteral("Box1"), QStringLiteral("texte1"), QStringLiteral("projet"), 8,
                   QStringLiteral("PROJETS"), QStringLiteral("projets"), QStringLiteral("projet"),
                   QStringLiteral("intitule"), Etiquette_projet);
    // Open projects only; a status written in another case counts as open.
    m_projet->garder = [](const QSqlQuery &q) {
        // A null status is kept as open; only the exact text "Clos" removes a project from the
        // list.
        const QVariant s = q.value(QStringLiteral("statut"));
        return s.isNull() || s.toString() != QLatin1String("Clos");
    };
    Box1 = m_projet->combo;
    texte1 = m_projet->cache;
    placer(g, 0, Etiquette_projet, *m_projet);

    Etiquette_donneur = etiquette(QStringLiteral("Donneur d'ordre :"));
    Donneur = panneau(this, QStringLiteral("Donneur"));
    Raison_sociale = panneau(this, QStringLiteral("Raison_sociale"));
    Etiquette_donneur->setBuddy(Donneur);
    g->addWidget(Etiquette_donneur, 1, 0);
    g->addWidget(Donneur, 1, 1);
    g->addWidget(Raison_sociale, 1, 2, 1, 2);
    Etiquette_societe = etiquette(QStringLiteral("Société :"));
    Societe = panneau(this, QStringLiteral("Societe"));
    Raison_soc = panneau(this, QStringLiteral("Raison_soc"));
    Etiquette_societe->setBuddy(Societe);
    g->addWidget(Etiquette_societe, 2, 0);
    g->addWidget(Societe, 2, 1);
    g->addWidget(Raison_soc, 2, 2, 1, 2);
    // Hidden box for the societe column: the user never types it, LireProjetClient fills it from
    // the client of the project.
    texte2 = champ(QStringLiteral("texte2"), QStringLiteral("societe"), 8, nullptr);
    texte2->hide();

    Etiquette_type = etiquette(QStringLiteral("Type d'opération :"));
    m_type = &comboCode(QStringLiteral("Box3"), QStringLiteral("texte3"),
                        QStringLiteral("type_operation"), 4, QStringLiteral("TYPOP"),
                        QStringLiteral("typop"), QStringLiteral("type_operation"),
                        QStringLiteral("libelle_typop"), Etiquette_type);
    // The types of invoice lines are entered by invoicing only.
    m_type->garder = [](const QSqlQuery &q) {
        // A null code converts to 0, so such a type stays in the list, in agreement with
        // LireTypeOperation, which does not treat null as a piece type either.
        return q.value(QStringLiteral("code_pièce")).toLongLong() == 0;
    };
    Box3 = m_type->combo;
    texte3 = m_type->cache;
    placer(g, 3, Etiquette_type, *m_type);

    Etiquette_date = etiquette(QStringLiteral("Date opération :"));
    g->addWidget(Etiquette_date, 4, 0);
    texte4 = champ(QStringLiteral("texte4"), QStringLiteral("date_operation"), 0, Etiquette_date);
    g->addWidget(texte4, 4, 1);
    Etiquette_temps = etiquette(QStringLiteral("Temps opération :"));
    g->addWidget(Etiquette_temps, 5, 0);
    texte5 = champ(QStringLiteral("texte5"), QStringLiteral("temps_operation"), 4, Etiquette_temps);
    g->addWidget(texte5, 5, 1);
    Etiquette_tarif = etiquette(QStringLiteral("Tarif opération :"));
    g->addWidget(Etiquette_tarif, 6, 0);
    Texte9 =
        champ(QStringLiteral("Texte9"), QStringLiteral("tarif_operation"), 10, Etiquette_tarif);
    Texte9E = champ(QStringLiteral("Texte9E"), QStringLiteral("tarif_euro"), 10, nullptr);
    // The franc and euro boxes share one grid cell, as do the two amount boxes below, so only one
    // of each pair should be visible at a time; affiche tells which one.
    g->addWidget(Texte9, 6, 1);
    g->addWidget(Texte9E, 6, 1);
    Etiquette_montant = etiquette(QStringLiteral("Montant :"));
    g->addWidget(Etiquette_montant, 7, 0);
    texte6 =
        champ(QStringLiteral("texte6"), QStringLiteral("mnt_operation"), 12, Etiquette_montant);
    Texte6E = champ(QStringLiteral("Texte6E"), QStringLiteral("Mnt_Euro"), 12, nullptr);
    g->addWidget(texte6, 7, 1);
    g->addWidget(Texte6E, 7, 1);
    for (QLineEdit *b : {texte5, Texte9, Texte9E, texte6, Texte6E})
        b->setAlignment(Qt::AlignRight);
    // Showing a line recomputes the hidden currency from the shown one, as typing does.
    Monnaies::Options aLAffichage;
    aLAffichage.aLAffichage = true;
    interrupteurMonnaie(Texte9, Texte9E, aLAffichage);
    interrupteurMonnaie(texte6, Texte6E, aLAffichage);
    // The labels name the boxes of the currency shown.
    const QString tarif = termesPerso() ? QStringLiteral("Tarif ") + terme(8) + QStringLiteral(" :")
                                        : Etiquette_tarif->text();
    monnaies()->ajouterLegende(Etiquette_tarif, tarif, tarif, Texte9, Texte9E);
    monnaies()->ajouterLegende(Etiquette_montant, Etiquette_montant->text(),
                               Etiquette_montant->text(), texte6, Texte6E);
    texte7 = champ(g, 8, 1, QStringLiteral("Libellé :"), QStringLiteral("texte7"),
                   QStringLiteral("texte_operation"), 30, 3);
    Etiquette_piece = etiquette(QStringLiteral("Numéro de pièce :"));
    g->addWidget(Etiquette_piece, 9, 0);
    Texte8 = champ(QStringLiteral("Texte8"), QStringLiteral("no_piece"), 8, Etiquette_piece);
    g->addWidget(Texte8, 9, 1);
    auto *lLettrage = etiquette(QStringLiteral("Lettrage :"));
    Lettrage = panneau(this, QStringLiteral("Lettrage"));
    lLettrage->setBuddy(Lettrage);
    // Bound to its column although it is only a label: refuserLigneProtegee reads this text to
    // know whether the line is matched.
    donnees->lier(Lettrage, QStringLiteral("lettrage"));
    g->addWidget(lLettrage, 9, 2);
    g->addWidget(Lettrage, 9, 3);
    // Hidden until repositionFin finds that the line shown has a piece type.
    Etiquette_piece->hide();
    Texte8->hide();

    // Time x rate: after any change of the time, and of a rate that leaves it numeric.
    connect(texte5, &QLineEdit::textChanged, this, [this] { CalculerMontants(); });
    for (QLineEdit *taux : {Texte9, Texte9E})
        connect(taux, &QLineEdit::textChanged, this, [this](const QString &t) {
            if (plat::IsNumeric(t))
                CalculerMontants();
        });
    connect(Box1, &plat::ComboSaisie::choisi, this, [this] { LireProjetClient(); });
    connect(Box3, &plat::ComboSaisie::choisi, this, [this] { LireTypeOperation(); });

    disposer({Cadre1, Voir});
    setProperty("HelpContextID", 60);
}

// Replaces the default captions with the user's own terms. The rate caption is missing here
// because the constructor already gave it to the currency legend.
void foperati::appliquerTermes()
{
    const QString op = terme(8);
    setWindowTitle(QStringLiteral("Saisie ") + op);
    Etiquette_projet->setText(terme(2) + QStringLiteral(" :"));
    Etiquette_type->setText(QStringLiteral("Type ") + op + QStringLiteral(" :"));
    Etiquette_date->setText(QStringLiteral("Date ") + op + QStringLiteral(" :"));
    Etiquette_temps->setText(QStringLiteral("Temps ") + op + QStringLiteral(" :"));
    Etiquette_donneur->setText(terme(3) + QStringLiteral(" :"));
    Etiquette_societe->setText(terme(1) + QStringLiteral(" :"));
}

QWidget *foperati::premierControle() const
{
    return Box1;
}

// Picks the box of a currency pair that the user can see, francs when Voir is ticked and euros
// otherwise, so that an error points at a visible box.
QLineEdit *foperati::affiche(QLineEdit *francs, QLineEdit *euros) const
{
    return Voir->isChecked() ? francs : euros;
}

// ---------------------------------------------------------------------------------------
// Showing a line

void foperati::ViderLibelles()
{
    for (QLabel *l :
         {m_projet->libelle, Donneur, Raison_sociale, Societe, Raison_soc, m_type->libelle})
        l->clear();
}

void foperati::repositionDebut()
{
    ViderLibelles();
    if (!donnees->nouvelleLigne() && !donnees->recordset().aLigneCourante())
        return; // past the last row: nothing to show
    // Shown as the window formats them; the pair rules run on them (see the constructor).
    for (QLineEdit *b : {texte6, Texte6E, Texte9, Texte9E}) {
        // Text that does not read as an amount is left as it is. setText emits textChanged when
        // the text differs, so formatting a rate also reaches CalculerMontants.
        if (const auto m = plat::lireMonnaie(b->text()))
            b->setText(saisie::formater(*m));
    }
}

// Must run the type lookup before the lines that follow it, since they all depend on the m_piece
// it sets. A piece line can be looked at but neither edited, saved nor deleted here.
void foperati::repositionFin()
{
    if (!donnees->nouvelleLigne() && !donnees->recordset().aLigneCourante())
        return;
    LireProjetClient();
    LireTypeOperation();
    Etiquette_piece->setVisible(m_piece);
    Texte8->setVisible(m_piece);
    Cadre1->setEnabled(!m_piece);
    Cde_Maj->setEnabled(!m_piece);
    Cde_Supp->setEnabled(!m_piece);
    // A disabled frame cannot hold the focus, so on a piece line it goes to Voir, which lies
    // outside Cadre1.
    mettreFocus(m_piece ? static_cast<QWidget *>(Voir) : Box1);
}

// Follows a chain of three lookups: project to client, client to name and company, company to its
// name. A break in the chain returns early and keeps what was already found, so a client code
// without a row in donneurs still shows, with the other panels blank.
void foperati::LireProjetClient()
{
    // The client and company follow the project: a project without them leaves them blank,
    // not those of the line shown before.
    for (QLabel *l : {Donneur, Raison_sociale, Societe, Raison_soc})
        l->clear();
    texte2->clear();
    try {
        const plat::Base &b = base();
        QSqlQuery p = b.executer(QStringLiteral("SELECT donneur FROM projets WHERE projet = ?"),
                                 {plat::Trim(Box1->texte())});
        if (!p.next())
            return;
        // The code is trimmed for the next lookup, while the panel shows it as stored.
        const QString donneur = plat::Trim(p.value(0).toString());
        Donneur->setText(p.value(0).toString());
        QSqlQuery d = b.executer(
            QStringLiteral("SELECT raison_sociale, societe FROM donneurs WHERE donneur = ?"),
            {donneur});
        if (!d.next())
            return;
        Raison_sociale->setText(d.value(0).toString());
        Societe->setText(d.value(1).toString());
        texte2->setText(d.value(1).toString());
        const QVariant r =
            b.valeur(QStringLiteral("SELECT raison_soc FROM societes WHERE societe = ?"),
                     {plat::Trim(d.value(1).toString())});
        // An invalid or null result converts to an empty string, which leaves the name blank when
        // the company has no row.
        Raison_soc->setText(r.toString());
    } catch (const plat::ErreurBase &) {
        // a lookup that fails leaves its panels blank
    }
}

// Sets m_piece from the type now in Box3. It is cleared first, so a failed query also ends as "not
// a piece type".
void foperati::LireTypeOperation()
{
    // A type without a row is no piece type (rather than the previous line's).
    m_piece = false;
    try {
        const QVariant v = base().valeur(
            QStringLiteral("SELECT \"code_pièce\" FROM typop WHERE type_operation = ?"),
            {plat::Trim(Box3->texte())});
        m_piece = v.isValid() && !v.isNull() && v.toLongLong() != 0;
    } catch (const plat::ErreurBase &) {
    }
}

// Multiplies the time by each rate separately: a time of 2 with rates of 400 francs and 60 euros
// gives 800 in texte6 and 120 in Texte6E. A rate that is unreadable or zero leaves its own amount
// untouched, which lets the user type an amount directly.
void foperati::CalculerMontants()
{
    const auto temps = plat::lireMonnaie(texte5->text());
    if (!temps || temps->isZero())
        return; // the amount typed stays
    const auto francs = plat::lireMonnaie(Texte9->text());
    if (francs && !francs->isZero())
        texte6->setText(saisie::formater(*temps * *francs));
    const auto euros = plat::lireMonnaie(Texte9E->text());
    if (euros && !euros->isZero())
        Texte6E->setText(saisie::formater(*temps * *euros));
}

// Proposes today's date on a new line, with the configured separator or "/" when none is set.
void foperati::preremplirNouveau()
{
    texte4->setText(plat::dateCourte(
        plat::aujourdhui(), etat().SepDate.isEmpty() ? QStringLiteral("/") : etat().SepDate));
}

// ---------------------------------------------------------------------------------------
// Checks

bool foperati::refuserLigneProtegee(const QString &messagePiece)
{
    // Matching is tested before the piece type, so a matched piece line gets the matching message.
    // Both refusals pass no box, because no field the user could correct is at fault.
    if (!plat::Trim(Lettrage->text()).isEmpty()) {
        echec(termesPerso() ? terme(8) + QStringLiteral(" lettré")
                            : QStringLiteral("Opération lettrée"),
              nullptr);
        return true;
    }
    if (m_piece) {
        echec(messagePiece + QStringLiteral("\nUtilisez la saisie de facture"), nullptr);
        return true;
    }
    return false;
}

// Stops at the first failed check, hence the order: protected line, project, type, time, rate,
// amount, label. Blank time and rate are turned into 0 on the way, whereas a blank or zero amount
// is refused.
void foperati::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
    // A matched line or a piece line is refused before its fields are looked at: a piece
    // type is never in the list, so its line would otherwise be refused as of unknown type.
    if (refuserLigneProtegee(QStringLiteral("Impossible de modifier une pièce")))
        return;
    if (!dansListe(*m_projet))
        return echec(termesPerso() ? terme(2) + QStringLiteral(" invalide")
                                   : QStringLiteral("Projet inconnu"),
                     Box1);
    // A project typed rather than chosen brings its client's company all the same.
    LireProjetClient();
    if (!dansListe(*m_type))
        return echec(termesPerso()
                         ? QStringLiteral("Type de ") + terme(8) + QStringLiteral(" invalide")
                         : QStringLiteral("Type d'opération inconnu"),
                     Box3);
    // Writing 0 here triggers CalculerMontants, which returns at once on a zero time, so the typed
    // amount survives.
    if (plat::Trim(texte5->text()).isEmpty())
        texte5->setText(QStringLiteral("0"));
    if (!plat::IsNumeric(texte5->text()))
        return echec(QStringLiteral("Le temps doit être numérique ou blanc"), texte5);
    if (plat::Trim(Texte9->text()).isEmpty())
        Texte9->setText(QStringLiteral("0"));
    // The franc box is the one tested whichever currency is displayed; affiche only chooses the
    // box given with the error. The amount below works the same way.
    if (!plat::IsNumeric(Texte9->text()))
        return echec(QStringLiteral("Le tarif doit être numérique ou blanc"),
                     affiche(Texte9, Texte9E));
    const auto montant = plat::lireMonnaie(texte6->text());
    if (!montant)
        return echec(QStringLiteral("Le montant doit être numérique"), affiche(texte6, Texte6E));
    if (montant->isZero())
        return echec(QStringLiteral("Le montant doit être saisi"), affiche(texte6, Texte6E));
    if (plat::RTrim(texte7->text()).isEmpty())
        return echec(QStringLiteral("Vous devez saisir un libellé"), texte7);
}

// Deletion needs only the protection test, as the contents of the fields no longer matter. The
// state is reset first so that an earlier refusal does not carry over.
void foperati::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    refuserLigneProtegee(QStringLiteral("Impossible de supprimer une pièce"));
}
