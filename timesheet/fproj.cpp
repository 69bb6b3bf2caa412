/*
 * Edits one record of the table projets and checks what was typed in it. The constructor ties
 * input fields to database fields in three frames. appliquerTermes then rewords the labels with
 * the program's own terms, chargementPropre shows the time unit, and preremplirNouveau proposes
 * dates and figures for a new record. ControleSaisie and ControleReferences both start by setting
 * the shared etat().EtatControle to Passe; in ControleSaisie the first failed check goes to echec
 * with its message and the field concerned, and ends the run.
 */
#include "timesheet/fproj.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/values/dates.h"
#include "platform/values/horloge.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Gathers the fixed settings that the base class needs before the constructor can create any
// field, which is why this is a free function and not a method.
FenetreFiche::Valeurs valeursProjets()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("fproj");
    v.titre = QStringLiteral("Projets");
    v.table = QStringLiteral("projets");
    v.cle = QStringLiteral("projet");
    v.legende = QStringLiteral("Projets");
    v.libelleCle = QStringLiteral("Projet :");
    // Same index as the terme(2) read in appliquerTermes, so the two have to change together.
    v.terme = 2;
    v.gauche = 570;
    v.haut = 145;
    v.largeur = 8260;
    v.hauteur = 7000;
    // The individuals' lists are filled once, when the window loads.
    v.listesAChaqueActivation = false;
    return v;
}

QString aujourdhui()
{
    return plat::dateCourte(plat::aujourdhui(), etat().SepDate);
}

// Joins the parts with the separator from etat(), as aujourdhui does, so that both write dates
// alike: with "/" and "2024" it gives "31/12/2024".
QString finDAnnee(const QString &annee)
{
    return QStringLiteral("31") + etat().SepDate + QStringLiteral("12") + etat().SepDate + annee;
}

} // namespace

fproj::fproj(QWidget *parent) : FicheRapport(valeursProjets(), parent)
{
    auto *cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g = grille(cadre1);
    // The key takes row 0 of the first frame, so the fields added below start at row 1.
    placerCle(g, 0);
    Etiquette_client = etiquette(QStringLiteral("Donneur d'ordres :"));
    g->addWidget(Etiquette_client, 1, 0);
    texte1 = champ(QStringLiteral("texte1"), QStringLiteral("donneur"), 8, Etiquette_client);
    g->addWidget(texte1, 1, 1);
    Etiquette_type = etiquette(QStringLiteral("Type de projet :"));
    g->addWidget(Etiquette_type, 2, 0);
    texte2 = champ(QStringLiteral("texte2"), QStringLiteral("type_de_projet"), 2, Etiquette_type);
    g->addWidget(texte2, 2, 1);
    majusculesALaSaisie(texte1);
    majusculesALaSaisie(texte2);

    auto *cadre2 = cadre(QStringLiteral("Cadre2"));
    QGridLayout *g2 = grille(cadre2);
    Etiquette_intitule = etiquette(QStringLiteral("Intitulé du projet :"));
    g2->addWidget(Etiquette_intitule, 0, 0);
    texte3 = champ(QStringLiteral("texte3"), QStringLiteral("intitule"), 30, Etiquette_intitule);
    g2->addWidget(texte3, 0, 1, 1, 3);
    Etiquette_description = etiquette(QStringLiteral("Description du projet :"));
    g2->addWidget(Etiquette_description, 1, 0);
    texte4 =
        champ(QStringLiteral("texte4"), QStringLiteral("descriptif_1"), 50, Etiquette_description);
    g2->addWidget(texte4, 1, 1, 1, 3);
    // Second description line, stored in its own database field. It has no visible label, hence
    // the accessible name set just after for screen readers.
    texte5 =
        champ(g2, 2, 1, QString(), QStringLiteral("texte5"), QStringLiteral("descriptif_2"), 50, 3);
    texte5->setAccessibleName(QStringLiteral("Description, suite"));
    Etiquette_responsable = etiquette(QStringLiteral("Responsable du projet :"));
    // comboCode returns a reference and its address is kept, so the ComboCode must stay at the
    // same place in memory as long as this window uses it. ControleSaisie reads it again through
    // m_responsable.
    m_responsable = &comboCode(QStringLiteral("Box11"), QStringLiteral("texte11"),
                               QStringLiteral("responsable"), 30, QStringLiteral("RESPONSABLE"),
                               QStringLiteral("individus"), QStringLiteral("individu"),
                               QStringLiteral("nom"), Etiquette_responsable, QString(), false);
    auto *lSignataire = etiquette(QStringLiteral("Signataire :"));
    // Offers the same list as the responsible, the table individus, but the chosen code goes to
    // the field individu of the project.
    m_signataire = &comboCode(QStringLiteral("Box13"), QStringLiteral("Texte13"),
                              QStringLiteral("individu"), 8, QStringLiteral("INDIVIDUS"),
                              QStringLiteral("individus"), QStringLiteral("individu"),
                              QStringLiteral("nom"), lSignataire, QString(), false);
    // These four members are only shortcuts to widgets already held by the two ComboCode
    // structures: the visible box and the hidden field bound to the database.
    Box11 = m_responsable->combo;
    texte11 = m_responsable->cache;
    Box13 = m_signataire->combo;
    Texte13 = m_signataire->cache;
    placer(g2, 3, Etiquette_responsable, *m_responsable);
    placer(g2, 4, lSignataire, *m_signataire);
    texte12 = champ(g2, 5, 1, QStringLiteral("Lettre type :"), QStringLiteral("texte12"),
                    QStringLiteral("lettre_type"), 12);
    // The creation date is bound like the other fields but is placed in no grid and hidden. The
    // user doesn't see it; preremplirNouveau gives it its value for a new project.
    texte10 = champ(QStringLiteral("texte10"), QStringLiteral("date_creation"), 10, nullptr);
    texte10->hide();

    auto *cadre3 = cadre(QStringLiteral("Cadre3"));
    QGridLayout *g3 = grille(cadre3);
    texte14 = champ(g3, 0, 1, QStringLiteral("Date début :"), QStringLiteral("texte14"),
                    QStringLiteral("date_debut"), 10);
    texte15 = champ(g3, 0, 3, QStringLiteral("Date fin :"), QStringLiteral("texte15"),
                    QStringLiteral("date_fin"), 10);
    texte6 = champ(g3, 1, 1, QStringLiteral("Temps prévu :"), QStringLiteral("texte6"),
                   QStringLiteral("temps_prevu"), 8);
    texte6->setAlignment(Qt::AlignRight);
    // Stays empty here because the unit comes from etat() and is written by chargementPropre.
    unit = etiquette(QString());
    unit->setObjectName(QStringLiteral("unit"));
    g3->addWidget(unit, 1, 2);
    // One budget has two bound fields, one in francs and one in euros. preremplirNouveau fills the
    // franc field and ControleSaisie tests that same field.
    const auto budget = paireMontants(g3, 2, 1, QStringLiteral("Budget prévu :"),
                                      QStringLiteral("texte7"), QStringLiteral("budget"),
                                      QStringLiteral("Texte7E"), QStringLiteral("budget_Euro"), 12);
    texte7 = budget.francs;
    Texte7E = budget.euros;
    Etiquette_debours = etiquette(QStringLiteral("Compte de débours :"));
    g3->addWidget(Etiquette_debours, 3, 0);
    texte9 = champ(QStringLiteral("texte9"), QStringLiteral("cpt_debours"), 8, Etiquette_debours);
    g3->addWidget(texte9, 3, 1);
    texte8 = champ(g3, 3, 3, QStringLiteral("Compte analytique :"), QStringLiteral("texte8"),
                   QStringLiteral("analytique"), 6);
    texte16 = champ(g3, 4, 1, QStringLiteral("Date cloture :"), QStringLiteral("texte16"),
                    QStringLiteral("cloture"), 10);

    disposer({cadre1, cadre2, cadre3});
}

// Replaces the labels set by the constructor. The term is put straight after the first word, with
// no "du" or "de" added: if terme(2) is "chantier", the type label reads "Type chantier :".
void fproj::appliquerTermes()
{
    const QString projet = terme(2);
    Etiquette_client->setText(terme(3) + QStringLiteral(" :"));
    Etiquette_type->setText(QStringLiteral("Type ") + projet + QStringLiteral(" :"));
    Etiquette_intitule->setText(QStringLiteral("Intitulé ") + projet + QStringLiteral(" :"));
    Etiquette_description->setText(QStringLiteral("Description ") + projet + QStringLiteral(" :"));
    Etiquette_responsable->setText(QStringLiteral("Responsable ") + projet + QStringLiteral(" :"));
    // The order matters: Initiale is written before CalculerElision runs, and Elision is read only
    // after it, to build the label below.
    etat().Initiale = terme(6).left(1);
    CalculerElision();
    // No space is added between Elision and the term, so Elision has to bring its own space or
    // apostrophe.
    Etiquette_debours->setText(QStringLiteral("Compte ") + etat().Elision + terme(6) +
                               QStringLiteral(" :"));
}

void fproj::chargementPropre()
{
    unit->setText(QStringLiteral("(En ") + etat().Unite + QStringLiteral(")"));
}

// Client, type, title and the two individuals are left for the user, and ControleSaisie refuses
// the project while the first three are blank. The zeros are there because planned time and budget
// must be numeric.
void fproj::preremplirNouveau()
{
    const QString annee = QString::number(plat::aujourdhui().year());
    texte10->setText(aujourdhui());
    texte14->setText(aujourdhui());
    // Keeps the century and replaces the last two digits, so a project is open-ended by default:
    // 2024 gives "20" + "99", that is the end of 2099. The closing date below takes the end of the
    // current year instead.
    texte15->setText(finDAnnee(annee.left(2) + QStringLiteral("99")));
    texte6->setText(QStringLiteral("0"));
    texte7->setText(QStringLiteral("0"));
    texte16->setText(finDAnnee(annee));
}

// Returns false once the failure has been reported, so that the caller can stop at the first bad
// date. debut is the subject of the message, completed here by "doit être au format", so it must
// be a phrase such as "La date de fin de projet". parDefaut is handed to dateRelue along with the
// field.
bool fproj::controlerDate(QLineEdit *champ, const QString &debut, const QString &parDefaut)
{
    if (dateRelue(champ, parDefaut))
        return true;
    echec(debut + QStringLiteral("\ndoit être au format jj/mm/aaaa !"), champ);
    return false;
}

// Tests run in the order of the screen, except that the dates come before planned time and budget.
// Each failure returns at once, so the user gets one message at a time. A field holding only
// spaces counts as empty.
void fproj::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
    auto vide = [](const QLineEdit *e) { return plat::RTrim(e->text()).isEmpty(); };
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("projet")), texte0);
    if (vide(texte1))
        return echec(QStringLiteral("Vous devez saisir un donneur d'ordre"), texte1);
    if (vide(texte2))
        return echec(QStringLiteral("Vous devez saisir un type de projet"), texte2);
    if (vide(texte3))
        return echec(QStringLiteral("Vous devez saisir un intitulé de projet"), texte3);
    // The visible box is passed to echec, not texte11, because the field holding the code is
    // hidden.
    if (!dansListe(*m_responsable))
        return echec(QStringLiteral("Responsable inconnu"), Box11);
    if (!dansListe(*m_signataire))
        return echec(QStringLiteral("Signataire inconnu"), Box13);
    if (!controlerDate(texte14, QStringLiteral("La date de début de projet"), aujourdhui()))
        return;
    if (!controlerDate(texte15, QStringLiteral("La date de fin de projet"), aujourdhui()))
        return;
    // The default is the end of the current year, the same value preremplirNouveau proposes,
    // whereas the start and end dates use today.
    if (!controlerDate(texte16, QStringLiteral("La date  de cloture"),
                       finDAnnee(QString::number(plat::aujourdhui().year()))))
        return;
    if (!plat::IsNumeric(texte6->text()))
        return echec(QStringLiteral("Le temps prévu doit être numérique"), texte6);
    // The value tested is the franc field, but the field given to echec comes from monnaies(),
    // since the budget has two input fields.
    if (!plat::IsNumeric(texte7->text()))
        return echec(QStringLiteral("Le budget prévu doit être numérique"), monnaies()->affichee());
}

// Resets the result first, so that the outcome of an earlier check doesn't carry over, then looks
// for sheets that name this project through their field projet.
void fproj::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    feuillesReferencent(QStringLiteral("projet"));
}
