/*
 * Describes the societes table to FenetreFiche: valeursSocietes gives the table, key and titles,
 * and the constructor lays out three frames whose fields name the columns they show.
 * chargementPropre adapts the window to the invoicing setting, and appliquerTermes puts the firm's
 * own word on the legal form. ControleSaisie tests what was typed, while ControleReferences looks
 * for rows in other tables that use the company. Both start from a passed state in
 * etat().EtatControle and supply the message for each obstacle.
 */
#include "masterdata/fsociete.h"
#include "commun/etat.h"
#include "platform/ui/combosaisie.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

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
    // Height with all three frames present; chargementPropre lowers it by 1095, to 5500, when the
    // invoicing frame is hidden.
    v.hauteur = 6595;
    return v;
}

fsociete::fsociete(QWidget *parent) : FenetreFiche(valeursSocietes(), parent)
{
    // Identity
    Cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g1 = grille(Cadre1);
    placerCle(g1, 0);
    Etiquette_forme = etiquette(QStringLiteral("Forme :"));
    // comboCode returns a reference and m_forme keeps its address, so that object must stay in
    // place as long as the window uses it. Box1 and texte1 are shortcuts to its combo and hidden
    // field; ControleSaisie tests m_forme and names Box1 as the control at fault.
    m_forme = &comboCode(QStringLiteral("Box1"), QStringLiteral("texte1"), QStringLiteral("forme"),
                         6, QStringLiteral("FORMES"), QStringLiteral("formes"),
                         QStringLiteral("forme"), QStringLiteral("libelle_forme"), Etiquette_forme,
                         QStringLiteral("pour_societe"));
    Box1 = m_forme->combo;
    texte1 = m_forme->cache;
    placer(g1, 1, Etiquette_forme, *m_forme);
    // The two capital boxes at the same place, the switch beside them.
    Texte12 = champ(g1, 2, 1, QStringLiteral("Capital :"), QStringLiteral("Texte12"),
                    QStringLiteral("capital"), 12);
    Texte15 =
        champ(g1, 2, 1, QString(), QStringLiteral("Texte15"), QStringLiteral("capital_Euro"), 12);
    // Both boxes need the alignment, since they share one cell and either can be the one
    // displayed.
    Texte12->setAlignment(Qt::AlignRight);
    Texte15->setAlignment(Qt::AlignRight);
    // A row shown has its capital reformatted, never converted.
    Monnaies::Options capital;
    capital.formatAffiche = true;
    interrupteurMonnaie(Texte12, Texte15, capital);
    g1->addWidget(Voir, 2, 2);
    Texte11 = champ(g1, 3, 1, QStringLiteral("RCS :"), QStringLiteral("Texte11"),
                    QStringLiteral("rcs_soc"), 30, 3);
    texte9 = champ(g1, 4, 1, QStringLiteral("Numéro SIRET :"), QStringLiteral("texte9"),
                   QStringLiteral("siret_soc"), 14);
    texte10 = champ(g1, 4, 3, QStringLiteral("Code APE :"), QStringLiteral("texte10"),
                    QStringLiteral("ape_soc"), 4);

    // Address
    Cadre2 = cadre(QStringLiteral("Cadre2"));
    QGridLayout *g2 = grille(Cadre2);
    texte2 = champ(g2, 0, 1, QStringLiteral("Raison sociale :"), QStringLiteral("texte2"),
                   QStringLiteral("raison_soc"), 30, 3);
    texte3 = champ(g2, 1, 1, QStringLiteral("Adresse :"), QStringLiteral("texte3"),
                   QStringLiteral("adresse_1_soc"), 30, 3);
    texte4 = champ(g2, 2, 1, QString(), QStringLiteral("texte4"), QStringLiteral("adresse_2_soc"),
                   30, 3);
    texte5 =
        champ(g2, 3, 1, QString(), QStringLiteral("texte5"), QStringLiteral("code_postal_soc"), 6);
    texte6 =
        champ(g2, 3, 2, QString(), QStringLiteral("texte6"), QStringLiteral("ville_soc"), 30, 2);
    // These fields have no caption of their own, so the accessible name is what tells a screen
    // reader which part of the address it is on.
    texte4->setAccessibleName(QStringLiteral("Adresse, suite"));
    texte5->setAccessibleName(QStringLiteral("Code postal"));
    texte6->setAccessibleName(QStringLiteral("Ville"));
    texte7 = champ(g2, 4, 1, QStringLiteral("Téléphone :"), QStringLiteral("texte7"),
                   QStringLiteral("telephone_soc"), 12);
    texte8 = champ(g2, 4, 3, QStringLiteral("Fax :"), QStringLiteral("texte8"),
                   QStringLiteral("fax_soc"), 12);

    // Invoicing
    Cadre3 = cadre(QStringLiteral("Cadre3"));
    QGridLayout *g3 = grille(Cadre3);
    Texte13 = champ(g3, 0, 1, QStringLiteral("Lettre chrono :"), QStringLiteral("Texte13"),
                    QStringLiteral("lettre_chrono"), 1);
    Texte14 = champ(g3, 1, 1, QStringLiteral("Clause pour factures :"), QStringLiteral("Texte14"),
                    QStringLiteral("clause"), 80, 3);

    disposer({Cadre1, Cadre2, Cadre3});
}

void fsociete::appliquerTermes()
{
    // The same term opens the error message in ControleSaisie, which keeps label and message in
    // step.
    Etiquette_forme->setText(terme(7) + QStringLiteral(" :"));
}

void fsociete::chargementPropre()
{
    // Case does not matter: "non" and "Non" hide the frame, while an empty or different value
    // keeps it.
    if (etat().AutFacturation.toUpper() == QLatin1String("NON")) {
        // The letter and clause stay in the rows; only the frame goes.
        Cadre3->hide();
        setHauteur(5500);
    }
}

QWidget *fsociete::premierControle() const
{
    return Box1;
}

// The first failed test leaves through echec, so one message is given at a time, in the order key,
// legal form, name.
void fsociete::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
    if (cleVide())
        return echec(messageCodeVide(QStringLiteral("société")), texte0);
    if (!dansListe(*m_forme))
        return echec(termesPerso() ? terme(7) + QStringLiteral(" invalide")
                                   : QStringLiteral("Forme juridique inconnue"),
                     Box1);
    // RTrim makes a name of spaces alone count as missing.
    if (plat::RTrim(texte2->text()).isEmpty())
        return echec(QStringLiteral("Vous devez saisir une raison sociale"), texte2);
}

void fsociete::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    const QString existent = QStringLiteral("Des références existent");
    // Each entry gives a table, its column holding the company code and the message for that case.
    // Clients and individuals share the general wording, while invoices and operations have their
    // own. A further table that stores company codes must be added here to be taken into account.
    referencee({{QStringLiteral("donneurs"), QStringLiteral("societe"), existent},
                {QStringLiteral("factures"), QStringLiteral("societe"),
                 QStringLiteral("Des factures existent")},
                {QStringLiteral("individus"), QStringLiteral("societe"), existent},
                {QStringLiteral("operations"), QStringLiteral("societe"),
                 termesPerso() ? QStringLiteral("Des ") + terme(8) + QStringLiteral(" existent")
                               : QStringLiteral("Des opérations existent")}});
}
