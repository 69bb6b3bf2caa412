#include "masterdata/fcontact.h"
#include "shell/etat.h"
#include "platform/ui/combosaisie.h"
#include "platform/values/texte.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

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
    auto etiquette = [this](const char *texte) { return new QLabel(QString::fromUtf8(texte), this); };

    Cadre1 = new QGroupBox(this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    auto *g1 = new QGridLayout(Cadre1);
    g1->addWidget(etiquetteCle, 0, 0);
    g1->addWidget(zoneCle(), 0, 1);

    auto *lTitre = etiquette("Titre :");
    m_titre = &comboCode(QStringLiteral("Box1"), QStringLiteral("texte1"), QStringLiteral("titre"), 4,
                         QStringLiteral("TITRES"), QStringLiteral("titres"), QStringLiteral("titre"),
                         QStringLiteral("libelle_titre"), lTitre);
    Box1 = m_titre->combo;
    texte1 = m_titre->cache;
    g1->addWidget(lTitre, 1, 0);
    g1->addWidget(Box1, 1, 1);
    g1->addWidget(m_titre->libelle, 1, 2, 1, 2);

    // Contact types are listed in the table's order.
    Etiquette_type = etiquette("Type contact :");
    m_type = &comboCode(QStringLiteral("Box2"), QStringLiteral("texte2"), QStringLiteral("type_contact"),
                        6, QStringLiteral("TYPCONTACT"), QStringLiteral("typcontact"),
                        QStringLiteral("type_contact"), QStringLiteral("libelle_typcon"),
                        Etiquette_type, QString(), false);
    Box2 = m_type->combo;
    texte2 = m_type->cache;
    g1->addWidget(Etiquette_type, 2, 0);
    g1->addWidget(Box2, 2, 1);
    g1->addWidget(m_type->libelle, 2, 2, 1, 2);

    auto *lNom = etiquette("Nom :");
    texte3 = champ(QStringLiteral("texte3"), QStringLiteral("nom_contact"), 30, lNom);
    g1->addWidget(lNom, 3, 0);
    g1->addWidget(texte3, 3, 1, 1, 3);
    auto *lPrenom = etiquette("Prénom :");
    texte4 = champ(QStringLiteral("texte4"), QStringLiteral("prenom_contact"), 30, lPrenom);
    g1->addWidget(lPrenom, 4, 0);
    g1->addWidget(texte4, 4, 1, 1, 3);
    auto *lTel = etiquette("Téléphone :");
    texte5 = champ(QStringLiteral("texte5"), QStringLiteral("tel_contact"), 12, lTel);
    auto *lFax = etiquette("Fax :");
    texte6 = champ(QStringLiteral("texte6"), QStringLiteral("fax_contact"), 12, lFax);
    g1->addWidget(lTel, 5, 0);
    g1->addWidget(texte5, 5, 1);
    g1->addWidget(lFax, 5, 2);
    g1->addWidget(texte6, 5, 3);
    auto *lFonction = etiquette("Fonction :");
    texte7 = champ(QStringLiteral("texte7"), QStringLiteral("fonction_contact"), 20, lFonction);
    g1->addWidget(lFonction, 6, 0);
    g1->addWidget(texte7, 6, 1, 1, 3);
    g1->setColumnStretch(1, 1);
    g1->setColumnStretch(3, 1);

    Cadre2 = new QGroupBox(this);
    Cadre2->setObjectName(QStringLiteral("Cadre2"));
    auto *g2 = new QGridLayout(Cadre2);
    auto *lRaison = etiquette("Raison sociale :");
    texte8 = champ(QStringLiteral("texte8"), QStringLiteral("raison_sociale"), 30, lRaison);
    g2->addWidget(lRaison, 0, 0);
    g2->addWidget(texte8, 0, 1, 1, 3);
    auto *lAdresse = etiquette("Adresse :");
    texte9 = champ(QStringLiteral("texte9"), QStringLiteral("adresse1"), 30, lAdresse);
    texte10 = champ(QStringLiteral("texte10"), QStringLiteral("adresse2"), 30, nullptr);
    texte11 = champ(QStringLiteral("texte11"), QStringLiteral("code_postal"), 6, nullptr);
    texte12 = champ(QStringLiteral("texte12"), QStringLiteral("ville"), 20, nullptr);
    g2->addWidget(lAdresse, 1, 0);
    g2->addWidget(texte9, 1, 1, 1, 3);
    g2->addWidget(texte10, 2, 1, 1, 3);
    g2->addWidget(texte11, 3, 1);
    g2->addWidget(texte12, 3, 2, 1, 2);
    auto *lPays = etiquette("Pays :");
    texte13 = champ(QStringLiteral("texte13"), QStringLiteral("pays"), 20, lPays);
    g2->addWidget(lPays, 4, 0);
    g2->addWidget(texte13, 4, 1, 1, 3);
    g2->setColumnStretch(1, 1);
    g2->setColumnStretch(3, 1);

    auto *tout = new QVBoxLayout(this);
    tout->setContentsMargins(4, 4, 4, 4);
    tout->setSpacing(2);
    tout->addLayout(rangeeBoutons());
    tout->addWidget(Cadre1);
    tout->addWidget(Cadre2);
    tout->addWidget(Data1);
    tout->addStretch(1);
}

void fcontact::appliquerTermes()
{
    Etiquette_type->setText(QStringLiteral("Type ") + terme(5) + QStringLiteral(" :"));
}

QWidget *fcontact::premierControle() const
{
    return Box1;
}

void fcontact::ControleSaisie()
{
    etat().EtatControle = 0;
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("contact")), texte0);
    if (!dansListe(*m_titre))
        return echec(QStringLiteral("Titre inconnu"), Box1);
    if (!dansListe(*m_type))
        return echec(termesPerso() ? QStringLiteral("Type de ") + terme(5) + QStringLiteral(" invalide")
                                   : QStringLiteral("Type de contact inconnu"),
                     Box2);
    if (plat::RTrim(texte3->text()).isEmpty())
        return echec(termesPerso() ? QStringLiteral("Vous devez saisir un nom de ") + terme(5)
                                   : QStringLiteral("Vous devez saisir un nom de contact"),
                     texte3);
}

void fcontact::ControleReferences()
{
    etat().EtatControle = 0;
    // This window's reason starts with a small letter, unlike the others.
    referencee(QStringLiteral("repertorier"), QStringLiteral("contact"),
               QStringLiteral("des références existent"));
}
