/*
 * Prepares the covering letter of a chosen piece. Choosing a piece reloads the three lists from
 * the database; the check then computes the letter's formulas from the selected contact and
 * signatory, and the request adds the piece number, the template and the database. Form_Activate
 * has to come before pieceChoisie, which passes the default template it read to the search for
 * letters.
 */
#include "output/flettre.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "output/editionpieces.h"
#include "platform/report/formule.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include <QGridLayout>
#include <QLabel>
#include <QSqlRecord>

namespace {

// A list shows its first entry and is enabled only with two entries or more.
void remplirListe(plat::ComboSaisie *liste, const QStringList &elements)
{
    liste->viderListe();
    // Emptied first, so that a piece without entries does not keep showing the choice of the
    // previous one.
    liste->setTexte(QString());
    liste->remplir(elements);
    if (liste->count() > 0) {
        liste->setCurrentIndex(0);
        // The first entry is asked of the box, not of elements: the boxes are created sorted, so
        // its order may differ from the order received.
        liste->setTexte(liste->itemText(0));
    }
    liste->setEnabled(liste->count() >= 2);
}

} // namespace

flettre::flettre(QWidget *parent) : FenetrePiece(QStringLiteral("Edition lettre"), parent)
{
    setObjectName(QStringLiteral("flettre"));
    setWindowTitle(QStringLiteral("Edition lettre"));
    placer(520, 1125);
    // The label and box pointers are taken by reference because the lambda fills the class's own
    // members with them.
    auto liste = [this](QLabel *&etiquette, const char *nomEtiquette, const char *texte,
                        plat::ComboSaisie *&combo, const char *nom, plat::ComboSaisie::Mode mode) {
        combo = new plat::ComboSaisie(this, mode);
        combo->setObjectName(QString::fromLatin1(nom));
        combo->setTrie(true);
        // The box stays disabled until remplirListe finds at least two entries for a piece.
        combo->setEnabled(false);
        etiquette = new QLabel(QString::fromUtf8(texte), this);
        etiquette->setObjectName(QString::fromLatin1(nomEtiquette));
        // The buddy makes the letter after "&" in the label move the focus to the box.
        etiquette->setBuddy(combo);
        // The row is read once, before anything is added: adding the label makes rowCount grow,
        // and a second reading would put the box one row lower.
        const int r = grille()->rowCount();
        grille()->addWidget(etiquette, r, 0);
        grille()->addWidget(combo, r, 1);
    };
    // The template may be typed: another letter than those offered.
    liste(Etiquette9, "Etiquette9", "&Lettre :", lettre, "lettre", plat::ComboSaisie::Mode::Saisie);
    liste(Etiquette15, "Etiquette15", "Si&gnataire : ", signataire, "signataire",
          plat::ComboSaisie::Mode::ListeFermee);
    liste(Etiquette5, "Etiquette5", "C&ontact :", contact, "contact",
          plat::ComboSaisie::Mode::ListeFermee);
    // Needs at least six entries in Termes when custom terms are on.
    if (etat().TermesPerso)
        Etiquette5->setText(etat().Termes.at(5) + QStringLiteral(" :"));
}

void flettre::Form_Activate()
{
    m_lettreDefaut = LireCle(QStringLiteral("Editions"), QStringLiteral("lettre"));
}

void flettre::pieceChoisie()
{
    try {
        const plat::Base b = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        const QSqlRecord &piece = choix->piece();
        const LettresSignataires ls = ChargeLettresSignataires(
            b, piece.value(QStringLiteral("no_piece")).toString(), m_lettreDefaut);
        remplirListe(lettre, ls.lettres);
        remplirListe(signataire, ls.signataires);
        remplirListe(contact, ChargeContacts(b, piece.value(QStringLiteral("donneur")).toString()));
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
    }
}

bool flettre::verifierDemande()
{
    // The letter's formulas come first; with no contact or signatory row they are sent empty,
    // so the template's own values print rather than those of the previous letter.
    try {
        const plat::Base b = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        // All three formulas are computed before the first is set, so a database error leaves
        // those already in the edition untouched and only refuses the request.
        const FormulesLettre f = calculerFormulesLettre(b, contact->texte(), signataire->texte());
        edition().setFormule(0, f.titre);
        edition().setFormule(1, f.attention);
        edition().setFormule(2, f.signataire);
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
        return false;
    }
    return true;
}

void flettre::remplirDemande(plat::DemandeEdition &e)
{
    // Selects the single piece by its number. The formulas are not set here: verifierDemande has
    // already put them in edition().
    e.setFormuleSelection(QStringLiteral("{factures.no_piece} = ") + plat::texteFormule(numero()));
    e.setFichierEdition(lettre->texte());
    e.setFichierDonnees(0, etat().BaseNom);
    e.setConnect(etat().BaseConnect);
}
