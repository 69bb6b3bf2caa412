/*
 * Edits the rows of associer from either side: m_cote decides which of individual and project is
 * the key and which fills the lines, and with it the queries, captions and messages.
 * lignesDeLaCle() reads one key's rows as (code, name, closed), apresCleChoisie() offers in Box1
 * the codes those rows lack, and apresAjout() and avantSuppression() keep that offer in step with
 * the grid. The closed flag travels with the line and rules its mark, its loading and its return
 * to Box1. An imposed key comes from etat(), so ouvrir() sets it before the dialog is built.
 */
#include "masterdata/fassoc.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>

EditeurAssociations::EditeurAssociations(QWidget *hote, Cle cote, Variante variante)
    : EditeurGrille(hote), m_cote(cote), m_variante(std::move(variante))
{
}

// Called after the steps that can enable buttons, as apresChoixValeur() does with Cde_Ajout;
// called before them, its effect would be undone. Outside consultation it changes nothing, so it
// never enables a button.
void EditeurAssociations::bloquerEdition()
{
    if (!m_variante.consultation)
        return;
    for (QPushButton *b : {Cde_Nouv, Cde_Ajout, Cde_Supp, Cde_Maj, Cde_Aband})
        b->setEnabled(false);
}

void EditeurAssociations::construireAssociations()
{
    Modele m;
    m.cadreCle = false;
    m.avecModifier = false;
    m.commandesCachees = false;
    m.panneauCle = QStringLiteral("nom1");
    m.panneauLigne = QStringLiteral("intitule");
    m.imposable = true;
    construireEditeur(m);
    // 1400 and 4095 are also the column widths in colonnes(); change both places together so that
    // the entry boxes keep matching the grid.
    Box1->setFixedWidth(plat::twips(1400));
    panneauLigne->setMinimumWidth(plat::twips(4095));
}

void EditeurAssociations::chargerFenetre()
{
    hote()->setWindowTitle(QStringLiteral("Gestion associations"));
    // Term 4 stands for the individual and term 2 for the project, as in colonnes() and
    // ControlerAssociation().
    if (m_cote == Cle::Individu)
        Etiquette0->setText(etat().TermesPerso ? terme(4, QString()) + QStringLiteral(" :")
                                               : QStringLiteral("Individu :"));
    else
        Etiquette0->setText(etat().TermesPerso ? terme(2, QString()) + QStringLiteral(" :")
                                               : QStringLiteral("Projet :"));
    hote()->resize(plat::twips(6465), plat::twips(m_variante.hauteur));
    chargerEditeur();
    bloquerEdition();
}

QString EditeurAssociations::cleImposee() const
{
    // An empty result means that no key is imposed; with sansImpose, a code still held in etat()
    // is therefore ignored.
    if (m_variante.sansImpose)
        return QString();
    return m_cote == Cle::Individu ? etat().CodeImpose : etat().ProjetImpose;
}

QList<EditeurLignes::Colonne> EditeurAssociations::colonnes() const
{
    // The columns follow the first two values of a line from lignesDeLaCle(). The second has no
    // champ, because the name is only shown: associer holds the two codes. The closed flag, value
    // 2, has no column.
    const bool parIndividu = m_cote == Cle::Individu;
    return {{.champ = parIndividu ? QStringLiteral("projet") : QStringLiteral("individu"),
             .largeur = 1400,
             .entete = parIndividu ? terme(2, QStringLiteral("projet"))
                                   : terme(4, QStringLiteral("Individu")),
             .code = &codeLigne},
            {.champ = {},
             .largeur = 4095,
             .entete = parIndividu ? QStringLiteral("intitulé") : QStringLiteral("Nom"),
             .boite = panneauLigne}};
}

// A line read is (code, name, closed); the third value is kept, not shown.
QString EditeurAssociations::afficherCellule(int colonne, const QVariantList &ligne) const
{
    const QString t = EditeurGrille::afficherCellule(colonne, ligne);
    // Only the shown text gets the mark: a closed "P12" reads "P12 *" while the line keeps "P12".
    // A line without a third value counts as open, since an invalid QVariant converts to false.
    return colonne == 0 && ligne.value(2).toBool() ? t + marqueClos() : t;
}

bool EditeurAssociations::ligneClose(int ligne) const
{
    return valeur(ligne, 2).toBool();
}

QString EditeurAssociations::colonneCle() const
{
    return m_cote == Cle::Individu ? QStringLiteral("individu") : QStringLiteral("projet");
}

namespace {
// A NULL first name drops the separating blank too: NULL and "X" give "X", while " J " and "X"
// give "J X".
QString nomIndividu(const QVariant &prenom, const QVariant &nom)
{
    if (prenom.isNull())
        return plat::Trim(nom.toString());
    return plat::Trim(prenom.toString()) + QLatin1Char(' ') + plat::Trim(nom.toString());
}
} // namespace

void EditeurAssociations::remplirListes()
{
    // Closed projects are offered as keys here, unlike in the line list. Box1 is left to
    // apresCleChoisie(), as its content depends on the lines of the key.
    Box0->remplir(codes(m_cote == Cle::Individu ? QStringLiteral("SELECT individu FROM individus")
                                                : QStringLiteral("SELECT projet FROM projets")));
}

void EditeurAssociations::apresCleChoisie()
{
    // The line list offers only the values that are not already lines of the grid.
    CurseurAttente();
    // Codes are compared trimmed on both sides, so padding cannot make a code already in the grid
    // look new. With P1 and P2 in the grid and P1, P2 and P3 open, Box1 offers P3 alone.
    QStringList dans;
    for (const QVariantList &l : lignes())
        dans << plat::Trim(l.value(0).toString());
    QStringList offerts;
    surBase([&] {
        // The IS NULL test is needed: in SQL, NULL <> 'Clos' is not true, so projects without a
        // status would drop out of the offer.
        const QStringList tous =
            codes(m_cote == Cle::Individu
                      ? QStringLiteral(
                            "SELECT projet FROM projets WHERE statut IS NULL OR statut <> 'Clos'")
                      : QStringLiteral("SELECT individu FROM individus"));
        for (const QString &c : tous)
            if (!dans.contains(plat::Trim(c)))
                offerts << c;
    });
    Box1->remplir(offerts);
    bloquerEdition();
    CurseurNormal();
}

void EditeurAssociations::lireCle()
{
    const QString k = cle();
    if (k.isEmpty()) {
        texte0->setText(QStringLiteral(" "));
        return;
    }
    QSqlQuery q =
        m_cote == Cle::Individu
            ? base().executer(QStringLiteral("SELECT nom FROM individus WHERE individu = ?"), {k})
            : base().executer(QStringLiteral("SELECT intitule FROM projets WHERE projet = ?"), {k});
    // A code that is not found leaves the panel's text as it was.
    if (q.next())
        panneauCle->setText(q.value(0).toString());
}

void EditeurAssociations::lireLigne()
{
    const QString v = plat::Trim(texte1->text());
    if (v.isEmpty()) {
        texte1->setText(QStringLiteral(" "));
        return;
    }
    // Unlike the key panel, which shows nom alone, an individual's line shows first name and name,
    // built as in lignesDeLaCle().
    if (m_cote == Cle::Individu) {
        QSqlQuery q =
            base().executer(QStringLiteral("SELECT intitule FROM projets WHERE projet = ?"), {v});
        if (q.next())
            panneauLigne->setText(q.value(0).toString());
    } else {
        QSqlQuery q = base().executer(
            QStringLiteral("SELECT prenom, nom FROM individus WHERE individu = ?"), {v});
        if (q.next())
            panneauLigne->setText(nomIndividu(q.value(0), q.value(1)));
    }
}

QList<QVariantList> EditeurAssociations::lignesDeLaCle(const QString &k)
{
    // Rows whose other side no longer exists are left out (the next save drops them); the lines
    // are put in the text order of their cells, without regard to case (equal ones as read).
    QList<QVariantList> lues;
    // A status in any case, such as "CLOS", sets the flag; NULL reads as an empty string and
    // leaves the project open. ORDER BY a.rowid fixes the reading order that equal lines keep
    // after the sort.
    if (m_cote == Cle::Individu) {
        QSqlQuery q =
            base().executer(QStringLiteral("SELECT p.projet, p.statut, p.intitule FROM associer a "
                                           "JOIN projets p ON p.projet = a.projet "
                                           "WHERE a.individu = ? ORDER BY a.rowid"),
                            {k});
        while (q.next()) {
            const bool clos =
                q.value(1).toString().compare(QLatin1String("Clos"), Qt::CaseInsensitive) == 0;
            lues.append({q.value(0).toString(), q.value(2).toString(), clos});
        }
    } else {
        QSqlQuery q =
            base().executer(QStringLiteral("SELECT i.individu, i.prenom, i.nom FROM associer a "
                                           "JOIN individus i ON i.individu = a.individu "
                                           "WHERE a.projet = ? ORDER BY a.rowid"),
                            {k});
        while (q.next())
            lues.append({q.value(0).toString(), nomIndividu(q.value(1), q.value(2)), false});
    }
    // The tab sorts before the blank, digits and letters, so a shorter code comes first: "P1",
    // then "P1 *", then "P10". The name decides only between equal codes.
    auto texte = [this](const QVariantList &l) {
        return afficherCellule(0, l) + QLatin1Char('\t') + afficherCellule(1, l);
    };
    std::stable_sort(lues.begin(), lues.end(), [&](const QVariantList &a, const QVariantList &b) {
        return texte(a).compare(texte(b), Qt::CaseInsensitive) < 0;
    });
    return lues;
}

void EditeurAssociations::apresChoixValeur()
{
    // Box1 offers codes that are not yet lines, so a chosen value can be added but there is no
    // line of it to delete.
    Cde_Supp->setEnabled(false);
    Cde_Ajout->setEnabled(true);
    bloquerEdition();
}

bool EditeurAssociations::ligneChargeable(int ligne) const
{
    // A closed project's line stays selected for Supprimer but is not loaded.
    return m_cote == Cle::Projet || !ligneClose(ligne);
}

void EditeurAssociations::focusApresChoixRangee()
{
    focus(m_cote == Cle::Individu ? static_cast<QWidget *>(Box1) : static_cast<QWidget *>(Box0));
}

void EditeurAssociations::apresAjout(int)
{
    const QString v = plat::Trim(texte1->text());
    // The match is made on trimmed text, but the element is removed under its own spelling in the
    // list. The break also ends the loop before it could go on over a list that has just changed.
    for (const QString &e : Box1->elements())
        if (plat::Trim(e) == v) {
            Box1->retirerElement(e);
            break;
        }
}

void EditeurAssociations::avantSuppression(int ligne)
{
    const QString code = valeur(ligne, 0).toString();
    if (m_cote == Cle::Individu && ligneClose(ligne))
        return; // closed projects are never offered
    // The test keeps the code from being listed twice.
    if (!Box1->contientElement(code))
        Box1->ajouterElement(code);
}

bool EditeurAssociations::ControlerAssociation()
{
    // Passe is set first, so that a refusal from an earlier check does not linger.
    etat().EtatControle = ControleEtat::Passe;
    // The individual is checked before the project on both sides; only the fields the two
    // references point to change places. The first refusal ends the check.
    const SaisieCode &individu = m_cote == Cle::Individu ? codeCle : codeLigne;
    const SaisieCode &projet = m_cote == Cle::Individu ? codeLigne : codeCle;
    auto message = [](const QString &variante, int n, const QString &mot) {
        return variante.isEmpty() ? QStringLiteral("Vous devez saisir un ") + terme(n, mot)
                                  : variante;
    };
    if (!individu.prendre())
        return refuser(message(m_variante.individuInvalide, 4, QStringLiteral("individu")),
                       individu.combo);
    if (!projet.prendre())
        return refuser(message(m_variante.projetInvalide, 2, QStringLiteral("projet")),
                       m_cote == Cle::Individu ? Box1 : nullptr);
    return true;
}

Fassoc::Fassoc(QWidget *parent, Variante variante)
    : DialogueEditeur(parent), EditeurAssociations(this, Cle::Individu, std::move(variante))
{
    setObjectName(QStringLiteral("Fassoc"));
    construireAssociations();
}

void Fassoc::ouvrir(QWidget *parent, const QString &individu)
{
    // CodeImpose keeps this value after the dialog closes, so a later opening has to set it
    // afresh, with a blank for a free choice.
    etat().CodeImpose = plat::texteFixe(plat::sansBlancs(individu), 8);
    Fassoc dialogue(parent);
    plat::montrerModal(&dialogue);
}
