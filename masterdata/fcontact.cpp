/*
 * Edits one contact record, with the person in the first frame and the address in the second. The
 * constructor describes the table to FenetreFiche, then builds each input together with the column
 * it is bound to, so no SQL appears here. The base class reaches the window's own behaviour
 * through the overridden methods: wording, first field, entry check and reference check. Both
 * checks work on the shared etat().EtatControle, which they set to passed before testing anything.
 */
#include "masterdata/fcontact.h"
#include "commun/etat.h"
#include "platform/ui/combosaisie.h"
#include "platform/values/texte.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// A free function, because the base constructor needs these values before any member of fcontact
// exists. The term number 5 given here is the one the window later passes to terme().
static FenetreFiche::Valeurs valeursContacts()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("fcontact");
    v.titre = QStringLiteral("Contacts");
    v.table = QStringLiteral("contacts");
    v.cle = QStringLiteral("contact");
    v.largeurCle = 10;
    v.legende = QStringLiteral("Contacts");
    v.libelleCle = QStringLiteral("Contact :");
    v.terme = 5;
    v.hauteur = 6080;
    return v;
}

fcontact::fcontact(QWidget *parent) : FenetreFiche(valeursContacts(), parent)
{
    Cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g1 = grille(Cadre1);
    placerCle(g1, 0);
    auto *lTitre = etiquette(QStringLiteral("Titre :"));
    // comboCode returns a reference and its address is kept, so that object has to stay in place
    // as long as the window. The visible combo and the hidden bound field are taken from it, and
    // ControleSaisie hands the whole pair to dansListe.
    m_titre = &comboCode(QStringLiteral("Box1"), QStringLiteral("texte1"), QStringLiteral("titre"),
                         4, QStringLiteral("TITRES"), QStringLiteral("titres"),
                         QStringLiteral("titre"), QStringLiteral("libelle_titre"), lTitre);
    Box1 = m_titre->combo;
    texte1 = m_titre->cache;
    placer(g1, 1, lTitre, *m_titre);
    // Kept as a member, unlike the title's label, because appliquerTermes rewrites it.
    Etiquette_type = etiquette(QStringLiteral("Type contact :"));
    m_type = &comboCode(QStringLiteral("Box2"), QStringLiteral("texte2"),
                        QStringLiteral("type_contact"), 6, QStringLiteral("TYPCONTACT"),
                        QStringLiteral("typcontact"), QStringLiteral("type_contact"),
                        QStringLiteral("libelle_typcon"), Etiquette_type);
    Box2 = m_type->combo;
    texte2 = m_type->cache;
    placer(g1, 2, Etiquette_type, *m_type);
    texte3 = champ(g1, 3, 1, QStringLiteral("Nom :"), QStringLiteral("texte3"),
                   QStringLiteral("nom_contact"), 30, 3);
    texte4 = champ(g1, 4, 1, QStringLiteral("Prénom :"), QStringLiteral("texte4"),
                   QStringLiteral("prenom_contact"), 30, 3);
    texte5 = champ(g1, 5, 1, QStringLiteral("Téléphone :"), QStringLiteral("texte5"),
                   QStringLiteral("tel_contact"), 12);
    texte6 = champ(g1, 5, 3, QStringLiteral("Fax :"), QStringLiteral("texte6"),
                   QStringLiteral("fax_contact"), 12);
    texte7 = champ(g1, 6, 1, QStringLiteral("Fonction :"), QStringLiteral("texte7"),
                   QStringLiteral("fonction_contact"), 20, 3);

    Cadre2 = cadre(QStringLiteral("Cadre2"));
    QGridLayout *g2 = grille(Cadre2);
    texte8 = champ(g2, 0, 1, QStringLiteral("Raison sociale :"), QStringLiteral("texte8"),
                   QStringLiteral("raison_sociale"), 30, 3);
    texte9 = champ(g2, 1, 1, QStringLiteral("Adresse :"), QStringLiteral("texte9"),
                   QStringLiteral("adresse1"), 30, 3);
    texte10 =
        champ(g2, 2, 1, QString(), QStringLiteral("texte10"), QStringLiteral("adresse2"), 30, 3);
    texte11 =
        champ(g2, 3, 1, QString(), QStringLiteral("texte11"), QStringLiteral("code_postal"), 6);
    texte12 = champ(g2, 3, 2, QString(), QStringLiteral("texte12"), QStringLiteral("ville"), 20, 2);
    // These three fields were created with an empty label, so without a name set here a screen
    // reader would have nothing to announce.
    texte10->setAccessibleName(QStringLiteral("Adresse, suite"));
    texte11->setAccessibleName(QStringLiteral("Code postal"));
    texte12->setAccessibleName(QStringLiteral("Ville"));
    texte13 = champ(g2, 4, 1, QStringLiteral("Pays :"), QStringLiteral("texte13"),
                    QStringLiteral("pays"), 20, 3);

    disposer({Cadre1, Cadre2});
}

void fcontact::appliquerTermes()
{
    Etiquette_type->setText(QStringLiteral("Type ") + terme(5) + QStringLiteral(" :"));
}

QWidget *fcontact::premierControle() const
{
    return Box1;
}

// The first failing test returns, so the user gets one message at a time, together with the field
// to correct. The key comes first, then the fields from top to bottom.
void fcontact::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("contact")), texte0);
    if (!dansListe(*m_titre))
        return echec(QStringLiteral("Titre inconnu"), Box1);
    if (!dansListe(*m_type))
        return echec(termesPerso()
                         ? QStringLiteral("Type de ") + terme(5) + QStringLiteral(" invalide")
                         : QStringLiteral("Type de contact inconnu"),
                     Box2);
    // Trailing blanks are cut before the test, so a name of three spaces counts as empty. First
    // name, phone, fax, function and address are not tested here.
    if (plat::RTrim(texte3->text()).isEmpty())
        return echec(termesPerso() ? QStringLiteral("Vous devez saisir un nom de ") + terme(5)
                                   : QStringLiteral("Vous devez saisir un nom de contact"),
                     texte3);
}

void fcontact::ControleReferences()
{
    // Set first, so that a refusal left by an earlier check does not carry over to this one.
    etat().EtatControle = ControleEtat::Passe;
    // This window's reason starts with a small letter, unlike the others.
    referencee(QStringLiteral("repertorier"), QStringLiteral("contact"),
               QStringLiteral("des références existent"));
}
