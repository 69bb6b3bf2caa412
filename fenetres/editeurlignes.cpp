#include "fenetres/editeurlignes.h"
#include "fenetres/monnaies.h"
#include "commun/montants.h"
#include "commun/regletarif.h"
#include "fenetres/saisiecode.h"
#include "platform/db/base.h"
#include "platform/values/texte.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

QPushButton *EditeurLignes::bouton(QWidget *parent, const char *nom, const QString &legende)
{
    auto *b = new QPushButton(legende, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setAutoDefault(false);
    return b;
}

void EditeurLignes::creerCommandes(QWidget *lignes, QWidget *cle, QWidget *quitter,
                                   bool avecModifier, QObject *contexte)
{
    Cde_Ajout = bouton(lignes, "Cde_Ajout", QStringLiteral("Aj&outer"));
    if (avecModifier)
        Cde_Mod = bouton(lignes, "Cde_Mod", QStringLiteral("&Modifier"));
    Cde_Supp = bouton(lignes, "Cde_Supp", QStringLiteral("&Supprimer"));
    Cde_Nouv = bouton(lignes, "Cde_Nouv", QStringLiteral("&Nouveau"));
    Cde_Maj = bouton(cle, "Cde_Maj", QStringLiteral("Mettre à &jour"));
    Cde_Aband = bouton(cle, "Cde_Aband", QStringLiteral("&Abandon"));
    Cde_Quit = bouton(quitter, "Cde_Quit", QStringLiteral("&Quitter"));

    QObject::connect(Cde_Ajout, &QPushButton::clicked, contexte, [this] { Cde_Ajout_Click(); });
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
        if (col.monnaie == Monnaie::Francs && monnaies && c + 1 < colonnes.size())
            monnaies->ajouterColonnes(g, c, c + 1, col.largeur);
        else if (col.monnaie == Monnaie::Aucune || !monnaies)
            g->setLargeurColonne(c, col.largeur);
    }
}

int EditeurLignes::nbLignes(const plat::Grille *g)
{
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

void EditeurLignes::remplacerRangees(const plat::Base &b, const QString &table,
                                     const QStringList &colonnesCle, const QVariantList &cle,
                                     const std::function<void()> &ecrire)
{
    plat::Transaction t(b);
    supprimerRangees(b, table, colonnesCle, cle);
    ecrire();
    t.valider();
}

QString EditeurLignes::afficher(const Colonne &c, const QVariant &v)
{
    switch (c.format) {
    case Format::Temps:
        return v.isNull() ? QString() : saisie::imprimer(saisie::monnaie(v));
    case Format::Montant:
        return saisie::formaterMontant(v);
    case Format::Texte:
        break;
    }
    return v.toString();
}

QVariant EditeurLignes::valeurDe(const Colonne &c, const QString &cellule)
{
    if (c.format == Format::Texte)
        return cellule;
    if (cellule.trimmed().isEmpty())
        return QVariant();
    return saisie::monnaie(cellule).toVariant();
}

static QString texteDe(const EditeurLignes::Colonne &c)
{
    if (c.code)
        return c.code->cache->text();
    if (auto *e = qobject_cast<QLineEdit *>(c.boite))
        return e->text();
    if (auto *l = qobject_cast<QLabel *>(c.boite))
        return l->text();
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
                                                      QWidget *boiteEuros)
{
    QList<Colonne> l;
    for (const auto &[champ, monnaie, boite] : {std::tuple{francs, Monnaie::Francs, boiteFrancs},
                                                std::tuple{euros, Monnaie::Euros, boiteEuros}})
        l << Colonne{.champ = champ,
                     .largeur = largeur,
                     .format = Format::Montant,
                     .alignement = plat::Grille::Droite,
                     .monnaie = monnaie,
                     .boite = boite};
    return l;
}
