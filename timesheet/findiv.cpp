/*
 * Builds the record window for the individuals table, its fields tied to columns, and adds the
 * individual's own checks and an import menu to the shared record window. The constructor lays
 * everything out with the menu bar hidden; Form_Load then runs the shared load before choosing
 * whether the bar shows. Captions that depend on the program's terms or unit are filled in later
 * by appliquerTermes and chargementPropre. Both control methods report through
 * etat().EtatControle, set to Passe at the start and changed by a refusal.
 */
#include "timesheet/findiv.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/registrerapport.h"
#include "commun/etat.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

// Window heights without and with the menu bar: the second adds 230 for it. montrerImporter picks
// between them.
constexpr int kHauteur = 4470;
constexpr int kHauteurAvecMenu = 4700;

// The description handed to the shared record window. consultation and resteEnSaisieSurRefus are
// not set here because the FicheRapport constructor fills them in on its way to FenetreFiche.
FenetreFiche::Valeurs valeursIndividus()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("findiv");
    v.titre = QStringLiteral("Individus");
    v.table = QStringLiteral("individus");
    v.cle = QStringLiteral("individu");
    v.legende = QStringLiteral("Individus");
    v.libelleCle = QStringLiteral("Individu :");
    v.terme = 4;
    v.gauche = 1200;
    v.haut = 1545;
    v.largeur = 7650;
    v.hauteur = kHauteur;
    return v;
}

} // namespace

findiv::findiv(QWidget *parent) : FicheRapport(valeursIndividus(), parent)
{
    auto *cadre1 = cadre(QStringLiteral("Cadre1"));
    cadre1->setFlat(true);
    QGridLayout *g = grille(cadre1);
    placerCle(g, 0);
    texte8 = champ(g, 0, 3, QStringLiteral("Statut :"), QStringLiteral("texte8"),
                   QStringLiteral("statut"), 2);
    // Kept as a member, like Etiquette_type below, because appliquerTermes rewrites its text; the
    // other field labels stay as built.
    Etiquette_societe = etiquette(QStringLiteral("Société :"));
    g->addWidget(Etiquette_societe, 1, 0);
    texte1 = champ(QStringLiteral("texte1"), QStringLiteral("societe"), 8, Etiquette_societe);
    g->addWidget(texte1, 1, 1);
    texte2 = champ(g, 2, 1, QStringLiteral("Titre :"), QStringLiteral("texte2"),
                   QStringLiteral("titre"), 4);
    Etiquette_type = etiquette(QStringLiteral("Type d'individu :"));
    g->addWidget(Etiquette_type, 3, 0);
    texte3 = champ(QStringLiteral("texte3"), QStringLiteral("type_individu"), 2, Etiquette_type);
    g->addWidget(texte3, 3, 1);
    // Company, title and individual type only; surname and first name are left out of this
    // treatment.
    for (QLineEdit *e : {texte1, texte2, texte3})
        majusculesALaSaisie(e);
    texte4 = champ(g, 4, 1, QStringLiteral("Nom :"), QStringLiteral("texte4"),
                   QStringLiteral("nom"), 30, 3);
    texte5 = champ(g, 5, 1, QStringLiteral("Prénom :"), QStringLiteral("texte5"),
                   QStringLiteral("prenom"), 30, 3);

    // One rate held in two columns, tarif_usuel in francs and tarif_Euro in euros. ControleSaisie
    // tests the francs field but puts the focus on whichever of the pair is displayed.
    const auto tarif = paireMontants(g, 6, 1, QStringLiteral("Tarif usuel :"),
                                     QStringLiteral("texte6"), QStringLiteral("tarif_usuel"),
                                     QStringLiteral("Texte9"), QStringLiteral("tarif_Euro"), 10);
    texte6 = tarif.francs;
    Texte9 = tarif.euros;
    // Empty until chargementPropre writes the unit, since the text comes from the settings.
    unit = etiquette(QString());
    unit->setObjectName(QStringLiteral("unit"));
    g->addWidget(unit, 6, 3);
    texte7 = champ(g, 7, 1, QStringLiteral("Taux présence :"), QStringLiteral("texte7"),
                   QStringLiteral("taux_presence"), 5);
    texte7->setAlignment(Qt::AlignRight);
    g->addWidget(etiquette(QStringLiteral("%")), 7, 2);

    barreMenus = new QMenuBar(this);
    mImporter = barreMenus->addMenu(QStringLiteral("&Importer"));
    mImporter->setObjectName(QStringLiteral("mImporter"));
    auto element = [this](const char *nom, const QString &legende, const QString &fenetre) {
        QAction *a = mImporter->addAction(legende);
        a->setObjectName(QString::fromLatin1(nom));
        // The window name is stored on the item as well as captured by the click, so that
        // chargementPropre can look each item up in the registry without a second list of names.
        a->setData(fenetre);
        connect(a, &QAction::triggered, this, [this, fenetre] { importer(fenetre); });
        return a;
    };
    mImpIndividus = element("mImpIndividus", QStringLiteral("Importation &Individus..."),
                            QStringLiteral("ImportIndividus"));
    mImpProjets = element("mImpProjets", QStringLiteral("Importation &Projets..."),
                          QStringLiteral("ImportProjets"));
    mImpTaches = element("mImpTaches", QStringLiteral("Importation &Tâches..."),
                         QStringLiteral("ImportTaches"));
    mImpAssoc = element("mImpAssoc", QStringLiteral("Importation &Associations..."),
                        QStringLiteral("ImportAssociations"));

    disposer({cadre1});
    layout()->setMenuBar(barreMenus);
    // Hidden until Form_Load has run: whether it shows depends on the table's content, which
    // montrerImporter reads.
    barreMenus->hide();
}

// Puts the program's terms into the captions. With terme(1) equal to "Société", the company label
// reads "Société :". The associations item uses no term and keeps the caption given at
// construction.
void findiv::appliquerTermes()
{
    Etiquette_societe->setText(terme(1) + QStringLiteral(" :"));
    Etiquette_type->setText(QStringLiteral("Type ") + terme(4) + QStringLiteral(" :"));
    mImpIndividus->setText(QStringLiteral("Importation ") + terme(4) + QStringLiteral("..."));
    mImpProjets->setText(QStringLiteral("Importation ") + terme(2) + QStringLiteral("..."));
    mImpTaches->setText(QStringLiteral("Importation ") + terme(11) + QStringLiteral("..."));
}

void findiv::chargementPropre()
{
    unit->setText(QStringLiteral("(Par ") + etat().Unite + QStringLiteral(")"));
    // An import whose window is not registered is greyed, so importer is not reached from the menu
    // with a name the registry lacks.
    for (QAction *a : mImporter->actions())
        a->setEnabled(registre::estEnregistree(a->data().toString()));
}

void findiv::Form_Load()
{
    // The shared load comes first because montrerImporter questions donnees about its rows.
    FicheRapport::Form_Load();
    montrerImporter();
}

void findiv::montrerImporter()
{
    // The imports write the copies of the timesheet database: only when the program runs on
    // its own, and only while the copy of the individuals is empty when the window opens. It
    // is decided here alone, so that one visit can import all four files in turn.
    m_importer = !basesDifferentes() && donnees->estVide();
    // The bar and the height follow the same flag, so the extra height is there only when the bar
    // is.
    barreMenus->setVisible(m_importer);
    setHauteur(m_importer ? kHauteurAvecMenu : kHauteur);
}

// Opens the import window by its registry name, then refreshes through the same handler as the
// refresh button so that rows just imported can appear.
void findiv::importer(const QString &fenetre)
{
    registre::ouvrirModal(fenetre);
    Cde_Actu_Click();
}

// Starting values for a new individual: a rate of 0 and a presence of 100 both pass
// ControleSaisie, while the code, company, title, type and surname must still be typed.
void findiv::preremplirNouveau()
{
    texte6->setText(QStringLiteral("0"));
    texte7->setText(QStringLiteral("100"));
}

// The checks run in a fixed order and the first failure ends the method, so the user gets one
// message and the focus on the control to correct. Status and first name are not required.
void findiv::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
    // Trailing blanks are dropped first, so a field holding only spaces counts as empty.
    auto vide = [](const QLineEdit *e) { return plat::RTrim(e->text()).isEmpty(); };
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("individu")), texte0);
    if (vide(texte1))
        return echec(QStringLiteral("Vous devez saisir un code société"), texte1);
    if (vide(texte2))
        return echec(QStringLiteral("Vous devez saisir un titre"), texte2);
    if (vide(texte3))
        return echec(QStringLiteral("Vous devez saisir un type d'individu"), texte3);
    if (vide(texte4))
        return echec(QStringLiteral("Vous devez saisir un nom"), texte4);
    if (!plat::IsNumeric(texte6->text()))
        return echec(QStringLiteral("Le tarif doit être numérique"), monnaies()->affichee());
    if (!plat::IsNumeric(texte7->text()))
        return echec(QStringLiteral("Le taux doit être numérique"), texte7);
    // Read only after IsNumeric has accepted the text. Both bounds are allowed: 0 and 100 pass, -1
    // and 101 are refused.
    const double taux = plat::Val(texte7->text());
    if (taux < 0 || taux > 100)
        return echec(QStringLiteral("Le taux doit être compris entre 0 et 100 %"), texte7);
}

// Decides whether the individual may be deleted. Sheets are searched before projects, and a hit
// there ends the method, so a single reason is given. feuillesReferencent also returns true when
// the timesheet database cannot be opened, having already set Refuse.
void findiv::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    if (feuillesReferencent(QStringLiteral("individu")))
        return;
    // Builds the reason shown for a project. For the role "signataire" it gives "Des projets
    // existent (signataire)", or, with custom terms and terme(2) equal to "Chantiers", "Des
    // références Chantiers existent (signataire)".
    auto raison = [](const QString &role) {
        return (termesPerso() ? QStringLiteral("Des références ") + terme(2)
                              : QStringLiteral("Des projets")) +
               QStringLiteral(" existent (") + role + QLatin1Char(')');
    };
    // The same table is searched on two columns because a project can name an individual as
    // signatory or as person in charge.
    referencee({{QStringLiteral("projets"), QStringLiteral("individu"),
                 raison(QStringLiteral("signataire"))},
                {QStringLiteral("projets"), QStringLiteral("responsable"),
                 raison(QStringLiteral("responsable"))}});
}
