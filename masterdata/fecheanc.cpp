/*
 * Edits the dated amounts planned for one project, as lines of a grid. ouvrir() puts the project
 * code in the shared etat() and shows the dialog, which reads the code back through cleImposee().
 * EditeurGrille supplies the editing and saving, while this class supplies the columns, the sorted
 * rows and the check of a line. Four columns in a fixed order (date, francs, euros, comment) link
 * the query, the grid and the entry boxes. Each cleared line gets a proposed date.
 */
#include "masterdata/fecheanc.h"
#include "masterdata/reglesfiches.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/horloge.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>

Fecheanc::Fecheanc(QWidget *parent) : DialogueEditeur(parent), EditeurGrille(this)
{
    setObjectName(QStringLiteral("Fecheanc"));
    setWindowTitle(QStringLiteral("Echéancier projet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Modele m;
    m.panneauCle = QStringLiteral("nom");
    m.longueurLigne = 10;
    m.imposable = true;
    m.commandesCachees = false;
    // Has to come before the lines below, which use the key panel, the line widgets and Cadre1 of
    // the shared editor.
    construireEditeur(m);
    nom = panneauCle;
    // The line is a date typed in texte1, not a code chosen in a list.
    Box1->hide();
    panneauLigne->hide();
    texte1->show();
    texte1->setAccessibleName(QStringLiteral("Date"));

    auto *ligne = new QHBoxLayout;
    // Creates the two amount boxes and the check box and hands them back through the last three
    // arguments, which are null until then.
    QWidget *montants = creerMontants(Cadre1, QStringLiteral("Texte2"), QStringLiteral("Texte4"),
                                      10, 1400, Texte2, Texte4, Voir);
    Texte2->setAccessibleName(QStringLiteral("Mnt Francs"));
    Texte4->setAccessibleName(QStringLiteral("Mnt Euros"));
    Texte3 = new QLineEdit(Cadre1);
    Texte3->setObjectName(QStringLiteral("Texte3"));
    Texte3->setAccessibleName(QStringLiteral("Commentaire"));
    plat::limiterSaisie(Texte3, 80);
    ligne->addWidget(montants);
    ligne->addWidget(Texte3, 1);
    zoneLigne()->addLayout(ligne);
    plat::installerSelectionFocus(Cadre1, [] { SelectionnerTexte(); });
    setProperty("HelpContextID", 55);
}

void Fecheanc::ouvrir(QWidget *parent, const QString &projet)
{
    etat().ProjetCourant = plat::Trim(projet);
    // Created after the project code is stored, because the dialog takes its key from there. It
    // lives on the stack and is destroyed as soon as the modal display returns.
    Fecheanc dialogue(parent);
    plat::montrerModal(&dialogue);
}

void Fecheanc::chargerFenetre()
{
    CurseurAttente();
    if (etat().TermesPerso)
        setWindowTitle(QStringLiteral("Echéancier ") + terme(2));
    Etiquette0->setText(etat().TermesPerso ? terme(2) + QStringLiteral(" :")
                                           : QStringLiteral("         Projet :"));
    setGeometry(0, plat::twips(950), plat::twips(9500), plat::twips(5140));
    chargerEditeur();
    Cadre3->setEnabled(false);
    CurseurNormal();
}

// The key comes from shared state and not from a member, so a dialog created without ouvrir()
// would take whatever project was set last.
QString Fecheanc::cleImposee() const
{
    return etat().ProjetCourant;
}

// The order is a contract: lignesDeLaCle returns its values, and chargerLigne reads its cells, by
// these same positions 0 to 3.
QList<EditeurLignes::Colonne> Fecheanc::colonnes() const
{
    QList<Colonne> l{{.champ = QStringLiteral("date_echeance"),
                      .largeur = 1300,
                      .format = Format::Date,
                      .entete = QStringLiteral("Date"),
                      .code = &codeLigne}};
    l += montants(QStringLiteral("Montant"), QStringLiteral("Mnt_Euro"), 1360, Texte2, Texte4,
                  Format::MontantMotif);
    // montants() supplies the francs and euros columns at positions 1 and 2, right after the date;
    // their headings are replaced here.
    l[1].entete = QStringLiteral("Mnt Francs");
    l[2].entete = QStringLiteral("Mnt Euros");
    return l << Colonne{.champ = QStringLiteral("ligne4"),
                        .largeur = 5000,
                        .entete = QStringLiteral("Commentaire"),
                        .boite = Texte3,
                        .nulSiVide = true};
}

// Reads the project's lines and sorts them here rather than in SQL, because lines of equal date
// are ordered by the text the grid displays.
QList<QVariantList> Fecheanc::lignesDeLaCle(const QString &k)
{
    struct Ligne
    {
        std::optional<QDate> date;
        QString texte;
        QVariantList valeurs;
    };
    QList<Ligne> lignes;
    QSqlQuery q = base().executer(
        QStringLiteral(
            "SELECT date_echeance, Montant, Mnt_Euro, ligne4 FROM echeances WHERE projet = ?"),
        {k});
    while (q.next()) {
        // A missing date becomes an empty optional and is passed on as a null value, so the line
        // is kept and not dropped.
        const auto d =
            q.value(0).isNull() ? std::nullopt : plat::lireDateIso(q.value(0).toString());
        const QVariantList valeurs{d ? QVariant(plat::dateIso(*d)) : QVariant(), q.value(1),
                                   q.value(2), q.value(3)};
        QStringList cellules;
        for (int c = 0; c < int(valeurs.size()); ++c)
            cellules << afficherCellule(c, valeurs);
        lignes.append({d, plat::Grille::ligne(cellules), valeurs});
    }
    // By date, the lines without one first, lines of one date by their text.
    std::stable_sort(lignes.begin(), lignes.end(), [](const Ligne &a, const Ligne &b) {
        const QDate da = a.date.value_or(QDate());
        const QDate db = b.date.value_or(QDate());
        if (a.date.has_value() != b.date.has_value())
            return !a.date.has_value();
        return da != db ? da < db : a.texte < b.texte;
    });
    QList<QVariantList> valeurs;
    for (const Ligne &l : lignes)
        valeurs << l.valeurs;
    return valeurs;
}

std::optional<QDate> Fecheanc::dateLigne(int ligne) const
{
    const QVariant v = valeur(ligne, 0);
    return v.isNull() ? std::nullopt : plat::lireDateIso(v.toString());
}

// Lines start at row 2, so fewer than three rows means an empty schedule. The proposal then rests
// on today's date alone, as it also does when the last line has no date.
void Fecheanc::ProposerDateEcheance()
{
    const std::optional<QDate> derniere =
        grille->Rows() < 3 ? std::nullopt : dateLigne(grille->Rows() - 1);
    texte1->setText(plat::dateCourte(fiches::ProposerDateEcheance(derniere, plat::aujourdhui())));
}

bool Fecheanc::ControlerEcheance()
{
    etat().EtatControle = ControleEtat::Passe;
    // Dates are compared as dates: "1/2/2000" and "01/02/2000" are one day.
    const auto date = plat::lireDate(texte1->text(), etat().SepDate);
    bool dateRefusee = false;
    if (!date) {
        refuser(QStringLiteral("La date doit être saisie"));
        dateRefusee = true;
    } else {
        // The line being modified is skipped, so it can keep its own date. Undated lines never
        // match, since an empty optional differs from one holding a date.
        for (int r = 2; r < grille->Rows() && !dateRefusee; ++r)
            if (r != ligneChoisie() && dateLigne(r) == date) {
                refuser(QStringLiteral("Déjà une échéance à cette date"));
                dateRefusee = true;
            }
    }
    // A refused date is replaced by a fresh proposal, so the user restarts from a usable value and
    // not from the rejected text.
    if (dateRefusee) {
        ProposerDateEcheance();
        focus(texte1);
        return false;
    }
    // The test reads the francs box, but the refusal is attached to the box returned by
    // monnaies()->affichee().
    if (!plat::IsNumeric(Texte2->text()))
        return refuser(QStringLiteral("le montant doit être numérique"), monnaies()->affichee());
    return true;
}

// The base method goes first, otherwise it could wipe the date just proposed. Its qualified name
// keeps this override from calling itself.
void Fecheanc::viderLigne()
{
    EditeurGrille::viderLigne();
    ProposerDateEcheance();
}

// The date box stands in for the usual code list, which the constructor hides.
QWidget *Fecheanc::champLigne() const
{
    return texte1;
}

// Fills the entry boxes from the text shown in the grid, not from the stored values, hence the
// trimming of each cell.
void Fecheanc::chargerLigne(int ligne)
{
    grille->selectionner(ligne, 0, ligne, 1);
    texte1->setText(plat::Trim(grille->texte(ligne, 0)));
    Texte2->setText(plat::Trim(grille->texte(ligne, 1)));
    Texte4->setText(plat::Trim(grille->texte(ligne, 2)));
    Texte3->setText(plat::Trim(grille->texte(ligne, 3)));
}
