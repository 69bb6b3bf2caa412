/*
 * Edits the repertorier table from either side: m_cote decides whether the contact or the client
 * is the fixed key, and the other one fills the lines. construireRepertoire builds the widgets,
 * then chargerFenetre sets the titles and hands over to chargerEditeur. The codes sit in the
 * hidden fields texte0 (key), texte1 (line) and texte2 (role), and the lire methods turn them into
 * the names shown in the labels. ControleSaisie tests all three codes for the line check.
 */
#include "masterdata/frepert.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include "commun/etat.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

EditeurRepertoire::EditeurRepertoire(QWidget *hote, Cle cote) : EditeurGrille(hote), m_cote(cote) {}

void EditeurRepertoire::construireRepertoire()
{
    const bool parContact = m_cote == Cle::Contact;
    Modele m;
    m.ligneActiveOuverture = false;
    m.longueurCle = parContact ? 10 : 8;
    m.longueurLigne = parContact ? 8 : 10;
    m.panneauCle = parContact ? QStringLiteral("nom_contact") : QStringLiteral("ref0");
    m.panneauLigne = parContact ? QStringLiteral("raison_sociale") : QStringLiteral("ref1");
    // Has to come before the code below, which uses the editor's Box1, Cadre1 and zoneLigne().
    construireEditeur(m);
    Box1->setFixedWidth(plat::twips(1500));

    auto *ligne = new QHBoxLayout;
    SaisieCode::Options role;
    role.longueur = 6;
    role.cadreLibelle = true;
    codeRole = SaisieCode(
        Cadre1,
        {QStringLiteral("Box2"), QStringLiteral("texte2"), QStringLiteral("libelle_typcon")}, role);
    codeRole.exposer(Box2, texte2, libelle_typcon);
    nommerParColonne(Box2, 1);
    Box2->setFixedWidth(plat::twips(1800));
    ligne->addWidget(Box2);
    ligne->addWidget(texte2);
    ligne->addWidget(libelle_typcon, 1);
    zoneLigne()->addLayout(ligne);

    codeRole.surChoix(hote(), [this] { Box2_Click(); });
}

void EditeurRepertoire::chargerFenetre()
{
    const bool parContact = m_cote == Cle::Contact;
    const Etat &e = etat();
    if (parContact) {
        hote()->setWindowTitle(e.TermesPerso ? terme(5, QString()) + QStringLiteral(" / ") +
                                                   terme(3, QString())
                                             : QStringLiteral("Contacts / Donneurs d'ordres"));
        Etiquette0->setText(e.TermesPerso ? terme(5, QString()) + QStringLiteral(" :")
                                          : QStringLiteral("      Contact :"));
    } else {
        hote()->setWindowTitle(e.TermesPerso ? terme(3, QString()) + QStringLiteral(" / ") +
                                                   terme(5, QString())
                                             : QStringLiteral("Donneurs d'ordres / Contacts"));
        Etiquette0->setText(e.TermesPerso ? terme(3, QString()) + QStringLiteral(" :")
                                          : QStringLiteral("Donneur d'ordres :"));
    }
    hote()->move(plat::twips(1), plat::twips(1));
    hote()->resize(plat::twips(6330), plat::twips(5025));
    chargerEditeur();
}

// Column 0 is the code of the other side and column 1 the role. Adding or reordering columns here
// means changing the fixed indexes in dimensionnerGrille and chargerLigne.
QList<EditeurLignes::Colonne> EditeurRepertoire::colonnes() const
{
    const bool parContact = m_cote == Cle::Contact;
    return {{.champ = parContact ? QStringLiteral("donneur") : QStringLiteral("contact"),
             .entete = parContact ? terme(3, QStringLiteral("Donneur"))
                                  : terme(5, QStringLiteral("Contact")),
             .code = &codeLigne},
            {.champ = QStringLiteral("type_contact"),
             .entete = etat().TermesPerso ? QStringLiteral("Type ") + terme(5, QString())
                                          : QStringLiteral("Type de contact"),
             .code = &codeRole}};
}

QString EditeurRepertoire::colonneCle() const
{
    return m_cote == Cle::Contact ? QStringLiteral("contact") : QStringLiteral("donneur");
}

void EditeurRepertoire::dimensionnerGrille()
{
    // The combo's width is in pixels and is converted back, as the grid's column widths are given
    // in twips.
    grille->setLargeurColonne(0, plat::enTwips(Box1->width()));
    grille->setLargeurColonne(1, plat::enTwips(Box2->width()));
}

namespace {
// The name of a code in its table, or nothing when no row matches (the label keeps its text).
void nommer(const plat::Base &b, QLabel *etiquette, const QString &sql, const QString &code)
{
    // A code of spaces alone counts as blank and costs no query; otherwise the trimmed code is
    // bound to the single placeholder of the SQL.
    if (plat::Trim(code).isEmpty())
        return;
    QSqlQuery q = b.executer(sql, {plat::Trim(code)});
    if (q.next())
        etiquette->setText(q.value(0).toString());
}

const QString NomContact = QStringLiteral("SELECT nom_contact FROM contacts WHERE contact = ?");
const QString NomDonneur = QStringLiteral("SELECT raison_sociale FROM donneurs WHERE donneur = ?");
const QString NomRole =
    QStringLiteral("SELECT libelle_typcon FROM typcontact WHERE type_contact = ?");
} // namespace

void EditeurRepertoire::remplirListes()
{
    const QStringList contacts = codes(QStringLiteral("SELECT contact FROM contacts"));
    const QStringList donneurs = codes(QStringLiteral("SELECT donneur FROM donneurs"));
    // Box0 takes the key side and Box1 the other: for a contact, Box0 lists contacts and Box1
    // clients.
    Box0->remplir(m_cote == Cle::Contact ? contacts : donneurs);
    Box1->remplir(m_cote == Cle::Contact ? donneurs : contacts);
    Box2->remplir(
        codes(QStringLiteral("SELECT type_contact FROM typcontact") + plat::Base::ordreEcriture()));
}

void EditeurRepertoire::lireCle()
{
    nommer(base(), panneauCle, m_cote == Cle::Contact ? NomContact : NomDonneur, texte0->text());
}

// The reverse of lireCle: with a contact as key the line holds a client, so texte1 is looked up in
// donneurs, and in contacts otherwise.
void EditeurRepertoire::lireLigne()
{
    nommer(base(), panneauLigne, m_cote == Cle::Contact ? NomDonneur : NomContact, texte1->text());
}

void EditeurRepertoire::lireRole()
{
    nommer(base(), libelle_typcon, NomRole, texte2->text());
}

void EditeurRepertoire::Box2_Click()
{
    texte2->setText(Box2->texte());
    surBase([this] { lireRole(); });
}

void EditeurRepertoire::apresChoixValeur()
{
    // Only the client side carries the role in Box2 over to texte2 at this point; with a contact
    // as key the role is left as it stands.
    if (m_cote == Cle::Donneur) {
        texte2->setText(Box2->texte());
        surBase([this] { lireRole(); });
    }
}

void EditeurRepertoire::chargerLigne(int ligne)
{
    // The hidden fields are filled first because lireLigne and lireRole read the codes from them,
    // not from the grid.
    texte1->setText(grille->texte(ligne, 0));
    texte2->setText(grille->texte(ligne, 1));
    surBase([this] {
        lireLigne();
        lireRole();
    });
}

QString EditeurRepertoire::messageContact() const
{
    return etat().TermesPerso ? terme(5, QString()) + QStringLiteral(" invalide")
                              : QStringLiteral("contact invalide");
}

QString EditeurRepertoire::messageDonneur() const
{
    return etat().TermesPerso ? terme(3, QString()) + QStringLiteral(" invalide")
                              : QStringLiteral("donneur d'ordres invalide");
}

// Tests key, line and role in that order and stops at the first code prendre() rejects, passing
// its message and combo to refuser. EtatControle is set to Passe here only once all three succeed.
// The messages follow the side: an unknown client is a line error when the key is a contact, and a
// key error in the other window.
bool EditeurRepertoire::ControleSaisie()
{
    const bool parContact = m_cote == Cle::Contact;
    struct Controle
    {
        // Held by reference, so that prendre() works on the editor's own SaisieCode and not on a
        // copy.
        const SaisieCode &code;
        QString message;
    };
    const Controle controles[] = {
        {codeCle, parContact ? messageContact() : messageDonneur()},
        {codeLigne, parContact ? messageDonneur() : messageContact()},
        {codeRole, etat().TermesPerso ? QStringLiteral("Type de ") + terme(5, QString()) +
                                            QStringLiteral(" invalide")
                                      : QStringLiteral("type de contact invalide")},
    };
    for (const Controle &c : controles) {
        if (!c.code.prendre())
            return refuser(c.message, c.code.combo);
    }
    etat().EtatControle = ControleEtat::Passe;
    return true;
}

// FenetreEditeur is the first base, so the window is already constructed when its address is
// passed on as host. The widgets are built in the body because EditeurRepertoire's constructor
// only records the host and the side.
Frepert::Frepert(QWidget *parent) : FenetreEditeur(parent), EditeurRepertoire(this, Cle::Contact)
{
    setObjectName(QStringLiteral("Frepert"));
    construireRepertoire();
}
