#include "output/fedfact2.h"
#include "commun/etat.h"
#include "commun/pieces.h"
#include "commun/procedures.h"
#include "output/editionpieces.h"
#include "platform/files/fichiers.h"
#include "platform/report/formule.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/values/dates.h"
#include "platform/values/texte.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

fedfact2::fedfact2(QWidget *parent)
    : FenetreEdition(QStringLiteral("Edition facture"), QStringLiteral("Etiquette1"), parent)
{
    activerImpression(false);
    setObjectName(QStringLiteral("fedfact2"));
    setWindowTitle(QStringLiteral("Edition factures"));
    placer(840, 1125);
    EtiquetteSociete->setText(QStringLiteral("&Société :"));

    Cadre1 = new QGroupBox(QStringLiteral("Numéros de pièces"), this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    auto *cadre = new QGridLayout(Cadre1);
    const char *bornes[2] = {"&de", "&à"};
    for (int i = 0; i < 2; ++i) {
        const QString n = QStringLiteral("(%1)").arg(i);
        auto champ = [&](QLabel *&etiquette, const QString &nomEtiquette, const QString &texte,
                         QLineEdit *&ligne, const QString &nom, int colonne) {
            ligne = new QLineEdit(Cadre1);
            ligne->setObjectName(nom + n);
            ligne->setReadOnly(true);
            etiquette = new QLabel(texte, Cadre1);
            etiquette->setObjectName(nomEtiquette + n);
            etiquette->setBuddy(ligne);
            cadre->addWidget(etiquette, 1 + colonne, 2 * i);
            cadre->addWidget(ligne, 1 + colonne, 2 * i + 1);
        };
        box1[i] = new plat::ComboSaisie(Cadre1, plat::ComboSaisie::Mode::ListeFermee);
        box1[i]->setObjectName(QStringLiteral("box1") + n);
        box1[i]->setEnabled(false);
        Etiquette2[i] = new QLabel(QString::fromUtf8(bornes[i]), Cadre1);
        Etiquette2[i]->setObjectName(QStringLiteral("Etiquette2") + n);
        Etiquette2[i]->setBuddy(box1[i]);
        cadre->addWidget(Etiquette2[i], 0, 2 * i);
        cadre->addWidget(box1[i], 0, 2 * i + 1);
        champ(texte21[i], QStringLiteral("texte21"), QStringLiteral("Pièce :"), Texte22[i],
              QStringLiteral("Texte22"), 0);
        champ(Etiquette3[i], QStringLiteral("Etiquette3"), QStringLiteral("Date :"), Texte2[i],
              QStringLiteral("Texte2"), 1);
        champ(Etiquette8[i], QStringLiteral("Etiquette8"), QStringLiteral("Donneur d'ordres :"),
              Texte7[i], QStringLiteral("Texte7"), 2);
        connect(box1[i], &plat::ComboSaisie::choisi, this, [this, i](int) { box1_Click(i); });
    }
    QuelEtat = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
    QuelEtat->setObjectName(QStringLiteral("QuelEtat"));
    Etiquette4 = new QLabel(QStringLiteral("&Présentation :"), this);
    Etiquette4->setObjectName(QStringLiteral("Etiquette4"));
    Etiquette4->setBuddy(QuelEtat);
    connect(QuelEtat, &plat::ComboSaisie::choisi, this, [this](int) { QuelEtat_Click(); });

    auto *grille = new QGridLayout(this);
    grille->addWidget(EtiquetteSociete, 0, 0);
    grille->addWidget(Box2, 0, 1);
    grille->addWidget(Cadre1, 1, 0, 1, 2);
    grille->addWidget(Etiquette4, 2, 0);
    grille->addWidget(QuelEtat, 2, 1);
    auto *boutons = new QVBoxLayout;
    for (QPushButton *b : {Commande1, Commande2, Commande3, Commande4})
        boutons->addWidget(b);
    boutons->addStretch();
    grille->addLayout(boutons, 0, 2, 3, 1);

    const Etat &e = etat();
    if (e.TermesPerso) {
        EtiquetteSociete->setText(e.Termes.at(1) + QStringLiteral(" :"));
        for (QLabel *l : Etiquette8)
            l->setText(e.Termes.at(3) + QStringLiteral(" :"));
    }
}

void fedfact2::Form_Load()
{
    ChargeSocietes();
    CurseurNormal();
}

void fedfact2::Form_Activate()
{
    m_fichier = LireCle(QStringLiteral("Editions"), QStringLiteral("facture"));
    ChargeListeEditions();
}

void fedfact2::ChargeListeEditions()
{
    const QString chemin = LireCle(QStringLiteral("Editions"), QStringLiteral("liste"));
    const std::optional<QStringList> lignes =
        plat::Trim(chemin).isEmpty() ? std::nullopt
                                     : plat::lireLignes(plat::DemandeEdition::cheminAbsolu(chemin),
                                                        nullptr, plat::Codage::Edite);
    if (!lignes) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Paramêtres d'édition introuvables !"), plat::vbExclamation);
        return;
    }
    const qsizetype avant = m_titres.size();
    ajouterListeEditions(*lignes, m_titres, m_fichiers);
    for (qsizetype i = avant; i < m_titres.size(); ++i)
        QuelEtat->addItem(m_titres.at(i));
    // Without a usable line the report file stays the [Editions] facture template.
    if (!m_titres.isEmpty()) {
        QuelEtat->setCurrentIndex(0);
        QuelEtat->setTexte(m_titres.first());
        m_fichier = m_fichiers.first();
    }
}

void fedfact2::QuelEtat_Click()
{
    const qsizetype i = m_titres.indexOf(QuelEtat->texte());
    if (i >= 0)
        m_fichier = m_fichiers.at(i);
}

void fedfact2::Box2_Click()
{
    CurseurAttente();
    QStringList numeros;
    try {
        numeros =
            piecesDecroissantes(plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect), societe());
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        plat::afficherErreur(err.numero(), err.texte());
    }
    for (plat::ComboSaisie *b : box1) {
        b->viderListe();
        b->setTexte(QString());
        b->remplir(numeros);
        b->setEnabled(true);
    }
    CurseurNormal();
}

void fedfact2::montrer(int i, const QString &numero)
{
    std::optional<FichePiece> f;
    try {
        f = lireFichePiece(plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect), numero);
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
        return;
    }
    if (!f)
        return;
    Texte22[i]->setText(f->numero);
    Texte2[i]->setText(f->date ? plat::dateCourte(*f->date, etat().SepDate) : QString());
    Texte7[i]->setText(f->donneur);
    texte21[i]->setText(plat::Trim(f->type) + QStringLiteral(" :"));
}

void fedfact2::box1_Click(int i)
{
    const QString numero = box1[i]->texte();
    montrer(i, numero);
    if (i == 0) {
        // One piece is chosen: "à" follows "de".
        const int j = box1[1]->findText(numero);
        box1[1]->setCurrentIndex(j);
        box1[1]->setTexte(numero);
        montrer(1, numero);
        activerImpression(true);
    }
}

void fedfact2::remplirDemande(plat::DemandeEdition &e)
{
    // The range bounds the chosen company's pieces only.
    e.setFormuleSelection(
        QStringLiteral("{factures.no_piece} in ") +
        plat::texteFormule(plat::Trim(box1[0]->texte())) + QStringLiteral(" to ") +
        plat::texteFormule(plat::Trim(box1[1]->texte())) +
        QStringLiteral(" and {factures.societe} = ") + plat::texteFormule(societe()));
    e.setFichierEdition(m_fichier);
    e.setFichierDonnees(0, etat().BaseNom);
    e.setConnect(etat().BaseConnect);
}
