/*
 * Edits the rates of table affecter from either side: the key box holds an individual or a
 * project, and each grid line holds the opposite code with its francs and euro rates. m_cote, set
 * at construction, decides which reader, list and message serves which box. The readers share
 * etat().EtatControle: CodeRemplit lets a line reading fill the rate boxes, which sets it back to
 * Passe, and ControlerTarif then uses the same flag for its verdict. On the individual side the
 * key has to be read before a line, because LireProjet copies the usual rates that LireIndividu
 * kept.
 */
#include "masterdata/ftarifs.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/currency.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// A stored rate as the grid and the boxes show it; Null gives an empty text.
QString montant(const QVariant &v)
{
    if (v.isNull())
        return QString();
    return plat::Format(plat::Currency::fromVariant(v), plat::MotifMontant,
                        EditeurGrille::sepDecimal());
}

bool toucheEtat(ControleEtat v)
{
    return etat().EtatControle == v;
}
} // namespace

EditeurTarifs::EditeurTarifs(QWidget *hote, Cle cote) : EditeurGrille(hote), m_cote(cote) {}

void EditeurTarifs::construireTarifs()
{
    construireEditeur(Modele{});
    Box1->setFixedWidth(plat::twips(1980));

    // The rate boxes share one place; the switch tells which is shown.
    QWidget *zone = creerMontants(Cadre1, QStringLiteral("Texte2"), QStringLiteral("Texte2E"), 10,
                                  1875, Texte2, Texte2E, Voir);
    // These numbers match the order in colonnes() and the reads in chargerLigne: column 0 is the
    // code, 1 the francs, 2 the euros.
    nommerParColonne(Texte2, 1);
    nommerParColonne(Texte2E, 2);
    zoneLigne()->addWidget(zone);
    plat::installerSelectionFocus(zone, [] { SelectionnerTexte(); });
}

void EditeurTarifs::chargerFenetre()
{
    const bool parIndividu = m_cote == Cle::Individu;
    // terme() is asked for 4 for the individual and 2 for the project, here as in the headings and
    // messages.
    const int n = parIndividu ? 4 : 2;
    const QString titre = etat().TermesPerso ? QStringLiteral("Tarif par ") + terme(n, QString())
                          : parIndividu      ? QStringLiteral("Tarif par individus")
                                             : QStringLiteral("Tarif par projets");
    hote()->setWindowTitle(titre);
    Etiquette0->setText(etat().TermesPerso ? terme(n, QString()) + QStringLiteral(" :")
                        : parIndividu      ? QStringLiteral("       Individu :")
                                           : QStringLiteral("        Projet :"));
    hote()->move(plat::twips(1), plat::twips(1));
    hote()->resize(plat::twips(6675), plat::twips(4860));
    chargerEditeur();
}

QList<EditeurLignes::Colonne> EditeurTarifs::colonnes() const
{
    const bool parIndividu = m_cote == Cle::Individu;
    QList<Colonne> l{{.champ = parIndividu ? QStringLiteral("projet") : QStringLiteral("individu"),
                      .largeur = 1980,
                      .entete = parIndividu ? terme(2, QStringLiteral("Projet"))
                                            : terme(4, QStringLiteral("Individu")),
                      .code = &codeLigne}};
    // The two rate columns land at indexes 1 and 2, and the headings set below rely on that.
    l += montants(QStringLiteral("tarif"), QStringLiteral("tarif_euro"), 1875, Texte2, Texte2E,
                  Format::MontantMotif);
    l[1].entete = QStringLiteral("Tarif Francs");
    l[2].entete = QStringLiteral("Tarif Euros");
    return l;
}

QString EditeurTarifs::colonneCle() const
{
    return m_cote == Cle::Individu ? QStringLiteral("individu") : QStringLiteral("projet");
}

void EditeurTarifs::remplirListes()
{
    // A Null statut needs its own test: in SQL, NULL <> 'Clos' is not true, so such a project
    // would otherwise drop out of the list.
    const QStringList individus = codes(QStringLiteral("SELECT individu FROM individus"));
    const QStringList projets = codes(
        QStringLiteral("SELECT projet FROM projets WHERE statut IS NULL OR statut <> 'Clos'"));
    Box0->remplir(m_cote == Cle::Individu ? individus : projets);
    Box1->remplir(m_cote == Cle::Individu ? projets : individus);
}

// Serves both boxes. As the key, it only keeps the usual rates for later lines; as a line code, it
// writes them into the rate boxes, provided the flag is at CodeRemplit.
void EditeurTarifs::LireIndividu(QLabel *panneau, bool ligne)
{
    QLineEdit *code = ligne ? texte1 : texte0;
    if (plat::Trim(code->text()).isEmpty()) {
        code->setText(QStringLiteral(" "));
        return;
    }
    QSqlQuery q = base().executer(
        QStringLiteral("SELECT nom, tarif_usuel, tarif_Euro FROM individus WHERE individu = ?"),
        {plat::Trim(code->text())});
    const bool trouve = q.next();
    const QVariant francs = trouve ? q.value(1) : QVariant();
    // The euro rate counts only beside a francs rate: with tarif_usuel Null and tarif_Euro 45,
    // both come out Null and show as empty.
    const QVariant euros = trouve && !francs.isNull() ? q.value(2) : QVariant();
    if (!ligne) {
        m_usuelFrancs = francs;
        m_usuelEuros = euros;
    } else if (toucheEtat(ControleEtat::CodeRemplit)) {
        // Rates by project: the line individual's usual rates replace what the boxes held.
        Texte2->setText(montant(francs));
        Texte2E->setText(montant(euros));
        // The permission is used up here, so reading the same code again does not overwrite rates
        // typed since; avantLectureLigne or chargerLigne grants it anew.
        etat().EtatControle = ControleEtat::Passe;
    }
    if (trouve)
        panneau->setText(q.value(0).toString());
}

void EditeurTarifs::LireProjet(QLabel *panneau, bool ligne)
{
    QLineEdit *code = ligne ? texte1 : texte0;
    if (plat::Trim(code->text()).isEmpty()) {
        code->setText(QStringLiteral(" "));
        return;
    }
    QSqlQuery q = base().executer(QStringLiteral("SELECT intitule FROM projets WHERE projet = ?"),
                                  {plat::Trim(code->text())});
    // With a usual rate of 500, a box holding 450 keeps 450 and a blank one takes 500. The filling
    // does not wait for the project row to be found.
    if (ligne && toucheEtat(ControleEtat::CodeRemplit)) {
        // Rates by individual: only a blank box takes the individual's usual rate.
        if (plat::Trim(Texte2->text()).isEmpty())
            Texte2->setText(montant(m_usuelFrancs));
        if (plat::Trim(Texte2E->text()).isEmpty())
            Texte2E->setText(montant(m_usuelEuros));
        etat().EtatControle = ControleEtat::Passe;
    }
    if (q.next())
        panneau->setText(q.value(0).toString());
}

void EditeurTarifs::lireCle()
{
    if (m_cote == Cle::Individu)
        LireIndividu(panneauCle, false);
    else
        LireProjet(panneauCle, false);
}

void EditeurTarifs::lireLigne()
{
    // The mirror of lireCle: the line always holds the side that the key does not.
    if (m_cote == Cle::Individu)
        LireProjet(panneauLigne, true);
    else
        LireIndividu(panneauLigne, true);
}

void EditeurTarifs::avantLectureLigne()
{
    etat().EtatControle = ControleEtat::CodeRemplit; // code fills the rate boxes
}

void EditeurTarifs::apresChoixValeur()
{
    focus(boiteAffichee());
}

void EditeurTarifs::chargerLigne(int ligne)
{
    // The code is read first and the grid's own rates are written afterwards; in the other order,
    // the usual rates would replace the stored ones in the project window.
    etat().EtatControle = ControleEtat::CodeRemplit;
    texte1->setText(grille->texte(ligne, 0));
    surBase([this] { lireLigne(); });
    // Francs first, then euros, each through the conversion rule.
    Texte2->setText(grille->texte(ligne, 1));
    Texte2E->setText(grille->texte(ligne, 2));
}

QString EditeurTarifs::messageDoublon() const
{
    return m_cote == Cle::Individu
               ? terme(2, QStringLiteral("projet")) + QStringLiteral(" existe déjà")
               : terme(4, QStringLiteral("individu")) + QStringLiteral(" existe déjà");
}

QString EditeurTarifs::messageCle() const
{
    return m_cote == Cle::Individu
               ? terme(4, QStringLiteral("individu")) + QStringLiteral(" invalide")
               : terme(2, QStringLiteral("projet")) + QStringLiteral(" invalide");
}

QString EditeurTarifs::messageLigne() const
{
    return m_cote == Cle::Individu
               ? terme(2, QStringLiteral("projet")) + QStringLiteral(" invalide")
               : terme(4, QStringLiteral("individu")) + QStringLiteral(" invalide");
}

bool EditeurTarifs::ControlerTarif()
{
    // The verdict starts at Passe and is read back at the end, because the duplicate search below
    // leaves its loop without returning.
    etat().EtatControle = ControleEtat::Passe;
    const QString valeur = plat::Trim(Box1->texte());
    // Rows count from 2, and the chosen row is skipped so that a line being modified is not taken
    // for its own duplicate.
    for (int r = 2; r < grille->Rows(); ++r) {
        if (r != ligneChoisie() && plat::Trim(EditeurLignes::valeur(r, 0).toString()) == valeur) {
            refuser(messageDoublon(), Box1);
            break;
        }
    }
    if (!codeCle.prendre())
        return refuser(messageCle(), Box0);
    if (!codeLigne.prendre())
        return refuser(messageLigne(), Box1);
    // Both rates are checked although one box is hidden, so the focus goes to the box on display,
    // whichever of the two failed.
    if (!plat::IsNumeric(Texte2->text()) || !plat::IsNumeric(Texte2E->text()))
        return refuser(QStringLiteral("le tarif doit être numérique"), boiteAffichee());
    return etat().EtatControle == ControleEtat::Passe;
}

// FenetreEditeur comes first among the bases, so the window part exists when EditeurTarifs
// receives it as host.
Ftarifs::Ftarifs(QWidget *parent) : FenetreEditeur(parent), EditeurTarifs(this, Cle::Individu)
{
    setObjectName(QStringLiteral("Ftarifs"));
    construireTarifs();
}
