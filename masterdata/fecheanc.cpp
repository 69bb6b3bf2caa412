#include "masterdata/fecheanc.h"
#include "masterdata/reglesfiches.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/horloge.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>

namespace {
QString montant(const QVariant &v)
{
    return v.isNull() ? QString()
                      : plat::Format(plat::Currency::fromVariant(v), plat::MotifMontant,
                                     EditeurGrille::sepDecimal());
}

QString formate(const QString &t)
{
    if (const auto c = plat::Currency::fromText(t))
        return plat::Format(*c, plat::MotifMontant, EditeurGrille::sepDecimal());
    return t;
}
} // namespace

Fecheanc::Fecheanc(QWidget *parent) : DialogueEditeur(parent), EditeurGrille(this)
{
    setObjectName(QStringLiteral("Fecheanc"));
    setWindowTitle(QStringLiteral("Echéancier projet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Modele m;
    m.colonnes = 4;
    m.panneauCle = QStringLiteral("nom");
    m.longueurLigne = 10;
    m.imposable = true;
    m.commandesCachees = false;
    construireEditeur(m);
    nom = panneauCle;
    // The line is a date typed in texte1, not a code chosen in a list.
    Box1->hide();
    panneauLigne->hide();
    texte1->show();
    texte1->setAccessibleName(QStringLiteral("Date"));

    auto *ligne = new QHBoxLayout;
    m_monnaie = new Monnaies(Cadre1);
    const auto boites = m_monnaie->creerBoites(Cadre1, QStringLiteral("Texte2"),
                                               QStringLiteral("Texte4"), 10, 1400);
    Texte2 = boites.francs;
    Texte4 = boites.euros;
    Voir = m_monnaie->Voir;
    Texte2->setAccessibleName(QStringLiteral("Mnt Francs"));
    Texte4->setAccessibleName(QStringLiteral("Mnt Euros"));
    Texte3 = new QLineEdit(Cadre1);
    Texte3->setObjectName(QStringLiteral("Texte3"));
    Texte3->setAccessibleName(QStringLiteral("Commentaire"));
    plat::limiterSaisie(Texte3, 80);
    ligne->addWidget(boites.zone);
    ligne->addWidget(Texte3, 1);
    zoneLigne()->addLayout(ligne);
    m_monnaie->surBascule = [this](bool) { dimensionnerGrille(); };
    plat::installerSelectionFocus(Cadre1, [] { SelectionnerTexte(); });
    setProperty("HelpContextID", 55);
}

void Fecheanc::ouvrir(QWidget *parent, const QString &projet)
{
    etat().ProjetCourant = plat::Trim(projet);
    Fecheanc dialogue(parent);
    plat::montrerModal(&dialogue);
}

void Fecheanc::chargerFenetre()
{
    CurseurAttente();
    if (etat().TermesPerso)
        setWindowTitle(QStringLiteral("Echéancier ") + terme(2));
    Etiquette0->setText(etat().TermesPerso ? terme(2) + QStringLiteral(" :")
                                           : QStringLiteral("         Projet :"));
    setGeometry(0, plat::twips(950), plat::twips(9500), plat::twips(5140));
    m_monnaie->charger();
    chargerEditeur();
    Cadre3->setEnabled(false);
    CurseurNormal();
}

QString Fecheanc::cleImposee() const
{
    return etat().ProjetCourant;
}

void Fecheanc::lireCle()
{
    if (cle().isEmpty()) {
        texte0->setText(QStringLiteral(" "));
        return;
    }
    nom->setText(
        base()
            .valeur(QStringLiteral("SELECT intitule FROM projets WHERE projet = ?"), {cle()})
            .toString());
}

QStringList Fecheanc::lignesDeLaCle(const QString &k)
{
    struct Ligne
    {
        std::optional<QDate> date;
        QString texte;
    };
    QList<Ligne> lignes;
    QSqlQuery q = base().executer(
        QStringLiteral(
            "SELECT date_echeance, Montant, Mnt_Euro, ligne4 FROM echeances WHERE projet = ?"),
        {k});
    while (q.next()) {
        const auto d =
            q.value(0).isNull() ? std::nullopt : plat::lireDateIso(q.value(0).toString());
        lignes.append(
            {d, plat::Grille::ligne({d ? plat::dateCourte(*d) : QString(), montant(q.value(1)),
                                     montant(q.value(2)), q.value(3).toString()})});
    }
    // By date, the lines without one first, lines of one date by their text.
    std::stable_sort(lignes.begin(), lignes.end(), [](const Ligne &a, const Ligne &b) {
        const QDate da = a.date.value_or(QDate());
        const QDate db = b.date.value_or(QDate());
        if (a.date.has_value() != b.date.has_value())
            return !a.date.has_value();
        return da != db ? da < db : a.texte < b.texte;
    });
    QStringList textes;
    for (const Ligne &l : lignes)
        textes << l.texte;
    return textes;
}

std::optional<QDate> Fecheanc::dateLigne(int ligne) const
{
    return plat::lireDate(grille->texte(ligne, 0));
}

void Fecheanc::ProposerDateEcheance()
{
    const std::optional<QDate> derniere =
        grille->Rows() < 3 ? std::nullopt : dateLigne(grille->Rows() - 1);
    texte1->setText(plat::dateCourte(fiches::ProposerDateEcheance(derniere, plat::aujourdhui())));
}

bool Fecheanc::ControlerEcheance()
{
    etat().EtatControle = ControleEtat::Passe;
    // Dates are compared as dates: "1/2/2000" and "01/02/2000" are one day.
    const auto date = plat::lireDate(texte1->text(), etat().SepDate);
    bool dateRefusee = false;
    if (!date) {
        refuser(QStringLiteral("La date doit être saisie"));
        dateRefusee = true;
    } else {
        for (int r = 2; r < grille->Rows() && !dateRefusee; ++r)
            if (r != ligneChoisie() && dateLigne(r) == date) {
                refuser(QStringLiteral("Déjà une échéance à cette date"));
                dateRefusee = true;
            }
    }
    if (dateRefusee) {
        ProposerDateEcheance();
        focus(texte1);
        return false;
    }
    if (!plat::IsNumeric(Texte2->text()))
        return refuser(QStringLiteral("le montant doit être numérique"), m_monnaie->affichee());
    return true;
}

QString Fecheanc::ligneSaisie() const
{
    const auto d = plat::lireDate(texte1->text(), etat().SepDate);
    return plat::Grille::ligne({d ? plat::dateCourte(*d) : texte1->text(), formate(Texte2->text()),
                                formate(Texte4->text()), Texte3->text()});
}

void Fecheanc::viderLigne()
{
    EditeurGrille::viderLigne();
    Texte2->clear();
    Texte4->clear();
    Texte3->clear();
    ProposerDateEcheance();
}

QWidget *Fecheanc::champLigne() const
{
    return texte1;
}

void Fecheanc::chargerLigne(int ligne)
{
    grille->selectionner(ligne, 0, ligne, 1);
    texte1->setText(plat::Trim(grille->texte(ligne, 0)));
    Texte2->setText(plat::Trim(grille->texte(ligne, 1)));
    Texte4->setText(plat::Trim(grille->texte(ligne, 2)));
    Texte3->setText(plat::Trim(grille->texte(ligne, 3)));
}

void Fecheanc::dimensionnerGrille()
{
    const bool francs = m_monnaie->enFrancs();
    grille->setLargeurColonne(0, 1300);
    grille->setLargeurColonne(1, francs ? 1360 : 1);
    grille->setLargeurColonne(2, francs ? 1 : 1360);
    grille->setLargeurColonne(3, 5000);
}

void Fecheanc::ecrireEnTete()
{
    grille->setTexte(0, 0, QStringLiteral("Date"));
    grille->setTexte(0, 1, QStringLiteral("Mnt Francs"));
    grille->setTexte(0, 2, QStringLiteral("Mnt Euros"));
    grille->setTexte(0, 3, QStringLiteral("Commentaire"));
    grille->setAlignementColonne(0, plat::Grille::Gauche);
    grille->setAlignementColonne(1, plat::Grille::Droite);
    grille->setAlignementColonne(2, plat::Grille::Droite);
    grille->setAlignementColonne(3, plat::Grille::Gauche);
}

QStringList Fecheanc::colonnesLigne() const
{
    return {QStringLiteral("date_echeance"), QStringLiteral("Montant"), QStringLiteral("Mnt_Euro"),
            QStringLiteral("ligne4")};
}

QVariant Fecheanc::valeurEcrite(int colonne, const QString &cellule) const
{
    switch (colonne) {
    case 0: {
        const auto d = plat::lireDate(cellule);
        return d ? QVariant(plat::dateIso(*d)) : QVariant();
    }
    case 1:
    case 2:
        if (const auto c = plat::Currency::fromText(cellule))
            return c->toVariant();
        return QVariant();
    default:
        return cellule.isEmpty() ? QVariant() : QVariant(cellule);
    }
}
