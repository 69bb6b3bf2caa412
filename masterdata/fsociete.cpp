#include "masterdata/fsociete.h"
#include "shell/etat.h"
#include "platform/ui/combosaisie.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

static FenetreFiche::Valeurs valeursSocietes()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("fsociete");
    v.titre = QStringLiteral("Sociétés");
    v.table = QStringLiteral("societes");
    v.cle = QStringLiteral("societe");
    v.largeurCle = 8;
    v.legende = QStringLiteral("Sociétés");
    v.libelleCle = QStringLiteral("Société :");
    v.terme = 1;
    v.hauteur = 6595;
    return v;
}

fsociete::fsociete(QWidget *parent) : FenetreFiche(valeursSocietes(), parent)
{
    auto etiquette = [this](const char *texte) { return new QLabel(QString::fromUtf8(texte), this); };

    // Identity
    Cadre1 = new QGroupBox(this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    auto *g1 = new QGridLayout(Cadre1);
    g1->addWidget(etiquetteCle, 0, 0);
    g1->addWidget(zoneCle(), 0, 1);

    Etiquette_forme = etiquette("Forme :");
    m_forme = &comboCode(QStringLiteral("Box1"), QStringLiteral("texte1"), QStringLiteral("forme"), 6,
                         QStringLiteral("FORMES"), QStringLiteral("formes"), QStringLiteral("forme"),
                         QStringLiteral("libelle_forme"), Etiquette_forme,
                         QStringLiteral("pour_societe"));
    Box1 = m_forme->combo;
    texte1 = m_forme->cache;
    g1->addWidget(Etiquette_forme, 1, 0);
    g1->addWidget(Box1, 1, 1);
    g1->addWidget(m_forme->libelle, 1, 2, 1, 2);

    auto *lCapital = etiquette("Capital :");
    Texte12 = champ(QStringLiteral("Texte12"), QStringLiteral("capital"), 12, lCapital);
    Texte15 = champ(QStringLiteral("Texte15"), QStringLiteral("capital_Euro"), 12, nullptr);
    Texte12->setAlignment(Qt::AlignRight);
    Texte15->setAlignment(Qt::AlignRight);
    interrupteurMonnaie(Texte12, Texte15, true, true);
    auto *capital = new QWidget(this);
    auto *gc = new QGridLayout(capital);
    gc->setContentsMargins(0, 0, 0, 0);
    gc->addWidget(Texte12, 0, 0);
    gc->addWidget(Texte15, 0, 0);
    g1->addWidget(lCapital, 2, 0);
    g1->addWidget(capital, 2, 1);
    g1->addWidget(Voir, 2, 2);

    auto *lRcs = etiquette("RCS :");
    Texte11 = champ(QStringLiteral("Texte11"), QStringLiteral("rcs_soc"), 30, lRcs);
    g1->addWidget(lRcs, 3, 0);
    g1->addWidget(Texte11, 3, 1, 1, 3);
    auto *lSiret = etiquette("Numéro SIRET :");
    texte9 = champ(QStringLiteral("texte9"), QStringLiteral("siret_soc"), 14, lSiret);
    auto *lApe = etiquette("Code APE :");
    texte10 = champ(QStringLiteral("texte10"), QStringLiteral("ape_soc"), 4, lApe);
    g1->addWidget(lSiret, 4, 0);
    g1->addWidget(texte9, 4, 1);
    g1->addWidget(lApe, 4, 2);
    g1->addWidget(texte10, 4, 3);
    g1->setColumnStretch(1, 1);
    g1->setColumnStretch(3, 1);

    // Address
    Cadre2 = new QGroupBox(this);
    Cadre2->setObjectName(QStringLiteral("Cadre2"));
    auto *g2 = new QGridLayout(Cadre2);
    auto *lRaison = etiquette("Raison sociale :");
    texte2 = champ(QStringLiteral("texte2"), QStringLiteral("raison_soc"), 30, lRaison);
    g2->addWidget(lRaison, 0, 0);
    g2->addWidget(texte2, 0, 1, 1, 3);
    auto *lAdresse = etiquette("Adresse :");
    texte3 = champ(QStringLiteral("texte3"), QStringLiteral("adresse_1_soc"), 30, lAdresse);
    texte4 = champ(QStringLiteral("texte4"), QStringLiteral("adresse_2_soc"), 30, nullptr);
    texte5 = champ(QStringLiteral("texte5"), QStringLiteral("code_postal_soc"), 6, nullptr);
    texte6 = champ(QStringLiteral("texte6"), QStringLiteral("ville_soc"), 30, nullptr);
    g2->addWidget(lAdresse, 1, 0);
    g2->addWidget(texte3, 1, 1, 1, 3);
    g2->addWidget(texte4, 2, 1, 1, 3);
    g2->addWidget(texte5, 3, 1);
    g2->addWidget(texte6, 3, 2, 1, 2);
    auto *lTel = etiquette("Téléphone :");
    texte7 = champ(QStringLiteral("texte7"), QStringLiteral("telephone_soc"), 12, lTel);
    auto *lFax = etiquette("Fax :");
    texte8 = champ(QStringLiteral("texte8"), QStringLiteral("fax_soc"), 12, lFax);
    g2->addWidget(lTel, 4, 0);
    g2->addWidget(texte7, 4, 1);
    g2->addWidget(lFax, 4, 2);
    g2->addWidget(texte8, 4, 3);
    g2->setColumnStretch(1, 1);
    g2->setColumnStretch(3, 1);

    // Invoicing
    Cadre3 = new QGroupBox(this);
    Cadre3->setObjectName(QStringLiteral("Cadre3"));
    auto *g3 = new QGridLayout(Cadre3);
    auto *lLettre = etiquette("Lettre chrono :");
    Texte13 = champ(QStringLiteral("Texte13"), QStringLiteral("lettre_chrono"), 1, lLettre);
    auto *lClause = etiquette("Clause pour factures :");
    Texte14 = champ(QStringLiteral("Texte14"), QStringLiteral("clause"), 80, lClause);
    g3->addWidget(lLettre, 0, 0);
    g3->addWidget(Texte13, 0, 1);
    g3->addWidget(lClause, 1, 0);
    g3->addWidget(Texte14, 1, 1, 1, 2);
    g3->setColumnStretch(2, 1);

    auto *tout = new QVBoxLayout(this);
    tout->setContentsMargins(4, 4, 4, 4);
    tout->setSpacing(2);
    tout->addLayout(rangeeBoutons());
    tout->addWidget(Cadre1);
    tout->addWidget(Cadre2);
    tout->addWidget(Cadre3);
    tout->addWidget(Data1);
    tout->addStretch(1);
}

void fsociete::appliquerTermes()
{
    Etiquette_forme->setText(terme(7) + QStringLiteral(" :"));
}

void fsociete::chargementPropre()
{
    if (etat().AutFacturation.toUpper() == QLatin1String("NON")) {
        // The letter and clause stay in the rows; only the frame goes.
        Cadre3->hide();
        setHauteur(5500);
    }
}

void fsociete::repositionDebut()
{
    etat().EtatControle = 99;
    for (QLineEdit *b : {Texte12, Texte15}) {
        if (const auto m = plat::lireMonnaie(b->text()))
            b->setText(plat::Trim(plat::Format(*m, plat::MotifMontant)));
    }
    etat().EtatControle = 0;
}

QWidget *fsociete::premierControle() const
{
    return Box1;
}

void fsociete::ControleSaisie()
{
    etat().EtatControle = 0;
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("société")), texte0);
    if (!dansListe(*m_forme))
        return echec(termesPerso() ? terme(7) + QStringLiteral(" invalide")
                                   : QStringLiteral("Forme juridique inconnue"),
                     Box1);
    if (plat::RTrim(texte2->text()).isEmpty())
        return echec(QStringLiteral("Vous devez saisir une raison sociale"), texte2);
}

void fsociete::ControleReferences()
{
    etat().EtatControle = 0;
    const QString existent = QStringLiteral("Des références existent");
    if (referencee(QStringLiteral("donneurs"), QStringLiteral("societe"), existent))
        return;
    if (referencee(QStringLiteral("factures"), QStringLiteral("societe"),
                   QStringLiteral("Des factures existent")))
        return;
    if (referencee(QStringLiteral("individus"), QStringLiteral("societe"), existent))
        return;
    referencee(QStringLiteral("operations"), QStringLiteral("societe"),
               termesPerso() ? QStringLiteral("Des ") + terme(8) + QStringLiteral(" existent")
                             : QStringLiteral("Des opérations existent"));
}
