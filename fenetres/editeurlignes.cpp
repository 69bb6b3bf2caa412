/*
 * Keeps the lines of a grid in two forms in step: the cell texts in the grid and the typed values
 * in m_lignes. Each column's format drives the conversions: afficher() turns a value into cell
 * text, celluleEditee() turns a control's content into cell text, and valeurDe() turns cell text
 * back into a value. lierLignes() has to run before lines are added, changed or removed, since
 * those methods use the grid and columns it stores. The static helpers work on a grid or a
 * database passed in, among them the replacement of a key's rows in one transaction.
 */
#include "fenetres/editeurlignes.h"
#include "fenetres/monnaies.h"
#include "commun/montants.h"
#include "commun/regletarif.h"
#include "fenetres/saisiecode.h"
#include "platform/db/base.h"
#include "platform/values/texte.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/currency.h"
#include "platform/ui/combosaisie.h"
#include "commun/etat.h"
#include "platform/ui/bouton.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

// The three widgets are the parents of the line commands, the key commands and Quitter. The
// lambdas capture this while contexte bounds the connections' life, so contexte must not outlive
// this object.
void EditeurLignes::creerCommandes(QWidget *lignes, QWidget *cle, QWidget *quitter,
                                   bool avecModifier, QObject *contexte)
{
    Cde_Ajout = plat::bouton(lignes, "Cde_Ajout", QStringLiteral("Aj&outer"));
    if (avecModifier)
        Cde_Mod = plat::bouton(lignes, "Cde_Mod", QStringLiteral("&Modifier"));
    Cde_Supp = plat::bouton(lignes, "Cde_Supp", QStringLiteral("&Supprimer"));
    Cde_Nouv = plat::bouton(lignes, "Cde_Nouv", QStringLiteral("&Nouveau"));
    Cde_Maj = plat::bouton(cle, "Cde_Maj", QStringLiteral("Mettre à &jour"));
    Cde_Aband = plat::bouton(cle, "Cde_Aband", QStringLiteral("&Abandon"));
    Cde_Quit = plat::bouton(quitter, "Cde_Quit", QStringLiteral("&Quitter"));

    QObject::connect(Cde_Ajout, &QPushButton::clicked, contexte, [this] { Cde_Ajout_Click(); });
    // Without avecModifier the button was not created, and connect() needs a real sender.
    if (Cde_Mod)
        QObject::connect(Cde_Mod, &QPushButton::clicked, contexte, [this] { Cde_Mod_Click(); });
    QObject::connect(Cde_Supp, &QPushButton::clicked, contexte, [this] { Cde_Supp_Click(); });
    QObject::connect(Cde_Nouv, &QPushButton::clicked, contexte, [this] { Cde_Nouv_Click(); });
    QObject::connect(Cde_Maj, &QPushButton::clicked, contexte, [this] { Cde_Maj_Click(); });
    QObject::connect(Cde_Aband, &QPushButton::clicked, contexte, [this] { Cde_Aband_Click(); });
    QObject::connect(Cde_Quit, &QPushButton::clicked, contexte, [this] { Cde_Quit_Click(); });
}

void EditeurLignes::dessinerColonnes(plat::Grille *g, const QList<Colonne> &colonnes,
                                     Monnaies *monnaies)
{
    for (int c = 0; c < colonnes.size(); ++c) {
        const Colonne &col = colonnes.at(c);
        if (!col.entete.isEmpty())
            g->setTexte(0, c, col.entete);
        g->setAlignementColonne(c, col.alignement);
        // A francs column hands its own width and the next column to Monnaies, so the euro column
        // must stand directly after it: francs in column 3 means euros in column 4. With a
        // Monnaies object the euro column therefore gets no width here; without one, each column
        // takes its own.
        if (col.monnaie == Monnaie::Francs && monnaies && c + 1 < colonnes.size())
            monnaies->ajouterColonnes(g, c, c + 1, col.largeur);
        else if ((col.monnaie == Monnaie::Aucune || !monnaies) && col.largeur > 0)
            g->setLargeurColonne(c, col.largeur);
    }
}

int EditeurLignes::nbLignes(const plat::Grille *g)
{
    // A grid with fewer rows than PremiereLigne counts as having no lines, not a negative number.
    return qMax(0, g->Rows() - PremiereLigne);
}

bool EditeurLignes::estLigne(const plat::Grille *g, int ligne)
{
    return ligne >= PremiereLigne && ligne < g->Rows();
}

QStringList EditeurLignes::cellules(const plat::Grille *g, int ligne, int nbColonnes)
{
    QStringList l;
    for (int c = 0; c < nbColonnes; ++c)
        l << g->texte(ligne, c);
    return l;
}

QStringList EditeurLignes::colonne(const plat::Grille *g, int c)
{
    QStringList l;
    for (int r = PremiereLigne; r < g->Rows(); ++r)
        l << g->texte(r, c);
    return l;
}

// The values in cle are bound by position, so they must follow the order of colonnesCle; two
// columns give "a = ? AND b = ?". At least one key column is needed, because the WHERE is written
// in all cases.
void EditeurLignes::supprimerRangees(const plat::Base &b, const QString &table,
                                     const QStringList &colonnesCle, const QVariantList &cle)
{
    QStringList conditions;
    for (const QString &c : colonnesCle)
        conditions << plat::Base::citer(c) + QStringLiteral(" = ?");
    b.executerModif(QStringLiteral("DELETE FROM %1 WHERE %2")
                        .arg(plat::Base::citer(table), conditions.join(QStringLiteral(" AND "))),
                    cle);
}

// ecrire() must write through the same base b to belong to this transaction. If the delete or
// ecrire() throws, valider() is not reached and the exception goes on to the caller.
void EditeurLignes::remplacerRangees(const plat::Base &b, const QString &table,
                                     const QStringList &colonnesCle, const QVariantList &cle,
                                     const std::function<void()> &ecrire)
{
    plat::Transaction t(b);
    supprimerRangees(b, table, colonnesCle, cle);
    ecrire();
    t.valider();
}

namespace {
QString motif(const QVariant &v, const QString &motif)
{
    return plat::Format(plat::Currency::fromVariant(v), motif, saisie::separateurDecimal());
}
} // namespace

// Null gives an empty cell for times, patterned amounts, rates and dates, and so does a date that
// cannot be read as ISO. Montant leaves Null to formaterMontant().
QString EditeurLignes::afficher(const Colonne &c, const QVariant &v)
{
    switch (c.format) {
    case Format::Temps:
        return v.isNull() ? QString() : saisie::imprimer(saisie::monnaie(v));
    case Format::Montant:
        return saisie::formaterMontant(v);
    case Format::MontantMotif:
        return v.isNull() ? QString() : motif(v, plat::MotifMontant);
    case Format::Taux:
        return v.isNull() ? QString() : motif(v, QStringLiteral("#,##0.00"));
    case Format::Date: {
        const auto d = v.isNull() ? std::nullopt : plat::lireDateIso(v.toString());
        return d ? plat::dateCourte(*d) : QString();
    }
    case Format::Texte:
        break;
    }
    return v.toString();
}

QVariant EditeurLignes::valeurDe(const Colonne &c, const QString &cellule)
{
    switch (c.format) {
    case Format::Texte:
        // Only a truly empty cell is concerned; blanks are kept as text. The column decides
        // whether empty is stored as Null or as an empty string, which SQL treats as different
        // values.
        if (cellule.isEmpty())
            return c.nulSiVide ? QVariant() : QVariant(QStringLiteral(""));
        return cellule;
    case Format::MontantMotif:
    case Format::Taux:
        if (const auto m = plat::Currency::fromText(cellule))
            return m->toVariant();
        return QVariant();
    // The cell holds the short date while the kept value is ISO text, the form afficher() reads
    // back.
    case Format::Date: {
        const auto d = plat::lireDate(cellule);
        return d ? QVariant(plat::dateIso(*d)) : QVariant();
    }
    case Format::Temps:
    case Format::Montant:
        break;
    }
    // Times and amounts arrive here. The blank test comes first so that an empty cell becomes Null
    // without going through the amount conversion.
    if (cellule.trimmed().isEmpty())
        return QVariant();
    return saisie::monnaie(cellule).toVariant();
}

static QString texteDe(const EditeurLignes::Colonne &c)
{
    // A code entry takes precedence over boite, and its text is read from its hidden box.
    if (c.code)
        return c.code->cache->text();
    if (auto *e = qobject_cast<QLineEdit *>(c.boite))
        return e->text();
    if (auto *l = qobject_cast<QLabel *>(c.boite))
        return l->text();
    if (auto *b = qobject_cast<plat::ComboSaisie *>(c.boite))
        return b->texte();
    return QString();
}

QString EditeurLignes::celluleEditee(const Colonne &c)
{
    const QString t = texteDe(c);
    switch (c.format) {
    case Format::Temps:
        return plat::Trim(t);
    case Format::Montant:
        return saisie::formaterMontant(t);
    case Format::MontantMotif:
    case Format::Taux:
        // The check let only numbers through; anything else stays as typed.
        if (const auto m = plat::Currency::fromText(t))
            return motif(m->toVariant(), c.format == Format::Taux ? QStringLiteral("#,##0.00")
                                                                  : plat::MotifMontant);
        return t;
    case Format::Date: {
        // The typed date is read with the application's own separator, then shown as a short date.
        // Text that cannot be read stays as typed.
        const auto d = plat::lireDate(t, etat().SepDate);
        return d ? plat::dateCourte(*d) : t;
    }
    case Format::Texte:
        break;
    }
    return t;
}

void EditeurLignes::viderBoite(const Colonne &c)
{
    if (c.code)
        c.code->vider();
    else if (auto *e = qobject_cast<QLineEdit *>(c.boite))
        e->clear();
    else if (auto *l = qobject_cast<QLabel *>(c.boite))
        l->clear();
    else if (auto *b = qobject_cast<plat::ComboSaisie *>(c.boite))
        b->setTexte(QString());
}

// ---------------------------------------------------------------- the hooks' defaults

QStringList EditeurLignes::ligneEditee() const
{
    // The result stops after the last column that has a control: with controls in columns 0, 1 and
    // 3 of 6, n is 4. Column 2 then gives an empty text, while columns 4 and 5 are absent, so
    // modifierEditee() leaves them alone.
    int n = 0;
    for (int c = 0; c < nbColonnes(); ++c)
        if (m_colonnes.at(c).boite || m_colonnes.at(c).code)
            n = c + 1;
    QStringList l;
    for (int c = 0; c < n; ++c)
        l << celluleEditee(m_colonnes.at(c));
    return l;
}

void EditeurLignes::viderLigne()
{
    for (const Colonne &c : std::as_const(m_colonnes))
        viderBoite(c);
}

QString EditeurLignes::afficherCellule(int colonne, const QVariantList &ligne) const
{
    // The hook receives the whole line, so an override can build a cell from other columns.
    // value() gives Null when the line is too short.
    return afficher(m_colonnes.at(colonne), ligne.value(colonne));
}

// ---------------------------------------------------------------- the store

QWidget *EditeurLignes::creerMontants(QWidget *parent, const QString &nomFrancs,
                                      const QString &nomEuros, int longueur, int largeur,
                                      QLineEdit *&francs, QLineEdit *&euros, QCheckBox *&voir)
{
    // To be called before lierLignes(), which passes m_monnaies on when it lays out the franc and
    // euro columns.
    m_monnaies = new Monnaies(parent);
    const Monnaies::DeuxBoites b =
        m_monnaies->creerBoites(parent, nomFrancs, nomEuros, longueur, largeur);
    francs = b.francs;
    euros = b.euros;
    voir = b.Voir;
    return b.zone;
}

void EditeurLignes::lierLignes(plat::Grille *g, const QList<Colonne> &colonnes)
{
    m_grille = g;
    m_colonnes = colonnes;
    g->setCols(nbColonnes());
    dessinerColonnes(g, m_colonnes, m_monnaies);
}

void EditeurLignes::ajouter(const QVariantList &valeurs)
{
    // Adds the values only; the matching grid row must be added by the caller, or rows and values
    // no longer correspond. Give one value per column, since modifierEditee() assigns by index.
    m_lignes << valeurs;
}

void EditeurLignes::ajouterLue(const QVariantList &lue)
{
    QVariantList valeurs = lue;
    while (valeurs.size() < nbColonnes())
        valeurs << QVariant();
    QStringList l;
    for (int c = 0; c < nbColonnes(); ++c) {
        l << afficherCellule(c, lue);
        // The value kept is the one its displayed text stands for: a rate of 2.126 shows two
        // decimals and is kept as 2.13. afficher() is used here, not the hook, so an overridden
        // cell text does not change the value.
        valeurs[c] = valeurDe(m_colonnes.at(c), afficher(m_colonnes.at(c), valeurs.at(c)));
    }
    m_grille->ajouterLigne(plat::Grille::ligne(l));
    ajouter(valeurs);
}

void EditeurLignes::ajouterEditee(const QStringList &editee)
{
    QStringList l;
    QVariantList valeurs;
    for (int c = 0; c < nbColonnes(); ++c) {
        l << plat::Grille::cellule(editee.value(c));
        // The value is taken from the text as the grid will hold it, so both forms agree. Columns
        // beyond the end of editee count as empty.
        valeurs << valeurDe(m_colonnes.at(c), l.last());
    }
    m_grille->ajouterLigne(plat::Grille::ligne(l));
    ajouter(valeurs);
}

void EditeurLignes::modifierEditee(int ligne, const QStringList &editee)
{
    if (!estLigne(m_grille, ligne))
        return;
    // Grid row PremiereLigne is entry 0 of m_lignes, so row PremiereLigne + 2 is entry 2.
    QVariantList &valeurs = m_lignes[ligne - PremiereLigne];
    for (int c = 0; c < nbColonnes() && c < editee.size(); ++c) {
        const QString cellule = plat::Grille::cellule(editee.at(c));
        m_grille->setTexte(ligne, c, cellule);
        valeurs[c] = valeurDe(m_colonnes.at(c), cellule);
    }
}

void EditeurLignes::retirerLigne(int ligne)
{
    if (!estLigne(m_grille, ligne))
        return;
    // The same line leaves both stores, and the lines after it move up by one; a row number held
    // elsewhere may then point to another line.
    m_grille->supprimerLigne(ligne);
    m_lignes.removeAt(ligne - PremiereLigne);
}

void EditeurLignes::viderLignes()
{
    m_grille->supprimerLignesDepuis(PremiereLigne);
    m_lignes.clear();
}

QVariantList EditeurLignes::valeursLigne(int ligne) const
{
    // A row outside the lines gives an empty list, from which valeur() returns Null.
    return m_lignes.value(ligne - PremiereLigne);
}

QVariant EditeurLignes::valeur(int ligne, int colonne) const
{
    return valeursLigne(ligne).value(colonne);
}

QStringList EditeurLignes::cellulesLigne(int ligne) const
{
    return cellules(m_grille, ligne, nbColonnes());
}

QStringList EditeurLignes::champsEcrits() const
{
    QStringList l;
    for (const Colonne &c : m_colonnes)
        if (!c.champ.isEmpty())
            l << c.champ;
    return l;
}

QVariantList EditeurLignes::valeursEcrites(const QVariantList &ligne) const
{
    QVariantList l;
    // Same filter and order as champsEcrits(), so names and values pair by position: with columns
    // A, unnamed, B and values 1, 2, 3, the names are A, B and the values 1, 3.
    for (int c = 0; c < nbColonnes(); ++c)
        if (!m_colonnes.at(c).champ.isEmpty())
            l << ligne.value(c);
    return l;
}

EditeurLignes::Colonne EditeurLignes::temps(const QString &champ, int largeur, QWidget *boite)
{
    return {.champ = champ,
            .largeur = largeur,
            .format = Format::Temps,
            .alignement = plat::Grille::Droite,
            .boite = boite};
}

QList<EditeurLignes::Colonne> EditeurLignes::montants(const QString &francs, const QString &euros,
                                                      int largeur, QWidget *boiteFrancs,
                                                      QWidget *boiteEuros, Format format)
{
    QList<Colonne> l;
    // Francs come first and euros right after, the adjacency dessinerColonnes() relies on.
    for (const auto &[champ, monnaie, boite] : {std::tuple{francs, Monnaie::Francs, boiteFrancs},
                                                std::tuple{euros, Monnaie::Euros, boiteEuros}})
        l << Colonne{.champ = champ,
                     .largeur = largeur,
                     .format = format,
                     .alignement = plat::Grille::Droite,
                     .monnaie = monnaie,
                     .boite = boite};
    return l;
}
